#include "LensFlareSprite.h"

#include "EngineLookups.h"

#include <MaterialCloning.h>
#include <util.h>

#include <OgreEntity.h>
#include <OgreHardwareBufferManager.h>
#include <OgreMaterialManager.h>
#include <OgreMesh.h>
#include <OgreMeshManager.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreSubMesh.h>
#include <OgreTextureUnitState.h>

#include <cmath>

namespace
{
struct SpriteVertex
{
    float x, y, z;
    float u, v;
};

const Ogre::uint8 kOverlayQueue = 100;
}

LensFlareSprite::LensFlareSprite(Ogre::SceneManager* sceneManager)
    : m_SceneManager(sceneManager)
{
    m_Mesh = Ogre::MeshManager::getSingleton().createManual(MakeUniqueName("BillBoard"), Ogre::RGN_DEFAULT);
    Ogre::SubMesh* subMesh = m_Mesh->createSubMesh();
    subMesh->useSharedVertices = false;
    subMesh->operationType = Ogre::RenderOperation::OT_TRIANGLE_LIST;
    subMesh->vertexData = new Ogre::VertexData();
    subMesh->vertexData->vertexStart = 0;
    subMesh->vertexData->vertexCount = 4;
    Ogre::VertexDeclaration* declaration = subMesh->vertexData->vertexDeclaration;
    declaration->addElement(0, offsetof(SpriteVertex, x), Ogre::VET_FLOAT3, Ogre::VES_POSITION);
    declaration->addElement(0, offsetof(SpriteVertex, u), Ogre::VET_FLOAT2, Ogre::VES_TEXTURE_COORDINATES);
    Ogre::HardwareBufferManager& buffers = Ogre::HardwareBufferManager::getSingleton();
    m_VertexBuffer =
        buffers.createVertexBuffer(sizeof(SpriteVertex), 4, Ogre::HardwareBuffer::HBU_DYNAMIC_WRITE_ONLY, false);
    subMesh->vertexData->vertexBufferBinding->setBinding(0, m_VertexBuffer);

    const uint16_t indices[6] = {0, 1, 2, 2, 3, 0};
    m_IndexBuffer = buffers.createIndexBuffer(Ogre::HardwareIndexBuffer::IT_16BIT, 6,
                                              Ogre::HardwareBuffer::HBU_STATIC_WRITE_ONLY, false);
    m_IndexBuffer->writeData(0, sizeof(indices), indices, true);
    subMesh->indexData->indexBuffer = m_IndexBuffer;
    subMesh->indexData->indexStart = 0;
    subMesh->indexData->indexCount = 6;
    subMesh->setMaterialName("BaseWhiteNoLighting");

    m_Mesh->_setBounds(Ogre::AxisAlignedBox(Ogre::AxisAlignedBox::EXTENT_INFINITE), true);
    m_Mesh->_setBoundingSphereRadius(100000.0f);
    m_Mesh->load();
    UpdateVertices();

    m_Entity = m_SceneManager->createEntity(MakeUniqueName("BillBoard"), m_Mesh->getName(), Ogre::RGN_DEFAULT);
    m_SceneManager->getRootSceneNode()->attachObject(m_Entity);
    m_Entity->setRenderQueueGroup(kOverlayQueue);
}

LensFlareSprite::~LensFlareSprite()
{
    if (SceneManagerExists(m_SceneManager))
    {
        if (Ogre::SceneNode* node = m_Entity->getParentSceneNode())
            node->detachObject(m_Entity);
        m_SceneManager->destroyEntity(m_Entity);
    }
    Ogre::MeshManager::getSingleton().remove(m_Mesh->getName(), Ogre::RGN_DEFAULT);
}

void LensFlareSprite::SetTexture(const std::string& textureName)
{
    const std::string name = MakeUniqueName("Billboard");
    CloneMaterial("Billboard", name, Ogre::RGN_DEFAULT);
    const Ogre::MaterialPtr material = LoadedMaterial(name, "LensFlareSprite::SetTexture");
    if (!textureName.empty())
        FirstPass(*material)->getTextureUnitStates().at(0)->setTextureName(textureName);
    m_Entity->getSubEntity(0)->setMaterial(material);
}

void LensFlareSprite::SetAlpha(float alpha)
{
    Ogre::Pass* pass = FirstPass(*m_Entity->getSubEntity(0)->getMaterial());
    if (!pass->hasFragmentProgram())
        return;
    const Ogre::GpuProgramParametersSharedPtr parameters = pass->getFragmentProgramParameters();
    for (const char* name : {"opacity", "alpha"})
    {
        if (parameters->_findNamedConstantDefinition(name))
        {
            parameters->setNamedConstant(name, alpha);
            return;
        }
    }
}

void LensFlareSprite::UpdateVertices()
{
    const float side = size * scale;
    const float cosine = std::cos(angle);
    const float sine = std::sin(angle);
    const float corners[4][2] = {{-side, -side}, {side, -side}, {side, side}, {-side, side}};
    const float uvs[4][2] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
    SpriteVertex vertices[4];
    for (int i = 0; i < 4; ++i)
    {
        const float rx = corners[i][0] * cosine - corners[i][1] * sine;
        const float ry = corners[i][0] * sine + corners[i][1] * cosine;
        m_Corners[i] = Ogre::Vector3(rx * 0.5f + x, ry * 0.5f + y, -0.5f);
        vertices[i] = {m_Corners[i].x, m_Corners[i].y, m_Corners[i].z, uvs[i][0], uvs[i][1]};
    }
    m_VertexBuffer->writeData(0, sizeof(vertices), vertices, true);
}

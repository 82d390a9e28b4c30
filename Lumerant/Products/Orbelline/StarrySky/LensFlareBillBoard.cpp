#include "Orbelline/StarrySky/LensFlareBillBoard.h"

#include <EngineLookups.h>
#include <MaterialCloning.h>
#include <SetNamedConstantIfExists.h>
#include <util.h>

#include <OgreEntity.h>
#include <OgreHardwareBufferManager.h>
#include <OgreMaterialManager.h>
#include <OgreMesh.h>
#include <OgreMeshManager.h>
#include <OgrePass.h>
#include <OgreRoot.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreSubMesh.h>
#include <OgreTechnique.h>
#include <OgreTextureUnitState.h>

namespace Orbelline3D
{
namespace
{
const char* const kMeshGroup = "General";
}

float CLensFlareBillBoard::FlareScale = 1.0f;

CLensFlareBillBoard::CLensFlareBillBoard(Ogre::SceneManager* sceneManager)
    : m_SceneManager(sceneManager)
{
}

CLensFlareBillBoard::~CLensFlareBillBoard()
{
    DestroyEntity();
    if (m_Material)
        Ogre::MaterialManager::getSingleton().remove(m_Material);
}

void CLensFlareBillBoard::DestroyEntity()
{
    if (!m_Entity)
        return;
    if (m_Entity->getParentSceneNode())
        m_Entity->getParentSceneNode()->detachObject(m_Entity);
    m_SceneManager->destroyEntity(m_Entity);
    m_Entity = nullptr;
    Ogre::MeshManager::getSingleton().remove(m_Mesh);
    m_Mesh.reset();
}

void CLensFlareBillBoard::SetTexture(const std::string& textureName)
{
    const std::string name = MakeUniqueName("Billboard");
    CloneMaterial("LensFlaresBillboard", name, kMeshGroup);
    ReapplyCloneProperties("LensFlaresBillboard", name);
    m_Material = Ogre::MaterialManager::getSingleton().getByName(name);
    Ogre::Pass* pass = m_Material ? FindFirstPass(m_Material) : nullptr;
    if (pass && !textureName.empty())
    {
        if (pass->getNumTextureUnitStates() == 0)
            pass->createTextureUnitState();
        pass->getTextureUnitState(0)->setTextureName(textureName);
    }
    if (m_Entity && m_Material)
        m_Entity->getSubEntity(0)->setMaterial(m_Material);
}

void CLensFlareBillBoard::CreateMesh()
{
    const bool visible = m_Entity ? m_Entity->getVisible() : true;
    DestroyEntity();

    const float s = halfSize;
    m_Mesh = Ogre::MeshManager::getSingleton().createManual(MakeUniqueName("CLensFlareBillBoard"), kMeshGroup);
    Ogre::SubMesh* subMesh = m_Mesh->createSubMesh();
    subMesh->useSharedVertices = false;
    subMesh->operationType = Ogre::RenderOperation::OT_TRIANGLE_LIST;
    subMesh->vertexData = new Ogre::VertexData();
    subMesh->vertexData->vertexCount = 4;
    Ogre::VertexDeclaration* declaration = subMesh->vertexData->vertexDeclaration;
    declaration->addElement(0, 0, Ogre::VET_FLOAT3, Ogre::VES_POSITION);
    declaration->addElement(0, 12, Ogre::VET_FLOAT2, Ogre::VES_TEXTURE_COORDINATES, 0);
    Ogre::HardwareVertexBufferSharedPtr vertices = Ogre::HardwareBufferManager::getSingleton().createVertexBuffer(
        20, 4, Ogre::HardwareBuffer::HBU_DYNAMIC_WRITE_ONLY);
    const float corners[] = {-s, -s, -1, 0, 0, s, -s, -1, 1, 0, s, s, -1, 1, 1, -s, s, -1, 0, 1};
    vertices->writeData(0, sizeof(corners), corners, true);
    subMesh->vertexData->vertexBufferBinding->setBinding(0, vertices);

    const uint16_t indices[] = {0, 1, 2, 2, 3, 0};
    subMesh->indexData->indexBuffer = Ogre::HardwareBufferManager::getSingleton().createIndexBuffer(
        Ogre::HardwareIndexBuffer::IT_16BIT, 6, Ogre::HardwareBuffer::HBU_STATIC_WRITE_ONLY);
    subMesh->indexData->indexBuffer->writeData(0, sizeof(indices), indices, true);
    subMesh->indexData->indexStart = 0;
    subMesh->indexData->indexCount = 6;
    subMesh->setMaterialName("TestEntity");
    // Placed by the vertex program, so never culled.
    m_Mesh->_setBounds(Ogre::AxisAlignedBox::BOX_INFINITE, true);
    m_Mesh->_setBoundingSphereRadius(100000.0f);
    m_Mesh->load();

    m_Entity = m_SceneManager->createEntity(MakeUniqueName("CLensFlareBillBoard"), m_Mesh->getName(), kMeshGroup);
    m_SceneManager->getRootSceneNode()->attachObject(m_Entity);
    m_Entity->setRenderQueueGroup(101);
    if (m_Material)
    {
        m_Entity->getSubEntity(0)->setMaterial(m_Material);
        if (Ogre::Pass* pass = FindFirstPass(m_Material))
            pass->setSceneBlending(Ogre::SBF_SOURCE_ALPHA, Ogre::SBF_ONE);
    }
    m_Entity->setVisible(visible);
}

Ogre::Pass* CLensFlareBillBoard::MaterialPass() const
{
    return m_Entity ? FindFirstPass(m_Entity->getSubEntity(0)->getMaterial()) : nullptr;
}

void CLensFlareBillBoard::SetAlpha(float alpha)
{
    Ogre::Pass* pass = MaterialPass();
    if (!pass)
        return;
    if (pass->hasFragmentProgram())
    {
        SetNamedConstantIfExists(pass->getFragmentProgramParameters(), "alpha", alpha);
        return;
    }
    if (pass->getNumTextureUnitStates() > 0)
        pass->getTextureUnitState(0)->setAlphaOperation(Ogre::LBX_MODULATE, Ogre::LBS_TEXTURE, Ogre::LBS_MANUAL, 1.0f,
                                                        alpha);
}

void CLensFlareBillBoard::UpdateShaderConstants()
{
    Ogre::Pass* pass = MaterialPass();
    if (!pass || !pass->hasVertexProgram())
        return;
    const Ogre::Matrix4 turn(Ogre::Quaternion(Ogre::Radian(rotation), Ogre::Vector3::UNIT_Z));
    Ogre::Matrix4 scale = Ogre::Matrix4::IDENTITY;
    scale.setScale(Ogre::Vector3(FlareScale, FlareScale, 1.0f));
    const Ogre::Matrix4 transform = turn * scale;
    const Ogre::GpuProgramParametersSharedPtr parameters = pass->getVertexProgramParameters();
    SetNamedConstantIfExists(parameters, "m4Rotation", transform);
    SetNamedConstantIfExists(parameters, "position", Ogre::Vector3(screenX, screenY, 0.0f));
}
}

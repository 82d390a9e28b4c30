#include "Walks/Fennmarch/BillBoard.h"

#include "Walks/Shared/WalkMaterials.h"

#include <CSceneLoader.h>
#include <EngineLookups.h>
#include <MaterialCloning.h>
#include <util.h>

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreGpuProgramParams.h>
#include <OgreHardwareBufferManager.h>
#include <OgreMaterialManager.h>
#include <OgreMeshManager.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubMesh.h>
#include <OgreTechnique.h>
#include <OgreTextureUnitState.h>

#include <atomic>

namespace
{
// Mesh names count on across every scene of the process.
std::atomic<int> g_MeshCount{0};
}

FennmarchNS::BillBoard::BillBoard(const Ogre::Vector3& position, Ogre::SceneManager* sceneManager)
    : m_Position(position)
    , m_SceneManager(sceneManager)
{
    for (Ogre::Vector3& corner : m_Corners)
        corner = position;
}

FennmarchNS::BillBoard::~BillBoard()
{
    if (m_Entity)
    {
        m_Entity->detachFromParent();
        m_SceneManager->destroyEntity(m_Entity);
    }
    if (m_Mesh)
        Ogre::MeshManager::getSingleton().remove(m_Mesh->getName(), m_Mesh->getGroup());
    if (m_Material)
        Ogre::MaterialManager::getSingleton().remove(m_Material->getName(), m_Material->getGroup());
    m_VertexBuffer.reset();
    m_IndexBuffer.reset();
}

void FennmarchNS::BillBoard::CreateMesh()
{
    const std::string name = FormatString("BillBoard%i", ++g_MeshCount);
    m_Mesh = Ogre::MeshManager::getSingleton().createManual(name, Ogre::RGN_DEFAULT);
    Ogre::SubMesh* square = m_Mesh->createSubMesh();
    square->useSharedVertices = false;
    square->operationType = Ogre::RenderOperation::OT_TRIANGLE_LIST;
    square->vertexData = new Ogre::VertexData();
    square->vertexData->vertexStart = 0;
    square->vertexData->vertexCount = 4;
    Ogre::VertexDeclaration* declaration = square->vertexData->vertexDeclaration;
    declaration->addElement(0, 0, Ogre::VET_FLOAT3, Ogre::VES_POSITION);
    declaration->addElement(0, Ogre::VertexElement::getTypeSize(Ogre::VET_FLOAT3), Ogre::VET_FLOAT2,
                            Ogre::VES_TEXTURE_COORDINATES, 0);
    Ogre::HardwareBufferManager& buffers = Ogre::HardwareBufferManager::getSingleton();
    m_VertexBuffer = buffers.createVertexBuffer(declaration->getVertexSize(0), 4,
                                                Ogre::HardwareBuffer::HBU_DYNAMIC_WRITE_ONLY);
    square->vertexData->vertexBufferBinding->setBinding(0, m_VertexBuffer);
    m_IndexBuffer = buffers.createIndexBuffer(Ogre::HardwareIndexBuffer::IT_16BIT, 6,
                                              Ogre::HardwareBuffer::HBU_STATIC_WRITE_ONLY);
    const Ogre::uint16 indices[6] = {0, 1, 2, 2, 3, 0};
    m_IndexBuffer->writeData(0, sizeof indices, indices, true);
    square->indexData->indexBuffer = m_IndexBuffer;
    square->indexData->indexStart = 0;
    square->indexData->indexCount = 6;
    square->setMaterialName("BaseWhiteNoLighting");
    // The square moves every frame: it is never culled.
    m_Mesh->_setBounds(Ogre::AxisAlignedBox(Ogre::AxisAlignedBox::EXTENT_INFINITE));
    m_Mesh->load();
    WriteCorners();
    m_Entity = m_SceneManager->createEntity(m_Mesh);
    m_SceneManager->getRootSceneNode()->attachObject(m_Entity);
}

void FennmarchNS::BillBoard::SetTexture(const std::string& fileName)
{
    const std::string name = FormatString("Billboard%i", NextUniqueNameNumber());
    if (!CloneMaterial("DiffuseAlpha", name, ""))
        return;
    m_Material = Ogre::MaterialManager::getSingleton().getByName(name, Ogre::RGN_AUTODETECT);
    Ogre::Pass* pass = FindFirstPass(m_Material);
    if (!pass)
        return;
    Walks::ExcludeFromFog(pass);
    pass->setDepthWriteEnabled(false);
    pass->setSceneBlending(Ogre::SBF_SOURCE_ALPHA, Ogre::SBF_ONE);
    std::string resolved;
    if (!fileName.empty() && CSceneLoader().LoadTexture(fileName, resolved) && pass->getNumTextureUnitStates() > 0)
        pass->getTextureUnitState(0)->setTextureName(resolved);
    if (m_Entity)
        m_Entity->setMaterial(m_Material);
}

void FennmarchNS::BillBoard::Update(Ogre::Camera* camera)
{
    if (!camera || !m_VertexBuffer)
        return;
    const Ogre::Vector3 d = (camera->getDerivedPosition() - m_Position).normalisedCopy();
    const Ogre::Vector3 r = Ogre::Vector3::UNIT_Z.crossProduct(d).normalisedCopy();
    const Ogre::Vector3 u = r.crossProduct(d).normalisedCopy();
    const float h = size * scale * 0.5f;
    const Ogre::Quaternion q(Ogre::Radian(angle), d);
    const Ogre::Vector3 offsets[4] = {-(u + r) * h, (u - r) * h, (u + r) * h, (r - u) * h};
    for (int i = 0; i < 4; ++i)
        m_Corners[i] = m_Position + q * offsets[i];
    WriteCorners();
}

void FennmarchNS::BillBoard::WriteCorners()
{
    const float texture[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    float vertices[4 * 5];
    for (int i = 0; i < 4; ++i)
    {
        vertices[5 * i] = m_Corners[i].x;
        vertices[5 * i + 1] = m_Corners[i].y;
        vertices[5 * i + 2] = m_Corners[i].z;
        vertices[5 * i + 3] = texture[i][0];
        vertices[5 * i + 4] = texture[i][1];
    }
    m_VertexBuffer->writeData(0, sizeof vertices, vertices, true);
}

void FennmarchNS::BillBoard::SetAlpha(float a)
{
    Ogre::Pass* pass = FindFirstPass(m_Material);
    if (!pass)
        return;
    if (pass->hasFragmentProgram())
    {
        const Ogre::GpuProgramParametersSharedPtr parameters = pass->getFragmentProgramParameters();
        if (parameters->_findNamedConstantDefinition("alpha"))
        {
            parameters->setNamedConstant("alpha", a);
            return;
        }
    }
    if (pass->getNumTextureUnitStates() > 0)
        pass->getTextureUnitState(0)->setAlphaOperation(Ogre::LBX_MODULATE, Ogre::LBS_TEXTURE, Ogre::LBS_MANUAL, 1.0f,
                                                        a);
}

#include "Orbelline/Navigation/InfoPointer.h"

#include <EngineLog.h>
#include <SetNamedConstantIfExists.h>
#include <util.h>

#include <OgreEntity.h>
#include <OgreHardwareBufferManager.h>
#include <OgreMaterialManager.h>
#include <OgreMesh.h>
#include <OgreMeshManager.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubMesh.h>
#include <OgreTechnique.h>

#include <cstring>

namespace Orbelline3D
{
namespace
{
const char* const kMaterial = "InfoPointer";
const Ogre::uint8 kInfoPointerRenderQueue = 104;
const Ogre::uint32 kVisibilityFlags = 2;
const float kInfoPointerBoundingRadius = 100000.0f;

struct Vertex
{
    float position[3];
    Ogre::uint8 colour[4];
    float uv[2];
};
static_assert(sizeof(Vertex) == 24, "the band's vertices are 24 bytes");

const Ogre::uint8 kRed[4] = {255, 0, 0, 255};
const Ogre::uint8 kBlack[4] = {0, 0, 0, 255};

// The near quad (z 0) takes the left half of the texture, the far one (z 1) the right.
const struct
{
    float x, y, z;
    const Ogre::uint8* colour;
    float u, v;
} kVertices[] = {
    {0.0f, -0.5f, 0.0f, kRed, 0.0f, 0.0f},   {0.0f, 0.5f, 0.0f, kRed, 0.0f, 1.0f},
    {1.0f, 0.5f, 0.0f, kRed, 0.5f, 1.0f},    {1.0f, -0.5f, 0.0f, kRed, 0.5f, 0.0f},
    {0.0f, -0.5f, 1.0f, kRed, 0.5f, 0.0f},   {0.0f, 0.5f, 1.0f, kRed, 0.5f, 1.0f},
    {1.0f, 0.5f, 1.0f, kBlack, 1.0f, 1.0f},  {1.0f, -0.5f, 1.0f, kBlack, 1.0f, 0.0f},
};
const Ogre::uint16 kIndices[] = {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7};

const struct
{
    const char* name;
    float value;
} kParameters[] = {
    {"InfoPointer.Width", 50.0f},        {"InfoPointer.MaxAlpha", 0.85f},
    {"InfoPointer.AnimationSpeed", 5000.0f}, {"InfoPointer.MinLength", 150.0f},
    {"InfoPointer.MaxLength", 1000.0f},  {"InfoPointer.DetachAlpha", 0.25f},
};
}

CInfoPointer::CInfoPointer(Ogre::SceneManager* sceneManager, TuningControl* tuning)
    : m_SceneManager(sceneManager)
{
    m_Material = Ogre::MaterialManager::getSingleton().getByName(kMaterial, Ogre::RGN_AUTODETECT);
    if (m_Material)
    {
        m_Material->getTechnique(0)->getPass(0)->getTextureUnitState(0)->setTextureFiltering(Ogre::TFO_TRILINEAR);
        CreateMesh();
    }
    else
    {
        LogEngineMessage(FormatString("%s: No material %s.", __PRETTY_FUNCTION__, kMaterial));
    }
    AddToTuning(tuning);
}

CInfoPointer::~CInfoPointer()
{
    if (m_Entity)
    {
        const std::string mesh = m_Entity->getMesh()->getName();
        m_Entity->detachFromParent();
        m_SceneManager->destroyEntity(m_Entity);
        Ogre::MeshManager::getSingleton().remove(mesh, Ogre::RGN_AUTODETECT);
    }
}

void CInfoPointer::CreateMesh()
{
    const std::string name = MakeUniqueName("InfoPointer");
    Ogre::MeshPtr mesh = Ogre::MeshManager::getSingleton().createManual(name, Ogre::RGN_DEFAULT);
    Ogre::SubMesh* band = mesh->createSubMesh();
    band->useSharedVertices = false;
    band->operationType = Ogre::RenderOperation::OT_TRIANGLE_LIST;
    band->setMaterialName(kMaterial);

    band->vertexData = new Ogre::VertexData();
    Ogre::VertexDeclaration* declaration = band->vertexData->vertexDeclaration;
    size_t offset = 0;
    offset += declaration->addElement(0, offset, Ogre::VET_FLOAT3, Ogre::VES_POSITION).getSize();
    offset += declaration->addElement(0, offset, Ogre::VET_UBYTE4_NORM, Ogre::VES_DIFFUSE).getSize();
    declaration->addElement(0, offset, Ogre::VET_FLOAT2, Ogre::VES_TEXTURE_COORDINATES);
    band->vertexData->vertexStart = 0;
    band->vertexData->vertexCount = std::size(kVertices);

    Ogre::HardwareBufferManager& buffers = Ogre::HardwareBufferManager::getSingleton();
    Ogre::HardwareVertexBufferSharedPtr vertices =
        buffers.createVertexBuffer(sizeof(Vertex), std::size(kVertices), Ogre::HardwareBuffer::HBU_STATIC_WRITE_ONLY);
    auto* vertex = static_cast<Vertex*>(vertices->lock(Ogre::HardwareBuffer::HBL_DISCARD));
    for (const auto& source : kVertices)
    {
        *vertex++ = Vertex{{source.x, source.y, source.z},
                           {source.colour[0], source.colour[1], source.colour[2], source.colour[3]},
                           {source.u, source.v}};
    }
    vertices->unlock();
    band->vertexData->vertexBufferBinding->setBinding(0, vertices);

    Ogre::HardwareIndexBufferSharedPtr indices = buffers.createIndexBuffer(
        Ogre::HardwareIndexBuffer::IT_16BIT, std::size(kIndices), Ogre::HardwareBuffer::HBU_STATIC_WRITE_ONLY);
    indices->writeData(0, sizeof(kIndices), kIndices, true);
    band->indexData->indexBuffer = indices;
    band->indexData->indexStart = 0;
    band->indexData->indexCount = std::size(kIndices);

    mesh->_setBounds(Ogre::AxisAlignedBox(Ogre::AxisAlignedBox::EXTENT_INFINITE));
    mesh->_setBoundingSphereRadius(kInfoPointerBoundingRadius);
    mesh->load();

    m_Entity = m_SceneManager->createEntity(name, name);
    m_SceneManager->getRootSceneNode()->attachObject(m_Entity);
    m_Entity->setRenderQueueGroup(kInfoPointerRenderQueue);
    m_Entity->setVisibilityFlags(kVisibilityFlags);
}

void CInfoPointer::AddToTuning(TuningControl* tuning)
{
    SetTuningControl(tuning);
    for (const auto& parameter : kParameters)
        GetParameter(parameter.name, parameter.value);
    AddParameterLink("InfoPointer.Width", [this](float width) {
        m_Width = width;
        UpdateLineWidth();
    });
}

void CInfoPointer::SetLineWidthFactor(float factor)
{
    m_LineWidthFactor = factor;
    UpdateLineWidth();
}

void CInfoPointer::UpdateLineWidth()
{
    if (!m_Material)
        return;
    Ogre::Pass* pass = m_Material->getTechnique(0)->getPass(0);
    if (pass->hasVertexProgram())
        SetNamedConstantIfExists(pass->getVertexProgramParameters(), "lineWidth", m_Width * m_LineWidthFactor);
}
}

// The contrails of a group's planes as one triangle mesh, streamed into
// dynamic buffers every frame.
#include "Orbelline/Lighting/OrbellineMaterialManager.h"
#include "Orbelline/Planes/GlobeCameraPosition.h"
#include "Orbelline/Planes/Plane.h"
#include "Orbelline/Planes/PlaneGroup.h"
#include "Orbelline/Planes/PlaneMaterials.h"

#include <EngineLog.h>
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
#include <OgreSubMesh.h>
#include <OgreTechnique.h>
#include <OgreTextureManager.h>
#include <OgreTextureUnitState.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Orbelline3D
{
namespace
{
const char* const kPlaneGroupTracesGroup = "Planes";
const char* const kContrailTexture = "Planes_contrail.dds";
const size_t kVertexFloats = 9; // position, packed colour, texture coordinates, normal

uint64_t CountPoints(const std::vector<std::shared_ptr<CPlane>>& planes)
{
    uint64_t total = 0;
    for (const std::shared_ptr<CPlane>& plane : planes)
        for (const PlaneTrace& trace : plane->GetTraces())
            total += trace.points.size();
    return total;
}

Ogre::SubMesh* TraceSubMesh(Ogre::Entity* entity)
{
    return entity->getMesh()->getSubMesh(0);
}
}

size_t CPlaneGroup::WriteTraces(float* vertices, uint16_t* indices) const
{
    const PlaneGroupParameters& p = m_Parameters;
    const Ogre::Vector3& camera = GlobeCameraPosition();
    size_t v = 0;
    size_t k = 0;
    for (const std::shared_ptr<CPlane>& plane : m_Planes)
        for (const PlaneTrace& trace : plane->GetTraces())
        {
            const size_t n = trace.points.size();
            if (n != 1)
                for (size_t j = 0; j + 1 < n; ++j)
                {
                    const auto b = static_cast<uint16_t>(2 * j + v);
                    const uint16_t quad[6] = {b, static_cast<uint16_t>(b + 1), static_cast<uint16_t>(b + 3),
                                              static_cast<uint16_t>(b + 3), static_cast<uint16_t>(b + 2), b};
                    std::memcpy(indices + k, quad, sizeof(quad));
                    k += 6;
                }
            for (const TracePoint& point : trace.points)
            {
                const Ogre::Vector3 side = point.direction.crossProduct(camera).normalisedCopy();
                const float age = point.age;
                const float fadeIn = std::sin(std::min(std::max(6.0f * age, 0.0f), 1.0f) * 1.5707964f);
                const float alpha = fadeIn * p.traceAlpha * (1.0f - age) * point.viewAlpha;
                const uint32_t alphaByte = TraceAlphaByte(alpha);
                // Red, green, blue, alpha bytes in memory order.
                const uint32_t colour = 0x00FFFFFFu | (alphaByte << 24);
                const float u = std::pow(age, p.traceTCParam) * p.traceTilesCount + trace.textureScroll +
                                trace.textureOffset;
                const float width = (age + age + 0.2f) * p.traceBaseWidth;
                const Ogre::Vector3 offset = point.noiseOffset * age + side * width;
                for (int edge = 0; edge < 2; ++edge)
                {
                    const Ogre::Vector3 at = edge == 0 ? point.position + offset : point.position - offset;
                    float* vertex = vertices + kVertexFloats * v;
                    vertex[0] = at.x;
                    vertex[1] = at.y;
                    vertex[2] = at.z;
                    std::memcpy(vertex + 3, &colour, sizeof(colour));
                    vertex[4] = u;
                    vertex[5] = static_cast<float>(edge);
                    const Ogre::Vector3 up = at.normalisedCopy();
                    vertex[6] = up.x;
                    vertex[7] = up.y;
                    vertex[8] = up.z;
                    ++v;
                }
            }
        }
    return k;
}

void CPlaneGroup::UpdateTraces()
{
    uint64_t total = CountPoints(m_Planes);
    if (total > kMaxTracePoints)
    {
        // 16-bit indices reach no further: the frame's contrails are not drawn.
        if (!m_bTooManyPointsLogged)
            LogEngineMessage(FormatString("%s: %llu contrail points are more than one mesh can draw.",
                                          __PRETTY_FUNCTION__, static_cast<unsigned long long>(total)));
        m_bTooManyPointsLogged = true;
        total = 0;
    }
    if (total == 0)
    {
        if (m_TraceEntity)
        {
            Ogre::SubMesh* sub = TraceSubMesh(m_TraceEntity);
            sub->vertexData->vertexCount = 0;
            sub->indexData->indexCount = 0;
        }
        return;
    }
    if (total > m_TraceCapacity)
        CreateTraceMesh(total);
    Ogre::SubMesh* sub = TraceSubMesh(m_TraceEntity);
    const Ogre::HardwareVertexBufferSharedPtr& vertexBuffer = sub->vertexData->vertexBufferBinding->getBuffer(0);
    const Ogre::HardwareIndexBufferSharedPtr& indexBuffer = sub->indexData->indexBuffer;
    void* vertices = nullptr;
    void* indices = nullptr;
    try
    {
        vertices = vertexBuffer->lock(Ogre::HardwareBuffer::HBL_DISCARD);
        indices = indexBuffer->lock(Ogre::HardwareBuffer::HBL_DISCARD);
    }
    catch (const Ogre::Exception&)
    {
    }
    if (!vertices || !indices)
    {
        // A lock that succeeded is given back, so the next frame can lock again.
        if (vertices)
            vertexBuffer->unlock();
        if (indices)
            indexBuffer->unlock();
        LogEngineMessage(FormatString("%s: failed to lock buffer.", __PRETTY_FUNCTION__));
        return;
    }
    const size_t indexCount = WriteTraces(static_cast<float*>(vertices), static_cast<uint16_t*>(indices));
    vertexBuffer->unlock();
    indexBuffer->unlock();
    sub->vertexData->vertexStart = 0;
    sub->vertexData->vertexCount = static_cast<size_t>(total * 2);
    sub->indexData->indexStart = 0;
    sub->indexData->indexCount = indexCount;
}

void CPlaneGroup::CreateTraceMesh(uint64_t capacity)
{
    std::string name;
    if (m_TraceEntity)
    {
        name = m_TraceEntity->getMesh()->getName();
        m_TraceEntity->detachFromParent();
        m_SceneManager->destroyEntity(m_TraceEntity);
        m_TraceEntity = nullptr;
        Ogre::MeshManager::getSingleton().remove(name, kPlaneGroupTracesGroup);
    }
    else
        name = MakeUniqueName(FormatString("Traces_%s", m_Name.c_str()));

    Ogre::MeshPtr mesh = Ogre::MeshManager::getSingleton().createManual(name, kPlaneGroupTracesGroup);
    Ogre::SubMesh* sub = mesh->createSubMesh();
    sub->useSharedVertices = false;
    sub->operationType = Ogre::RenderOperation::OT_TRIANGLE_LIST;
    sub->vertexData = new Ogre::VertexData();
    sub->vertexData->vertexStart = 0;
    sub->vertexData->vertexCount = static_cast<size_t>(2 * capacity);
    Ogre::VertexDeclaration* declaration = sub->vertexData->vertexDeclaration;
    declaration->addElement(0, 0, Ogre::VET_FLOAT3, Ogre::VES_POSITION);
    declaration->addElement(0, 12, Ogre::VET_UBYTE4_NORM, Ogre::VES_DIFFUSE);
    declaration->addElement(0, 16, Ogre::VET_FLOAT2, Ogre::VES_TEXTURE_COORDINATES, 0);
    declaration->addElement(0, 24, Ogre::VET_FLOAT3, Ogre::VES_NORMAL);
    Ogre::HardwareBufferManager& buffers = Ogre::HardwareBufferManager::getSingleton();
    sub->vertexData->vertexBufferBinding->setBinding(
        0, buffers.createVertexBuffer(declaration->getVertexSize(0), static_cast<size_t>(2 * capacity),
                                      Ogre::HardwareBuffer::HBU_DYNAMIC_WRITE_ONLY_DISCARDABLE, false));
    sub->indexData->indexStart = 0;
    sub->indexData->indexCount = static_cast<size_t>(6 * capacity - 6);
    sub->indexData->indexBuffer = buffers.createIndexBuffer(Ogre::HardwareIndexBuffer::IT_16BIT,
                                                            static_cast<size_t>(6 * capacity - 6),
                                                            Ogre::HardwareBuffer::HBU_DYNAMIC_WRITE_ONLY_DISCARDABLE,
                                                            false);
    const bool newMaterial = !m_TraceMaterial;
    if (newMaterial)
        CreateTraceMaterial(name);
    sub->setMaterialName(m_TraceMaterial->getName(), kPlaneGroupTracesGroup);
    mesh->_setBounds(Ogre::AxisAlignedBox::BOX_INFINITE);
    mesh->_setBoundingSphereRadius(100000.0f);
    mesh->load();

    m_TraceEntity = m_SceneManager->createEntity(name, name, kPlaneGroupTracesGroup);
    m_SceneManager->getRootSceneNode()->attachObject(m_TraceEntity);
    m_TraceEntity->setRenderQueueGroup(m_TraceRenderQueueGroup);
    if (m_MaterialManager)
    {
        if (newMaterial)
        {
            m_MaterialManager->CreateScatteringMaterials(name);
            m_MaterialManager->CreateDayNightSimpleMaterials(name);
        }
        m_MaterialManager->ApplyMaterialSet();
    }
    m_TraceCapacity = capacity;
}

void CPlaneGroup::CreateTraceMaterial(const std::string& name)
{
    CloneMaterial("PlaneTraces", name, kPlaneGroupTracesGroup);
    m_TraceMaterial = Ogre::MaterialManager::getSingleton().getByName(name, kPlaneGroupTracesGroup);
    Ogre::Pass* pass = FirstPass(m_TraceMaterial);
    if (pass->getNumTextureUnitStates() == 0)
        pass->createTextureUnitState();
    // The texture lies with the kit, not in the layer's own group.
    Ogre::TextureManager::getSingleton().load(kContrailTexture, Ogre::RGN_AUTODETECT);
    Ogre::TextureUnitState* unit = pass->getTextureUnitState(0);
    unit->setTextureName(kContrailTexture);
    unit->setTextureFiltering(Ogre::TFO_TRILINEAR);
    pass->setCullingMode(Ogre::CULL_NONE);
    pass->setDepthWriteEnabled(false);
    if (pass->hasVertexProgram())
        SetAlphaParams(pass, Ogre::Vector4(GetParameter("Airplane.TraceAlpha.Min", 0.0f),
                                           GetParameter("Airplane.TraceAlpha.Max", 0.0f),
                                           GetParameter("Airplane.TraceAlpha.Scale", 0.0f),
                                           GetParameter("Airplane.TraceAlpha.Power", 0.0f)));
}
}

#include "Orbelline/Weather/WeatherImages.h"

#include "Orbelline/Captions/TextBatchMesh.h"

#include <OgreEntity.h>
#include <OgreHardwareBufferManager.h>
#include <OgreMesh.h>
#include <OgreSceneManager.h>
#include <OgrePass.h>
#include <OgreSubMesh.h>
#include <OgreTechnique.h>

#include <cfloat>

namespace Orbelline3D
{
namespace
{
const uint8_t kIconQueueGroup = 97;
const int32_t kCodes = 8;

// {umin, vmin, umax, vmax} by code, in a 256 x 256 atlas of rows 64 texels high.
const float kDayRectangles[kCodes][4] = {
    {0.75390625f, 0.5f, 1.0f, 0.75f},        {0.0f, 0.25f, 0.25f, 0.5f},
    {0.25f, 0.25f, 0.48046875f, 0.5f},       {0.48046875f, 0.25f, 0.7421875f, 0.5f},
    {0.7421875f, 0.25f, 1.0f, 0.5f},         {0.0f, 0.75f, 0.25f, 1.0f},
    {0.25f, 0.75f, 0.48046875f, 1.0f},       {0.48046875f, 0.75f, 0.7890625f, 1.0f},
};
const float kNightRectangles[kCodes][4] = {
    {0.75390625f, 0.5f, 1.0f, 0.75f},        {0.0f, 0.0f, 0.25f, 0.25f},
    {0.25f, 0.0f, 0.48046875f, 0.25f},       {0.48046875f, 0.0f, 0.7421875f, 0.25f},
    {0.7421875f, 0.0f, 1.0f, 0.25f},         {0.0f, 0.5f, 0.25f, 0.75f},
    {0.25f, 0.5f, 0.48046875f, 0.75f},       {0.48046875f, 0.5f, 0.75390625f, 0.75f},
};

bool IsCode(int32_t code)
{
    return code >= 0 && code < kCodes;
}
}

Ogre::Vector4 CWeatherImages::AtlasRectangle(int32_t code, bool day)
{
    const float* r = (day ? kDayRectangles : kNightRectangles)[IsCode(code) ? code : 0];
    return Ogre::Vector4(r[0], r[1], r[2], r[3]);
}

float CWeatherImages::WidthFactor(int32_t code, bool day)
{
    if (code < 1 || code >= kCodes)
        return 1.0f;
    const Ogre::Vector4 r = AtlasRectangle(code, day);
    // A square icon takes a quarter of the atlas's width.
    return (r.z - r.x) / 0.25f;
}

CWeatherImages::CWeatherImages(Ogre::SceneManager* sceneManager, const float iconSize[2])
    : m_SceneManager(sceneManager), m_IconSize{iconSize[0], iconSize[1]}
{
}

CWeatherImages::~CWeatherImages()
{
    for (Ogre::Entity* entity : m_Entities)
        DestroyTextBatchEntity(m_SceneManager, entity);
}

WeatherIconHandle CWeatherImages::AddIcon(int32_t code, bool day)
{
    m_Queue.push_back({code, day});
    if (m_IconsInMesh == kIconsPerMesh)
    {
        ++m_MeshCounter;
        m_IconsInMesh = 0;
    }
    return WeatherIconHandle{m_MeshCounter, m_IconsInMesh++};
}

void CWeatherImages::Build()
{
    m_MeshCounter = 0;
    while (!m_Queue.empty())
    {
        std::vector<QueuedIcon> icons;
        while (!m_Queue.empty() && static_cast<int32_t>(icons.size()) < kIconsPerMesh)
        {
            icons.push_back(m_Queue.front());
            m_Queue.pop_front();
        }
        Ogre::Entity* entity = CreateMesh();
        FillMesh(entity, icons);
        m_Entities.push_back(entity);
        MeshParameters parameters;
        parameters.count = static_cast<int32_t>(icons.size());
        parameters.icons.assign(icons.size(), Ogre::Vector4::ZERO);
        m_Parameters.push_back(std::move(parameters));
    }
}

Ogre::Entity* CWeatherImages::CreateMesh()
{
    const TextBatchMeshSpec spec{"WeatherImages", "WeatherImagesMaterial", "Weather", "", "", 3, Ogre::HBU_GPU_ONLY};
    Ogre::Entity* entity = CreateTextBatchEntity(m_SceneManager, m_SceneManager->getRootSceneNode(), spec,
                                                 kIconsPerMesh, kIconQueueGroup);
    ++m_MeshCounter;
    entity->setRenderQueueGroupAndPriority(kIconQueueGroup, static_cast<Ogre::ushort>(m_MeshCounter));
    // The icons lie over the globe on the screen: no depth test or lighting.
    if (Ogre::Technique* technique = UsedTechnique(entity))
        if (technique->getNumPasses() > 0)
        {
            technique->getPass(0)->setDepthCheckEnabled(false);
            technique->getPass(0)->setLightingEnabled(false);
        }
    entity->setVisible(false);
    return entity;
}

void CWeatherImages::FillMesh(Ogre::Entity* entity, const std::vector<QueuedIcon>& icons) const
{
    Ogre::SubMesh* subMesh = entity->getMesh()->getSubMesh(0);
    const Ogre::HardwareVertexBufferSharedPtr& buffer = subMesh->vertexData->vertexBufferBinding->getBuffer(0);
    auto* vertices = static_cast<uint8_t*>(buffer->lock(Ogre::HardwareBuffer::HBL_DISCARD));
    const uint32_t white = PackTextColour(Ogre::ColourValue::White);
    const size_t vertexSize = TextVertexSize(3);
    for (size_t i = 0; i < icons.size(); ++i)
    {
        const Ogre::Vector4 r = AtlasRectangle(icons[i].code, icons[i].day);
        const float width = m_IconSize[0] * WidthFactor(icons[i].code, icons[i].day);
        const float height = m_IconSize[1];
        const float slot = static_cast<float>(i);
        const float corners[4][3] = {{0, 0, slot}, {width, 0, slot}, {width, height, slot}, {0, height, slot}};
        const Ogre::Vector2 uvs[4] = {{r.x, r.y}, {r.z, r.y}, {r.z, r.w}, {r.x, r.w}};
        for (size_t corner = 0; corner < 4; ++corner)
            WriteTextVertex(vertices + (4 * i + corner) * vertexSize, corners[corner], 3, white, uvs[corner]);
    }
    buffer->unlock();
    WriteQuadIndices(entity, icons.size());
    subMesh->vertexData->vertexCount = 4 * icons.size();
}

void CWeatherImages::SetIconParameters(const WeatherIconHandle& handle, const Ogre::Vector4& parameters)
{
    if (handle.mesh < 0 || static_cast<size_t>(handle.mesh) >= m_Parameters.size())
        return;
    MeshParameters& mesh = m_Parameters[static_cast<size_t>(handle.mesh)];
    if (handle.index < 0 || handle.index >= mesh.count)
        return;
    mesh.icons[static_cast<size_t>(handle.index)] = parameters;
    if (parameters.w > FLT_EPSILON)
        mesh.dirty = true;
}

void CWeatherImages::Update()
{
    for (size_t k = 0; k < m_Entities.size(); ++k)
    {
        MeshParameters& mesh = m_Parameters[k];
        m_Entities[k]->setVisible(mesh.dirty);
        if (mesh.dirty)
            ForEachVertexProgram(m_Entities[k], [&](const Ogre::GpuProgramParametersSharedPtr& parameters) {
                SetConstantIfDeclared(parameters, "text_parameters", mesh.icons.front().ptr(),
                                      4 * static_cast<size_t>(mesh.count));
            });
    }
    for (MeshParameters& mesh : m_Parameters)
    {
        mesh.dirty = false;
        std::fill(mesh.icons.begin(), mesh.icons.end(), Ogre::Vector4::ZERO);
    }
}

void CWeatherImages::SetShadeColor(const Ogre::ColourValue& colour)
{
    for (Ogre::Entity* entity : m_Entities)
        ForEachVertexProgram(entity, [&](const Ogre::GpuProgramParametersSharedPtr& parameters) {
            SetConstantIfDeclared(parameters, "shadeColor", colour);
        });
}
}

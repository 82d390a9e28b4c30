#include "Common/Effects/Fireflies/CFireflies.h"

#include "Common/Effects/Shared/EffectGeometry.h"
#include "Common/Effects/Shared/EffectMaterial.h"

#include <MaterialCloning.h>
#include <RandomGenerators.h>
#include <SetNamedConstantIfExists.h>
#include <util.h>

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreHardwareBufferManager.h>
#include <OgreMaterialManager.h>
#include <OgreMeshManager.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreSubMesh.h>
#include <OgreTextureUnitState.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
const char* const kOwner = "CFireflies";
const char* const kTemplate = "Fireflies";
constexpr size_t kVertexSize = 28;
constexpr float kQuarterTurn = 1.5707964f;
constexpr float kRestartTime = 100000.0f;
constexpr Ogre::uint8 kRenderQueue = 70;
}

CFireflies::~CFireflies()
{
    for (Area& area : m_Areas)
        DestroyBuffers(area);
    if (material)
        Ogre::MaterialManager::getSingleton().remove(material);
}

Ogre::Camera*& CFireflies::LastCamera()
{
    static Ogre::Camera* camera = nullptr;
    return camera;
}

void CFireflies::AddToTuningControl(TuningControl* tuning, const std::string& prefix)
{
    SetTuningControl(tuning);
    const struct
    {
        const char* suffix;
        float value;
    } defaults[] = {
        {".FireflySizeMin", 30.0f}, {".FireflySizeMax", 60.0f}, {".Speed", 0.1f},          {".Scale1", 1.0f},
        {".Scale2", 0.001f},        {".Strength1", 200.0f},     {".Strength2", 200.0f},    {".Color.r", 1.0f},
        {".Color.g", 1.0f},         {".Color.b", 1.0f},         {".Color.a", 1.0f},        {".NumFirefliesMin", 50.0f},
        {".NumFirefliesMax", 150.0f},
    };
    for (const auto& entry : defaults)
        GetParameter(prefix + entry.suffix, entry.value);

    AddParameterLink(prefix + ".FireflySizeMin", prefix + ".FireflySizeMax", [this](float low, float high) {
        meanSize = (low + high) / 2.0f;
        spread = meanSize != 0.0f ? (high - low) / meanSize : 0.0f;
        SetShaderParameters();
        regenerate = true;
    });
    AddParameterLink(prefix + ".Speed", prefix + ".Scale1", prefix + ".Scale2", [this](float s, float a, float b) {
        speed = s;
        scale1 = a;
        scale2 = b;
        SetShaderParameters();
    });
    AddParameterLink(prefix + ".Strength1", prefix + ".Strength2", [this](float a, float b) {
        strength1 = a;
        strength2 = b;
        SetShaderParameters();
    });
    AddParameterLink(prefix + ".Color.r", prefix + ".Color.g", prefix + ".Color.b", prefix + ".Color.a",
                     [this](float r, float g, float b, float a) {
                         colour[0] = r;
                         colour[1] = g;
                         colour[2] = b;
                         colour[3] = a;
                         SetShaderParameters();
                     });
    AddParameterLink(prefix + ".NumFirefliesMin", prefix + ".NumFirefliesMax", [this](float low, float high) {
        countMin = static_cast<int32_t>(low);
        countMax = static_cast<int32_t>(high);
        regenerate = true;
    });
}

void CFireflies::SetTexture(const Ogre::TexturePtr& glow)
{
    texture = glow;
    if (!texture || !material)
        return;
    if (Ogre::TextureUnitState* unit = EffectFirstUnit(material, kOwner))
        unit->setTexture(texture);
}

void CFireflies::AddArea(const Ogre::Vector3& centre, const Ogre::Vector3& size)
{
    Area area;
    area.box = Ogre::AxisAlignedBox(centre - size / 2.0f, centre + size / 2.0f);
    m_Areas.push_back(area);
    regenerate = true;
}

void CFireflies::CreateMaterial()
{
    const std::string name = MakeUniqueName(kTemplate);
    if (!CloneMaterial(kTemplate, name, "General"))
        return;
    material = Ogre::MaterialManager::getSingleton().getByName(name, "General");
    Ogre::Pass* pass = EffectFirstPass(material, kOwner);
    if (pass && additive)
        pass->setSceneBlending(Ogre::SBT_ADD);
    SetTexture(texture);
    SetShaderParameters();
}

void CFireflies::SetShaderParameters()
{
    const Ogre::GpuProgramParametersSharedPtr parameters = EffectVertexParameters(material);
    if (!parameters)
        return;
    SetNamedConstantIfExists(parameters, "FireflyParams", Ogre::Vector4(meanSize, speed, scale1, scale2));
    SetNamedConstantIfExists(parameters, "Strength", Ogre::Vector4(strength1, strength2, 0.0f, 0.0f));
    SetNamedConstantIfExists(parameters, "Color", Ogre::Vector4(colour[0], colour[1], colour[2], colour[3]));
}

void CFireflies::Generate(Area& area) const
{
    area.positions.clear();
    area.dirty = true;
    area.spread = spread;
    if (area.box.isNull())
        return;
    // A minimum above the maximum counts as the maximum; a box holds what 16-bit indices reach.
    const int32_t high = std::clamp(countMax, 0, kMaxPerArea);
    const int32_t count = RandomInt(std::clamp(countMin, 0, high), high);
    const Ogre::Vector3& low = area.box.getMinimum();
    const Ogre::Vector3& top = area.box.getMaximum();
    for (int32_t i = 0; i < count; ++i)
    {
        const float z = RandomFloat(low.z, top.z);
        const float y = RandomFloat(low.y, top.y);
        const float x = RandomFloat(low.x, top.x);
        const Ogre::Vector3 point(x, y, z);
        if (area.box.isInfinite() || area.box.contains(point))
            area.positions.push_back(point);
    }
}

void CFireflies::BuildBuffers(Area& area)
{
    DestroyBuffers(area);
    area.sceneManager = sceneManager;
    const size_t count = area.positions.size();
    const std::string name = MakeUniqueName("fireflies");
    area.mesh = Ogre::MeshManager::getSingleton().createManual(name, "General");
    Ogre::SubMesh* subMesh = CreateEffectSubMesh(*area.mesh, 4 * count);
    Ogre::VertexDeclaration* declaration = subMesh->vertexData->vertexDeclaration;
    declaration->addElement(0, 0, Ogre::VET_FLOAT3, Ogre::VES_POSITION);
    declaration->addElement(0, 12, Ogre::VET_FLOAT2, Ogre::VES_TEXTURE_COORDINATES, 0);
    declaration->addElement(0, 20, Ogre::VET_FLOAT2, Ogre::VES_TEXTURE_COORDINATES, 1);
    Ogre::HardwareBufferManager& buffers = Ogre::HardwareBufferManager::getSingleton();
    area.vertexBuffer =
        buffers.createVertexBuffer(kVertexSize, 4 * count, Ogre::HardwareBuffer::HBU_DYNAMIC_WRITE_ONLY, false);
    subMesh->vertexData->vertexBufferBinding->setBinding(0, area.vertexBuffer);
    area.indexBuffer = buffers.createIndexBuffer(Ogre::HardwareIndexBuffer::IT_16BIT, 6 * count,
                                                 Ogre::HardwareBuffer::HBU_STATIC_WRITE_ONLY, false);
    subMesh->indexData->indexBuffer = area.indexBuffer;
    subMesh->indexData->indexCount = 6 * count;
    subMesh->setMaterialName(kTemplate, Ogre::RGN_AUTODETECT);
    area.mesh->_setBounds(area.box, false);
    area.mesh->load();
    area.entity = sceneManager->createEntity(name, name, Ogre::RGN_AUTODETECT);
    area.entity->setRenderQueueGroup(kRenderQueue);
    sceneManager->getRootSceneNode()->attachObject(area.entity);
    area.builtSize = static_cast<uint32_t>(count);
}

void CFireflies::FillBuffers(Area& area) const
{
    const size_t count = area.positions.size();
    if (auto* indices = static_cast<Ogre::uint16*>(area.indexBuffer->lock(Ogre::HardwareBuffer::HBL_DISCARD)))
    {
        WriteQuadIndices(indices, count);
        area.indexBuffer->unlock();
    }
    area.mesh->getSubMesh(0)->indexData->indexCount = 6 * count;

    auto* out = static_cast<uint8_t*>(area.vertexBuffer->lock(Ogre::HardwareBuffer::HBL_DISCARD));
    if (!out)
        return;
    const float corners[4][2] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
    for (const Ogre::Vector3& position : area.positions)
    {
        float angle = RandomFloat(0.0f, 6.2831855f);
        const float factor = 1.0f - area.spread / 2.0f + RandomFloat(0.0f, 1.0f) * area.spread;
        for (const auto& corner : corners)
        {
            const float vertex[7] = {position.x, position.y,  position.z,
                                     corner[0],  corner[1],  std::cos(angle) * 0.5f * factor,
                                     std::sin(angle) * 0.5f * factor};
            std::memcpy(out, vertex, sizeof(vertex));
            out += kVertexSize;
            angle += kQuarterTurn;
        }
    }
    area.vertexBuffer->unlock();
}

void CFireflies::DestroyBuffers(Area& area)
{
    area.indexBuffer.reset();
    area.vertexBuffer.reset();
    DestroyEffectGeometry(area.sceneManager, area.entity, area.mesh);
    area.builtSize = 0;
    area.dirty = true;
}

void CFireflies::Update(Ogre::Camera* camera)
{
    if (!material)
        CreateMaterial();
    if (regenerate)
    {
        for (Area& area : m_Areas)
            Generate(area);
        regenerate = false;
    }
    if (camera != LastCamera())
    {
        LastCamera() = camera;
        time.Advance();
        if (time.elapsed > kRestartTime)
            time.Restart();
    }
    if (const Ogre::GpuProgramParametersSharedPtr parameters = EffectVertexParameters(material))
    {
        time.Advance();
        SetNamedConstantIfExists(parameters, "Time", time.elapsed);
    }

    for (Area& area : m_Areas)
    {
        // Without the template nothing is drawn: an entity without its material cannot be.
        const bool visible = material && !area.positions.empty() && camera && camera->isVisible(area.box);
        if (area.entity)
            area.entity->setVisible(visible);
        if (visible && area.dirty && sceneManager)
        {
            if (area.positions.size() > area.builtSize || !area.mesh)
                BuildBuffers(area);
            FillBuffers(area);
            area.dirty = false;
        }
        if (area.entity && material)
            area.entity->getSubEntity(0)->setMaterial(material);
    }
}

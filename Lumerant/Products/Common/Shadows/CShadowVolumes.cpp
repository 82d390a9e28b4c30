#include "Common/Shadows/CShadowVolumes.h"

#include <CGlobalTimer.h>
#include <EngineLog.h>
#include <EngineLookups.h>
#include <GeometryHelpers.h>
#include <MaterialCloning.h>
#include <SetNamedConstantIfExists.h>
#include <util.h>

#include <OgreEntity.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>

#include <algorithm>
#include <atomic>
#include <cmath>

namespace
{
constexpr float kEpsilon = 1.1920929e-7f;
// A fade time of 0 switches within one frame.
constexpr float kInstantRate = 100000.0f;
constexpr float kPlaneTolerance = 0.001f;

// Numbers the materials cloned for shadowed objects, process-wide.
std::atomic<int> s_CloneCounter{0};

bool SamePlane(const Ogre::Plane& a, const Ogre::Plane& b)
{
    return std::fabs(a.normal.x - b.normal.x) <= kPlaneTolerance &&
           std::fabs(a.normal.y - b.normal.y) <= kPlaneTolerance &&
           std::fabs(a.normal.z - b.normal.z) <= kPlaneTolerance && std::fabs(a.d - b.d) < kPlaneTolerance;
}

std::vector<Ogre::Plane> FacePlanes(Ogre::Entity* entity)
{
    const Ogre::Matrix4 transform =
        entity->getParentSceneNode() ? entity->getParentSceneNode()->_getFullTransform() : Ogre::Matrix4::IDENTITY;
    std::vector<Ogre::Vector3> vertices;
    std::vector<uint32_t> indices;
    GetMeshVerticesAndIndices(entity->getMesh(), vertices, indices, transform);

    std::vector<Ogre::Plane> planes;
    for (size_t i = 0; i + 2 < indices.size(); i += 3)
    {
        const Ogre::Vector3& a = vertices[indices[i]];
        const Ogre::Vector3& b = vertices[indices[i + 1]];
        const Ogre::Vector3& c = vertices[indices[i + 2]];
        // Scene faces are wound clockwise seen from the side they show (their
        // materials cull anticlockwise), so this normal points away from it: a
        // closed box as modelled, seen from outside, has every normal inward.
        Ogre::Plane plane;
        plane.normal = (b - a).crossProduct(c - a).normalisedCopy();
        plane.d = -plane.normal.dotProduct(a);
        if (std::none_of(planes.begin(), planes.end(),
                         [&plane](const Ogre::Plane& known) { return SamePlane(known, plane); }))
            planes.push_back(plane);
    }
    return planes;
}

// Moves value toward target by step, landing on it when closer than that.
float Approach(float value, float target, float step)
{
    if (std::fabs(target - value) < step)
        return target;
    return value < target ? value + step : value - step;
}
}

bool CShadowVolumes::Volume::Contains(const Ogre::Vector3& point) const
{
    return std::all_of(planes.begin(), planes.end(),
                       [&point](const Ogre::Plane& plane) { return plane.getDistance(point) >= 0.0f; });
}

CShadowVolumes::CShadowVolumes(Ogre::SceneManager* sceneManager)
    : m_SceneManager(sceneManager)
{
}

CShadowVolumes::~CShadowVolumes() = default;

bool CShadowVolumes::AddShadowVolume(size_t group, const std::string& entityName)
{
    if (!m_SceneManager->hasEntity(entityName))
    {
        LogEngineMessage(
            FormatString("Error: trying to add NULL as shadow volume. Volume name: \"%s\"", entityName.c_str()));
        return false;
    }
    Ogre::Entity* entity = m_SceneManager->getEntity(entityName);
    entity->setVisible(false);
    if (entity->getNumSubEntities() != 1)
        LogEngineMessage(FormatString("Warning: Shadow volume \"%s\" must contain one mesh, but it has %d.",
                                      entityName.c_str(), static_cast<int>(entity->getNumSubEntities())));
    Volume volume;
    volume.entity = entity;
    volume.planes = FacePlanes(entity);
    if (m_Groups.size() < group + 1)
        m_Groups.resize(group + 1);
    m_Groups[group].push_back(std::move(volume));
    return true;
}

void CShadowVolumes::AddShadowedObject(const std::string& entityName, const std::string& positionNodeName)
{
    if (!m_SceneManager->hasEntity(entityName))
    {
        LogEngineMessage(
            FormatString("Error: trying to add NULL as shadowed object. Object name: \"%s\"", entityName.c_str()));
        return;
    }
    if (!m_SceneManager->hasSceneNode(positionNodeName))
    {
        LogEngineMessage(FormatString("Error: trying to add NULL as position object. Object name: \"%s\"",
                                      positionNodeName.c_str()));
        return;
    }
    auto object = std::make_unique<ShadowedObject>();
    object->entity = m_SceneManager->getEntity(entityName);
    object->positionNode = m_SceneManager->getSceneNode(positionNodeName);

    for (Ogre::SubEntity* subEntity : object->entity->getSubEntities())
    {
        const Ogre::MaterialPtr& material = subEntity->getMaterial();
        if (!material)
            continue;
        const std::string name = material->getName() + "_ShadVol" + FormatString("%i", ++s_CloneCounter);
        if (CloneMaterial(material->getName(), name, material->getGroup()))
            subEntity->setMaterialName(name, material->getGroup());
    }
    if (object->entity->getNumSubEntities() > 0)
    {
        if (const Ogre::Pass* pass = FindFirstPass(object->entity->getSubEntity(0)->getMaterial().get()))
        {
            object->ambient = pass->getAmbient();
            object->diffuse = pass->getDiffuse();
            object->specular = pass->getSpecular();
            object->emissive = pass->getSelfIllumination();
        }
    }
    m_Objects.push_back(std::move(object));
}

CShadowVolumes::ShadowedObject* CShadowVolumes::FindShadowedObject(const std::string& entityName)
{
    for (const auto& object : m_Objects)
    {
        if (object->entity->getName() == entityName)
            return object.get();
    }
    return nullptr;
}

void CShadowVolumes::RemoveEntity(const Ogre::Entity* entity)
{
    m_Objects.erase(std::remove_if(m_Objects.begin(), m_Objects.end(),
                                   [entity](const std::unique_ptr<ShadowedObject>& object) {
                                       return object->entity == entity;
                                   }),
                    m_Objects.end());
    for (std::vector<Volume>& volumes : m_Groups)
        volumes.erase(std::remove_if(volumes.begin(), volumes.end(),
                                     [entity](const Volume& volume) { return volume.entity == entity; }),
                      volumes.end());
}

void CShadowVolumes::SetVolumeFactor(size_t group, float factor)
{
    if (group >= m_Groups.size())
        return;
    for (Volume& volume : m_Groups[group])
        volume.factor = factor;
}

void CShadowVolumes::SetFadeTime(size_t group, float seconds)
{
    if (m_FadeTimes.size() < group + 1)
        m_FadeTimes.resize(group + 1, 1.0f);
    m_FadeTimes[group] = seconds;
}

float CShadowVolumes::FadeTimeOf(size_t group) const
{
    // A group whose owner set no fade time fades over one second.
    return group < m_FadeTimes.size() ? m_FadeTimes[group] : 1.0f;
}

void CShadowVolumes::Update()
{
    const CGlobalTimer* clock = CGlobalTimer::getSingletonPtr();
    const float dt = clock ? clock->delta : 0.0f;
    for (const auto& object : m_Objects)
    {
        const Ogre::Vector3 position = object->positionNode->_getDerivedPosition();
        const Volume* inside = nullptr;
        size_t insideGroup = 0;
        for (size_t group = 0; group < m_Groups.size() && !inside; ++group)
        {
            for (const Volume& volume : m_Groups[group])
            {
                if (volume.Contains(position))
                {
                    inside = &volume;
                    insideGroup = group;
                    break;
                }
            }
        }
        if (inside)
        {
            object->fadeTime = FadeTimeOf(insideGroup);
            Fade(*object, true, Ogre::Math::Clamp(inside->factor, 0.0f, 1.0f), dt);
        }
        else
        {
            Fade(*object, false, 1.0f, dt);
        }
    }
}

void CShadowVolumes::Fade(ShadowedObject& object, bool inside, float target, float dt) const
{
    const float time = object.fadeTime;
    const bool instant = std::fabs(time) < kEpsilon;
    const float rateDiffuse = instant ? kInstantRate : 1.0f / time;
    if (inside)
    {
        const float rateAmbient = instant ? kInstantRate : std::max(1.0f - target, target) / time;
        if (std::fabs(object.ambientFactor - target) > kEpsilon || std::fabs(object.diffuseFactor) > kEpsilon)
        {
            object.ambientFactor = Approach(object.ambientFactor, target, rateAmbient * dt);
            object.diffuseFactor -= rateDiffuse * dt;
        }
    }
    else if (std::fabs(object.ambientFactor - 1.0f) > kEpsilon || std::fabs(object.diffuseFactor - 1.0f) > kEpsilon)
    {
        object.ambientFactor = Approach(object.ambientFactor, 1.0f, rateDiffuse * dt);
        object.diffuseFactor = Approach(object.diffuseFactor, 1.0f, rateDiffuse * dt);
    }
    object.ambientFactor = Ogre::Math::Clamp(object.ambientFactor, 0.0f, 1.0f);
    object.diffuseFactor = Ogre::Math::Clamp(object.diffuseFactor, 0.0f, 1.0f);
    ApplyFactors(object);
}

void CShadowVolumes::ApplyFactors(const ShadowedObject& object)
{
    for (Ogre::SubEntity* subEntity : object.entity->getSubEntities())
    {
        Ogre::Pass* pass = FindFirstPass(subEntity->getMaterial().get());
        if (!pass)
            continue;
        pass->setAmbient(object.ambient * object.ambientFactor);
        pass->setDiffuse(object.diffuse * object.diffuseFactor);
        pass->setSpecular(object.specular * object.diffuseFactor);
        pass->setSelfIllumination(object.emissive * object.ambientFactor);
        if (pass->hasFragmentProgram())
        {
            const Ogre::GpuProgramParametersSharedPtr parameters = pass->getFragmentProgramParameters();
            SetNamedConstantIfExists(parameters, "diffuseFactor", object.diffuseFactor);
            SetNamedConstantIfExists(parameters, "ambientFactor", object.ambientFactor);
        }
    }
}

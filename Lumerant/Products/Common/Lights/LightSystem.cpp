#include "Common/Lights/LightSystem.h"

#include "Common/Lights/LightGroupPattern.h"

#include <EngineLog.h>
#include <util.h>

#include <OgreEntity.h>
#include <OgreLight.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace
{
const float kNoAttenuation = 1e-10f;
// A light's own name keeps the mask the scene file gave it.
const char* const kOwnMaskLight = "Omni01";
}

LightSystem::MovableObjectListener::MovableObjectListener(Ogre::SceneManager* sceneManager)
    : m_SceneManager(sceneManager)
{
}

const Ogre::LightList* LightSystem::MovableObjectListener::objectQueryLights(const Ogre::MovableObject* object)
{
    if (!object || !m_SceneManager || !object->getParentSceneNode())
        return nullptr;
    m_Lights.clear();
    const Ogre::Vector3 position = object->getParentSceneNode()->_getDerivedPosition();
    std::vector<std::pair<float, Ogre::Light*>> candidates;
    for (const auto& [name, movable] : m_SceneManager->getMovableObjects(Ogre::LightFactory::FACTORY_TYPE_NAME))
    {
        Ogre::Light* light = static_cast<Ogre::Light*>(movable);
        // A light without a node has no place to be near to.
        if (light->getLightMask() == 0 || !HasValidAttenuation(*light) || !light->getParentNode())
            continue;
        candidates.emplace_back(position.squaredDistance(light->getParentNode()->_getDerivedPosition()), light);
    }
    const size_t count = std::min(candidates.size(), m_MaxLights);
    std::partial_sort(candidates.begin(), candidates.begin() + count, candidates.end(),
                      [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < count; ++i)
        m_Lights.push_back(candidates[i].second);
    return &m_Lights;
}

LightSystem::LightSystem(TuningControl* tuning, Ogre::SceneManager* sceneManager, bool withLightGroups)
    : CTuningControlListener(tuning)
    , m_SceneManager(sceneManager)
    , m_Listener(std::make_unique<MovableObjectListener>(sceneManager))
{
    if (withLightGroups)
        InitLightGroups();
    ValidateLights();
}

LightSystem::~LightSystem()
{
    if (m_SceneManager)
    {
        for (const auto& [name, object] : m_SceneManager->getMovableObjects(Ogre::EntityFactory::FACTORY_TYPE_NAME))
        {
            if (object->getListener() == m_Listener.get())
                object->setListener(nullptr);
        }
    }
    m_Listener.reset();
    ClearParameterLinks();
}

bool LightSystem::HasValidAttenuation(const Ogre::Light& light)
{
    return light.getAttenuationConstant() > kNoAttenuation || light.getAttenuationLinear() > kNoAttenuation ||
           light.getAttenuationQuadric() > kNoAttenuation;
}

void LightSystem::InitLightGroups()
{
    if (!m_SceneManager)
        return;
    // Light_Street_02 belongs to Light_Street.
    const LightGroupPattern grouped("");
    for (const auto& [name, object] : m_SceneManager->getMovableObjects(Ogre::LightFactory::FACTORY_TYPE_NAME))
    {
        Ogre::Light* light = static_cast<Ogre::Light*>(object);
        if (name != kOwnMaskLight)
            light->setLightMask(1);
        std::string prefix = "Light.";
        std::string group;
        if (grouped.Match(name, group))
            prefix += group + ".";

        GetParameter(prefix + "Range", 10000.0f);
        AddParameterLink(prefix + "Range", prefix + "AttenConst", prefix + "AttenLinear", prefix + "AttenQuad",
                         [light](float range, float constant, float linear, float quadratic) {
                             light->setAttenuation(range, constant, linear, quadratic);
                         });
        const Ogre::ColourValue diffuse = light->getDiffuseColour();
        GetParameter(prefix + "Color.R", diffuse.r);
        GetParameter(prefix + "Color.G", diffuse.g);
        GetParameter(prefix + "Color.B", diffuse.b);
        AddParameterLink(prefix + "Color.R", prefix + "Color.G", prefix + "Color.B",
                         [light](float red, float green, float blue) {
                             light->setDiffuseColour(red, green, blue);
                             light->setSpecularColour(red, green, blue);
                         });
    }
}

void LightSystem::ValidateLights()
{
    if (!m_SceneManager)
        return;
    for (const auto& [name, object] : m_SceneManager->getMovableObjects(Ogre::LightFactory::FACTORY_TYPE_NAME))
    {
        if (!HasValidAttenuation(*static_cast<Ogre::Light*>(object)))
            LogEngineMessage(FormatString("Warning: Light %s has invalid attenuation settings.", name.c_str()));
    }
}

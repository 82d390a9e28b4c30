#include "Nightharrow/Lights/NightLights.h"

#include <SceneGraphUtil.h>

#include <OgreEntity.h>
#include <OgreLight.h>
#include <OgreSceneManager.h>

#include <regex>

namespace Nightharrow3D
{
namespace
{
const std::regex kGroupLight("Light_(\\w+)_\\d+");
const std::regex kMoonLight("Light_wolf_moon_.*");
constexpr float kEnabledAbove = 0.5f;
// Below it a strength gives no linear fall-off rather than a huge one.
constexpr float kLeastStrength = 0.01f;
}

void NightLights::Init(Ogre::SceneManager* sceneManager, TuningControl* tuning)
{
    SetTuningControl(tuning);
    for (const auto& [name, object] : sceneManager->getMovableObjects("Light"))
    {
        auto* light = static_cast<Ogre::Light*>(object);
        std::smatch group;
        if (std::regex_match(name, group, kGroupLight))
        {
            LinkGroupLight(light, group[1].str());
            light->setLightMask(std::regex_match(name, kMoonLight) ? kMoonMask : kLampMask);
        }
        else if (name == "Starlight Sun")
            LinkStarlightSun(light);
        else
            light->setLightMask(0);
    }
    for (Ogre::Entity* entity : FindEntities(".*", sceneManager))
        entity->setLightMask(kLampMask);
    for (Ogre::Entity* wolf : FindEntities("Wolf.*", sceneManager))
        wolf->setLightMask(kWolfMask);
}

void NightLights::LinkGroupLight(Ogre::Light* light, const std::string& group)
{
    const std::string prefix = "Light." + group + ".";
    GetParameter(prefix + "Enable", 1.0f);
    GetParameter(prefix + "Range", 10000.0f);
    AddParameterLink(prefix + "Enable", prefix + "Range", prefix + "AttenConst", prefix + "Strength",
                     [light](float enable, float range, float constant, float strength) {
                         const float linear = strength > kLeastStrength ? 1.0f / strength : 0.0f;
                         light->setAttenuation(enable > kEnabledAbove ? range : 0.0f, constant, linear, 0.0f);
                     });
    const Ogre::ColourValue loaded = light->getDiffuseColour();
    GetParameter(prefix + "Color.R", loaded.r);
    GetParameter(prefix + "Color.G", loaded.g);
    GetParameter(prefix + "Color.B", loaded.b);
    AddParameterLink(prefix + "Color.R", prefix + "Color.G", prefix + "Color.B", [light](float r, float g, float b) {
        light->setDiffuseColour(r, g, b);
        light->setSpecularColour(r, g, b);
    });
}

void NightLights::LinkStarlightSun(Ogre::Light* light)
{
    m_StarlightSun = light;
    light->setLightMask(0);
    const std::string prefix = "Scene.Starlight_Sun.Color.";
    AddParameterLink(prefix + "r", prefix + "g", prefix + "b",
                     [light](float r, float g, float b) { light->setSpecularColour(r, g, b); });
}
}

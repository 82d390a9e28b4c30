#include "Town/Lights/LightSystem2.h"

#include "Common/Lights/LightGroupPattern.h"

#include <CTuningControlListener.h>

#include <OgreLight.h>
#include <OgreSceneManager.h>

#include <algorithm>

namespace Town3D
{
namespace
{
const char* const kSunLight = "Starlight Sun";
// The range of a light switched on with a range of 0 or less.
constexpr float kSmallestRange = 0.001f;
}

void LightSystem2::OnGroupedLight(Ogre::Light*, const std::string&)
{
}

void LightSystem2::OnSunLight(Ogre::Light*)
{
}

LightSystem2::~LightSystem2() = default;

void LightSystem2::InitLightParameters(Ogre::SceneManager* sceneManager, CTuningControlListener* listener)
{
    const LightGroupPattern grouped("Light_");
    for (const auto& [name, object] : sceneManager->getMovableObjects(Ogre::LightFactory::FACTORY_TYPE_NAME))
    {
        Ogre::Light* light = static_cast<Ogre::Light*>(object);
        std::string group;
        if (grouped.Match(name, group))
        {
            LinkGroupedLight(light, group, *listener);
            const auto entry = m_GroupLightMasks.find(group);
            light->setLightMask(entry != m_GroupLightMasks.end() ? entry->second : m_DefaultLightMask);
            OnGroupedLight(light, group);
        }
        else
        {
            light->setLightMask(0);
            if (name == kSunLight)
                OnSunLight(light);
        }
    }
}

void LightSystem2::LinkGroupedLight(Ogre::Light* light, const std::string& group,
                                    CTuningControlListener& listener) const
{
    const std::string p = "Light." + group + ".";
    listener.GetParameter(p + "Enable", 1.0f);
    listener.GetParameter(p + "Range", 10000.0f);
    listener.AddParameterLink(p + "Enable", p + "Range", [light](float enable, float range) {
        const float x = std::max(range, kSmallestRange);
        light->setAttenuation(enable > 0.5f ? x : 0.0f, 0.0f, 0.0f, 100.0f / (x * x));
    });
    // The group's first light (in name order) makes the parameters, so its
    // colour is the group's until the values file says otherwise.
    const Ogre::ColourValue diffuse = light->getDiffuseColour();
    listener.GetParameter(p + "Color.R", diffuse.r);
    listener.GetParameter(p + "Color.G", diffuse.g);
    listener.GetParameter(p + "Color.B", diffuse.b);
    listener.GetParameter(p + "Power", 1.0f);
    listener.AddParameterLink(p + "Color.R", p + "Color.G", p + "Color.B", p + "Power",
                              [light](float red, float green, float blue, float power) {
                                  light->setDiffuseColour(red * power, green * power, blue * power);
                                  light->setSpecularColour(red, green, blue);
                              });
}
}

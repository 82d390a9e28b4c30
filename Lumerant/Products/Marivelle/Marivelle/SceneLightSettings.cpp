#include "Marivelle/Marivelle/SceneLightSettings.h"

#include <CTuningControlListener.h>

#include <OgreLight.h>
#include <OgreSceneManager.h>

#include <string>

namespace Marivelle3D
{
namespace
{
std::string ColourPrefix(const std::string& light)
{
    return "Light." + light + ".Color.";
}

std::string AttenuationPrefix(const std::string& light)
{
    return "Scene.Marivelle_SSS." + light;
}
}

void SceneLightSettings::ApplyTo(Ogre::Light* light, CTuningControlListener& values)
{
    const std::string colour = ColourPrefix(light->getName());
    const Ogre::ColourValue diffuse = light->getDiffuseColour();
    const float r = values.GetParameter(colour + "r", diffuse.r);
    const float g = values.GetParameter(colour + "g", diffuse.g);
    const float b = values.GetParameter(colour + "b", diffuse.b);
    light->setDiffuseColour(r, g, b);
    light->setSpecularColour(r, g, b);

    const std::string prefix = AttenuationPrefix(light->getName());
    const float constant = values.GetParameter(prefix + ".AttenuationConst", light->getAttenuationConstant());
    const float linear = values.GetParameter(prefix + ".AttenuationLinear", light->getAttenuationLinear());
    const float quadratic = values.GetParameter(prefix + ".AttenuationQuadratic", light->getAttenuationQuadric());
    const float range = values.GetParameter(prefix + ".Range", light->getAttenuationRange());
    light->setAttenuation(range, constant, linear, quadratic);
}

void SceneLightSettings::Apply(Ogre::SceneManager* sceneManager, CTuningControlListener& values)
{
    for (const auto& [name, object] : sceneManager->getMovableObjects("Light"))
        ApplyTo(static_cast<Ogre::Light*>(object), values);
}

void SceneLightSettings::Link(Ogre::SceneManager* sceneManager, CTuningControlListener& values)
{
    for (const auto& [name, object] : sceneManager->getMovableObjects("Light"))
    {
        Ogre::Light* light = static_cast<Ogre::Light*>(object);
        ApplyTo(light, values);
        const std::string colour = ColourPrefix(name);
        values.AddParameterLink(colour + "r", colour + "g", colour + "b",
                                [light](float r, float g, float b) { light->setDiffuseColour(r, g, b); });
        values.AddParameterLink(colour + "r", colour + "g", colour + "b",
                                [light](float r, float g, float b) { light->setSpecularColour(r, g, b); });
        const std::string prefix = AttenuationPrefix(name);
        values.AddParameterLink(prefix + ".Range", prefix + ".AttenuationConst", prefix + ".AttenuationLinear",
                                prefix + ".AttenuationQuadratic",
                                [light](float range, float constant, float linear, float quadratic) {
                                    light->setAttenuation(range, constant, linear, quadratic);
                                });
    }
}
}

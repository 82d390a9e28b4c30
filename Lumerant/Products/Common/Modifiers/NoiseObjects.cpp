#include "Common/Modifiers/NoiseObjects.h"

#include "Common/Modifiers/NoiseStrength.h"

#include <EngineLog.h>
#include <util.h>

#include <OgreSceneManager.h>

void NoiseObjects::Add(Ogre::SceneManager* sceneManager, TuningControl* tuning, const std::string& nodeName,
                       const std::string& tuningName)
{
    if (!sceneManager->hasSceneNode(nodeName))
    {
        LogEngineMessage(FormatString("Error: Failed to add noise object. \"%s\"", nodeName.c_str()));
        return;
    }
    SetTuningControl(tuning);
    CNoiseRotation* noise = &m_Modifiers.Add<CNoiseRotation>(sceneManager->getSceneNode(nodeName));
    m_Rotations.push_back(noise);

    const std::string p = "NoiseObjects." + (tuningName.empty() ? nodeName : tuningName) + ".";
    auto link = [&](const std::string& name, auto apply) {
        AddParameterLink(p + name, p + name + ".x", p + name + ".y", p + name + ".z",
                         [noise, apply](float all, float x, float y, float z) {
                             apply(*noise, Ogre::Vector3(all, all, all));
                             apply(*noise, Ogre::Vector3(x, y, z));
                         });
    };
    link("Frequency", [](CNoiseRotation& n, const Ogre::Vector3& v) { n.m_Frequency = v; });
    link("Scale", [](CNoiseRotation& n, const Ogre::Vector3& v) { n.m_PositionScale = v; });
    link("Strength", [](CNoiseRotation& n, const Ogre::Vector3& v) { SetNoiseStrength(n, v); });
}

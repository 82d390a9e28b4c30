#include "Common/Modifiers/RotorSet.h"

#include <CGlobalTimer.h>
#include <PerlinNoise.h>
#include <SceneGraphUtil.h>

#include <OgreSceneNode.h>

namespace
{
constexpr float kRadiansPerDegree = 0.017453292f;
}

void RotorSet::Create(Ogre::SceneManager* sceneManager, TuningControl* tuning, Naming naming)
{
    SetTuningControl(tuning);
    for (Ogre::SceneNode* node : FindSceneNodes("Rotor.*", nullptr, sceneManager))
    {
        const size_t index = m_Rotors.size();
        m_Rotors.push_back({node});
        std::string name = node->getName();
        if (naming == Naming::UpToUnderscore)
            name = name.substr(0, name.find('_'));
        const std::string prefix = "RotationObjects." + name + "_";
        AddParameterLink(prefix + "speed", prefix + "speedChangeFreq", prefix + "speedMaxDelta",
                         [this, index](float speed, float frequency, float maxChange) {
                             TRotationObject& rotor = m_Rotors[index];
                             rotor.speed = speed * kRadiansPerDegree;
                             rotor.speedChangeFrequency = frequency * kRadiansPerDegree;
                             rotor.maxSpeedChange = maxChange * kRadiansPerDegree;
                         });
    }
}

void RotorSet::Update()
{
    m_Clock.Advance();
    const CGlobalTimer* clock = CGlobalTimer::getSingletonPtr();
    const float frameTime = (clock ? clock->delta : 0.0f) * m_Clock.speed;
    const double t = m_Clock.elapsed;
    for (const TRotationObject& rotor : m_Rotors)
    {
        const double noiseTime = t * rotor.speedChangeFrequency;
        const float noise = static_cast<float>(PerlinNoise(noiseTime, noiseTime, noiseTime));
        const float angle = (noise * rotor.maxSpeedChange + rotor.speed) * frameTime;
        rotor.node->rotate(Ogre::Vector3::NEGATIVE_UNIT_Z, Ogre::Radian(angle), Ogre::Node::TS_LOCAL);
    }
}

#pragma once

#include "Braziel/Flames/CFlame.h"

#include <Common/Random/CRandomSelector.h>

#include <OgreColourValue.h>
#include <OgrePrerequisites.h>

#include <memory>
#include <string>
#include <vector>

namespace Braziel3D
{
// A pool of flame sprites of the scene (entities matching a pattern) of which
// at most a tuned number burn at a time: each Update may light one more,
// picked at random among the least-used flames, with a material instance no
// burning flame uses, an animation speed and show, hold and hide times drawn
// from the tuned ranges. Call Init, set the timing members, then
// SetMapAnimationFPS, SetNumSimultaneousFlames and SetRotationNoise, then
// Update every frame with seconds of engine time. Render thread (load thread
// while the scene warms it up).
class CFlameSet
{
public:
    CFlameSet();
    ~CFlameSet();
    CFlameSet(const CFlameSet&) = delete;
    CFlameSet& operator=(const CFlameSet&) = delete;

    // Takes the entities whose whole name matches entityPattern as flames and
    // colours the materials matching materialPattern by colourFactor.
    void Init(Ogre::SceneManager* sceneManager, const std::string& entityPattern, const std::string& materialPattern,
              const Ogre::ColourValue& colourFactor);
    // Appends every speed from min to max (only min when min > max), frames a second.
    void SetMapAnimationFPS(int min, int max);
    // Makes max instances of every flame material, named "<material> new <i>".
    void SetNumSimultaneousFlames(int min, int max);
    void SetRotationNoise(float frequency, float scale, float seed, float amplitudeX, float amplitudeY,
                          float amplitudeZ);
    // Whether a burning flame shows the material of that name.
    bool IsMaterialInUse(const std::string& name) const;
    // Lights one more flame unless enough burn; a picked flame that still
    // burns uses up the pick. Nothing starts without material instances.
    void SpawnFlame();
    // SpawnFlame, then every flame advances dt seconds.
    void Update(float dt);

    int GetActiveCount() const { return m_ActiveCount; }
    const std::vector<std::shared_ptr<CFlame>>& GetFlames() const { return m_Flames.m_Items; }
    const std::vector<int>& GetAnimationSpeeds() const { return m_AnimationSpeeds.m_Items; }
    const std::vector<std::string>& GetMaterialInstances() const { return m_MaterialInstances.m_Items; }

    float m_fLifeTimeMin = 0.0f;
    float m_fLifeTimeMax = 0.0f;
    float m_fShowTimeMin = 0.0f;
    float m_fShowTimeMax = 0.0f;
    float m_fHideTimeMin = 0.0f;
    float m_fHideTimeMax = 0.0f;
    float m_fStartScale = 0.0f;
    float m_fScalingNoiseAmplitude = 0.0f;
    float m_fScalingNoiseFrequency = 0.0f;

private:
    CRandomSelector<std::shared_ptr<CFlame>> m_Flames;
    CRandomSelector<int> m_AnimationSpeeds;
    std::vector<std::string> m_FlameMaterials;
    CRandomSelector<std::string> m_MaterialInstances;
    float m_AnimationSpeedMin = 0.0f;
    float m_AnimationSpeedMax = 0.0f;
    int m_SimultaneousMin = 0;
    int m_SimultaneousMax = 0;
    int m_ActiveCount = 0;
};
}

#include "Common/Effects/CauldronLiquid.h"

#include <MaxNoiseModifier.h>
#include <RandomGenerators.h>

#include <OgreSceneManager.h>

namespace
{
constexpr float kSetAbove = 0.5f;
}

void CauldronLiquid::Create(Ogre::SceneManager* sceneManager, TuningControl* tuning)
{
    if (!sceneManager->hasSceneNode("Liquid_cauldron01"))
        return;
    SetTuningControl(tuning);
    MaxNoiseModifier& noise = m_Modifiers.Add<MaxNoiseModifier>(sceneManager->getSceneNode("Liquid_cauldron01"));
    m_Noise = &noise;
    // A phase of its own every run, in [-1000, 1000).
    noise.m_PhaseOffset = RandomFloat(-1000.0f, 1000.0f);
    GetParameter("Liquid.Noise.Scale", 0.02f);
    GetParameter("Liquid.Noise.Frequency", 0.5f);
    GetParameter("Liquid.Noise.Strength.z", 20.0f);
    MaxNoiseModifier* target = &noise;
    AddParameterLink("Liquid.Noise.Scale", [target](float scale) { target->m_Scale = scale; });
    AddParameterLink("Liquid.Noise.Frequency", [target](float frequency) { target->m_Frequency = frequency; });
    AddParameterLink("Liquid.Noise.Strength.x", "Liquid.Noise.Strength.y", "Liquid.Noise.Strength.z",
                     [target](float x, float y, float z) { target->m_Strength = Ogre::Vector3(x, y, z); });
    AddParameterLink("Liquid.Noise.UseDistFactor",
                     [target](float use) { target->m_WeightByLength = use > kSetAbove; });
    AddParameterLink("Liquid.Noise.UseFalloff", "Liquid.Noise.FalloffStartRadius", "Liquid.Noise.FalloffEndRadius",
                     [target](float use, float start, float end) {
                         target->m_DistanceFade = use > kSetAbove;
                         target->m_FadeNear = start;
                         target->m_FadeFar = end;
                     });
}

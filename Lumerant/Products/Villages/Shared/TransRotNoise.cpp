#include "Villages/Shared/TransRotNoise.h"

#include "Common/Modifiers/NoiseStrength.h"

#include <BaseApplication.h>
#include <CNoiseRotation.h>
#include <CNoiseTranslation.h>
#include <RandomGenerators.h>

#include <OgreSceneNode.h>

namespace Villages
{
namespace
{
constexpr float kPhaseSpan = 9000.0f;
constexpr float kPhaseStep = 10000.0f;

// Process-wide: every node of every scene of the process takes the next stretch.
float g_PhaseOffset = 0.0f;

// One draw of the shared generator as a fraction in [0, 1) of 24 bits.
float UnitDraw()
{
    return static_cast<float>(SharedRandom()() >> 8) * (1.0f / 16777216.0f);
}
}

void LinkTransRotNoise(CTuningControlListener& listener, CNoiseRotation& rotation, CNoiseTranslation& translation,
                       const std::string& prefix)
{
    LinkNoiseFrequencyAndStrength(listener, rotation, prefix + ".Noise.Rotation.");
    LinkNoiseFrequencyAndStrength(listener, translation, prefix + ".Noise.Translation.");
}

void TakeTransRotPhases(CNoiseRotation& rotation, CNoiseTranslation& translation)
{
    const float rotationPhase = g_PhaseOffset + kPhaseSpan * UnitDraw();
    const float translationPhase = g_PhaseOffset + kPhaseSpan * UnitDraw();
    rotation.m_StartPhase = Ogre::Vector3(rotationPhase);
    translation.m_StartPhase = Ogre::Vector3(translationPhase);
    g_PhaseOffset += kPhaseStep;
}

float TransRotPhaseOffset()
{
    return g_PhaseOffset;
}

void AddTransRotModifiers(BaseApplication& application, Ogre::SceneNode* node, const std::string& prefix)
{
    node->setInitialState();
    auto* rotation = new CNoiseRotation();
    auto* translation = new CNoiseTranslation();
    application.nodeModifiers.emplace_back(node, rotation);
    application.nodeModifiers.emplace_back(node, translation);
    LinkTransRotNoise(application, *rotation, *translation, prefix);
    TakeTransRotPhases(*rotation, *translation);
}
}

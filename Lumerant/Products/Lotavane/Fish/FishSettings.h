#pragma once

#include <OgreColourValue.h>
#include <OgreVector.h>

#include <map>
#include <utility>
#include <vector>

namespace Lotavane3D
{
// The koi's goal kinds.
enum TFishGoalType
{
    kFishGoalAir = 0,
    kFishGoalBottom = 1,
    kFishGoalResearch = 2,
};

// One goal of a koi's path: where it lies in the region (0..1 per axis), how
// near the path must come, how the heading tilts while the koi stays, and for
// how long. The target is the world point picked last.
struct TFishGoal
{
    int type = -1;
    Ogre::Vector3 centre = Ogre::Vector3::ZERO;
    Ogre::Vector3 spread = Ogre::Vector3::ZERO;
    Ogre::Vector3 tolerance = Ogre::Vector3::ZERO;
    Ogre::Vector3 climbBias = Ogre::Vector3::ZERO;
    Ogre::Vector3 target = Ogre::Vector3::ZERO;
    float maxAttainLength = 0.0f;
    float stayLength = 0.0f;
};

// A place and a heading (unit length).
struct TFishPose
{
    Ogre::Vector3 position = Ogre::Vector3::ZERO;
    Ogre::Vector3 direction = Ogre::Vector3::UNIT_X;
};

// Where a koi may raise surface waves this frame: 0 head, 1 body, 2 fin.
struct TFishWaveSource
{
    bool active = false;
    int type = 0;
    Ogre::Vector3 position = Ogre::Vector3::ZERO;
    float height = 0.0f;
    bool justActivated = false;
};

// Speeds in units per second and the factors of the per-goal speed profiles.
struct TFishSpeedSettings
{
    float max = 0.0f;
    float min = 0.0f;
    float unvisible = 0.0f;
    float airPreFactor = 0.0f;
    float airMinFactor = 0.0f;
    float airAcelFactor = 0.0f;
    float researchNoiseScale = 0.0f;
    float researchNoiseFactor = 0.0f;
    float bottomMinFactor = 0.0f;
    float liftingFactorDown = 0.0f;
    float liftingFactorUp = 0.0f;
};

// The largest turns of a planning step (degrees) and the visible rectangle
// around the camera's ground position (units).
struct TFishTrajectorySettings
{
    float maxTurnA = 0.0f;
    float maxTurnB = 0.0f;
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// The goal draw: the per-type (max attain, length) pairs kept as read, the
// probabilities in the order Air, Bottom, Research and the research points
// relative to the region.
struct TFishGoalSettings
{
    std::map<int, std::pair<float, float>> table;
    std::vector<float> probabilities;
    std::vector<Ogre::Vector3> researchPoints;
};

// How fast the body, jaw, gills and fins play, over speed factor and acceleration.
struct TFishAnimationSettings
{
    float bodySpeedBase = 0.0f;
    std::vector<float> speedFactors;
    float accelTime = 0.0f;
    float maxAbsAccel = 0.0f;
    std::vector<float> accelFactors;
    float gillAirAnimFactor = 0.0f;
    float gillAirNoiseFactor = 0.0f;
    float gillAirNoiseScale = 0.0f;
    float bodyBaseAmplitude = 0.0f;
    std::vector<float> speedFactorsAmplitude;
    std::vector<float> accelFactorsAmplitude;
};

// The colours and scalars of the koi materials.
struct TFishMaterialSettings
{
    Ogre::ColourValue specularColour = Ogre::ColourValue::White;
    Ogre::ColourValue diffuseColour = Ogre::ColourValue::White;
    Ogre::ColourValue fixedFogColour = Ogre::ColourValue::White;
    Ogre::ColourValue ambientColour = Ogre::ColourValue::White;
    Ogre::ColourValue fixedAmbientColour = Ogre::ColourValue::White;
    Ogre::Vector4 levels = Ogre::Vector4::ZERO;
    Ogre::Vector4 fogParameters = Ogre::Vector4::ZERO;
    float fixedFogStart = 0.0f;
    float fixedFogEnd = 0.0f;
    float specularPower = 0.0f;
    float causticFactor = 0.0f;
    float fresnelPower = 0.0f;
};

// Logs "Error in <the fish sources>, line <line>": a check of the koi's
// bookkeeping failed; the caller carries on with a safe value.
void LogFishAssertion(unsigned int line);

// A uniform float in [0, 1) from the program-wide generator.
float FishUniform();
}

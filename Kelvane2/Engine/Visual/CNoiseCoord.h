#pragma once

#include <OgreQuaternion.h>
#include <OgreVector.h>

#include <cfloat>

// A vector of three independent Perlin-noise channels over time, the shared
// evaluator of the noise modifiers (scenes also call GetNoise directly). Each
// channel samples the position's two other coordinates and its own noise time
// (frequency x time + phase). Every field is a public parameter that the owner
// writes; a channel contributes only while its enabled flag is set.
class CNoiseCoord
{
public:
    // The phase of a channel set that has not started: the first GetNoise
    // copies the start phases, and writing it into m_Phase.x starts them again.
    static constexpr float kNotStarted = FLT_MIN;

    // The noise vector at a time of the owner's clock. Signed noise lies in
    // [-1, 1]; unsigned is remapped to [0, 1] on every channel, disabled ones
    // included (they read 0.5). Enabled channels are then scaled by the
    // strength, or in range mode mapped onto [minimum, strength].
    Ogre::Vector3 GetNoise(float time);

    // The turn by the channels' noise angles in radians: about Y, then X,
    // then Z, skipping angles too small to matter.
    static Ogre::Quaternion ToRotation(const Ogre::Vector3& angles);

    Ogre::Vector3 m_Phase{kNotStarted, kNotStarted, kNotStarted};
    // The point whose coordinates feed the noise.
    Ogre::Vector3 m_Position = Ogre::Vector3::ZERO;
    // Noise time per unit of the owner's time.
    Ogre::Vector3 m_Frequency = Ogre::Vector3::ZERO;
    Ogre::Vector3 m_PositionScale = Ogre::Vector3::ZERO;
    // Scenes put random values here so that objects do not move in step.
    Ogre::Vector3 m_StartPhase = Ogre::Vector3::ZERO;
    // The amplitude, or the top of the range in range mode.
    Ogre::Vector3 m_Strength = Ogre::Vector3::ZERO;
    Ogre::Vector3 m_Minimum = Ogre::Vector3::ZERO;
    bool m_Signed = true;
    bool m_Range = false;
    bool m_EnabledX = false;
    bool m_EnabledY = false;
    bool m_EnabledZ = false;
};

// The noise displacement of one point: each coordinate of base moves by its
// amplitude times the noise of the two other coordinates (times the position
// scale) at time x time frequency. parameters: time frequency, position
// scale, amplitude x, y, z. Returns out.
Ogre::Vector3& ComputeNoiseOffset(Ogre::Vector3& out, const Ogre::Vector3& base, float time, const float parameters[5]);

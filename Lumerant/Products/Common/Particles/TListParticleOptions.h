#pragma once

#include <CTuningControlListener.h>

#include <OgreVector.h>

#include <string>

// The settings that the list-based particle systems (snowfall, water drops)
// share: life, fading, start size, turning and speed of a new particle, and
// the noise and window values they keep from the tuning tree. Times are
// seconds, sizes and speeds scene units (per second), angles radians.
// Ranges are [from, to) of a uniform draw at a particle's birth.
class TListParticleOptions : public CTuningControlListener
{
public:
    float lifeTimeFrom = 2.0f;
    float lifeTimeTo = 2.0f;
    // Fade-in and fade-out durations.
    float startTransparenceTime = 0.5f;
    float endTransparenceTime = 0.5f;
    // Factor on every particle's transparency.
    float maxTransparence = 1.0f;
    float startSizeFrom = 0.5f;
    float startSizeTo = 1.0f;
    float startAngleFrom = 0.0f;
    float startAngleTo = 6.2831855f;
    float angleSpeedFrom = -2.0f;
    float angleSpeedTo = 2.0f;
    float moveSpeedFrom = 2.0f;
    float moveSpeedTo = 5.0f;
    // Kept from the tuning tree; the motion does not use them.
    Ogre::Vector3 noiseMoveStrength = Ogre::Vector3::ZERO;
    float noiseMoveFrequency = 0.0f;
    // The side of the square around the camera (snowfall only).
    float windowWidth = 1000.0f;

protected:
    // Creates the shared parameters the bound tree lacks under the prefix, with their defaults.
    void CreateSharedParameters(const std::string& prefix);
    // Binds the tuning tree, creates the shared parameters under the prefix
    // with their defaults and links them (each link fires at once).
    void LinkSharedParameters(const std::string& prefix, TuningControl* tuning);
    // Links two parameters to the two ends of a range.
    void LinkRange(const std::string& fromName, const std::string& toName, float& from, float& to);
};

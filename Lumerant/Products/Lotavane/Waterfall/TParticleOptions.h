#pragma once

#include <OgreColourValue.h>

#include <string>

class TuningControl;

namespace Lotavane3D
{
// How the waterfall's drops, bubbles and foam are born, live, fade and move:
// read once from the tuning tree under a system's prefix. Seconds, world
// units, radians.
struct TParticleOptions
{
    // Every key under the prefix (".ParticleLifeTimeFrom" ... ".Color.B");
    // a key the tree lacks is created with 0 and read as 0. Alpha stays 1.
    void ReadFromTuningControl(const std::string& prefix, TuningControl& tuning);
    // The template's name for it.
    void AddParametersToTuningControl(const std::string& prefix, TuningControl* tuning)
    {
        if (tuning)
            ReadFromTuningControl(prefix, *tuning);
    }

    float lifeTimeFrom = 2.0f, lifeTimeTo = 2.0f;
    float startTransparenceTime = 0.5f, endTransparenceTime = 0.5f;
    float maxTransparence = 1.0f;
    float airDragCoefficient = 0.3f;
    float startSizeFrom = 0.5f, startSizeTo = 1.0f;
    float sizeSpeedFrom = 0.0f, sizeSpeedTo = 0.5f;
    float startAngleFrom = 0.0f, startAngleTo = 6.2831855f;
    float angleSpeedFrom = -2.0f, angleSpeedTo = 2.0f;
    float moveSpeedFrom = 2.0f, moveSpeedTo = 5.0f;
    float particlesPerSecondFrom = 0.0f, particlesPerSecondTo = 0.0f;
    Ogre::ColourValue colour = Ogre::ColourValue::White;
};
}

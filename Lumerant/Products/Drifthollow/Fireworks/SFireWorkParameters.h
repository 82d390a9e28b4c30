#pragma once

#include <OgreVector.h>

#include <string>

class TuningControl;

// The settings of a firework show: the aiming box, how many rockets fly at
// once, the pauses before a show and between launches, the rockets' speeds
// and their smoke rate.
struct SFireWorkParameters
{
    // Reads the settings under the prefix (".AreaSize.z" ... ".NumRocketSmokeParticles"),
    // a missing one created as 0; whole numbers truncated.
    void Read(TuningControl* tuning, const std::string& prefix);
    // Raises sizes, counts and speeds to their least values, then checks the
    // pauses; every check runs, each failure is logged. False when one failed.
    bool Validate();

    Ogre::Vector3 AreaSize = Ogre::Vector3::ZERO;
    int MaxRocketsAtOnce = 0;
    // Kept for the values file; a show launches without end.
    int MinRocketsToFire = 0;
    int MaxRocketsToFire = 0;
    float FireworkDelayMax = 0.0f;
    float FireworkDelayMin = 0.0f;
    float RocketDelayMax = 0.0f;
    float RocketDelayMin = 0.0f;
    float RocketSpeedStart = 0.0f;
    float RocketSpeedEnd = 0.0f;
    // Per second of flight.
    int NumRocketSmokeParticles = 0;
};

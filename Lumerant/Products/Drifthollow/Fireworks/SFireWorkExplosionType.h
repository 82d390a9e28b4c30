#pragma once

#include <string>

class TuningControl;

// One kind of explosion: its spark texture, the prefix of its spark options,
// the sound group it calls on and its burst settings.
struct SFireWorkExplosionType
{
    // The most fragments, and sparks per fragment per second, a burst takes.
    static constexpr int kMaxCount = 10000;

    // Keeps the three names and reads the ten settings under the explosions
    // prefix (".TimeLengthMin" ... ".MaxNumParticlesForFragment"), a missing
    // one created as 0.
    void Read(TuningControl* tuning, const std::string& texture, const std::string& particlesPrefix,
              const std::string& explosionsPrefix, const std::string& soundGroup);
    // Reversed bounds swapped and the counts kept within 0..kMaxCount, so that
    // a burst neither draws from an empty range nor asks for endless room.
    // False, with a log, when anything had to change.
    bool MakeSafe();

    std::string textureName;
    std::string particlesPrefix;
    std::string soundGroupName;
    float TimeLengthMin = 0.0f;
    float TimeLengthMax = 0.0f;
    float SpeedMin = 0.0f;
    float SpeedMax = 0.0f;
    float Deceleration = 0.0f;
    float GravityAcceleration = 0.0f;
    int MinNumFragments = 0;
    int MaxNumFragments = 0;
    int MinNumParticlesForFragment = 0;
    int MaxNumParticlesForFragment = 0;
};

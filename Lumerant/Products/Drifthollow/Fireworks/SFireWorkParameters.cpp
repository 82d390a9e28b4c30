#include "Drifthollow/Fireworks/SFireWorkParameters.h"

#include <EngineLog.h>
#include <TuningControl.h>

#include <algorithm>

void SFireWorkParameters::Read(TuningControl* tuning, const std::string& prefix)
{
    const auto value = [&](const char* key) { return tuning->GetParameterRecord(prefix + key).Value; };
    AreaSize.z = value(".AreaSize.z");
    AreaSize.y = value(".AreaSize.y");
    AreaSize.x = value(".AreaSize.x");
    MaxRocketsAtOnce = static_cast<int>(value(".MaxRocketsAtOnce"));
    MinRocketsToFire = static_cast<int>(value(".MinRocketsToFire"));
    MaxRocketsToFire = static_cast<int>(value(".MaxRocketsToFire"));
    FireworkDelayMax = value(".FireworkDelayMax");
    FireworkDelayMin = value(".FireworkDelayMin");
    RocketDelayMax = value(".RocketDelayMax");
    RocketDelayMin = value(".RocketDelayMin");
    RocketSpeedStart = value(".RocketSpeedStart");
    RocketSpeedEnd = value(".RocketSpeedEnd");
    NumRocketSmokeParticles = static_cast<int>(value(".NumRocketSmokeParticles"));
}

bool SFireWorkParameters::Validate()
{
    for (int axis = 0; axis < 3; ++axis)
        AreaSize[axis] = std::max(AreaSize[axis], 1.0f);
    MaxRocketsAtOnce = std::max(MaxRocketsAtOnce, 1);
    MinRocketsToFire = std::max(MinRocketsToFire, 1);
    MaxRocketsToFire = std::max(MaxRocketsToFire, 1);
    MaxRocketsToFire = std::max(MaxRocketsToFire, MinRocketsToFire);
    RocketSpeedStart = std::max(RocketSpeedStart, 0.0f);
    RocketSpeedEnd = std::max(RocketSpeedEnd, 0.0f);
    bool valid = true;
    const auto check = [&valid](bool holds, const char* message) {
        if (holds)
            return;
        LogEngineMessage(message);
        valid = false;
    };
    check(FireworkDelayMax > FireworkDelayMin,
          "Error at SFireWorkParameters. Min firework delay must be less then max firework delay.");
    check(FireworkDelayMin >= 0.0f,
          "Error at SFireWorkParameters. Min firework delay must be greater or equal to zero.");
    check(RocketDelayMax > RocketDelayMin,
          "Error at SFireWorkParameters. Min firework rocket delay must be less then max firework rocket delay.");
    check(RocketDelayMin >= 0.0f,
          "Error at SFireWorkParameters. Min firework rocket delay must be greater or equal to zero.");
    return valid;
}

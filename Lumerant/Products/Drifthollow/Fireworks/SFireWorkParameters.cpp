#include "Drifthollow/Fireworks/SFireWorkParameters.h"

#include "Drifthollow/Fireworks/FireWorkTuningValues.h"

#include <EngineLog.h>

#include <algorithm>

void SFireWorkParameters::Read(TuningControl* tuning, const std::string& prefix)
{
    const FireWorkTuningValues values(tuning, prefix);
    AreaSize.z = values.Value(".AreaSize.z");
    AreaSize.y = values.Value(".AreaSize.y");
    AreaSize.x = values.Value(".AreaSize.x");
    MaxRocketsAtOnce = values.Count(".MaxRocketsAtOnce");
    MinRocketsToFire = values.Count(".MinRocketsToFire");
    MaxRocketsToFire = values.Count(".MaxRocketsToFire");
    FireworkDelayMax = values.Value(".FireworkDelayMax");
    FireworkDelayMin = values.Value(".FireworkDelayMin");
    RocketDelayMax = values.Value(".RocketDelayMax");
    RocketDelayMin = values.Value(".RocketDelayMin");
    RocketSpeedStart = values.Value(".RocketSpeedStart");
    RocketSpeedEnd = values.Value(".RocketSpeedEnd");
    NumRocketSmokeParticles = values.Count(".NumRocketSmokeParticles");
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

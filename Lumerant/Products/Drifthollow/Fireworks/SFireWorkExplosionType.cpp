#include "Drifthollow/Fireworks/SFireWorkExplosionType.h"

#include "Drifthollow/Fireworks/FireWorkTuningValues.h"

#include <EngineLog.h>
#include <util.h>

#include <algorithm>

namespace
{
bool ClampCount(int& count)
{
    const int kept = std::clamp(count, 0, SFireWorkExplosionType::kMaxCount);
    const bool same = kept == count;
    count = kept;
    return same;
}

template <typename T>
bool OrderBounds(T& low, T& high)
{
    if (low <= high)
        return true;
    std::swap(low, high);
    return false;
}
}

void SFireWorkExplosionType::Read(TuningControl* tuning, const std::string& texture,
                                  const std::string& particles, const std::string& prefix,
                                  const std::string& soundGroup)
{
    textureName = texture;
    particlesPrefix = particles;
    soundGroupName = soundGroup;
    const FireWorkTuningValues values(tuning, prefix);
    TimeLengthMin = values.Value(".TimeLengthMin");
    TimeLengthMax = values.Value(".TimeLengthMax");
    SpeedMin = values.Value(".SpeedMin");
    SpeedMax = values.Value(".SpeedMax");
    Deceleration = values.Value(".Deceleration");
    GravityAcceleration = values.Value(".GravityAcceleration");
    MinNumFragments = values.Count(".MinNumFragments");
    MaxNumFragments = values.Count(".MaxNumFragments");
    MinNumParticlesForFragment = values.Count(".MinNumParticlesForFragment");
    MaxNumParticlesForFragment = values.Count(".MaxNumParticlesForFragment");
}

bool SFireWorkExplosionType::MakeSafe()
{
    bool safe = ClampCount(MinNumFragments);
    safe = ClampCount(MaxNumFragments) && safe;
    safe = ClampCount(MinNumParticlesForFragment) && safe;
    safe = ClampCount(MaxNumParticlesForFragment) && safe;
    safe = OrderBounds(MinNumFragments, MaxNumFragments) && safe;
    safe = OrderBounds(MinNumParticlesForFragment, MaxNumParticlesForFragment) && safe;
    safe = OrderBounds(TimeLengthMin, TimeLengthMax) && safe;
    safe = OrderBounds(SpeedMin, SpeedMax) && safe;
    if (!safe)
        LogEngineMessage(FormatString("Firework explosion type %s: reversed bounds or counts outside 0..%i were "
                                      "corrected.",
                                      particlesPrefix.c_str(), kMaxCount));
    return safe;
}

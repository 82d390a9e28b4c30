#include "Lotavane/Fish/CFishSpeedControl.h"

#include "Lotavane/Fish/CFishPathPlanner.h"

#include <PerlinNoise.h>

#include <algorithm>
#include <cmath>

namespace Lotavane3D
{
namespace
{
// The Air profile over the stay's progress b (or the approach's c before the stay).
float AirFactor(const TFishSpeedSettings& s, float b, float c, float stay)
{
    const float pre = s.airPreFactor, least = s.airMinFactor, accel = s.airAcelFactor;
    if (b < 1e-5f)
        return stay > 1e-5f && c > 0.5f ? (2.0f * pre - 2.0f) * c + 2.0f - pre : 1.0f;
    if (b < 0.3f)
        return std::pow(3.3333333f * b, 1.0f - 2.9999998f * b) * (least - pre) + pre;
    if (b < 0.75f)
        return least + (b - 0.3f) * 2.2222223f * (accel - least);
    return std::pow((b - 0.75f) * 4.0f, 2.1f - 1.5999999f * b) * (1.0f - accel) + accel;
}
}

float CFishSpeedControl::GetSpeedFactor(float distance) const
{
    CFishPath& path = m_Planner.Path();
    const float x = std::clamp(distance, 0.0f, path.Length());
    const CFishPathPlanner::TGoalWeight at = m_Planner.GetGoalAt(x, true);
    const float b = m_Planner.GetPhaseProgress(x, false);
    const float c = m_Planner.GetPhaseProgress(x, true);
    const CFishPathPlanner::TPhase phase = m_Planner.GetPhaseAt(x);
    const float stay = m_Planner.GetLength(phase.goal, true);
    const float w = at.weight;

    float f = 0.5f;
    switch (at.goal ? at.goal->type : -1)
    {
    case kFishGoalAir:
        f = AirFactor(settings, b, c, stay) * 0.5f;
        break;
    case kFishGoalBottom:
        f = ((settings.bottomMinFactor - 1.0f) * w + 1.0f) * 0.5f;
        break;
    case kFishGoalResearch:
    {
        // Without a noise scale (a missing value) the noise has no period: no noise.
        const float noise = settings.researchNoiseScale != 0.0f
                                ? static_cast<float>(PerlinNoise(0.4, 0.3, x / settings.researchNoiseScale))
                                : 0.0f;
        f = (std::fabs(noise) * settings.researchNoiseFactor + 1.0f) * 0.5f;
        break;
    }
    default:
        break;
    }
    const float t =
        (1.0f + 0.1f * static_cast<float>(PerlinNoise(0.4, 0.3, x * 0.008547009)) * std::pow(1.0f - w, 6.0f)) * f;

    const float h = m_HalfLength;
    const float rise = path.GetPositionAt(std::min(x + h, path.Length() - 0.2f)).z -
                       path.GetPositionAt(std::max(x - h, 0.0f)).z;
    const float v = rise >= 0.0f ? 1.0f + (rise / h) * (settings.liftingFactorUp - 1.0f) * 0.5f
                                 : 1.0f + (rise / h) * (1.0f - settings.liftingFactorDown) * 0.5f;
    return std::clamp(t * v, 0.0f, 1.0f);
}

float CFishSpeedControl::GetSpeed(float distance) const
{
    if (m_Planner.camera && !m_Planner.IsInVisibleRect(m_Planner.GetPathPoint(distance, false).position))
        return settings.unvisible;
    return settings.min + GetSpeedFactor(distance) * (settings.max - settings.min);
}
}

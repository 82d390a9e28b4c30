#include "SpeedControl.h"

#include "TruncateToInt.h"
#include "util.h"

#include <OgreRoot.h>
#include <OgreTimer.h>

#include <algorithm>
#include <cmath>

template <>
SpeedControl* Ogre::Singleton<SpeedControl>::msSingleton = nullptr;

namespace
{
const SpeedControl::TSpeedLimit kDefaultLimits[] = {
    {0.7f, 1.0f, 30},
    {0.8f, 0.3f, 20},
    {0.9f, 0.1f, 20},
    {100.0f, 0.0f, 0},
};

std::string LimitPrefix(size_t index)
{
    return FormatString("SpeedLimits.%lu.", static_cast<unsigned long>(index));
}
}

SpeedControl::SpeedControl(TuningControl& tuning)
    : CTuningControlListener(&tuning)
{
    InitSpeedLimits();
    CurrentLimit = TargetLimit = 0;
    CurrentSpeed = SpeedLimits[0].Speed;
    PowerLevel = 0;
    GetParameter("SpeedLimits.Acceleration", 0.33f);
    AddParameterLink("SpeedLimits.Acceleration", [this](float value) { Acceleration = value; });
}

SpeedControl::~SpeedControl() = default;

SpeedControl& SpeedControl::getSingleton()
{
    assert(msSingleton);
    return *msSingleton;
}

SpeedControl* SpeedControl::getSingletonPtr()
{
    return msSingleton;
}

void SpeedControl::InitSpeedLimits()
{
    // The table needs an entry for every coverage: fewer than one would leave
    // Update and GetFrameRate nothing to index.
    const size_t count =
        static_cast<size_t>(std::max(TruncateToInt(GetParameter("SpeedLimits.Count", 4.0f)), 1));

    for (size_t i = 0; i < std::size(kDefaultLimits); ++i)
    {
        const std::string prefix = LimitPrefix(i);
        GetParameter(prefix + "MaxCoverage", kDefaultLimits[i].MaxCoverage);
        GetParameter(prefix + "Speed", kDefaultLimits[i].Speed);
        GetParameter(prefix + "FPS", static_cast<float>(kDefaultLimits[i].FPS));
    }
    GetParameter("SpeedLimits.MinFPS", 0.0f);
    AddParameterLink("SpeedLimits.MinFPS", [this](float value) { MinFPS = value; });

    SpeedLimits.resize(count);
    for (size_t i = 0; i < count; ++i)
    {
        const std::string prefix = LimitPrefix(i);
        AddParameterLink(prefix + "MaxCoverage", prefix + "Speed", prefix + "FPS",
                         [this, i](float maxCoverage, float speed, float fps) {
                             SpeedLimits[i] = TSpeedLimit{maxCoverage, speed, TruncateToInt(fps)};
                         });
    }
}

void SpeedControl::Update()
{
    if (!Timer)
    {
        Timer = Ogre::Root::getSingleton().getTimer();
        LastTime = static_cast<float>(Timer->getMilliseconds()) * 0.001f;
        FrameTime = 0.0333f;
    }
    else
    {
        const float now = static_cast<float>(Timer->getMilliseconds()) * 0.001f;
        FrameTime = std::clamp(now - LastTime, 0.001f, 1.0f);
        LastTime = now;
    }

    const int32_t powerLevel = PowerLevel;
    if (PowerLimitEnabled != 0 && powerLevel != -1)
    {
        if (powerLevel == 2)
        {
            CurrentSpeed = 0.0f;
            return;
        }
        // The last entry takes every coverage the others do not.
        const size_t last = SpeedLimits.size() - 1;
        const float coverage = Coverage;
        TargetLimit = last;
        for (size_t i = 0; i < last; ++i)
        {
            if (coverage < SpeedLimits[i].MaxCoverage)
            {
                TargetLimit = i;
                break;
            }
        }
        if (powerLevel == 1)
            TargetLimit = std::max(TargetLimit, last > 0 ? last - 1 : 0);
    }
    else
    {
        TargetLimit = 0;
    }

    const float goal = SpeedLimits[TargetLimit].Speed;
    const float step = Acceleration * FrameTime;
    if (std::fabs(CurrentSpeed - goal) > step)
    {
        CurrentSpeed += CurrentSpeed < goal ? step : -step;
    }
    else
    {
        CurrentLimit = TargetLimit;
        CurrentSpeed = goal;
    }
}

int SpeedControl::GetFrameRate()
{
    const int32_t powerLevel = PowerLevel;
    if (PowerLimitEnabled == 0 || powerLevel == -1)
        return SpeedLimits[0].FPS;
    const int32_t minFps = TruncateToInt(MinFPS);
    if (powerLevel == 2)
        return minFps;
    return std::max({SpeedLimits[CurrentLimit].FPS, SpeedLimits[TargetLimit].FPS, minFps});
}

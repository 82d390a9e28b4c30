#pragma once

#include "CTuningControlListener.h"

#include <OgreSingleton.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Ogre
{
class Timer;
}

// Slows the scene down while its displays are mostly covered or the power
// policy asks for it: eases the animation speed towards the entry of the
// "SpeedLimits." table that fits, and gives the render thread its frame rate.
class SpeedControl : public Ogre::Singleton<SpeedControl>, public CTuningControlListener
{
public:
    struct TSpeedLimit
    {
        float MaxCoverage = 0.0f;
        float Speed = 0.0f;
        int32_t FPS = 0;
    };

    explicit SpeedControl(TuningControl& tuning);
    ~SpeedControl() override;

    static SpeedControl& getSingleton();
    static SpeedControl* getSingletonPtr();

    // Once per frame on the render thread, before the frame rate is read.
    void Update();
    virtual int GetFrameRate();

    // Written by the host's occlusion test and power policy on other threads.
    std::atomic<float> Coverage{0.0f};
    std::atomic<int32_t> PowerLevel{0};
    std::atomic<int32_t> PowerLimitEnabled{1};
    // The animation speed factor scenes read (1 = normal, 0 = stopped).
    float CurrentSpeed = 0.0f;

protected:
    void InitSpeedLimits();

    std::vector<TSpeedLimit> SpeedLimits;
    size_t CurrentLimit = 0;
    size_t TargetLimit = 0;
    float Acceleration = 0.0f;
    float MinFPS = 0.0f;
    Ogre::Timer* Timer = nullptr;
    float LastTime = 0.0f;
    float FrameTime = 0.0333f;
};

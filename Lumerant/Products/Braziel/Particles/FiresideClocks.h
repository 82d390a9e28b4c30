#pragma once

#include "Braziel/Particles/SparkPulse.h"

namespace Braziel3D
{
// The fade of one spark system, read from the tuning tree at its first use in
// the process and kept.
struct SparkFade
{
    bool read = false;
    float exponent = 0.0f;
    float liveTime = 0.0f;
    float birthTime = 0.0f;
    float hideTime = 0.0f;
    float reduceInTime = 0.0f;
};

// The timing of the fireside's bursts. It lives for the process: a fireside
// made later goes on from where the last one left its cracks and sparks.
struct FiresideClocks
{
    static constexpr int kCracks = 3;
    static constexpr int kSparks = 2;

    // Seconds since each crack's last burst, and the pause it waits for.
    float crackTime[kCracks] = {};
    float crackPause[kCracks] = {};
    bool pausesDrawn = false;
    SparkPulse sparks[kSparks];
    SparkFade fades[kSparks];
};

// The clocks of the process. The render thread (the load thread while a
// scene warms up) uses them; one scene updates at a time.
FiresideClocks& ProcessFiresideClocks();
}

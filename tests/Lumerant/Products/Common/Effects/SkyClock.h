#pragma once

#include <Common/Effects/Astronomy/AstronomicalTime.h>

#include <chrono>
#include <cstdint>

// Stands the process-wide sky clock still at a moment (microseconds since
// 1970 UTC) and leaves it as a new process finds it afterwards.
class SkyClock
{
public:
    explicit SkyClock(int64_t microseconds = 0) { Set(microseconds); }
    ~SkyClock() { GetAstronomicalTime() = CAstronomicalTime(); }
    SkyClock(const SkyClock&) = delete;
    SkyClock& operator=(const SkyClock&) = delete;

    void Set(int64_t microseconds)
    {
        const std::chrono::system_clock::time_point at{std::chrono::microseconds(microseconds)};
        GetAstronomicalTime().wallClock = [at] { return at; };
    }
    static int64_t Seconds(int64_t seconds) { return seconds * 1000000; }
};

#pragma once

#include <Common/Effects/Astronomy/AstronomicalTime.h>

#include <chrono>
#include <cstdint>

// Stands the process-wide sky clock still at a moment (microseconds since
// 1970 UTC) and leaves it as a new process finds it afterwards, reading the
// wall clock that the seams hand out (a scene harness's date while one runs).
class SkyClock
{
public:
    explicit SkyClock(int64_t microseconds = 0) { Set(microseconds); }
    explicit SkyClock(std::chrono::system_clock::time_point at) { Set(at); }
    ~SkyClock()
    {
        GetAstronomicalTime() = CAstronomicalTime();
        GetAstronomicalTime().wallClock = WallClockSeams::CurrentSource();
    }
    SkyClock(const SkyClock&) = delete;
    SkyClock& operator=(const SkyClock&) = delete;

    void Set(int64_t microseconds) { Set(std::chrono::system_clock::time_point{std::chrono::microseconds(microseconds)}); }
    void Set(std::chrono::system_clock::time_point at)
    {
        GetAstronomicalTime().wallClock = [at] { return at; };
    }
    static int64_t Seconds(int64_t seconds) { return seconds * 1000000; }
};

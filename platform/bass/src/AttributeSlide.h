#pragma once

#include <chrono>

namespace bass
{
using Clock = std::chrono::steady_clock;

// A linear change of one attribute from a value to another over a time span.
struct AttributeSlide
{
    float from = 0.0f;
    float to = 0.0f;
    Clock::time_point start;
    Clock::duration length{};

    bool FinishedAt(Clock::time_point now) const { return now - start >= length; }

    float ValueAt(Clock::time_point now) const
    {
        if (FinishedAt(now))
            return to;
        const double done =
            std::chrono::duration<double>(now - start).count() / std::chrono::duration<double>(length).count();
        return static_cast<float>(from + (to - from) * done);
    }
};
}

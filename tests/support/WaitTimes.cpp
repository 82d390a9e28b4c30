#include "WaitTimes.h"

namespace
{
// The slow-down of the build's instrumentation, by the compiler's own marks.
#if defined(__SANITIZE_THREAD__)
constexpr int kSlowDown = 10;
#elif defined(__SANITIZE_ADDRESS__)
constexpr int kSlowDown = 4;
#else
constexpr int kSlowDown = 1;
#endif
}

std::chrono::milliseconds WaitTimes::Scaled(std::chrono::milliseconds timeout)
{
    return timeout * kSlowDown;
}

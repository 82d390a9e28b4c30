#pragma once

#include <cstdint>

// How long the user has left the machine alone; the screensaver controller's
// idle check asks every second. Tests put in their own.
class IdleTimeSource
{
public:
    virtual ~IdleTimeSource() = default;
    // Milliseconds since the last user input; 0 when that is unknown.
    virtual uint64_t IdleMilliseconds() = 0;
};

#pragma once

#include "PowerEvent.h"

#include <chrono>
#include <optional>
#include <vector>

// Where the power manager's notification thread learns what the machine and
// the session do. The system's source watches the buses and the X server;
// tests put in a source of their own.
class PowerStateSource
{
public:
    virtual ~PowerStateSource() = default;

    // Waits up to timeout for changes and appends them in the order they
    // happened; returns early when woken. Called on one thread only.
    virtual void WaitForEvents(std::vector<PowerEvent>& events, std::chrono::milliseconds timeout) = 0;
    // Makes a running or the next WaitForEvents return at once (any thread).
    virtual void Wake() = 0;
    // Makes a running and every later WaitForEvents return at once, for good.
    // A source still connecting leaves its other parts unconnected, so that
    // an owner that ends right after its start does not wait for them. Any thread.
    virtual void Stop() { Wake(); }

    // The system's own screen saver setting (does it start after a timeout?);
    // empty when it cannot be read. A source without one has nothing to keep.
    virtual std::optional<bool> ReadScreensaverActive() { return std::nullopt; }
    virtual void WriteScreensaverActive(bool active) {}
};

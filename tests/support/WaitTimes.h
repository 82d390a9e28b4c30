#pragma once

#include <chrono>

// How long a test waits for a state before it gives up. A wait is a guard
// against a state that never comes, not a speed target: in a build with a
// sanitizer every step runs several times slower, and the waits grow with it.
namespace WaitTimes
{
// The time-out for a wait that takes timeout in a plain build.
std::chrono::milliseconds Scaled(std::chrono::milliseconds timeout);
}

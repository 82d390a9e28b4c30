#pragma once

#include <chrono>
#include <functional>

// The wall clock (UTC) as scenes read it, and the clocks that read it once
// per process outside a scene application (the sky's astronomical time, the
// globe's time record). Each such clock keeps a source slot, empty for the
// system clock, and registers it here; a test stands them all at one
// instant with SetSource. A scene application has a slot of its own
// (BaseApplication::wallClock).
namespace WallClockSeams
{
using TimePoint = std::chrono::system_clock::time_point;
using Source = std::function<TimePoint()>;

// The slot takes the current source at once and every later one. It must
// live as long as the process (a process-wide record's member). Thread-safe.
void Register(Source* slot);
// Hands every registered slot the source (empty: the system clock). The
// slots are read without a lock: a test sets a source while no scene thread
// runs, or between the frames it drives itself. Thread-safe otherwise.
void SetSource(const Source& source);
// The source last set; empty for the system clock.
Source CurrentSource();
// What a slot reads now: its source's time, or the system clock's.
TimePoint Now(const Source& slot);
}

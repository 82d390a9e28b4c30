#pragma once

#include <functional>

// Runs a worker thread's body; an exception that escapes it is fatal: a
// minidump is written through the crash-report handler (when one is
// installed) and the process aborts.
void RunWithCrashFilter(const std::function<void()>& body);

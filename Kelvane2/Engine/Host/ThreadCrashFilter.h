#pragma once

#include <functional>

// The crash filters of the engine's threads. Both write a minidump through
// the crash-report handler of GetExceptionHandlerHolder (none when the slot is
// empty) for an exception that escapes the body; they differ in what follows.

// For threads the program cannot run without (the render thread): the process
// aborts after the dump.
void RunWithCrashFilter(const std::function<void()>& body);

// For worker threads whose failure the program outlives (the load thread, a
// scene's simulation or download worker): after the dump the call returns and
// the thread ends; the scene keeps what the worker made so far. Answers whether
// the body ran to its end.
bool RunEndingOnCrash(const std::function<void()>& body);

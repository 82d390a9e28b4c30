#pragma once

#include <memory>

// The crash-report client's handler as the engine's worker threads see it.
class CrashExceptionHandler
{
public:
    virtual ~CrashExceptionHandler() = default;

    // Writes a minidump of the process for the failure now being handled on the
    // calling thread; returns once the dump is written.
    virtual bool WriteMinidumpForException() = 0;
};

// The process-wide slot of the crash-report handler: empty until the program's
// crash-reporting set-up stores one; worker-thread crash filters only read it.
std::unique_ptr<CrashExceptionHandler>& GetExceptionHandlerHolder();

#pragma once

// What a crash-report client offers to code that catches a failure itself
// (the engine's worker threads): a dump of the process as it is now. The
// client's ExceptionHandler implements it; the engine keeps one in its
// crash-handler slot.
class CrashExceptionHandler
{
public:
    virtual ~CrashExceptionHandler() = default;

    // Writes a minidump of the process for the failure now being handled on the
    // calling thread; returns once the dump is written.
    virtual bool WriteMinidumpForException() = 0;
};

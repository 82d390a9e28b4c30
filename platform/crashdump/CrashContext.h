#pragma once

#include "CrashDumpMessages.h"
#include "ThreadRegisters.h"

#include <cstdint>

#include <sys/types.h>

// What is known of a crash when its dump is written: the process, the thread
// that failed, why and where, and that thread's registers at the failure.
struct CrashContext
{
    pid_t pid = 0;
    pid_t tid = 0;
    uint32_t exceptionCode = 0;  // the signal, or Minidump::kDumpRequested
    uint32_t exceptionFlags = 0; // the signal's si_code
    uint64_t exceptionAddress = 0;
    ThreadRegisters registers{};

    // The crash a dump request of process pid describes (async-signal-safe).
    static CrashContext FromRequest(pid_t pid, const CrashDumpMessages::DumpRequest& request)
    {
        CrashContext crash;
        crash.pid = pid;
        crash.tid = request.threadId;
        crash.exceptionCode = request.exceptionCode;
        crash.exceptionFlags = request.exceptionFlags;
        crash.exceptionAddress = request.exceptionAddress;
        crash.registers = request.registers;
        return crash;
    }
};

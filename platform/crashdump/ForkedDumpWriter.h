#pragma once

#include "CrashContext.h"

#include <string>

// Writes a dump of this process without the crash handler: a child process
// made for it stops the other threads through ptrace and writes the dump of
// its parent with MinidumpWriter into the dump folder ("<uuid>.dmp", as the
// crash handler names its dumps), while the parent waits for it a bounded
// time. A child that has not answered by then is killed, so a crashed process
// still ends even when its dump hangs.
class ForkedDumpWriter
{
public:
    ForkedDumpWriter(const std::string& dumpFolder, int timeoutMs);

    // Writes the dump of crash, a thread of this process that waits here.
    // False when it was not written in time. From a signal handler, the
    // parent's part is async-signal-safe.
    bool Write(const CrashContext& crash, bool fromSignalHandler) const;

private:
    const std::string m_dumpFolder;
    const int m_timeoutMs;
};

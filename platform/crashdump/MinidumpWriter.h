#pragma once

#include "CrashContext.h"

#include <string>

// Writes the minidump of another process of this user: system information,
// the exception record, the thread list (the failing thread first, with the
// registers it failed with; the others are stopped through ptrace while their
// registers and stacks are read) with each thread's stack, the memory list
// of those stacks, and the module list from the process's mappings.
class MinidumpWriter
{
public:
    explicit MinidumpWriter(const CrashContext& crash);

    // Creates the file at path (user-only; an existing file is never
    // overwritten) and writes the dump. False, with the reason in error, when
    // the process cannot be read or the file cannot be written; no partial
    // file is left behind.
    bool WriteTo(const std::string& path, std::string& error) const;

private:
    CrashContext m_crash;
};

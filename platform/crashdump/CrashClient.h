#pragma once

#include <string>
#include <utility>
#include <vector>

#include <sys/types.h>

// A registered client of the crash-dump channel: its process (as the system
// reports the peer, not as the client claims) and its custom entries (name,
// value) in the order it registered them. For a dump the server appends the
// entry "ptime": the process's up-time in milliseconds.
struct CrashClient
{
    pid_t pid = 0;
    std::vector<std::pair<std::string, std::string>> customInfo;
};

#pragma once

#include <string>

// The one place that names the local sockets of Lumerant's programs. They live
// in the user's runtime folder ($XDG_RUNTIME_DIR when it is private to the
// user, else a folder of our own in the temporary folder, created user-only),
// so nobody but the user can reach them.
class IpcPaths
{
public:
    // The folder, or empty when no private folder can be had.
    static std::string RuntimeFolder();
    // The main program's command channel (served by the main program).
    static std::string CommandChannelPath();
    // The crash-dump channel (served by the crash handler).
    static std::string CrashDumpChannelPath();
};

#pragma once

#include <string>

// Where the crash dumps go: the folder "Crashes" below the program's working
// folder when it exists, else (also without a working folder) the system's
// temporary folder. The crash handler writes there, the main program too when
// the crash handler cannot, and the main program sends the newest dump from
// there.
std::string CrashDumpFolder(const std::string& workingDir);

// Whether a file name is one the crash handler gives its dumps: "<uuid>.dmp"
// with a lower-case hexadecimal UUID.
bool IsCrashDumpName(const std::string& fileName);

// A new dump's file name: "<uuid>.dmp" with a random (version 4) UUID.
std::string NewCrashDumpName();

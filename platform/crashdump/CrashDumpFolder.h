#pragma once

#include <string>

// Where the crash dumps go: the folder "Crashes" below the program's working
// folder when it exists, else the system's temporary folder. The crash
// handler writes there and the main program sends the newest dump from there.
std::string CrashDumpFolder(const std::string& workingDir);

// Whether a file name is one the crash handler gives its dumps: "<uuid>.dmp"
// with a lower-case hexadecimal UUID.
bool IsCrashDumpName(const std::string& fileName);

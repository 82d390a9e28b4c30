#pragma once

#include <filesystem>
#include <string>

class SettingsKey;

// Where the companion programs find the main program and put their logs.
namespace CompanionFolders
{
// The main program: "ExePath", which an installation may provide; else,
// when the companion runs from an installation, the installation's program;
// else the program beside the companion when it is there (a build folder);
// else empty.
std::string MainProgram(const SettingsKey& key);

// The folder of a companion's log: "WorkingDir", else the folder of
// "ExePath" or of the installation's program, else the fallback (which may be
// empty). A folder the companion
// may not write (an installation's) gives the user's state folder, beside
// the main program's log. Empty when there is no folder at all.
std::filesystem::path LogFolder(const SettingsKey& key, const std::filesystem::path& fallback);
}

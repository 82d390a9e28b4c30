#pragma once

#include <filesystem>

// The user's folders of the freedesktop base-directory rules, and the
// program's own folder ("Orvella/Lumerant") below them.
namespace UserFolders
{
// "$HOME", else the user's entry in the password database.
std::filesystem::path Home();

// The folder an XDG variable names when it holds an absolute path (relative
// ones are ignored, as the rules say), else the home's folder below it
// ("XDG_CACHE_HOME" and ".cache" give "~/.cache").
std::filesystem::path Base(const char* variable, const char* belowHome);

// "Orvella/Lumerant" below Base(variable, belowHome), made when missing.
std::filesystem::path ProgramFolder(const char* variable, const char* belowHome);

// Where the programs keep their logs when they may not write their working
// folder: "$XDG_STATE_HOME/Orvella/Lumerant", else
// "~/.local/state/Orvella/Lumerant"; made when missing.
std::filesystem::path State();

// The user's configuration folder: "$XDG_CONFIG_HOME", else "~/.config".
std::filesystem::path Config();

// True when the folder exists and this user may create files in it.
bool IsWritableFolder(const std::filesystem::path& folder);
}

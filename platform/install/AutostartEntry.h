#pragma once

#include <filesystem>
#include <string>

// The desktop's login start entry of the updater, which starts the program
// at login when "StartAtLogin" is on: a desktop entry in the user's
// "autostart" folder of the configuration folder
// ("$XDG_CONFIG_HOME/autostart/<application id>.Updater.desktop").
namespace AutostartEntry
{
std::filesystem::path File();

// The entry that runs the given updater program. Empty when the path cannot
// be written into an entry's command line: a relative path, or one with
// control characters.
std::string Contents(const std::filesystem::path& updater);

// Writes the entry for the updater (unless the file holds it already); false
// when the path cannot be written into an entry or the file not be written.
bool Write(const std::filesystem::path& updater);

// Removes the entry; true when none is left.
bool Remove();
}

#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The downloaded installer on disk: a file of its own name in a folder
// private to the user, made for each download.
class InstallerFile
{
public:
    // Creates a new private folder in the temporary folder and, exclusively,
    // an empty file in it named name ("installer" when name is no plain file
    // name). Empty when either cannot be made.
    static std::string MakeTempFilePath(const std::string& name);
    // Whether path names an entry directly inside a folder that
    // MakeTempFilePath makes: a folder of ours, no link, named as those are,
    // right in the temporary folder. Paths from the settings are checked so.
    static bool IsDownload(const std::string& path);
    // Deletes the file (a link itself, never what it points to) and its
    // folder when nothing else is left in it; only for a download
    // (IsDownload): anything else stays.
    static void Remove(const std::string& path);
    // The CRC-32 (as zip files use it) of the file's bytes, read in 1 MiB
    // blocks; none when the file cannot be opened or read to its end.
    static std::optional<std::uint32_t> ComputeFileCrc32(const std::string& path);
    // Lets the user (and nobody else) run the file.
    static bool MakeExecutable(const std::string& path);
};

#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

// The program's cache folder, where scenes keep what they compute once and
// reuse (the globe's grass areas, downloaded pictures):
// "$XDG_CACHE_HOME/Orvella/Lumerant", else "~/.cache/Orvella/Lumerant".
// Made when missing.
std::filesystem::path CacheFolder();

// Writes the bytes to a temporary file in the target's folder, flushes it
// to the disk and renames it over the target, so that a reader sees the old
// file or the new one, never a part. False on any failure; the old file is
// then kept and no temporary file is left.
bool WriteFileAtomically(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);

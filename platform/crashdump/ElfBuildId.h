#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The GNU build id of an ELF file (the note a linker writes with --build-id),
// which symbol servers use to match a module with its symbols.
class ElfBuildId
{
public:
    // Empty when the file cannot be read, is no 64-bit ELF file or has no build id.
    static std::vector<uint8_t> Read(const std::string& path);
};

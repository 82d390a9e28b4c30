#pragma once

#include <cstdint>
#include <string>

struct ProgramVersion
{
    std::uint16_t major = 0;
    std::uint16_t minor = 0;
    std::uint16_t patch = 0;
    std::uint16_t build = 0;
};

// Reads the version stamp (ProgramVersionNote.h) of a 64-bit little-endian
// ELF program file.
class ProgramVersionReader
{
public:
    // False when the file cannot be read (error: its errno), is no such
    // program (ENOEXEC) or carries no stamp (ENODATA).
    static bool Read(const std::string& path, ProgramVersion& version, int& error);
};

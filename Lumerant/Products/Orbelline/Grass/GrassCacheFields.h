#pragma once

#include <cstdint>
#include <ostream>
#include <string>

namespace Orbelline3D
{
// The little-endian fields of the grass cache.
inline void WriteGrassU32(std::ostream& out, uint32_t value)
{
    const char bytes[4] = {char(value), char(value >> 8), char(value >> 16), char(value >> 24)};
    out.write(bytes, 4);
}

// Its length, its bytes and zeros up to a multiple of four.
inline void WriteGrassName(std::ostream& out, const std::string& name)
{
    WriteGrassU32(out, static_cast<uint32_t>(name.size()));
    out.write(name.data(), static_cast<std::streamsize>(name.size()));
    const char zeros[4] = {};
    out.write(zeros, static_cast<std::streamsize>((4 - name.size() % 4) % 4));
}
}

#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Walks a block of little-endian, unaligned fields whose end it knows. A read
// that would pass the end raises the engine exception under the given source
// name and moves nothing.
class BlobCursor
{
public:
    BlobCursor(const uint8_t* begin, size_t available, std::string source);

    uint16_t ReadU16();
    uint32_t ReadU32();
    float ReadF32();
    // The next count bytes, in place.
    const uint8_t* ReadBytes(uint64_t count);

    size_t GetOffset() const { return m_Offset; }
    const std::string& GetSource() const { return m_Source; }

private:
    const uint8_t* m_Begin;
    size_t m_Available;
    size_t m_Offset = 0;
    std::string m_Source;
};

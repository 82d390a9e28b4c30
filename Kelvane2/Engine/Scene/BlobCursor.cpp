#include "BlobCursor.h"

#include "EngineException.h"
#include "util.h"

#include <cstring>

BlobCursor::BlobCursor(const uint8_t* begin, size_t available, std::string source)
    : m_Begin(begin)
    , m_Available(begin ? available : 0)
    , m_Source(std::move(source))
{
}

uint16_t BlobCursor::ReadU16()
{
    const uint8_t* p = ReadBytes(2);
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

uint32_t BlobCursor::ReadU32()
{
    const uint8_t* p = ReadBytes(4);
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

float BlobCursor::ReadF32()
{
    const uint32_t bits = ReadU32();
    float value;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

const uint8_t* BlobCursor::ReadBytes(uint64_t count)
{
    const size_t left = m_Available - m_Offset;
    if (count > left)
    {
        ENGINE_EXCEPT(ENGINE_ERR_INVALIDPARAMS,
                      FormatString("Record runs past its block: %llu bytes needed at offset %zu, %zu left.",
                                   static_cast<unsigned long long>(count), m_Offset, left),
                      m_Source);
    }
    const uint8_t* p = m_Begin + m_Offset;
    m_Offset += static_cast<size_t>(count);
    return p;
}

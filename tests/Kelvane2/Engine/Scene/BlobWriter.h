#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// Writes the engine's packed little-endian blob records, for test fixtures.
class BlobWriter
{
public:
    BlobWriter& U16(uint16_t value)
    {
        m_Bytes.push_back(static_cast<uint8_t>(value));
        m_Bytes.push_back(static_cast<uint8_t>(value >> 8));
        return *this;
    }

    BlobWriter& U32(uint32_t value)
    {
        for (int shift = 0; shift < 32; shift += 8)
            m_Bytes.push_back(static_cast<uint8_t>(value >> shift));
        return *this;
    }

    BlobWriter& F32(float value)
    {
        uint32_t bits;
        std::memcpy(&bits, &value, sizeof(bits));
        return U32(bits);
    }

    BlobWriter& Bytes(const std::vector<uint8_t>& bytes)
    {
        m_Bytes.insert(m_Bytes.end(), bytes.begin(), bytes.end());
        return *this;
    }

    BlobWriter& PaddedString(const std::string& text)
    {
        U32(static_cast<uint32_t>(text.size()));
        m_Bytes.insert(m_Bytes.end(), text.begin(), text.end());
        m_Bytes.resize(m_Bytes.size() + (4 - text.size() % 4) % 4, 0xEE);
        return *this;
    }

    // offset, source, type, semantic, index
    BlobWriter& Element(uint32_t offset, uint16_t source, uint16_t type, uint16_t semantic, uint16_t index)
    {
        return U32(offset).U16(source).U16(type).U16(semantic).U16(index);
    }

    const std::vector<uint8_t>& Data() const { return m_Bytes; }

private:
    std::vector<uint8_t> m_Bytes;
};

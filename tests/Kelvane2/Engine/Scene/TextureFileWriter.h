#pragma once

#include <OgrePixelFormat.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// Writers of small pre-compressed texture files for the texture loader's tests.
// Level data is a repeating byte per level (level index + 1) so that tests can
// tell which levels a rewritten file kept.
namespace TextureFileWriter
{
inline void PutU32(std::vector<uint8_t>& bytes, size_t offset, uint32_t value)
{
    std::memcpy(bytes.data() + offset, &value, 4);
}

inline void AppendLevel(std::vector<uint8_t>& bytes, size_t size, uint32_t level)
{
    bytes.insert(bytes.end(), size, uint8_t(level + 1));
}

inline std::vector<uint8_t> Dds(uint32_t width, uint32_t height, uint32_t levels, const char* fourCC)
{
    std::vector<uint8_t> bytes(128, 0);
    std::memcpy(bytes.data(), "DDS ", 4);
    PutU32(bytes, 4, 124);
    PutU32(bytes, 8, 0x1 | 0x2 | 0x4 | 0x1000 | 0x20000 | 0x80000);
    PutU32(bytes, 12, height);
    PutU32(bytes, 16, width);
    PutU32(bytes, 28, levels);
    PutU32(bytes, 76, 32);
    PutU32(bytes, 80, 0x4);
    std::memcpy(bytes.data() + 84, fourCC, 4);
    PutU32(bytes, 108, 0x1000 | 0x8 | 0x400000);
    const uint32_t blockBytes = (std::strcmp(fourCC, "DXT1") == 0 || std::strcmp(fourCC, "ATC ") == 0) ? 8 : 16;
    for (uint32_t level = 0; level < levels; ++level)
    {
        const uint32_t w = std::max(1u, width >> level), h = std::max(1u, height >> level);
        AppendLevel(bytes, size_t(std::max(1u, (w + 3) / 4)) * std::max(1u, (h + 3) / 4) * blockBytes, level);
    }
    return bytes;
}

inline std::vector<uint8_t> Pvr3(uint32_t width, uint32_t height, uint32_t levels, uint32_t pixelFormat,
                                 uint32_t metadataSize = 0)
{
    std::vector<uint8_t> bytes(52, 0);
    PutU32(bytes, 0, 0x03525650);
    PutU32(bytes, 8, pixelFormat);
    PutU32(bytes, 24, height);
    PutU32(bytes, 28, width);
    PutU32(bytes, 32, 1);
    PutU32(bytes, 36, 1);
    PutU32(bytes, 40, 1);
    PutU32(bytes, 44, levels);
    PutU32(bytes, 48, metadataSize);
    bytes.insert(bytes.end(), metadataSize, 0xEE);
    for (uint32_t level = 0; level < levels; ++level)
        AppendLevel(bytes,
                    Ogre::PixelUtil::getMemorySize(std::max(1u, width >> level), std::max(1u, height >> level), 1,
                                                   Ogre::PF_PVRTC_RGBA4),
                    level);
    return bytes;
}

inline std::vector<uint8_t> Ktx(uint32_t width, uint32_t height, uint32_t levels, uint32_t keyValueSize = 0)
{
    static const uint8_t kIdentifier[12] = {0xAB, 'K', 'T', 'X', ' ', '1', '1', 0xBB, '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> bytes(64, 0);
    std::memcpy(bytes.data(), kIdentifier, 12);
    PutU32(bytes, 12, 0x04030201);
    PutU32(bytes, 20, 1);
    PutU32(bytes, 28, 0x8D64);
    PutU32(bytes, 32, 0x1907);
    PutU32(bytes, 36, width);
    PutU32(bytes, 40, height);
    PutU32(bytes, 52, 1);
    PutU32(bytes, 56, levels);
    PutU32(bytes, 60, keyValueSize);
    bytes.insert(bytes.end(), keyValueSize, 0);
    for (uint32_t level = 0; level < levels; ++level)
    {
        const size_t size = Ogre::PixelUtil::getMemorySize(std::max(1u, width >> level),
                                                           std::max(1u, height >> level), 1, Ogre::PF_ETC1_RGB8);
        bytes.resize(bytes.size() + 4);
        PutU32(bytes, bytes.size() - 4, uint32_t(size));
        AppendLevel(bytes, size, level);
    }
    return bytes;
}
}

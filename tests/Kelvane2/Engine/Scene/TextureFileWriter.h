#pragma once

#include <OgrePixelFormat.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// Writers of small texture files for the texture loader's tests: pre-compressed
// containers, whose level data is a repeating byte per level (level index + 1)
// so that tests can tell which levels a rewritten file kept, and ordinary
// images that claim what a test needs.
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

inline void AppendU16BE(std::vector<uint8_t>& bytes, uint32_t value)
{
    bytes.insert(bytes.end(), {uint8_t(value >> 8), uint8_t(value)});
}

inline void AppendU32BE(std::vector<uint8_t>& bytes, uint32_t value)
{
    AppendU16BE(bytes, value >> 16);
    AppendU16BE(bytes, value & 0xFFFF);
}

// A TGA file of a 32-bit true-colour image (type 2, or 10 run-length coded)
// whose pixel data is pixelBytes bytes of 0x80 (width x height x 4 makes a
// whole grey uncoded image).
inline std::vector<uint8_t> Tga(uint16_t width, uint16_t height, uint8_t type, size_t pixelBytes)
{
    std::vector<uint8_t> bytes(18, 0);
    bytes[2] = type;
    bytes[12] = uint8_t(width), bytes[13] = uint8_t(width >> 8);
    bytes[14] = uint8_t(height), bytes[15] = uint8_t(height >> 8);
    bytes[16] = 32;
    bytes[17] = 0x28;
    bytes.insert(bytes.end(), pixelBytes, 0x80);
    return bytes;
}

// The chunks of a PNG file of an 8-bit RGBA image that a reader of sizes
// meets: the signature, the header, one data chunk of compressedBytes (no
// valid stream) and the end. CRCs are 0.
inline std::vector<uint8_t> PngChunks(uint32_t width, uint32_t height, uint32_t compressedBytes)
{
    std::vector<uint8_t> bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    AppendU32BE(bytes, 13);
    bytes.insert(bytes.end(), {'I', 'H', 'D', 'R'});
    AppendU32BE(bytes, width);
    AppendU32BE(bytes, height);
    bytes.insert(bytes.end(), {8, 6, 0, 0, 0});
    AppendU32BE(bytes, 0);
    AppendU32BE(bytes, compressedBytes);
    bytes.insert(bytes.end(), {'I', 'D', 'A', 'T'});
    bytes.insert(bytes.end(), compressedBytes, 0x78);
    AppendU32BE(bytes, 0);
    AppendU32BE(bytes, 0);
    bytes.insert(bytes.end(), {'I', 'E', 'N', 'D'});
    AppendU32BE(bytes, 0);
    return bytes;
}

// A baseline JPEG file of a grey image, every block of it mid-grey: each block
// is two one-bit codes (no change of the mean, end of block). scanBytes, when
// given, is the length of the coded data instead of what the blocks take.
inline std::vector<uint8_t> Jpeg(uint16_t width, uint16_t height, size_t scanBytes = SIZE_MAX)
{
    std::vector<uint8_t> bytes = {0xFF, 0xD8, 0xFF, 0xDB, 0x00, 0x43, 0x00};
    bytes.insert(bytes.end(), 64, 1);
    bytes.insert(bytes.end(), {0xFF, 0xC0, 0x00, 0x0B, 0x08});
    AppendU16BE(bytes, height);
    AppendU16BE(bytes, width);
    bytes.insert(bytes.end(), {0x01, 0x01, 0x11, 0x00});
    for (const uint8_t table : {0x00, 0x10})
    {
        bytes.insert(bytes.end(), {0xFF, 0xC4, 0x00, 0x14, table, 1});
        bytes.insert(bytes.end(), 16, 0);
    }
    bytes.insert(bytes.end(), {0xFF, 0xDA, 0x00, 0x08, 0x01, 0x01, 0x00, 0x00, 0x3F, 0x00});
    const size_t bits = size_t((width + 7) / 8) * ((height + 7) / 8) * 2;
    const size_t coded = scanBytes == SIZE_MAX ? (bits + 7) / 8 : scanBytes;
    bytes.insert(bytes.end(), coded, 0);
    if (scanBytes == SIZE_MAX && bits % 8 != 0)
        bytes.back() = uint8_t((1u << (8 - bits % 8)) - 1);
    bytes.insert(bytes.end(), {0xFF, 0xD9});
    return bytes;
}

inline void AppendU32LE(std::vector<uint8_t>& bytes, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes.push_back(uint8_t(value >> (8 * i)));
}

// A 24-bit BMP file of one colour, rows from the bottom; only the first
// pixelBytes of its pixel data when given.
inline std::vector<uint8_t> Bmp(uint32_t width, uint32_t height, uint8_t red, uint8_t green, uint8_t blue,
                                size_t pixelBytes = SIZE_MAX)
{
    const size_t rowBytes = (size_t(width) * 3 + 3) & ~size_t(3);
    std::vector<uint8_t> bytes = {'B', 'M'};
    AppendU32LE(bytes, uint32_t(54 + rowBytes * height));
    AppendU32LE(bytes, 0);
    AppendU32LE(bytes, 54);
    AppendU32LE(bytes, 40);
    AppendU32LE(bytes, width);
    AppendU32LE(bytes, height);
    bytes.insert(bytes.end(), {1, 0, 24, 0});
    bytes.resize(54, 0);
    for (size_t y = 0; y < height && bytes.size() - 54 < pixelBytes; ++y)
    {
        for (uint32_t x = 0; x < width; ++x)
            bytes.insert(bytes.end(), {blue, green, red});
        bytes.resize(54 + (y + 1) * rowBytes, 0);
    }
    if (pixelBytes < bytes.size() - 54)
        bytes.resize(54 + pixelBytes);
    return bytes;
}
}

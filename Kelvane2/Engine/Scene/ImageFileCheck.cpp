#include "ImageFileCheck.h"

#include <EngineException.h>
#include <util.h>

#include <algorithm>
#include <cstring>

namespace
{
constexpr uint64_t kMaxImageSide = 1u << 16;
constexpr uint64_t kMaxDecodedBytes = uint64_t(16384) * 16384 * 4;
// Deflate codes at most 258 bytes in two bits.
constexpr uint64_t kMaxDeflateRatio = 1032;
const uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
const char* const kSource = "CheckImageFile";

[[noreturn]] void RefuseImage(const std::string& message)
{
    ENGINE_EXCEPT(ENGINE_ERR_INVALIDPARAMS, message, kSource);
}

uint32_t BigEndian(const uint8_t* bytes, size_t count)
{
    uint32_t value = 0;
    for (size_t i = 0; i < count; ++i)
        value = value << 8 | bytes[i];
    return value;
}

uint32_t LittleEndian16(const uint8_t* bytes)
{
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8;
}

uint32_t LittleEndian32(const uint8_t* bytes)
{
    return LittleEndian16(bytes) | LittleEndian16(bytes + 2) << 16;
}

// What a header claims: its sides, and the fewest bytes a true file needs for them.
struct Claim
{
    uint64_t width = 0;
    uint64_t height = 0;
    uint64_t neededBytes = 0;
    uint64_t heldBytes = 0;
};

void CheckClaim(const Claim& claim, const std::string& imageName)
{
    const char* fault = nullptr;
    if (claim.width == 0 || claim.height == 0)
        fault = "is empty";
    else if (claim.width > kMaxImageSide || claim.height > kMaxImageSide || claim.width * claim.height * 4 > kMaxDecodedBytes)
        fault = "is larger than the engine decodes";
    else if (claim.neededBytes > claim.heldBytes)
        fault = "needs more data than its file holds";
    if (fault)
        RefuseImage(FormatString("Image '%s' of %llu x %llu pixels %s.", imageName.c_str(),
                            static_cast<unsigned long long>(claim.width),
                            static_cast<unsigned long long>(claim.height), fault));
}

// The header chunk, then every chunk's length up to the end chunk or the file's end.
bool ReadPng(const uint8_t* data, size_t size, Claim& claim)
{
    uint64_t bitsPerPixel = 0;
    uint64_t compressed = 0;
    for (size_t at = sizeof(kPngSignature); at + 8 <= size;)
    {
        const uint64_t length = BigEndian(data + at, 4);
        const uint8_t* type = data + at + 4;
        const uint8_t* body = data + at + 8;
        const uint64_t present = std::min<uint64_t>(length, size - at - 8);
        if (std::memcmp(type, "IHDR", 4) == 0 && bitsPerPixel == 0)
        {
            if (present < 13)
                return false;
            const uint8_t channels[7] = {1, 0, 3, 1, 2, 0, 4};
            const uint8_t colourType = body[9];
            if (colourType >= sizeof(channels) || channels[colourType] == 0)
                return false;
            claim.width = BigEndian(body, 4);
            claim.height = BigEndian(body + 4, 4);
            bitsPerPixel = uint64_t(channels[colourType]) * body[8];
        }
        else if (std::memcmp(type, "IDAT", 4) == 0)
            compressed += present;
        else if (std::memcmp(type, "IEND", 4) == 0)
            break;
        if (length > size - at - 8)
            break;
        at += 8 + length + 4;
    }
    if (bitsPerPixel == 0)
        return false;
    claim.neededBytes = claim.width * claim.height * bitsPerPixel / 8;
    claim.heldBytes = compressed * kMaxDeflateRatio;
    return true;
}

// The markers up to the first frame header; what follows it holds the scans.
bool ReadJpeg(const uint8_t* data, size_t size, Claim& claim)
{
    for (size_t at = 2; at + 4 <= size;)
    {
        if (data[at] != 0xFF)
            return false;
        const uint8_t marker = data[at + 1];
        if (marker == 0xFF)
        {
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7))
        {
            at += 2;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA)
            return false;
        const size_t length = BigEndian(data + at + 2, 2);
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame)
        {
            if (length < 8 || at + 2 + 8 > size)
                return false;
            claim.height = BigEndian(data + at + 5, 2);
            claim.width = BigEndian(data + at + 7, 2);
            const uint64_t blocks = ((claim.width + 7) / 8) * ((claim.height + 7) / 8);
            claim.neededBytes = (blocks + 7) / 8;
            claim.heldBytes = size - std::min(size, at + 2 + length);
            return true;
        }
        if (length < 2)
            return false;
        at += 2 + length;
    }
    return false;
}

// The file header and the picture header of an uncoded (or bit-field) picture,
// as the decoder reads them.
bool ReadBmp(const uint8_t* data, size_t size, Claim& claim)
{
    if (size < 30)
        return false;
    const uint32_t headerSize = LittleEndian32(data + 14);
    uint32_t bitsPerPixel = 0;
    if (headerSize == 12)
    {
        claim.width = LittleEndian16(data + 18);
        claim.height = LittleEndian16(data + 20);
        bitsPerPixel = LittleEndian16(data + 24);
    }
    else if (headerSize == 40 || headerSize == 56 || headerSize == 108 || headerSize == 124)
    {
        if (size < 34)
            return false;
        const uint32_t compression = LittleEndian32(data + 30);
        if (compression != 0 && compression != 3)
            return false;
        // Negative heights run from the top down.
        claim.width = LittleEndian32(data + 18);
        const auto height = static_cast<int32_t>(LittleEndian32(data + 22));
        claim.height = height < 0 ? uint64_t(-int64_t(height)) : uint64_t(height);
        bitsPerPixel = LittleEndian16(data + 28);
    }
    else
    {
        return false;
    }
    if (bitsPerPixel != 1 && bitsPerPixel != 4 && bitsPerPixel != 8 && bitsPerPixel != 16 && bitsPerPixel != 24 &&
        bitsPerPixel != 32)
        return false;
    // Rows of whole 32-bit words.
    claim.neededBytes = (claim.width * bitsPerPixel + 31) / 32 * 4 * claim.height;
    claim.heldBytes = size - std::min<uint64_t>(size, LittleEndian32(data + 10));
    return true;
}

// A header as the decoder tests it: colour map and image type, pixel and map entry sizes.
bool ReadTga(const uint8_t* data, size_t size, Claim& claim)
{
    if (size < 18)
        return false;
    const uint8_t mapType = data[1];
    const uint8_t imageType = data[2];
    const uint8_t baseType = imageType & 7;
    const bool runLength = imageType & 8;
    if (mapType > 1 || baseType < 1 || baseType > 3 || (imageType & ~0x0B) != 0 || (mapType == 1) != (baseType == 1))
        return false;
    const auto isPixelSize = [](uint8_t bits) {
        return bits == 8 || bits == 15 || bits == 16 || bits == 24 || bits == 32;
    };
    const uint8_t mapEntryBits = data[7];
    const uint8_t pixelBits = data[16];
    if ((mapType == 1 && !isPixelSize(mapEntryBits)) ||
        (mapType == 1 ? pixelBits != 8 && pixelBits != 16 : !isPixelSize(pixelBits)))
        return false;
    claim.width = LittleEndian16(data + 12);
    claim.height = LittleEndian16(data + 14);
    const uint64_t mapBytes = mapType == 1 ? uint64_t(LittleEndian16(data + 5)) * ((mapEntryBits + 7) / 8) : 0;
    const uint64_t pixelBytes = (pixelBits + 7) / 8;
    const uint64_t pixels = claim.width * claim.height;
    claim.neededBytes = runLength ? (pixels + 127) / 128 * (1 + pixelBytes) : pixels * pixelBytes;
    const uint64_t start = 18 + uint64_t(data[0]) + mapBytes;
    claim.heldBytes = size - std::min<uint64_t>(size, start);
    return true;
}
}

void CheckImageFile(const uint8_t* data, size_t size, const std::string& imageName)
{
    Claim claim;
    bool known = false;
    if (size >= sizeof(kPngSignature) && std::memcmp(data, kPngSignature, sizeof(kPngSignature)) == 0)
        known = ReadPng(data, size, claim);
    else if (size >= 2 && data[0] == 0xFF && data[1] == 0xD8)
        known = ReadJpeg(data, size, claim);
    else if (size >= 2 && data[0] == 'B' && data[1] == 'M')
        known = ReadBmp(data, size, claim);
    else
        known = ReadTga(data, size, claim);
    if (!known)
        RefuseImage(FormatString("Image '%s' is no PNG, JPEG, BMP or TGA image the engine reads.", imageName.c_str()));
    CheckClaim(claim, imageName);
}

#include "CompressedTextureFile.h"

#include "EngineLog.h"

#include <EngineException.h>
#include <util.h>

#include <OgrePixelFormat.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <string>
#include <utility>

namespace
{
constexpr uint32_t kPVR3Version = 0x03525650;
constexpr size_t kPVR3HeaderSize = 52;
constexpr size_t kDDSHeaderSize = 128;
constexpr size_t kKTXHeaderSize = 64;
constexpr uint32_t kKTXSwappedEndianness = 0x01020304;
const uint8_t kKTXIdentifier[12] = {0xAB, 'K', 'T', 'X', ' ', '1', '1', 0xBB, '\r', '\n', 0x1A, '\n'};
// Larger sides than any texture the engine makes; beyond them level sizes stop being meaningful.
constexpr uint32_t kMaxSide = 1u << 16;
constexpr uint32_t kMaxLevels = 32;
const char* const kSourceFile = "Kelvane2/Engine/SceneLoader";

uint32_t ReadU32(const uint8_t* bytes, size_t offset)
{
    uint32_t value;
    std::memcpy(&value, bytes + offset, sizeof(value));
    return value;
}

void WriteU32(uint8_t* bytes, size_t offset, uint32_t value)
{
    std::memcpy(bytes + offset, &value, sizeof(value));
}

[[noreturn]] void Invalid(const std::string& message, const char* source)
{
    ThrowEngineException(ENGINE_ERR_INVALIDPARAMS, message, source, kSourceFile, __LINE__);
}

// Reads count bytes at the stream's position; false when the stream holds fewer.
bool ReadBytes(Ogre::DataStreamPtr& stream, uint8_t* out, size_t count)
{
    return stream->read(out, count) == count;
}

// Reads a header at offset without moving the stream.
bool PeekHeader(Ogre::DataStreamPtr& stream, size_t offset, uint8_t* out, size_t count)
{
    const size_t position = stream->tell();
    stream->seek(offset);
    const bool complete = ReadBytes(stream, out, count);
    stream->seek(position);
    return complete;
}

bool IsBlockCompressedDDS(const uint8_t* header)
{
    return std::memcmp(header, "DDS ", 4) == 0 &&
           (std::memcmp(header + 84, "DXT", 3) == 0 || std::memcmp(header + 84, "ATC", 3) == 0);
}

bool IsLittleEndianKTX(const uint8_t* header)
{
    return std::memcmp(header, kKTXIdentifier, sizeof(kKTXIdentifier)) == 0 &&
           ReadU32(header, 12) != kKTXSwappedEndianness;
}

void CheckSides(uint32_t width, uint32_t height, const char* source)
{
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide)
        Invalid(FormatString("Invalid texture size %ux%u", width, height), source);
}

// Bytes of levels first .. last-1 with the engine's level sizes.
uint64_t LevelBytes(uint32_t width, uint32_t height, uint32_t depth, uint32_t faces, Ogre::PixelFormat format,
                    uint32_t first, uint32_t last, uint64_t perLevelExtra)
{
    uint64_t total = 0;
    for (uint32_t level = first; level < last; ++level)
    {
        const uint32_t w = std::max(1u, width >> level);
        const uint32_t h = std::max(1u, height >> level);
        const uint32_t d = std::max(1u, depth >> level);
        total += uint64_t(Ogre::PixelUtil::getMemorySize(w, h, d, format)) * faces + perLevelExtra;
    }
    return total;
}

// header (already patched) + copied block, then rest bytes read at offset.
Ogre::DataStreamPtr Assemble(Ogre::DataStreamPtr& stream, const uint8_t* header, size_t headerSize,
                             size_t start, uint64_t copiedSize, uint64_t skip, uint64_t rest, const char* source)
{
    const uint64_t available = stream->size() > start ? stream->size() - start : 0;
    if (headerSize + copiedSize > available || headerSize + copiedSize + skip + rest > available)
        Invalid(FormatString("Texture file is shorter than its header says (%llu of %llu bytes)",
                             (unsigned long long)available,
                             (unsigned long long)(headerSize + copiedSize + skip + rest)),
                source);
    const size_t newSize = size_t(headerSize + copiedSize + rest);
    auto result = std::make_shared<Ogre::MemoryDataStream>(newSize, true, false);
    uint8_t* out = result->getPtr();
    if (headerSize > 0)
        std::memcpy(out, header, headerSize);
    stream->seek(start + headerSize);
    bool complete = ReadBytes(stream, out + headerSize, size_t(copiedSize));
    stream->seek(size_t(start + headerSize + copiedSize + skip));
    complete = complete && ReadBytes(stream, out + headerSize + copiedSize, size_t(rest));
    if (!complete)
        Invalid("Texture file could not be read whole", source);
    stream->close();
    return result;
}

uint32_t FloorLog2(uint32_t value)
{
    return uint32_t(float(std::log(float(value))) * 1.442695f);
}

uint64_t DDSLevelSize(uint32_t width, uint32_t height, bool eightByteBlocks)
{
    return uint64_t(std::max(1u, (width + 3) / 4)) * std::max(1u, (height + 3) / 4) * (eightByteBlocks ? 8 : 16);
}

constexpr uint32_t kDDSHeaderBytes = 124;
constexpr uint32_t kDDSPixelFormatBytes = 32;
constexpr uint32_t kDDSFourCC = 0x4;
constexpr uint32_t kDDSAlphaPixels = 0x1;
constexpr uint32_t kDDSMipMaps = 0x400000;
constexpr uint32_t kDDSCubeMap = 0x200;
constexpr uint32_t kDDSVolume = 0x200000;
constexpr uint32_t kKTXLittleEndian = 0x04030201;
constexpr uint32_t kKTXETC1 = 0x8D64;
constexpr size_t kASTCHeaderSize = 16;
constexpr uint32_t kASTCMagic = 0x5CA1AB13;
const char* const kCheckSource = "CheckContainerFile";

[[noreturn]] void Refuse(const std::string& textureName, const std::string& reason)
{
    Invalid(FormatString("Texture '%s' %s.", textureName.c_str(), reason.c_str()), kCheckSource);
}

// Levels a chain down to 1 x 1 x 1 has.
uint32_t FullChain(uint32_t width, uint32_t height, uint32_t depth)
{
    uint32_t levels = 1;
    for (uint32_t side = std::max({width, height, depth}); side > 1; side /= 2)
        ++levels;
    return levels;
}

void CheckExtent(const std::string& textureName, uint32_t width, uint32_t height, uint32_t depth, uint32_t levels)
{
    if (width == 0 || height == 0 || depth == 0 || width > kMaxSide || height > kMaxSide || depth > kMaxSide ||
        levels == 0 || levels > FullChain(width, height, depth))
        Refuse(textureName, FormatString("claims %ux%ux%u pixels in %u levels", width, height, depth, levels));
}

void CheckHeld(const std::string& textureName, uint64_t needed, uint64_t held)
{
    if (needed > held)
        Refuse(textureName, FormatString("claims %llu bytes of pixels, but holds %llu", (unsigned long long)needed,
                                         (unsigned long long)held));
}

// The engine's format of a DDS pixel format block as the decoder reads it, or PF_UNKNOWN.
Ogre::PixelFormat DDSPixelFormat(const uint8_t* header)
{
    const uint32_t flags = ReadU32(header, 80);
    if (flags & kDDSFourCC)
    {
        static const std::pair<const char*, Ogre::PixelFormat> kBlocks[] = {
            {"DXT1", Ogre::PF_DXT1}, {"DXT2", Ogre::PF_DXT2}, {"DXT3", Ogre::PF_DXT3},
            {"DXT4", Ogre::PF_DXT4}, {"DXT5", Ogre::PF_DXT5}};
        for (const auto& [code, format] : kBlocks)
        {
            if (std::memcmp(header + 84, code, 4) == 0)
                return format;
        }
        // Direct3D's numbered float formats.
        static const std::pair<uint32_t, Ogre::PixelFormat> kFloats[] = {
            {111, Ogre::PF_FLOAT16_R},  {112, Ogre::PF_FLOAT16_GR}, {113, Ogre::PF_FLOAT16_RGBA},
            {114, Ogre::PF_FLOAT32_R},  {115, Ogre::PF_FLOAT32_GR}, {116, Ogre::PF_FLOAT32_RGBA}};
        for (const auto& [code, format] : kFloats)
        {
            if (ReadU32(header, 84) == code)
                return format;
        }
        return Ogre::PF_UNKNOWN;
    }
    // Bit masks: the first engine format with those bits in those places, as
    // the decoder looks it up (an alpha mask counts only with its flag).
    const uint32_t bits = ReadU32(header, 88);
    const uint32_t masks[4] = {ReadU32(header, 92), ReadU32(header, 96), ReadU32(header, 100),
                               (flags & kDDSAlphaPixels) ? ReadU32(header, 104) : 0};
    if ((masks[0] | masks[1] | masks[2] | masks[3]) == 0)
        return Ogre::PF_UNKNOWN;
    for (int i = Ogre::PF_UNKNOWN + 1; i < Ogre::PF_COUNT; ++i)
    {
        const auto format = static_cast<Ogre::PixelFormat>(i);
        if (Ogre::PixelUtil::getNumElemBits(format) != bits)
            continue;
        Ogre::uint64 formatMasks[4];
        int depths[4];
        Ogre::PixelUtil::getBitMasks(format, formatMasks);
        Ogre::PixelUtil::getBitDepths(format, depths);
        if (formatMasks[0] == masks[0] && formatMasks[1] == masks[1] && formatMasks[2] == masks[2] &&
            (formatMasks[3] == masks[3] || (masks[3] == 0 && depths[3] == 0)))
            return format;
    }
    return Ogre::PF_UNKNOWN;
}

void CheckDDS(Ogre::DataStreamPtr& stream, const std::string& textureName)
{
    uint8_t header[kDDSHeaderSize];
    if (!PeekHeader(stream, 0, header, sizeof(header)) || std::memcmp(header, "DDS ", 4) != 0 ||
        ReadU32(header, 4) != kDDSHeaderBytes || ReadU32(header, 76) != kDDSPixelFormatBytes)
        Refuse(textureName, "is no DDS file");
    const Ogre::PixelFormat format = DDSPixelFormat(header);
    if (format == Ogre::PF_UNKNOWN)
        Refuse(textureName, FormatString("has a pixel format the decoder does not know (flags %08x, code %08x, "
                                         "%u bits, masks %08x %08x %08x %08x)",
                                         ReadU32(header, 80), ReadU32(header, 84), ReadU32(header, 88),
                                         ReadU32(header, 92), ReadU32(header, 96), ReadU32(header, 100),
                                         ReadU32(header, 104)));
    const uint32_t caps = ReadU32(header, 108);
    const uint32_t caps2 = ReadU32(header, 112);
    // As the decoder reads them: a cube map has six faces and no depth.
    const uint32_t faces = (caps2 & kDDSCubeMap) ? 6 : 1;
    const uint32_t depth = faces == 1 && (caps2 & kDDSVolume) ? ReadU32(header, 24) : 1;
    const uint32_t levels = (caps & kDDSMipMaps) ? ReadU32(header, 28) : 1;
    const uint32_t height = ReadU32(header, 12);
    const uint32_t width = ReadU32(header, 16);
    CheckExtent(textureName, width, height, depth, levels);
    CheckHeld(textureName, LevelBytes(width, height, depth, faces, format, 0, levels, 0),
              stream->size() - kDDSHeaderSize);
}

void CheckKTX(Ogre::DataStreamPtr& stream, const std::string& textureName)
{
    uint8_t header[kKTXHeaderSize];
    if (!PeekHeader(stream, 0, header, sizeof(header)) ||
        std::memcmp(header, kKTXIdentifier, sizeof(kKTXIdentifier)) != 0)
        Refuse(textureName, "is no KTX file");
    if (ReadU32(header, 12) != kKTXLittleEndian)
        Refuse(textureName, "is no little-endian KTX file");
    if (ReadU32(header, 28) != kKTXETC1)
        Refuse(textureName, FormatString("has a pixel format the decoder does not know (%04x)", ReadU32(header, 28)));
    const uint32_t width = ReadU32(header, 36);
    const uint32_t height = ReadU32(header, 40);
    if (ReadU32(header, 44) > 1 || ReadU32(header, 48) != 0 || ReadU32(header, 52) != 1)
        Refuse(textureName, "is no single two-dimensional picture");
    const uint32_t levels = ReadU32(header, 56);
    CheckExtent(textureName, width, height, 1, levels);
    // The decoder copies each level by the size that stands before it.
    uint64_t offset = uint64_t(kKTXHeaderSize) + ReadU32(header, 60);
    for (uint32_t level = 0; level < levels; ++level)
    {
        const uint64_t size = LevelBytes(width, height, 1, 1, Ogre::PF_ETC1_RGB8, level, level + 1, 0);
        CheckHeld(textureName, offset + 4 + size, stream->size());
        uint8_t given[4];
        PeekHeader(stream, size_t(offset), given, sizeof(given));
        if (ReadU32(given, 0) != size)
            Refuse(textureName, FormatString("gives level %u %u bytes where it has %llu", level, ReadU32(given, 0),
                                             (unsigned long long)size));
        offset += 4 + size;
    }
}

void CheckASTC(Ogre::DataStreamPtr& stream, const std::string& textureName)
{
    uint8_t header[kASTCHeaderSize];
    if (!PeekHeader(stream, 0, header, sizeof(header)) || ReadU32(header, 0) != kASTCMagic)
        Refuse(textureName, "is no ASTC file");
    static const uint8_t kFootprints[][2] = {{4, 4},  {5, 4},  {5, 5},  {6, 5},   {6, 6},   {8, 5},   {8, 6},
                                             {8, 8},  {10, 5}, {10, 6}, {10, 8},  {10, 10}, {12, 10}, {12, 12}};
    const uint8_t blockWidth = header[4];
    const uint8_t blockHeight = header[5];
    const bool known = header[6] == 1 && std::any_of(std::begin(kFootprints), std::end(kFootprints),
                                                     [&](const uint8_t* footprint) {
                                                         return footprint[0] == blockWidth &&
                                                                footprint[1] == blockHeight;
                                                     });
    if (!known)
        Refuse(textureName, FormatString("has a block footprint the decoder does not know (%ux%ux%u)", blockWidth,
                                         blockHeight, header[6]));
    const auto side = [&header](size_t at) {
        return uint32_t(header[at]) | uint32_t(header[at + 1]) << 8 | uint32_t(header[at + 2]) << 16;
    };
    const uint32_t width = side(7);
    const uint32_t height = side(10);
    if (side(13) != 1)
        Refuse(textureName, "is no two-dimensional picture");
    CheckExtent(textureName, width, height, 1, 1);
    const uint64_t blocks =
        uint64_t((width + blockWidth - 1) / blockWidth) * ((height + blockHeight - 1) / blockHeight);
    CheckHeld(textureName, blocks * 16, stream->size() - kASTCHeaderSize);
}
}

bool readPVR3Dimensions(Ogre::DataStreamPtr stream, uint32_t& width, uint32_t& height)
{
    uint8_t header[kPVR3HeaderSize];
    if (!PeekHeader(stream, stream->tell(), header, sizeof(header)) || ReadU32(header, 0) != kPVR3Version)
        return false;
    height = ReadU32(header, 24);
    width = ReadU32(header, 28);
    return true;
}

bool readDDSDimensions(Ogre::DataStreamPtr stream, uint32_t& width, uint32_t& height)
{
    uint8_t header[kDDSHeaderSize];
    if (!PeekHeader(stream, 0, header, sizeof(header)) || !IsBlockCompressedDDS(header))
        return false;
    height = ReadU32(header, 12);
    width = ReadU32(header, 16);
    return true;
}

bool readKTXDimensions(Ogre::DataStreamPtr stream, uint32_t& width, uint32_t& height)
{
    uint8_t header[kKTXHeaderSize];
    if (!PeekHeader(stream, 0, header, sizeof(header)) || !IsLittleEndianKTX(header))
        return false;
    width = ReadU32(header, 36);
    height = ReadU32(header, 40);
    return true;
}

Ogre::DataStreamPtr removeTopMipMapsFromPVR3(Ogre::DataStreamPtr stream, uint32_t levelsToDrop)
{
    const char* source = "removeTopMipMapsFromPVR3";
    const size_t start = stream->tell();
    uint8_t header[kPVR3HeaderSize];
    if (!ReadBytes(stream, header, sizeof(header)) || ReadU32(header, 0) != kPVR3Version)
        Invalid("This is not a PVR3 file!", source);
    const uint32_t pixelFormat = ReadU32(header, 8);
    const uint32_t height = ReadU32(header, 24);
    const uint32_t width = ReadU32(header, 28);
    const uint32_t depth = std::max(1u, ReadU32(header, 32));
    const uint32_t faces = std::max(1u, ReadU32(header, 40));
    uint32_t levels = ReadU32(header, 44);
    const uint32_t metadataSize = ReadU32(header, 48);
    CheckSides(width, height, source);
    if (depth > kMaxSide || faces > 6)
        Invalid(FormatString("Invalid PVR3 depth %u or face count %u", depth, faces), source);

    const uint32_t maxLevels = std::min(FloorLog2(width), FloorLog2(height));
    if (levels > maxLevels)
    {
        LogEngineMessage(FormatString("Too many mipmaps: %u, truncated to: %u", levels, maxLevels));
        levels = maxLevels;
    }
    if (levelsToDrop >= levels)
        Invalid(FormatString("Invalid numberOfTopMipMapToSkip: %u", levelsToDrop), source);
    static const Ogre::PixelFormat kFormats[] = {Ogre::PF_PVRTC_RGB2, Ogre::PF_PVRTC_RGBA2, Ogre::PF_PVRTC_RGB4,
                                                 Ogre::PF_PVRTC_RGBA4};
    if (pixelFormat > 3)
        Invalid(FormatString("Invalid pixelFormat of PVR3 file: %u", pixelFormat), source);
    const Ogre::PixelFormat format = kFormats[pixelFormat];

    const uint64_t skip = LevelBytes(width, height, depth, faces, format, 0, levelsToDrop, 0);
    const uint64_t rest = LevelBytes(width, height, depth, faces, format, levelsToDrop, levels, 0);
    WriteU32(header, 24, height >> levelsToDrop);
    WriteU32(header, 28, width >> levelsToDrop);
    WriteU32(header, 44, levels - levelsToDrop);
    return Assemble(stream, header, sizeof(header), start, metadataSize, skip, rest, source);
}

Ogre::DataStreamPtr removeTopMipMapsFromDDS(Ogre::DataStreamPtr stream, uint32_t levelsToDrop)
{
    const char* source = "removeTopMipMapsFromDDS";
    uint8_t header[kDDSHeaderSize];
    stream->seek(0);
    const bool compressed = ReadBytes(stream, header, sizeof(header)) && IsBlockCompressedDDS(header);
    uint64_t skip = 0;
    if (compressed)
    {
        uint32_t height = ReadU32(header, 12);
        uint32_t width = ReadU32(header, 16);
        uint32_t levels = ReadU32(header, 28);
        CheckSides(width, height, source);
        if (levels > kMaxLevels)
            Invalid(FormatString("Invalid mip-map count %u", levels), source);
        const bool eightByteBlocks =
            std::memcmp(header + 84, "DXT1", 4) == 0 || std::memcmp(header + 84, "ATC ", 4) == 0;
        for (uint32_t dropped = 0; dropped < levelsToDrop && levels > 1; ++dropped)
        {
            skip += DDSLevelSize(width, height, eightByteBlocks);
            width = std::max(1u, width / 2);
            height = std::max(1u, height / 2);
            --levels;
        }
        WriteU32(header, 12, height);
        WriteU32(header, 16, width);
        WriteU32(header, 28, levels);
    }
    if (!compressed)
    {
        stream->seek(0);
        return Assemble(stream, header, 0, 0, stream->size(), 0, 0, source);
    }
    const uint64_t total = stream->size();
    const uint64_t rest = total >= kDDSHeaderSize + skip ? total - kDDSHeaderSize - skip : 0;
    return Assemble(stream, header, kDDSHeaderSize, 0, 0, skip, rest, source);
}

Ogre::DataStreamPtr removeTopMipMapsFromKTX(Ogre::DataStreamPtr stream, uint32_t levelsToDrop)
{
    const char* source = "removeTopMipMapsFromKTX";
    uint8_t header[kKTXHeaderSize];
    stream->seek(0);
    if (!ReadBytes(stream, header, sizeof(header)) || !IsLittleEndianKTX(header))
        return Ogre::DataStreamPtr();
    const uint32_t width = ReadU32(header, 36);
    const uint32_t height = ReadU32(header, 40);
    const uint32_t levels = ReadU32(header, 56);
    const uint32_t keyValueSize = ReadU32(header, 60);
    CheckSides(width, height, source);
    if (levels > kMaxLevels)
        Invalid(FormatString("Invalid mip-map count %u", levels), source);
    if (levels > 0 && levelsToDrop >= levels)
        levelsToDrop = levels - 1;
    if (levels == 0 || levelsToDrop == 0)
        return Ogre::DataStreamPtr();

    const uint64_t skip = LevelBytes(width, height, 1, 1, Ogre::PF_ETC1_RGB8, 0, levelsToDrop, 4);
    const uint64_t rest = LevelBytes(width, height, 1, 1, Ogre::PF_ETC1_RGB8, levelsToDrop, levels, 4);
    WriteU32(header, 36, width >> levelsToDrop);
    WriteU32(header, 40, height >> levelsToDrop);
    WriteU32(header, 56, levels - levelsToDrop);
    return Assemble(stream, header, sizeof(header), 0, keyValueSize, skip, rest, source);
}

void CheckContainerFile(const std::string& extension, Ogre::DataStreamPtr stream, const std::string& textureName)
{
    if (extension == "DDS" || extension == "ATC")
        CheckDDS(stream, textureName);
    else if (extension == "KTX")
        CheckKTX(stream, textureName);
    else if (extension == "ASTC")
        CheckASTC(stream, textureName);
    stream->seek(0);
}

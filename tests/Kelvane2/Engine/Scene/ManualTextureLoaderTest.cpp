#include "GLRenderRoot.h"
#include "LogCapture.h"
#include "SolidImage.h"
#include "TextureFileWriter.h"

#include <CompressedTextureFile.h>
#include <EngineTestRoot.h>
#include <ManualTextureLoader.h>

#include <OgreImage.h>

#include <gtest/gtest.h>

#include <memory>

namespace
{
using namespace TextureFileWriter;

Ogre::DataStreamPtr StreamOf(std::vector<uint8_t> bytes)
{
    auto stream = std::make_shared<Ogre::MemoryDataStream>(bytes.size(), true, false);
    std::memcpy(stream->getPtr(), bytes.data(), bytes.size());
    return stream;
}

std::vector<uint8_t> BytesOf(const Ogre::DataStreamPtr& stream)
{
    stream->seek(0);
    std::vector<uint8_t> bytes(stream->size());
    stream->read(bytes.data(), bytes.size());
    return bytes;
}

uint32_t U32At(const std::vector<uint8_t>& bytes, size_t offset)
{
    uint32_t value;
    std::memcpy(&value, bytes.data() + offset, 4);
    return value;
}

class ManualTextureLoaderTest : public ::testing::Test
{
protected:
    ManualTextureLoaderTest() { m_Loader = std::make_unique<ManualTextureLoader>(); }

    Ogre::Image Load(std::vector<uint8_t> bytes, const std::string& name)
    {
        Ogre::Image image;
        loadReducedImage(*m_Loader, StreamOf(std::move(bytes)), image, name);
        return image;
    }

    EngineTestRoot m_Root;
    std::unique_ptr<ManualTextureLoader> m_Loader;
};

TEST_F(ManualTextureLoaderTest, LargeDdsLosesItsTopLevel)
{
    m_Loader->shrinkLargeTextures = true;
    const Ogre::Image large = Load(Dds(2048, 1024, 12, "DXT5"), "large.dds");
    EXPECT_EQ(1024u, large.getWidth());
    EXPECT_EQ(512u, large.getHeight());
    EXPECT_EQ(10u, large.getNumMipmaps()); // 11 levels

    const Ogre::Image small = Load(Dds(1024, 1024, 11, "DXT5"), "small.dds");
    EXPECT_EQ(1024u, small.getWidth());
    EXPECT_EQ(10u, small.getNumMipmaps());
}

TEST_F(ManualTextureLoaderTest, DdsRewriteKeepsTheRightLevels)
{
    const std::vector<uint8_t> rewritten = BytesOf(removeTopMipMapsFromDDS(StreamOf(Dds(8, 8, 4, "DXT1")), 2));
    EXPECT_EQ(2u, U32At(rewritten, 12));
    EXPECT_EQ(2u, U32At(rewritten, 16));
    EXPECT_EQ(2u, U32At(rewritten, 28));
    // A 2x2 and a 1x1 level still take one 8-byte block each.
    ASSERT_EQ(128u + 16u, rewritten.size());
    EXPECT_EQ(3, rewritten[128]);
    EXPECT_EQ(4, rewritten[136]);

    // The last level stays, whatever is asked.
    const std::vector<uint8_t> single = BytesOf(removeTopMipMapsFromDDS(StreamOf(Dds(4, 4, 1, "DXT5")), 3));
    EXPECT_EQ(Dds(4, 4, 1, "DXT5"), single);
    // Uncompressed data is copied unchanged.
    EXPECT_EQ(Dds(8, 8, 2, "ABCD"), BytesOf(removeTopMipMapsFromDDS(StreamOf(Dds(8, 8, 2, "ABCD")), 1)));
}

TEST_F(ManualTextureLoaderTest, AtcFilesFollowTheDdsRules)
{
    m_Loader->maxTextureSize = 8;
    const std::vector<uint8_t> atc = Dds(16, 16, 5, "ATC ");
    EXPECT_EQ(1u, m_Loader->LevelsToDrop("tex.atc", 16, 16));
    const std::vector<uint8_t> rewritten = BytesOf(removeTopMipMapsFromDDS(StreamOf(atc), 1));
    EXPECT_EQ(8u, U32At(rewritten, 16));
    EXPECT_EQ(atc.size() - 16 * 8, rewritten.size());
}

TEST_F(ManualTextureLoaderTest, Pvr3WithTooManyLevelsIsTruncated)
{
    // This engine build has no PVRTC decoder, so the rewritten file is read back as bytes.
    LogCapture log;
    const std::vector<uint8_t> rewritten =
        BytesOf(removeTopMipMapsFromPVR3(StreamOf(Pvr3(1024, 1024, 11, 3, 12)), 1));
    EXPECT_TRUE(log.Contains("Too many mipmaps: 11, truncated to: 10"));
    EXPECT_EQ(512u, U32At(rewritten, 24));
    EXPECT_EQ(512u, U32At(rewritten, 28));
    EXPECT_EQ(9u, U32At(rewritten, 44));
    EXPECT_EQ(0xEE, rewritten[52 + 11]);
    EXPECT_EQ(2, rewritten[64]);
    size_t levelBytes = 0;
    for (uint32_t side = 512; side >= 2; side /= 2) // nine levels
        levelBytes += Ogre::PixelUtil::getMemorySize(side, side, 1, Ogre::PF_PVRTC_RGBA4);
    EXPECT_EQ(52u + 12u + levelBytes, rewritten.size());
}

TEST_F(ManualTextureLoaderTest, KtxDropsLevelsUpToTheLast)
{
    m_Loader->maxTextureSize = 256;
    const Ogre::Image image = Load(Ktx(1024, 512, 11, 8), "water.ktx");
    EXPECT_EQ(256u, image.getWidth());
    EXPECT_EQ(128u, image.getHeight());
    EXPECT_EQ(8u, image.getNumMipmaps()); // 9 levels

    const std::vector<uint8_t> last = BytesOf(removeTopMipMapsFromKTX(StreamOf(Ktx(16, 16, 5)), 9));
    EXPECT_EQ(1u, U32At(last, 36));
    EXPECT_EQ(1u, U32At(last, 56));
    EXPECT_EQ(64u + 4u + 8u, last.size());
    EXPECT_FALSE(removeTopMipMapsFromKTX(StreamOf(Ktx(16, 16, 1)), 1));
}

TEST_F(ManualTextureLoaderTest, RulesChooseTheLevelsToDrop)
{
    EXPECT_EQ(1u, m_Loader->LevelsToDrop("huge.ktx", 32768, 8192)); // default maximum 16384
    EXPECT_EQ(0u, m_Loader->LevelsToDrop("any.png", 0, 0));
    m_Loader->SetMipMapsToSkip("sky\\.png", 2);
    EXPECT_EQ(2u, m_Loader->LevelsToDrop("sky.png", 0, 0));
    EXPECT_EQ(0u, m_Loader->LevelsToDrop("bigsky.png", 0, 0)); // the whole name must match
    m_Loader->shrinkLargeTextures = true;
    m_Loader->shrinkMinWidth = 0;
    EXPECT_EQ(1u, m_Loader->LevelsToDrop("sky.png", 0, 0)); // a size rule wins over the name rule
}

TEST_F(ManualTextureLoaderTest, AstcIsNeverRewritten)
{
    m_Loader->SetMipMapsToSkip(".*", 1);
    std::vector<uint8_t> astc = {0x13, 0xAB, 0xA1, 0x5C, 4, 4, 1, 8, 0, 0, 8, 0, 0, 1, 0, 0};
    astc.resize(16 + 4 * 16, 0x55);
    const Ogre::Image image = Load(astc, "tex.ASTC");
    EXPECT_EQ(8u, image.getWidth());
}

TEST_F(ManualTextureLoaderTest, BrokenFilesRaiseTheEngineException)
{
    struct Case
    {
        const char* what;
        std::vector<uint8_t> bytes;
        Ogre::DataStreamPtr (*rewrite)(Ogre::DataStreamPtr, uint32_t);
    };
    std::vector<uint8_t> truncatedDds = Dds(64, 64, 7, "DXT5");
    truncatedDds.resize(600);
    std::vector<uint8_t> truncatedPvr = Pvr3(64, 64, 6, 3);
    truncatedPvr.resize(300);
    std::vector<uint8_t> hugeMetadata = Pvr3(64, 64, 6, 3);
    hugeMetadata[48] = 0xFF, hugeMetadata[49] = 0xFF, hugeMetadata[50] = 0xFF, hugeMetadata[51] = 0xFF;
    std::vector<uint8_t> badLevels = Dds(64, 64, 7, "DXT5");
    badLevels[28] = 200;
    std::vector<uint8_t> zeroWidth = Ktx(16, 16, 3);
    zeroWidth[36] = 0;
    std::vector<uint8_t> truncatedKtx = Ktx(64, 64, 7);
    truncatedKtx.resize(100);
    const Case cases[] = {
        {"truncated DDS", truncatedDds, removeTopMipMapsFromDDS},
        {"DDS level count", badLevels, removeTopMipMapsFromDDS},
        {"truncated PVR3", truncatedPvr, removeTopMipMapsFromPVR3},
        {"PVR3 metadata size", hugeMetadata, removeTopMipMapsFromPVR3},
        {"PVR3 format", Pvr3(64, 64, 6, 7), removeTopMipMapsFromPVR3},
        {"PVR3 version", std::vector<uint8_t>(60, 0), removeTopMipMapsFromPVR3},
        {"PVR3 header", std::vector<uint8_t>(10, 0), removeTopMipMapsFromPVR3},
        {"KTX width", zeroWidth, removeTopMipMapsFromKTX},
        {"truncated KTX", truncatedKtx, removeTopMipMapsFromKTX},
    };
    for (const Case& item : cases)
        EXPECT_THROW(item.rewrite(StreamOf(item.bytes), 1), Ogre::InvalidParametersException) << item.what;

    try
    {
        removeTopMipMapsFromPVR3(StreamOf(Pvr3(64, 64, 6, 3)), 6);
        FAIL() << "no exception";
    }
    catch (const Ogre::Exception& error)
    {
        EXPECT_EQ("Invalid numberOfTopMipMapToSkip: 6", error.getDescription());
        EXPECT_EQ("removeTopMipMapsFromPVR3", error.getSource());
    }
}

namespace
{
// A DDS file of one level whose pixels the header describes by bit masks
// (blue, green, red and alpha bytes of 32 bits); a cube map holds six faces.
std::vector<uint8_t> MaskedDds(uint32_t side, bool cube, uint32_t redMask)
{
    std::vector<uint8_t> bytes = Dds(side, side, 1, "    ");
    bytes.resize(128);
    PutU32(bytes, 80, 0x40 | 0x1);
    PutU32(bytes, 88, 32);
    PutU32(bytes, 92, redMask);
    PutU32(bytes, 96, 0x0000FF00);
    PutU32(bytes, 100, 0x000000FF);
    PutU32(bytes, 104, 0xFF000000);
    PutU32(bytes, 108, 0x1000 | (cube ? 0x8 : 0));
    PutU32(bytes, 112, cube ? 0x200 | 0xFC00 : 0);
    bytes.resize(128 + size_t(side) * side * 4 * (cube ? 6 : 1), 0x80);
    return bytes;
}

// A DXT1 volume of 8 x 8 pixels, the header claiming depth slices, the file
// holding the first.
std::vector<uint8_t> DdsVolume(uint32_t depth)
{
    std::vector<uint8_t> bytes = Dds(8, 8, 1, "DXT1");
    PutU32(bytes, 8, U32At(bytes, 8) | 0x800000);
    PutU32(bytes, 24, depth);
    PutU32(bytes, 112, 0x200000);
    return bytes;
}

// An ASTC file of width x height pixels in 4 x 4 blocks holding bytes of blocks.
std::vector<uint8_t> Astc(uint32_t width, uint32_t height, size_t bytes, uint8_t blockWidth = 4)
{
    std::vector<uint8_t> file = {0x13, 0xAB, 0xA1, 0x5C, blockWidth, 4, 1};
    for (uint32_t side : {width, height, 1u})
        file.insert(file.end(), {uint8_t(side), uint8_t(side >> 8), uint8_t(side >> 16)});
    file.resize(16 + bytes, 0x55);
    return file;
}
}

// The engine's decoders trust what a container's header claims (they leak,
// allocate gigabytes or copy past their buffer): a file they cannot read
// whole is refused before they start, naming the texture, and the files they
// can read still load.
TEST_F(ManualTextureLoaderTest, ContainersTheDecodersCannotReadWholeAreRefused)
{
    std::vector<uint8_t> noLevels = Dds(8, 8, 1, "DXT1");
    PutU32(noLevels, 28, 0);
    std::vector<uint8_t> moreLevelsThanSides = Dds(8, 8, 4, "DXT1");
    PutU32(moreLevelsThanSides, 28, 5);
    std::vector<uint8_t> oddLevelSize = Ktx(16, 16, 2);
    PutU32(oddLevelSize, 64, 256);
    std::vector<uint8_t> swapped = Ktx(16, 16, 1);
    PutU32(swapped, 12, 0x01020304);
    std::vector<uint8_t> etc2 = Ktx(16, 16, 1);
    PutU32(etc2, 28, 0x9278);
    std::vector<uint8_t> cube = Ktx(16, 16, 1);
    PutU32(cube, 52, 6);
    std::vector<uint8_t> half = Dds(64, 64, 1, "DXT5");
    half.resize(600);
    const struct
    {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* reason;
    } refused[] = {
        {"unknown.dds", Dds(8, 8, 2, "ZZZ1"), "pixel format the decoder does not know"},
        {"extended.dds", Dds(8, 8, 1, "DX10"), "pixel format the decoder does not know"},
        {"tablet.atc", Dds(8, 8, 1, "ATC "), "pixel format the decoder does not know"},
        {"seventeen.dds", MaskedDds(8, false, 0x1FF0000), "pixel format the decoder does not know"},
        {"deep.dds", DdsVolume(4096), "claims 131072 bytes of pixels, but holds 32"},
        {"endless.dds", DdsVolume(16777215), "claims 8x8x16777215 pixels in 1 levels"},
        {"nolevels.dds", noLevels, "claims 8x8x1 pixels in 0 levels"},
        {"overlevelled.dds", moreLevelsThanSides, "in 5 levels"},
        {"half.dds", half, "claims 4096 bytes of pixels, but holds 472"},
        {"odd.ktx", oddLevelSize, "gives level 0 256 bytes where it has 128"},
        {"swapped.ktx", swapped, "is no little-endian KTX file"},
        {"eac.ktx", etc2, "pixel format the decoder does not know (9278)"},
        {"cube.ktx", cube, "is no single two-dimensional picture"},
        {"wide.astc", Astc(100000, 8, 1300), "claims 100000x8x1 pixels"},
        {"short.astc", Astc(1000, 1000, 64), "claims 1000000 bytes of pixels, but holds 64"},
        {"triple.astc", Astc(16, 16, 256, 3), "block footprint the decoder does not know (3x4x1)"},
    };
    for (const auto& file : refused)
    {
        SCOPED_TRACE(file.name);
        try
        {
            Load(file.bytes, file.name);
            ADD_FAILURE() << "decoded";
        }
        catch (const Ogre::InvalidParametersException& error)
        {
            EXPECT_NE(std::string::npos, error.getDescription().find(std::string("Texture '") + file.name + "'"))
                << error.getDescription();
            EXPECT_NE(std::string::npos, error.getDescription().find(file.reason)) << error.getDescription();
        }
    }

    const struct
    {
        const char* name;
        std::vector<uint8_t> bytes;
        size_t faces;
    } decoded[] = {
        {"masks.dds", MaskedDds(8, false, 0x00FF0000), 1},
        {"sky.dds", MaskedDds(8, true, 0x00FF0000), 6},
        {"levels.dds", Dds(16, 8, 5, "DXT1"), 1},
        {"whole.dds", DdsVolume(1), 1},
        {"water.ktx", Ktx(16, 16, 5), 1},
        {"tile.astc", Astc(16, 16, 256), 1},
    };
    for (const auto& file : decoded)
    {
        SCOPED_TRACE(file.name);
        const Ogre::Image image = Load(file.bytes, file.name);
        EXPECT_EQ(file.faces, image.getNumFaces());
    }
}

TEST_F(ManualTextureLoaderTest, ForeignKtxIsDecodedUnchanged)
{
    std::vector<uint8_t> swapped = Ktx(16, 16, 3);
    swapped[12] = 0x04, swapped[13] = 0x03, swapped[14] = 0x02, swapped[15] = 0x01;
    uint32_t width = 0, height = 0;
    EXPECT_FALSE(readKTXDimensions(StreamOf(swapped), width, height));
    EXPECT_FALSE(removeTopMipMapsFromKTX(StreamOf(swapped), 1));
    EXPECT_TRUE(readKTXDimensions(StreamOf(Ktx(32, 16, 3)), width, height));
    EXPECT_EQ(32u, width);
    EXPECT_EQ(16u, height);
}

// Ordinary images are measured once decoded, so the size rules reach them as
// they reach containers, and a name rule only drops levels when no size rule
// applied.
TEST(ManualTextureLoaderImagesTest, OrdinaryImagesFollowTheSizeRules)
{
    GLRenderRoot root;
    ManualTextureLoader loader;
    loader.SetMipMapsToSkip(".*", 2);
    const struct
    {
        bool shrink;
        uint32_t maxSize;
        uint32_t side;
        uint32_t expected;
    } cases[] = {{true, 16384, 2048, 1024}, {true, 16384, 1024, 256}, {false, 1024, 2048, 1024}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.side << (c.shrink ? " shrunk" : " limited to ") << c.maxSize);
        loader.shrinkLargeTextures = c.shrink;
        loader.maxTextureSize = c.maxSize;
        Ogre::Image image;
        loadReducedImage(loader, SolidImage(Ogre::ColourValue::Red, c.side).encode("png"), image, "map.png");
        EXPECT_EQ(c.expected, image.getWidth());
        EXPECT_EQ(c.expected, image.getHeight());
    }
}
}

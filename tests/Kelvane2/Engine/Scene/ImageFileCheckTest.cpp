// Ordinary images (PNG, JPEG, BMP, TGA) as the engine decodes them: the header is
// checked before the decoder allocates for it, and the pixels end up in the
// engine's own memory.
#include "GLRenderRoot.h"
#include "SolidImage.h"
#include "TextureFileWriter.h"

#include <ImageFileCheck.h>

#include <OgreDataStream.h>
#include <OgreException.h>
#include <OgreImage.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using namespace TextureFileWriter;

std::vector<uint8_t> EncodedPng(uint32_t side)
{
    Ogre::DataStreamPtr stream = SolidImage(Ogre::ColourValue::Red, side).encode("png");
    std::vector<uint8_t> bytes(stream->size());
    stream->read(bytes.data(), bytes.size());
    return bytes;
}

Ogre::DataStreamPtr NamedStream(const std::string& name, std::vector<uint8_t> bytes)
{
    auto stream = std::make_shared<Ogre::MemoryDataStream>(name, bytes.size(), true, false);
    std::memcpy(stream->getPtr(), bytes.data(), bytes.size());
    return stream;
}
}

TEST(ImageFileCheck, HeadersClaimingMoreThanTheEngineDecodesOrTheFileHoldsAreRefused)
{
    // For the PNG encoder.
    GLRenderRoot root;
    const struct
    {
        const char* name;
        std::vector<uint8_t> bytes;
        // Empty for a file that passes.
        std::string reason;
    } files[] = {
        {"encoded.png", EncodedPng(16), ""},
        {"headers.png", PngChunks(64, 64, 20), ""},
        {"grey.jpg", Jpeg(40, 24), ""},
        {"grey.tga", Tga(16, 8, 2, 16 * 8 * 4), ""},
        {"coded.tga", Tga(256, 256, 10, 2560), ""},
        {"grey.bmp", Bmp(5, 3, 128, 128, 128), ""},
        {"wide.png", PngChunks(70000, 1, 1 << 20), "of 70000 x 1 pixels is larger than the engine decodes"},
        {"vast.png", PngChunks(20000, 20000, 1 << 20), "of 20000 x 20000 pixels is larger than the engine decodes"},
        {"thin.png", PngChunks(4000, 4000, 100), "of 4000 x 4000 pixels needs more data than its file holds"},
        {"vast.jpg", Jpeg(65535, 65535, 100), "of 65535 x 65535 pixels is larger than the engine decodes"},
        {"thin.jpg", Jpeg(8000, 8000, 100), "of 8000 x 8000 pixels needs more data than its file holds"},
        {"vast.tga", Tga(40000, 40000, 2, 0), "of 40000 x 40000 pixels is larger than the engine decodes"},
        {"thin.tga", Tga(10000, 10000, 2, 64), "of 10000 x 10000 pixels needs more data than its file holds"},
        {"thin-coded.tga", Tga(10000, 10000, 10, 100), "of 10000 x 10000 pixels needs more data than its file holds"},
        {"vast.bmp", Bmp(30000, 30000, 0, 0, 0, 0), "of 30000 x 30000 pixels is larger than the engine decodes"},
        {"thin.bmp", Bmp(5000, 5000, 0, 0, 0, 64), "of 5000 x 5000 pixels needs more data than its file holds"},
        {"empty.tga", Tga(0, 16, 2, 0), "of 0 x 16 pixels is empty"},
        {"picture.gif", {'G', 'I', 'F', '8', '9', 'a', 0xFF, 0xFF, 0xFF, 0xFF}, "is no PNG, JPEG, BMP or TGA image"},
        {"nothing.png", {}, "is no PNG, JPEG, BMP or TGA image"},
        {"signature.png", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}, "is no PNG, JPEG, BMP or TGA image"},
    };
    for (const auto& file : files)
    {
        SCOPED_TRACE(file.name);
        try
        {
            CheckImageFile(file.bytes.data(), file.bytes.size(), file.name);
            EXPECT_EQ("", file.reason) << "passed";
        }
        catch (const Ogre::InvalidParametersException& error)
        {
            EXPECT_NE(std::string::npos, error.getDescription().find(std::string("Image '") + file.name + "'"))
                << error.getDescription();
            EXPECT_FALSE(file.reason.empty()) << error.getDescription();
            EXPECT_NE(std::string::npos, error.getDescription().find(file.reason)) << error.getDescription();
        }
    }
}

// The engine's image codecs check every image before the decoder reads it;
// what they decode lands in the engine's own memory, which the image frees
// (the decoder's block goes back to malloc).
TEST(ImageFileCheck, TheEngineDecodesOnlyCheckedImages)
{
    GLRenderRoot root;
    const struct
    {
        const char* name;
        const char* codec;
        std::vector<uint8_t> bytes;
        uint32_t width;
        uint32_t height;
        Ogre::ColourValue colour;
    } decoded[] = {
        {"red.png", "png", EncodedPng(16), 16, 16, Ogre::ColourValue::Red},
        {"grey.jpg", "jpg", Jpeg(40, 24), 40, 24, Ogre::ColourValue(0.5f, 0.5f, 0.5f)},
        {"grey.tga", "tga", Tga(16, 8, 2, 16 * 8 * 4), 16, 8, Ogre::ColourValue(0.5f, 0.5f, 0.5f, 0.5f)},
        {"grey.bmp", "bmp", Bmp(6, 4, 128, 128, 128), 6, 4, Ogre::ColourValue(0.5f, 0.5f, 0.5f)},
    };
    for (const auto& file : decoded)
    {
        SCOPED_TRACE(file.name);
        Ogre::Image image;
        image.load(NamedStream(file.name, file.bytes), file.codec);
        EXPECT_EQ(file.width, image.getWidth());
        EXPECT_EQ(file.height, image.getHeight());
        const Ogre::ColourValue colour = image.getColourAt(file.width / 2, file.height / 2, 0);
        for (int channel = 0; channel < 4; ++channel)
            EXPECT_NEAR(file.colour[channel], colour[channel], 0.02f) << channel;
    }

    // 400 MB of grey in an 18-byte file, whichever codec the name picks.
    for (const char* codec : {"tga", "png"})
    {
        SCOPED_TRACE(codec);
        Ogre::Image image;
        EXPECT_THROW(image.load(NamedStream("claims.tga", Tga(20000, 20000, 3, 0)), codec),
                     Ogre::InvalidParametersException);
        EXPECT_EQ(0u, image.getWidth());
    }
}

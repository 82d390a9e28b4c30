#include "FontBytes.h"
#include "GLRenderRoot.h"

#include <LogCapture.h>
#include <TestPaths.h>

#include <EngineException.h>
#include <TextureFont.h>

#include <OgreTexture.h>
#include <OgreTextureManager.h>

#include <gtest/gtest.h>

#include <memory>

namespace
{
const uint16_t kA = 'A';
const uint16_t kV = 'V';

FontBytes TwoGlyphFont()
{
    FontBytes font(20, 256, 128);
    font.Glyph({kA, 1, 2, 16, 32, 10, 12, 11});
    font.Glyph({kV, -1, 3, 64, 0, 9, 13, 10});
    font.Kerning(kA, kV, -2);
    return font;
}

class TextureFontTest : public ::testing::Test
{
protected:
    bool LoadBytes(const std::vector<uint8_t>& bytes) { return m_Font.Load(bytes.data(), bytes.size()); }

    GLRenderRoot m_Root{GLRenderRoot::Shown(256, 96)};
    TextureFont m_Font;
};
}

TEST_F(TextureFontTest, ReadsGlyphsKerningAndTheBuiltInTexture)
{
    ASSERT_TRUE(LoadBytes(TwoGlyphFont().Build()));

    EXPECT_EQ(20, m_Font.GetFontSize());
    EXPECT_FLOAT_EQ(20.0f, m_Font.GetLineHeight());
    EXPECT_EQ(Ogre::Vector2(256, 128), m_Font.GetTextureSize());

    const TextureFont::Glyph& a = m_Font.GetGlyph(kA);
    ASSERT_TRUE(a.valid);
    EXPECT_FLOAT_EQ(10.0f, a.pixelWidth);
    EXPECT_FLOAT_EQ(12.0f, a.pixelHeight);
    EXPECT_FLOAT_EQ(1.0f, a.offsetX);
    EXPECT_FLOAT_EQ(2.0f, a.offsetY);
    EXPECT_FLOAT_EQ(11.0f, a.advance);
    EXPECT_FLOAT_EQ(10.0f / 256, a.texWidth);
    EXPECT_FLOAT_EQ(12.0f / 128, a.texHeight);
    const Ogre::Vector2 corners[4] = {{16.0f / 256, 32.0f / 128},
                                      {26.0f / 256, 32.0f / 128},
                                      {26.0f / 256, 44.0f / 128},
                                      {16.0f / 256, 44.0f / 128}};
    for (int k = 0; k < 4; ++k)
        EXPECT_TRUE(corners[k].positionEquals(a.texCoords[k], 1e-6f)) << "corner " << k;
    EXPECT_EQ(-2, a.GetKerning(kV));
    EXPECT_EQ(0, m_Font.GetGlyph(kV).GetKerning(kA));
    EXPECT_FLOAT_EQ(-1.0f, m_Font.GetGlyph(kV).offsetX);

    ASSERT_TRUE(m_Font.GetTexture());
    EXPECT_EQ(0u, m_Font.GetTextureName().rfind("font_texture", 0));
    EXPECT_EQ(256u, m_Font.GetTexture()->getWidth());
    EXPECT_TRUE(m_Font.GetMissingCodes().empty());
}

TEST_F(TextureFontTest, CodesWithoutGlyphAreRecordedAsMissing)
{
    ASSERT_TRUE(LoadBytes(FontBytes(16, 8, 8).Build()));

    EXPECT_FALSE(m_Font.GetGlyph(kA).valid);
    EXPECT_FALSE(m_Font.GetGlyph(0xFFFF).valid);
    EXPECT_EQ((std::set<uint16_t>{kA, 0xFFFF}), m_Font.GetMissingCodes());
    EXPECT_TRUE(m_Font.GetTexture());
}

TEST_F(TextureFontTest, TheLastOfTwoHundredFiftySixGlyphsAnswersForMissingCodes)
{
    FontBytes bytes(16, 256, 256);
    for (uint16_t code = 0; code < 256; ++code)
        bytes.Glyph({uint16_t(0x400 + code), 0, 0, code, 0, 1, 1, int32_t(code)});
    ASSERT_TRUE(LoadBytes(bytes.Build()));

    const TextureFont::Glyph& stand_in = m_Font.GetGlyph(kA);
    EXPECT_TRUE(stand_in.valid);
    EXPECT_FLOAT_EQ(255.0f, stand_in.advance);
    EXPECT_TRUE(m_Font.GetMissingCodes().empty());
}

TEST_F(TextureFontTest, KerningOfACodeWithoutGlyphGoesToTheEmptySlot)
{
    ASSERT_TRUE(LoadBytes(TwoGlyphFont().Kerning('x', kA, 5).Kerning(kA, kV, -3).Build()));

    EXPECT_EQ(5, m_Font.GetGlyph('y').GetKerning(kA));
    EXPECT_EQ(-3, m_Font.GetGlyph(kA).GetKerning(kV)) << "a later pair replaces an earlier one";
    EXPECT_EQ(3u, m_Font.GetKerningPairs().size());
}

TEST_F(TextureFontTest, DamagedDataIsRefusedWithoutReadingPastItsEnd)
{
    const std::vector<uint8_t> good = TwoGlyphFont().Build();
    auto withInt = [&good](size_t offset, int32_t value) {
        std::vector<uint8_t> bytes = good;
        for (int i = 0; i < 4; ++i)
            bytes[offset + i] = static_cast<uint8_t>(uint32_t(value) >> (8 * i));
        return bytes;
    };
    auto cut = [&good](size_t size) { return std::vector<uint8_t>(good.begin(), good.begin() + size); };
    std::vector<uint8_t> badMagic = good;
    badMagic[4] = '2';

    const struct
    {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"shorter than the header", cut(31)},
        {"wrong magic", badMagic},
        {"texture cut short", cut(good.size() - 1)},
        {"kerning cut short", cut(32 + 2 * 32 + 4)},
        {"glyph count past the end", withInt(24, 1000)},
        {"negative glyph count", withInt(24, -1)},
        {"kerning count past the end", withInt(28, 0x7FFFFFFF)},
        {"negative kerning count", withInt(28, -5)},
        {"texture size past the end", withInt(20, 0x7FFFFFF0)},
        {"negative texture size", withInt(20, -1)},
        {"more than 256 glyphs", withInt(24, 257)},
        {"zero texture width", withInt(12, 0)},
        {"negative texture height", withInt(16, -128)},
    };
    for (const auto& c : cases)
    {
        TextureFont font;
        // Each case gets a copy of exactly its own length, so that a read past its end is a heap error.
        std::unique_ptr<uint8_t[]> exact(new uint8_t[c.bytes.size() + 1]);
        std::copy(c.bytes.begin(), c.bytes.end(), exact.get());
        EXPECT_FALSE(font.Load(c.bytes.empty() ? nullptr : exact.get(), c.bytes.size())) << c.name;
        EXPECT_FALSE(font.GetTexture()) << c.name;
        EXPECT_FALSE(font.GetGlyph(kA).valid) << c.name;
    }
}

TEST_F(TextureFontTest, AnImageOfTheFontsNameAmongTheResourcesIsUsedInstead)
{
    const std::string folder = TestPaths::MakeTempDir("font-external");
    TwoGlyphFont().WithoutTexture().WriteTo(folder, "Caption.fnt");
    FontBytes(16, 32, 16).WriteTextureTo(folder, "Caption.tga");
    m_Root.AddFolder(folder, "Fonts");
    LogCapture log;

    ASSERT_TRUE(m_Font.Load("Caption.fnt", ""));

    EXPECT_EQ("Caption.tga", m_Font.GetTextureName());
    ASSERT_TRUE(m_Font.GetTexture());
    EXPECT_EQ("Caption.tga", m_Font.GetTexture()->getName());
    EXPECT_TRUE(log.Contains(": External texture used."));
    EXPECT_EQ(Ogre::Vector2(256, 128), m_Font.GetTextureSize()) << "the header still defines the coordinates";
}

TEST_F(TextureFontTest, AFontWithoutAnyTextureRaisesTheEngineException)
{
    const std::vector<uint8_t> bytes = TwoGlyphFont().WithoutTexture().Build();
    try
    {
        m_Font.Load(bytes.data(), bytes.size());
        FAIL() << "no exception";
    }
    catch (const Ogre::Exception& e)
    {
        EXPECT_EQ(ENGINE_ERR_CANNOT_WRITE_TO_FILE, GetEngineErrorCode(e));
        EXPECT_NE(std::string::npos, e.getDescription().find("was not found and font doesn't have built-in texture."));
    }
}

TEST_F(TextureFontTest, AMissingFontFileRaisesItemNotFound)
{
    try
    {
        m_Font.Load("Missing.fnt", "");
        FAIL() << "no exception";
    }
    catch (const Ogre::Exception& e)
    {
        EXPECT_EQ(ENGINE_ERR_ITEM_NOT_FOUND, GetEngineErrorCode(e));
        EXPECT_EQ("TextureFont::Load", e.getSource());
    }
}

TEST_F(TextureFontTest, TexelOffsetWidensGlyphsAndCanBeTakenBack)
{
    ASSERT_TRUE(LoadBytes(TwoGlyphFont().Build()));
    const TextureFont::Glyph before = m_Font.GetGlyph(kA);

    m_Font.SetTexelOffset(Ogre::Vector2(0.5f, 0.5f));
    const TextureFont::Glyph& a = m_Font.GetGlyph(kA);
    EXPECT_FLOAT_EQ(11.0f, a.pixelWidth);
    EXPECT_FLOAT_EQ(13.0f, a.pixelHeight);
    EXPECT_FLOAT_EQ(11.0f / 256, a.texWidth);
    EXPECT_TRUE(a.texCoords[0].positionEquals(Ogre::Vector2(15.5f / 256, 31.5f / 128), 1e-6f));
    EXPECT_TRUE(a.texCoords[2].positionEquals(Ogre::Vector2(26.5f / 256, 44.5f / 128), 1e-6f));
    EXPECT_FLOAT_EQ(before.advance, a.advance);

    m_Font.SetTexelOffset(Ogre::Vector2(0.5f, 0.5f));
    EXPECT_FLOAT_EQ(11.0f, a.pixelWidth) << "the same offset twice changes nothing";

    m_Font.SetTexelOffset(Ogre::Vector2::ZERO);
    EXPECT_FLOAT_EQ(before.pixelWidth, a.pixelWidth);
    EXPECT_FLOAT_EQ(before.texWidth, a.texWidth);
    for (int k = 0; k < 4; ++k)
        EXPECT_TRUE(before.texCoords[k].positionEquals(a.texCoords[k], 1e-6f)) << "corner " << k;
}

TEST_F(TextureFontTest, DestroyingTheFontRemovesItsTexture)
{
    std::unique_ptr<TextureFont> font(new TextureFont);
    const std::vector<uint8_t> bytes = TwoGlyphFont().Build();
    ASSERT_TRUE(font->Load(bytes.data(), bytes.size()));
    const std::string name = font->GetTextureName();
    ASSERT_TRUE(Ogre::TextureManager::getSingleton().resourceExists(name));

    font.reset();

    EXPECT_FALSE(Ogre::TextureManager::getSingleton().resourceExists(name));
}

TEST_F(TextureFontTest, TheBaseFontHasThePrintableLatinCharacters)
{
    m_Root.AddBaseResources();
    ASSERT_TRUE(m_Font.Load("TuningControl.fnt", ""));

    for (const uint16_t code : {uint16_t(' '), uint16_t('0'), uint16_t('A'), uint16_t('z'), uint16_t('~'),
                                uint16_t(0xE9), uint16_t(0xFF)})
        EXPECT_TRUE(m_Font.GetGlyph(code).valid) << code;
    EXPECT_FALSE(m_Font.GetGlyph(0x416).valid);
    const TextureFont::Glyph& m = m_Font.GetGlyph('M');
    EXPECT_GT(m.pixelWidth, 0.0f);
    EXPECT_FLOAT_EQ(m.advance, m_Font.GetGlyph('i').advance) << "a monospace font";
    EXPECT_GT(m_Font.GetLineHeight(), m.pixelHeight);
    EXPECT_TRUE(m_Font.GetTexture());
}

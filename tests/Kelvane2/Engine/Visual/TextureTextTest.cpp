#include "FontBytes.h"
#include "GLRenderRoot.h"

#include <LogCapture.h>
#include <TestPaths.h>

#include <TextureFont.h>
#include <TextureText.h>

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreHardwarePixelBuffer.h>
#include <OgreMaterialManager.h>
#include <OgreMesh.h>
#include <OgreRoot.h>
#include <OgreRenderTexture.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>
#include <OgreTextureManager.h>
#include <OgreViewport.h>

#include <gtest/gtest.h>

#include <memory>

namespace
{
const unsigned int kTextureTextWidth = 256;
const unsigned int kTextureTextHeight = 96;

// Solid blocks: 'A' and 'V', 8 by 16 pixels, advancing 20.
FontBytes BlockFont()
{
    FontBytes font(16, 64, 32);
    font.Glyph({'A', 0, 0, 0, 0, 8, 16, 20});
    font.Glyph({'V', 0, 0, 16, 0, 8, 16, 20});
    return font;
}

// The first and last lit column of a row, or (-1, -1).
std::pair<int, int> LitColumns(const std::vector<uint8_t>& pixels, unsigned int row)
{
    std::pair<int, int> range(-1, -1);
    for (unsigned int x = 0; x < kTextureTextWidth; ++x)
    {
        if (!IsLit(pixels, kTextureTextWidth, x, row))
            continue;
        if (range.first < 0)
            range.first = static_cast<int>(x);
        range.second = static_cast<int>(x);
    }
    return range;
}

class TextureTextTest : public ::testing::Test
{
protected:
    TextureTextTest()
        : m_Root(GLRenderRoot::Shown(kTextureTextWidth, kTextureTextHeight))
    {
        m_Root.AddBaseResources();
    }

    void UseFont(const FontBytes& bytes)
    {
        const std::vector<uint8_t> data = bytes.Build();
        m_Font.reset(new TextureFont);
        ASSERT_TRUE(m_Font->Load(data.data(), data.size()));
        m_Text.m_Font = m_Font.get();
        m_Text.SetTextureFiltering(Ogre::TFO_NONE);
    }

    // Draws one frame with the queued text and reads it back.
    std::vector<uint8_t> Draw()
    {
        m_Text.Update();
        m_Root.RenderFrame();
        return m_Root.ReadPixels();
    }

    GLRenderRoot m_Root;
    std::unique_ptr<TextureFont> m_Font;
    TextureText m_Text{m_Root.GetSceneManager()};
};
}

TEST_F(TextureTextTest, TheFirstUpdateBuildsAHiddenMeshForAThousandGlyphs)
{
    UseFont(BlockFont());
    m_Text.Update();

    EXPECT_EQ(1000, m_Text.GetCapacity());
    ASSERT_NE(nullptr, m_Text.GetEntity());
    EXPECT_FALSE(m_Text.GetEntity()->getVisible());
    EXPECT_EQ(101, m_Text.GetEntity()->getRenderQueueGroup());

    // Mesh, material and entity take three consecutive numbers of the name counter.
    const std::string mesh = m_Text.GetEntity()->getMesh()->getName();
    ASSERT_EQ(0u, mesh.rfind("font_mesh", 0));
    const int first = std::stoi(mesh.substr(9));
    EXPECT_EQ("Font" + std::to_string(first + 1), m_Text.GetMaterialName());
    EXPECT_EQ("font_entity" + std::to_string(first + 2), m_Text.GetEntity()->getName());
}

TEST_F(TextureTextTest, TheMeshGrowsWhenTheQueueReachesItsCapacity)
{
    UseFont(BlockFont());
    m_Text.Update();
    const std::wstring line(500, L'A');
    m_Text.AddText(0, 0, line, Ogre::ColourValue::White, 1.0f, false);
    m_Text.AddText(0, 20, line, Ogre::ColourValue::White, 1.0f, false);
    ASSERT_EQ(1000, m_Text.GetQueuedCharacters());

    m_Text.Update();

    EXPECT_EQ(2000, m_Text.GetCapacity());
    EXPECT_EQ(1000, m_Text.GetDrawnGlyphs());
    EXPECT_TRUE(m_Text.GetEntity()->getVisible());
}

TEST_F(TextureTextTest, MoreTextThanSixteenBitIndicesAddressIsCutAtTheLimit)
{
    UseFont(BlockFont());
    m_Text.AddText(0, 0, std::wstring(20000, L'A'), Ogre::ColourValue::White, 0.01f, false);

    m_Text.Update();
    m_Text.Update();

    EXPECT_EQ(TextureText::kMaxGlyphs, m_Text.GetCapacity());
    EXPECT_EQ(TextureText::kMaxGlyphs, m_Text.GetDrawnGlyphs());
    m_Root.RenderFrame();
}

TEST_F(TextureTextTest, MeasuresAdvancesAndKerningTimesTheScale)
{
    UseFont(BlockFont().Kerning('A', 'V', -2));
    const struct
    {
        const wchar_t* text;
        float scale;
        float width;
    } cases[] = {
        {L"", 1.0f, 0.0f},         {L"A", 1.0f, 20.0f},     {L"AV", 0.5f, 19.0f},  {L"VA", 1.0f, 40.0f},
        {L"AxV", 1.0f, 40.0f},     {L"xxx", 2.0f, 0.0f},    {L"AV", 0.25f, 9.5f},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(c.width, m_Text.MeasureText(c.text, c.scale)) << "\"" << c.text << "\" at " << c.scale;

    EXPECT_EQ(9, m_Text.AddText(0, 0, L"AV", Ogre::ColourValue::White, 0.25f, true)) << "truncated to an integer";
    EXPECT_EQ(0, m_Text.AddText(0, 0, L"AV", Ogre::ColourValue::White, 0.25f, false));
    EXPECT_EQ(4, m_Text.GetQueuedCharacters());
}

TEST_F(TextureTextTest, TransparentLinesAreNotQueued)
{
    UseFont(BlockFont());
    EXPECT_EQ(0, m_Text.AddText(0, 0, L"AV", Ogre::ColourValue(1, 1, 1, 0), 1.0f, true));
    EXPECT_EQ(0, m_Text.GetQueuedCharacters());

    m_Text.Update();
    EXPECT_FALSE(m_Text.GetEntity()->getVisible());
}

TEST_F(TextureTextTest, CharactersBeyondTheBasicPlaneCountAsTwoUnits)
{
    UseFont(BlockFont());
    m_Text.AddText(0, 0, L"A\U0001F600V", Ogre::ColourValue::White, 1.0f, false);
    EXPECT_EQ(4, m_Text.GetQueuedCharacters());

    m_Text.Update();
    EXPECT_EQ(2, m_Text.GetDrawnGlyphs());
}

TEST_F(TextureTextTest, GlyphsArePlacedByAdvanceKerningAndScale)
{
    UseFont(BlockFont().Kerning('A', 'V', -2));
    m_Text.AddText(10, 10, L"AV", Ogre::ColourValue::White, 0.5f, false);
    m_Text.AddText(10, 40, L"AxV", Ogre::ColourValue::White, 0.5f, false);
    m_Text.AddText(10, 70, L"VA", Ogre::ColourValue::White, 1.0f, false);
    const std::vector<uint8_t> pixels = Draw();

    // Scale 0.5: 'A' covers x 10 to 14; 'V' starts at 10 + (20 - 2) * 0.5 = 19, one pixel left of 20.
    EXPECT_EQ(std::make_pair(10, 22), LitColumns(pixels, 12));
    EXPECT_FALSE(IsLit(pixels, kTextureTextWidth, 14, 12));
    EXPECT_TRUE(IsLit(pixels, kTextureTextWidth, 19, 12));
    EXPECT_FALSE(IsLit(pixels, kTextureTextWidth, 18, 12));
    // A code without glyph takes no room; the kerning from the glyph before it still applies.
    EXPECT_EQ(std::make_pair(10, 22), LitColumns(pixels, 42));
    // Rows: y 10 to 18 at scale 0.5, nothing between the lines.
    EXPECT_TRUE(IsLit(pixels, kTextureTextWidth, 11, 17));
    EXPECT_FALSE(IsLit(pixels, kTextureTextWidth, 11, 18));
    EXPECT_FALSE(IsLit(pixels, kTextureTextWidth, 11, 9));
    // No kerning for (V, A); scale 1.
    EXPECT_EQ(std::make_pair(10, 37), LitColumns(pixels, 80));
    EXPECT_EQ(std::make_pair(-1, -1), LitColumns(pixels, 90));
}

TEST_F(TextureTextTest, GlyphsShowTheirTextureUprightInWindowsAndRenderTextures)
{
    // One glyph showing the whole texture, whose upper half alone is opaque.
    UseFont(FontBytes(32, 8, 32).OpaqueRows(16).Glyph({'T', 0, 0, 0, 0, 8, 32, 10}));
    m_Text.AddText(10, 10, L"T", Ogre::ColourValue::White, 1.0f, false);
    m_Text.Update();

    const Ogre::TexturePtr texture = Ogre::TextureManager::getSingleton().createManual(
        "TextTarget", "General", Ogre::TEX_TYPE_2D, kTextureTextWidth, kTextureTextHeight, 0, Ogre::PF_BYTE_RGBA, Ogre::TU_RENDERTARGET);
    Ogre::RenderTarget* target = texture->getBuffer()->getRenderTarget();
    target->addViewport(m_Root.GetCamera())->setBackgroundColour(Ogre::ColourValue::Black);
    target->update();
    m_Root.RenderFrame();

    for (const auto& pixels : {m_Root.ReadPixels(), m_Root.ReadPixels(target)})
    {
        EXPECT_TRUE(IsLit(pixels, kTextureTextWidth, 14, 12));
        EXPECT_TRUE(IsLit(pixels, kTextureTextWidth, 14, 24));
        EXPECT_FALSE(IsLit(pixels, kTextureTextWidth, 14, 28));
        EXPECT_FALSE(IsLit(pixels, kTextureTextWidth, 14, 40));
    }
}

TEST_F(TextureTextTest, ClearEmptiesTheQueueAndHidesTheText)
{
    UseFont(BlockFont());
    m_Text.AddText(10, 10, L"AV", Ogre::ColourValue::White, 1.0f, false);
    ASSERT_NE(-1, LitColumns(Draw(), 12).first);

    m_Text.Clear();
    EXPECT_EQ(0, m_Text.GetQueuedCharacters());
    const std::vector<uint8_t> pixels = Draw();
    EXPECT_FALSE(m_Text.GetEntity()->getVisible());
    EXPECT_EQ(-1, LitColumns(pixels, 12).first);
}

TEST_F(TextureTextTest, AFontWithoutOutlineLeavesOnlyTheMainPass)
{
    UseFont(BlockFont());
    m_Text.Update();

    const Ogre::MaterialPtr material = Ogre::MaterialManager::getSingleton().getByName(m_Text.GetMaterialName());
    ASSERT_TRUE(material);
    ASSERT_EQ(1u, material->getTechnique(0)->getNumPasses());
    EXPECT_EQ("Main", material->getTechnique(0)->getPass(0)->getName());
    EXPECT_EQ(m_Font->GetTextureName(),
              material->getTechnique(0)->getPass(0)->getTextureUnitState(0)->getTextureName());
}

TEST_F(TextureTextTest, AnOutlineTextureThatCannotBeFoundIsLoggedAndThePassKept)
{
    const std::string folder = TestPaths::MakeTempDir("outline-font");
    BlockFont().WriteTo(folder, "Outlined.fnt");
    m_Root.AddFolder(folder, "Fonts");
    m_Font.reset(new TextureFont);
    ASSERT_TRUE(m_Font->Load("Outlined.fnt", "Outline.tga"));
    m_Text.m_Font = m_Font.get();
    LogCapture log;

    m_Text.Update();

    EXPECT_TRUE(log.Contains("Error: Texture Outline.tga not found."));
    const Ogre::MaterialPtr material = Ogre::MaterialManager::getSingleton().getByName(m_Text.GetMaterialName());
    EXPECT_EQ(2u, material->getTechnique(0)->getNumPasses());
}

TEST_F(TextureTextTest, DrawsTheBaseFontWhereTheTextIsAndNowhereElse)
{
    m_Font.reset(new TextureFont);
    ASSERT_TRUE(m_Font->Load("TuningControl.fnt", ""));
    m_Text.m_Font = m_Font.get();
    const TextureFont& font = *m_Font;

    const float x = 20.0f;
    const float y = 20.0f;
    const float scale = 0.8f;
    const int width = m_Text.AddText(x, y, L"42 FPS", Ogre::ColourValue(1.0f, 0.647f, 0.0f, 1.0f), scale, true);
    ASSERT_GT(width, 40);
    const float bottom = y + font.GetLineHeight() * scale;
    const std::vector<uint8_t> pixels = Draw();

    int inside = 0;
    int outside = 0;
    for (unsigned int py = 0; py < kTextureTextHeight; ++py)
    {
        for (unsigned int px = 0; px < kTextureTextWidth; ++px)
        {
            if (!IsLit(pixels, kTextureTextWidth, px, py))
                continue;
            const bool inBox = px >= x && px <= x + width && py >= y && py <= bottom;
            ++(inBox ? inside : outside);
            if (inBox)
            {
                const uint8_t* rgb = &pixels[(py * kTextureTextWidth + px) * 4];
                EXPECT_GE(rgb[0], rgb[1]) << "orange: more red than green";
                EXPECT_LT(rgb[2], 32) << "orange: no blue";
            }
        }
    }
    EXPECT_GT(inside, 100);
    EXPECT_EQ(0, outside);
}

TEST_F(TextureTextTest, TextAtAWorldPositionIsPlacedAtItsScreenPoint)
{
    UseFont(BlockFont());
    Ogre::Camera* camera = m_Root.GetCamera();
    camera->getParentSceneNode()->setPosition(0, 0, 10);

    m_Text.AddTextAtPosition(Ogre::Vector3::ZERO, "A", 1.0f);
    EXPECT_EQ(0, m_Text.GetQueuedCharacters()) << "no viewport is being rendered yet";

    m_Root.RenderFrame();
    m_Text.AddTextAtPosition(Ogre::Vector3::ZERO, "A\xE9", 1.0f);
    EXPECT_EQ(2, m_Text.GetQueuedCharacters());
    const std::vector<uint8_t> pixels = Draw();

    EXPECT_EQ(std::make_pair(int(kTextureTextWidth / 2), int(kTextureTextWidth / 2 + 7)), LitColumns(pixels, kTextureTextHeight / 2 + 8));
    EXPECT_TRUE(m_Font->GetMissingCodes().count(0xFFE9)) << "bytes above 127 become sign-extended code units";
}

TEST_F(TextureTextTest, DestroyingTheTextTakesItsEntityOffTheScene)
{
    UseFont(BlockFont());
    std::unique_ptr<TextureText> text(new TextureText(m_Root.GetSceneManager()));
    text->m_Font = m_Font.get();
    text->AddText(10, 10, L"A", Ogre::ColourValue::White, 1.0f, false);
    text->Update();
    const std::string entity = text->GetEntity()->getName();

    text.reset();

    EXPECT_FALSE(m_Root.GetSceneManager()->hasEntity(entity));
    m_Root.RenderFrame();
    EXPECT_EQ(-1, LitColumns(m_Root.ReadPixels(), 12).first);
}

TEST_F(TextureTextTest, TheTextKeepsToItsSceneWhileAnotherSceneComesAndGoes)
{
    UseFont(BlockFont());
    m_Root.GetCamera()->getParentSceneNode()->setPosition(0, 0, 10);
    // Its name sorts before the text's scene, as a loading scene's may.
    Ogre::SceneManager* other = Ogre::Root::getSingleton().createSceneManager("DefaultSceneManager", "A loading scene");
    m_Root.RenderFrame();

    m_Text.AddTextAtPosition(Ogre::Vector3::ZERO, "A", 1.0f);
    m_Text.Update();
    const Ogre::SceneManager* textScene = m_Text.GetEntity()->_getManager();
    Ogre::Root::getSingleton().destroySceneManager(other);

    EXPECT_EQ(1, m_Text.GetQueuedCharacters());
    ASSERT_EQ(m_Root.GetSceneManager(), textScene);
    EXPECT_EQ(std::make_pair(int(kTextureTextWidth / 2), int(kTextureTextWidth / 2 + 7)), LitColumns(Draw(), kTextureTextHeight / 2 + 8));
}

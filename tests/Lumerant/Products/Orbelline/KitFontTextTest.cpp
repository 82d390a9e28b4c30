// The kit's caption font drawn as the globe draws it: a path text bent along
// an arc and a two-line screen caption, each with its outline pass.
#include "TextFixture.h"

#include "Orbelline/Captions/CaptionBatch.h"
#include "Orbelline/Captions/StaticText3D.h"

#include <OgreCamera.h>
#include <OgreViewport.h>

#include <gtest/gtest.h>

#include <cmath>

namespace
{
class KitFontTextTest : public TextFixture
{
protected:
    KitFontTextTest()
    {
        m_Render.AddFolder(TestPaths::BinDir() + "/Resources/OrbellineLite/Fonts", "KitFonts");
        m_KitFont = std::make_unique<TextureFont>();
        EXPECT_TRUE(m_KitFont->Load("UTF16Font.fnt", "OutlineUTF16Font.tga"));
        m_Render.GetViewport()->setBackgroundColour(Ogre::ColourValue(0.05f, 0.15f, 0.4f));
    }

    // Pixels of about that colour in the last frame.
    size_t CountColour(uint8_t r, uint8_t g, uint8_t b)
    {
        const std::vector<uint8_t> pixels = m_Render.ReadPixels();
        size_t count = 0;
        for (size_t at = 0; at + 3 < pixels.size(); at += 4)
            if (std::abs(pixels[at] - r) < 60 && std::abs(pixels[at + 1] - g) < 60 && std::abs(pixels[at + 2] - b) < 60)
                ++count;
        return count;
    }

    std::unique_ptr<TextureFont> m_KitFont;
};
}

TEST_F(KitFontTextTest, APathTextAndACaptionShowTheirGlyphsWithOutlines)
{
    Orbelline3D::CStaticText3D text(Scene(), m_KitFont.get(), nullptr, "", "StaticText3D");
    CSpline arc(10);
    for (int i = 0; i <= 12; ++i)
    {
        const float angle = Ogre::Math::PI * (0.8f - 0.6f * static_cast<float>(i) / 12.0f);
        arc.AddPoint(Ogre::Vector3(45 * std::cos(angle), 45 * std::sin(angle) - 20, -100), false);
    }
    const auto handle = text.AddText(arc, Ogre::Vector3::ZERO, Ogre::Vector3(0, 0, 1), L"Gulf Stream",
                                     Ogre::ColourValue(1, 1, 0, 1), false, 0.05f, 0.95f, 0.0f);
    text.Build();
    text.SetShadowColor(Ogre::ColourValue(0, 0, 0, 1));

    Orbelline3D::CCaptionBatch captions(Scene(), m_KitFont.get(), "", "OrbellineText");
    const auto caption = captions.AddCaption(L"Lake_Geneva", Ogre::ColourValue(1, 1, 1, 1),
                                             Orbelline3D::CCaptionBatch::kCentreHorizontally, false);
    captions.Build();
    captions.SetShadowColor(Ogre::ColourValue(0, 0, 0, 1));

    text.SetTextAlpha(handle, 1.0f);
    text.Update();
    const float position[2] = {64, 84};
    captions.SetCaptionParameters(caption, position, 18.0f, 1.0f, 1.0f);
    captions.Update();
    m_Render.RenderFrame();
    SaveShot("KitFontTexts.png");
    EXPECT_GT(CountColour(255, 255, 0), 15u) << "the path text's glyphs";
    EXPECT_GT(CountColour(255, 255, 255), 20u) << "the caption's glyphs";
    EXPECT_GT(CountColour(0, 0, 0), 20u) << "the outlines";
}

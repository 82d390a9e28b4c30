#include "EffectTestScene.h"

#include <CGlowManual.h>
#include <CGlowOgre.h>
#include <GlowVisibilityMask.h>
#include <LogCapture.h>
#include <TuningControl.h>

#include <OgreEntity.h>
#include <OgreHardwarePixelBuffer.h>
#include <OgreMaterial.h>
#include <OgreRenderTexture.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>

#include <gtest/gtest.h>

#include <memory>

namespace
{
const unsigned int kSide = 128;

class GlowTest : public ::testing::Test
{
protected:
    ~GlowTest() override { ReleaseAllGlowVisibilityFlags(); }

    // A glow over the whole window, tuned to a wide blur and one additive quad.
    void InitGlow(CGlow& glow)
    {
        ASSERT_TRUE(glow.Init(m_Scene.GetSceneManager(), m_Scene.GetCamera(), kSide, kSide, 0));
        glow.AddToTuningControl(&m_Tuning, "Glow");
        m_Tuning.SetParameter("Glow.TotalBlur", 300.0f);
        m_Tuning.SetParameter("Glow.NumAdds", 1.0f);
    }

    EffectTestScene m_Scene{kSide, kSide};
    TuningControl m_Tuning;
};
}

TEST_F(GlowTest, EachEngineGlowTakesAVisibilityBitUntilItGoes)
{
    {
        CGlowOgre first;
        CGlowOgre second;
        EXPECT_EQ(1u << 8, first.GetVisibilityMask());
        EXPECT_EQ(1u << 9, second.GetVisibilityMask());
        EXPECT_EQ(0x3FFu, GlowVisibilityMask.load());
    }
    EXPECT_EQ(0xFFu, GlowVisibilityMask.load());

    for (int i = 0; i < 24; ++i)
        TakeGlowVisibilityFlag();
    CGlowOgre late;
    EXPECT_EQ(0u, late.GetVisibilityMask());
}

TEST_F(GlowTest, AGivenMaskReturnsTheOwnBit)
{
    CGlowOgre glow;
    glow.SetVisibilityMask(1u << 20);
    EXPECT_EQ(0xFFu, GlowVisibilityMask.load());
    EXPECT_EQ(1u << 20, glow.GetVisibilityMask());
}

TEST_F(GlowTest, TuningSetsTheBlurAndTheNumberOfQuads)
{
    CGlowManual glow;
    InitGlow(glow);
    EXPECT_EQ(300, glow.GetTotalBlur());

    m_Tuning.SetParameter("Glow.NumAdds", 3.7f);
    EXPECT_EQ(3u, glow.GetNumAdds());
    m_Tuning.SetParameter("Glow.NumAdds", 0.0f);
    EXPECT_EQ(0u, glow.GetNumAdds());
    EXPECT_EQ(0.1f, m_Tuning.GetParameter("Glow.ViewportExtents.Bottom", 5.0f).Value);
}

TEST_F(GlowTest, TheEngineGlowReportsWhatItCannotDo)
{
    LogCapture log;
    CGlowOgre glow;
    InitGlow(glow);

    EXPECT_TRUE(log.Contains("CGlowOgre::SetViewportExtents(float, float, float, float): Not implemented!"));
    EXPECT_TRUE(log.Contains("CGlowOgre::SetOptimizationEnabled(bool): Not implemented!"));
}

TEST_F(GlowTest, TheOptimisedRegionFillsTheGlowTexture)
{
    struct Case
    {
        CGlowManual::Region region;
        float scale, offset;
    };
    const Case cases[] = {{{0.25f, 0.75f, 0.25f, 0.75f}, 2.0f, 0.0f}, {{0.0f, 0.5f, 0.0f, 1.0f}, 2.0f, 1.0f}};
    for (const Case& c : cases)
    {
        const Ogre::Matrix4 remap = c.region.ProjectionRemap();
        EXPECT_FLOAT_EQ(c.scale, remap[0][0]);
        EXPECT_FLOAT_EQ(c.offset, remap[0][3]);
    }
    EXPECT_EQ(Ogre::Vector4(-0.5f, 0.5f, 0.5f, -0.5f), cases[0].region.QuadCorners());
}

TEST_F(GlowTest, AGlowObjectIsNeverAnOccluder)
{
    Ogre::Entity* lamp = m_Scene.AddSquare(Ogre::Vector3(0.0f, 0.0f, -3.0f), 1.0f, Ogre::ColourValue::White);
    CGlowManual manual;
    CGlowOgre engine;
    for (CGlow* glow : {static_cast<CGlow*>(&manual), static_cast<CGlow*>(&engine)})
    {
        glow->AddGlowObject(lamp);
        glow->AddOccluder(lamp);
        EXPECT_TRUE(glow->GetOccluders().empty());
    }
}

TEST_F(GlowTest, ALampGlowsAroundItselfUnlessSomethingCoversIt)
{
    for (const bool engineDrawn : {false, true})
    {
        for (const bool covered : {false, true})
        {
            SCOPED_TRACE(std::string(engineDrawn ? "engine glow" : "manual glow") + (covered ? ", covered" : ""));
            m_Scene.GetSceneManager()->destroyAllEntities();
            std::unique_ptr<CGlow> glow(engineDrawn ? static_cast<CGlow*>(new CGlowOgre) : new CGlowManual);
            InitGlow(*glow);
            Ogre::Entity* lamp = m_Scene.AddSquare(Ogre::Vector3(0.0f, 0.0f, -3.0f), 1.0f, Ogre::ColourValue::White);
            glow->AddGlowObject(lamp);
            if (covered)
                glow->AddOccluder(
                    m_Scene.AddSquare(Ogre::Vector3(0.0f, 0.0f, -2.0f), 1.5f, Ogre::ColourValue::Black));

            if (engineDrawn)
                glow->GetTexture()->getBuffer()->getRenderTarget()->update();
            glow->Update();
            m_Scene.RenderFrame();

            // The lamp spans pixels 53 to 74, the cover 32 to 96: 6 pixels off the lamp's edge.
            const std::vector<uint8_t> pixels = m_Scene.ReadPixels();
            const uint8_t beside = RedAt(pixels, kSide, 80, kSide / 2);
            if (covered)
                EXPECT_EQ(0, beside);
            else
                EXPECT_GT(beside, 8);
            EXPECT_EQ(0, RedAt(pixels, kSide, 4, 4)) << "far from the lamp";
        }
    }
}

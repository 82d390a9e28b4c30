#include "EffectTestScene.h"

#include <CGlobalTimer.h>
#include <LensFlareSprite.h>
#include <LensFlaresSystem.h>
#include <MeshUtil.h>
#include <SpanModeCameraControl.h>
#include <TuningControl.h>

#include <OgreEntity.h>
#include <OgreHardwarePixelBuffer.h>
#include <OgreRenderTexture.h>
#include <OgreTimer.h>

#include <gtest/gtest.h>

#include <memory>

namespace
{
const unsigned int kLensFlaresSide = 128;

class LensFlaresTest : public ::testing::Test
{
protected:
    LensFlaresTest()
        : m_FlareTexture(m_Scene.MakeTexture(4, 4, std::vector<uint8_t>(48, 255)))
    {
    }

    // A light 50 units ahead, offset to the right by offsetX.
    void MakeFlares(float offsetX, int count)
    {
        m_Flares.reset(new LensFlaresSystem(m_Scene.GetSceneManager(), Ogre::Vector3(offsetX, 0.0f, -50.0f), 1.0f,
                                            1.0f));
        for (int i = 0; i < count; ++i)
            m_Flares->AddFlare(m_FlareTexture->getName(), 0.0f, 0.5f);
        m_Flares->AddToTuningControl("Sun.", &m_Tuning);
    }

    // Full strength even for a light straight ahead.
    void IgnoreTheViewAngle()
    {
        m_Tuning.SetParameter("Sun.HideAngleMin", -10.0f);
        m_Tuning.SetParameter("Sun.HideAngleMax", -5.0f);
    }

    // One frame at engine time t: update, draw, test the light, place the sprites.
    void Frame(double t)
    {
        m_Clock.total = t;
        m_Flares->Update(m_Scene.GetCamera());
        m_Scene.RenderFrame();
        m_Flares->TestOcclusion(m_Scene.GetCamera(), m_Scene.GetViewport());
        m_Flares->Render(m_Scene.GetCamera(), m_Scene.GetViewport());
    }

    EffectTestScene m_Scene{kLensFlaresSide, kLensFlaresSide};
    Ogre::Timer m_EngineTimer;
    CGlobalTimer m_Clock{&m_EngineTimer};
    TuningControl m_Tuning;
    Ogre::TexturePtr m_FlareTexture;
    std::unique_ptr<LensFlaresSystem> m_Flares;
};
}

TEST_F(LensFlaresTest, EachFlareIsTunedUnderItsNumber)
{
    MakeFlares(10.0f, 4);

    EXPECT_EQ(200.0f, m_Tuning.GetParameter("Sun.Flare03.Size", 0.0f).Value);
    EXPECT_FLOAT_EQ(0.4f, m_Tuning.GetParameter("Sun.Flare03.Position", 0.0f).Value);
    EXPECT_EQ(1.0f, m_Tuning.GetParameter("Sun.Flare00.Alpha", 0.0f).Value);
    EXPECT_EQ(7.0f, m_Tuning.GetParameter("Sun.HideAngleMax", 0.0f).Value);
    m_Tuning.SetParameter("Sun.Flare03.Size", 120.0f);
    m_Tuning.SetParameter("Sun.HideTime", 2.0f);
    EXPECT_EQ(120.0f, m_Flares->GetSprite(3).size);
    EXPECT_EQ(2.0f, m_Flares->GetHideTime());
    EXPECT_EQ(1.0f, m_Flares->GetShowTime());
}

TEST_F(LensFlaresTest, TheFadeFollowsTheOcclusionTestsAndTurnsRoundWhereItIs)
{
    MakeFlares(10.0f, 1);
    Frame(0.0);
    EXPECT_TRUE(m_Flares->IsVisible());
    Frame(0.0);
    Frame(0.5);
    EXPECT_FLOAT_EQ(0.5f, m_Flares->GetFade());

    // Cover the light.
    m_Scene.AddSquare(Ogre::Vector3(2.0f, 0.0f, -10.0f), 2.0f, Ogre::ColourValue::Black);
    Frame(0.5);
    EXPECT_FALSE(m_Flares->IsVisible());
    Frame(0.5);
    EXPECT_FLOAT_EQ(0.5f, m_Flares->GetFade());
    Frame(0.75);
    EXPECT_FLOAT_EQ(0.25f, m_Flares->GetFade());
    Frame(1.1);
    EXPECT_EQ(0.0f, m_Flares->GetFade());
}

TEST_F(LensFlaresTest, AVisibleLightShowsItsSpritesAfterTheShowTimeAndACoveredOneLosesThem)
{
    MakeFlares(10.0f, 1);
    for (const double t : {0.0, 0.0, 1.5, 1.5})
        Frame(t);
    EXPECT_EQ(1.0f, m_Flares->GetAlpha());
    m_Scene.RenderFrame();
    // The first flare sits a tenth of the way from the light (pixel 76.8) to its mirror point.
    EXPECT_TRUE(IsLit(m_Scene.ReadPixels(), kLensFlaresSide, 74, kLensFlaresSide / 2));

    m_Scene.AddSquare(Ogre::Vector3(2.0f, 0.0f, -10.0f), 2.0f, Ogre::ColourValue::Black);
    for (const double t : {1.5, 1.5, 3.0, 3.0})
        Frame(t);
    EXPECT_EQ(0.0f, m_Flares->GetAlpha());
    EXPECT_FALSE(m_Flares->GetSprite(0).GetEntity()->isVisible());
    m_Scene.RenderFrame();
    EXPECT_FALSE(IsLit(m_Scene.ReadPixels(), kLensFlaresSide, 74, kLensFlaresSide / 2));
}

TEST_F(LensFlaresTest, ALightCoveredFromTheStartShowsNoFlares)
{
    MakeFlares(10.0f, 1);
    m_Scene.AddSquare(Ogre::Vector3(2.0f, 0.0f, -10.0f), 2.0f, Ogre::ColourValue::Black);
    for (const double t : {0.0, 0.0, 0.25, 0.5})
    {
        Frame(t);
        EXPECT_EQ(0.0f, m_Flares->GetFade()) << "at " << t << " s";
    }
}

TEST_F(LensFlaresTest, TheViewAngleFadesTheFlares)
{
    MakeFlares(0.0f, 1);
    for (const double t : {0.0, 0.0, 1.5})
        Frame(t);
    EXPECT_EQ(0.0f, m_Flares->GetAlpha()) << "straight ahead";

    MakeFlares(10.0f, 1);
    for (const double t : {1.5, 1.5, 3.0})
        Frame(t);
    EXPECT_EQ(1.0f, m_Flares->GetAlpha()) << "11 degrees off the view";
}

TEST_F(LensFlaresTest, SpritesLieOnTheLineThroughTheCentre)
{
    MakeFlares(10.0f, 2);
    for (const double t : {0.0, 0.0, 1.5})
        Frame(t);

    // The light is at 0.2 in clip space: pixel 76.8 of 128.
    const LensFlareSprite& near = m_Flares->GetSprite(0);
    EXPECT_NEAR(74.24f, near.x, 0.01f);
    EXPECT_NEAR(64.0f, near.y, 0.01f);
    EXPECT_NEAR(-1.5707964f, near.angle, 1e-5f);
    EXPECT_NEAR(71.68f, m_Flares->GetSprite(1).x, 0.01f) << "position 0.2 of the default tuning";
}

TEST_F(LensFlaresTest, AFlareOfSize200IsAHundredPixelsWideInAViewport800High)
{
    MakeFlares(0.0f, 1);
    IgnoreTheViewAngle();
    for (const double t : {0.0, 0.0, 1.5})
        Frame(t);
    const Ogre::TexturePtr tall = CreateRenderTexture(4, 800, m_Scene.GetCamera(), Ogre::PF_R8G8B8, "Tall", true, false);

    m_Flares->Render(m_Scene.GetCamera(), tall->getBuffer()->getRenderTarget()->getViewport(0));

    const LensFlareSprite& sprite = m_Flares->GetSprite(0);
    EXPECT_FLOAT_EQ(100.0f, sprite.GetCorners()[1].x - sprite.GetCorners()[0].x);
    EXPECT_FLOAT_EQ(100.0f, sprite.GetCorners()[2].y - sprite.GetCorners()[1].y);
    EXPECT_FLOAT_EQ(0.0f, sprite.angle) << "a light at the centre";
}

TEST_F(LensFlaresTest, InSpanModeTheLightIsPlacedInTheWholeSpan)
{
    CSpanModeCameraControl span;
    span.SetCamera(m_Scene.GetCamera());
    SpanDisplayRect whole;
    whole.w = 2.0f * kLensFlaresSide;
    whole.h = kLensFlaresSide;
    SpanDisplayRect left;
    left.w = kLensFlaresSide;
    left.h = kLensFlaresSide;
    SpanDisplayRect right = left;
    right.x = kLensFlaresSide;
    span.Reset(whole, {left, right});
    MakeFlares(0.0f, 1);
    IgnoreTheViewAngle();
    for (const double t : {0.0, 0.0, 1.5})
        Frame(t);

    for (const int display : {0, 1})
    {
        span.SetCurrentDisplay(display);
        m_Flares->Render(m_Scene.GetCamera(), m_Scene.GetViewport());
        const LensFlareSprite& sprite = m_Flares->GetSprite(0);
        EXPECT_NEAR(display == 0 ? float(kLensFlaresSide) : 0.0f, sprite.x, 0.01f) << "display " << display;
        EXPECT_NEAR(kLensFlaresSide / 2.0f, sprite.y, 0.01f);
        EXPECT_EQ(display, span.GetCurrentDisplay());
    }
}

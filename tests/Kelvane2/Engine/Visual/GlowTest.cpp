#include "EffectTestScene.h"

#include <BatchesSentBy.h>
#include <CGlowManual.h>
#include <CGlowOgre.h>
#include <GlowCover.h>
#include <GlowVisibilityMask.h>
#include <LogCapture.h>
#include <MaterialCloning.h>
#include <RandomGenerators.h>
#include <ReferencePicture.h>
#include <TuningControl.h>

#include <OgreEntity.h>
#include <OgreHardwarePixelBuffer.h>
#include <OgreMaterial.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreRenderSystem.h>
#include <OgreRenderTexture.h>
#include <OgreRoot.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>
#include <OgreTextureUnitState.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace
{
const unsigned int kGlowSide = 128;
// A lamp glowing round its lower left, its upper right corner covered, in a
// glow picture asked four times the window's side, blurred at a fixed size.
const char* const kLookReference = "/tests/Kelvane2/Engine/Visual/GlowLook.png";

class GlowTest : public ::testing::Test
{
protected:
    ~GlowTest() override { ReleaseAllGlowVisibilityFlags(); }

    // A glow over the whole window, tuned to a wide blur and one additive quad.
    void InitGlow(CGlow& glow)
    {
        ASSERT_TRUE(glow.Init(m_Scene.GetSceneManager(), m_Scene.GetCamera(), kGlowSide, kGlowSide, 0));
        glow.AddToTuningControl(&m_Tuning, "Glow");
        m_Tuning.SetParameter("Glow.TotalBlur", 300.0f);
        m_Tuning.SetParameter("Glow.NumAdds", 1.0f);
    }

    // A glow drawn by hand or by the engine, as InitGlow makes it.
    std::unique_ptr<CGlow> MakeGlow(bool engineDrawn)
    {
        std::unique_ptr<CGlow> glow(engineDrawn ? static_cast<CGlow*>(new CGlowOgre) : new CGlowManual);
        InitGlow(*glow);
        return glow;
    }

    // The window's picture after the glow's update (the engine draws its glow picture first).
    std::vector<uint8_t> PictureAfterUpdate(CGlow& glow)
    {
        if (dynamic_cast<CGlowOgre*>(&glow))
            glow.GetTexture()->getBuffer()->getRenderTarget()->update();
        glow.Update();
        m_Scene.RenderFrame();
        return m_Scene.ReadPixels();
    }

    // At x in the middle row: some glow, or none at all.
    static void ExpectGlowAt(const std::vector<uint8_t>& pixels, unsigned int x, bool glows)
    {
        const uint8_t red = RedAt(pixels, kGlowSide, x, kGlowSide / 2);
        if (glows)
            EXPECT_GT(red, 8) << "at " << x;
        else
            EXPECT_EQ(0, red) << "at " << x;
    }

    // What the glow draws in its update: the engine's count of vertices sent.
    static unsigned int DrawsOf(CGlow& glow)
    {
        Ogre::RenderSystem* renderSystem = Ogre::Root::getSingleton().getRenderSystem();
        renderSystem->_beginGeometryCount();
        glow.Update();
        return renderSystem->_getVertexCount();
    }

    EffectTestScene m_Scene{kGlowSide, kGlowSide};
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
            std::unique_ptr<CGlow> glow = MakeGlow(engineDrawn);
            Ogre::Entity* lamp = m_Scene.AddSquare(Ogre::Vector3(0.0f, 0.0f, -3.0f), 1.0f, Ogre::ColourValue::White);
            glow->AddGlowObject(lamp);
            if (covered)
                glow->AddOccluder(
                    m_Scene.AddSquare(Ogre::Vector3(0.0f, 0.0f, -2.0f), 1.5f, Ogre::ColourValue::Black));

            const std::vector<uint8_t> pixels = PictureAfterUpdate(*glow);

            // The lamp spans pixels 53 to 74, the cover 32 to 96: 6 pixels off the lamp's edge.
            ExpectGlowAt(pixels, 80, !covered);
            EXPECT_EQ(0, RedAt(pixels, kGlowSide, 4, 4)) << "far from the lamp";
        }
    }
}

// Two lamps behind a fence that fills the view: see-through (alpha 0) over
// the left lamp, opaque over the right one, cut out where alpha is not above
// half. A plain cover drawn after the fence hides all of what it covers.
TEST_F(GlowTest, ACutOutCoverHidesTheGlowOnlyWhereItIsOpaque)
{
    const unsigned int texels = 16;
    std::vector<uint8_t> fencePixels;
    for (unsigned int y = 0; y < texels; ++y)
    {
        for (unsigned int x = 0; x < texels; ++x)
            fencePixels.insert(fencePixels.end(), {0, 0, 0, static_cast<uint8_t>(x < texels / 2 ? 0 : 255)});
    }
    const Ogre::TexturePtr fenceTexture = m_Scene.MakeTexture(texels, texels, fencePixels, Ogre::PF_BYTE_RGBA);

    for (const bool engineDrawn : {false, true})
    {
        for (const bool plainCoverOverTheLeftLamp : {false, true})
        {
            SCOPED_TRACE(std::string(engineDrawn ? "engine glow" : "manual glow") +
                         (plainCoverOverTheLeftLamp ? ", a plain cover over the left lamp" : ", the fence alone"));
            m_Scene.GetSceneManager()->destroyAllEntities();
            std::unique_ptr<CGlow> glow = MakeGlow(engineDrawn);
            // The lamps span pixels 17 to 39 and 89 to 111.
            for (const float x : {-1.7f, 1.7f})
                glow->AddGlowObject(
                    m_Scene.AddSquare(Ogre::Vector3(x, 0.0f, -3.0f), 1.0f, Ogre::ColourValue::White));
            Ogre::Entity* fence =
                m_Scene.AddSquare(Ogre::Vector3(0.0f, 0.0f, -2.0f), 4.0f, Ogre::ColourValue::Black);
            const std::string fenceMaterial = fence->getName() + "Fence";
            CloneMaterial("Diffuse", fenceMaterial, Ogre::RGN_DEFAULT);
            Ogre::Pass* fencePass =
                Ogre::MaterialManager::getSingleton().getByName(fenceMaterial)->getTechnique(0)->getPass(0);
            fencePass->getTextureUnitState(0)->setTexture(fenceTexture);
            fencePass->setAlphaRejectSettings(Ogre::CMPF_GREATER, 128);
            fence->setMaterialName(fenceMaterial);
            glow->AddOccluder(fence);
            if (plainCoverOverTheLeftLamp)
                glow->AddOccluder(
                    m_Scene.AddSquare(Ogre::Vector3(-1.2f, 0.0f, -2.5f), 1.5f, Ogre::ColourValue::Black));

            const std::vector<uint8_t> pixels = PictureAfterUpdate(*glow);

            // 6 pixels off each lamp's outer edge.
            ExpectGlowAt(pixels, 11, !plainCoverOverTheLeftLamp);
            ExpectGlowAt(pixels, 117, false);
        }
    }
}

TEST_F(GlowTest, AGlowPictureAskedLargerThanTheWindowLooksAsAtItsFullSize)
{
    // The blur's offsets as in the process that drew the reference.
    SharedRandom().seed(5489);
    CGlowManual glow;
    ASSERT_TRUE(glow.Init(m_Scene.GetSceneManager(), m_Scene.GetCamera(), 4 * kGlowSide, 4 * kGlowSide, 64));
    glow.AddToTuningControl(&m_Tuning, "Glow");
    m_Tuning.SetParameter("Glow.TotalBlur", 600.0f);
    m_Tuning.SetParameter("Glow.NumAdds", 3.0f);
    glow.AddGlowObject(m_Scene.AddSquare(Ogre::Vector3(0.0f, 0.0f, -3.0f), 1.0f, Ogre::ColourValue::White));
    glow.AddOccluder(m_Scene.AddSquare(Ogre::Vector3(0.4f, 0.4f, -2.0f), 0.6f, Ogre::ColourValue::Black));
    glow.Update();
    m_Scene.RenderFrame();

    const std::vector<uint8_t> pixels = m_Scene.ReadPixels();
    const std::vector<uint8_t> expected = LoadReferencePicture(kLookReference, kGlowSide, kGlowSide);
    ASSERT_FALSE(expected.empty());
    EXPECT_GT(RedAt(pixels, kGlowSide, 50, 80), 8) << "the glow below left of the lamp";
    EXPECT_EQ(kGlowSide, glow.GetTexture()->getWidth());
    // The picture at the window's size blurs a little less aliased: the halo
    // may be up to some 5 % brighter, nowhere more.
    EXPECT_EQ(0, CountDifferingPixels(pixels, expected, 16));
}

TEST_F(GlowTest, NothingIsDrawnOrAddedWhileNoGlowObjectIsInViewAndTheGlowComesBackWithIt)
{
    CGlowManual glow;
    InitGlow(glow);
    Ogre::Entity* lamp = m_Scene.AddSquare(Ogre::Vector3(0.0f, 0.0f, -3.0f), 1.0f, Ogre::ColourValue::White);
    glow.AddGlowObject(lamp);
    glow.AddOccluder(m_Scene.AddSquare(Ogre::Vector3(0.0f, 0.0f, 3.0f), 1.0f, Ogre::ColourValue::Black));
    EXPECT_GT(DrawsOf(glow), 0u);

    // Turned away from the lamp, towards the occluder behind: no pass, and the
    // last glow is not added over a picture without the lamp.
    Ogre::SceneNode* eye = m_Scene.GetCamera()->getParentSceneNode();
    eye->yaw(Ogre::Degree(180.0f));
    EXPECT_EQ(0u, DrawsOf(glow));
    m_Scene.RenderFrame();
    std::vector<uint8_t> pixels = m_Scene.ReadPixels();
    EXPECT_EQ(0, RedAt(pixels, kGlowSide, kGlowSide / 2 + 16, kGlowSide / 2));

    // Facing the lamp again, hidden: still nothing; shown: it glows at once.
    eye->yaw(Ogre::Degree(180.0f));
    lamp->setVisible(false);
    EXPECT_EQ(0u, DrawsOf(glow));
    lamp->setVisible(true);
    EXPECT_GT(DrawsOf(glow), 0u);
    m_Scene.RenderFrame();
    pixels = m_Scene.ReadPixels();
    EXPECT_GT(RedAt(pixels, kGlowSide, kGlowSide / 2 + 16, kGlowSide / 2), 8);
}

// A frame in which nothing the glow picture is made of has changed draws
// nothing and keeps the last glow over the window, blurred or not.
TEST_F(GlowTest, AnUnchangedGlowIsNotDrawnAgainAndStaysOverTheWindow)
{
    for (const float totalBlur : {300.0f, 0.0f})
    {
        SCOPED_TRACE(totalBlur);
        m_Scene.GetSceneManager()->destroyAllEntities();
        SharedRandom().seed(5489);
        std::unique_ptr<CGlow> glow = MakeGlow(false);
        m_Tuning.SetParameter("Glow.TotalBlur", totalBlur);
        // Grey, so that the glow added over the lamp shows.
        glow->AddGlowObject(
            m_Scene.AddSquare(Ogre::Vector3(0.0f, 0.0f, -3.0f), 1.0f, Ogre::ColourValue(0.4f, 0.4f, 0.4f)));
        Ogre::Entity* cover = m_Scene.AddSquare(Ogre::Vector3(0.5f, 0.5f, -2.0f), 0.5f, Ogre::ColourValue::Black);
        glow->AddOccluder(cover);
        EXPECT_GT(DrawsOf(*glow), 0u);
        m_Scene.RenderFrame();
        const std::vector<uint8_t> drawn = m_Scene.ReadPixels();

        EXPECT_EQ(0u, DrawsOf(*glow));
        // The cover's colour does not show in the glow: it is drawn as depth only.
        const Ogre::GpuProgramParametersSharedPtr coverColour =
            cover->getSubEntity(0)->getMaterial()->getTechnique(0)->getPass(0)->getFragmentProgramParameters();
        coverColour->setNamedConstant("colour", Ogre::ColourValue::Red);
        EXPECT_EQ(0u, DrawsOf(*glow));
        coverColour->setNamedConstant("colour", Ogre::ColourValue::Black);
        m_Scene.RenderFrame();
        const std::vector<uint8_t> kept = m_Scene.ReadPixels();
        // 6 pixels off the lamp's left edge.
        ExpectGlowAt(kept, 47, totalBlur > 0.0f);
        EXPECT_GT(RedAt(kept, kGlowSide, 60, 64), 0.6f * 255.0f) << "the lamp with its glow";
        EXPECT_EQ(0, CountDifferingPixels(kept, drawn, 0));
    }
}

// Each change of what the glow picture is made of draws it again, and the
// window then shows what a glow made afresh over the changed scene shows.
TEST_F(GlowTest, EveryChangeOfWhatTheGlowIsMadeOfDrawsItAgain)
{
    struct Case
    {
        const char* name;
        std::function<void(Ogre::Entity& lamp, Ogre::Entity& cover)> change;
        // The blur the changed glow ends with.
        float totalBlur = 300.0f;
    };
    Ogre::SceneManager* manager = m_Scene.GetSceneManager();
    const auto passOf = [](Ogre::Entity& entity) {
        return entity.getSubEntity(0)->getMaterial()->getTechnique(0)->getPass(0);
    };
    const std::vector<Case> cases = {
        {"the lamp moves",
         [](Ogre::Entity& lamp, Ogre::Entity&) { lamp.getParentSceneNode()->translate(0.3f, 0.0f, 0.0f); }},
        {"the cover moves",
         [](Ogre::Entity&, Ogre::Entity& cover) { cover.getParentSceneNode()->translate(-0.4f, 0.0f, 0.0f); }},
        {"the cover is hidden", [](Ogre::Entity&, Ogre::Entity& cover) { cover.setVisible(false); }},
        {"the camera turns",
         [this](Ogre::Entity&, Ogre::Entity&) {
             m_Scene.GetCamera()->getParentSceneNode()->yaw(Ogre::Degree(5.0f));
         }},
        {"the lamp's colour changes",
         [&passOf](Ogre::Entity& lamp, Ogre::Entity&) {
             passOf(lamp)->getFragmentProgramParameters()->setNamedConstant("colour", Ogre::ColourValue(0.2f, 0.2f, 0.2f));
         }},
        {"the lamp is given another material",
         [this](Ogre::Entity& lamp, Ogre::Entity&) {
             Ogre::Entity* green = m_Scene.AddSquare(Ogre::Vector3(0.0f, 0.0f, 50.0f), 1.0f, Ogre::ColourValue::Green);
             lamp.setMaterial(green->getSubEntity(0)->getMaterial());
         }},
        {"the blur changes",
         [this](Ogre::Entity&, Ogre::Entity&) { m_Tuning.SetParameter("Glow.TotalBlur", 100.0f); }, 100.0f},
        {"the fog changes",
         [manager](Ogre::Entity&, Ogre::Entity&) {
             manager->setFog(Ogre::FOG_LINEAR, Ogre::ColourValue::Black, 0.0f, 2.0f, 4.0f);
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        manager->destroyAllEntities();
        manager->setFog(Ogre::FOG_NONE);
        m_Scene.GetCamera()->getParentSceneNode()->setOrientation(Ogre::Quaternion::IDENTITY);
        Ogre::Entity* lamp = m_Scene.AddSquare(Ogre::Vector3(0.0f, 0.0f, -3.0f), 1.0f, Ogre::ColourValue::White);
        Ogre::Entity* cover = m_Scene.AddSquare(Ogre::Vector3(0.5f, 0.5f, -2.0f), 0.5f, Ogre::ColourValue::Black);
        std::vector<uint8_t> changed;
        {
            // Both blurs with the same offsets.
            SharedRandom().seed(5489);
            std::unique_ptr<CGlow> glow = MakeGlow(false);
            glow->AddGlowObject(lamp);
            glow->AddOccluder(cover);
            DrawsOf(*glow);
            ASSERT_EQ(0u, DrawsOf(*glow));
            c.change(*lamp, *cover);
            EXPECT_GT(DrawsOf(*glow), 0u);
            m_Scene.RenderFrame();
            changed = m_Scene.ReadPixels();
        }
        SharedRandom().seed(5489);
        std::unique_ptr<CGlow> fresh = MakeGlow(false);
        m_Tuning.SetParameter("Glow.TotalBlur", c.totalBlur);
        fresh->AddGlowObject(lamp);
        fresh->AddOccluder(cover);
        EXPECT_EQ(0, CountDifferingPixels(changed, PictureAfterUpdate(*fresh), 0));
    }
}

// The covers' triangles are sent once: a frame in which a cover only moves
// or turns sends its matrix alone (the picture stays that of a glow made
// afresh: EveryChangeOfWhatTheGlowIsMadeOfDrawsItAgain); one in which the
// covers drawn change sends the triangles again.
TEST_F(GlowTest, TheCoversTrianglesAreSentAgainOnlyWhenTheDrawnCoversChange)
{
    CGlowManual glow;
    InitGlow(glow);
    glow.AddGlowObject(m_Scene.AddSquare(Ogre::Vector3(0.0f, 0.0f, -3.0f), 1.0f, Ogre::ColourValue::White));
    Ogre::Entity* cover = m_Scene.AddSquare(Ogre::Vector3(0.2f, 0.2f, -2.0f), 0.5f, Ogre::ColourValue::Black);
    Ogre::Entity* other = m_Scene.AddSquare(Ogre::Vector3(-0.2f, -0.2f, -2.0f), 0.5f, Ogre::ColourValue::Black);
    glow.AddOccluder(cover);
    glow.AddOccluder(other);
    ASSERT_GT(DrawsOf(glow), 0u);
    ASSERT_EQ(1u, glow.GetOccluderBatches().GetUploads());

    cover->getParentSceneNode()->translate(-0.1f, 0.0f, 0.0f);
    EXPECT_GT(DrawsOf(glow), 0u);
    other->getParentSceneNode()->roll(Ogre::Degree(20.0f));
    EXPECT_GT(DrawsOf(glow), 0u);
    EXPECT_EQ(1u, glow.GetOccluderBatches().GetUploads()) << "moved and turned";

    other->setVisible(false);
    EXPECT_GT(DrawsOf(glow), 0u);
    EXPECT_EQ(2u, glow.GetOccluderBatches().GetUploads()) << "one cover hidden";
}

// What the scene's own functions draw is not known: such a glow draws every frame.
TEST_F(GlowTest, AGlowWithRenderFunctionsIsDrawnEveryFrame)
{
    CGlowManual glow;
    InitGlow(glow);
    glow.AddGlowObject(m_Scene.AddSquare(Ogre::Vector3(0.0f, 0.0f, -3.0f), 1.0f, Ogre::ColourValue::White));
    int calls = 0;
    glow.AddGlowRenderFunction([&calls] { ++calls; });
    DrawsOf(glow);
    EXPECT_GT(DrawsOf(glow), 0u);
    EXPECT_EQ(2, calls);
}

// Depth drawn where no glow object can be, or behind all of them, hides
// nothing: such an occluder is left out of the pass, and its moving does not
// draw the glow again.
TEST_F(GlowTest, AnOccluderThatCannotHideAnyGlowIsNotDrawnAndMayMoveFreely)
{
    CGlowManual glow;
    InitGlow(glow);
    glow.AddGlowObject(m_Scene.AddSquare(Ogre::Vector3(-1.7f, 0.0f, -3.0f), 1.0f, Ogre::ColourValue::White));
    const unsigned int lampAlone = DrawsOf(glow);
    ASSERT_GT(lampAlone, 0u);

    // Right of the lamp, which stays left of the middle, and a wall behind it.
    Ogre::Entity* aside = m_Scene.AddSquare(Ogre::Vector3(1.7f, 0.0f, -2.0f), 0.6f, Ogre::ColourValue::Black);
    glow.AddOccluder(aside);
    glow.AddOccluder(m_Scene.AddSquare(Ogre::Vector3(-1.7f, 0.0f, -5.0f), 2.0f, Ogre::ColourValue::Black));
    EXPECT_EQ(0u, DrawsOf(glow));
    aside->getParentSceneNode()->translate(0.0f, 0.5f, 0.0f);
    EXPECT_EQ(0u, DrawsOf(glow));

    // In front of the lamp it is drawn with it: its four corners more.
    aside->getParentSceneNode()->setPosition(-1.7f, 0.0f, -2.0f);
    EXPECT_EQ(lampAlone + 4, DrawsOf(glow));
}

TEST_F(GlowTest, TheCoverOfTheGlowObjectsTellsWhichBoxesMayHideThem)
{
    const Ogre::Camera& camera = *m_Scene.GetCamera();
    const Ogre::Matrix4 viewProjection = camera.getProjectionMatrix() * camera.getViewMatrix();
    const auto around = [](float x, float y, float z, float half) {
        return Ogre::AxisAlignedBox(x - half, y - half, z - half, x + half, y + half, z + half);
    };
    // In front of the eye, left of the middle: clip x from -0.79 to -0.34.
    const Ogre::AxisAlignedBox lamp = around(-1.7f, 0.0f, -3.0f, 0.5f);
    const Ogre::AxisAlignedBox right = around(1.7f, 0.0f, -2.0f, 0.3f);
    struct Case
    {
        const char* name;
        std::vector<Ogre::AxisAlignedBox> glows;
        Ogre::AxisAlignedBox box;
        bool mayHide;
    };
    const std::vector<Case> cases = {
        {"nothing glows", {}, lamp, false},
        {"in front of the glow", {lamp}, around(-1.2f, 0.0f, -2.0f, 0.3f), true},
        {"aside of the glow", {lamp}, right, false},
        {"above the glow", {lamp}, around(-1.7f, 2.0f, -2.0f, 0.3f), false},
        {"behind the eye", {lamp}, around(-1.7f, 0.0f, 3.0f, 0.5f), false},
        {"behind the glow", {lamp}, around(-1.7f, 0.0f, -5.0f, 0.5f), false},
        {"reaching past the glow's far side", {lamp}, around(-1.7f, 0.0f, -4.0f, 0.55f), true},
        // A glow reaching behind the eye covers what its part in front covers.
        {"behind a glow reaching behind the eye", {around(-1.7f, 0.0f, -1.0f, 1.5f)}, around(-1.7f, 0.0f, -9.0f, 0.5f),
         false},
        {"in front of a glow reaching behind the eye", {around(-1.7f, 0.0f, -1.0f, 1.5f)},
         around(-1.7f, 0.0f, -2.0f, 0.3f), true},
        {"aside of a glow reaching behind the eye", {around(-1.7f, 0.0f, -1.0f, 1.5f)}, right, false},
        {"one of two glows", {lamp, around(1.7f, 0.0f, -3.0f, 0.5f)}, right, true},
        {"within the margin", {lamp}, around(-0.7f, 0.0f, -3.0f, 0.1f), true},
        {"a glow wholly behind the eye shows anywhere", {around(-1.7f, 0.0f, 3.0f, 0.5f)}, right, true},
        {"a glow without bounds shows anywhere",
         {Ogre::AxisAlignedBox(Ogre::AxisAlignedBox::EXTENT_INFINITE)}, right, true},
        {"a null glow box adds nothing", {Ogre::AxisAlignedBox()}, right, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A margin of 0.1 right of the lamp's edge, which the box at -0.7 reaches (from -0.28).
        GlowCover cover(viewProjection, 0.1f, 0.1f);
        for (const Ogre::AxisAlignedBox& glow : c.glows)
            cover.Add(glow);
        EXPECT_EQ(c.mayHide, cover.MayHide(c.box));
    }
}

// Where the glow objects can show, in texture coordinates with rows from the
// top (what the blur of the glow picture keeps to): around a lamp left of
// the middle and above it, nowhere while nothing glows, and everywhere for a
// glow without bounds.
TEST_F(GlowTest, TheCoverOfTheGlowObjectsTellsWhereInThePictureTheyShow)
{
    const Ogre::Camera& camera = *m_Scene.GetCamera();
    const Ogre::Matrix4 viewProjection = camera.getProjectionMatrix() * camera.getViewMatrix();
    GlowCover cover(viewProjection, 0.0f, 0.0f);
    EXPECT_LE(cover.TextureArea().width(), 0.0f);
    cover.Add(Ogre::AxisAlignedBox(-2.2f, 0.5f, -3.5f, -1.2f, 1.5f, -2.5f));
    const Ogre::FloatRect area = cover.TextureArea();
    EXPECT_GT(area.left, 0.0f);
    EXPECT_LT(area.right, 0.5f);
    EXPECT_GT(area.top, 0.0f);
    EXPECT_LT(area.bottom, 0.5f);
    GlowCover endless(viewProjection, 0.0f, 0.0f);
    endless.Add(Ogre::AxisAlignedBox(Ogre::AxisAlignedBox::EXTENT_INFINITE));
    EXPECT_EQ(Ogre::FloatRect(0.0f, 0.0f, 1.0f, 1.0f), endless.TextureArea());
}

// Covers in front of a lamp are drawn in one batch for all the plain ones and
// one for each cut-out (texture and alpha rejection), however many of each
// there are; a draw holds 64 covers, and the covers of a grid over all of the
// lamp leave no glow, those of the second draw as much as the first's.
TEST_F(GlowTest, TheCoversAreDrawnInOneBatchForEachCutOut)
{
    const unsigned int texels = 4;
    std::vector<uint8_t> left, right;
    for (unsigned int y = 0; y < texels; ++y)
    {
        for (unsigned int x = 0; x < texels; ++x)
        {
            left.insert(left.end(), {0, 0, 0, static_cast<uint8_t>(x < texels / 2 ? 255 : 0)});
            right.insert(right.end(), {0, 0, 0, static_cast<uint8_t>(x < texels / 2 ? 0 : 255)});
        }
    }
    const Ogre::TexturePtr leftOpaque = m_Scene.MakeTexture(texels, texels, left, Ogre::PF_BYTE_RGBA);
    const Ogre::TexturePtr rightOpaque = m_Scene.MakeTexture(texels, texels, right, Ogre::PF_BYTE_RGBA);
    struct CutOut
    {
        const Ogre::TexturePtr* texture;
        unsigned char rejectBelow;
    };
    const CutOut plain{nullptr, 0};
    const CutOut leftHalf{&leftOpaque, 128};
    const CutOut leftHalfAt60{&leftOpaque, 60};
    const CutOut rightHalf{&rightOpaque, 128};
    struct Case
    {
        const char* name;
        std::vector<CutOut> covers;
        unsigned int batches;
    };
    const std::vector<Case> cases = {
        {"one plain cover", {plain}, 1},
        {"six plain covers", std::vector<CutOut>(6, plain), 1},
        {"plain and cut-out covers in turn", {plain, leftHalf, plain, leftHalf, plain, leftHalf}, 2},
        {"a texture at two rejections and another texture",
         {leftHalf, leftHalfAt60, rightHalf, plain, rightHalf, leftHalfAt60, leftHalf, plain},
         4},
        {"a grid of 81 plain covers", std::vector<CutOut>(81, plain), 2},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        m_Scene.GetSceneManager()->destroyAllEntities();
        CGlowManual glow;
        InitGlow(glow);
        // The lamp spans pixels 53 to 74, a third of a unit either way at the covers' depth.
        glow.AddGlowObject(m_Scene.AddSquare(Ogre::Vector3(0.0f, 0.0f, -3.0f), 1.0f, Ogre::ColourValue::White));
        // The engine counts hand-drawn batches once a frame has set its pass iterations.
        m_Scene.RenderFrame();
        const unsigned int lampAlone = BatchesSentBy([&] { glow.Update(); });
        ASSERT_GT(lampAlone, 0u);

        // Nine covers a row, 0.08 apart and 0.1 wide, row by row from the lower left.
        for (size_t i = 0; i < test.covers.size(); ++i)
        {
            const float x = 0.08f * (static_cast<float>(i % 9) - 4.0f);
            const float y = 0.08f * (static_cast<float>(i / 9) - 4.0f);
            Ogre::Entity* cover = m_Scene.AddSquare(Ogre::Vector3(x, y, -2.0f), 0.1f, Ogre::ColourValue::Black);
            if (test.covers[i].texture)
            {
                const std::string material = cover->getName() + "CutOut";
                CloneMaterial("Diffuse", material, Ogre::RGN_DEFAULT);
                Ogre::Pass* pass =
                    Ogre::MaterialManager::getSingleton().getByName(material)->getTechnique(0)->getPass(0);
                pass->getTextureUnitState(0)->setTexture(*test.covers[i].texture);
                pass->setAlphaRejectSettings(Ogre::CMPF_GREATER, test.covers[i].rejectBelow);
                cover->setMaterialName(material);
            }
            glow.AddOccluder(cover);
        }
        EXPECT_EQ(lampAlone + test.batches, BatchesSentBy([&] { glow.Update(); }));
        if (test.covers.size() == 81)
        {
            const std::vector<uint8_t> picture = m_Scene.ReadTexture(glow.GetTexture());
            size_t lit = 0;
            for (size_t i = 0; i < picture.size(); i += 4)
                lit += picture[i] > 0 ? 1 : 0;
            EXPECT_EQ(0u, lit) << "glowing texels";
        }
    }
}

// Ostrevane: the sun billboard, its one lens flare and its size, where the
// flare is drawn, the fog colour that follows the view, and the stone whose
// programs lose the second texture set.
#include "MonumentScene.h"

#include "Monuments/Ostrevane/Ostrevane.h"
#include "Monuments/Solavine/Solavine.h"

#include <LensFlaresSystem.h>
#include <TuningControl.h>

#include <OgreCamera.h>
#include <OgreGpuProgram.h>
#include <OgreHardwarePixelBuffer.h>
#include <OgreRenderTexture.h>
#include <OgreSceneNode.h>
#include <OgreTextureManager.h>
#include <OgreTextureUnitState.h>

#include <algorithm>

namespace
{
std::unique_ptr<SceneHarness> LoadOstrevane(const std::vector<std::string>& dropped = {},
                                            const std::string& added = "", int windows = 1)
{
    MonumentScene scene;
    scene.options.windows = windows;
    scene.Values("Ostrevane_values.txt", dropped, added);
    return scene.Load(new Ostrevane());
}

class OstrevaneTest : public MonumentTest
{
protected:
    // The scene with its own values, its flare faded in, and where its sun stands.
    void LoadFadedIn()
    {
        harness = LoadOstrevane();
        ASSERT_TRUE(harness);
        harness->Frame(90);
        scene = &SceneOf<Ostrevane>(*harness);
        camera = scene->GetCurrentCamera();
        sun = scene->sceneManager->getSceneNode("Dummy_sun01")->_getDerivedPosition();
    }

    std::unique_ptr<SceneHarness> harness;
    Ostrevane* scene = nullptr;
    Ogre::Camera* camera = nullptr;
    Ogre::Vector3 sun;
};

std::string DefinesOf(const Ogre::GpuProgramPtr& program)
{
    return program->getParameter("preprocessor_defines");
}
}

TEST_F(OstrevaneTest, TheHaloTakesTheSizeOfTheSecondFlare)
{
    const struct
    {
        const char* lines;
        float size;
    } cases[] = {{"LensFlares.Flare01.Size 123\n", 123.0f},
                 {"LensFlares.Flare01.Size 40\nLensFlares.Flare00.Size 77\n", 40.0f},
                 {"LensFlares.Flare00.Size 77\n", 0.0f}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.lines);
        auto harness = LoadOstrevane({"LensFlares.Flare0"}, c.lines);
        ASSERT_TRUE(harness);
        Ostrevane& scene = SceneOf<Ostrevane>(*harness);
        ASSERT_NE(nullptr, scene.GetLensFlares());
        EXPECT_EQ(1u, scene.GetLensFlares()->GetFlareCount());
        EXPECT_FLOAT_EQ(c.size, scene.tuning.GetParameter("LensFlares.Flare00.Size", -1.0f).Value);
    }
}

TEST_F(OstrevaneTest, TheSunGlowsOutOfTheFogByItsTunedAlpha)
{
    auto harness = LoadOstrevane({"SunAlpha"}, "SunAlpha 0.6\n");
    ASSERT_TRUE(harness);
    Ostrevane& scene = SceneOf<Ostrevane>(*harness);
    Ogre::Entity* sun = scene.sceneManager->getEntity("Sun_bilboard");
    EXPECT_EQ(Ostrevane::kSunQueue, sun->getRenderQueueGroup());
    Ogre::Pass* pass = FirstPassOf(sun->getSubEntity(0)->getMaterial());
    EXPECT_TRUE(pass->getFogOverride());
    EXPECT_EQ(Ogre::FOG_NONE, pass->getFogMode());
    EXPECT_FALSE(pass->getDepthWriteEnabled());
    EXPECT_EQ(Ogre::SBF_SOURCE_ALPHA, pass->getSourceBlendFactor());
    EXPECT_EQ(Ogre::SBF_ONE, pass->getDestBlendFactor());
    const Ogre::LayerBlendModeEx& alpha = pass->getTextureUnitState(0)->getAlphaBlendMode();
    EXPECT_EQ(Ogre::LBX_SOURCE1, alpha.operation);
    EXPECT_EQ(Ogre::LBS_MANUAL, alpha.source1);
    EXPECT_FLOAT_EQ(0.6f, alpha.alphaArg1);
    // The programs have no blend stage: the same value fades the picture.
    const Ogre::GpuProgramParametersSharedPtr parameters = pass->getFragmentProgramParameters();
    EXPECT_FLOAT_EQ(0.6f, *parameters->getFloatPointer(parameters->getConstantDefinition("opacity").physicalIndex));
}

// With the scene's own values the halo lights the sky about the sun wherever
// the sun stands in the view: the pixels beside the disc are brighter with
// the halo than with its alpha at 0.
TEST_F(OstrevaneTest, TheHaloLightsTheSkyAboutTheSunInTheView)
{
    ASSERT_NO_FATAL_FAILURE(LoadFadedIn());
    const int reach = static_cast<int>(harness->Height() / 9);
    for (float degrees : {0.0f, 6.0f, 14.0f})
    {
        SCOPED_TRACE(degrees);
        const auto brightness = [&](int frames) {
            FramesBeside(*harness, camera, sun, degrees, frames);
            const auto [x, y] = ScreenPixel(*harness, camera, sun);
            float sum = 0.0f;
            for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, -1}})
                sum += Brightness(harness->PixelAt(x + dx * reach, y + dy * reach));
            return sum;
        };
        // Without the halo first, when the view has settled.
        scene->tuning.SetParameter("LensFlares.Flare00.Alpha", 0.0f);
        const float dark = brightness(30);
        scene->tuning.SetParameter("LensFlares.Flare00.Alpha", 0.8f);
        EXPECT_GT(brightness(2), dark + 60.0f);
    }
}

TEST_F(OstrevaneTest, TheFlareIsDrawnOncePerWindowAndNeverForARenderTexture)
{
    auto harness = LoadOstrevane({}, "", 2);
    ASSERT_TRUE(harness);
    Ostrevane& scene = SceneOf<Ostrevane>(*harness);
    harness->Frame(3);
    EXPECT_EQ(6u, scene.GetFlareDraws());

    Ogre::TexturePtr texture = Ogre::TextureManager::getSingleton().createManual(
        "OstrevaneView", "General", Ogre::TEX_TYPE_2D, 64, 64, 0, Ogre::PF_R8G8B8A8, Ogre::TU_RENDERTARGET);
    Ogre::RenderTexture* target = texture->getBuffer()->getRenderTarget();
    target->addViewport(scene.GetCurrentCamera());
    target->update();
    EXPECT_EQ(6u, scene.GetFlareDraws());
    target->removeAllViewports();
    Ogre::TextureManager::getSingleton().remove(texture);
}

// The flare looks for the sun when the main group has been drawn: a stone of
// that group in front of the sun hides it, a stone drawn in a later group
// does not.
TEST_F(OstrevaneTest, OnlyTheMainGroupAndThoseBeforeItHideTheSun)
{
    ASSERT_NO_FATAL_FAILURE(LoadFadedIn());
    FramesBeside(*harness, camera, sun, 0.0f, 1); // the sun in the middle
    const auto [x, y] = ScreenPixel(*harness, camera, sun);
    const unsigned reach = harness->Height() / 18;

    // A copy of the obelisk, in front of everything, over the sun, a few
    // pixels wide. It goes with the camera, which keeps the sun in the middle
    // of the view.
    Ogre::Entity* obelisk = scene->sceneManager->getEntity("Obelisk01")->clone("SunBlocker");
    const float distance = camera->getNearClipDistance() * 4.0f;
    const float pixel = 2.0f * distance * Ogre::Math::Tan(camera->getFOVy() / 2.0f) / harness->Height();
    const Ogre::AxisAlignedBox& box = obelisk->getBoundingBox();
    const float scale = 8.0f * pixel / std::min(box.getSize().x, box.getSize().y);
    Ogre::SceneNode* eye = camera->getParentSceneNode();
    Ogre::SceneNode* node = eye->createChildSceneNode();
    node->setInheritScale(false);
    node->setInheritOrientation(false);
    node->setScale(Ogre::Vector3(scale));
    const Ogre::Vector3 eyePosition = camera->getDerivedPosition();
    node->setPosition(eye->convertWorldToLocalPosition(eyePosition + (sun - eyePosition).normalisedCopy() * distance));
    node->translate(-box.getCenter() * scale, Ogre::Node::TS_WORLD);
    node->attachObject(obelisk);

    // How much the flare lights the sky beside the sun, the stone drawn in that group.
    const auto flareBeside = [&](Ogre::uint8 group) {
        obelisk->setRenderQueueGroup(group);
        scene->tuning.SetParameter("LensFlares.Flare00.Alpha", 0.0f);
        FramesBeside(*harness, camera, sun, 0.0f, 30);
        const float dark = Brightness(harness->PixelAt(x + reach, y));
        scene->tuning.SetParameter("LensFlares.Flare00.Alpha", 0.8f);
        FramesBeside(*harness, camera, sun, 0.0f, 2);
        return Brightness(harness->PixelAt(x + reach, y)) - dark;
    };
    EXPECT_NEAR(0.0f, flareBeside(Ostrevane::kFlareQueue), 6.0f);
    EXPECT_GT(flareBeside(Ostrevane::kFlareQueue + 1), 60.0f);
    EXPECT_NEAR(0.0f, flareBeside(Ostrevane::kFlareQueue - 1), 6.0f);
}

TEST_F(OstrevaneTest, TheMountainsFogColourFollowsTheView)
{
    auto harness = LoadOstrevane();
    ASSERT_TRUE(harness);
    Ostrevane& scene = SceneOf<Ostrevane>(*harness);
    Ogre::Pass* mountain = FirstPassOf(scene.sceneManager, "Mountain02");
    std::vector<Ogre::ColourValue> colours;
    for (float heading : {0.0f, 3.0f})
    {
        Ogre::Camera* camera = scene.GetCurrentCamera();
        camera->getParentSceneNode()->yaw(Ogre::Radian(heading), Ogre::Node::TS_WORLD);
        harness->Frame();
        ASSERT_TRUE(mountain->getFogOverride());
        EXPECT_EQ(scene.sceneManager->getFogColour(), mountain->getFogColour());
        colours.push_back(mountain->getFogColour());
    }
    EXPECT_NE(colours[0], colours[1]);
}

TEST_F(OstrevaneTest, TheStoneLosesItsSecondTextureSetOnlyHere)
{
    auto ostrevane = LoadOstrevane();
    ASSERT_TRUE(ostrevane);
    Ogre::Pass* stone = FirstPassOf(ostrevane->App()->sceneManager, "Obelisk01");
    EXPECT_EQ("Material", stone->getParent()->getParent()->getName());
    EXPECT_EQ(std::string::npos, DefinesOf(stone->getVertexProgram()).find("USE_TEXCOORD1"));
    EXPECT_EQ(std::string::npos, DefinesOf(stone->getFragmentProgram()).find("USE_TEXCOORD1"));
    ostrevane.reset();

    MonumentScene scene;
    scene.Values("Solavine_values.txt");
    auto solavine = scene.Load(new Solavine());
    ASSERT_TRUE(solavine);
    EXPECT_NE(std::string::npos,
              DefinesOf(FirstPassOf(solavine->App()->sceneManager, "Obelisk01")->getVertexProgram()).find("USE_TEXCOORD1"));
}

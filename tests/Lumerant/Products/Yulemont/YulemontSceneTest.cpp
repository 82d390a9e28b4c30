// The village on its kit under the harness: its options and visibility bits,
// what it shows, its tree lamps, clock, glows, ice, smoke, shadows and windmill.
#include "Lumerant/TestSupport/DefaultSoundDialogCheck.h"
#include "Lumerant/TestSupport/SceneCallLog.h"
#include "Yulemont/Yulemont/YulemontWallpaper.h"
#include "Lumerant/TestSupport/SceneKits.h"
#include "Yulemont/Yulemont/Yulemont.h"

#include "Common/Effects/PlanarIceReflection.h"
#include "Common/Lights/LightSystem.h"
#include "Common/Shadows/ProjectedShadowPass.h"
#include "Common/SnowScenes/WindowGlows.h"

#include <BatchesSentBy.h>
#include <CGlowOgre.h>
#include <GlowVisibilityMask.h>
#include <HostTestTools.h>
#include <NodeObject.h>
#include <SceneHarness.h>
#include <ScopedEnvironment.h>
#include <TestPaths.h>
#include <TestRerun.h>
#include <WindowRecord.h>
#include <OgreBASSSound.h>
#include <TuningControl.h>

#include <OgreEntity.h>
#include <OgreCamera.h>
#include <OgreHardwarePixelBuffer.h>
#include <OgreLight.h>
#include <OgreMaterialManager.h>
#include <OgreRectangle2D.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>
#include <OgreTextureUnitState.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{
// The village (the scene given, else a new one) on its kit; null when it did not load.
std::unique_ptr<SceneHarness> YulemontLoad(SceneHarnessOptions options = SceneHarnessOptions(), bool offscreen = true,
                                   Yulemont* scene = nullptr)
{
    EnterTestWorkingFolder();
    options.AddContentFolder(SceneKits::FolderOf("YulemontWallpaper"));
    auto harness = std::make_unique<SceneHarness>(scene ? scene : new Yulemont(offscreen), options);
    if (!harness->Load())
        return nullptr;
    return harness;
}

Yulemont& YulemontSceneOf(const SceneHarness& harness)
{
    return *static_cast<Yulemont*>(harness.App());
}

// The red, green, blue bytes of a texture.
std::vector<uint8_t> ReadColour(const Ogre::TexturePtr& texture)
{
    std::vector<uint8_t> pixels(texture->getWidth() * texture->getHeight() * 4);
    Ogre::PixelBox box(texture->getWidth(), texture->getHeight(), 1, Ogre::PF_BYTE_RGBA, pixels.data());
    texture->getBuffer()->blitToMemory(box);
    return pixels;
}

int CountRed(const std::vector<uint8_t>& rgba)
{
    int count = 0;
    for (size_t i = 0; i + 3 < rgba.size(); i += 4)
    {
        if (rgba[i] > 180 && rgba[i + 1] < 60 && rgba[i + 2] < 60)
            ++count;
    }
    return count;
}

Ogre::Pass* YulemontFirstPass(Ogre::Entity* entity)
{
    return entity->getSubEntity(0)->getMaterial()->getTechnique(0)->getPass(0);
}
}

TEST(YulemontSceneTest, OnlyTheExactWordFalseSwitchesAFeatureOff)
{
    const struct
    {
        std::map<std::string, std::string> options;
        bool glow, ice, smoke, snowfall, shadows;
    } cases[] = {
        {{}, true, true, true, true, true},
        {{{"EnableGlow", "false"}, {"EnableIce", "FALSE"}}, true, true, true, true, true},
        {{{"EnableGlow", "False"}, {"EnableIce", "False"}, {"EnableSmoke", "False"}}, false, false, false, true, true},
        {{{"EnableSnowfall", "False"}, {"EnableShadows", "False"}}, true, true, true, false, false},
    };
    for (const auto& row : cases)
    {
        SceneHarnessOptions options;
        options.options = row.options;
        auto harness = YulemontLoad(options);
        ASSERT_TRUE(harness);
        const Yulemont& scene = YulemontSceneOf(*harness);
        EXPECT_EQ(row.glow, scene.IsGlowEnabled());
        EXPECT_EQ(row.ice, scene.IsIceEnabled());
        EXPECT_EQ(row.ice, scene.GetIce() != nullptr);
        EXPECT_EQ(row.smoke, scene.IsSmokeEnabled());
        // Without smoke its cards are not left standing still: none shows.
        for (const char* smoke : {"bb_Smoke03_01", "bb_SmokeA"})
            EXPECT_EQ(row.smoke, scene.sceneManager->getEntity(smoke)->getVisible()) << smoke;
        EXPECT_EQ(row.snowfall, scene.IsSnowfallEnabled());
        EXPECT_EQ(row.snowfall, !scene.GetSnowfall().GetParticles().empty());
        EXPECT_EQ(row.shadows, scene.GetShadowPass() != nullptr);
    }
}

// The framework calls the village's hooks in this order: loading, cameras,
// set-up, sounds; then each frame the camera step once, and for each window
// its selection, the frame update (the scene's own only for the first
// window) and the hook before the window is drawn, from the first frame
// on for every window but the first of the first frame.
TEST(YulemontSceneTest, TheFrameworkCallsTheHooksInTheirOrderOncePerFrameAndWindow)
{
    SceneHarnessOptions options;
    options.windows = 2;
    auto* scene = new SceneCallLog<Yulemont>();
    auto harness = YulemontLoad(options, true, scene);
    ASSERT_TRUE(harness);
    ExpectFrameworkCallOrder(*harness, *scene);
}

TEST(YulemontSceneTest, WithoutTheOffscreenRendererThereIsNoGlowAndNoIce)
{
    auto harness = YulemontLoad(SceneHarnessOptions(), false);
    ASSERT_TRUE(harness);
    harness->Frame(3);
    const Yulemont& scene = YulemontSceneOf(*harness);
    EXPECT_FALSE(scene.IsGlowEnabled());
    EXPECT_FALSE(scene.IsIceEnabled());
    EXPECT_TRUE(scene.GetGlows()->GetGlows().empty());
}

TEST(YulemontSceneTest, WithEveryBitTakenTheMasksAreZeroAndNothingIsGivenBack)
{
    std::vector<uint32_t> taken;
    while (const uint32_t flag = TakeGlowVisibilityFlag())
        taken.push_back(flag);
    const uint32_t before = GlowVisibilityMask.load();
    {
        auto harness = YulemontLoad();
        ASSERT_TRUE(harness);
        harness->Frame(2);
        EXPECT_EQ(0u, YulemontSceneOf(*harness).GetGlowFlag());
        ASSERT_TRUE(YulemontSceneOf(*harness).GetIce());
        EXPECT_EQ(0u, YulemontSceneOf(*harness).GetIce()->GetVisibilityFlag());
        // The glows and the ice run on without a bit and free none of those others hold.
        EXPECT_EQ(before, GlowVisibilityMask.load());
    }
    for (uint32_t flag : taken)
        ReleaseGlowVisibilityFlags(flag);
}

TEST(YulemontSceneTest, TheLitLampIsTheOneOfTheLightmapsFrameAndItGlows)
{
    auto harness = YulemontLoad();
    ASSERT_TRUE(harness);
    const Yulemont& scene = YulemontSceneOf(*harness);
    const FirLamps& fir = scene.GetFirLamps();
    ASSERT_EQ(4u, fir.GetLamps().size());
    ASSERT_NE(nullptr, fir.GetLightmap());
    ASSERT_EQ(4u, fir.GetLightmap()->getNumFrames());
    std::vector<unsigned int> framesSeen;
    // Two seconds a frame: 9 seconds show every lamp once.
    for (int second = 0; second < 9; ++second)
    {
        harness->Frame(30);
        const unsigned int frame = fir.GetLightmap()->getCurrentFrame();
        framesSeen.push_back(frame);
        for (size_t i = 0; i < fir.GetLamps().size(); ++i)
        {
            Ogre::Entity* lamp = fir.GetLamps()[i];
            const bool lit = i == frame;
            EXPECT_EQ(lit, (lamp->getVisibilityFlags() & scene.GetGlowFlag()) != 0) << "lamp " << i;
            const Ogre::GpuProgramParametersSharedPtr parameters = YulemontFirstPass(lamp)->getFragmentProgramParameters();
            const float* colour = parameters->getFloatPointer(parameters->getConstantDefinition("color").physicalIndex);
            EXPECT_FLOAT_EQ(lit ? 1.0f : 0.15f, colour[0]) << "lamp " << i;
        }
    }
    EXPECT_EQ(4u, std::set<unsigned int>(framesSeen.begin(), framesSeen.end()).size());
}

TEST(YulemontSceneTest, TheClockHandsShowLocalTimeFromTheirFilePose)
{
    ScopedEnvironment zone;
    zone.Set("TZ", "UTC");
    SceneHarnessOptions options;
    options.date = UtcTime(2026, 12, 24, 15, 45, 30);
    auto harness = YulemontLoad(options);
    ASSERT_TRUE(harness);
    Ogre::SceneNode* hour = YulemontSceneOf(*harness).GetClockHands().GetHourHands().at(0);
    Ogre::SceneNode* minute = YulemontSceneOf(*harness).GetClockHands().GetMinuteHands().at(0);
    const Ogre::Quaternion pose = hour->getInitialOrientation();
    harness->Frame();
    const auto turn = [](float degrees) {
        return Ogre::Quaternion(Ogre::Degree(degrees), Ogre::Vector3::NEGATIVE_UNIT_Z);
    };
    EXPECT_TRUE(hour->getOrientation().equals(pose * turn(472.5f), Ogre::Degree(0.05f)));
    EXPECT_TRUE(minute->getOrientation().equals(pose * turn(273.0f), Ogre::Degree(0.05f)));
    // The hour hand's tip (local +y) points between four and five o'clock
    // on the face: right of and below the hub as the viewer sees it.
    const Ogre::Vector3 tip = hour->_getDerivedOrientation() * Ogre::Vector3::UNIT_Y;
    EXPECT_GT(tip.x, 0.5f);
    EXPECT_LT(tip.z, -0.3f);
}

// Each window has its glow. Choosing a window clears the glows and draws
// nothing: a glow is blurred once it is drawn, with its own window, and then
// adds itself to that window alone.
TEST(YulemontSceneTest, EachWindowHasItsGlowChoosingOneDrawsNothingAndARemovedWindowTakesItsGlowAlong)
{
    SceneHarnessOptions options;
    options.windows = 2;
    auto harness = YulemontLoad(options);
    ASSERT_TRUE(harness);
    harness->Frame(3);
    Yulemont& scene = YulemontSceneOf(*harness);
    ASSERT_TRUE(scene.IsGlowEnabled());
    ASSERT_EQ(2u, scene.GetGlows()->GetGlows().size());
    scene.beginFrame();
    for (WindowRecord* window : scene.windows)
    {
        EXPECT_EQ(0u, BatchesSentBy([&] { scene.selectWindow(window->nativeWindow); }));
        scene.renderFrame(window == scene.windows.front());
        for (const auto& [owner, glow] : scene.GetGlows()->GetGlows())
        {
            ASSERT_GT(glow->GetNumAdds(), 0u);
            EXPECT_EQ(owner == window, glow->GetAdditiveQuad(0)->getVisible());
        }
    }
    WindowRecord* first = scene.windows.front();
    const std::weak_ptr<CGlowOgre> gone = scene.GetGlows()->GetGlows().at(first);
    scene.removeWindow(first->nativeWindow);
    EXPECT_TRUE(gone.expired());
    EXPECT_EQ(1u, scene.GetGlows()->GetGlows().size());
    harness->Frame(2);
}

// A glow that cannot be made (here: for a window of no pixels) switches the
// glow off for good; the scene runs on without it.
TEST(YulemontSceneTest, AGlowThatCannotBeMadeSwitchesTheGlowOff)
{
    auto harness = YulemontLoad();
    ASSERT_TRUE(harness);
    harness->Frame(2);
    Yulemont& scene = YulemontSceneOf(*harness);
    ASSERT_TRUE(scene.IsGlowEnabled());
    ASSERT_EQ(1u, scene.GetGlows()->GetGlows().size());
    WindowRecord* window = scene.windows.front();
    const uint32_t width = window->width;
    window->width = 0;
    scene.onWindowAdded(window);
    window->width = width;
    EXPECT_FALSE(scene.IsGlowEnabled());
    EXPECT_TRUE(harness->Log().Contains("glow switched off"));
    harness->Frame(3);
    EXPECT_TRUE(scene.GetGlows()->GetGlows().empty());
    // The objects that glowed draw on in the frame.
    EXPECT_TRUE(scene.sceneManager->getEntity("Redstar01")->getVisible());
}

// The scene's dump carries the bits: the ice's on what the mirror shows,
// the glow's on what glows and on what hides a glow.
TEST(YulemontSceneTest, TheDumpShowsTheIceBitOnMirroredObjectsAndTheGlowBitOnGlowingOnes)
{
    auto harness = YulemontLoad();
    ASSERT_TRUE(harness);
    harness->Frame(2);
    const Yulemont& scene = YulemontSceneOf(*harness);
    ASSERT_TRUE(scene.GetIce());
    const uint32_t ice = scene.GetIce()->GetVisibilityFlag();
    const uint32_t glow = scene.GetGlowFlag();
    ASSERT_NE(0u, ice);
    ASSERT_NE(0u, glow);
    ASSERT_NE(ice, glow);
    const nlohmann::json entities = harness->Dump().at("entities");
    const auto flags = [&entities](const char* name) {
        return entities.at(name).at("visibilityFlags").get<uint32_t>();
    };
    // The walkers, made after the ice, are mirrored too.
    for (const char* name : {"House01", "Gift_box01", "Windmill_fan01", "land_fir01", "ChristmasTree01", "Unit01"})
        EXPECT_NE(0u, flags(name) & ice) << name;
    for (const char* name : {"Ground01", "Water01_01", "bb_SmokeA", "Deer_01"})
        EXPECT_EQ(0u, flags(name) & ice) << name;
    for (const char* name : {"Redstar01", "House_lamp01", "Windmill_lamp01"})
        EXPECT_NE(0u, flags(name) & glow) << name;
    // The houses hide the glow behind them: they carry the bit as well.
    EXPECT_NE(0u, flags("House01") & glow);
    for (const char* name : {"Ground01", "House_roof01", "Unit01", "Deer_01"})
        EXPECT_EQ(0u, flags(name) & glow) << name;
}

TEST(YulemontSceneTest, TheIceMirrorsTheRedGiftAndTheGlowTargetLeavesTheCameraAlone)
{
    auto harness = YulemontLoad();
    ASSERT_TRUE(harness);
    harness->Frame(3);
    const Yulemont& scene = YulemontSceneOf(*harness);
    ASSERT_TRUE(scene.GetIce());
    ASSERT_TRUE(scene.GetIce()->GetTexture());
    EXPECT_GT(CountRed(ReadColour(scene.GetIce()->GetTexture())), 50);
    EXPECT_EQ(2u, scene.GetIce()->GetMaterials().size());
    // The glow's texture is drawn with the frame, the camera as it was.
    EXPECT_FALSE(scene.camera->isCustomProjectionMatrixEnabled());
    EXPECT_FALSE(scene.camera->isReflected());
    Yulemont& mutableScene = YulemontSceneOf(*harness);
    EXPECT_TRUE(mutableScene.tuning.HasParameter("Scene.Yulemont_SSS.Materials.Iceberg_01_Ice_water01.FresnelPow"));
}

TEST(YulemontSceneTest, EverySmokeHasItsOwnMaterialAndScrollKey)
{
    auto harness = YulemontLoad();
    ASSERT_TRUE(harness);
    Ogre::SceneManager* manager = YulemontSceneOf(*harness).sceneManager;
    Ogre::Entity* first = manager->getEntity("bb_Smoke03_01");
    Ogre::Entity* second = manager->getEntity("bb_SmokeA");
    EXPECT_NE(first->getSubEntity(0)->getMaterialName(), second->getSubEntity(0)->getMaterialName());
    EXPECT_EQ(61, first->getRenderQueueGroup());
    TuningControl& tuning = YulemontSceneOf(*harness).tuning;
    EXPECT_TRUE(tuning.HasParameter("SmokeTextured.TextureAnim_Speed.03_01"));
    EXPECT_TRUE(tuning.HasParameter("SmokeTextured.TextureAnim_Speed.1_1"));
}

TEST(YulemontSceneTest, ReceiversGetShadowTwinsOneGroupLaterAndTheWindmillTurns)
{
    auto harness = YulemontLoad();
    ASSERT_TRUE(harness);
    Yulemont& scene = YulemontSceneOf(*harness);
    ASSERT_TRUE(scene.GetShadowPass());
    EXPECT_TRUE(scene.GetShadowPass()->IsActive());
    Ogre::SceneManager* manager = scene.sceneManager;
    ASSERT_TRUE(manager->hasEntity("Ground01_shadow"));
    EXPECT_EQ(manager->getEntity("Ground01")->getRenderQueueGroup() + 1,
              manager->getEntity("Ground01_shadow")->getRenderQueueGroup());
    Ogre::SceneNode* fan = manager->getSceneNode("Windmill Fan");
    harness->Frame();
    const Ogre::Quaternion before = fan->getOrientation();
    harness->Frame(15);
    EXPECT_FALSE(fan->getOrientation().equals(before, Ogre::Degree(1.0f)));
    // Fan turns about its own y axis: that axis stays where it was.
    EXPECT_TRUE((fan->getOrientation() * Ogre::Vector3::UNIT_Y).positionEquals(before * Ogre::Vector3::UNIT_Y, 1e-3f));
}

TEST(YulemontSceneTest, MusicAndBirdsPlayAtTheirVolumes)
{
    // Recording needs a process whose audio library has not started.
    if (TestRerun::InANewProcess())
        return;
    SceneHarnessOptions options;
    options.recordSound = true;
    options.options["EnableSounds"] = "True";
    auto harness = YulemontLoad(options);
    ASSERT_TRUE(harness);
    harness->Frame(3);
    const Yulemont& scene = YulemontSceneOf(*harness);
    ASSERT_NE(nullptr, scene.music);
    ASSERT_EQ(1u, scene.sounds.size());
    EXPECT_FLOAT_EQ(0.6f, scene.sounds[0]->GetMasterVolume());
}

TEST(YulemontSceneTest, TheVillageShowsUnderFallingSnow)
{
    SceneHarnessOptions options;
    options.width = 640;
    options.height = 360;
    auto harness = YulemontLoad(options);
    ASSERT_TRUE(harness);
    // Past the fade from black.
    harness->Frame(90);
    const Yulemont& scene = YulemontSceneOf(*harness);
    EXPECT_GT(scene.GetSnowfall().GetParticles().size(), 1000u);
    // The upper sky is dark, the snowy ground in front is bright.
    const uint32_t sky = harness->PixelAt(320, 10);
    const uint32_t ground = harness->PixelAt(320, 340);
    EXPECT_LT((sky >> 16) & 0xFF, 120u);
    EXPECT_GT((ground >> 8) & 0xFF, 120u);
}

TEST(YulemontSceneTest, DeerKeepPlayingStandingAndGrazingClipsAndTheSleighGoesRound)
{
    auto harness = YulemontLoad();
    ASSERT_TRUE(harness);
    const std::vector<NodeObject*>& deer = YulemontSceneOf(*harness).GetDeer().GetDeer();
    ASSERT_EQ(2u, deer.size());
    Ogre::SceneNode* sleigh = YulemontSceneOf(*harness).sceneManager->getSceneNode("Brask_01_Bip01");
    const Ogre::Vector3 sleighStart = sleigh->_getDerivedPosition();
    // Standing clips play at 0.45 to 0.55 of their speed, grazing ones at full speed.
    int standing = 0;
    int grazing = 0;
    for (int frame = 0; frame < 900; ++frame)
    {
        harness->Frame();
        for (NodeObject* one : deer)
        {
            ASSERT_TRUE(one->IsAnimationStarted(true));
            const float speed = one->GetAnimationSpeed();
            if (speed == 1.0f)
                ++grazing;
            else if (speed >= 0.45f && speed < 0.55f)
                ++standing;
            else
                ADD_FAILURE() << "speed " << speed;
        }
    }
    EXPECT_GT(standing, grazing) << "three clips in four stand";
    EXPECT_GT(grazing, 0);
    EXPECT_GT(sleigh->_getDerivedPosition().distance(sleighStart), 500.0f);
}

// The deer and the sleigh are re-made from the skinned template under their
// own names and lit by the village's lights: they show their kit pictures
// (brown deer, red sleigh), not the white of an unlit or over-lit surface.
TEST(YulemontSceneTest, DeerAndSleighShowTheirKitPicturesUnderTheMoon)
{
    SceneHarnessOptions options;
    options.width = 640;
    options.height = 360;
    auto harness = YulemontLoad(options);
    ASSERT_TRUE(harness);
    harness->Frame(90);
    const Yulemont& scene = YulemontSceneOf(*harness);
    for (const auto& [name, object] : scene.sceneManager->getMovableObjects("Light"))
        EXPECT_TRUE(LightSystem::HasValidAttenuation(*static_cast<Ogre::Light*>(object))) << name;
    Ogre::Camera* camera = scene.GetCurrentCamera() ? scene.GetCurrentCamera() : scene.camera;
    for (const char* name : {"Deer_01", "Deer_02", "Brask_01"})
    {
        SCOPED_TRACE(name);
        Ogre::Entity* entity = scene.sceneManager->getEntity(name);
        Ogre::TextureUnitState* diffuse = YulemontFirstPass(entity)->getTextureUnitState("Diffuse");
        ASSERT_NE(nullptr, diffuse);
        EXPECT_EQ(name[0] == 'D' ? "deer.png" : "sleigh.png", diffuse->getTextureName());
        // The body's middle on screen: warm brown or red (darker on the side
        // away from the moon), never white.
        const Ogre::Vector3 centre = entity->getWorldBoundingBox(true).getCenter();
        const Ogre::Vector3 onScreen = camera->getProjectionMatrix() * (camera->getViewMatrix() * centre);
        const auto x = static_cast<unsigned int>((onScreen.x * 0.5f + 0.5f) * harness->Width());
        const auto y = static_cast<unsigned int>((0.5f - onScreen.y * 0.5f) * harness->Height());
        ASSERT_LT(x, harness->Width());
        ASSERT_LT(y, harness->Height());
        const uint32_t pixel = harness->PixelAt(x, y);
        const int red = (pixel >> 16) & 0xFF, green = (pixel >> 8) & 0xFF, blue = pixel & 0xFF;
        EXPECT_GT(red, blue + 15) << red << " " << green << " " << blue;
        EXPECT_LT(green, 200) << red << " " << green << " " << blue;
    }
}

// The village's dialog is the default one: its sound boxes write the
// village's keys and the scene's music and sounds follow them.
TEST(YulemontSceneTest, TheDialogsSoundBoxesWriteTheirKeysAndTheVillageFollows)
{
    EnterTestWorkingFolder();
    ExpectTheDefaultSoundDialogDrivesTheScene<YulemontWallpaper>("Yulemont", SceneKits::FolderOf("YulemontWallpaper"));
}

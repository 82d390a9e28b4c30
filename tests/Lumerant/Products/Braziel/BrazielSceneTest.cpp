// The fireside on its kit: what it shows, its surround styles, its camera
// without the scene's, its fade and flicker, its heat haze and its sounds.
#include "BrazielScene.h"

#include "Braziel/AirRefraction/AirRefractionMesh.h"
#include "Braziel/Flames/CFlame.h"
#include "Braziel/Particles/FiresideClocks.h"
#include "Braziel/Particles/ParticleSystem.h"

#include <BASSSoundManager.h>
#include <OgreBASSSound.h>
#include <TestPaths.h>
#include <TestRerun.h>

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreHardwarePixelBuffer.h>
#include <OgreMaterialManager.h>
#include <OgreRenderTexture.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>
#include <OgreViewport.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>

namespace
{
// One folder per test process, removed when the process ends.
std::filesystem::path ValuesFolder()
{
    static const std::filesystem::path folder = TestPaths::MakeTempDir("braziel-values");
    return folder;
}

Ogre::SceneManager* ScenesManager(const SceneHarness& harness)
{
    return harness.App()->sceneManager;
}

bool IsShown(Ogre::SceneManager* scene, const char* entity)
{
    return scene->hasEntity(entity) && scene->getEntity(entity)->getVisible();
}

float AmbientOf(Ogre::SceneManager* scene, const char* entity)
{
    return scene->getEntity(entity)->getSubEntity(0)->getMaterial()->getTechnique(0)->getPass(0)->getAmbient().r;
}
}

TEST(BrazielSceneTest, TheFireGlowsInTheMiddleOfTheView)
{
    const std::unique_ptr<SceneHarness> harness = LoadBraziel();
    ASSERT_TRUE(harness);
    harness->Frame(40);
    const uint32_t middle = harness->PixelAt(harness->Width() / 2, harness->Height() / 2);
    EXPECT_GT((middle >> 16) & 0xFF, 120u) << std::hex << middle;
    EXPECT_FALSE(harness->Log().Contains("Exception"));
}

// Style 0 keeps the hearth's own surround; a style loads its pack and shows
// its arc, grid and back wall instead.
TEST(BrazielSceneTest, AStyleReplacesTheHearthsOwnSurround)
{
    const struct
    {
        int style;
        bool hearth;
        const char* shown;
        const char* absent;
    } cases[] = {{0, true, nullptr, "Arc01"}, {1, false, "Arc01", "Arc02"}, {3, false, "Back03", "Arc01"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.style);
        auto* scene = new Braziel();
        scene->SetStyle(c.style);
        const std::unique_ptr<SceneHarness> harness = LoadBraziel(scene);
        ASSERT_TRUE(harness);
        harness->Frame();
        Ogre::SceneManager* manager = ScenesManager(*harness);
        EXPECT_EQ(c.hearth, IsShown(manager, "Arc_hearth"));
        EXPECT_EQ(c.hearth, IsShown(manager, "Back_hearth"));
        if (c.shown)
            EXPECT_TRUE(IsShown(manager, c.shown));
        EXPECT_FALSE(manager->hasEntity(c.absent));
    }
}

// Back to a style shown before: its pack is not loaded again, only its
// surround shown; a loaded back wall sits behind everything and in the haze.
TEST(BrazielSceneTest, AStylePackIsLoadedOnce)
{
    auto* scene = new Braziel();
    scene->SetStyle(3);
    const std::unique_ptr<SceneHarness> harness = LoadBraziel(scene);
    ASSERT_TRUE(harness);
    harness->Frame();
    Ogre::SceneManager* manager = ScenesManager(*harness);
    scene->SetStyle(1);
    harness->Frame();
    scene->SetStyle(3);
    harness->Frame();
    const std::vector<std::string>& lines = harness->Log().Lines();
    EXPECT_EQ(1, std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
                  return line.find("braziel_parts03.SSS") != std::string::npos;
              })) << "the pack is read once";
    for (const char* shown : {"Arc03", "Grid03", "Back03"})
        EXPECT_TRUE(IsShown(manager, shown)) << shown;
    for (const char* hidden : {"Arc01", "Grid01", "Back01", "Arc_hearth"})
        EXPECT_FALSE(IsShown(manager, hidden)) << hidden;
    Ogre::Entity* wall = manager->getEntity("Back03");
    EXPECT_EQ(Ogre::RENDER_QUEUE_BACKGROUND, wall->getRenderQueueGroup());
    EXPECT_NE(0u, wall->getVisibilityFlags() & scene->GetVisibilityBit());
    EXPECT_EQ(50, manager->getEntity("Arc03")->getRenderQueueGroup());
    EXPECT_FALSE(harness->Log().Contains("Exception"));
}

TEST(BrazielSceneTest, APackWithoutItsCameraIsViewedFromTheFrontRight)
{
    auto* scene = new Braziel();
    scene->SetMainPackName("braziel_nocamera.SSS");
    const std::unique_ptr<SceneHarness> harness = LoadBraziel(scene);
    ASSERT_TRUE(harness);
    harness->Frame();
    Ogre::Camera* camera = harness->App()->camera;
    EXPECT_NE("Camera01", camera->getName());
    EXPECT_TRUE(camera->getDerivedPosition().positionEquals(Ogre::Vector3(300, -300, 500), 1e-3f))
        << camera->getDerivedPosition();
    EXPECT_FLOAT_EQ(90.0f, camera->getFOVy().valueDegrees());
}

// The fade from black ends at exactly 1; without "EnableSounds" the scene
// makes no sound manager and no sound.
TEST(BrazielSceneTest, TheFadeInEndsAtOneAndTheSceneIsSilentUnlessAsked)
{
    const std::unique_ptr<SceneHarness> harness = LoadBraziel();
    ASSERT_TRUE(harness);
    EXPECT_EQ(0.0f, harness->App()->transitionBrightness);
    harness->Frame(20);
    EXPECT_GT(1.0f, harness->App()->transitionBrightness);
    harness->Frame(30);
    EXPECT_EQ(1.0f, harness->App()->transitionBrightness);
    EXPECT_EQ(nullptr, harness->App()->soundManager);
}

// The flicker's values are read once per process: each case runs alone.
TEST(BrazielSceneTest, TheAmbientFlickerStaysBetweenDarkAndFull)
{
    if (!TestRerun::IsRerun())
    {
        for (const char* start : {"5", "-3"})
        {
            SCOPED_TRACE(start);
            const TestRerun::Result result =
                TestRerun::RunCurrentTestAlone({std::string("BRAZIEL_AMBIENT_START=") + start});
            EXPECT_TRUE(result.passed) << result.output;
        }
        return;
    }
    const std::string start = std::getenv("BRAZIEL_AMBIENT_START");
    const std::unique_ptr<SceneHarness> harness =
        LoadBraziel(new Braziel(), WithValues({{"Ambient.NoiseStart", start}}, ValuesFolder()));
    ASSERT_TRUE(harness);
    harness->Frame(3);
    const float expected = std::stof(start) > 0.0f ? 1.0f : 0.0f;
    // The style's surround, the back log and the ember chunks.
    for (const char* entity : {"Arc01", "Grid01", "Back01", "Log01_back", "Carbons01_chunks"})
        EXPECT_EQ(expected, AmbientOf(ScenesManager(*harness), entity)) << entity;
}

// The warm-up steps the particles and bursts, and each flame set, 601 times
// by 0.1 s before the first frame (the burst clocks live for the process; a
// flame that never starts keeps counting its time).
TEST(BrazielSceneTest, TheFireIsWarmedUpFor601StepsBeforeTheFirstFrame)
{
    if (TestRerun::InANewProcess())
        return;
    auto* scene = new Braziel();
    const std::unique_ptr<SceneHarness> harness =
        LoadBraziel(scene, WithValues({{"Cracks.1.TimeMin", "1000"},
                                       {"Cracks.1.TimeMax", "1000"},
                                       {"Flames.Small.NumSimultaneousFlamesMax", "0"},
                                       {"Flames.Big.NumSimultaneousFlamesMax", "0"}},
                                      ValuesFolder()));
    ASSERT_TRUE(harness);
    float expected = 0.0f;
    for (int step = 0; step < 601; ++step)
        expected += 0.1f;
    EXPECT_EQ(expected, Braziel3D::ProcessFiresideClocks().crackTime[0]);
    for (const Braziel3D::CFlameSet* flames : {&scene->GetSmallFlames(), &scene->GetBigFlames()})
    {
        ASSERT_FALSE(flames->GetFlames().empty());
        for (const auto& flame : flames->GetFlames())
            EXPECT_EQ(expected, flame->GetTime());
    }
}

// The haze renders the fire alone into its texture: warm light in the middle.
TEST(BrazielSceneTest, TheHazeTextureShowsTheFire)
{
    const std::unique_ptr<SceneHarness> harness = LoadBraziel();
    ASSERT_TRUE(harness);
    harness->Frame(10);
    const auto* scene = static_cast<const Braziel*>(harness->App());
    const Ogre::TexturePtr& texture = scene->GetAirRefractionTexture();
    ASSERT_TRUE(texture);
    ASSERT_TRUE(scene->GetAirRefractionMesh() && scene->GetAirRefractionMesh()->IsBuilt());
    const size_t width = texture->getWidth();
    const size_t height = texture->getHeight();
    std::vector<uint8_t> pixels(width * height * 4);
    texture->getBuffer()->blitToMemory(Ogre::PixelBox(width, height, 1, Ogre::PF_BYTE_RGBA, pixels.data()));
    // The brightest pixel of the middle third is the fire's.
    int brightestRed = 0;
    int itsBlue = 0;
    for (size_t y = height / 3; y < 2 * height / 3; y += 8)
    {
        for (size_t x = width / 3; x < 2 * width / 3; x += 8)
        {
            const uint8_t* pixel = &pixels[(y * width + x) * 4];
            if (pixel[0] > brightestRed)
            {
                brightestRed = pixel[0];
                itsBlue = pixel[2];
            }
        }
    }
    EXPECT_GT(brightestRed, 150);
    EXPECT_GT(brightestRed, itsBlue + 40) << "warm, not white or blue";
    EXPECT_EQ(scene->GetVisibilityBit(),
              texture->getBuffer()->getRenderTarget()->getViewport(0)->getVisibilityMask());
}

TEST(BrazielSceneTest, WithoutTheHazeOnlyItsProfileIsHidden)
{
    auto* scene = new Braziel();
    scene->SetRefraction(false);
    const std::unique_ptr<SceneHarness> harness = LoadBraziel(scene);
    ASSERT_TRUE(harness);
    harness->Frame();
    Ogre::SceneManager* manager = ScenesManager(*harness);
    EXPECT_FALSE(IsShown(manager, "Airplane01"));
    for (const char* entity : {"Log01_back", "Log_lava01", "Carbons_lava01", "Arc01", "Back01"})
    {
        EXPECT_TRUE(IsShown(manager, entity)) << entity;
        EXPECT_EQ(0u, manager->getEntity(entity)->getVisibilityFlags() & scene->GetVisibilityBit()) << entity;
    }
    EXPECT_FALSE(scene->GetAirRefractionTexture());
    EXPECT_FALSE(manager->hasSceneNode("AirRefraction01"));
}

// Crackles start with the crack bursts (here every step) while their channel
// is audible; turned off, the playing ones pause and the recording goes quiet.
// Recording needs a process whose audio library has not started yet.
TEST(BrazielSceneTest, TheCrackleChannelOffPausesThePlayingCrackles)
{
    if (TestRerun::InANewProcess())
        return;
    SceneHarnessOptions options = WithValues({{"Cracks.1.TimeMin", "0"}, {"Cracks.1.TimeMax", "0"}}, ValuesFolder());
    options.recordSound = true;
    options.options["EnableSounds"] = "True";
    auto* scene = new Braziel();
    const std::unique_ptr<SceneHarness> harness = LoadBraziel(scene, options);
    ASSERT_TRUE(harness);
    ASSERT_NE(nullptr, scene->soundManager);
    scene->SetFireVolume(0.0f);
    scene->SetCracklesVolume(1.0f);
    harness->Frame(6);
    const auto playing = [scene] {
        int count = 0;
        for (int i = 1; i <= 9; ++i)
        {
            OgreBASS::CSound* crackle = scene->soundManager->GetSound("Crackles" + std::to_string(i));
            count += crackle && crackle->IsPlaying() ? 1 : 0;
        }
        return count;
    };
    EXPECT_LT(0, playing());
    EXPECT_TRUE(scene->IsCrackleSoundOn());

    scene->SetCracklesVolume(0.0f);
    EXPECT_EQ(0, playing());
    harness->Frame(6);
    EXPECT_EQ(0, playing()) << "no new crackle starts while the channel is off";
    EXPECT_FALSE(scene->IsCrackleSoundOn());
}

// With every pause and change time 0 each update bursts every crack and
// spark; the first crack moves to a new ember each time (the least used of
// the three), the others stay where the values put them.
TEST(BrazielSceneTest, WithoutPausesEveryUpdateBurstsAndOnlyTheFirstCrackWanders)
{
    if (TestRerun::InANewProcess())
        return;
    std::map<std::string, std::string> zero;
    for (const char* name : {"Cracks.1.TimeMin", "Cracks.1.TimeMax", "Cracks.2.TimeMin", "Cracks.2.TimeMax",
                             "Cracks.3.TimeMin", "Cracks.3.TimeMax", "Smoke.TimeMin", "Smoke.TimeMax",
                             "Smoke.ChangeTimeMin", "Smoke.ChangeTimeMax"})
        zero[name] = "0";
    auto* scene = new Braziel();
    const std::unique_ptr<SceneHarness> harness = LoadBraziel(scene, WithValues(zero, ValuesFolder()));
    ASSERT_TRUE(harness);
    Ogre::SceneManager* manager = ScenesManager(*harness);
    std::vector<Ogre::Vector3> embers;
    for (const char* dummy : {"Dummy_smoke01", "Dummy_smoke02", "Dummy_smoke03"})
        embers.push_back(manager->getSceneNode(dummy)->getPosition());

    const Braziel3D::FiresideClocks& clocks = Braziel3D::ProcessFiresideClocks();
    std::set<size_t> visited;
    for (int frame = 0; frame < 6; ++frame)
    {
        SCOPED_TRACE(frame);
        harness->Frame();
        for (float time : clocks.crackTime)
            EXPECT_EQ(0.0f, time);
        for (const Braziel3D::SparkPulse& spark : clocks.sparks)
            EXPECT_EQ(0.0f, spark.GetTime());
        const auto ember = std::find(embers.begin(), embers.end(), scene->GetCrack(0)->m_vPosition);
        ASSERT_NE(embers.end(), ember);
        visited.insert(static_cast<size_t>(ember - embers.begin()));
        for (int crack : {1, 2})
            EXPECT_EQ(Ogre::Vector3(0, 4, 16), scene->GetCrack(crack)->m_vPosition);
    }
    EXPECT_EQ(3u, visited.size());
}

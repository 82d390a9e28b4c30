// The Chronelle on its kit under the harness: the watch seen through the
// water, its hands on the wall clock and its date window.
#include "Lumerant/TestSupport/SceneKits.h"
#include "TheChronelle/TheChronelle/TheChronelle.h"

#include <HostTestTools.h>
#include <ImageFiles.h>
#include <SceneHarness.h>
#include <ScopedEnvironment.h>
#include <TestPaths.h>

#include <OgreEntity.h>
#include <OgreMaterial.h>
#include <OgrePass.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>
#include <OgreTextureUnitState.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace
{
std::unique_ptr<SceneHarness> Load(SceneHarnessOptions options = SceneHarnessOptions(), int colorScheme = 0)
{
    EnterTestWorkingFolder();
    options.AddContentFolder(SceneKits::FolderOf("ChronelleWallpaper"));
    auto harness = std::make_unique<SceneHarness>(new TheChronelle(colorScheme), options);
    if (!harness->Load())
        return nullptr;
    return harness;
}

TheChronelle* SceneOf(const SceneHarness& harness)
{
    return static_cast<TheChronelle*>(harness.App());
}

// How far a hand has turned about its node's Y axis from its set-up, radians in [0, 2 pi).
float TurnOf(const TheChronelle& scene, int kind)
{
    for (const TheChronelle::THandInfo& hand : scene.GetHands())
    {
        if (hand.kind != kind || hand.node->getName().find("shadow") != std::string::npos)
            continue;
        const Ogre::Quaternion turn = hand.setUpOrientation.Inverse() * hand.node->getOrientation();
        const Ogre::Vector3 z = turn * Ogre::Vector3::UNIT_Z;
        const float angle = std::atan2(z.x, z.z);
        return angle < 0.0f ? angle + 6.2831853f : angle;
    }
    return -1.0f;
}

bool Shown(const SceneHarness& harness, const std::string& entity)
{
    return harness.App()->sceneManager->getEntity(entity)->getVisible();
}

int Channel(uint32_t pixel, int shift)
{
    return static_cast<int>((pixel >> shift) & 0xFF);
}
}

TEST(TheChronelleSceneTest, TheDialShowsThroughTheRipplingWater)
{
    const std::unique_ptr<SceneHarness> harness = Load();
    ASSERT_TRUE(harness);
    harness->Frame(40);
    TheChronelle* scene = SceneOf(*harness);
    EXPECT_FLOAT_EQ(1.0f, scene->transitionBrightness);
    EXPECT_FALSE(harness->Log().Contains("Exception"));
    ASSERT_NE(nullptr, scene->GetClockWater());
    EXPECT_EQ(256, scene->GetClockWater()->Columns());
    // The kit's saved state moves the surface from the start.
    EXPECT_NE(scene->GetClockWater()->BaseHeight(), scene->GetClockWater()->Vertices()[100 * 256 / 2 + 100].position[2]);
    // The dial is drawn for the water alone; the water for the main view alone.
    EXPECT_EQ(scene->GetUnderwaterFlag(), scene->sceneManager->getEntity("ground_dial01")->getVisibilityFlags());
    EXPECT_EQ(TheChronelle::MainFlag, scene->GetClockWater()->GetWaterEntity()->getVisibilityFlags());
    // The bright dial fills the middle of the view.
    const uint32_t middle = harness->PixelAt(harness->Width() / 2 + 20, harness->Height() / 2 + 20);
    EXPECT_GT(Channel(middle, 16) + Channel(middle, 8) + Channel(middle, 0), 3 * 150) << std::hex << middle;
}

TEST(TheChronelleSceneTest, TheHandsShowTheLocalTimeAndTheSecondHandStepsByAFifth)
{
    ScopedEnvironment zone;
    zone.Set("TZ", "UTC");
    SceneHarnessOptions options;
    options.date = UtcTime(2024, 3, 5, 3, 30, 0);
    const std::unique_ptr<SceneHarness> harness = Load(options);
    ASSERT_TRUE(harness);
    harness->Frame(1);
    const TheChronelle& scene = *SceneOf(*harness);
    EXPECT_NEAR(1.8725958f, TurnOf(scene, 3), 1e-5f);
    EXPECT_NEAR(3.1715927f, TurnOf(scene, 2), 1e-5f);
    // 0.1 s after set-up the second hand still stands on 0; after 7 steps of 1/30 s on 0.2 s.
    const float start = TurnOf(scene, 1);
    EXPECT_NEAR(0.0f, start, 1e-5f);
    harness->Frame(6);
    EXPECT_NEAR(0.2f * 0.104719758f, TurnOf(scene, 1), 1e-4f);
}

TEST(TheChronelleSceneTest, AtMidnightTheDateWindowTurnsInTheFirstFrame)
{
    ScopedEnvironment zone;
    zone.Set("TZ", "UTC");
    SceneHarnessOptions options;
    options.date = UtcTime(2024, 6, 1, 23, 59, 59); // a Saturday
    const std::unique_ptr<SceneHarness> harness = Load(options);
    ASSERT_TRUE(harness);
    harness->Frame(1);
    EXPECT_TRUE(Shown(*harness, "Cifra_01"));
    EXPECT_TRUE(Shown(*harness, "Day_07"));
    harness->SetDate(UtcTime(2024, 6, 2, 0, 0, 0));
    harness->Frame(1);
    EXPECT_FALSE(Shown(*harness, "Cifra_01"));
    EXPECT_FALSE(Shown(*harness, "Day_07"));
    EXPECT_TRUE(Shown(*harness, "Cifra_02"));
    EXPECT_TRUE(Shown(*harness, "Day_01")) << "Sunday";
    int shown = 0;
    for (int day = 1; day <= 31; ++day)
        shown += Shown(*harness, "Cifra_" + std::string(day < 10 ? "0" : "") + std::to_string(day));
    EXPECT_EQ(1, shown);
}

TEST(TheChronelleSceneTest, ThePendantHidesAtOnceAndAPhotoThatCannotBeReadShowsTheDefaultPicture)
{
    const std::unique_ptr<SceneHarness> harness = Load();
    ASSERT_TRUE(harness);
    harness->Frame(1);
    TheChronelle* scene = SceneOf(*harness);
    scene->SetPendantVisible(false);
    for (const char* name : {"Pendant01", "Photo01", "Photo_blink01"})
        EXPECT_FALSE(Shown(*harness, name)) << name;

    const auto shownPicture = [&] {
        return scene->sceneManager->getEntity("Photo01")->getSubEntity(0)->getMaterial()->getTechnique(0)->getPass(0)
            ->getTextureUnitState(0)->getTextureName();
    };
    const std::string folder = TestPaths::MakeTempDir("chronelle-photo");
    RgbaImage red = BlankImage(8, 8, 255);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            PutPixel(red, x, y, 1.0f, 0.0f, 0.0f);
    ASSERT_TRUE(WritePng(folder + "/photo.png", red));
    scene->SetCustomPhoto(folder + "/photo.png");
    harness->Frame(1);
    EXPECT_NE(scene->GetDefaultPhoto(), shownPicture());
    // A missing file and a folder of that name are no pictures.
    for (const std::string& unreadable : {folder + "/missing.png", folder})
    {
        scene->SetCustomPhoto(unreadable);
        harness->Frame(1);
        EXPECT_EQ(scene->GetDefaultPhoto(), shownPicture()) << unreadable;
    }
}

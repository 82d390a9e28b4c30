// The Fobrique on its kit under the harness: what it shows, its hands on
// the wall clock, its water, its draw order and its camera.
#include "Lumerant/TestSupport/SceneKits.h"
#include "TheFobrique/TheFobrique/TheFobrique.h"

#include <FobriqueKitWriter.h>
#include <HostTestTools.h>
#include <SceneHarness.h>
#include <ScopedEnvironment.h>
#include <TestPaths.h>
#include <TestRerun.h>

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreHardwarePixelBuffer.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace
{
std::string KitFolder()
{
    return SceneKits::FolderOf("TheFobriqueWallpaper");
}

// A copy of the kit whose scene file has the options.
std::string KitWith(const FobriqueKit::SceneOptions& options)
{
    const std::string folder = TestPaths::MakeTempDir("fobrique-kit");
    std::filesystem::copy(KitFolder(), folder,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    EXPECT_TRUE(FobriqueKit::WriteScene(folder + "/thefobrique.SSS", options));
    return folder;
}

std::unique_ptr<SceneHarness> Load(SceneHarnessOptions options = SceneHarnessOptions(),
                                   const std::string& kit = KitFolder())
{
    EnterTestWorkingFolder();
    options.AddContentFolder(kit);
    auto harness = std::make_unique<SceneHarness>(new TheFobrique(), options);
    if (!harness->Load())
        return nullptr;
    return harness;
}

TheFobrique* SceneOf(const SceneHarness& harness)
{
    return static_cast<TheFobrique*>(harness.App());
}

int Channel(uint32_t pixel, int shift)
{
    return static_cast<int>((pixel >> shift) & 0xFF);
}

// How far a node has turned about its own z axis from the scene file's pose, degrees.
float TurnOf(const SceneHarness& harness, const char* name)
{
    Ogre::SceneNode* node = harness.App()->sceneManager->getSceneNode(name);
    const Ogre::Vector3 x = (node->getInitialOrientation().Inverse() * node->getOrientation()) * Ogre::Vector3::UNIT_X;
    return Ogre::Radian(std::atan2(x.y, x.x)).valueDegrees();
}
}

TEST(TheFobriqueSceneTest, TheWatchShowsUnderTheWaterAndFadesIn)
{
    const std::unique_ptr<SceneHarness> harness = Load();
    ASSERT_TRUE(harness);
    harness->Frame(40);
    EXPECT_FLOAT_EQ(1.0f, harness->App()->transitionBrightness);
    const uint32_t middle = harness->PixelAt(harness->Width() / 2, harness->Height() / 2);
    EXPECT_GT(std::max({Channel(middle, 16), Channel(middle, 8), Channel(middle, 0)}), 64) << std::hex << middle;
    EXPECT_FALSE(harness->Log().Contains("Exception"));
    TheFobrique* scene = SceneOf(*harness);
    EXPECT_TRUE(scene->IsWaterReady());
    EXPECT_TRUE(scene->GetHands().IsReady());
    EXPECT_FALSE(scene->sceneManager->getEntity("Water01")->isVisible());
    // The controlled camera draws the viewports.
    EXPECT_EQ("MainCamera01", scene->camera->getName());
}

TEST(TheFobriqueSceneTest, TheHandsShowTheLocalTimeAndTheMoonItsAge)
{
    ScopedEnvironment zone;
    zone.Set("TZ", "UTC");
    SceneHarnessOptions options;
    options.date = UtcTime(2024, 1, 1, 3, 30, 15);
    const std::unique_ptr<SceneHarness> harness = Load(options);
    ASSERT_TRUE(harness);
    harness->Frame(2);
    EXPECT_NEAR(-(105.0f + Ogre::Radian(0.04f).valueDegrees()), TurnOf(*harness, "Arrow_hour01"), 0.05f);
    EXPECT_NEAR(TurnOf(*harness, "Arrow_hour01"), TurnOf(*harness, "Arrow_hour01shadow"), 1e-3f);
    EXPECT_NEAR(114.0f, TurnOf(*harness, "W_moondisk01"), 0.05f);
    EXPECT_NEAR(-360.0f / 31.0f, TurnOf(*harness, "Arrow_data01"), 0.05f);
}

TEST(TheFobriqueSceneTest, WithoutTheHourHandOnlyTheHandsStandStill)
{
    FobriqueKit::SceneOptions options;
    options.withHourHand = false;
    const std::unique_ptr<SceneHarness> harness = Load(SceneHarnessOptions(), KitWith(options));
    ASSERT_TRUE(harness);
    harness->Frame(60);
    EXPECT_TRUE(harness->Log().Contains("Hour pointer object not found."));
    EXPECT_NEAR(0.0f, TurnOf(*harness, "Arrow_min01"), 1e-3f);
    // The wheels still tick and the camera still tours.
    EXPECT_LT(TurnOf(*harness, "Cogwheel_01"), -1.0f);
    EXPECT_TRUE(SceneOf(*harness)->GetCameraControl().GetCurrent().first);
}

TEST(TheFobriqueSceneTest, WithoutTheControlledCameraThereIsNoCameraStep)
{
    FobriqueKit::SceneOptions options;
    options.withMainCamera = false;
    const std::unique_ptr<SceneHarness> harness = Load(SceneHarnessOptions(), KitWith(options));
    ASSERT_TRUE(harness);
    harness->Frame(5);
    EXPECT_FALSE(SceneOf(*harness)->GetCameraControl().GetCurrent().first);
    EXPECT_FALSE(harness->Log().Contains("Exception"));
}

TEST(TheFobriqueSceneTest, TheWatchIsDrawnInLayersThenItsMovingParts)
{
    const std::unique_ptr<SceneHarness> harness = Load();
    ASSERT_TRUE(harness);
    const nlohmann::json dump = harness->Dump();
    const nlohmann::json& entities = dump["entities"];
    EXPECT_EQ(39, entities["Arrow_min01"]["renderQueue"]);
    EXPECT_EQ(1000, entities["W_cover01"]["renderQueuePriority"]);
    EXPECT_EQ(1010, entities["W_shell01"]["renderQueuePriority"]);
    // The first moving part present comes after a gap.
    EXPECT_EQ(1012, entities["Balancewheel_01shadow"]["renderQueuePriority"]);
    EXPECT_EQ(1030, entities["W_glass01"]["renderQueuePriority"]);
}

TEST(TheFobriqueSceneTest, TheCausticRampsItsGreysAndGivesEachReceiverOneTechnique)
{
    const std::unique_ptr<SceneHarness> harness = Load();
    ASSERT_TRUE(harness);
    TheFobrique3D::TheFobriqueCaustic& caustic = SceneOf(*harness)->GetCaustic();
    ASSERT_TRUE(caustic.IsEnabled());
    // Only the water carries the caustic's bit.
    const Ogre::Entity* water = SceneOf(*harness)->GetWater().GetEntity();
    EXPECT_TRUE(water->getVisibilityFlags() & caustic.GetVisibilityBit());
    EXPECT_FALSE(harness->App()->sceneManager->getEntity("W_face01")->getVisibilityFlags() & caustic.GetVisibilityBit());

    const struct
    {
        float start, step;
        int level;
        int grey;
    } cases[] = {{0.1f, 0.1f, 0, 25}, {0.1f, 0.1f, 1, 51}, {0.1f, 0.1f, 2, 76}, {0.1f, 0.1f, 8, 229},
                 {0.9f, 0.1f, 2, (static_cast<int>(1.1f * 255.0f)) & 0xFF}};
    for (const auto& c : cases)
    {
        ASSERT_TRUE(caustic.CreateBrightTexture(c.start, c.step));
        const Ogre::TexturePtr& bright = caustic.GetBrightTexture();
        const int side = 256 >> c.level;
        std::vector<uint8_t> texels(static_cast<size_t>(side) * side * 4);
        bright->getBuffer(0, c.level)->blitToMemory(Ogre::PixelBox(side, side, 1, Ogre::PF_B8G8R8A8, texels.data()));
        EXPECT_EQ(c.grey, texels[0]) << c.start << " level " << c.level;
        EXPECT_EQ(c.grey, texels[texels.size() - 2]) << c.start << " level " << c.level;
        EXPECT_EQ(255, texels[3]);
    }

    // A receiver has its "Caustic" technique once, with the projected pass second.
    const Ogre::MaterialPtr face = harness->App()->sceneManager->getEntity("W_face01")->getSubEntity(0)->getMaterial();
    const auto caustics = [&face] {
        int count = 0;
        for (const Ogre::Technique* technique : face->getTechniques())
            count += technique->getName() == "Caustic";
        return count;
    };
    EXPECT_EQ(1, caustics());
    caustic.AddReceiver(face);
    EXPECT_EQ(1, caustics());
    EXPECT_EQ(2, face->getTechnique("Caustic")->getNumPasses());
    EXPECT_EQ("Caustic", face->getTechnique("Caustic")->getSchemeName());
    // The shadows take no caustic.
    const Ogre::MaterialPtr shadow =
        harness->App()->sceneManager->getEntity("Arrow_min01shadow")->getSubEntity(0)->getMaterial();
    EXPECT_EQ(nullptr, shadow->getTechnique("Caustic"));
}

TEST(TheFobriqueSceneTest, TheCameraPlanesAreReadOnceAndANearPlaneOfNothingKeepsTheCamerasOwn)
{
    // The planes are read once per process.
    if (TestRerun::InANewProcess())
        return;
    const std::string kit = TestPaths::MakeTempDir("fobrique-planes");
    std::filesystem::copy(KitFolder(), kit, std::filesystem::copy_options::recursive);
    {
        // The kit's values but for the planes.
        std::ifstream in(KitFolder() + "/values.txt");
        std::ofstream out(kit + "/values.txt", std::ios::trunc);
        for (std::string line; std::getline(in, line);)
        {
            if (line.rfind("ControlledCamera.", 0) != 0)
                out << line << "\n";
        }
        out << "ControlledCamera.NearPlane 0\nControlledCamera.FarPlane 2500\n";
    }
    float ownNear = 0.0f;
    {
        const std::unique_ptr<SceneHarness> harness = Load(SceneHarnessOptions(), kit);
        ASSERT_TRUE(harness);
        Ogre::Camera* camera = SceneOf(*harness)->GetCameraControl().GetCamera();
        ownNear = camera->getNearClipDistance();
        harness->Frame();
        EXPECT_GT(camera->getNearClipDistance(), 0.0f);
        EXPECT_FLOAT_EQ(ownNear, camera->getNearClipDistance());
        EXPECT_FLOAT_EQ(2500.0f, camera->getFarClipDistance());
    }
    // A second run of the scene keeps the first run's planes, whatever its values say.
    const std::unique_ptr<SceneHarness> again = Load();
    ASSERT_TRUE(again);
    again->Frame();
    Ogre::Camera* camera = SceneOf(*again)->GetCameraControl().GetCamera();
    EXPECT_FLOAT_EQ(ownNear, camera->getNearClipDistance());
    EXPECT_FLOAT_EQ(2500.0f, camera->getFarClipDistance());
}

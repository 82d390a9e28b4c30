#include "TrafficScene.h"

#include "Town/Batches/StaticBatchMesh.h"
#include "Town/Halos/LightHalos.h"
#include "Town/Impostors/ImpostorGroupSet.h"

#include <BaseApplication.h>
#include <HostTestTools.h>
#include <ImageFiles.h>
#include <SceneHarness.h>

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreSceneNode.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace
{
// The systems' square seen through its camera "Camera01" at dusk: the lamp
// halos and the tree cards built by the town systems.
class SystemsDrawScene : public BaseApplication
{
public:
    SystemsDrawScene()
        : BaseApplication("en")
    {
    }

    bool createScene() override
    {
        CSceneLoader loader;
        loader.Load("SystemsTest.SSS", sceneManager);
        sceneManager->setAmbientLight(Ogre::ColourValue(0.25f, 0.25f, 0.3f));
        tuning.SetParameter("BackgroundColor.r", 0.05f);
        tuning.SetParameter("BackgroundColor.g", 0.06f);
        tuning.SetParameter("BackgroundColor.b", 0.12f);
        for (const auto& [name, value] : std::vector<std::pair<const char*, float>>{
                 {"Halo.A.color.r", 1.0f}, {"Halo.A.color.g", 0.85f}, {"Halo.A.color.b", 0.4f},
                 {"Halo.A.color.a", 1.0f}, {"Halo.A.size", 0.8f}, {"Halo.A.unityDistance", 10.0f}})
            tuning.SetParameter(name, value);
        LookThrough(camera, sceneManager->getCamera("Camera01"), 0.3f, 500.0f);
        halos.Init(sceneManager, tuning, "Halo");
        impostors.Init(sceneManager, ".*Imposter.*Atlas");
        return true;
    }

    // Nothing moves: the systems build once.
    void frameUpdate(bool, const Ogre::FrameEvent&) override {}

    // The pixel of a point of the world in a picture of the size.
    std::pair<unsigned int, unsigned int> PixelOf(const Ogre::Vector3& point, unsigned int width,
                                                  unsigned int height) const
    {
        const Ogre::Vector3 ndc = camera->getProjectionMatrix() * (camera->getViewMatrix() * point);
        return {static_cast<unsigned int>((ndc.x + 1.0f) * 0.5f * static_cast<float>(width)),
                static_cast<unsigned int>((1.0f - ndc.y) * 0.5f * static_cast<float>(height))};
    }

    Town3D::LightHalos halos;
    Town3D::ImpostorGroupSet impostors;
};

struct Rgb
{
    int r, g, b;
};

Rgb At(const SceneHarness& harness, const std::pair<unsigned int, unsigned int>& pixel)
{
    const uint32_t colour = harness.PixelAt(pixel.first, pixel.second);
    return {static_cast<int>(colour >> 16), static_cast<int>((colour >> 8) & 0xff), static_cast<int>(colour & 0xff)};
}
}

// TOWN_SHOT_DIR keeps the frame as a PNG.
TEST(SystemsDrawnTest, HalosGlowAndTreeCardsShowTheirAtlases)
{
    EnterTestWorkingFolder();
    SceneHarnessOptions options;
    options.AddContentFolder(TownKitFolder());
    options.folders.push_back("Resources/Base/Materials/Town");
    options.width = 640;
    options.height = 360;
    auto* scene = new SystemsDrawScene();
    SceneHarness harness(scene, options);
    ASSERT_TRUE(harness.Load());
    harness.Frame(3);
    EXPECT_FALSE(harness.Log().Contains("Exception"));
    if (const char* folder = std::getenv("TOWN_SHOT_DIR"))
    {
        RgbaImage image{static_cast<int>(harness.Width()), static_cast<int>(harness.Height()), harness.Pixels()};
        EXPECT_TRUE(WritePng(std::string(folder) + "/TownSystems.png", image));
    }
    const auto pixelOf = [&](const Ogre::Vector3& point) { return scene->PixelOf(point, harness.Width(), harness.Height()); };

    // Group A's warm glow over the lamp at (-3, 0, 3).
    const auto lamp = pixelOf(Ogre::Vector3(-3, 0, 3));
    const Rgb glow = At(harness, lamp);
    EXPECT_GT(glow.r, 180);
    EXPECT_GT(glow.r, glow.b + 60);
    // The tree cards: the green atlas at card 02 (-2.2, 4, up to 2 high), the
    // orange one at card 03's first part (2, 4).
    const Rgb green = At(harness, pixelOf(Ogre::Vector3(-2.2f, 4, 1.0f)));
    EXPECT_GT(green.g, green.r + 40);
    EXPECT_GT(green.g, green.b + 40);
    const Rgb orange = At(harness, pixelOf(Ogre::Vector3(2, 4, 1.0f)));
    EXPECT_GT(orange.r, orange.g + 40);
    EXPECT_GT(orange.g, orange.b);

    // Without the systems' meshes those places are dark sky or grass.
    scene->halos.GetMesh()->GetEntity()->setVisible(false);
    for (const auto& group : scene->impostors.GetGroups())
        group->GetMesh()->GetEntity()->setVisible(false);
    harness.Frame();
    EXPECT_LT(At(harness, lamp).r, glow.r - 80);
    EXPECT_LT(At(harness, pixelOf(Ogre::Vector3(2, 4, 1.0f))).r, orange.r - 60);
}

// The time-zone layer on the kit's globe under the scene harness: the
// borders in green, the zone at the view's centre (and every zone of its
// offset) outlined in red.
#include "GlobeShot.h"
#include "KitGlobeScene.h"

#include "Orbelline/TimeZones/TimeZonesSystem.h"

#include <HostTestTools.h>
#include <ScopedEnvironment.h>
#include <SceneHarness.h>
#include <TestPaths.h>
#include <TuningControl.h>

#include <OgreCamera.h>
#include <OgreSceneNode.h>

#include <gtest/gtest.h>

#include <memory>

namespace
{
class TimeZoneGlobeScene : public KitGlobeScene
{
public:
    bool InitScene() override
    {
        KitGlobeScene::InitScene();
        LookAt(50.0f, 12.5f);
        layer = std::make_unique<Orbelline3D::CTimeZonesSystem>(&m_Tuning, sceneManager);
        if (!layer->LoadBinary("timezones.bin"))
            return false;
        layer->SetRenderQueueGroup(51);
        layer->Show(false);
        layer->SelectZoneAt(camera->getParentSceneNode()->getPosition(), false);
        return true;
    }

    void UpdateScene(const Ogre::FrameEvent&) override { layer->Update(); }

private:
    // Outlives the layer, which unlinks itself from it.
    TuningControl m_Tuning;

public:
    std::unique_ptr<Orbelline3D::CTimeZonesSystem> layer;
};

// Pixels of a colour that one channel rules, in a box around the centre.
struct ColourCounts
{
    int red = 0;
    int green = 0;
};

ColourCounts CountColours(const SceneHarness& harness, unsigned int left, unsigned int top, unsigned int right,
                          unsigned int bottom)
{
    ColourCounts counts;
    for (unsigned int y = top; y < bottom; ++y)
        for (unsigned int x = left; x < right; ++x)
        {
            const uint32_t pixel = harness.PixelAt(x, y);
            const int r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
            if (r > 110 && r > 2 * g && r > 2 * b)
                ++counts.red;
            if (g > 110 && g > 2 * r && g > 2 * b)
                ++counts.green;
        }
    return counts;
}
}

TEST(TimeZoneGlobeTest, BordersShowGreenAndTheZoneAtTheCentreIsOutlinedRed)
{
    EnterTestWorkingFolder();
    ScopedEnvironment environment;
    environment.Set("TZ", "UTC");
    SceneHarnessOptions options;
    options.width = 480;
    options.height = 270;
    options.date = UtcTime(2024, 1, 15, 12);
    options.AddContentFolder(TestPaths::BinDir() + "/Resources/OrbellineLite");
    auto* scene = new TimeZoneGlobeScene();
    SceneHarness harness(scene, options);
    ASSERT_TRUE(harness.Load()) << ::testing::PrintToString(harness.Log().Lines());
    harness.Frame(40); // past the globe's fade-in
    ASSERT_NE(nullptr, scene->layer->GetSelectedZone());
    EXPECT_EQ("Europe/Berlin", scene->layer->GetSelectedZone()->name);
    EXPECT_EQ(1.0f, scene->layer->GetAlpha());

    // Berlin's box lies around the centre; Kolkata's and Japan's borders lie far east.
    const ColourCounts centre = CountColours(harness, 180, 75, 300, 195);
    EXPECT_GT(centre.red, 100) << "the selected zone's outline";
    const ColourCounts whole = CountColours(harness, 0, 0, harness.Width(), harness.Height());
    EXPECT_GT(whole.green, 100) << "the other zones' borders";
    SaveGlobeShot(harness, "TimeZones.png");

    // Nothing selected: the outline goes, the borders stay.
    scene->layer->SelectZoneAt(Ogre::Vector3::ZERO, false);
    harness.Frame();
    EXPECT_LT(CountColours(harness, 0, 0, harness.Width(), harness.Height()).red, 5);
}

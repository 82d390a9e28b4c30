#include "GlobeSceneRun.h"

#include "Orbelline/Camera/OrbellineAutoviewCamera.h"
#include "Orbelline/Navigation/OrbellineCameraManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace Orbelline3D;

namespace
{
struct OrbitalGlobe
{
    OrbitalGlobe()
        : run(new COrbelline())
    {
        loaded = run.harness->Load();
        if (loaded)
        {
            run.scene->cameraManager->SwitchToCamera(kOrbitalCamera);
            run.scene->OnScaleChanged(0.0f);
        }
    }
    GlobeSceneRun run;
    bool loaded = false;
};
}

TEST(GlobeZoomTest, WheelStepsQueueFromTheLastStepAndTheFrameAppliesThemInOrder)
{
    OrbitalGlobe globe;
    ASSERT_TRUE(globe.loaded);
    COrbelline& scene = *globe.run.scene;
    for (int step = 0; step < 3; ++step)
        scene.OnZoom(1.2f, 10.0f, 10.0f);
    ASSERT_EQ(scene.pendingZooms.size(), 3u);
    EXPECT_FLOAT_EQ(scene.pendingZooms[0], 0.2f);
    EXPECT_FLOAT_EQ(scene.pendingZooms[1], 0.4f);
    EXPECT_FLOAT_EQ(scene.pendingZooms[2], 0.6f);
    EXPECT_TRUE(scene.captionsDirty);

    globe.run.harness->Frame(1);
    EXPECT_TRUE(scene.pendingZooms.empty());
    EXPECT_FLOAT_EQ(scene.currentScale, 0.6f);
    EXPECT_FLOAT_EQ(scene.GetCurrentZoom(), 0.6f);

    // Steps beyond the range are clamped before they are queued.
    scene.OnZoom(3.0f, 0.0f, 0.0f);
    scene.OnZoom(0.5f, 0.0f, 0.0f);
    EXPECT_EQ(scene.pendingZooms, (std::vector<float>{1.0f, 0.5f}));
}

TEST(GlobeZoomTest, ScalesOutsideTheRangeOrNotANumberChangeNothing)
{
    OrbitalGlobe globe;
    ASSERT_TRUE(globe.loaded);
    COrbelline& scene = *globe.run.scene;
    scene.OnScaleChanged(-2.0f);
    EXPECT_FLOAT_EQ(scene.currentScale, -2.0f);
    for (float bad : {-2.01f, 2.5f, std::numeric_limits<float>::quiet_NaN()})
    {
        scene.OnScaleChanged(bad);
        EXPECT_FLOAT_EQ(scene.currentScale, -2.0f) << bad;
    }
}

TEST(GlobeZoomTest, TheTourIgnoresInputAndReportsItsOwnZoom)
{
    GlobeSceneRun run(new COrbelline());
    ASSERT_TRUE(run.harness->Load());
    COrbelline& scene = *run.scene;
    ASSERT_EQ(scene.cameraManager->GetCurrentType(), kAutoviewCamera);
    EXPECT_TRUE(scene.IsUserInputBlocked());
    scene.currentScale = 0.9f;
    COrbellineCamera* tour = scene.cameraManager->GetCamera(kAutoviewCamera);
    EXPECT_FLOAT_EQ(scene.GetCurrentZoom(), tour->GetZoom());
    EXPECT_NE(scene.GetCurrentZoom(), 0.9f);

    scene.OnZoom(1.2f, 0.0f, 0.0f);
    scene.QueueRotation(0.3f);
    EXPECT_TRUE(scene.pendingZooms.empty());
    EXPECT_TRUE(scene.rotationCommands.empty());
}

TEST(GlobeZoomTest, TheScaleAnimationEasesToItsTargetAndUserInputStopsIt)
{
    OrbitalGlobe globe;
    ASSERT_TRUE(globe.loaded);
    COrbelline& scene = *globe.run.scene;

    scene.StartScaleAnimation(0.0f, 0.005f);
    EXPECT_EQ(scene.scaleAnimState, COrbelline::kScaleIdle) << "a change of at most 0.01 does not animate";

    scene.StartScaleAnimation(0.0f, 0.4f);
    EXPECT_EQ(scene.scaleAnimState, COrbelline::kScaleEasing);
    std::vector<float> scales;
    for (int frame = 0; frame < 200 && scene.scaleAnimState == COrbelline::kScaleEasing; ++frame)
    {
        globe.run.harness->Frame(1);
        scales.push_back(scene.currentScale);
    }
    EXPECT_EQ(scene.scaleAnimState, COrbelline::kScaleIdle);
    EXPECT_FLOAT_EQ(scene.currentScale, 0.4f);
    EXPECT_GT(scales.size(), 3u) << "eased over frames, not jumped";
    EXPECT_TRUE(std::is_sorted(scales.begin(), scales.end()));

    scene.StartScaleAnimation(0.4f, -0.6f);
    globe.run.harness->Frame(2);
    scene.OnZoom(1.0f, 0.0f, 0.0f);
    EXPECT_EQ(scene.scaleAnimState, COrbelline::kScaleIdle);
    const float stopped = scene.currentScale;
    globe.run.harness->Frame(3);
    EXPECT_FLOAT_EQ(scene.currentScale, stopped);
}

TEST(GlobeZoomTest, GrassFadesInBetweenMinusThreeQuartersAndMinusAQuarter)
{
    struct Case
    {
        float zoom;
        float alpha;
    };
    for (const Case& c : {Case{-1.0f, 0.0f}, Case{-0.75f, 0.0f}, Case{-0.5f, 0.5f}, Case{-0.25f, 1.0f},
                          Case{0.5f, 1.0f}})
        EXPECT_FLOAT_EQ(COrbelline::GrassAlpha(c.zoom), c.alpha) << c.zoom;
}


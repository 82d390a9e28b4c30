// The tour camera's zoom controller: zones read from the zoom maps, the
// wandering base zoom and the detailed zoom toward the marked places.
#include "GlobeCameraFixture.h"

#include "Orbelline/Camera/OrbellineZoomController.h"

#include <GeometryHelpers.h>
#include <ImageFiles.h>

#include <algorithm>
#include <vector>

using Orbelline3D::COrbellineZoomController;

namespace
{
// The kit's spot of interest of the "Ondrelle" mode.
const float kSpotLatitude = 48.0f;
const float kSpotLongitude = 2.0f;

// The place on the spot's parallel a given number of degrees east of it.
Ogre::Vector3 EastOfSpot(float degrees)
{
    return GlobeCameraFixture::GlobePoint(kSpotLatitude, kSpotLongitude + degrees);
}

class ZoomControllerTest : public GlobeCameraFixture
{
protected:
    // The kit's maps, with the tuning defaults; the base map loaded (a mode's
    // map loaded before it would go at the first lookup).
    void UseKit(COrbellineZoomController& controller)
    {
        m_Root.AddFolder(KitFolder() + "/Textures");
        controller.AddToTuning(&m_Tuning, "Camera.Orbelline");
        controller.LoadBaseZoomMap();
    }

    // A frame of the controller looking at target, travelling east.
    void Frame(COrbellineZoomController& controller, const Ogre::Vector3& target)
    {
        Tick();
        controller.Update(target, Ogre::Vector3::UNIT_Z.crossProduct(target).normalisedCopy());
    }
};
}

TEST_F(ZoomControllerTest, TheRedChannelGivesTheZone)
{
    COrbellineZoomController controller;
    m_Root.AddFolder(KitFolder() + "/Textures");
    EXPECT_EQ(0, controller.SampleZoomMap(COrbellineZoomController::kBaseMap, 0.5f, 0.5f)) << "no map yet";
    EXPECT_TRUE(controller.HasMap(COrbellineZoomController::kBaseMap)) << "loaded by the first lookup";
    // The kit's base map: red 1 in the tropics, 0.5 in the middle latitudes, 0 near the poles.
    const struct
    {
        float latitude;
        int zone;
    } cases[] = {{0.0f, 2}, {-10.0f, 2}, {45.0f, 1}, {-40.0f, 1}, {80.0f, 0}, {-75.0f, 0}};
    for (const auto& test : cases)
    {
        float u = 0.0f;
        float v = 0.0f;
        COrbellineZoomController::MapCoordinates(GlobePoint(test.latitude, 100.0f), u, v);
        EXPECT_EQ(test.zone, controller.SampleZoomMap(COrbellineZoomController::kBaseMap, u, v))
            << "latitude " << test.latitude;
    }
}

TEST_F(ZoomControllerTest, MapCoordinatesAreEquirectangular)
{
    const struct
    {
        float latitude;
        float longitude;
        float u;
        float v;
    } cases[] = {
        {0.0f, 0.0f, 0.5f, 0.5f},     {0.0f, 90.0f, 0.75f, 0.5f}, {0.0f, -90.0f, 0.25f, 0.5f},
        {45.0f, 0.0f, 0.5f, 0.25f},   {-60.0f, 180.0f - 1e-3f, 1.0f, 5.0f / 6.0f},
        {30.0f, -179.0f, 1.0f / 360.0f, 1.0f / 3.0f},
    };
    for (const auto& test : cases)
    {
        float u = 0.0f;
        float v = 0.0f;
        COrbellineZoomController::MapCoordinates(GlobePoint(test.latitude, test.longitude), u, v);
        EXPECT_NEAR(test.u, u, 1e-4f) << test.latitude << ", " << test.longitude;
        EXPECT_NEAR(test.v, v, 1e-4f) << test.latitude << ", " << test.longitude;
    }
}

// A 4 x 2 map whose pixels each have their own zone shows which pixel a lookup reads.
TEST_F(ZoomControllerTest, LookupsReadThePixelUnderTheCoordinatesAndClampAtTheEdges)
{
    const std::string folder = TestPaths::MakeTempDir("zoommaps");
    RgbaImage map = BlankImage(4, 2, 0);
    const float reds[2][4] = {{0.0f, 0.5f, 1.0f, 0.5f}, {1.0f, 0.0f, 0.5f, 1.0f}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            PutPixel(map, x, y, reds[y][x], 0.3f, 0.9f);
    ASSERT_TRUE(WriteTarga(folder + "/ZoomMap-Fixture.tga", map));
    ASSERT_TRUE(WriteTarga(folder + "/OrbellineBaseZoomMap.tga", map));
    m_Root.AddFolder(folder);

    COrbellineZoomController controller;
    controller.LoadBaseZoomMap();
    controller.LoadZoomMap("Fixture");
    const struct
    {
        float u;
        float v;
        int zone;
    } cases[] = {
        {0.0f, 0.0f, 0}, {0.3f, 0.2f, 1}, {0.5f, 0.49f, 2}, {0.99f, 0.0f, 1}, {1.0f, 0.0f, 1},
        {0.0f, 0.5f, 2}, {0.5f, 1.0f, 1}, {1.0f, 1.0f, 2},
    };
    for (const auto& test : cases)
        for (int which : {COrbellineZoomController::kBaseMap, COrbellineZoomController::kDetailedMap})
            EXPECT_EQ(test.zone, controller.SampleZoomMap(which, test.u, test.v))
                << "map " << which << " at " << test.u << ", " << test.v;

    controller.LoadZoomMap("Missing");
    EXPECT_FALSE(controller.HasMap(COrbellineZoomController::kDetailedMap));
    EXPECT_EQ(0, controller.SampleZoomMap(COrbellineZoomController::kDetailedMap, 1.0f, 1.0f));
}

TEST_F(ZoomControllerTest, ABaseLookupWithoutTheBaseMapDropsTheDetailedMap)
{
    const std::string folder = TestPaths::MakeTempDir("zoommaps");
    RgbaImage map = BlankImage(2, 2, 255);
    ASSERT_TRUE(WriteTarga(folder + "/ZoomMap-Fixture.tga", map));
    m_Root.AddFolder(folder);

    COrbellineZoomController controller;
    controller.LoadZoomMap("Fixture");
    ASSERT_TRUE(controller.HasMap(COrbellineZoomController::kDetailedMap));
    EXPECT_EQ(0, controller.SampleZoomMap(COrbellineZoomController::kBaseMap, 0.5f, 0.5f));
    EXPECT_FALSE(controller.HasMap(COrbellineZoomController::kDetailedMap));
}

TEST_F(ZoomControllerTest, WithoutTheModesMapOnlyTheBaseZoomWanders)
{
    COrbellineZoomController controller;
    UseKit(controller);
    const Ogre::Vector3 tropics = GlobePoint(5.0f, 20.0f);
    // The durations of the base changes, the first entry the value's default.
    std::vector<float> durations = {controller.GetBaseZoom().GetDuration()};
    float last = controller.GetCurrentZoom();
    for (int frame = 0; frame < 30 * 600; ++frame)
    {
        Frame(controller, tropics);
        const float zoom = controller.GetCurrentZoom();
        ASSERT_FALSE(controller.IsDetailedActive());
        ASSERT_GE(zoom, 0.0f - 1e-5f) << "within base zone 2";
        ASSERT_LE(zoom, 0.2f + 1e-5f);
        if (durations.back() != controller.GetBaseZoom().GetDuration())
            durations.push_back(controller.GetBaseZoom().GetDuration());
        last = zoom;
    }
    EXPECT_NE(0.0f, last);
    ASSERT_GE(durations.size(), 7u) << "a change at least every 80 s";
    for (size_t change = 1; change < durations.size(); ++change)
    {
        EXPECT_GE(durations[change], 5.0f);
        EXPECT_LE(durations[change], 60.0f);
    }
}

// A base change over the whole of zone 0 is slow enough to reach the longest duration.
TEST_F(ZoomControllerTest, ABaseChangeLastsFiveToSixtySeconds)
{
    COrbellineZoomController controller;
    UseKit(controller);
    m_Tuning.SetParameter("Camera.Orbelline.DynamicZoom.BaseZone1.min", -1.0f);
    m_Tuning.SetParameter("Camera.Orbelline.DynamicZoom.BaseZone1.max", -0.99f);
    controller.ResetZoom(0.0f);
    Frame(controller, GlobePoint(85.0f, 0.0f));
    EXPECT_FLOAT_EQ(60.0f, controller.GetBaseZoom().GetDuration()) << "a whole zoom unit at 0.005 a second";

    controller.ResetZoom(-0.995f);
    Frame(controller, GlobePoint(85.0f, 0.0f));
    EXPECT_FLOAT_EQ(5.0f, controller.GetBaseZoom().GetDuration());
}

TEST_F(ZoomControllerTest, NearingTheSpotZoomsInAndReturnsAfterTheHold)
{
    COrbellineZoomController controller;
    UseKit(controller);
    controller.LoadZoomMap("Ondrelle");
    ASSERT_TRUE(controller.HasMap(COrbellineZoomController::kDetailedMap));

    // From 20 degrees west of the spot eastward at a degree a second: the
    // look point crosses the spot's pixel in less than the zoom-in takes.
    float arrived = -1.0f;
    float leaving = -1.0f;
    float maximum = -1.0f;
    for (int frame = 0; frame < 30 * 60 && leaving < 0.0f; ++frame)
    {
        const float seconds = frame * kStep;
        Frame(controller, EastOfSpot(-20.0f + seconds));
        const float zoom = controller.GetCurrentZoom();
        maximum = std::max(maximum, zoom);
        if (arrived < 0.0f && zoom >= 1.0f - 1e-6f)
            arrived = seconds;
        if (arrived >= 0.0f && zoom < 1.0f - 1e-6f)
            leaving = seconds;
    }
    EXPECT_FLOAT_EQ(1.0f, maximum) << "the spot's red is 1: the detailed zoom of zone 2";
    ASSERT_GE(arrived, 0.0f);
    ASSERT_GE(leaving, 0.0f) << "returns once past the spot";
    EXPECT_GE(leaving - arrived, 5.0f);

    // Back at a base value: the base phase resumes.
    for (int frame = 0; frame < 30 * 30; ++frame)
        Frame(controller, EastOfSpot(30.0f));
    EXPECT_FALSE(controller.IsDetailedActive());
    EXPECT_GE(controller.GetCurrentZoom(), -0.5f) << "base zone 1 at the spot's latitude";
    EXPECT_LE(controller.GetCurrentZoom(), 0.0f);
}

TEST_F(ZoomControllerTest, ResetZoomEndsADetailedZoomAndBlocksTheNextForTheInterval)
{
    COrbellineZoomController controller;
    UseKit(controller);
    controller.LoadZoomMap("Ondrelle");
    // Short of the spot, the look point 1300 units (some 6 degrees) ahead lies on it.
    const Ogre::Vector3 before = EastOfSpot(-5.0f);
    Frame(controller, before);
    ASSERT_TRUE(controller.IsDetailedActive());
    Frame(controller, before);

    controller.ResetZoom(-0.5f);
    EXPECT_FALSE(controller.IsDetailedActive());
    EXPECT_FLOAT_EQ(-0.5f, controller.GetCurrentZoom());
    const int blocked = static_cast<int>(20.0f / kStep) - 1;
    for (int frame = 0; frame < blocked; ++frame)
    {
        Frame(controller, before);
        ASSERT_FALSE(controller.IsDetailedActive()) << "frame " << frame;
    }
    for (int frame = 0; frame < 3; ++frame)
        Frame(controller, before);
    EXPECT_TRUE(controller.IsDetailedActive());
}

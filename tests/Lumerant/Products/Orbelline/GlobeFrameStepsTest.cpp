#include "GlobeSceneRun.h"

#include "Orbelline/Camera/OrbitalControlledCamera.h"
#include "Orbelline/Navigation/OrbellineCameraManager.h"
#include "Orbelline/Navigation/OrbellineMark.h"
#include "Orbelline/Ocean/ShipControl.h"
#include "Orbelline/Planes/PlaneGroup.h"
#include "Orbelline/Planes/Planes.h"

#include <CPowerManager.h>
#include <CSceneLoader.h>
#include <TestRerun.h>

#include <OgreBillboard.h>
#include <OgreBillboardSet.h>
#include <OgreCamera.h>
#include <OgreMovableObject.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <memory>
#include <vector>

using namespace Orbelline3D;

namespace
{
struct ShipState
{
    bool visible;
    float position;
    bool operator==(const ShipState& other) const
    {
        return visible == other.visible && position == other.position;
    }
};

std::vector<ShipState> Ships(const CShipControl& ships)
{
    std::vector<ShipState> states;
    for (const std::list<CShipControl::tagShip>* kind : {&ships.m_Ships, &ships.m_Icebreakers})
        for (const CShipControl::tagShip& ship : *kind)
            states.push_back({ship.node->numAttachedObjects() > 0 && ship.node->getAttachedObject(0)->getVisible(),
                              ship.position});
    return states;
}
}

TEST(GlobeFrameStepsTest, HiddenShipsStayHiddenAndStandStill)
{
    GlobeSceneRun run(new COrbelline());
    ASSERT_TRUE(run.harness->Load());
    COrbelline& scene = *run.scene;
    scene.tuning.SetParameter("Ships.Radius", 18630.0f);
    CSceneLoader().Load("ships.SSS", scene.sceneManager);
    scene.shipControl = std::make_unique<CShipControl>(scene.camera, &scene.tuning, scene.objectPicker.get());
    ASSERT_FALSE(scene.shipControl->m_Ships.empty());

    scene.shipsVisible = true;
    run.harness->Frame(20);
    scene.shipsVisible = false;
    run.harness->Frame(1);
    const std::vector<ShipState> hidden = Ships(*scene.shipControl);
    for (const ShipState& ship : hidden)
        EXPECT_FALSE(ship.visible);
    run.harness->Frame(20);
    EXPECT_TRUE(Ships(*scene.shipControl) == hidden) << "no hidden ship moved or showed";
    EXPECT_TRUE(scene.shipControl->m_bPaused);
}

TEST(GlobeFrameStepsTest, PathCaptionsFadeBetweenTheirScaleLimits)
{
    struct Case
    {
        float zoom;
        float alpha;
    };
    // Fade from 0.2 at zoom -0.5 to 1 at zoom 0.5.
    for (const Case& c : {Case{-1.0f, 0.2f}, Case{-0.5f, 0.2f}, Case{0.0f, 0.6f}, Case{0.5f, 1.0f}, Case{1.0f, 1.0f}})
        EXPECT_FLOAT_EQ(COrbelline::PathCaptionAlpha(c.zoom, -0.5f, 0.5f, 0.2f, 1.0f), c.alpha) << c.zoom;
    EXPECT_FLOAT_EQ(COrbelline::PathCaptionAlpha(0.1f, 0.0f, 0.0f, 0.2f, 1.0f), 1.0f) << "an empty fade range";
}

TEST(GlobeFrameStepsTest, TheSkyIsSeenFromThePointUnderTheCamera)
{
    struct Case
    {
        Ogre::Vector3 position;
        float latitude;
        float longitude;
    };
    for (const Case& c : {Case{{0, 0, 5}, 0.0f, 0.0f}, Case{{5, 0, 0}, 0.0f, 90.0f}, Case{{-5, 0, 0}, 0.0f, 270.0f},
                          Case{{0, 5, 0.0001f}, 90.0f, 0.0f}, Case{{0, -5, 5}, -45.0f, 0.0f}})
    {
        const Ogre::Vector2 angles = COrbelline::ObserverAngles(c.position);
        EXPECT_NEAR(angles.x, c.latitude, 1e-3f) << c.position;
        EXPECT_NEAR(angles.y, c.longitude, 1e-3f) << c.position;
    }
}

TEST(GlobeFrameStepsTest, TheFaunelleModeHidesTheCityAndStationCaptions)
{
    LoadedGlobe globe;
    ASSERT_TRUE(globe.loaded);
    COrbelline& scene = *globe.run.scene;
    SceneHarness& harness = *globe.run.harness;
    const auto placed = [&scene](std::initializer_list<size_t> groups) {
        size_t count = 0;
        for (size_t i : groups)
            for (const OrbellineObject& record : scene.objectsGroups[i].GetRecords())
                count += record.placed;
        return count;
    };
    scene.mode = "Faunelle";
    scene.captionsDirty = true;
    harness.Frame(2);
    EXPECT_EQ(placed({0, 1, 9, 10}), 0u);
}

namespace
{
// Asked about each laid caption once a layout pass. Once counted, it covers
// every caption on one pass and none on the next, so the layout never settles.
class FlickeringCover : public COrbellineObjectsGroup::CCoveringObject
{
public:
    bool IntersectsScreenRect(const float*) override
    {
        const bool covers = perPass > 0 && (calls / perPass) % 2 == 0;
        ++calls;
        return covers;
    }

    size_t calls = 0;
    size_t perPass = 0;
};
}

TEST(GlobeFrameStepsTest, ALayoutThatChangesInEveryPassStopsAfterTen)
{
    LoadedGlobe globe;
    ASSERT_TRUE(globe.loaded);
    COrbelline& scene = *globe.run.scene;
    globe.run.harness->Frame(1);
    // Face a city of group 0 from three globe radii, so that its caption is laid.
    const std::vector<OrbellineObject>& cities = scene.objectsGroups[0].GetRecords();
    const auto city = std::find_if(cities.begin(), cities.end(), [](const OrbellineObject& o) { return o.hasCaption; });
    ASSERT_NE(city, cities.end());
    Ogre::SceneNode* eye = scene.camera->getParentSceneNode();
    eye->setPosition(city->position.normalisedCopy() * scene.globeRadius * 3.0f);
    eye->lookAt(city->position, Ogre::Node::TS_WORLD, Ogre::Vector3::NEGATIVE_UNIT_Z);
    auto cover = std::make_shared<FlickeringCover>();
    scene.objectsGroups[0].m_CoveringObjects.push_back(cover);
    scene.RefreshObjectsGroups(scene.camera);
    cover->calls = 0;
    ASSERT_EQ(scene.RefreshObjectsGroups(scene.camera), 1) << "a still layout stops at the first pass";
    cover->perPass = cover->calls;
    ASSERT_GT(cover->perPass, 0u);

    cover->calls = 0;
    EXPECT_EQ(scene.RefreshObjectsGroups(scene.camera), 10);
    EXPECT_EQ(cover->calls, 10 * cover->perPass) << "ten passes and no more";
}

TEST(GlobeFrameStepsTest, TheMarkShowsOnlyInTheLastHalfSecondOfAFlyToAndAtItsTarget)
{
    LoadedGlobe globe;
    ASSERT_TRUE(globe.loaded);
    COrbelline& scene = *globe.run.scene;
    SceneHarness& harness = *globe.run.harness;
    scene.cameraManager->SwitchToCamera(kOrbitalCamera);
    // The orbital camera flies in first.
    for (int frame = 0; frame < 300 && scene.orbitalCamera->GetAnimationKind() != 0; ++frame)
        harness.Frame(1);
    // A quarter turn away.
    const Ogre::Vector3 view = scene.camera->getDerivedPosition().normalisedCopy();
    const Ogre::Vector3 target = view.perpendicular() * scene.globeRadius;
    scene.orbitalCamera->LookAtAnimated(target, scene.GetCurrentZoom());
    const float duration = scene.orbitalCamera->GetRunningDuration();
    ASSERT_EQ(scene.orbitalCamera->GetAnimationKind(), 1);
    ASSERT_GT(duration, 0.8f);

    const Ogre::BillboardSet* mark = scene.mark->GetBillboardSet();
    bool shown = false;
    for (int frame = 0; frame < 600 && scene.orbitalCamera->GetAnimationProgress() < 1.0f; ++frame)
    {
        // The frame's own step brings the flight nearer its end by less than a tenth of a second.
        const float remaining = (1.0f - scene.orbitalCamera->GetAnimationProgress()) * duration;
        harness.Frame(1);
        if (remaining > 0.6f)
        {
            EXPECT_FALSE(mark->isVisible()) << remaining << " s before the end";
        }
        if (mark->isVisible() && !shown)
        {
            const Ogre::Vector3 at = scene.mark->GetBillboard()->getPosition();
            EXPECT_LT(at.distance(target), 1.0f) << "the mark stands at " << at << ", the flight ends at " << target;
        }
        shown = shown || mark->isVisible();
    }
    EXPECT_TRUE(shown);
}

namespace
{
// The scene's text shade in lighting mode 2 with the tour standing still over
// the place, on windows of the given width side by side (one span).
Ogre::ColourValue TextShadeLookingAt(int windows, unsigned int width, float latitude, float longitude)
{
    GlobeSceneRun run(new COrbelline(), {}, windows, width, 180);
    if (!run.harness->Load())
    {
        ADD_FAILURE() << "the scene did not load";
        return Ogre::ColourValue::ZERO;
    }
    COrbelline& scene = *run.scene;
    scene.rotationSpeed = 0.0f;
    scene.SetLightingMode(2);
    TourLookAt(scene, *run.harness, latitude, longitude, 0.0f);
    return scene.textShadeColor;
}
}

// On two displays side by side the text is shaded for the centre of the
// whole picture, as on one window of the span's size, and not for the centre
// of the first display, a quarter of the picture further west. The view
// stands on the evening terminator, where the shade changes across it. Its
// two scenes run in a process of their own: the sky map's star test reads a
// faint glow that shifts with how many scenes the process has run.
TEST(GlobeFrameStepsTest, OnASpanTheTextIsShadedForTheCentreOfThePicture)
{
    if (TestRerun::InANewProcess())
        return;
    const Ogre::ColourValue wide = TextShadeLookingAt(1, 640, 0.0f, 90.0f);
    const Ogre::ColourValue span = TextShadeLookingAt(2, 320, 0.0f, 90.0f);
    ASSERT_LT(wide.r + wide.g + wide.b, 2.9f) << "the centre of the picture is shaded";
    EXPECT_NEAR(wide.r, span.r, 0.01f);
    EXPECT_NEAR(wide.g, span.g, 0.01f);
    EXPECT_NEAR(wide.b, span.b, 0.01f);
}

namespace
{
// The power manager and its values outlive the scenes of the process: what a
// test changes of them goes back to the defaults when it ends.
struct PowerValuesGuard
{
    ~PowerValuesGuard()
    {
        if (CPowerManager* power = CPowerManager::getSingletonPtr())
        {
            power->waitTime = 300.0f;
            power->decelerationSpeed = 0.2f;
        }
    }
};

// The globe with its ships sailing and its planes, watched by the orbital camera, which
// stands still once its fly-in is over, so that nothing animates.
struct IdleGlobe
{
    IdleGlobe()
    {
        if (!globe.loaded)
            return;
        COrbelline& scene = *globe.run.scene;
        scene.tuning.SetParameter("Ships.Radius", 18630.0f);
        CSceneLoader().Load("ships.SSS", scene.sceneManager);
        scene.shipControl = std::make_unique<CShipControl>(scene.camera, &scene.tuning, scene.objectPicker.get());
        scene.shipsVisible = true;
        scene.InitFlyingObjects();
        scene.cameraManager->SwitchToCamera(kOrbitalCamera);
        scene.tuning.SetParameter("PowerManager.WaitTime", 1.0f);
        scene.tuning.SetParameter("PowerManager.DecelerationSpeed", 0.5f);
        for (int frame = 0; frame < 600 && (Power().cameraMoving || Power().IsAnyAnimating()); ++frame)
            Harness().Frame(1);
        still = !Power().cameraMoving && !Power().IsAnyAnimating();
    }

    static CPowerManager& Power() { return CPowerManager::getSingleton(); }
    COrbelline& Scene() { return *globe.run.scene; }
    SceneHarness& Harness() { return *globe.run.harness; }

    PowerValuesGuard values;
    LoadedGlobe globe;
    bool still = false;
};
}

// Once nothing has moved for "PowerManager.WaitTime" seconds the scene turns
// inactive: its time factor falls by "PowerManager.DecelerationSpeed" a
// second to 0 and the ships stop; a camera move wakes it at full speed.
TEST(GlobeFrameStepsTest, AnIdleSceneSlowsDownAfterItsWaitAndAMoveWakesIt)
{
    IdleGlobe idle;
    ASSERT_TRUE(idle.globe.loaded);
    ASSERT_TRUE(idle.still) << "the camera and the participants come to rest";
    COrbelline& scene = idle.Scene();
    SceneHarness& harness = idle.Harness();
    CPowerManager& power = IdleGlobe::Power();
    ASSERT_FALSE(Ships(*scene.shipControl).empty());

    // Within the wait (the clock restarted with the last move).
    harness.Frame(15);
    EXPECT_TRUE(power.active);
    EXPECT_FLOAT_EQ(1.0f, power.timeFactor);
    std::vector<ShipState> before = Ships(*scene.shipControl);
    harness.Frame(1);
    EXPECT_FALSE(Ships(*scene.shipControl) == before) << "active ships sail";

    // Past the wait: inactive, the factor falling by 0.5 a second, a frame being 1/30 s.
    harness.Frame(20);
    EXPECT_FALSE(power.active);
    const float falling = power.timeFactor;
    EXPECT_LT(falling, 1.0f);
    harness.Frame(3);
    EXPECT_NEAR(falling - 3 * 0.5f / 30.0f, power.timeFactor, 1e-4f);
    const float factor = power.timeFactor;
    harness.Frame(1);
    EXPECT_FLOAT_EQ(factor, scene.sceneClock.speed) << "the next frame's scene clock runs at the factor";
    ASSERT_FALSE(scene.planes->GetGroups().empty());
    for (CPlaneGroup* group : scene.planes->GetGroups())
        EXPECT_TRUE(group->stopping) << "planes are paused";
    before = Ships(*scene.shipControl);
    harness.Frame(60);
    EXPECT_EQ(0.0f, power.timeFactor) << "it comes to rest at 0";
    EXPECT_TRUE(Ships(*scene.shipControl) == before) << "no ship sails while inactive";

    // A turn of the view wakes the scene at once.
    scene.QueueRotation(0.2f);
    harness.Frame(1);
    EXPECT_TRUE(power.cameraMoving);
    EXPECT_TRUE(power.active);
    EXPECT_FLOAT_EQ(1.0f, power.timeFactor);
    harness.Frame(2);
    EXPECT_FLOAT_EQ(1.0f, scene.sceneClock.speed);
    for (CPlaneGroup* group : scene.planes->GetGroups())
        EXPECT_FALSE(group->stopping) << "planes fly again";
}

// The power manager outlives the scenes: one left at rest by an earlier
// scene starts the next one active, at full speed, with its idle time afresh.
TEST(GlobeFrameStepsTest, ANewSceneStartsAwakeWhateverTheLastOneLeft)
{
    PowerValuesGuard values;
    {
        GlobeSceneRun first(new COrbelline());
        ASSERT_TRUE(first.harness->Load());
    }
    CPowerManager& power = CPowerManager::getSingleton();
    power.active = false;
    power.timeFactor = 0.0f;

    GlobeSceneRun run(new COrbelline());
    ASSERT_TRUE(run.harness->Load());
    EXPECT_TRUE(power.active);
    EXPECT_FLOAT_EQ(1.0f, power.timeFactor);
    run.harness->Frame(2);
    EXPECT_FLOAT_EQ(1.0f, run.scene->sceneClock.speed);
}

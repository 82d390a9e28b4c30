// The globe's animable camera and the tour camera: animation timing, the
// zoom mapping, the tour in its three modes, the fly-in from another camera
// and the point the tour looks at.
#include "GlobeCameraFixture.h"
#include "GlobeShot.h"
#include "KitGlobeScene.h"
#include "StillCamera.h"

#include "Orbelline/Camera/OrbellineAnimableCamera.h"
#include "Orbelline/Camera/OrbellineAutoviewCamera.h"

#include <GeometryHelpers.h>
#include <HostTestTools.h>
#include <ImageFiles.h>
#include <LogCapture.h>
#include <SceneHarness.h>
#include <SpanModeCameraControl.h>

#include <OgreCamera.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <vector>

using Orbelline3D::COrbellineAnimableCamera;
using Orbelline3D::COrbellineAutoviewCamera;

namespace
{
const float kPi = Ogre::Math::PI;

// The least an animable camera needs to be one; it runs animations on demand.
class TimedCamera : public StillCameraOf<COrbellineAnimableCamera>
{
public:
    using StillCameraOf::StillCameraOf;
    using COrbellineAnimableCamera::StartAnimation;

    bool IsAnimating() override { return m_AnimationKind != 0; }
};

float Degrees(float radians)
{
    return radians * Ogre::Math::fRad2Deg;
}

// The angle between two directions, in degrees.
float DegreesBetween(const Ogre::Vector3& a, const Ogre::Vector3& b)
{
    return Degrees(std::acos(std::clamp(a.normalisedCopy().dotProduct(b.normalisedCopy()), -1.0f, 1.0f)));
}

class AutoviewCameraTest : public GlobeCameraFixture
{
protected:
    explicit AutoviewCameraTest(uint32_t seed = 1)
        : GlobeCameraFixture(seed)
    {
        m_Root.AddFolder(KitFolder() + "/Textures");
        m_Tour = std::make_unique<COrbellineAutoviewCamera>(Camera(), &m_Tuning, "Camera.Orbelline");
    }

    Ogre::Camera* Camera() const { return m_Root.GetCamera(); }
    Ogre::SceneNode* Node() const { return m_Tour->GetCameraNode(); }
    // Where the camera looks, in the world.
    Ogre::Vector3 ViewDirection() const { return Camera()->getDerivedDirection(); }

    // Frames of the engine clock, each with a tour step.
    void Frame(int count = 1)
    {
        for (int frame = 0; frame < count; ++frame)
        {
            Tick();
            m_Tour->Update();
        }
    }

    // Attached at a fixed zoom, over the place the seed gives.
    void StartTour(float zoom = 0.0f)
    {
        m_Tour->SetDynamicZoom(false);
        m_Tour->SetZoom(zoom);
        m_Tour->AttachCamera(Camera());
        m_Tour->RandomizeView();
    }

    std::unique_ptr<COrbellineAutoviewCamera> m_Tour;
};
}

TEST_F(AutoviewCameraTest, AnAngleTakesAQuarterTurnASecondWithinBounds)
{
    const struct
    {
        float angle;
        float seconds;
    } cases[] = {{0.0f, 0.3f}, {kPi / 2, 1.0f}, {-kPi / 2, 1.0f}, {4.0f, 2.0f}, {0.1f, 0.3f}, {kPi / 4, 0.5f}};
    for (const auto& test : cases)
    {
        EXPECT_NEAR(test.seconds, m_Tour->GetAnimationDuration(test.angle), 1e-5f) << test.angle;
        const Ogre::Quaternion turn(Ogre::Radian(std::fabs(test.angle)), Ogre::Vector3(1, 2, 3).normalisedCopy());
        EXPECT_NEAR(test.seconds, m_Tour->GetAnimationDuration(turn), 1e-4f) << test.angle;
    }
}

TEST_F(AutoviewCameraTest, ProgressRunsOnTheAnimationClockAndIsNotClamped)
{
    TimedCamera camera(Camera(), &m_Tuning);
    EXPECT_FLOAT_EQ(1.0f, camera.GetAnimationProgress()) << "no animation";
    camera.StartAnimation(5, 1.0f);
    for (int frame = 0; frame < 15; ++frame)
        Tick();
    EXPECT_NEAR(0.5f, camera.GetAnimationProgress(), 1e-4f);
    for (int frame = 0; frame < 30; ++frame)
        Tick();
    EXPECT_NEAR(1.5f, camera.GetAnimationProgress(), 1e-4f);

    for (float duration : {0.0f, 1e-8f})
    {
        camera.StartAnimation(5, duration);
        EXPECT_FLOAT_EQ(1.0f, camera.GetAnimationProgress()) << duration;
    }
}

TEST_F(AutoviewCameraTest, DeactivateEndsTheAnimationBeforeLettingGoOfTheCamera)
{
    TimedCamera camera(Camera(), &m_Tuning);
    camera.AttachCamera(Camera());
    EXPECT_EQ(camera.GetCameraNode(), Camera()->getParentSceneNode());
    camera.StartAnimation(2, 1.0f);
    camera.Deactivate();
    EXPECT_EQ(0, camera.GetAnimationKind());
    EXPECT_EQ(nullptr, Camera()->getParentSceneNode());

    try
    {
        camera.GetFrameRotation();
        ADD_FAILURE() << "no frame rotation";
    }
    catch (const std::logic_error& error)
    {
        EXPECT_STREQ("Unsupported operation", error.what());
    }
    EXPECT_THROW(m_Tour->GetFrameRotation(), std::logic_error);
}

TEST_F(AutoviewCameraTest, AZoomSetsFieldOfViewClipsDistanceAndPitch)
{
    m_Tour->AttachCamera(Camera());
    m_Tour->ApplyZoom(-0.5f);
    EXPECT_NEAR(0.7f, Camera()->getFOVy().valueRadians(), 1e-5f);
    EXPECT_NEAR(20700.0f, Camera()->getNearClipDistance(), 1e-2f);
    EXPECT_NEAR(251308.0f, Camera()->getFarClipDistance(), 1.0f);
    m_Tour->ApplyZoom(0.5f);
    EXPECT_NEAR(0.46667f, Camera()->getFOVy().valueRadians(), 1e-5f);
    EXPECT_NEAR(120000.0f, Camera()->getFarClipDistance(), 1e-2f);
    EXPECT_EQ((std::pair<float, float>{20700.0f, 120000.0f}), m_Tour->GetClipDistances());

    m_Tour->SetFovFactor(2.0f);
    EXPECT_NEAR(1.4f, Camera()->getFOVy().valueRadians(), 1e-5f) << "at the zoom the controller holds, 0";

    // The node at the zoom's distance, looking 5 degrees away from straight down.
    m_Tour->SetFovFactor(1.0f);
    m_Tour->SetDynamicZoom(false);
    m_Tour->SetZoom(-0.5f);
    m_Tour->RandomizeView();
    Frame();
    EXPECT_NEAR(kOrbit * m_Tour->GetDistanceFactor(-0.5f), Node()->getPosition().length(), 0.05f);
    EXPECT_NEAR(2.09424f, m_Tour->GetDistanceFactor(-0.5f), 1e-4f);
    EXPECT_NEAR(5.0f, Degrees(m_Tour->GetPitch(-0.5f)), 1e-4f);
    EXPECT_NEAR(5.0f, DegreesBetween(ViewDirection(), -Node()->getPosition()), 0.01f);
}

TEST_F(AutoviewCameraTest, TheKitsPitchKeepsThePictureCentreOnTheGlobeAtEveryZoom)
{
    LogCapture log;
    for (float zoom : {1.0f, 0.5f, 0.0f, -0.1f, -0.25f, -0.5f, -0.75f, -0.9f, -1.0f})
    {
        StartTour(zoom);
        Frame(30);
        EXPECT_NEAR(kRadius, m_Tour->GetTargetPoint().length(), 1e-2f) << "zoom " << zoom;
    }
    EXPECT_FALSE(log.Contains("Can not find intersection.")) << ::testing::PrintToString(log.Lines());
}

// Two 320 x 180 displays side by side, the camera drawing the left one: the
// tour aims through the span's centre, the left display's right edge. A
// display of no width shows nothing of the span: the tour aims through its
// own centre, and the camera keeps a projection it can draw with.
TEST_F(AutoviewCameraTest, ASpanningDisplayTakesTheFieldOfViewAndAimsThroughTheSpanCentre)
{
    const struct
    {
        const char* name;
        std::vector<SpanDisplayRect> displays;
        float aimX; // the viewport point the tour aims through
        bool cut;   // whether the display draws its cut of the span
    } cases[] = {
        {"left of two", {{0, 0, 320, 180}, {320, 0, 320, 180}}, 1.0f, true},
        {"no width", {{0, 0, 0, 180}, {0, 0, 640, 180}}, 0.5f, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CSpanModeCameraControl span;
        span.SetCamera(Camera());
        span.Reset({0, 0, 640, 180}, c.displays);
        span.SetCurrentDisplay(0);
        m_Tour->AttachCamera(Camera());
        m_Tour->ApplyZoom(-0.5f);
        EXPECT_NEAR(0.7f, span.GetBaseFOVy(), 1e-6f);
        EXPECT_EQ(c.cut, Camera()->isCustomProjectionMatrixEnabled());

        m_Tour->SetDynamicZoom(false);
        m_Tour->RandomizeView();
        const Ogre::Vector3 target = m_Tour->GetTargetPoint();
        EXPECT_NEAR(kRadius, target.length(), 1e-2f);
        const Ogre::Ray aim = Camera()->getCameraToViewportRay(c.aimX, 0.5f);
        EXPECT_LT((aim.getPoint(aim.getOrigin().distance(target)) - target).length(), 1.0f);
        Camera()->setCustomProjectionMatrix(false);
    }
}

TEST_F(AutoviewCameraTest, TheTargetPointLiesOnTheGlobeOrIsZeroWhenTheViewMissesIt)
{
    StartTour();
    for (int frame = 0; frame < 10; ++frame)
    {
        Frame(30);
        EXPECT_NEAR(kRadius, m_Tour->GetTargetPoint().length(), 1e-2f);
    }

    // Looking along the orbit, past the globe.
    LogCapture log;
    Node()->setOrientation(Ogre::Vector3::NEGATIVE_UNIT_Z.getRotationTo(Node()->getPosition().perpendicular()));
    EXPECT_EQ(Ogre::Vector3::ZERO, m_Tour->GetTargetPoint());
    EXPECT_EQ(0.0f, m_Tour->GetTargetColatitude());
    EXPECT_TRUE(log.Contains("Orbelline3D::COrbellineAutoviewCamera::GetTargetPoint(): Can not find intersection."))
        << ::testing::PrintToString(log.Lines());
}

TEST_F(AutoviewCameraTest, TheTourKeepsItsDistanceAndTurnsAfterAHundredToAHundredTwentySeconds)
{
    StartTour();
    float firstTurn = -1.0f;
    float previousRemaining = m_Tour->GetRemainingHeadingAngle();
    int turnsEnded = 0;
    // The largest step of a turn: half the sine's peak over one frame.
    const float largestStep = 0.5f * kStep * m_Tour->changeAngleSpeed * kPi;
    for (int frame = 0; frame < 30 * 300; ++frame)
    {
        Frame();
        ASSERT_NEAR(kOrbit, Node()->getPosition().length(), 0.1f) << "frame " << frame;
        const float remaining = m_Tour->GetRemainingHeadingAngle();
        if (firstTurn < 0.0f && remaining > 0.0f)
            firstTurn = m_Tour->GetTourClock().elapsed;
        if (previousRemaining > 0.0f && remaining <= 0.0f)
        {
            ++turnsEnded;
            EXPECT_GT(remaining, -largestStep) << "overshoots by less than one step";
        }
        previousRemaining = remaining;
    }
    EXPECT_GE(firstTurn, 100.0f);
    EXPECT_LE(firstTurn, 120.0f + kStep);
    EXPECT_GE(turnsEnded, 1);
    EXPECT_TRUE(m_Tour->IsAnimating()) << "the tour is never idle";
    EXPECT_TRUE(m_Tour->IsMoving());
    EXPECT_FALSE(m_Tour->HasMovingObjects());
}

TEST_F(AutoviewCameraTest, SwingsStayWithinSixtyDegrees)
{
    StartTour();
    m_Tour->SetCameraMode(1, true);
    float lowest = 0.0f;
    float highest = 0.0f;
    for (int frame = 0; frame < 30 * 300; ++frame)
    {
        Frame();
        lowest = std::min(lowest, Degrees(m_Tour->GetRoll()));
        highest = std::max(highest, Degrees(m_Tour->GetRoll()));
    }
    EXPECT_GE(lowest, -60.0f);
    EXPECT_LE(highest, 60.0f);
    EXPECT_GT(highest - lowest, 10.0f) << "it swings";
}

TEST_F(AutoviewCameraTest, NorthUpKeepsNorthUpAndMovesTheColatitudeToItsTargets)
{
    StartTour();
    m_Tour->SetCameraMode(2, false);
    Frame();
    int reached = 0;
    float target = 0.0f;
    float start = 0.0f;
    for (int frame = 0; frame < 30 * 300; ++frame)
    {
        Frame();
        // The picture's horizontal axis lies flat: north is straight up.
        ASSERT_NEAR(0.0f, Camera()->getDerivedRight().dotProduct(Ogre::Vector3::UNIT_Z), 1e-3f) << "frame " << frame;
        ASSERT_GT(Camera()->getDerivedUp().dotProduct(Ogre::Vector3::UNIT_Z), 0.0f);
        if (m_Tour->GetLatitudeTarget() != 0.0f && m_Tour->GetLatitudeTarget() != target)
        {
            target = m_Tour->GetLatitudeTarget();
            start = m_Tour->GetTargetColatitude();
            EXPECT_GE(Degrees(target), 45.0f);
            EXPECT_LE(Degrees(target), 135.0f);
        }
        if (target != 0.0f && m_Tour->GetLatitudeTarget() == 0.0f)
        {
            // The change is done: the colatitude came from its start to its target.
            EXPECT_NEAR(Degrees(target), Degrees(m_Tour->GetTargetColatitude()), 0.5f) << "from " << Degrees(start);
            ++reached;
            target = 0.0f;
        }
    }
    EXPECT_GE(reached, 1);
}

TEST_F(AutoviewCameraTest, TheSameModeOnlyStopsTheAnimationAndAnUnanimatedChangeEndsAtOnce)
{
    StartTour();
    m_Tour->SetCameraMode(1, false);
    EXPECT_EQ(0, m_Tour->GetAnimationKind()) << "ended by the Update the change makes";
    const float roll = m_Tour->GetRoll();
    EXPECT_LE(std::fabs(Degrees(roll)), 60.0f);

    m_Tour->SetCameraMode(0, true);
    EXPECT_EQ(2, m_Tour->GetAnimationKind());
    EXPECT_FLOAT_EQ(roll, m_Tour->GetRoll()) << "the spin starts from the current roll";
    m_Tour->SetCameraMode(0, true);
    EXPECT_EQ(0, m_Tour->GetAnimationKind());
    EXPECT_EQ(0, m_Tour->GetCameraMode());
}

TEST_F(AutoviewCameraTest, RotateToNorthKeepsFortyDegreesFromThePole)
{
    // The tour takes over at the previous camera's place, 10 degrees from the pole.
    const Ogre::Vector3 up = Ogre::Quaternion(Ogre::Degree(10), Ogre::Vector3::UNIT_X) * Ogre::Vector3::UNIT_Z;
    const Ogre::Quaternion previous(Ogre::Vector3::UNIT_X, up, Ogre::Vector3::UNIT_X.crossProduct(up));
    m_Tour->SetDynamicZoom(false);
    m_Tour->Activate(Camera(), up * kOrbit, previous, Ogre::Quaternion(Ogre::Degree(-90), Ogre::Vector3::UNIT_X));
    Frame(30 * 2);
    ASSERT_EQ(0, m_Tour->GetAnimationKind());
    ASSERT_LT(DegreesBetween(m_Tour->GetOrientation().yAxis(), Ogre::Vector3::UNIT_Z), 15.0f);
    // Zoomed out all the way the tour looks straight down: the point it turns
    // about is the one under it, which stays this near the pole.
    m_Tour->SetZoom(-1.0f);
    Frame();

    m_Tour->SetCameraMode(2, true);
    EXPECT_EQ(2, m_Tour->GetAnimationKind());
    for (int frame = 0; frame < 75 && m_Tour->GetAnimationKind() != 0; ++frame)
        Frame();
    EXPECT_EQ(0, m_Tour->GetAnimationKind());
    // Taken from under 15 degrees out to the limit when the turn ends.
    const float fromPole = DegreesBetween(m_Tour->GetOrientation().yAxis(), Ogre::Vector3::UNIT_Z);
    EXPECT_NEAR(40.0f, fromPole, 0.1f);
    EXPECT_NEAR(40.0f, Degrees(m_Tour->GetTargetColatitude()), 0.1f) << "the point looked at";
    EXPECT_NEAR(0.0f, Camera()->getDerivedRight().dotProduct(Ogre::Vector3::UNIT_Z), 1e-3f) << "north up";
}

TEST_F(AutoviewCameraTest, ActivationFliesInFromThePreviousView)
{
    // The previous camera looked straight down at the globe from the orbit
    // a quarter turn away from where the tour takes over.
    m_Tour->SetZoom(0.0f);
    const Ogre::Quaternion previous(Ogre::Degree(90), Ogre::Vector3::UNIT_Z);
    const Ogre::Vector3 position = previous.yAxis() * kOrbit;
    const Ogre::Quaternion view(Ogre::Degree(-90), previous.xAxis());

    std::vector<float> zooms;
    m_Tour->SetZoomChangeCallback([&](float zoom) { zooms.push_back(zoom); });
    m_Tour->Activate(Camera(), position, previous, view);
    EXPECT_EQ(3, m_Tour->GetAnimationKind());
    EXPECT_GE(m_Tour->GetRunningDuration(), 0.3f);
    EXPECT_LE(m_Tour->GetRunningDuration(), 2.0f);
    const float tourTime = m_Tour->GetTourClock().elapsed;

    std::vector<float> distances;
    zooms.clear();
    while (m_Tour->GetAnimationKind() == 3)
    {
        Frame();
        distances.push_back(Node()->getPosition().length());
        ASSERT_LT(distances.size(), 100u);
    }
    EXPECT_FLOAT_EQ(tourTime, m_Tour->GetTourClock().elapsed) << "the tour waits for the fly-in";
    ASSERT_GE(zooms.size(), 9u);
    for (size_t frame = 1; frame < zooms.size(); ++frame)
        EXPECT_LE(zooms[frame], zooms[frame - 1]) << "eased toward -0.5";
    EXPECT_FLOAT_EQ(-0.5f, zooms.back());
    EXPECT_GT(zooms[zooms.size() / 2], -0.45f);
    EXPECT_LT(zooms[zooms.size() / 2], -0.05f);
    EXPECT_NEAR(kOrbit * m_Tour->GetDistanceFactor(-0.5f), distances.back(), 1.0f);
    EXPECT_NEAR(kOrbit * m_Tour->GetDistanceFactor(zooms.front()), distances.front(), 1.0f);

    Frame(30);
    EXPECT_NEAR(1.0f, m_Tour->GetTourClock().elapsed - tourTime, 2 * kStep) << "the tour runs on";
}

TEST_F(AutoviewCameraTest, RandomizeViewGivesAnOrthonormalFrame)
{
    m_Tour->AttachCamera(Camera());
    for (int view = 0; view < 20; ++view)
    {
        m_Tour->RandomizeView();
        const Ogre::Quaternion& pan = m_Tour->GetOrientation();
        const Ogre::Vector3 x = pan.xAxis();
        const Ogre::Vector3 y = pan.yAxis();
        const Ogre::Vector3 z = pan.zAxis();
        for (const Ogre::Vector3* axis : {&x, &y, &z})
            EXPECT_NEAR(1.0f, axis->length(), 1e-4f);
        EXPECT_NEAR(0.0f, x.dotProduct(y), 1e-4f);
        EXPECT_NEAR(0.0f, y.dotProduct(z), 1e-4f);
        EXPECT_LT((x.crossProduct(y) - z).length(), 1e-4f) << "right-handed";
    }
}

TEST_F(AutoviewCameraTest, TwoRunsOfOneSeedTakeOnePath)
{
    // A fly-in and a minute of the tour with its dynamic zoom: the node's positions.
    const auto run = [this]() {
        SharedRandom().seed(5);
        SeedRand15(5);
        COrbellineAutoviewCamera tour(Camera(), &m_Tuning, "Camera.Orbelline");
        tour.SetCameraMode(1, false);
        tour.Activate(Camera(), Ogre::Vector3(0, -90000, 0), Ogre::Quaternion::IDENTITY, Ogre::Quaternion::IDENTITY);
        std::vector<Ogre::Vector3> path;
        for (int frame = 0; frame < 30 * 60; ++frame)
        {
            Tick();
            tour.Update();
            path.push_back(tour.GetCameraNode()->getPosition());
        }
        return path;
    };
    const std::vector<Ogre::Vector3> first = run();
    const std::vector<Ogre::Vector3> second = run();
    ASSERT_EQ(first.size(), second.size());
    for (size_t frame = 0; frame < first.size(); ++frame)
        ASSERT_EQ(first[frame], second[frame]) << "frame " << frame;
    EXPECT_GT(first.front().distance(first.back()), 1000.0f) << "it travels";
}

// The tour as a viewer sees it: the kit globe under the tour camera, which
// the scene's frame drives.
TEST(AutoviewTourTest, TheKitGlobeFillsThePictureCentreAllAlongTheTour)
{
    EnterTestWorkingFolder();
    SceneHarnessOptions options;
    options.AddContentFolder(GlobeCameraFixture::KitFolder());
    auto* scene = new KitGlobeScene();
    SceneHarness harness(scene, options);
    ASSERT_TRUE(harness.Load()) << ::testing::PrintToString(harness.Log().Lines());
    TuningControl tuning;
    ASSERT_TRUE(tuning.Load("values.txt"));
    COrbellineAutoviewCamera tour(scene->camera, &tuning, "Camera.Orbelline");
    tour.GetZoomController().LoadBaseZoomMap();
    tour.GetZoomController().LoadZoomMap("Ondrelle");
    // The scene's camera looks down at the globe: its frame on the globe has
    // Y along the camera's back.
    const Ogre::Quaternion view = scene->camera->getDerivedOrientation();
    const Ogre::Quaternion frame = view * Ogre::Quaternion(Ogre::Degree(90), Ogre::Vector3::UNIT_X);
    tour.Activate(scene->camera, scene->camera->getDerivedPosition(), frame, view * frame.Inverse());
    for (int second = 0; second < 20; ++second)
    {
        for (int frame = 0; frame < 30; ++frame)
        {
            harness.Frame();
            tour.Update();
        }
        const uint32_t centre = harness.PixelAt(harness.Width() / 2, harness.Height() / 2);
        EXPECT_NE(0u, centre) << "second " << second;
        EXPECT_EQ(0u, harness.PixelAt(2, 2)) << "space around the globe, second " << second;
    }
    SaveGlobeShot(harness, "AutoviewTour.png");
}

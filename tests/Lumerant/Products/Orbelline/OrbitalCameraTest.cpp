// The camera the user steers around the globe: the zoom's distance, pitch
// and field of view, the drag and its coasting, the north-locked navigation
// and its latitude limits, the eased turns, the fly-in from the tour and the
// saved camera state.
#include "GlobeCameraFixture.h"
#include "GlobeShot.h"
#include "KitGlobeScene.h"

#include "Orbelline/Camera/GlobeCameraMath.h"
#include "Orbelline/Camera/OrbitalControlledCamera.h"
#include "Orbelline/Navigation/Compass.h"

#include <GeometryHelpers.h>
#include <HostTestTools.h>
#include <LogCapture.h>
#include <SceneHarness.h>
#include <SpanModeCameraControl.h>

#include <OgreCamera.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

using Orbelline3D::COrbitalControlledCamera;

namespace
{
const float kOrbitalCameraPi = Ogre::Math::PI;

float OrbitalCameraDegrees(float radians)
{
    return radians * Ogre::Math::fRad2Deg;
}

// The azimuth of a point about the polar axis.
float OrbitalCameraLongitude(const Ogre::Vector3& p)
{
    return std::atan2(p.y, p.x);
}

class OrbitalCameraTest : public GlobeCameraFixture
{
protected:
    OrbitalCameraTest()
    {
        m_Tuning.SetParameter("Camera.Orbelline.MinScalePitch", 5.0f);
        m_Orbital = std::make_unique<COrbitalControlledCamera>(Camera(), &m_Tuning);
    }

    Ogre::Camera* Camera() const { return m_Root.GetCamera(); }
    Ogre::SceneNode* Node() const { return m_Orbital->GetCameraNode(); }

    void Load(const std::string& suffix = "")
    {
        m_Orbital->LoadParameters("Orbelline", m_Root.GetSceneManager()->getRootSceneNode(), suffix);
        m_Orbital->AttachCamera(Camera());
    }

    void Frame(int count = 1)
    {
        for (int frame = 0; frame < count; ++frame)
        {
            Tick();
            m_Orbital->Update();
        }
    }

    // The orbit frame over a place with north up on the screen.
    static Ogre::Quaternion NorthUpOver(float latitude, float longitude)
    {
        const Ogre::Vector3 y = GlobePoint(latitude, longitude, 1.0f).normalisedCopy();
        Ogre::Vector3 north = Ogre::Vector3::UNIT_Z - y * y.dotProduct(Ogre::Vector3::UNIT_Z);
        if (north.squaredLength() < 1e-8f)
            north = Ogre::Vector3::UNIT_Y;
        const Ogre::Vector3 z = -north.normalisedCopy();
        return Orbelline3D::FromAxes(y.crossProduct(z), y, z);
    }

    // Switches the north lock and lets it take hold.
    void LockNorth()
    {
        m_Orbital->ToggleNorthLock();
        Frame();
        ASSERT_TRUE(m_Orbital->IsNorthLocked());
    }

    // The camera's colatitude as the north-locked navigation counts it:
    // 0 over the north pole, 180 over the south pole, on to 360 beyond.
    float Colatitude() const
    {
        const Ogre::Quaternion& o = m_Orbital->GetOrientation();
        float phi = -std::atan2(o.yAxis().crossProduct(Ogre::Vector3::UNIT_Z).dotProduct(o.xAxis()),
                                o.yAxis().dotProduct(Ogre::Vector3::UNIT_Z));
        if (phi < 0.0f)
            phi += Ogre::Math::TWO_PI;
        return OrbitalCameraDegrees(phi);
    }

    std::unique_ptr<COrbitalControlledCamera> m_Orbital;
};
}

TEST_F(OrbitalCameraTest, TheZoomSetsDistancePitchAndFieldOfView)
{
    m_Tuning.SetParameter("Camera.Orbelline.MaxScalePitch", 30.0f);
    Load();
    const struct
    {
        float scaleMin, scaleMid, scaleMax, zoom;
        float distance;  // times the orbit radius
        float pitch;     // degrees
        float divisor;   // of the field of view
    } cases[] = {
        {0.5f, 1.0f, 2.0f, 0.0f, 1.0f, 10.0f, 1.0f},
        {0.5f, 1.0f, 2.0f, 1.0f, 1.0f, 30.0f, 2.0f},
        {0.5f, 1.0f, 2.0f, 0.5f, 1.0f, 20.0f, 1.5f},
        {0.5f, 1.0f, 2.0f, -1.0f, 3.4142136f, 5.0f, 1.0f},
        // No zoom-in range: the whole range moves the camera, zoom 1 at the orbit.
        {0.5f, 1.0f, 1.0f, 1.0f, 1.0f, 10.0f, 1.0f},
        {0.5f, 1.0f, 1.0f, 0.0f, 1.0f / (1.0f - std::sin(kOrbitalCameraPi / 8)), 7.5f, 1.0f},
        {0.5f, 1.0f, 1.0f, -1.0f, 3.4142136f, 5.0f, 1.0f},
        // No zoom-out range: the orbit stays, the field of view narrows from zoom -1 on.
        {1.0f, 1.0f, 2.0f, -1.0f, 1.0f, 10.0f, 1.0f},
        {1.0f, 1.0f, 2.0f, 0.0f, 1.0f, 10.0f, 1.5f},
        {1.0f, 1.0f, 2.0f, 1.0f, 1.0f, 10.0f, 2.0f},
    };
    for (const auto& c : cases)
    {
        m_Tuning.SetParameter("Camera.Orbelline.Scale.Min", c.scaleMin);
        m_Tuning.SetParameter("Camera.Orbelline.Scale.Mid", c.scaleMid);
        m_Tuning.SetParameter("Camera.Orbelline.Scale.Max", c.scaleMax);
        m_Orbital->SetZoom(c.zoom);
        const std::string row = ::testing::PrintToString(std::vector<float>{c.scaleMin, c.scaleMid, c.scaleMax, c.zoom});
        EXPECT_NEAR(c.distance * kOrbit, m_Orbital->GetDistance(), 0.05f) << row;
        EXPECT_NEAR(c.distance * kOrbit, Node()->getPosition().length(), 0.05f) << row;
        EXPECT_NEAR(c.pitch, OrbitalCameraDegrees(m_Orbital->GetPitchOffset() + kOrbitalCameraPi / 2), 1e-3f) << row;
        EXPECT_NEAR(0.7f / c.divisor, Camera()->getFOVy().valueRadians(), 1e-5f) << row;
    }
}

TEST_F(OrbitalCameraTest, TheMaxScalePitchFollowsThePitchAndASuffixReadsTheVariantKeys)
{
    Load();
    m_Orbital->SetZoom(1.0f);
    EXPECT_NEAR(10.0f, OrbitalCameraDegrees(m_Orbital->GetPitchOffset() + kOrbitalCameraPi / 2), 1e-3f) << "MaxScalePitch made with Pitch";
    EXPECT_NEAR(10.0f, m_Tuning.GetParameter("Camera.Orbelline.MaxScalePitch", -1.0f).Value, 1e-4f);

    // An empty suffix: the variant keys are the plain ones.
    m_Tuning.SetParameter("Camera.Orbelline.Pitch", 25.0f);
    m_Orbital->SetZoom(0.0f);
    EXPECT_NEAR(25.0f, OrbitalCameraDegrees(m_Orbital->GetPitchOffset() + kOrbitalCameraPi / 2), 1e-3f);

    COrbitalControlledCamera phone(Camera(), &m_Tuning);
    m_Tuning.SetParameter("Camera.Orbelline.PitchiPhone", 40.0f);
    m_Tuning.SetParameter("Camera.Orbelline.Scale.MaxiPhone", 4.0f);
    phone.LoadParameters("Orbelline", m_Root.GetSceneManager()->getRootSceneNode(), "iPhone");
    phone.AttachCamera(Camera());
    EXPECT_NEAR(40.0f, OrbitalCameraDegrees(phone.GetPitchOffset() + kOrbitalCameraPi / 2), 1e-3f);
    phone.SetZoom(1.0f);
    EXPECT_NEAR(0.7f / 4.0f, Camera()->getFOVy().valueRadians(), 1e-5f);
    EXPECT_NEAR(0.3f, m_Tuning.GetParameter("Camera.Orbelline.Scale.MiniPhone", -1.0f).Value, 1e-6f)
        << "made with the plain value";
}

TEST_F(OrbitalCameraTest, ATurningSpeedRunsDownInProportionThenSteadilyAndStopsAtZero)
{
    using Orbelline3D::DecayAngularSpeed;
    EXPECT_NEAR(1.8f, DecayAngularSpeed(2.0f, 0.1f), 1e-6f);
    EXPECT_NEAR(-1.8f, DecayAngularSpeed(-2.0f, 0.1f), 1e-6f);
    EXPECT_NEAR(0.04f, DecayAngularSpeed(0.05f, 0.1f), 1e-6f);
    EXPECT_NEAR(-0.04f, DecayAngularSpeed(-0.05f, 0.1f), 1e-6f);
    float speed = 0.05f;
    for (int step = 0; step < 5; ++step)
        speed = DecayAngularSpeed(speed, 0.1f);
    EXPECT_EQ(0.0f, speed) << "no change of sign";
    EXPECT_EQ(0.0f, DecayAngularSpeed(0.05f, 1.0f));
}

TEST_F(OrbitalCameraTest, ADraggedGlobeCoastsAfterReleaseUntilItStops)
{
    Load();
    Frame();
    m_Orbital->Pan(0.5f, 0.5f, true);
    EXPECT_TRUE(m_Orbital->IsDragging());
    Ogre::Quaternion before = m_Orbital->GetOrientation();
    Tick();
    m_Orbital->Pan(0.55f, 0.5f, true);
    m_Orbital->Update();
    const float step = TurnBetween(before, m_Orbital->GetOrientation());
    EXPECT_GT(step, 0.01f);
    EXPECT_NEAR(step / kStep, m_Orbital->GetInertia()[0], 1e-2f);
    m_Orbital->EndPan(true);
    EXPECT_TRUE(m_Orbital->IsAnimating());

    // Each frame runs the speed down and turns by it at the next.
    for (int frame = 0; frame < 3; ++frame)
    {
        const float speed = m_Orbital->GetInertia()[0];
        Frame();
        EXPECT_NEAR(Orbelline3D::DecayAngularSpeed(speed, kStep), m_Orbital->GetInertia()[0], 1e-5f);
        before = m_Orbital->GetOrientation();
        Frame();
        EXPECT_NEAR(speed * kStep, TurnBetween(before, m_Orbital->GetOrientation()), 1e-5f);
    }
    int frames = 0;
    while (m_Orbital->IsAnimating() && frames < 3000)
    {
        Frame();
        ++frames;
    }
    EXPECT_LT(frames, 3000);
    EXPECT_EQ(0.0f, m_Orbital->GetInertia()[0]);
    Frame(4);
    EXPECT_FALSE(m_Orbital->IsMoving());

    // Released without inertia, or stopped: no coasting.
    for (int stop = 0; stop < 2; ++stop)
    {
        m_Orbital->Pan(0.5f, 0.5f, true);
        Tick();
        m_Orbital->Pan(0.55f, 0.55f, true);
        m_Orbital->EndPan(true);
        ASSERT_GT(m_Orbital->GetInertia()[0], 0.0f);
        if (stop == 0)
            m_Orbital->EndPan(false);
        else
            m_Orbital->StopRotation();
        EXPECT_FALSE(m_Orbital->IsAnimating()) << stop;
    }
}

TEST_F(OrbitalCameraTest, ADragFarFromThePointUnderTheCameraTurnsInSmallSteps)
{
    // Straight down on the globe's centre: its rim is near the picture's edges.
    m_Tuning.SetParameter("Camera.Orbelline.Pitch", 0.0f);
    Load();
    Frame();
    m_Orbital->Pan(0.5f, 0.5f, false);
    Ogre::Quaternion before = m_Orbital->GetOrientation();
    m_Orbital->Pan(0.53f, 0.5f, false);
    m_Orbital->Update();
    m_Orbital->EndPan(false);
    const float nearTurn = TurnBetween(before, m_Orbital->GetOrientation());

    // Near the globe's rim the same pointer move covers much more of the globe.
    m_Orbital->Pan(0.5f, 0.9f, false);
    ASSERT_TRUE(m_Orbital->IsDragging());
    before = m_Orbital->GetOrientation();
    m_Orbital->Pan(0.5f, 0.94f, false);
    ASSERT_TRUE(m_Orbital->IsDragging());
    m_Orbital->Update();
    const float rimTurn = TurnBetween(before, m_Orbital->GetOrientation());
    EXPECT_GT(nearTurn, 0.02f);
    EXPECT_NEAR(0.07f, rimTurn, 1e-4f);
}

TEST_F(OrbitalCameraTest, NorthLockedTwistsTurnOnlyNearAPole)
{
    Load();
    for (float latitude : {80.0f, 75.0f, 60.0f, -80.0f})
    {
        m_Orbital->SetPan(NorthUpOver(latitude, 20.0f));
        if (!m_Orbital->IsNorthLocked())
            LockNorth();
        m_Orbital->SetPan(NorthUpOver(latitude, 20.0f));
        Frame();
        const Ogre::Vector3 target = m_Orbital->GetTargetPoint();
        const float fromPole = std::min(OrbitalCameraDegrees(Orbelline3D::AngleBetween(target, Ogre::Vector3::UNIT_Z)),
                                        OrbitalCameraDegrees(Orbelline3D::AngleBetween(target, Ogre::Vector3::NEGATIVE_UNIT_Z)));
        const float share = fromPole < 25.0f ? (25.0f - fromPole) * 0.04f : 0.0f;
        const float before = OrbitalCameraLongitude(Node()->getPosition());
        m_Orbital->Rotate(0.1f, 0.5f, 0.5f);
        const float turned = std::fabs(OrbitalCameraLongitude(Node()->getPosition()) - before);
        EXPECT_NEAR(share * 0.1f, turned, 2e-4f) << latitude << " from the pole " << fromPole;
    }
}

TEST_F(OrbitalCameraTest, NorthLockedStepsCoverMoreLongitudeTowardThePolesUpToFivefold)
{
    // Straight down, so that the picture's centre is the point under the camera.
    m_Tuning.SetParameter("Camera.Orbelline.Pitch", 0.0f);
    Load();
    LockNorth();
    const struct
    {
        float latitude;
        float factor;
    } cases[] = {{0.0f, 1.0f}, {60.0f, 2.0f}, {80.0f, 5.0f}, {85.0f, 5.0f}};
    for (const auto& c : cases)
    {
        m_Orbital->SetPan(NorthUpOver(c.latitude, 0.0f));
        Frame();
        const float before = OrbitalCameraLongitude(Node()->getPosition());
        m_Orbital->Pan(10.0f, 0.0f);
        m_Orbital->Update();
        EXPECT_NEAR(0.0005f * 10.0f * c.factor, std::fabs(OrbitalCameraLongitude(Node()->getPosition()) - before), 2e-5f)
            << c.latitude;
    }
}

TEST_F(OrbitalCameraTest, NorthLockedDragsTurnNoLongitudeRightAtAPole)
{
    // Looking straight down, the limits open to the poles.
    m_Tuning.SetParameter("Camera.Orbelline.Pitch", 0.0f);
    Load();
    LockNorth();
    for (float latitude : {60.0f, 90.0f})
    {
        m_Orbital->SetPan(NorthUpOver(latitude, 0.0f));
        Frame();
        m_Orbital->Pan(0.5f, 0.5f, false);
        const Ogre::Vector3 before = m_Orbital->GetOrientation().xAxis();
        m_Orbital->Pan(0.6f, 0.5f, false);
        m_Orbital->Update();
        m_Orbital->EndPan(false);
        const float yaw = Orbelline3D::SignedAngleAbout(Ogre::Vector3::UNIT_Z, before, m_Orbital->GetOrientation().xAxis());
        if (latitude < 80.0f)
            EXPECT_GT(std::fabs(yaw), 0.01f) << latitude;
        else
            EXPECT_NEAR(0.0f, yaw, 1e-5f) << latitude;
    }
}

TEST_F(OrbitalCameraTest, TheLatitudeLimitsFollowThePitch)
{
    m_Orbital->SetFixedModeLimits(160.0f, 330.0f);
    Load();
    LockNorth();
    // At full pitch: 20 degrees short of the north pole, past the south pole to 210.
    for (int step = 0; step < 60; ++step)
    {
        m_Orbital->Pan(0.0f, -200.0f);
        m_Orbital->Update();
    }
    EXPECT_NEAR(20.0f, Colatitude(), 0.05f);
    for (int step = 0; step < 100; ++step)
    {
        m_Orbital->Pan(0.0f, 200.0f);
        m_Orbital->Update();
    }
    EXPECT_NEAR(210.0f, Colatitude(), 0.05f);

    // At zero pitch the whole range from pole to pole.
    m_Tuning.SetParameter("Camera.Orbelline.Pitch", 0.0f);
    m_Orbital->SetPan(NorthUpOver(0.0f, 0.0f));
    for (int step = 0; step < 60; ++step)
    {
        m_Orbital->Pan(0.0f, -200.0f);
        m_Orbital->Update();
    }
    EXPECT_NEAR(0.0f, std::fmod(Colatitude() + 180.0f, 360.0f) - 180.0f, 0.05f);
    for (int step = 0; step < 100; ++step)
    {
        m_Orbital->Pan(0.0f, 200.0f);
        m_Orbital->Update();
    }
    EXPECT_NEAR(180.0f, Colatitude(), 0.05f);
}

TEST_F(OrbitalCameraTest, EasedLooksAndNorthTurnsTakeTheirTime)
{
    Load();
    m_Orbital->SetPan(NorthUpOver(0.0f, 0.0f));
    Frame();
    m_Orbital->LookAtAnimated(m_Orbital->GetTargetPoint(), 0.0f);
    EXPECT_EQ(1, m_Orbital->GetAnimationKind());
    EXPECT_FLOAT_EQ(1.0f, m_Orbital->GetRunningDuration()) << "a 0.01 degree turn";
    Frame(31);
    EXPECT_EQ(0, m_Orbital->GetAnimationKind());

    const Ogre::Vector3 away = GlobePoint(0.0f, 90.0f, kRadius);
    const Ogre::Vector3 start = m_Orbital->GetTargetPoint();
    m_Orbital->LookAtAnimated(away, 0.0f);
    EXPECT_FLOAT_EQ(2.5f, m_Orbital->GetRunningDuration());
    m_Orbital->LookAtAnimated(start, 0.0f);
    EXPECT_FLOAT_EQ(2.5f, m_Orbital->GetRunningDuration()) << "ignored while one runs";
    Frame(38);
    EXPECT_EQ(1, m_Orbital->GetAnimationKind());
    const float halfway = OrbitalCameraDegrees(Orbelline3D::AngleBetween(start, m_Orbital->GetTargetPoint()));
    EXPECT_NEAR(45.0f, halfway, 2.0f);
    Frame(40);
    EXPECT_EQ(0, m_Orbital->GetAnimationKind());
    EXPECT_NEAR(0.0f, m_Orbital->GetTargetPoint().distance(away), 50.0f);

    // Turned 45 degrees off north: half a second back to north up.
    m_Tuning.SetParameter("Camera.Orbelline.Pitch", 0.0f);
    const Ogre::Quaternion north = NorthUpOver(0.0f, 0.0f);
    m_Orbital->SetPan(Ogre::Quaternion(Ogre::Radian(kOrbitalCameraPi / 4), north.yAxis()) * north);
    Frame();
    m_Orbital->RotateToNorth(true);
    EXPECT_EQ(2, m_Orbital->GetAnimationKind());
    EXPECT_NEAR(0.5f, m_Orbital->GetRunningDuration(), 1e-4f);
    Frame(16);
    EXPECT_EQ(0, m_Orbital->GetAnimationKind());
    EXPECT_NEAR(0.0f, Camera()->getDerivedRight().dotProduct(Ogre::Vector3::UNIT_Z), 1e-3f) << "level";
    EXPECT_GT(Camera()->getDerivedUp().dotProduct(Ogre::Vector3::UNIT_Z), 0.0f) << "north up";
}

TEST_F(OrbitalCameraTest, ANorthTurnThatMissesTheGlobeLogsAndChangesNothing)
{
    Load();
    // Level with the horizon from the orbit: the view's centre passes the globe.
    m_Tuning.SetParameter("Camera.Orbelline.Pitch", 90.0f);
    Frame();
    const Ogre::Quaternion before = m_Orbital->GetOrientation();
    LogCapture log;
    m_Orbital->RotateToNorth(true);
    EXPECT_TRUE(log.Contains("void Orbelline3D::COrbitalControlledCamera::RotateToNorth(bool): Can not find "
                             "intersection."))
        << ::testing::PrintToString(log.Lines());
    EXPECT_EQ(0, m_Orbital->GetAnimationKind());
    Frame();
    EXPECT_NEAR(0.0f, TurnBetween(before, m_Orbital->GetOrientation()), 1e-5f);
}

TEST_F(OrbitalCameraTest, TheNorthLockSwitchesOnAtOnceAndOffAtTheNextUpdateWithTheCompass)
{
    Orbelline3D::CCompass compass(&m_Tuning);
    m_Orbital->SetCompass(&compass);
    Load();
    EXPECT_TRUE(compass.shown);
    m_Orbital->ToggleNorthLock();
    EXPECT_TRUE(m_Orbital->IsNorthLocked()) << "with the turn to the north";
    EXPECT_FALSE(compass.shown);

    m_Orbital->ToggleNorthLock();
    EXPECT_TRUE(m_Orbital->IsNorthLocked()) << "until the next update";
    EXPECT_TRUE(m_Orbital->IsAnimating());
    Frame();
    EXPECT_FALSE(m_Orbital->IsNorthLocked());
    EXPECT_TRUE(compass.shown);

    // Twice while a turn runs: the lock stays as it was.
    m_Orbital->LookAtAnimated(Ogre::Vector3(0, 0, kRadius), 0.0f);
    m_Orbital->ToggleNorthLock();
    m_Orbital->ToggleNorthLock();
    Frame(80);
    EXPECT_FALSE(m_Orbital->IsNorthLocked());
    EXPECT_FALSE(m_Orbital->IsAnimating());
}

TEST_F(OrbitalCameraTest, TheCameraCountsAsMovingForThreeFramesAfterAChange)
{
    Load();
    Frame(5);
    EXPECT_FALSE(m_Orbital->IsMoving());
    m_Orbital->Pan(10.0f, 0.0f);
    EXPECT_TRUE(m_Orbital->IsMoving());
    int frames = 0;
    while (m_Orbital->IsMoving() && frames < 10)
    {
        Frame();
        ++frames;
    }
    EXPECT_EQ(4, frames) << "the frame that shows the change and three still ones";

    const Ogre::Quaternion q(Ogre::Radian(0.7f), Ogre::Vector3(1, 2, 3).normalisedCopy());
    m_Orbital->SetPan(q);
    EXPECT_NEAR(0.0f, TurnBetween(q, m_Orbital->GetOrientation()), 1e-4f);
}

TEST_F(OrbitalCameraTest, TheFlightFromTheTourEndsInTheOrbitWithoutAJumpAndCannotBeStopped)
{
    Load();
    // The tour's pose at zoom 0: its frame over a place, the camera pitched 0.3 rad
    // further than the orbit's.
    const Ogre::Quaternion tour = NorthUpOver(40.0f, 60.0f);
    const float tilt = 0.3f;
    const Ogre::Quaternion pitched =
        Ogre::Quaternion(Ogre::Radian(m_Orbital->GetPitchOffset() + tilt), tour.xAxis()) * tour;
    m_Orbital->SetPan(NorthUpOver(0.0f, 0.0f));
    m_Orbital->Deactivate();
    m_Orbital->Activate(Camera(), tour.yAxis() * kOrbit, tour, pitched * tour.Inverse());
    EXPECT_EQ(3, m_Orbital->GetAnimationKind());
    m_Orbital->StopAnimation();
    EXPECT_EQ(3, m_Orbital->GetAnimationKind());
    EXPECT_NEAR(0.0f, Node()->getPosition().distance(tour.yAxis() * kOrbit), 1.0f);
    EXPECT_NEAR(0.0f, TurnBetween(pitched, Node()->getOrientation()), 1e-3f);

    const int frames = static_cast<int>(std::ceil(m_Orbital->GetRunningDuration() / kStep));
    Ogre::Vector3 lastPosition = Node()->getPosition();
    Ogre::Quaternion lastOrientation = Node()->getOrientation();
    float farthest = 0.0f;
    float largestTurn = 0.0f;
    for (int frame = 0; frame < frames + 3; ++frame)
    {
        Frame();
        farthest = std::max(farthest, Node()->getPosition().distance(lastPosition));
        largestTurn = std::max(largestTurn, TurnBetween(lastOrientation, Node()->getOrientation()));
        lastPosition = Node()->getPosition();
        lastOrientation = Node()->getOrientation();
    }
    EXPECT_EQ(0, m_Orbital->GetAnimationKind());
    EXPECT_NEAR(0.0f, TurnBetween(m_Orbital->GetBaseFrame(), m_Orbital->GetOrientation()), 1e-4f);
    EXPECT_NEAR(0.0f, TurnBetween(tour, m_Orbital->GetOrientation()), 1e-4f);
    EXPECT_LT(farthest, 1.0f);
    // The eased turn's fastest frame is about pi/2 times an even share.
    EXPECT_LT(largestTurn, 2.0f * tilt / frames);
    EXPECT_GT(largestTurn, 0.0f);
}

TEST_F(OrbitalCameraTest, ASpanningDisplayAimsThroughTheSpanCentreAndTakesTheFieldOfView)
{
    CSpanModeCameraControl span;
    span.SetCamera(Camera());
    // Two 320 x 180 displays side by side; the camera draws the left one.
    span.Reset({0, 0, 640, 180}, {{0, 0, 320, 180}, {320, 0, 320, 180}});
    span.SetCurrentDisplay(0);
    m_Tuning.SetParameter("Camera.Orbelline.Pitch", 0.0f);
    Load();
    EXPECT_NEAR(0.7f, span.GetBaseFOVy(), 1e-6f);
    m_Orbital->SetZoom(1.0f);
    EXPECT_NEAR(0.35f, span.GetBaseFOVy(), 1e-6f);

    m_Orbital->SetZoom(0.0f);
    Frame();
    const Ogre::Vector3 target = m_Orbital->GetTargetPoint();
    EXPECT_NEAR(kRadius, target.length(), 1e-2f);
    const Ogre::Ray edge = Camera()->getCameraToViewportRay(1.0f, 0.5f);
    EXPECT_LT((edge.getPoint(edge.getOrigin().distance(target)) - target).length(), 1.0f)
        << "through the right edge of the left display";
}

// The view centre of a display of no size (a monitor being unplugged) is its
// own centre, not a point that is not a number.
TEST_F(OrbitalCameraTest, ADisplayOfNoSizeAimsThroughItsCentre)
{
    CSpanModeCameraControl span;
    span.SetCamera(Camera());
    span.Reset({0, 0, 640, 180}, {{0, 0, 0, 0}, {320, 0, 320, 180}});
    span.SetCurrentDisplay(0);
    EXPECT_EQ(Ogre::Vector2(0.5f, 0.5f), Orbelline3D::ViewCentre());
}

TEST_F(OrbitalCameraTest, TheSavedStateRestoresTheViewUnderEveryLocale)
{
    Load();
    const struct
    {
        const char* text;
        bool result;
        Ogre::Vector3 y;
        float pitchOffset;
        Ogre::Vector3 extra;
    } cases[] = {
        {"0 0 1 0.5  0 1 0 0  0 0 0 0  0 0 0 1", true, Ogre::Vector3::UNIT_Z, 0.5f, Ogre::Vector3::ZERO},
        {"0 0 1 0.5\n0 1 0 0\t0 0 0 0 0 0 0 1:0.1 0.2 0.3 0", true, Ogre::Vector3::UNIT_Z, 0.5f,
         Ogre::Vector3(0.1f, 0.2f, 0.3f)},
        {"0 0 1 0.5 0 1 0 0 0 0 0 0 0 0 0 1:0.1 0.2", true, Ogre::Vector3::UNIT_Z, 0.5f, Ogre::Vector3::ZERO},
        // Not sixteen numbers: the identity matrix, whose first row is the x axis.
        {"1 2 3", true, Ogre::Vector3::UNIT_X, 0.0f, Ogre::Vector3::ZERO},
        {"0 0 1 0.5 0 1 0 0 0 0 0 0 0 0 0 x", true, Ogre::Vector3::UNIT_X, 0.0f, Ogre::Vector3::ZERO},
        // The quaternion in the third row: a quarter turn about z.
        {"0 0 0 0  0 0 0 0  0.70710678 0 0 0.70710678  0 0 0 1", true, Ogre::Vector3::NEGATIVE_UNIT_X, 0.0f,
         Ogre::Vector3::ZERO},
        {"0 0 0 0  0 0 0 0  1.1 0 0 0  0 0 0 1", false, Ogre::Vector3::UNIT_Y, 0.0f, Ogre::Vector3::ZERO},
        // Numbers that are not finite read as no matrix; axes too long for floats as no frame.
        {"0 0 0 0  0 0 0 0  nan 0 0 0  0 0 0 1", true, Ogre::Vector3::UNIT_X, 0.0f, Ogre::Vector3::ZERO},
        {"inf 0 1 0.5  0 1 0 0  0 0 0 0  0 0 0 1", true, Ogre::Vector3::UNIT_X, 0.0f, Ogre::Vector3::ZERO},
        {"3e38 3e38 0 0  0 0 3e38 0  0 0 0 0  0 0 0 1", false, Ogre::Vector3::UNIT_Y, 0.0f, Ogre::Vector3::ZERO},
        // Axes that make no frame: a zero second row, parallel rows, rows at 45 degrees.
        {"0 0 1 0.5  0 0 0 0  0 0 0 0  0 0 0 1", false, Ogre::Vector3::UNIT_Y, 0.0f, Ogre::Vector3::ZERO},
        {"0 0 1 0.5  0 0 -1 0  0 0 0 0  0 0 0 1", false, Ogre::Vector3::UNIT_Y, 0.0f, Ogre::Vector3::ZERO},
        {"0 0 1 0.5  0 1 1 0  0 0 0 0  0 0 0 1", false, Ogre::Vector3::UNIT_Y, 0.0f, Ogre::Vector3::ZERO},
        // A frame written with six digits still reads.
        {"0 0.707107 0.707107 0.5  0 0.707107 -0.707107 0  0 0 0 0  0 0 0 1", true,
         Ogre::Vector3(0.0f, 0.70710678f, 0.70710678f), 0.5f, Ogre::Vector3::ZERO},
    };
    auto check = [&](const std::string& locale) {
        for (const auto& c : cases)
        {
            m_Orbital->SetPan(Ogre::Quaternion(Ogre::Radian(1.0f), Ogre::Vector3::UNIT_X));
            EXPECT_EQ(c.result, m_Orbital->RestoreState(c.text)) << locale << ": " << c.text;
            EXPECT_LT(m_Orbital->GetOrientation().yAxis().distance(c.y), 1e-4f) << locale << ": " << c.text;
            // Always a rotation: a longer or shorter quaternion would shear the picture.
            EXPECT_NEAR(1.0f, m_Orbital->GetOrientation().Dot(m_Orbital->GetOrientation()), 1e-5f)
                << locale << ": " << c.text;
            if (c.result)
            {
                EXPECT_NEAR(c.pitchOffset, m_Orbital->GetPitchOffset(), 1e-6f) << locale << ": " << c.text;
                EXPECT_LT(m_Orbital->GetExtraAngles().distance(c.extra), 1e-6f) << locale << ": " << c.text;
            }
        }
    };
    check("C");

    // Under a locale whose decimal separator is a comma.
    const std::string folder = (std::filesystem::temp_directory_path() / "OrbitalCameraTestLocales").string();
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
    {
        std::filesystem::create_directories(folder);
        const std::string make = "localedef -i de_DE -f UTF-8 '" + folder + "/de_DE.UTF-8' >/dev/null 2>&1";
        ASSERT_EQ(0, std::system(make.c_str()));
        setenv("LOCPATH", folder.c_str(), 1);
        ASSERT_NE(nullptr, std::setlocale(LC_ALL, "de_DE.UTF-8"));
    }
    ASSERT_EQ(0.5, std::strtod("0,5", nullptr)) << "the comma locale is in effect";
    check("de_DE");
    std::setlocale(LC_ALL, "C");
    unsetenv("LOCPATH");
}

namespace
{
// The summed channel differences of two frames over a block of pixels.
int Difference(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b)
{
    int sum = 0;
    for (size_t i = 0; i < a.size(); ++i)
        for (int shift : {0, 8, 16})
            sum += std::abs(static_cast<int>((a[i] >> shift) & 0xFF) - static_cast<int>((b[i] >> shift) & 0xFF));
    return sum;
}

// The whole picture's pixels.
std::vector<uint32_t> Picture(const SceneHarness& harness)
{
    std::vector<uint32_t> pixels;
    for (unsigned int y = 0; y < harness.Height(); y += 2)
        for (unsigned int x = 0; x < harness.Width(); x += 2)
            pixels.push_back(harness.PixelAt(x, y));
    return pixels;
}

// The pixels of a block around a point of the picture (0..1).
std::vector<uint32_t> Block(const SceneHarness& harness, float x, float y)
{
    std::vector<uint32_t> pixels;
    const int cx = static_cast<int>(x * (harness.Width() - 1));
    const int cy = static_cast<int>(y * (harness.Height() - 1));
    for (int dy = -4; dy <= 4; ++dy)
        for (int dx = -4; dx <= 4; ++dx)
            pixels.push_back(harness.PixelAt(cx + dx, cy + dy));
    return pixels;
}
}

TEST(OrbitalCameraPixelsTest, ADraggedGlobeTurnsAndCoastsToRestWhileTheBackgroundStays)
{
    EnterTestWorkingFolder();
    SceneHarnessOptions options;
    options.AddContentFolder(GlobeCameraFixture::KitFolder());
    KitGlobeScene* scene = new KitGlobeScene();
    SceneHarness harness(scene, options);
    ASSERT_TRUE(harness.Load()) << ::testing::PrintToString(harness.Log().Lines());
    COrbitalControlledCamera orbital(scene->getCamera(), &scene->tuning);
    orbital.LoadParameters("Orbelline", scene->sceneManager->getRootSceneNode(), "");
    orbital.AttachCamera(scene->getCamera());
    orbital.LookAt(20.0f, 10.0f);
    auto frame = [&] {
        orbital.Update();
        harness.Frame();
    };
    for (int settle = 0; settle < 300 && scene->transitionBrightness < 1.0f; ++settle)
        frame();
    frame();

    // A drag to the right with the pointer's speed kept.
    for (float x : {0.5f, 0.53f, 0.56f, 0.59f})
    {
        orbital.Pan(x, 0.5f, true);
        frame();
    }
    orbital.EndPan(true);
    ASSERT_TRUE(orbital.IsAnimating());
    // The release frame takes the speed; the turn shows from the next one on.
    frame();

    std::vector<uint32_t> picture = Picture(harness);
    std::vector<uint32_t> background = Block(harness, 0.03f, 0.03f);
    for (int coast = 0; coast < 5; ++coast)
    {
        frame();
        const std::vector<uint32_t> next = Picture(harness);
        EXPECT_GT(Difference(picture, next), 0) << "frame " << coast << " of the coasting";
        EXPECT_EQ(0, Difference(background, Block(harness, 0.03f, 0.03f))) << "frame " << coast;
        picture = next;
    }
    for (int coast = 0; coast < 3000 && orbital.IsAnimating(); ++coast)
        frame();
    EXPECT_FALSE(orbital.IsAnimating());
    // The last turns, too small to see on a flat colour, still move a few
    // pixels of the Earth's imagery by a shade for a few frames.
    int settling = 0;
    for (picture = Picture(harness); settling < 20; ++settling)
    {
        frame();
        const std::vector<uint32_t> next = Picture(harness);
        if (Difference(picture, next) == 0)
            break;
        picture = next;
    }
    EXPECT_LT(settling, 20) << "at rest";
    frame();
    EXPECT_EQ(0, Difference(picture, Picture(harness))) << "at rest";
    SaveGlobeShot(harness, "OrbitalCameraAtRest.png");
}

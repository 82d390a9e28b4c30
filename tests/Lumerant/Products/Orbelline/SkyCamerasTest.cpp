// The observer's sky camera and the automatic sky tour: the zoom's field of
// view and its blend, the upright view's limits at the zenith and the nadir,
// the turn to the north, the observer's place and the tour's drift and its
// changes of direction.
#include "GlobeCameraFixture.h"

#include "Orbelline/Camera/GlobeCameraMath.h"
#include "Orbelline/Camera/StarrySkyAutoviewCamera.h"
#include "Orbelline/Camera/StarrySkyCamera.h"

#include <RandomGenerators.h>

#include <OgreCamera.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <cmath>
#include <memory>
#include <string>

using Orbelline3D::CStarrySkyAutoviewCamera;
using Orbelline3D::CStarrySkyCamera;

namespace
{
const float kHeight = 2.0f;

class SkyCamerasTest : public GlobeCameraFixture
{
protected:
    SkyCamerasTest()
    {
        m_Tuning.SetParameter("Camera.StarrySky.FOV", 0.8f);
        m_Tuning.SetParameter("Camera.StarrySky.MinFOV", 0.4f);
        m_Tuning.SetParameter("Camera.StarrySky.MaxFOV", 1.2f);
        m_Tuning.SetParameter("Camera.StarrySky.ObserverHeight", kHeight);
        m_Sky = std::make_unique<CStarrySkyCamera>(Camera(), &m_Tuning);
    }

    Ogre::Camera* Camera() const { return m_Root.GetCamera(); }

    void Load(const std::string& suffix = "")
    {
        m_Sky->LoadParameters("StarrySky", m_Root.GetSceneManager()->getRootSceneNode(), suffix);
    }

    // The observer over a place on the globe, looking along the horizon.
    void StandOnTheGlobe(bool upright)
    {
        Load();
        const Ogre::Vector3 ground = GlobePoint(30.0f, 10.0f, kRadius);
        m_Sky->ActivateFromView(Camera(), ground, Ogre::Quaternion::IDENTITY, false);
        if (upright)
            m_Sky->EnterUprightMode();
    }

    void Frame(int count = 1)
    {
        for (int frame = 0; frame < count; ++frame)
        {
            Tick();
            m_Sky->Update();
        }
    }

    float Fov() const { return Camera()->getFOVy().valueRadians(); }

    std::unique_ptr<CStarrySkyCamera> m_Sky;
};
}

TEST_F(SkyCamerasTest, TheZoomNarrowsAndWidensTheFieldOfView)
{
    Load();
    m_Sky->AttachCamera(Camera());
    for (auto [zoom, fov] : {std::pair{1.0f, 0.4f}, {0.0f, 0.8f}, {-1.0f, 1.2f}, {0.5f, 0.6f}, {-0.5f, 1.0f}})
    {
        m_Sky->SetZoom(zoom);
        EXPECT_NEAR(fov, Fov(), 1e-6f) << zoom;
    }
    m_Sky->SetZoom(1.0f);
    EXPECT_NEAR(2.0f, m_Sky->GetScale(), 1e-6f);
    EXPECT_NEAR(std::sqrt(0.5f), m_Sky->GetRelativeScale(), 1e-6f);

    // A device's own widest view.
    CStarrySkyCamera phone(Camera(), &m_Tuning);
    m_Tuning.SetParameter("Camera.StarrySky.MaxFOViPhone", 1.5f);
    phone.LoadParameters("StarrySky", nullptr, "iPhone");
    phone.SetZoom(-1.0f);
    EXPECT_NEAR(1.5f, Fov(), 1e-6f);
}

TEST_F(SkyCamerasTest, TheFieldOfViewStaysBetweenItsLimits)
{
    Load();
    m_Tuning.SetParameter("Camera.StarrySky.MinFOV", 1.4f);
    EXPECT_NEAR(1.2f, m_Sky->GetMinFov(), 1e-6f) << "lowered to the maximum";
    EXPECT_NEAR(1.2f, m_Sky->GetFieldOfView(), 1e-6f);
    m_Tuning.SetParameter("Camera.StarrySky.MinFOV", 0.4f);
    m_Tuning.SetParameter("Camera.StarrySky.FOV", 2.0f);
    EXPECT_NEAR(1.2f, m_Sky->GetFieldOfView(), 1e-6f);
    m_Tuning.SetParameter("Camera.StarrySky.FOV", 0.1f);
    EXPECT_NEAR(0.4f, m_Sky->GetFieldOfView(), 1e-6f);
}

TEST_F(SkyCamerasTest, TakingTheOtherSkyCamerasViewBlendsTheFieldOfViewOverASecond)
{
    Load();
    Camera()->setFOVy(Ogre::Radian(1.2f));
    const Ogre::Quaternion view(Ogre::Radian(0.4f), Ogre::Vector3(1, 1, 0).normalisedCopy());
    m_Sky->ActivateFromView(Camera(), Ogre::Vector3(0, -kRadius, 0), view, true);
    EXPECT_NEAR(0.0f, TurnBetween(view, m_Sky->GetViewOrientation()), 1e-5f) << "the view as it was";
    EXPECT_NEAR(1.2f, Fov(), 1e-3f);
    Frame(15);
    EXPECT_NEAR(1.0f, Fov(), 1e-3f);
    Frame(15);
    EXPECT_NEAR(0.8f, Fov(), 1e-5f);
    Frame(5);
    EXPECT_NEAR(0.8f, Fov(), 1e-6f);

    // Upright, the view is levelled and its field of view shows at once.
    m_Sky->EnterUprightMode();
    Camera()->setFOVy(Ogre::Radian(1.2f));
    m_Sky->ActivateFromView(Camera(), Ogre::Vector3(0, -kRadius, 0), view, true);
    EXPECT_NEAR(0.8f, Fov(), 1e-6f);
}

TEST_F(SkyCamerasTest, TheObserverStandsAtItsHeightOverTheGivenPlace)
{
    Load();
    const Ogre::Vector3 place = Ogre::Vector3(1, 2, 3).normalisedCopy();
    m_Sky->ActivateFromView(Camera(), place * 12345.0f, Ogre::Quaternion::IDENTITY, false);
    EXPECT_LT(m_Sky->GetCameraNode()->getPosition().distance(place * (kRadius + kHeight)), 1e-2f);
    m_Sky->ActivateFromView(Camera(), Ogre::Vector3::ZERO, Ogre::Quaternion::IDENTITY, false);
    EXPECT_LT(m_Sky->GetCameraNode()->getPosition().distance(place * (kRadius + kHeight)), 1e-2f)
        << "a zero position leaves it where it is";
    m_Tuning.SetParameter("Camera.StarrySky.ObserverHeight", 10.0f);
    EXPECT_LT(m_Sky->GetCameraNode()->getPosition().distance(place * (kRadius + 10.0f)), 1e-2f);

    // Levelled: the view's y axis is the local vertical.
    EXPECT_NEAR(0.0f, m_Sky->GetViewOrientation().yAxis().distance(place), 1e-4f);
}

TEST_F(SkyCamerasTest, AnUprightViewStopsOneDegreeShortOfTheZenithAndTheNadir)
{
    StandOnTheGlobe(true);
    Frame();
    EXPECT_NEAR(-90.0f, m_Sky->GetVerticalAngle(), 1e-2f) << "level";
    for (auto [pitch, angle] : {std::pair{2.0f, 179.0f}, {-4.0f, 1.0f}, {4.0f, 179.0f}})
    {
        m_Sky->RotateView(0.0f, pitch);
        Frame();
        EXPECT_NEAR(angle, std::fabs(m_Sky->GetVerticalAngle()), 2e-3f) << pitch;
    }
}

TEST_F(SkyCamerasTest, AnUprightDragTurnsNoYawRightAtTheZenith)
{
    StandOnTheGlobe(true);
    Frame();
    const Ogre::Vector3 up = m_Sky->GetCameraNode()->getPosition().normalisedCopy();
    // Straight up, then a quarter turn away from it.
    for (auto [pitch, turns] : {std::pair{1.55f, false}, {0.9f, true}})
    {
        m_Sky->RotateView(0.0f, pitch);
        Frame();
        const Ogre::Vector3 before = m_Sky->GetViewOrientation().xAxis();
        m_Sky->Pan(0.5f, 0.5f, false);
        m_Sky->Pan(0.7f, 0.5f, false);
        Frame();
        m_Sky->EndPan(false);
        const float yaw = Orbelline3D::SignedAngleAbout(up, before, m_Sky->GetViewOrientation().xAxis());
        if (turns)
            EXPECT_GT(std::fabs(yaw), 0.05f) << pitch;
        else
            EXPECT_NEAR(0.0f, yaw, 1e-3f) << pitch;
        m_Sky->RotateView(0.0f, -pitch);
        Frame();
    }
}

TEST_F(SkyCamerasTest, ADraggedSkyCoastsAfterRelease)
{
    StandOnTheGlobe(true);
    Frame();
    m_Sky->Pan(0.5f, 0.5f, true);
    Tick();
    m_Sky->Pan(0.6f, 0.5f, true);
    m_Sky->EndPan(true);
    Frame();
    const float yawRate = m_Sky->GetInertia()[1];
    EXPECT_GT(std::fabs(yawRate), 0.1f);
    Frame();
    EXPECT_NEAR(Orbelline3D::DecayAngularSpeed(yawRate, kStep), m_Sky->GetInertia()[1], 1e-5f);
    m_Sky->StopRotation();
    EXPECT_FALSE(m_Sky->IsAnimating());
}

TEST_F(SkyCamerasTest, TheTurnToTheNorthTakesTheShortWayAndNothingWhenAlreadyThere)
{
    StandOnTheGlobe(false);
    m_Sky->RotateToNorth(false);
    Frame();
    m_Sky->RotateToNorth(true);
    EXPECT_EQ(0, m_Sky->GetAnimationKind()) << "already facing north";
    const Ogre::Quaternion north = m_Sky->GetViewOrientation();

    // Faced 170 degrees away, with the view's quaternion either way round: the
    // same turn through the same halfway view.
    const Ogre::Quaternion away =
        Ogre::Quaternion(Ogre::Radian(Ogre::Math::DegreesToRadians(170.0f)), north.yAxis()) * north;
    Ogre::Quaternion halfway[2];
    for (int sign = 0; sign < 2; ++sign)
    {
        const Ogre::Quaternion view = sign ? -away : away;
        m_Sky->ActivateFromView(Camera(), Ogre::Vector3::ZERO, view, true);
        m_Sky->RotateToNorth(true);
        EXPECT_EQ(2, m_Sky->GetAnimationKind());
        const float duration = m_Sky->GetAnimationDuration(Ogre::Math::DegreesToRadians(170.0f));
        EXPECT_NEAR(duration, m_Sky->GetRunningDuration(), 1e-4f);
        Frame(30);
        halfway[sign] = m_Sky->GetViewOrientation();
        EXPECT_NEAR(170.0f * Orbelline3D::EaseInOut(30 * kStep / duration),
                    Ogre::Math::RadiansToDegrees(TurnBetween(away, halfway[sign])), 0.5f)
            << sign;
        Frame(31);
        EXPECT_EQ(0, m_Sky->GetAnimationKind());
        EXPECT_NEAR(0.0f, TurnBetween(north, m_Sky->GetViewOrientation()), 1e-3f);
    }
    EXPECT_NEAR(0.0f, TurnBetween(halfway[0], halfway[1]), 1e-3f);
}

namespace
{
class SkyTourTest : public GlobeCameraFixture
{
protected:
    SkyTourTest()
    {
        const std::string changes = "Camera.SkyMapAutoview.";
        m_Tuning.SetParameter(changes + "ChangeDirMinTime", 2.0f);
        m_Tuning.SetParameter(changes + "ChangeDirMaxTime", 3.0f);
        m_Tuning.SetParameter(changes + "ChangeDirMinAngle", 30.0f);
        m_Tuning.SetParameter(changes + "ChangeDirMaxAngle", 30.0f);
        m_Tuning.SetParameter(changes + "ChangeDirAngleSpeed", 0.2f);
        m_Tuning.SetParameter("Camera.StarrySky.FOV", 0.8f);
        m_Tuning.SetParameter("Camera.StarrySky.MinFOV", 0.4f);
        m_Tuning.SetParameter("Camera.StarrySky.MaxFOV", 1.2f);
        // The tour camera's own orbit, which it sets its clip distances from.
        m_Tuning.SetParameter("Camera.StarrySky.OrbitRadius", kOrbit);
        m_Tuning.SetParameter("Camera.StarrySky.ObjectRadius", kRadius);
        m_Tuning.SetParameter("Camera.StarrySky.Scale.Mid", 1.0f);
        m_Tour = std::make_unique<CStarrySkyAutoviewCamera>(Camera(), &m_Tuning);
    }

    Ogre::Camera* Camera() const { return m_Root.GetCamera(); }
    Ogre::SceneNode* Node() const { return m_Tour->GetCameraNode(); }

    void Start()
    {
        Camera()->setFOVy(Ogre::Radian(1.2f));
        m_Tour->Activate(Camera(), Ogre::Vector3(0, -kRadius, 0), Ogre::Quaternion::IDENTITY,
                         Ogre::Quaternion::IDENTITY);
    }

    void Frame()
    {
        Tick();
        m_Tour->Update();
    }

    std::unique_ptr<CStarrySkyAutoviewCamera> m_Tour;
};
}

TEST_F(SkyTourTest, ARotationSpeedOfZeroFreezesTheTour)
{
    Start();
    m_Tour->SetSpeed(0.0f);
    const Ogre::Quaternion view = Node()->getOrientation();
    const Ogre::Vector3 axis = m_Tour->GetDriftAxis();
    const float fov = Camera()->getFOVy().valueRadians();
    for (int frame = 0; frame < 300; ++frame)
        Frame();
    EXPECT_EQ(view, Node()->getOrientation());
    EXPECT_EQ(axis, m_Tour->GetDriftAxis());
    EXPECT_EQ(fov, Camera()->getFOVy().valueRadians());
    EXPECT_TRUE(m_Tour->IsBlending());

    m_Tour->SetSpeed(1.0f);
    Frame();
    EXPECT_GT(TurnBetween(view, Node()->getOrientation()), 0.0f);
    EXPECT_LT(Camera()->getFOVy().valueRadians(), fov);
}

TEST_F(SkyTourTest, TheViewDriftsAboutAnAxisInTheImagePlane)
{
    Start();
    for (int frame = 0; frame < 31; ++frame)
        Frame();
    EXPECT_FALSE(m_Tour->IsBlending());
    EXPECT_NEAR(0.8f, Camera()->getFOVy().valueRadians(), 1e-6f);
    EXPECT_NEAR(0.0f, m_Tour->GetDriftAxis().dotProduct(Node()->getOrientation().zAxis()), 1e-5f);
    const Ogre::Quaternion before = Node()->getOrientation();
    Frame();
    EXPECT_NEAR(0.01f * kStep, TurnBetween(before, Node()->getOrientation()), 1e-6f);
}

TEST_F(SkyTourTest, ADirectionChangeTurnsTheDriftByItsAngleOverItsTime)
{
    Start();
    // Until the first change begins, then through it.
    int frame = 0;
    float turned = 0.0f;
    int turning = 0;
    int still = 0;
    bool changed = false;
    for (; frame < 30 * 30; ++frame)
    {
        const Ogre::Vector3 before = m_Tour->GetDriftAxis();
        Frame();
        const float step = std::fabs(
            Orbelline3D::SignedAngleAbout(Node()->getOrientation().zAxis(), before, m_Tour->GetDriftAxis()));
        if (step > 1e-7f)
        {
            turned += step;
            ++turning;
            changed = true;
        }
        else if (changed)
        {
            // Shorter than the least pause before the next change.
            if (++still > 45)
                break;
        }
    }
    const float angle = Ogre::Math::DegreesToRadians(30.0f);
    EXPECT_NEAR(angle, turned, 1e-3f);
    EXPECT_NEAR(angle / 0.2f, turning * kStep, 2.0f * kStep);
    EXPECT_GE(m_Tour->GetChangeClock().elapsed, -3.0f + 46 * kStep - 1e-4f) << "the next change after 2 to 3 s";
    EXPECT_LE(m_Tour->GetChangeClock().elapsed, -2.0f + 46 * kStep + 1e-4f);
}

TEST_F(SkyCamerasTest, ALookTurnsTheViewOntoThePointAtOnceOrEased)
{
    for (bool upright : {false, true})
    {
        StandOnTheGlobe(upright);
        Frame();
        const Ogre::Vector3 eye = m_Sky->GetCameraNode()->getPosition();
        const Ogre::Vector3 up = eye.normalisedCopy();
        const Ogre::Vector3 ahead = -m_Sky->GetViewOrientation().zAxis();
        // A star far off to the right, a little above the horizon.
        const Ogre::Vector3 star = eye + (up.crossProduct(ahead) * -1.0f + up * 0.2f).normalisedCopy() * 3e8f;
        auto looksAtStar = [&] {
            return Orbelline3D::AngleBetween(-m_Sky->GetViewOrientation().zAxis(), star - eye);
        };
        m_Sky->LookAt(star);
        EXPECT_NEAR(0.0f, looksAtStar(), 2e-3f) << upright;

        m_Sky->LookAt(eye + ahead * 3e8f);
        m_Sky->LookAtAnimated(star, 0.0f);
        EXPECT_EQ(1, m_Sky->GetAnimationKind());
        EXPECT_FLOAT_EQ(2.5f, m_Sky->GetRunningDuration()) << "a turn of more than 37.5 degrees";
        Frame(38);
        EXPECT_GT(looksAtStar(), 0.3f) << "on the way";
        m_Sky->Pan(1.0f, 0.0f);
        EXPECT_EQ(0, m_Sky->GetAnimationKind()) << "a pan stops the look";
        m_Sky->LookAtAnimated(star, 0.0f);
        Frame(76);
        EXPECT_EQ(0, m_Sky->GetAnimationKind());
        EXPECT_NEAR(0.0f, looksAtStar(), 2e-3f) << upright;
    }
}

// Steering the globe from the keyboard: which key holds which flag, and
// what the held keys make of the view frame by frame.
#include "GlobeSceneRun.h"
#include "GlobeTuningFiles.h"

#include "Orbelline/Camera/OrbitalControlledCamera.h"
#include "Orbelline/Camera/StarrySkyCamera.h"
#include "Orbelline/Navigation/Compass.h"
#include "Orbelline/Navigation/OrbellineCameraManager.h"

#include <WinScreensaverBase.h>

#include <OgreCamera.h>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

using namespace Orbelline3D;

namespace
{
// The keyboard step on its own, so that a test sees the requests it queues
// before the frame carries them out.
class KeyGlobe : public COrbelline
{
public:
    using COrbelline::StepKeyboardNavigation;
};

// DirectInput codes.
constexpr int kEscape = 1;
constexpr int kW = 17;
constexpr int kA = 30;
constexpr int kS = 31;
constexpr int kD = 32;
constexpr int kLeftShift = 42;
constexpr int kUp = 200;
constexpr int kPageUp = 201;
constexpr int kLeft = 203;
constexpr int kRight = 205;

// The angle between two views of the globe, in degrees. Taken from the sine
// and the cosine together: the arc cosine alone, in float, reads two equal
// camera positions some 0.02 degrees apart.
float GlobeKeysDegreesBetween(const Ogre::Vector3& a, const Ogre::Vector3& b)
{
    return Ogre::Math::ATan2(a.crossProduct(b).length(), a.dotProduct(b)).valueDegrees();
}

class GlobeKeysTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Files.WriteValues("UI.Keyboard.MoveSpeed 0.5\nUI.Keyboard.ScaleSpeed 0.3\nUI.Keyboard.RotationSpeed 0.8\n");
        m_Files.Write("Drawless.txt", "Tuning.EnableDraw 0\n");
        m_Scene = new KeyGlobe();
        m_Run = std::make_unique<GlobeSceneRun>(m_Scene, m_Files.Options());
        ASSERT_TRUE(m_Run->harness->Load());
        m_Run->harness->Frame(2);
    }

    // The globe camera, once its flight from the tour's view has ended.
    void UseOrbitalCamera()
    {
        m_Scene->cameraManager->SwitchToCamera(kOrbitalCamera);
        for (int frame = 0; frame < 300 && m_Scene->orbitalCamera->GetAnimationKind() != 0; ++frame)
            m_Run->harness->Frame();
        m_Run->harness->Frame();
        ASSERT_EQ(m_Scene->orbitalCamera->GetAnimationKind(), 0);
    }

    bool AnyKeyHeld() const
    {
        const KeyGlobe& s = *m_Scene;
        return s.keyUp || s.keyDown || s.keyLeft || s.keyRight || s.keyZoomIn || s.keyZoomOut || s.keyShift;
    }

    GlobeTuningFiles m_Files;
    KeyGlobe* m_Scene = nullptr;
    std::unique_ptr<GlobeSceneRun> m_Run;
};
}

TEST_F(GlobeKeysTest, EachKeyHoldsItsFlagWhileDown)
{
    struct Case
    {
        int key;
        bool KeyGlobe::*flag;
        bool pressSets;
    };
    const Case cases[] = {
        {200, &KeyGlobe::keyUp, true},     {17, &KeyGlobe::keyUp, true},       {208, &KeyGlobe::keyDown, true},
        {31, &KeyGlobe::keyDown, true},    {203, &KeyGlobe::keyLeft, true},    {30, &KeyGlobe::keyLeft, true},
        {205, &KeyGlobe::keyRight, true},  {32, &KeyGlobe::keyRight, true},    {74, &KeyGlobe::keyZoomOut, true},
        {12, &KeyGlobe::keyZoomOut, true}, {209, &KeyGlobe::keyZoomOut, false}, {78, &KeyGlobe::keyZoomIn, true},
        {13, &KeyGlobe::keyZoomIn, true},  {201, &KeyGlobe::keyZoomIn, false},  {42, &KeyGlobe::keyShift, true},
        {54, &KeyGlobe::keyShift, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("key " + std::to_string(c.key));
        m_Scene->onKeyDown(c.key);
        EXPECT_EQ(m_Scene->*c.flag, c.pressSets);
        m_Scene->*c.flag = true;
        m_Scene->onKeyUp(c.key);
        EXPECT_FALSE(m_Scene->*c.flag);
        EXPECT_FALSE(AnyKeyHeld());
    }

    // Any other key only has the view drawn again.
    m_Scene->cameraChanged = false;
    m_Scene->captionsDirty = false;
    m_Scene->onKeyDown(kEscape);
    EXPECT_FALSE(AnyKeyHeld());
    EXPECT_TRUE(m_Scene->cameraChanged);
    EXPECT_TRUE(m_Scene->captionsDirty);

    // The host hands the scene these codes for the keys it is sent.
    EXPECT_EQ(WinScreensaverBase::TranslateKeyCode('w'), static_cast<uint32_t>(kW));
    EXPECT_EQ(WinScreensaverBase::TranslateKeyCode(0x400000E1), static_cast<uint32_t>(kLeftShift));
    EXPECT_EQ(WinScreensaverBase::TranslateKeyCode(0x4000004B), static_cast<uint32_t>(kPageUp));
}

TEST_F(GlobeKeysTest, WhileTheTuningDisplayDrawsTheLettersDoNotSteer)
{
    m_Scene->tuning.SetParameter("Tuning.EnableDraw", 1.0f);
    for (int letter : {kW, kA, kS, kD})
    {
        SCOPED_TRACE("key " + std::to_string(letter));
        m_Scene->onKeyDown(letter);
        EXPECT_FALSE(AnyKeyHeld());
        // Nor does letting go end a pan the arrows hold.
        m_Scene->keyUp = m_Scene->keyDown = m_Scene->keyLeft = m_Scene->keyRight = true;
        m_Scene->onKeyUp(letter);
        EXPECT_TRUE(m_Scene->keyUp && m_Scene->keyDown && m_Scene->keyLeft && m_Scene->keyRight);
        m_Scene->keyUp = m_Scene->keyDown = m_Scene->keyLeft = m_Scene->keyRight = false;
    }
    m_Scene->onKeyDown(kUp);
    m_Scene->onKeyUp(kW);
    EXPECT_TRUE(m_Scene->keyUp) << "releasing W does not end the arrow's pan";
    m_Scene->onKeyUp(kUp);

    // A mode's own values say whether its tuning display draws.
    m_Scene->mode = "Drawless";
    m_Scene->LoadModeValues();
    m_Scene->tuning.SetParameter("Tuning.EnableDraw", 1.0f);
    m_Scene->onKeyDown(kW);
    EXPECT_TRUE(m_Scene->keyUp);
}

TEST_F(GlobeKeysTest, ShiftTurnsWhatTheArrowsOtherwisePan)
{
    UseOrbitalCamera();
    const float dt = 0.1f;
    m_Scene->onKeyDown(kLeftShift);
    m_Scene->onKeyDown(kLeft);
    m_Scene->StepKeyboardNavigation(dt);
    ASSERT_EQ(m_Scene->rotationCommands.size(), 1u);
    EXPECT_FLOAT_EQ(m_Scene->rotationCommands.front().angle, -dt * 0.8f);
    EXPECT_TRUE(m_Scene->panCommands.empty());
    m_Scene->rotationCommands.clear();

    // Shift let go with Left still down: the next step pans.
    m_Scene->onKeyUp(kLeftShift);
    m_Scene->StepKeyboardNavigation(dt);
    EXPECT_TRUE(m_Scene->rotationCommands.empty());
    ASSERT_EQ(m_Scene->panCommands.size(), 1u);
    EXPECT_FLOAT_EQ(m_Scene->panCommands.front().dx, -dt * 0.5f * m_Scene->panFactor);
    EXPECT_FLOAT_EQ(m_Scene->panCommands.front().dy, 0.0f);
    m_Scene->panCommands.clear();

    // Shift with Up zooms in.
    m_Scene->onKeyUp(kLeft);
    m_Scene->onKeyDown(kLeftShift);
    m_Scene->onKeyDown(kUp);
    m_Scene->StepKeyboardNavigation(dt);
    ASSERT_EQ(m_Scene->pendingZooms.size(), 1u);
    EXPECT_NEAR(m_Scene->pendingZooms.front(), m_Scene->currentScale + dt * 0.3f, 1e-6f);
    EXPECT_TRUE(m_Scene->panCommands.empty());
}

TEST_F(GlobeKeysTest, UnderTheTourTheKeysQueueNothing)
{
    ASSERT_EQ(m_Scene->cameraManager->GetCurrentType(), kAutoviewCamera);
    m_Scene->onKeyDown(kRight);
    m_Scene->onKeyDown(13);
    m_Scene->cameraChanged = false;
    m_Scene->StepKeyboardNavigation(0.1f);
    EXPECT_TRUE(m_Scene->panCommands.empty());
    EXPECT_TRUE(m_Scene->pendingZooms.empty());
    EXPECT_TRUE(m_Scene->cameraChanged);
}

// Through the frames: a held arrow turns the view while it is down, a held
// plus key zooms until Page Up is let go, and the power manager is told the
// view changes meanwhile.
TEST_F(GlobeKeysTest, HeldKeysMoveTheViewFrameByFrame)
{
    UseOrbitalCamera();
    // The kit's pan speed: at the slow one of the other cases five frames
    // turn the globe by a few thousandths of a degree.
    m_Scene->tuning.SetParameter("UI.Keyboard.MoveSpeed", 1000.0f);
    Ogre::Camera* camera = m_Scene->camera;
    const Ogre::Vector3 start = camera->getDerivedPosition();
    m_Scene->onKeyDown(kRight);
    m_Run->harness->Frame(5);
    EXPECT_TRUE(m_Scene->IsAnimating());
    const Ogre::Vector3 panned = camera->getDerivedPosition();
    EXPECT_GT(GlobeKeysDegreesBetween(start, panned), 0.01f);
    m_Scene->onKeyUp(kRight);
    m_Run->harness->Frame(20);
    const Ogre::Vector3 stopped = camera->getDerivedPosition();
    m_Run->harness->Frame(5);
    EXPECT_LT(GlobeKeysDegreesBetween(stopped, camera->getDerivedPosition()), 1e-3f);

    const float scale = m_Scene->currentScale;
    m_Scene->onKeyDown(13);
    m_Run->harness->Frame(5);
    EXPECT_GT(m_Scene->currentScale, scale + 0.01f);
    m_Scene->onKeyDown(kPageUp);
    EXPECT_TRUE(m_Scene->keyZoomIn) << "pressing Page Up does nothing";
    m_Scene->onKeyUp(kPageUp);
    const float zoomed = m_Scene->currentScale;
    m_Run->harness->Frame(5);
    EXPECT_FLOAT_EQ(m_Scene->currentScale, zoomed);
}

TEST_F(GlobeKeysTest, NorthUpLocksTheGlobeCameraAndStopsTheScaleAnimation)
{
    // The scene made the toggle when it started: the globe camera takes it
    // once it is current.
    UseOrbitalCamera();
    EXPECT_TRUE(m_Scene->orbitalCamera->IsNorthLocked());

    m_Scene->StartScaleAnimation(0.0f, 0.8f);
    m_Scene->ToggleNorthUp();
    EXPECT_EQ(m_Scene->scaleAnimState, COrbelline::kScaleIdle);
    m_Run->harness->Frame(3);
    EXPECT_FALSE(m_Scene->orbitalCamera->IsNorthLocked());
}

// In the sky view the toggle starts the view over: facing north along the
// horizon, tilted up by its start angle and kept level from then on; the
// compass, which the north-locked globe camera had hidden, shows again.
TEST_F(GlobeKeysTest, NorthUpInTheSkyViewLevelsItFacingNorthAndShowsTheCompass)
{
    UseOrbitalCamera();
    ASSERT_FALSE(m_Scene->compass->shown) << "hidden while north is locked";
    m_Scene->cameraManager->SwitchToCamera(kSkyCamera);
    CStarrySkyCamera* sky = m_Scene->skyCamera;
    ASSERT_FALSE(sky->IsUpright());
    m_Scene->tuning.SetParameter("Camera.StarrySky.StartAngle", 10.0f);
    // A free view turned off the horizon and away from north.
    sky->RotateView(0.7f, 0.4f);
    m_Run->harness->Frame();

    m_Scene->ToggleNorthUp();
    EXPECT_TRUE(sky->IsUpright());
    EXPECT_TRUE(m_Scene->compass->shown);
    EXPECT_NEAR(100.0f, std::fabs(sky->GetVerticalAngle()), 0.1f) << "10 degrees above the horizon";
    const Ogre::Vector3 up = m_Scene->camera->getDerivedPosition().normalisedCopy();
    const Ogre::Vector3 north = up.crossProduct(Ogre::Vector3::UNIT_Z).crossProduct(up).normalisedCopy();
    Ogre::Vector3 ahead = -sky->GetViewOrientation().zAxis();
    ahead = (ahead - up * ahead.dotProduct(up)).normalisedCopy();
    EXPECT_GT(ahead.dotProduct(north), 0.9999f);
}

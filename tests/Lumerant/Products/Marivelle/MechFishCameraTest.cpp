// The dynamic fish camera on the kit's flock: the start fade, the fades
// around a mode switch, the black-screen events, the choice of targets,
// the turning after them, the zoom, and the picture it gives.
#include "UnitsScene.h"

#include <ImageFiles.h>
#include <MaterialReloader.h>

#include <OgreGpuProgramParams.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreSceneNode.h>
#include <OgreTechnique.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <tuple>

using namespace Marivelle3D;

namespace
{
constexpr float kEpsilon = 1.1920929e-7f;
const Ogre::ColourValue kFadeColour(0.007674f, 0.29f, 0.39f, 1.0f);

float AngleBetween(const Ogre::Vector3& u, const Ogre::Vector3& v)
{
    return std::acos(std::clamp(u.normalisedCopy().dotProduct(v.normalisedCopy()), -1.0f, 1.0f));
}

// The scene as the open sea sets it up: its flock of eighteen, the
// controlled camera on the engine camera, the fish camera on "Camera01"
// and "Camera02", a 2 s start fade and 1 s switch fades.
struct FishCameraTest : testing::Test
{
    void SetUp() override { Load(SceneHarnessOptions()); }

    void Load(const SceneHarnessOptions& options)
    {
        scene = new UnitsScene();
        harness = LoadUnitsScene(scene, options);
        ASSERT_TRUE(harness);
        SetFlockValues(scene->tuning);
        SetFishCameraValues(scene->tuning);
        cameraScope = std::make_unique<ControlledCameraScope>(scene->sceneManager);
        camera = cameraScope->camera;
        ASSERT_TRUE(camera->AttachCamera(scene->camera));
        manager = MakeFlock(*scene, 17);
        control = MakeFishCamera(*scene, manager.get());
        control->Update(0.001f);
    }

    // Past the start fade, with the swap clock run down.
    void PastTheStartFade() { control->Update(2.0f); }

    Ogre::GpuProgramParametersSharedPtr Fader() const
    {
        return control->GetFaderMaterial()->getTechnique(0)->getPass(0)->getFragmentProgramParameters();
    }
    float Opacity() const
    {
        const Ogre::GpuProgramParametersSharedPtr fader = Fader();
        return *fader->getFloatPointer(fader->_findNamedConstantDefinition("opacity")->physicalIndex);
    }
    Ogre::ColourValue Colour() const
    {
        const Ogre::GpuProgramParametersSharedPtr fader = Fader();
        const float* value = fader->getFloatPointer(fader->_findNamedConstantDefinition("color")->physicalIndex);
        return Ogre::ColourValue(value[0], value[1], value[2], value[3]);
    }

    // The units swim and the camera follows, seconds long in frames of dt.
    void Swim(float seconds, float dt, const std::function<void()>& afterFrame = {})
    {
        for (float t = 0.0f; t < seconds; t += dt)
        {
            AdvanceEngineClock(dt);
            manager->Update(dt, dt, scene->camera);
            control->Update(dt);
            DrawnFrame(scene->sceneManager);
            if (afterFrame)
                afterFrame();
        }
    }

    UnitsScene* scene = nullptr;
    std::unique_ptr<SceneHarness> harness;
    std::unique_ptr<ControlledCameraScope> cameraScope;
    StaticControlledCamera* camera = nullptr;
    std::unique_ptr<DolphinManager> manager;
    std::unique_ptr<MechFishCameraControl> control;
};
}

TEST_F(FishCameraTest, TheStartFadeClearsAndIgnoresSwitches)
{
    control->Update(0.999f);
    EXPECT_NEAR(0.5f, Opacity(), 1e-6f);
    const float countdown = control->m_StaticSwapCountdown;
    control->SwitchCameraMode();
    EXPECT_EQ(countdown, control->m_StaticSwapCountdown);
    EXPECT_EQ(0, control->m_SwitchKind);
    control->Update(0.5f);
    EXPECT_NEAR(0.25f, Opacity(), 1e-6f);
    EXPECT_FALSE(control->m_UseStaticCamera);
}

// Half black half way, the switch at full black, clear a second later; the
// fade colour is set only while the picture is clear.
TEST_F(FishCameraTest, ASwitchHappensAtFullBlackAndClearsASecondLater)
{
    const Ogre::ColourValue marker(1.0f, 0.0f, 0.0f, 1.0f);
    Fader()->setNamedConstant("color", marker);
    PastTheStartFade();
    EXPECT_EQ(0.0f, Opacity());
    EXPECT_EQ(kFadeColour, Colour());
    Fader()->setNamedConstant("color", marker);

    control->SwitchCameraMode();
    control->Update(0.5f);
    EXPECT_NEAR(0.5f, Opacity(), 1e-6f);
    EXPECT_FALSE(control->m_UseStaticCamera);
    control->Update(0.5f);
    EXPECT_EQ(1.0f, Opacity());
    EXPECT_TRUE(control->m_UseStaticCamera);
    EXPECT_TRUE(camera->GetWorldPosition().positionEquals(
        scene->sceneManager->getCamera("Camera02")->getDerivedPosition(), 1e-3f));
    control->Update(0.5f);
    EXPECT_NEAR(0.5f, Opacity(), 1e-6f);
    EXPECT_EQ(marker, Colour());
    control->Update(0.5f);
    EXPECT_EQ(0.0f, Opacity());
    EXPECT_EQ(kFadeColour, Colour());
    EXPECT_TRUE(control->m_UseStaticCamera);
}

// Without a switch fade the camera changes at once and the picture stays clear.
TEST_F(FishCameraTest, ASwitchFadeOfZeroSwitchesAtOnce)
{
    scene->tuning.SetParameter("Camera.ControlledCamera.TimeToStaticSwap", 0.0f);
    control->LoadParameters(&scene->tuning);
    PastTheStartFade();
    for (bool staticCamera : {true, false})
    {
        EXPECT_TRUE(control->SwitchCameraMode());
        for (int frame = 0; frame < 3; ++frame)
        {
            control->Update(0.1f);
            EXPECT_EQ(0.0f, Opacity()) << frame;
        }
        EXPECT_EQ(staticCamera, control->m_UseStaticCamera);
    }
}

TEST_F(FishCameraTest, ASecondCallWithinTheFadeOutTurnsItBackWithoutASwitch)
{
    PastTheStartFade();
    control->SwitchCameraMode();
    control->Update(0.25f);
    EXPECT_NEAR(0.25f, Opacity(), 1e-6f);
    control->SwitchCameraMode();
    control->Update(0.0f);
    EXPECT_NEAR(0.25f, Opacity(), 1e-6f);
    control->Update(0.125f);
    EXPECT_NEAR(0.125f, Opacity(), 1e-6f);
    for (int i = 0; i < 20; ++i)
        control->Update(0.1f);
    EXPECT_EQ(0.0f, Opacity());
    EXPECT_FALSE(control->m_UseStaticCamera);
}

TEST_F(FishCameraTest, QueuedEventsRunOnceInNameOrderAtFullBlack)
{
    PastTheStartFade();
    std::vector<std::tuple<int, std::string, float>> calls;
    control->m_EventCallback = [this, &calls](int value, const std::string& name) {
        calls.emplace_back(value, name, control->m_EventFadeTime);
    };
    control->m_BlackScreenEvents = {{"b", 2}, {"a", 1}, {"c", 3}};
    control->m_EventFadeDuration = 1.0f;
    control->m_EventFadeTime = -1.0f;
    const float expected[] = {0.1464466f, 0.5f, 0.8535534f, 1.0f, 1.0f, 0.8535534f, 0.5f, 0.1464466f, 0.0f};
    for (size_t i = 0; i < std::size(expected); ++i)
    {
        control->Update(0.25f);
        EXPECT_NEAR(expected[i], Opacity(), 1e-5f) << "update " << i;
        EXPECT_EQ(i < 3 ? 0u : 3u, calls.size()) << "update " << i;
    }
    ASSERT_EQ(3u, calls.size());
    EXPECT_EQ(std::make_tuple(1, std::string("a"), 0.0f), calls[0]);
    EXPECT_EQ(std::make_tuple(2, std::string("b"), 0.0f), calls[1]);
    EXPECT_EQ(std::make_tuple(3, std::string("c"), 0.0f), calls[2]);
    EXPECT_TRUE(control->m_BlackScreenEvents.empty());
}

// A fader set up twice without its material registers its reload once and
// takes it along when it goes.
TEST_F(FishCameraTest, AFaderSetUpAgainWithoutItsMaterialLeavesNoReloadBehind)
{
    MaterialReloader& reloader = MaterialReloader::getSingleton();
    const size_t before = reloader.GetCallbackCount();
    Ogre::MaterialManager& materials = Ogre::MaterialManager::getSingleton();
    const Ogre::MaterialPtr fader = materials.getByName("Marivelle/Fader", Ogre::RGN_AUTODETECT);
    ASSERT_TRUE(fader);
    materials.remove(fader);
    {
        MechFishCameraControl again;
        again.InitOverlay();
        again.InitOverlay();
        EXPECT_FALSE(again.GetFaderMaterial());
        EXPECT_EQ(before + 1, reloader.GetCallbackCount());
    }
    EXPECT_EQ(before, reloader.GetCallbackCount());
}

// Candidates lie within [min, max] of the camera, inclusive, and strictly
// inside the view angle; the current target is never one.
TEST_F(FishCameraTest, CandidatesCountAtTheDistanceEndsButNotAtTheAngle)
{
    const Ogre::Vector3 eye = camera->GetWorldPosition();
    const auto& units = manager->GetUnits();
    Unit* target = control->GetCurrentTarget();
    ASSERT_TRUE(target);
    std::vector<Unit*> others;
    for (size_t i = 0; i < units.size(); ++i)
    {
        if (units[i].get() != target)
            others.push_back(units[i].get());
        units[i]->SetPosition(eye + Ogre::Vector3(0.0f, 5000.0f + static_cast<float>(i), 0.0f));
    }
    target->SetPosition(eye + Ogre::Vector3(0, 300, 0));
    others[0]->SetPosition(eye + Ogre::Vector3(0, 100, 0));
    others[1]->SetPosition(eye + Ogre::Vector3(0, 500, 0));
    others[2]->SetPosition(eye + Ogre::Vector3(0, 99.99f, 0));
    others[3]->SetPosition(eye + Ogre::Vector3(0, 500.01f, 0));
    others[4]->SetPosition(eye + Ogre::Vector3(200, 0, 0));
    const Ogre::Vector3 view = Ogre::Vector3::UNIT_Y;
    control->m_NextTrackingDolphinAngle = std::acos(0.0f);

    std::set<Unit*> found;
    for (int draw = 0; draw < 100; ++draw)
        found.insert(control->FindTargetInView(view));
    EXPECT_EQ((std::set<Unit*>{others[0], others[1]}), found);

    control->m_NextTrackingDolphinAngle = std::acos(0.0f) + 1e-6f;
    for (int draw = 0; draw < 100; ++draw)
        found.insert(control->FindTargetInView(view));
    EXPECT_EQ((std::set<Unit*>{others[0], others[1], others[4]}), found);
}

TEST_F(FishCameraTest, TheCameraTurnsAfterItsTargetAndMovesOnToOthers)
{
    PastTheStartFade();
    std::set<Unit*> followed;
    float largestLag = 0.0f;
    Swim(20.0f, 1.0f / 30.0f, [&] {
        followed.insert(control->GetCurrentTarget());
        if (control->m_ChangeCountdown > 0.0f || control->m_TrackCountdown > 4.0f)
            return; // blending over to a new target, or just done
        const Ogre::Vector3 eye = camera->GetWorldPosition();
        const float lag = AngleBetween(camera->GetWorldDirection(), control->GetCurrentTarget()->GetPosition() - eye);
        largestLag = std::max(largestLag, lag);
    });
    EXPECT_LT(largestLag, 0.1f) << "radians behind the target it follows";
    EXPECT_GE(followed.size(), 3u);
}

// The view turns toward its target by at most 60 degrees a second; within
// 6 degrees of it the turn slows in proportion to the angle left.
TEST_F(FishCameraTest, TheViewTurnsAtItsSpeedLimitAndSlowsNearTheTarget)
{
    PastTheStartFade();
    ASSERT_EQ(0.0f, control->m_ChangeCountdown);
    const Ogre::Vector3 eye = camera->GetWorldPosition();
    const Ogre::Vector3 target = control->GetCurrentTarget()->GetPosition();
    const Ogre::Vector3 across = (target - eye).perpendicular();
    struct Case
    {
        float angle;
        float dt;
        float share; // of the way from the last look point to the target
    };
    const Case cases[] = {{0.5f, 0.1f, 0.10471976f / 0.5f}, {0.05f, 0.05f, 0.5f}, {0.05f, 0.2f, 1.0f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.angle << " rad, " << c.dt << " s");
        const Ogre::Vector3 looked = eye + Ogre::Quaternion(Ogre::Radian(c.angle), across) * (target - eye);
        camera->LookAt(looked);
        control->Update(c.dt);
        const Ogre::Vector3 expected = looked * (1.0f - c.share) + target * c.share;
        EXPECT_TRUE(camera->GetLookAtTarget().positionEquals(expected, 1e-2f))
            << camera->GetLookAtTarget() << " instead of " << expected;
    }
}

TEST_F(FishCameraTest, TheZoomNarrowsTheViewAndWidensItAgain)
{
    const float base = control->m_BaseFOV;
    EXPECT_NEAR(1.0f, base, 1e-6f) << "the field of view of Camera01";
    float narrowest = base;
    bool back = false;
    Swim(1.7f, 0.02f, [&] {
        const float fov = scene->camera->getFOVy().valueRadians();
        narrowest = std::min(narrowest, fov);
        back = back || (narrowest < base && fov == base);
    });
    EXPECT_GE(narrowest, 0.7f * base);
    EXPECT_LT(narrowest, 0.8f * base);
    EXPECT_TRUE(back);
}

TEST_F(FishCameraTest, EqualZoomFactorsOfOneOnlyCountTheHoldTimes)
{
    SetValues(scene->tuning, {{"Camera.Parameters.Zoom.ZoomFOVMin", 1.0f}, {"Camera.Parameters.Zoom.ZoomFOVMax", 1.0f}});
    control->LoadParameters(&scene->tuning);
    bool zoomed = false;
    bool unzoomedAgain = false;
    Swim(1.7f, 0.02f, [&] {
        const TFloatTransition& fov = control->GetFOVTransition();
        EXPECT_EQ(fov.duration, fov.elapsed);
        EXPECT_EQ(control->m_BaseFOV, fov.current);
        unzoomedAgain = unzoomedAgain || (zoomed && !control->m_Zoomed);
        zoomed = zoomed || control->m_Zoomed;
    });
    EXPECT_TRUE(zoomed);
    EXPECT_TRUE(unzoomedAgain);
}

// Missing zoom values read 0: the zoom heads for a flat view, which the
// camera never takes; the scene still draws.
TEST_F(FishCameraTest, ZoomValuesOfZeroKeepADrawableView)
{
    SetValues(scene->tuning, {{"Camera.Parameters.Zoom.ZoomFOVMin", 0.0f}, {"Camera.Parameters.Zoom.ZoomFOVMax", 0.0f}});
    control->LoadParameters(&scene->tuning);
    float narrowest = control->m_BaseFOV;
    Swim(1.7f, 0.02f, [&] { narrowest = std::min(narrowest, scene->camera->getFOVy().valueRadians()); });
    EXPECT_GT(narrowest, 0.0f);
    EXPECT_LT(narrowest, 0.1f * control->m_BaseFOV) << "the zoom ran";
    harness->Frame();
}

// Without units the targets stay as they were.
TEST_F(FishCameraTest, NoUnitsKeepTheTarget)
{
    Unit* target = control->GetCurrentTarget();
    DolphinManager empty;
    control->SelectRandomTarget(&empty);
    EXPECT_EQ(target, control->GetCurrentTarget());
    control->SelectNewTarget();
    EXPECT_EQ(target, control->GetCurrentTarget());
    control->Update(0.1f);
}

// The picture: the fader's colour at the start, then the flock in the
// dynamic camera's view. MARIVELLE_SHOT_DIR keeps the last frame as a PNG.
TEST_F(FishCameraTest, TheDynamicCameraShowsTheFlock)
{
    control.reset();
    manager.reset();
    cameraScope.reset();
    harness.reset();
    SceneHarnessOptions options;
    options.width = 640;
    options.height = 360;
    ASSERT_NO_FATAL_FAILURE(Load(options));
    scene->everyFrame = [this](const Ogre::FrameEvent& event) {
        const float dt = event.timeSinceLastFrame;
        for (int step = 1; step <= 3; ++step)
            manager->Update(dt / 3.0f, step == 3 ? dt : 0.0f, scene->camera);
        control->Update(dt);
    };
    harness->Frame(3);
    const uint32_t faded = harness->PixelAt(320, 180);
    EXPECT_TRUE(PixelNear(faded, kFadeColour, 24)) << std::hex << faded;

    harness->Frame(150);
    const std::vector<uint8_t>& pixels = harness->Pixels();
    size_t dolphin = 0;
    for (size_t i = 0; i + 3 < pixels.size(); i += 4)
    {
        const Ogre::ColourValue water = UnitsScene::kWater;
        const float difference = std::fabs(pixels[i] / 255.0f - water.r) + std::fabs(pixels[i + 1] / 255.0f - water.g) +
                                 std::fabs(pixels[i + 2] / 255.0f - water.b);
        dolphin += difference > 0.15f ? 1 : 0;
    }
    EXPECT_GT(dolphin, pixels.size() / 4 / 300) << "dolphins cover more than a 300th of the view";
    EXPECT_FALSE(harness->Log().Contains("Exception"));

    if (const char* folder = std::getenv("MARIVELLE_SHOT_DIR"))
    {
        RgbaImage image{static_cast<int>(harness->Width()), static_cast<int>(harness->Height()), pixels};
        EXPECT_TRUE(WritePng(std::string(folder) + "/DynamicCamera.png", image));
    }
}

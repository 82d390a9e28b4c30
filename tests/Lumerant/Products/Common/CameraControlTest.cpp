#include "FrameworkScene.h"

#include <Common/Camera/CCameraControl.h>

#include <CGlobalTimer.h>
#include <NodeObject.h>
#include <RandomGenerators.h>

#include <OgreSceneNode.h>
#include <OgreViewport.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

using ::testing::AnyOf;
using ::testing::Eq;

class CameraControlTest : public ::testing::Test
{
protected:
    void SetUp() override { EnterTestWorkingFolder(); }

    // Loads the pack with the camera control, the values file lines and, when
    // given, these "CameraGroups.txt" lines.
    FrameworkScene* Start(const std::string& values = std::string(), const std::string& cameraGroups = std::string(),
                          float step = 1.0f / 30.0f)
    {
        auto* scene = new FrameworkScene();
        scene->controlsCameras = true;
        SceneHarnessOptions options = FrameworkOptions(values.empty() ? "Ambient.r 0.4\n" : values);
        options.step = step;
        if (!cameraGroups.empty())
            std::ofstream("CameraGroups.txt") << cameraGroups;
        m_Harness = std::make_unique<SceneHarness>(scene, options);
        m_Loaded = m_Harness->Load();
        return scene;
    }

    CCameraControl& Control() const
    {
        return *static_cast<FrameworkScene*>(m_Harness->App())->GetCameraControl();
    }

    // The control's camera of that name; null when it has none.
    std::shared_ptr<TCameraInfo> Info(const std::string& name) const
    {
        for (const std::shared_ptr<TCameraInfo>& info : Control().GetCameras())
        {
            if (info->camera->getName() == name)
                return info;
        }
        return nullptr;
    }

    // A fresh control holding copies of the scene control's cameras.
    static std::unique_ptr<CCameraControl> CopyCameras(const CCameraControl& from)
    {
        auto control = std::make_unique<CCameraControl>();
        for (const std::shared_ptr<TCameraInfo>& info : from.GetCameras())
            control->AddCamera(*info);
        return control;
    }

    static void AdvanceEngineClock(double seconds) { CGlobalTimer::getSingleton().total += seconds; }

    std::unique_ptr<SceneHarness> m_Harness;
    bool m_Loaded = false;
};

TEST_F(CameraControlTest, NamesGiveGroupsKindsAndTimes)
{
    Start();
    ASSERT_TRUE(m_Loaded);
    struct Case
    {
        const char* name;
        int group;
        int kind;
        float cycleTime;
        float speed;
    };
    // Each flight takes as many seconds as the name's last number.
    const Case cases[] = {
        {"Camera1_12", 1, TCameraInfo::Normal, 12.0f, 1.0f},
        {"Camera1_s_8", 1, TCameraInfo::Static, 8.0f, 1.0f},
        {"Camera2_r_10", 2, TCameraInfo::Reversive, 10.0f, 1.0f},
        // Shown 20 s a visit, its 60 s flight played at its own pace.
        {"Camera3_20c60", 3, TCameraInfo::Cycled, 20.0f, 1.0f},
    };
    ASSERT_EQ(4u, Control().GetCameras().size());
    for (const Case& expected : cases)
    {
        SCOPED_TRACE(expected.name);
        const std::shared_ptr<TCameraInfo> info = Info(expected.name);
        ASSERT_NE(nullptr, info);
        EXPECT_EQ(expected.group, info->group);
        EXPECT_EQ(expected.kind, info->kind);
        EXPECT_FLOAT_EQ(expected.cycleTime, info->cycleTime);
        EXPECT_FLOAT_EQ(expected.speed, info->speed);
        EXPECT_NE(nullptr, info->nodeObject);
    }
    // The scene file's range, or one the tuning values give.
    auto* scene = static_cast<FrameworkScene*>(m_Harness->App());
    EXPECT_EQ(std::make_pair(0.6f, 1.0f), scene->m_CameraFovRanges.at(scene->sceneManager->getCamera("Camera3_20c60")));
    scene->tuning.SetParameter("CameraSelector.FOVs.Camera1_12.End", 1.2f);
    EXPECT_NEAR(0.8f, scene->m_CameraFovRanges.at(scene->sceneManager->getCamera("Camera1_12")).first, 1e-4f);
    EXPECT_FLOAT_EQ(1.2f, scene->m_CameraFovRanges.at(scene->sceneManager->getCamera("Camera1_12")).second);
}

TEST_F(CameraControlTest, TheCycledCameraGoesOnWithItsFlightAtEachVisit)
{
    FrameworkScene* scene = Start(std::string(), std::string(), 1.0f);
    ASSERT_TRUE(m_Loaded);
    Ogre::Camera* cycled = scene->sceneManager->getCamera("Camera3_20c60");
    NodeObject* flight = Info("Camera3_20c60")->nodeObject;

    // Frame by frame: how long each visit lasts and where the flight stands at its ends.
    std::vector<int> visitLengths;
    std::vector<std::pair<float, float>> visitEnds;
    bool shown = false;
    for (int frame = 0; frame < 600 && visitLengths.size() < 3; ++frame)
    {
        m_Harness->Frame();
        const float position = flight->GetNode()->_getDerivedPosition().y;
        if (scene->GetCurrentCamera() == cycled)
        {
            if (!shown)
            {
                visitLengths.push_back(0);
                visitEnds.emplace_back(position, position);
            }
            ++visitLengths.back();
            visitEnds.back().second = position;
        }
        shown = scene->GetCurrentCamera() == cycled;
    }
    ASSERT_GE(visitLengths.size(), 2u);
    EXPECT_EQ(20, visitLengths[0]);
    EXPECT_EQ(20, visitLengths[1]);
    // 1000 units in 60 s: a visit flies a third of the way, the next goes on from there.
    EXPECT_NEAR(1000.0f / 60.0f * 19.0f, std::fmod(visitEnds[0].second - visitEnds[0].first + 1000.0f, 1000.0f), 1.0f);
    EXPECT_NEAR(std::fmod(visitEnds[0].second + 1000.0f / 60.0f, 1000.0f), visitEnds[1].first, 1.0f);
}

TEST_F(CameraControlTest, CameraGroupsFileNumbersGroupsAndStaticAndOtherCamerasAlternate)
{
    FrameworkScene* scene = Start(std::string(), "# kinds\nStatic groups: 2\nCycled groups: 3\n");
    ASSERT_TRUE(m_Loaded);
    EXPECT_EQ(nullptr, Info("Camera1_12"));
    ASSERT_EQ(4u, Control().GetCameras().size());
    EXPECT_EQ(TCameraInfo::Normal, Info("Camera_1_1")->kind);
    EXPECT_EQ(TCameraInfo::Static, Info("Camera_2_1")->kind);
    EXPECT_EQ(TCameraInfo::Cycled, Info("Camera_3_1")->kind);
    EXPECT_EQ(TCameraInfo::Normal, Info("Camera_4_1")->kind);
    // Times from the flight path: 1000 units at the default speed factor 1.
    EXPECT_FLOAT_EQ(1000.0f, Info("Camera_1_1")->cycleTime);
    EXPECT_FLOAT_EQ(0.005f, Info("Camera_1_1")->speed);
    // The cycled camera has no cycle time of its own: logged, the path's time kept.
    EXPECT_TRUE(m_Harness->Log().Contains("Camera Camera_3_1: cycle time 0 is no positive number of seconds"));
    EXPECT_FLOAT_EQ(1000.0f, Info("Camera_3_1")->cycleTime);
    scene->tuning.SetParameter("CameraSelector.CycleTimes.Camera_3_1", 30.0f);
    EXPECT_FLOAT_EQ(30.0f, Info("Camera_3_1")->cycleTime);

    // The static selector has the empty group 1 ahead of group 2; the other
    // one has no camera in group 2. Neither is ever chosen.
    m_Harness->Frame();
    EXPECT_NE(TCameraInfo::Static, Control().GetCurrentCamera()->kind);
    bool wasStatic = false;
    for (int change = 0; change < 200; ++change)
    {
        const std::shared_ptr<TCameraInfo> next = Control().SelectNextCamera();
        ASSERT_NE(nullptr, next);
        EXPECT_NE(wasStatic, next->kind == TCameraInfo::Static) << change;
        wasStatic = next->kind == TCameraInfo::Static;
    }
}

TEST_F(CameraControlTest, StartGroupsAndExclusionLinesSteerTheChoice)
{
    // The parameter's group and the file's start groups.
    Start("CameraSelector.InitialCameraGroup 2\n", "Start groups: 4\n1 2 3\n");
    ASSERT_TRUE(m_Loaded);
    m_Harness->Frame();
    EXPECT_THAT(Control().GetCurrentCamera()->group, AnyOf(Eq(2), Eq(4)));
    std::set<int> firstGroups;
    for (int run = 0; run < 40; ++run)
    {
        std::unique_ptr<CCameraControl> control = CopyCameras(Control());
        control->SetInitialCameraGroup(2);
        control->AddStartGroup(3);
        firstGroups.insert(control->SelectNextCamera()->group);
    }
    EXPECT_EQ((std::set<int>{2, 4}), firstGroups);

    // After group 2 neither 1 nor 3: only 4 is left (2 itself is the last group).
    std::map<int, int> followers;
    int last = Control().GetCurrentCamera()->group;
    for (int change = 0; change < 1000; ++change)
    {
        const int group = Control().SelectNextCamera()->group;
        if (last == 2)
            ++followers[group];
        last = group;
    }
    ASSERT_EQ(1u, followers.size());
    EXPECT_GT(followers[4], 100);
}

TEST_F(CameraControlTest, AReversiveCameraKeepsToItsRunBounds)
{
    Start("CameraSelector.MinConsecutiveForwards 3\nCameraSelector.MinConsecutiveBackwards 2\n");
    ASSERT_TRUE(m_Loaded);
    NodeObject* reversiveFlight = Info("Camera2_r_10")->nodeObject;

    // Default bounds among the other cameras: never more than 3 forward or 2 backward showings in a row.
    std::unique_ptr<CCameraControl> control = CopyCameras(Control());
    int reversiveShowings = 0;
    for (int change = 0; change < 600; ++change)
    {
        AdvanceEngineClock(100.0);
        control->Update();
        if (control->GetCurrentCamera()->kind != TCameraInfo::Reversive)
            continue;
        ++reversiveShowings;
        const bool forward = reversiveFlight->GetAnimationSpeed() > 0.0f;
        EXPECT_EQ(forward, control->GetRunCount() > 0);
        EXPECT_LE(control->GetRunCount(), 3);
        EXPECT_GE(control->GetRunCount(), -2);
    }
    EXPECT_GT(reversiveShowings, 50);

    // Alone and with the tuned minima: exactly three forward, then two backward.
    auto alone = std::make_unique<CCameraControl>();
    alone->AddCamera(*Info("Camera2_r_10"));
    alone->AddToTuning(&static_cast<FrameworkScene*>(m_Harness->App())->tuning);
    std::string directions;
    for (int change = 0; change < 12; ++change)
    {
        AdvanceEngineClock(100.0);
        alone->Update();
        directions += reversiveFlight->GetAnimationSpeed() > 0.0f ? 'F' : 'B';
    }
    EXPECT_NE(std::string::npos, directions.find("FFFBBFFFBB")) << directions;
    EXPECT_EQ(std::string::npos, directions.find("FFFF")) << directions;
    EXPECT_EQ(std::string::npos, directions.find("BBB")) << directions;

    // A camera without a flight shown in between leaves the runs as they are.
    auto withStill = std::make_unique<CCameraControl>();
    withStill->AddCamera(*Info("Camera2_r_10"));
    TCameraInfo still = *Info("Camera1_12");
    still.nodeObject = nullptr;
    withStill->AddCamera(still);
    withStill->AddToTuning(&static_cast<FrameworkScene*>(m_Harness->App())->tuning);
    directions.clear();
    for (int change = 0; change < 24; ++change)
    {
        AdvanceEngineClock(100.0);
        withStill->Update();
        if (withStill->GetCurrentCamera()->kind == TCameraInfo::Reversive)
            directions += reversiveFlight->GetAnimationSpeed() > 0.0f ? 'F' : 'B';
    }
    EXPECT_NE(std::string::npos, directions.find("FFFBBFFFBB")) << directions;
}

TEST_F(CameraControlTest, ASpeedFactorScalesTheCycleTimeAndThePlaybackOfTheShownCamera)
{
    FrameworkScene* scene = Start("CameraSelector.InitialCameraGroup 1\nCameraSelector.Speeds.Camera_2_1 0\n",
                                  "# numbered\n");
    ASSERT_TRUE(m_Loaded);
    m_Harness->Frame();
    const std::shared_ptr<TCameraInfo> first = Info("Camera_1_1");
    ASSERT_EQ(first, Control().GetCurrentCamera());
    EXPECT_FLOAT_EQ(1000.0f, Control().GetCurrentCycleTime());
    EXPECT_FLOAT_EQ(0.005f, first->nodeObject->GetAnimationSpeed());

    scene->tuning.SetParameter("CameraSelector.Speeds.Camera_1_1", 2.0f);
    EXPECT_FLOAT_EQ(500.0f, first->cycleTime);
    EXPECT_FLOAT_EQ(500.0f, Control().GetCurrentCycleTime());
    EXPECT_FLOAT_EQ(0.01f, first->speed);
    EXPECT_FLOAT_EQ(0.01f, first->nodeObject->GetAnimationSpeed());

    // Speed factor 0 would never end the camera: logged, the default time.
    EXPECT_TRUE(m_Harness->Log().Contains("Camera Camera_2_1: cycle time inf is no positive number of seconds"));
    EXPECT_FLOAT_EQ(CCameraControl::kDefaultCycleTime, Info("Camera_2_1")->cycleTime);
    EXPECT_FLOAT_EQ(0.5f, Info("Camera_2_1")->speed);
}

TEST_F(CameraControlTest, FadeTransitionsDarkenAroundTheChanges)
{
    FrameworkScene* scene = Start(std::string(), std::string(), 0.25f);
    ASSERT_TRUE(m_Loaded);
    scene->SetCameraTransitionType(CCameraControl::FadeEveryChange);
    EXPECT_EQ(CCameraControl::FadeEveryChange, Control().GetTransitionType());

    // The first frame shows the first camera at its time 0; each frame after adds 0.25 s.
    m_Harness->Frame();
    Ogre::Camera* first = scene->GetCurrentCamera();
    ASSERT_NE(scene->camera, first);
    EXPECT_EQ(first, scene->windows.front()->viewport->getCamera());
    const float cycle = Control().GetCurrentCycleTime();
    int frames = 0;
    const auto brightnessAt = [&](float seconds) {
        const int target = static_cast<int>(std::lround(seconds / 0.25f));
        m_Harness->Frame(target - frames);
        frames = target;
        return scene->transitionBrightness;
    };
    EXPECT_NEAR(0.0f, scene->transitionBrightness, 1e-6f);
    EXPECT_NEAR(0.5f, brightnessAt(0.75f), 1e-4f);
    EXPECT_NEAR(1.0f, brightnessAt(cycle / 2), 1e-6f);
    EXPECT_NEAR(0.5f, brightnessAt(cycle - 0.75f), 1e-4f);
    EXPECT_EQ(first, scene->GetCurrentCamera());
    // The next camera comes up dark.
    brightnessAt(cycle);
    EXPECT_NE(first, scene->GetCurrentCamera());
    EXPECT_NEAR(0.0f, scene->transitionBrightness, 1e-6f);

    // A cut leaves the scene bright once the engine's first seconds are over.
    scene->SetCameraTransitionType(CCameraControl::Cut);
    EXPECT_FLOAT_EQ(1.0f, Control().GetTransitionFade());
}

TEST_F(CameraControlTest, SettingTheCameraTimeLeavesTheRestOfTheCycle)
{
    Start();
    ASSERT_TRUE(m_Loaded);
    // Two cameras shown 10 s each, fading at every change.
    auto control = std::make_unique<CCameraControl>();
    for (const char* name : {"Camera1_12", "Camera2_r_10"})
    {
        TCameraInfo info = *Info(name);
        info.cycleTime = 10.0f;
        info.group = 1;
        control->AddCamera(info);
    }
    control->SetTransitionType(CCameraControl::FadeEveryChange);
    control->Update();
    const std::shared_ptr<TCameraInfo> first = control->GetCurrentCamera();
    AdvanceEngineClock(2.0);
    EXPECT_NEAR(2.0f, control->GetCameraTime(), 1e-4f);

    // The fade time left: the closing fade starts at once.
    control->SetCameraTime(10.0f - control->GetFadeTime());
    EXPECT_NEAR(8.5f, control->GetCameraTime(), 1e-6f);
    EXPECT_NEAR(1.0f, control->GetTransitionFade(), 1e-6f);
    AdvanceEngineClock(0.75);
    EXPECT_NEAR(0.5f, control->GetTransitionFade(), 1e-4f);
    AdvanceEngineClock(0.7);
    control->Update();
    EXPECT_EQ(first, control->GetCurrentCamera());
    AdvanceEngineClock(0.1);
    control->Update();
    EXPECT_NE(first, control->GetCurrentCamera());
    EXPECT_NEAR(0.0f, control->GetCameraTime(), 1e-6f);
}

TEST_F(CameraControlTest, MixedTransitionsFadeOneChangeInThreeToFive)
{
    Start();
    ASSERT_TRUE(m_Loaded);
    auto control = std::make_unique<CCameraControl>();
    for (const std::shared_ptr<TCameraInfo>& info : Control().GetCameras())
    {
        TCameraInfo still = *info;
        still.nodeObject = nullptr;
        still.cycleTime = 4.0f;
        control->AddCamera(still);
    }
    ASSERT_EQ(CCameraControl::Mixed, control->GetTransitionType());

    // Changes every 4 s, 0.25 s steps: whether each change went dark.
    std::vector<bool> faded;
    std::shared_ptr<TCameraInfo> shown;
    float darkest = 1.0f;
    for (int step = 0; step < 16 * 120; ++step)
    {
        AdvanceEngineClock(0.25);
        control->Update();
        const float brightness = control->GetTransitionFade();
        if (control->GetCurrentCamera() != shown)
        {
            if (shown)
                faded.push_back(darkest < 0.01f);
            shown = control->GetCurrentCamera();
            darkest = 1.0f;
        }
        // Around a change: the last and the first 0.5 s of a camera.
        const float time = std::fmod(static_cast<float>(step) * 0.25f, 4.0f);
        if (time < 0.5f || time > 3.5f)
            darkest = std::min(darkest, brightness);
    }
    std::vector<int> gaps;
    int last = -1;
    for (int change = 0; change < static_cast<int>(faded.size()); ++change)
    {
        if (!faded[change])
            continue;
        if (last >= 0)
            gaps.push_back(change - last);
        last = change;
    }
    ASSERT_GT(gaps.size(), 20u);
    for (int gap : gaps)
        EXPECT_THAT(gap, ::testing::AllOf(::testing::Ge(3), ::testing::Le(5)));
}

TEST_F(CameraControlTest, BadCameraGroupsLinesAreLoggedAndSkipped)
{
    Start(std::string(), "Start groups: 99999999999\nno numbers here\n3 4\n");
    ASSERT_TRUE(m_Loaded);
    EXPECT_TRUE(m_Harness->Log().Contains(
        "CameraGroups.txt:1: a number out of range, skipped: \"Start groups: 99999999999\""));
    EXPECT_TRUE(m_Harness->Log().Contains("CameraGroups.txt:2: no group numbers, skipped: \"no numbers here\""));
    // The good line applies: 3 and 4 never follow each other.
    int last = 0;
    for (int change = 0; change < 300; ++change)
    {
        const int group = Control().SelectNextCamera()->group;
        EXPECT_NE(7, last + group) << change;
        last = group;
    }
}

TEST_F(CameraControlTest, InTurnEveryCameraIsShownInTheOrderAdded)
{
    Start();
    ASSERT_TRUE(m_Loaded);
    std::unique_ptr<CCameraControl> control = CopyCameras(Control());
    std::vector<std::string> shown;
    for (int change = 0; change < 8; ++change)
    {
        shown.push_back(control->UpdateCycled()->getName());
        // Within the camera's time: no change.
        EXPECT_EQ(shown.back(), control->UpdateCycled()->getName());
        AdvanceEngineClock(100.0);
    }
    const std::vector<std::string> order = {"Camera1_12", "Camera1_s_8", "Camera2_r_10", "Camera3_20c60"};
    EXPECT_EQ(order, std::vector<std::string>(shown.begin(), shown.begin() + 4));
    EXPECT_EQ(order, std::vector<std::string>(shown.begin() + 4, shown.end()));
    EXPECT_EQ(nullptr, CCameraControl().UpdateCycled());
}

TEST_F(CameraControlTest, WithoutNamedCamerasTheSceneCameraStaysAndTheSceneBrightens)
{
    auto* scene = new FrameworkScene();
    scene->controlsCameras = true;
    scene->sceneFile = "Skybox2048.SSS";
    SceneHarnessOptions options = FrameworkOptions();
    options.step = 0.5f;
    SceneHarness harness(scene, options);
    ASSERT_TRUE(harness.Load());
    ASSERT_TRUE(scene->GetCameraControl()->GetCameras().empty());
    scene->SetCameraTransitionType(CCameraControl::FadeEveryChange);
    harness.Frame(6);
    EXPECT_EQ(scene->camera, scene->GetCurrentCamera());
    EXPECT_FLOAT_EQ(1.0f, scene->transitionBrightness);
}

TEST_F(CameraControlTest, CameraNamesWithGroupsOutOfRangeAreLoggedAndLeftOut)
{
    auto* scene = new FrameworkScene();
    scene->controlsCameras = true;
    scene->beforeLoad = [scene]() {
        for (const char* name : {"Camera99999999999_5", "Camera5000_5", "Camera0_5"})
            scene->sceneManager->createCamera(name);
    };
    SceneHarness harness(scene, FrameworkOptions());
    ASSERT_TRUE(harness.Load());
    EXPECT_TRUE(harness.Log().Contains("Camera Camera99999999999_5: group number out of range; the camera is not shown."));
    EXPECT_TRUE(harness.Log().Contains("Camera Camera5000_5: group number out of range; the camera is not shown."));
    // Group 0 is no group: left out without a word, as are the pack's other names.
    ASSERT_EQ(4u, scene->GetCameraControl()->GetCameras().size());
    EXPECT_EQ(3u, scene->GetCameraControl()->GetGroupSelector(1).m_Items.size());
    harness.Frame(3);
    EXPECT_NE(scene->camera, scene->GetCurrentCamera());
}

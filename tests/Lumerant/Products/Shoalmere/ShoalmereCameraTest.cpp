// The wandering camera: rests, paths, flights and the choice of the next view,
// on views the tests place; and the scene's sharing of its views among its
// three camera sets.
#include "ShoalmereScene.h"

#include "Shoalmere/Camera/CameraControl.h"

#include <BaseApplication.h>
#include <CGlobalTimer.h>

#include <OgreAnimation.h>
#include <OgreAnimationTrack.h>
#include <OgreCamera.h>
#include <OgreKeyFrame.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace Shoalmere3D;

namespace
{
constexpr float kStep = 0.1f;
const std::string kPrefix = "Camera.Test.";

// An empty scene: the stage for views the test places.
class CameraStage : public BaseApplication
{
public:
    CameraStage()
        : BaseApplication("en")
    {
    }
    bool createScene() override { return true; }
    void frameUpdate(bool, const Ogre::FrameEvent&) override {}
};

class ShoalmereCameraTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EnterTestWorkingFolder();
        SceneHarnessOptions options;
        options.width = 64;
        options.height = 36;
        m_Stage = new CameraStage();
        m_Harness = std::make_unique<SceneHarness>(m_Stage, options);
        ASSERT_TRUE(m_Harness->Load());
        Tune("Noise.TimeMin", 1.0f);
        Tune("Noise.TimeMax", 2.0f);
        Tune("MoveSpeed", 500.0f);
    }

    void Tune(const std::string& key, float value) { m_Stage->tuning.SetParameter(kPrefix + key, value); }

    // A view at a place looking at a target, level; with a path, keys a millisecond apart.
    Ogre::Camera* AddView(const std::string& name, const Ogre::Vector3& at, const Ogre::Vector3& target,
                          const std::vector<Ogre::Vector3>& path = {})
    {
        Ogre::SceneManager* scene = m_Stage->sceneManager;
        Ogre::SceneNode* node = scene->getRootSceneNode()->createChildSceneNode(name);
        node->setFixedYawAxis(true, Ogre::Vector3::UNIT_Z);
        node->setPosition(at);
        node->lookAt(target, Ogre::Node::TS_WORLD);
        Ogre::Camera* camera = scene->createCamera(name);
        camera->setFOVy(Ogre::Radian(0.8f));
        node->attachObject(camera);
        if (!path.empty())
        {
            Ogre::Animation* animation = scene->createAnimation(name + "_anim", 0.001f * float(path.size() - 1));
            Ogre::NodeAnimationTrack* track = animation->createNodeTrack(0, node);
            for (size_t i = 0; i < path.size(); ++i)
            {
                Ogre::TransformKeyFrame* key = track->createNodeKeyFrame(0.001f * float(i));
                key->setTranslate(path[i]);
                key->setRotation(node->getOrientation());
            }
        }
        return camera;
    }

    // The control over the views, holding the stage's camera.
    CameraControl& Control(const std::vector<Ogre::Camera*>& views)
    {
        m_Control = std::make_unique<CameraControl>(m_Stage->sceneManager);
        m_Control->AddToTuningControl(m_Stage->tuning, "Camera.Test");
        for (Ogre::Camera* view : views)
            m_Control->AddCamera(view);
        m_Control->PrepareCameras();
        m_Control->AttachCamera(m_Stage->camera);
        return *m_Control;
    }

    // Seconds of engine time in steps of 0.1 s; after each the step's check.
    void Run(float seconds, const std::function<void()>& each = [] {})
    {
        for (int step = 0; step < static_cast<int>(seconds / kStep); ++step)
        {
            m_Time += kStep;
            CGlobalTimer::getSingleton().SetTime(m_Time);
            m_Control->Update(Ogre::FrameEvent{kStep, kStep});
            each();
        }
    }

    // Steps until the condition holds after a step (at most a minute); false when it never did.
    bool RunUntil(const std::function<bool()>& condition)
    {
        for (int step = 0; step < 600; ++step)
        {
            Run(kStep);
            if (condition())
                return true;
        }
        return false;
    }

    bool Flying() const { return m_Control->GetState() == CameraControl::Flying; }

    std::string Current() const { return m_Control->GetCurrentView()->camera->getName(); }

    // The views in the order the camera came to rest on them.
    std::vector<std::string> Visits(float seconds)
    {
        std::vector<std::string> visits{Current()};
        Run(seconds, [&] {
            if (Current() != visits.back())
                visits.push_back(Current());
        });
        return visits;
    }

    CameraStage* m_Stage = nullptr;
    std::unique_ptr<SceneHarness> m_Harness;
    std::unique_ptr<CameraControl> m_Control;
    double m_Time = 0.0;
};
}

TEST_F(ShoalmereCameraTest, TwoViewsTakeTurns)
{
    Control({AddView("A", {0, 0, 100}, {0, 1000, 0}), AddView("B", {1000, 0, 100}, {1000, 1000, 0})});
    const std::vector<std::string> visits = Visits(2000.0f);
    ASSERT_GT(visits.size(), 100u);
    for (size_t i = 1; i < visits.size(); ++i)
        ASSERT_NE(visits[i], visits[i - 1]);
}

TEST_F(ShoalmereCameraTest, ThreeViewsShareTheVisitsAndNeverFlyStraightBack)
{
    Control({AddView("A", {0, 0, 100}, {0, 1000, 0}), AddView("B", {1000, 0, 100}, {1000, 1000, 0}),
             AddView("C", {500, 800, 100}, {500, 2000, 0})});
    const std::vector<std::string> visits = Visits(2000.0f);
    ASSERT_GT(visits.size(), 100u);
    std::map<std::string, int> counts;
    for (size_t i = 0; i < visits.size(); ++i)
    {
        ++counts[visits[i]];
        if (i >= 2)
        {
            ASSERT_NE(visits[i], visits[i - 2]) << "visit " << i;
        }
    }
    ASSERT_EQ(3u, counts.size());
    const auto [least, most] = std::minmax_element(counts.begin(), counts.end(),
                                                   [](const auto& a, const auto& b) { return a.second < b.second; });
    EXPECT_LE(most->second - least->second, 1);
}

TEST_F(ShoalmereCameraTest, ASingleViewRestsForGoodAndSways)
{
    Control({AddView("A", {0, 0, 100}, {0, 1000, 0})});
    Ogre::SceneNode* held = m_Stage->camera->getParentSceneNode();
    Ogre::Vector3 lowest = held->getPosition();
    Ogre::Vector3 highest = lowest;
    Run(2000.0f, [&] {
        ASSERT_EQ(CameraControl::Resting, m_Control->GetState());
        lowest.makeFloor(held->getPosition());
        highest.makeCeil(held->getPosition());
    });
    EXPECT_EQ("A", Current());
    EXPECT_GT((highest - lowest).length(), 10.0f) << "the hand-held sway";
}

TEST_F(ShoalmereCameraTest, AnAnimationOfOneKeyIsNoPath)
{
    Control({AddView("A", {0, 0, 100}, {0, 1000, 0}, {{0, 0, 100}}), AddView("B", {1000, 0, 100}, {1000, 1000, 0})});
    bool flown = false;
    Run(60.0f, [&] {
        ASSERT_NE(CameraControl::PlayingPath, m_Control->GetState());
        flown = flown || Flying();
    });
    EXPECT_TRUE(flown) << "the view is left by a flight";
}

TEST_F(ShoalmereCameraTest, AMoveSpeedChangeActsFromTheNextFlight)
{
    Control({AddView("A", {0, 0, 100}, {0, 1000, 0}), AddView("B", {1000, 0, 100}, {1000, 1000, 0})});
    ASSERT_TRUE(RunUntil([this] { return Flying(); }));
    EXPECT_FLOAT_EQ(2.0f, m_Control->GetFlightDuration()) << "1000 units at 500 a second";
    Tune("MoveSpeed", 250.0f);
    int flightSteps = 1;
    ASSERT_TRUE(RunUntil([&] {
        flightSteps += Flying() ? 1 : 0;
        return !Flying();
    }));
    EXPECT_NEAR(20, flightSteps, 1) << "the flight under way keeps its time";
    ASSERT_TRUE(RunUntil([this] { return Flying(); }));
    EXPECT_FLOAT_EQ(4.0f, m_Control->GetFlightDuration());
}

TEST_F(ShoalmereCameraTest, ViewsAtOnePlaceEndTheFlightAtOnce)
{
    Ogre::Camera* b = AddView("B", {0, 0, 100}, {1000, 0, 0});
    Control({AddView("A", {0, 0, 100}, {0, 1000, 0}), b});
    ASSERT_TRUE(RunUntil([this] { return Flying(); }));
    const std::string to = m_Control->GetNextView()->camera->getName();
    Run(kStep);
    EXPECT_EQ(CameraControl::Resting, m_Control->GetState());
    EXPECT_EQ(to, Current());
}

TEST_F(ShoalmereCameraTest, FlightsNeverRollAboutTheViewAxis)
{
    Control({AddView("A", {0, 0, 100}, {0, 1000, 0}), AddView("B", {1000, 0, 800}, {-2000, 1000, 0}),
             AddView("C", {500, 800, 20}, {3000, 2000, 900})});
    int flightSteps = 0;
    Run(300.0f, [&] {
        if (!Flying())
            return;
        ++flightSteps;
        const Ogre::Quaternion q = m_Control->GetCurrentView()->object->GetNode()->getOrientation();
        ASSERT_NEAR(0.0f, (q * Ogre::Vector3::UNIT_X).z, 1e-4f) << "the view's right stays level";
    });
    EXPECT_GT(flightSteps, 100);
}

// A path of 1000 units plays in 4 s at 250 a second; the sway fades to its
// least and back within its range, and the view ends on the path's last key.
TEST_F(ShoalmereCameraTest, APathPlaysAtTheMoveSpeedWithTheSwayWithinItsRange)
{
    Tune("MoveSpeed", 250.0f);
    Tune("Noise.FadeTime", 1.0f);
    Tune("Noise.MinNoiseLevel", 0.3f);
    Tune("Noise.TranslationModifier.Strength.x", 50.0f);
    std::vector<Ogre::Vector3> path;
    for (int k = 0; k <= 10; ++k)
        path.push_back(Ogre::Vector3(100.0f * float(k), 0.0f, 100.0f));
    Control({AddView("A", {0, 0, 100}, {0, 1000, 0}, path)});
    // A single view plays its path too: the rest ends, and then there is no flight.
    m_Control->AddCamera(AddView("B", {0, 3000, 100}, {0, 4000, 0}));
    m_Control->PrepareCameras();
    ASSERT_TRUE(RunUntil([this] { return m_Control->GetState() == CameraControl::PlayingPath && Current() == "A"; }));
    int pathSteps = 1;
    float least = 50.0f;
    ASSERT_TRUE(RunUntil([&] {
        const float strength = m_Control->GetTranslationNoise().m_Strength.x;
        EXPECT_GE(strength, 0.3f * 50.0f - 1e-3f);
        EXPECT_LE(strength, 50.0f + 1e-3f);
        least = std::min(least, strength);
        pathSteps += m_Control->GetState() == CameraControl::PlayingPath ? 1 : 0;
        return m_Control->GetState() != CameraControl::PlayingPath;
    }));
    EXPECT_NEAR(40, pathSteps, 2) << "4 s, the last of them on the path's last key";
    EXPECT_FLOAT_EQ(0.3f * 50.0f, least);
    EXPECT_EQ(CameraControl::HoldingAtPathEnd, m_Control->GetState());
    EXPECT_TRUE(m_Control->GetCurrentView()->object->GetNode()->getPosition().positionEquals(path.back(), 1e-2f));
}

TEST_F(ShoalmereSceneTest, TheViewsAreSharedOutByTheirNamesAndOneSetHoldsTheCamera)
{
    Start();
    const int views[] = {3, 2, 1};
    for (int number = 1; number <= 3; ++number)
        EXPECT_EQ(size_t(views[number - 1]), m_Scene->GetCameraControl(number)->GetViews().size()) << number;
    for (const int displays : {1, 2, 0, 3, 4, 1})
    {
        SCOPED_TRACE(std::to_string(displays) + " displays");
        m_Scene->SelectCameraControl(displays);
        const int expected = displays == 1 ? 1 : displays == 2 ? 2 : 3;
        for (int number = 1; number <= 3; ++number)
            EXPECT_EQ(number == expected, m_Scene->GetCameraControl(number)->GetCamera() == m_Scene->camera);
        m_Harness->Frame();
        EXPECT_EQ(m_Scene->GetCameraControl(expected)->GetNode(), m_Scene->camera->getParentSceneNode());
    }
}

TEST_F(ShoalmereSceneTest, ASetChosenBeforeTheLoadHoldsTheCameraFromTheLoadOn)
{
    EnterTestWorkingFolder();
    SceneHarnessOptions options;
    options.AddContentFolder(KitFolder());
    m_Scene = new CShoalmereApp();
    m_Scene->SelectCameraControl(2);
    m_Harness = std::make_unique<SceneHarness>(m_Scene, options);
    ASSERT_TRUE(m_Harness->Load());
    EXPECT_EQ(m_Scene->camera, m_Scene->GetCameraControl(2)->GetCamera());
    EXPECT_EQ(nullptr, m_Scene->GetCameraControl(1)->GetCamera());
    m_Harness->Frame();
}

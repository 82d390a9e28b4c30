#include "InteractionTest.h"

#include <TuningControl.h>

#include <cstring>
#include <new>

namespace
{
// An object that runs from the first frame on until the camera changes,
// with a camera target when one is named.
std::string Looping(const std::string& name, const std::string& extra = std::string())
{
    return R"({"name": ")" + name + R"(", "triggers": [{"type": "Always"}],
               "action": {"type": "SimpleAnimation", "objects": ["C"], "cycled": true})" +
           extra + "}";
}

using TurnState = CameraInteractionController::TurnState;
}

TEST_F(InteractionTest, NothingActsBeforeTheNinthCameraUnlessTheTuningSaysOtherwise)
{
    const struct
    {
        const char* values;
        int firstActiveCamera;
    } cases[] = {
        {"", 9},
        {"CameraInteractions.NumCamerasToSkip 0\n", 1},
        {"CameraInteractions.NumCamerasToSkip 2.7\n", 3},
        // No number (zero times an exponent past a double's range) counts as none.
        {"CameraInteractions.NumCamerasToSkip 0e999\n", 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.values);
        StartWith("[" + Looping("Loop") + "]", c.values);
        for (int camera = 1; camera <= 10; ++camera)
        {
            UseCamera(camera);
            Frame();
            EXPECT_EQ(Object("Loop")->IsFired(), camera >= c.firstActiveCamera) << "camera " << camera;
        }
        m_Harness.reset();
    }
}

TEST_F(InteractionTest, SuppressedActivitiesHoldEverythingInactive)
{
    StartWith("[" + Looping("Loop") + "]",
              "CameraInteractions.NumCamerasToSkip 0\nCameraInteractions.SuppressAllActivities 1\n");
    UseCamera(1);
    Frame(5);
    EXPECT_FALSE(Object("Loop")->IsFired());
}

TEST_F(InteractionTest, MakingTheSameCameraCurrentAgainResetsNothing)
{
    StartWith("[" + Looping("Loop") + "]");
    UseCamera(1);
    Frame(3);
    ASSERT_TRUE(Object("Loop")->IsRunning());
    UseCamera(1);
    EXPECT_TRUE(Object("Loop")->IsRunning());
    EXPECT_EQ(Controller().GetCameraChangeCount(), 1u);
}

TEST_F(InteractionTest, TurnsTakeTheirAngleOverTheSpeedWithinAFifthOfASecondAndTwoSeconds)
{
    const struct
    {
        const char* target;
        int frames; // 30 a second
    } cases[] = {
        {"Target01", 15}, // 90 degrees at 180 a second
        {"Target02", 6},  // 1 degree: no faster than 0.2 s
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.target);
        StartWith("[" + Looping("Look", std::string(R"(, "camera_target": ")") + c.target + "\"") + "]");
        UseCamera(2);
        // The start of the action publishes no target yet: the turn starts in the second frame.
        Frame(2);
        ASSERT_EQ(Controller().GetTurnState(), TurnState::TurningToTarget);
        int frames = 0;
        for (; frames < 90 && Controller().GetTurnState() == TurnState::TurningToTarget; ++frames)
            Frame();
        EXPECT_NEAR(frames, c.frames, 1);
        EXPECT_EQ(Controller().GetTurnState(), TurnState::OnTarget);
        const Ogre::Vector3 toTarget = Node(c.target)->_getDerivedPosition() - Camera(2)->getDerivedPosition();
        EXPECT_GT(Camera(2)->getDerivedDirection().dotProduct(toTarget.normalisedCopy()), 0.9999f)
            << "the camera looks at the target";
        m_Harness.reset();
    }
}

TEST_F(InteractionTest, TheCameraTurnsBackWhenTheTargetingEnds)
{
    StartWith("[" + Looping("Look", R"(, "camera_target": "Target01", "camera_rotation_duration": 1)") + "]");
    UseCamera(2);
    const Ogre::Quaternion rest = Camera(2)->getParentSceneNode()->getOrientation();
    std::vector<TurnState> states;
    for (int frame = 0; frame < 150; ++frame)
    {
        // The camera control gives the camera its own pose every frame.
        Camera(2)->getParentSceneNode()->setOrientation(rest);
        Frame();
        if (states.empty() || states.back() != Controller().GetTurnState())
            states.push_back(Controller().GetTurnState());
    }
    EXPECT_EQ(states, (std::vector<TurnState>{TurnState::Idle, TurnState::TurningToTarget, TurnState::OnTarget,
                                              TurnState::TurningBack, TurnState::Idle}));
    EXPECT_EQ(Controller().GetCurrentTargetId(), 1) << "the running object stays the target";
}

TEST_F(InteractionTest, ATargetAtTheOriginIsNeverLookedAt)
{
    StartWith("[" + Looping("Origin", R"(, "camera_target": "Origin01")") + "]");
    UseCamera(2);
    const Ogre::Quaternion before = Camera(2)->getDerivedOrientation();
    Frame(20);
    EXPECT_EQ(Controller().GetCurrentTargetId(), 1);
    EXPECT_EQ(Controller().GetTurnState(), TurnState::Idle);
    EXPECT_TRUE(Camera(2)->getDerivedOrientation().equals(before, Ogre::Radian(1e-5f)));
}

TEST_F(InteractionTest, AnObjectBlockedByItselfIsHeldInactiveFromTheFrameAfterItStarts)
{
    // A delayed camera change runs only while it may act.
    const char* delayed = R"("triggers": [{"type": "Always"}], "action": {"type": "ChangeCamera"})";
    for (const bool blocked : {false, true})
    {
        SCOPED_TRACE(blocked);
        StartWith(std::string(R"([{"name": "Self", )") + delayed + (blocked ? R"(, "blocked_by": ["Self"])" : "") +
                      "}]",
                  "CameraInteractions.NumCamerasToSkip 0\nCameraInteractions.Actions.Self.Action.Delay 0.5\n");
        int changes = 0;
        m_Scene->setup.ChangeCamera([&changes]() { ++changes; });
        UseCamera(1);
        Frame();
        EXPECT_TRUE(Object("Self")->IsRunning());
        Frame();
        EXPECT_EQ(Object("Self")->IsRunning(), !blocked);
        Frame(30);
        EXPECT_EQ(changes, blocked ? 0 : 1);
        m_Harness.reset();
    }
}

TEST_F(InteractionTest, RequiringALaterObjectActsAFrameAfterItFires)
{
    StartWith("[" + Looping("Late", R"(, "requires": "Early")") + "," + Looping("Early") + "]");
    UseCamera(1);
    Frame();
    EXPECT_TRUE(Object("Early")->IsFired());
    EXPECT_FALSE(Object("Late")->IsFired());
    Frame();
    EXPECT_TRUE(Object("Late")->IsFired());
}

TEST_F(InteractionTest, TheTargetIsPublishedFromTheDelayForTheDuration)
{
    StartWith("[" + Looping("Look", R"(, "camera_target": "Target01", "camera_rotation_delay": 2,
                                       "camera_rotation_duration": 3)") +
              "]");
    UseCamera(2);
    const Ogre::Vector3 target = Node("Target01")->getPosition();
    // The object starts in the first frame; each frame is 1/30 s.
    const struct
    {
        int frame;
        bool published;
    } cases[] = {{1, false}, {58, false}, {64, true}, {148, true}, {154, false}};
    int done = 0;
    for (const auto& c : cases)
    {
        Frame(c.frame - done);
        done = c.frame;
        EXPECT_EQ(Object("Look")->GetCameraTargetPosition(), c.published ? target : Ogre::Vector3::ZERO)
            << "frame " << c.frame;
    }
}

TEST_F(InteractionTest, ADeletedControllerLeavesNoTuningLink)
{
    WriteText("tuned.json", "[" + Looping("Loop") + "]");
    Start({"tuned.json"});
    TuningControl tuning;
    alignas(CameraInteractionController) unsigned char place[sizeof(CameraInteractionController)];
    auto* controller = new (place) CameraInteractionController;
    controller->LoadFile("tuned.json", Manager());
    controller->AddToTuning(&tuning, "Gone");
    controller->~CameraInteractionController();
    std::memset(place, 0xA5, sizeof(place));
    for (const char* key : {"Gone.TurnSpeed.ToTarget", "Gone.ShowDebugInfo", "Gone.SuppressAllActivities",
                            "Gone.NumCamerasToSkip", "Gone.Actions.Loop.CameraRotationDelay",
                            "Gone.Actions.Loop.Trigger.Probability", "Gone.Actions.Loop.Action.AnimationSpeed"})
        tuning.SetParameter(key, 2.0f);
    for (unsigned char byte : place)
        ASSERT_EQ(byte, 0xA5);
}

#include "InteractionTest.h"

#include <Common/CameraInteraction/Action.h>
#include <Common/CameraInteraction/ActionFactory.h>
#include <Common/CameraInteraction/ActionRegistry.h>
#include <Common/CameraInteraction/InteractionHooks.h>
#include <Common/CameraInteraction/ShowRandomAction.h>

#include <RandomGenerators.h>
#include <TuningControl.h>

#include <nlohmann/json.hpp>

#include <limits>
#include <set>

using CameraInteractionSystem::Action;
using CameraInteractionSystem::CreateAction;

namespace
{
// An action that counts its starts.
class CountingAction : public Action
{
public:
    explicit CountingAction(int& starts)
        : m_Starts(starts)
    {
    }
    bool Start(bool) override
    {
        ++m_Starts;
        return false;
    }

private:
    int& m_Starts;
};
}

TEST_F(InteractionTest, ASimpleAnimationPlaysItsFramesOrTheWholeRangeWhenStartEqualsEnd)
{
    // Frames 0-30 are the pack's whole second of animation; frames of the harness are 1/30 s.
    const struct
    {
        const char* frames;
        int runningAfter;
        int endedAfter;
    } cases[] = {
        {R"("start": 10, "end": 10)", 27, 36},
        {R"("start": 0, "end": 15)", 12, 21},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.frames);
        StartWith(std::string(R"([{"name": "Play", "triggers": [{"type": "Always"}],
                                   "action": {"type": "SimpleAnimation", "objects": ["A"], )") +
                  c.frames + "}}]");
        UseCamera(1);
        Frame(c.runningAfter);
        EXPECT_TRUE(Object("Play")->IsRunning());
        Frame(c.endedAfter - c.runningAfter);
        EXPECT_FALSE(Object("Play")->IsRunning());
        m_Harness.reset();
    }
}

TEST_F(InteractionTest, ACycledAnimationRunsUntilTheCameraChanges)
{
    StartWith(R"([{"name": "Loop", "triggers": [{"type": "Always"}],
                   "action": {"type": "SimpleAnimation", "objects": ["A"], "cycled": true}}])");
    UseCamera(1);
    Frame(100);
    EXPECT_TRUE(Object("Loop")->IsRunning());
    UseCamera(2);
    EXPECT_FALSE(Object("Loop")->IsRunning());
    EXPECT_FALSE(SceneObject("A")->IsAnimationStarted(true)) << "a camera change stops the animation";
}

TEST_F(InteractionTest, ChangeVisibilityShowsAndHidesWhileStartedAndRestsReversed)
{
    StartWith(R"([{"name": "Swap", "triggers": [{"type": "RadiusTrigger", "object": "A", "radius": 100}],
                   "action": {"type": "ChangeVisibility", "show": ["A"], "hide": ["B"]}}])");
    EXPECT_FALSE(EntityShown("A_mesh"));
    EXPECT_TRUE(EntityShown("B_mesh"));
    UseCamera(7); // near A
    Frame();
    EXPECT_TRUE(EntityShown("A_mesh"));
    EXPECT_FALSE(EntityShown("B_mesh"));
    Frame();
    EXPECT_FALSE(Object("Swap")->IsRunning()) << "the change is instantaneous: done at its first update";
    EXPECT_TRUE(EntityShown("A_mesh"));
    UseCamera(8);
    EXPECT_FALSE(EntityShown("A_mesh"));
    EXPECT_TRUE(EntityShown("B_mesh"));
}

TEST_F(InteractionTest, ASequentialComplexActionHandsOverToTheNextChildInTheSameCall)
{
    Start({});
    const std::unique_ptr<Action> action = CreateAction(nlohmann::json::parse(R"({"type": "ComplexAction", "actions": [
        {"type": "RotateToCamera", "object": "Nowhere"},
        {"type": "SimpleAnimation", "objects": ["A"], "start": 0, "end": 6},
        "no action",
        {"type": "SimpleAnimation", "objects": ["B"], "start": 0, "end": 6}
    ]})"),
                                                        Manager());
    EXPECT_TRUE(action->Start(true)) << "the refusing first child hands over to the second";
    EXPECT_TRUE(SceneObject("A")->IsAnimationStarted(true));
    EXPECT_FALSE(SceneObject("B")->IsAnimationStarted(true));
    for (int frame = 0; frame < 30 && SceneObject("A")->IsAnimationStarted(true); ++frame)
        Frame();
    EXPECT_TRUE(action->Update(true));
    EXPECT_TRUE(SceneObject("B")->IsAnimationStarted(true)) << "the third child starts as the second ends";
    for (int frame = 0; frame < 30 && SceneObject("B")->IsAnimationStarted(true); ++frame)
        Frame();
    EXPECT_FALSE(action->Update(true));
}

TEST_F(InteractionTest, AParallelComplexActionRunsWhileAnyChildRuns)
{
    Start({});
    const std::unique_ptr<Action> action = CreateAction(nlohmann::json::parse(R"({"type": "ComplexAction",
        "parallel": true, "actions": [
        {"type": "SimpleAnimation", "objects": ["A"], "start": 0, "end": 6},
        {"type": "SimpleAnimation", "objects": ["B"], "start": 0, "end": 15}
    ]})"),
                                                        Manager());
    EXPECT_TRUE(action->Start(true));
    Frame(10);
    EXPECT_FALSE(SceneObject("A")->IsAnimationStarted(true));
    EXPECT_TRUE(action->Update(true));
    Frame(10);
    EXPECT_FALSE(action->Update(true));
}

TEST_F(InteractionTest, ShowRandomShowsNoneOrOneGroupFirstAndGrowsOnlyAfterTheLargestCount)
{
    Start({});
    std::set<int> counts;
    for (uint32_t seed = 1; seed <= 24; ++seed)
    {
        SCOPED_TRACE(seed);
        CameraInteractionRandom().seed(seed);
        CameraInteractionSystem::ShowRandomAction action(
            nlohmann::json::parse(R"({"objects": ["A", ["B", "C"], "Statue01"],
            "count_min": 1, "count_max": 3})"),
            Manager());
        EXPECT_TRUE(action.Start(true));
        const bool bShown = SceneObject("B")->IsVisible();
        EXPECT_EQ(bShown, SceneObject("C")->IsVisible()) << "a group shows whole";
        const int shown = SceneObject("A")->IsVisible() + bShown + SceneObject("Statue01")->IsVisible();
        EXPECT_LE(shown, 1);
        EXPECT_EQ(action.GetUpperBound(), shown == 1 ? 2u : 1u);
        counts.insert(shown);
        action.Reset(nullptr);
        EXPECT_TRUE(SceneObject("A")->IsVisible() && SceneObject("B")->IsVisible());
        EXPECT_FALSE(action.Start(false));
        EXPECT_FALSE(SceneObject("A")->IsVisible() || SceneObject("B")->IsVisible());
        action.Reset(nullptr);
    }
    EXPECT_EQ(counts, (std::set<int>{0, 1}));
}

TEST_F(InteractionTest, ShowRandomCountsOfTheTuningThatAreNoNumberShowNoGroup)
{
    Start({});
    TuningControl tuning; // outlives the action's links
    CameraInteractionSystem::ShowRandomAction action(
        nlohmann::json::parse(R"({"objects": ["A", "B", "C"], "count_min": 0, "count_max": 0})"), Manager());
    action.AddToTuning(&tuning, "Test.Action");
    tuning.SetParameter("Test.Action.MinCount", std::numeric_limits<float>::quiet_NaN());
    tuning.SetParameter("Test.Action.MaxCount", std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(action.Start(true));
    EXPECT_FALSE(SceneObject("A")->IsVisible() || SceneObject("B")->IsVisible() || SceneObject("C")->IsVisible());
}

TEST_F(InteractionTest, ChangeCameraWithoutDelayCallsTheHookInStartAndNeverRuns)
{
    Start({});
    int changes = 0;
    m_Scene->setup.ChangeCamera([&changes]() { ++changes; });
    TuningControl tuning; // outlives the action's links
    const std::unique_ptr<Action> action = CreateAction(nlohmann::json::parse(R"({"type": "ChangeCamera"})"), nullptr);
    EXPECT_FALSE(action->Start(false));
    EXPECT_EQ(changes, 0);
    EXPECT_FALSE(action->Start(true));
    EXPECT_EQ(changes, 1);

    action->AddToTuning(&tuning, "Test.Action");
    tuning.SetParameter("Test.Action.Delay", 0.5f);
    EXPECT_TRUE(action->Start(true));
    Frame(12);
    EXPECT_TRUE(action->Update(true));
    EXPECT_EQ(changes, 1);
    Frame(4);
    EXPECT_FALSE(action->Update(true));
    EXPECT_EQ(changes, 2);
}

TEST_F(InteractionTest, ARegisteredTypeReplacesTheBuiltInOneUntilItsScopeEnds)
{
    Start({});
    int starts = 0;
    const nlohmann::json simple = nlohmann::json::parse(R"({"type": "SimpleAnimation", "objects": ["A"]})");
    {
        CameraInteractionSystem::ScopedInteractionSetup setup;
        setup.RegisterActionType("SimpleAnimation", [&starts](const nlohmann::json&, Ogre::SceneManager*) {
            return std::make_unique<CountingAction>(starts);
        });
        CreateAction(simple, Manager())->Start(true);
        EXPECT_EQ(starts, 1);
        EXPECT_FALSE(SceneObject("A")->IsAnimationStarted(true));
    }
    const std::unique_ptr<Action> builtIn = CreateAction(simple, Manager());
    EXPECT_TRUE(builtIn->Start(true));
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(SceneObject("A")->IsAnimationStarted(true));
    EXPECT_EQ(CreateAction(nlohmann::json::parse(R"({"type": "simpleanimation"})"), nullptr)->Start(true), false)
        << "an unknown type is a plain action that never starts";
    EXPECT_EQ(CreateAction(nlohmann::json::parse("[]"), nullptr), nullptr);
}

TEST_F(InteractionTest, TheHooksAndTheTableGoBackToTheirDefaults)
{
    Start({});
    int changes = 0;
    CameraInteractionSystem::RegisterActionType(
        "Extra", [](const nlohmann::json&, Ogre::SceneManager*) { return std::make_unique<Action>(); });
    CameraInteractionSystem::ChangeCameraFunction = [&changes]() { ++changes; };
    CameraInteractionSystem::IsVisibleFunction = [](::Object*) { return true; };
    CameraInteractionSystem::ResetHooks();
    CameraInteractionSystem::ResetActionRegistry();
    CameraInteractionSystem::ChangeCameraFunction();
    EXPECT_EQ(changes, 0);
    EXPECT_FALSE(CameraInteractionSystem::IsVisibleFunction(nullptr));
    EXPECT_EQ(CameraInteractionSystem::FindActionType("Extra"), nullptr);
}

#include <Common/States/CFloatParamStateItem.h>
#include <Common/States/CStateController.h>

#include <CGlobalTimer.h>
#include <EngineTestRoot.h>
#include <LogCapture.h>
#include <Rand15.h>
#include <TuningControl.h>

#include <OgreRoot.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// An item that records every call.
class RecordingItem : public CStateItem
{
public:
    struct Call
    {
        int from;
        int to;
        float t;
    };
    void SetState(int state) override { calls.push_back({state, state, -1.0f}); }
    void SetState(int fromState, int toState, float t) override { calls.push_back({fromState, toState, t}); }

    std::vector<Call> calls;
};
}

// A controller of the states Summer and Winter on a stepped engine clock.
class StateControllerTest : public ::testing::Test
{
protected:
    StateControllerTest()
    {
        m_Clock = std::make_unique<CGlobalTimer>(Ogre::Root::getSingleton().getTimer());
        m_Clock->SetTime(50.0);
        SeedRand15(11u);
    }
    ~StateControllerTest() override { SeedRand15(1u); }

    void Frame(double seconds)
    {
        m_Clock->total += seconds;
        m_Clock->delta = static_cast<float>(seconds);
        m_Controller->Update();
    }

    // The first state the controller will pick: one draw of the generator.
    static int FirstState()
    {
        SeedRand15(11u);
        const int state = Rand15() % 2;
        SeedRand15(11u);
        return state;
    }

    EngineTestRoot m_Root;
    LogCapture m_Log;
    std::unique_ptr<CGlobalTimer> m_Clock;
    TuningControl m_Tuning;
    std::unique_ptr<CStateController> m_Controller;
};

TEST_F(StateControllerTest, HoldsHalfAHoldFirstThenBlendsAndHoldsFullTimes)
{
    m_Tuning.SetParameter("Looks.TransitionTime", 5.0f);
    m_Controller = std::make_unique<CStateController>();
    m_Controller->AddState("Summer");
    m_Controller->AddState("Winter");
    m_Controller->AddToTuningControl(&m_Tuning, "Looks");
    EXPECT_FLOAT_EQ(20.0f, m_Controller->GetStates()[0].holdTime) << "a state's time defaults to 20 s";
    EXPECT_FLOAT_EQ(5.0f, m_Controller->GetTransitionTime());

    RecordingItem item;
    m_Controller->AddStateItem(&item);
    const int first = FirstState();
    m_Controller->Update();
    ASSERT_EQ(1u, item.calls.size());
    EXPECT_EQ(first, item.calls[0].from);
    EXPECT_EQ(-1.0f, item.calls[0].t) << "the state alone";

    // Frames of a quarter second: the first hold ends at 10 s.
    int frame = 0;
    while (!m_Controller->IsInTransition() && frame < 1000)
    {
        Frame(0.25);
        ++frame;
    }
    EXPECT_EQ(40, frame);
    EXPECT_EQ(1u, item.calls.size()) << "the start of a transition tells no one";

    // 5 s of blend toward the other state.
    item.calls.clear();
    while (m_Controller->IsInTransition() && frame < 1000)
    {
        Frame(0.25);
        ++frame;
    }
    EXPECT_EQ(60, frame);
    ASSERT_EQ(20u, item.calls.size());
    for (size_t i = 0; i + 1 < item.calls.size(); ++i)
    {
        EXPECT_EQ(first, item.calls[i].from);
        EXPECT_EQ(1 - first, item.calls[i].to);
        EXPECT_FLOAT_EQ(0.25f * static_cast<float>(i + 1) / 5.0f, item.calls[i].t);
    }
    EXPECT_EQ(-1.0f, item.calls.back().t);
    EXPECT_EQ(1 - first, item.calls.back().from);
    EXPECT_EQ(1 - first, m_Controller->GetCurrentStateIndex());

    // Then the full 20 s.
    int held = 0;
    while (!m_Controller->IsInTransition() && held < 1000)
    {
        Frame(0.25);
        ++held;
    }
    EXPECT_EQ(80, held);
}

TEST_F(StateControllerTest, APrefixWithOrWithoutItsPointNamesTheSameParameters)
{
    for (const std::string prefix : {"States.", "States"})
    {
        SCOPED_TRACE(prefix);
        TuningControl tuning;
        tuning.SetParameter("States.TransitionTime", 3.0f);
        tuning.SetParameter("States.States.Snow.Time", 7.0f);
        CStateController controller;
        controller.AddState("Snow");
        controller.AddState("Green");
        controller.AddToTuningControl(&tuning, prefix);
        EXPECT_FLOAT_EQ(3.0f, controller.GetTransitionTime());
        EXPECT_FLOAT_EQ(7.0f, controller.GetStates()[0].holdTime);
        EXPECT_FLOAT_EQ(20.0f, controller.GetStates()[1].holdTime);
        EXPECT_FLOAT_EQ(20.0f, tuning.GetParameter("States.States.Green.Time", 0.0f).Value);

        // Changes act through the links.
        tuning.SetParameter("States.TransitionTime", 4.0f);
        EXPECT_FLOAT_EQ(4.0f, controller.GetTransitionTime());
    }
}

TEST_F(StateControllerTest, WithoutATuningTreeTheStatesKeepTenSecondsAndNoTransition)
{
    m_Controller = std::make_unique<CStateController>();
    m_Controller->AddState("A");
    m_Controller->AddState("B");
    m_Controller->AddToTuningControl(nullptr, "X");
    EXPECT_FLOAT_EQ(10.0f, m_Controller->GetStates()[0].holdTime);
    EXPECT_FLOAT_EQ(0.0f, m_Controller->GetTransitionTime());
    EXPECT_FALSE(m_Log.LinesStartingWith("").empty());
    bool logged = false;
    for (const std::string& line : m_Log.Lines())
        logged = logged || line.find("Tuning control isn't set.") != std::string::npos;
    EXPECT_TRUE(logged);
}

TEST_F(StateControllerTest, ATransitionOfZeroSetsTheNextStateWithoutABlend)
{
    m_Tuning.SetParameter("S.States.A.Time", 2.0f);
    m_Tuning.SetParameter("S.States.B.Time", 2.0f);
    m_Controller = std::make_unique<CStateController>();
    m_Controller->AddState("A");
    m_Controller->AddState("B");
    m_Controller->AddToTuningControl(&m_Tuning, "S");
    CFloatParamStateItem item;
    item.m_Values = {{0, 1.0f}, {1, 0.0f}};
    std::vector<float> values;
    item.m_Setter = [&values](float value) { values.push_back(value); };
    m_Controller->AddStateItem(&item);

    const int first = FirstState();
    m_Controller->Update();
    for (int i = 0; i < 8; ++i)
        Frame(0.5);
    // 1 s of first hold, the frame after it ends, then 2 s, then the next.
    const std::vector<float> a = {first == 0 ? 1.0f : 0.0f, first == 0 ? 0.0f : 1.0f, first == 0 ? 1.0f : 0.0f};
    EXPECT_EQ(a, values);
}

TEST_F(StateControllerTest, AFloatItemReceivesOneMinusTWhileBlendingFromOneToZero)
{
    CFloatParamStateItem item;
    item.m_Values = {{0, 1.0f}, {1, 0.0f}};
    std::vector<float> values;
    item.m_Setter = [&values](float value) { values.push_back(value); };
    for (const float t : {0.0f, 0.25f, 0.6f, 1.0f})
        item.SetState(0, 1, t);
    const std::vector<float> expected = {1.0f, 0.75f, 0.4f, 0.0f};
    ASSERT_EQ(expected.size(), values.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_FLOAT_EQ(expected[i], values[i]);
    item.SetState(1);
    EXPECT_EQ(0.0f, values.back());

    // A state without a value reads as 0 and is added; no setter, no call.
    item.SetState(0, 5, 0.5f);
    EXPECT_FLOAT_EQ(0.5f, values.back());
    EXPECT_EQ(1u, item.m_Values.count(5));
    item.m_Setter = nullptr;
    item.SetState(0);
    EXPECT_EQ(6u, values.size());
}

TEST_F(StateControllerTest, OneStateIsHeldAndNoStatesDoNothing)
{
    m_Controller = std::make_unique<CStateController>();
    RecordingItem item;
    m_Controller->AddStateItem(&item);
    Frame(1.0);
    Frame(100.0);
    EXPECT_TRUE(item.calls.empty());
    EXPECT_EQ(-1, m_Controller->GetCurrentStateIndex());

    m_Controller->AddState("Only");
    m_Controller->AddToTuningControl(&m_Tuning, "One");
    for (uint32_t seed = 1; seed <= 4; ++seed)
    {
        SeedRand15(seed);
        CStateController single;
        single.AddState("Only");
        single.Update();
        EXPECT_EQ(0, single.GetCurrentStateIndex());
    }
    for (int i = 0; i < 200; ++i)
        Frame(0.5);
    for (const RecordingItem::Call& call : item.calls)
    {
        EXPECT_EQ(0, call.from);
        EXPECT_EQ(0, call.to);
    }
    EXPECT_GT(item.calls.size(), 1u);
}

TEST_F(StateControllerTest, AnItemAddedAfterTheFirstUpdateIsToldAtTheNextChange)
{
    m_Tuning.SetParameter("L.TransitionTime", 1.0f);
    m_Controller = std::make_unique<CStateController>();
    m_Controller->AddState("A");
    m_Controller->AddState("B");
    m_Controller->AddToTuningControl(&m_Tuning, "L");
    m_Controller->Update();
    RecordingItem item;
    m_Controller->AddStateItem(&item);
    for (int i = 0; i < 39; ++i)
        Frame(0.25);
    EXPECT_TRUE(item.calls.empty());
    Frame(0.25);
    Frame(0.25);
    EXPECT_EQ(1u, item.calls.size());
}

#include "TrafficScene.h"

#include "Town/Traffic/Crosswalk.h"
#include "Town/Traffic/SetObjectVisible.h"
#include "Town/Traffic/TrafficLight.h"

#include <ObjectManager.h>
#include <TestPaths.h>
#include <TuningControl.h>
#include <UnitController.h>

#include <OgreEntity.h>
#include <OgreSceneNode.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

using Town3D::Crosswalk;
using Town3D::TrafficLight;

namespace
{
bool Shown(Ogre::SceneManager* manager, const std::string& entity)
{
    return manager->getEntity(entity)->getParentSceneNode()->getAttachedObject(0)->isVisible();
}

bool ScriptSees(Ogre::SceneNode* node)
{
    return Ogre::any_cast<bool>(node->getUserObjectBindings().getUserAny("Visible"));
}
}

TEST(TrafficLightTest, TheCycleRunsGreenYellowRedAndShowsItsLamps)
{
    struct Case
    {
        float frameTime;
        int phase;
        int signal;
    };
    // One frame of each length from the start of the cycle (10 s green, 1 s yellow, 5 s red).
    const Case cases[] = {
        {10.0f, TrafficLight::kGreen, Crosswalk::kSignalCarsGreen},
        {10.5f, TrafficLight::kYellow, Crosswalk::kSignalYellow},
        {11.0f, TrafficLight::kYellow, Crosswalk::kSignalYellow},
        {12.0f, TrafficLight::kRed, Crosswalk::kSignalCarsRed},
        {16.0f, TrafficLight::kGreen, Crosswalk::kSignalCarsGreen},
        {20.0f, TrafficLight::kGreen, Crosswalk::kSignalCarsGreen},
    };
    TrafficScene scene;
    Ogre::SceneManager* manager = scene.Manager();
    for (const Case& c : cases)
    {
        TrafficLight light(manager, "Traffic_light", "Pedestrian_light");
        ASSERT_EQ(1u, light.m_carLamps.size());
        ASSERT_EQ(1u, light.m_pedestrianLamps.size());
        auto governed = std::make_shared<Crosswalk>(manager, nullptr, "Crosswalk_01");
        light.m_governedCrosswalks.push_back(governed);
        light.Update(c.frameTime);
        EXPECT_EQ(c.phase, light.m_phase) << c.frameTime;
        EXPECT_EQ(c.signal, governed->m_signal) << c.frameTime;
        EXPECT_EQ(c.phase == TrafficLight::kRed, Shown(manager, "Traffic_light_01_red")) << c.frameTime;
        EXPECT_EQ(c.phase == TrafficLight::kYellow, Shown(manager, "Traffic_light_01_yellow")) << c.frameTime;
        EXPECT_EQ(c.phase == TrafficLight::kGreen, Shown(manager, "Traffic_light_01_green")) << c.frameTime;
        // The pedestrians' green only while the cars have red.
        EXPECT_EQ(c.phase == TrafficLight::kRed, Shown(manager, "Pedestrian_light_01_green")) << c.frameTime;
        EXPECT_EQ(c.phase != TrafficLight::kRed, Shown(manager, "Pedestrian_light_01_red")) << c.frameTime;
    }
}

TEST(TrafficLightTest, DurationsSummingToZeroStayGreenAndAChangeRestartsTheCycle)
{
    TrafficScene scene;
    TuningControl tuning;
    TrafficLight light(scene.Manager(), "Traffic_light", "Pedestrian_light");
    light.AddToTuning(&tuning, "CarSystem.TrafficLight");
    EXPECT_FLOAT_EQ(10.0f, tuning.GetParameter("CarSystem.TrafficLight.GreenDuration", 0.0f).Value);
    tuning.SetParameter("CarSystem.TrafficLight.GreenDuration", 0.0f);
    tuning.SetParameter("CarSystem.TrafficLight.YellowDuration", 0.0f);
    tuning.SetParameter("CarSystem.TrafficLight.RedDuration", 0.0f);
    for (float frameTime : {0.0f, 0.5f, 7.0f})
    {
        light.Update(frameTime);
        EXPECT_EQ(TrafficLight::kGreen, light.m_phase);
        EXPECT_EQ(0.0f, light.m_cycleTime);
    }
    tuning.SetParameter("CarSystem.TrafficLight.RedDuration", 5.0f);
    light.Update(0.5f);
    EXPECT_EQ(TrafficLight::kRed, light.m_phase);
    tuning.SetParameter("CarSystem.TrafficLight.GreenDuration", 10.0f);
    EXPECT_EQ(0.0f, light.m_cycleTime);
    light.Update(0.5f);
    EXPECT_EQ(TrafficLight::kGreen, light.m_phase);
}

TEST(CrosswalkTest, StateFollowsTheSignalAndWhoIsOnTheCrossing)
{
    TrafficScene scene;
    struct Case
    {
        int signal;
        bool occupied;
        int state;
    };
    const Case cases[] = {
        {Crosswalk::kSignalCarsGreen, false, Crosswalk::kFreeForCars},
        {Crosswalk::kSignalCarsGreen, true, Crosswalk::kClosed},
        {Crosswalk::kSignalCarsRed, false, Crosswalk::kPedestriansTurn},
        {Crosswalk::kSignalCarsRed, true, Crosswalk::kPedestriansTurn},
        {Crosswalk::kSignalNoLight, true, Crosswalk::kPedestriansTurn},
        {Crosswalk::kSignalNoLight, false, Crosswalk::kFreeForCars},
        {Crosswalk::kSignalYellow, false, Crosswalk::kClosed},
        {Crosswalk::kSignalYellow, true, Crosswalk::kClosed},
    };
    for (const Case& c : cases)
    {
        Crosswalk crosswalk(scene.Manager(), nullptr, "Crosswalk_01");
        ASSERT_EQ(2u, crosswalk.m_entries.size());
        crosswalk.m_signal = c.signal;
        crosswalk.m_entries[1].occupied = c.occupied;
        EXPECT_EQ(c.state, crosswalk.GetState()) << c.signal << " " << c.occupied;
        EXPECT_EQ(c.state == Crosswalk::kFreeForCars, crosswalk.IsFreeForCars());
        EXPECT_EQ(c.state == Crosswalk::kPedestriansTurn, crosswalk.IsPedestriansTurn());
    }
    // Its lines start hidden, for the cars and for the scripts.
    Crosswalk crosswalk(scene.Manager(), nullptr, "Crosswalk_01");
    EXPECT_FALSE(ScriptSees(crosswalk.m_entries[0].inNode));
    EXPECT_FALSE(ScriptSees(crosswalk.m_entries[0].outNode));
    // A missing out-node ends the lines.
    scene.Manager()->getRootSceneNode()->createChildSceneNode("Lonely_01_in");
    EXPECT_TRUE(Crosswalk(scene.Manager(), nullptr, "Lonely").m_entries.empty());
}

TEST(CrosswalkTest, MessagesMakePedestriansWaitOrCrossAndOthersAreIgnored)
{
    TrafficScene scene;
    // The uncontrolled crosswalk with nobody on it: an occupied message only waits.
    Crosswalk open(scene.Manager(), nullptr, "Crosswalk_03");
    open.OnMessage("Crosswalk occupied: Crosswalk_03_01_in");
    EXPECT_TRUE(open.m_entries[0].waiting);
    EXPECT_FALSE(open.m_entries[0].occupied);
    EXPECT_FALSE(open.IsOccupied());
    EXPECT_EQ(Crosswalk::kFreeForCars, open.GetState());
    // The waiting entry is promoted only on the pedestrians' turn.
    open.UpdateSignals();
    EXPECT_TRUE(open.m_entries[0].waiting);
    EXPECT_FALSE(ScriptSees(open.m_entries[0].outNode));
    // A script shows the in-node: the pedestrians' turn, the message goes straight to occupied.
    Town3D::SetObjectVisible(open.m_entries[0].inNode, true);
    EXPECT_EQ(Crosswalk::kPedestriansTurn, open.GetState());
    open.OnMessage("Crosswalk occupied: Crosswalk_03_01_in");
    EXPECT_TRUE(open.m_entries[0].occupied);
    EXPECT_FALSE(open.m_entries[0].waiting);
    Town3D::SetObjectVisible(open.m_entries[0].inNode, false);
    EXPECT_EQ(Crosswalk::kPedestriansTurn, open.GetState()) << "until released";
    open.OnMessage("Crosswalk released: Crosswalk_03_01_in");
    EXPECT_EQ(Crosswalk::kFreeForCars, open.GetState());

    // A governed crosswalk in yellow: requests wait; red promotes them and shows the out-node.
    Crosswalk governed(scene.Manager(), nullptr, "Crosswalk_01");
    governed.m_signal = Crosswalk::kSignalYellow;
    governed.OnMessage("Crosswalk occupied: Crosswalk_01_02_in");
    EXPECT_TRUE(governed.m_entries[1].waiting);
    governed.m_signal = Crosswalk::kSignalCarsRed;
    governed.UpdateSignals();
    EXPECT_TRUE(governed.m_entries[1].occupied);
    EXPECT_FALSE(governed.m_entries[1].waiting);
    EXPECT_TRUE(ScriptSees(governed.m_entries[0].outNode));
    EXPECT_TRUE(ScriptSees(governed.m_entries[1].outNode));
    // Green with a pedestrian still on it: closed.
    governed.m_signal = Crosswalk::kSignalCarsGreen;
    governed.UpdateSignals();
    EXPECT_EQ(Crosswalk::kClosed, governed.GetState());
    EXPECT_FALSE(ScriptSees(governed.m_entries[1].outNode));

    // Not the message's form: nothing changes.
    Crosswalk other(scene.Manager(), nullptr, "Crosswalk_02");
    for (const char* message : {"Crosswalk  occupied: Crosswalk_02_01_in", "crosswalk occupied: Crosswalk_02_01_in",
                                "Crosswalk occupied: Crosswalk_02_01_out", "Crosswalk occupied:Crosswalk_02_01_in",
                                "Crosswalk blocked: Crosswalk_02_01_in", ""})
    {
        other.OnMessage(message);
        EXPECT_FALSE(other.m_entries[0].waiting) << message;
        EXPECT_FALSE(other.m_entries[0].occupied) << message;
    }
}

namespace
{
// Counts the messages it hears, also after it has gone.
class CountingCrosswalk : public Crosswalk
{
public:
    CountingCrosswalk(Ogre::SceneManager* manager, UnitController* controller, int& heard)
        : Crosswalk(manager, controller, "Crosswalk_01")
        , m_Heard(heard)
    {
    }
    void OnMessage(const std::string& message) override
    {
        ++m_Heard;
        Crosswalk::OnMessage(message);
    }

private:
    int& m_Heard;
};

// The traffic pack with the test script's controller, which hears the crosswalks.
class CrosswalkScriptTest : public ::testing::Test
{
protected:
    CrosswalkScriptTest()
    {
        m_Scene.AddFolder(TestPaths::SourceDir() + "/resources/Base", "Base");
        ObjectManager::CreateInstance();
        ObjectManager::getSingleton().SetSceneManager(m_Scene.Manager());
        m_Controller = std::make_unique<UnitController>();
        m_Controller->SetBuildSurface(false);
        m_Controller->InitLuaState(m_Scene.Manager(), nullptr, "TrafficTest.lua", "UnitSurface.bin");
    }
    ~CrosswalkScriptTest() override
    {
        m_Controller.reset();
        ObjectManager::DestroyInstance();
    }

    TrafficScene m_Scene;
    std::unique_ptr<UnitController> m_Controller;
};
}

TEST_F(CrosswalkScriptTest, AScriptsMessageReachesTheCrosswalkUntilItIsGone)
{
    ASSERT_TRUE(m_Controller->IsInitialized());
    int heard = 0;
    auto crosswalk = std::make_unique<CountingCrosswalk>(m_Scene.Manager(), m_Controller.get(), heard);
    m_Controller->Update();
    EXPECT_EQ(1, heard);
    EXPECT_TRUE(crosswalk->m_entries[0].waiting);
    EXPECT_FALSE(crosswalk->m_entries[1].waiting);
    crosswalk.reset();
    m_Controller->Update();
    EXPECT_EQ(1, heard);
}

// The script's state may close first (its controller goes): the crosswalk
// then has nobody to tell that it goes.
TEST_F(CrosswalkScriptTest, ACrosswalkOutlivingItsScriptGoesQuietly)
{
    ASSERT_TRUE(m_Controller->IsInitialized());
    int heard = 0;
    auto crosswalk = std::make_unique<CountingCrosswalk>(m_Scene.Manager(), m_Controller.get(), heard);
    m_Controller->Update();
    m_Controller.reset();
    crosswalk.reset();
    EXPECT_EQ(1, heard);
}

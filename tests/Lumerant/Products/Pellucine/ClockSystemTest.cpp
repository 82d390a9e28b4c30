#include "FacesScene.h"

#include "Pellucine/ClockSystem/ClockSystem.h"
#include "Pellucine/ClockSystem/LightSpecularControl.h"

#include <CGlobalTimer.h>

#include <OgreLight.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace Pellucine3D;

namespace
{
const char* const kUnits[] = {"hour", "min", "sec"};
// Where the blocks rest, how far they travel and how long a frame is.
const float kRestZ = -30.0f;
const float kStep = 0.5f;

void AdvanceEngineClock(float seconds)
{
    CGlobalTimer& timer = CGlobalTimer::getSingleton();
    timer.SetTime(timer.total + seconds);
}

// The face kind a block node belongs to ("Dummy_min_TFT01" is "TFT").
std::string KindOf(const Ogre::SceneNode* node)
{
    const std::string& name = node->getName();
    const size_t start = name.find('_', 6) + 1;
    return name.substr(start, name.size() - start - 2);
}

// Whether any entity below the node is shown.
bool ShowsAnything(Ogre::SceneNode* node)
{
    for (Ogre::MovableObject* object : node->getAttachedObjects())
    {
        if (object->getMovableType() == "Entity" && object->getVisible())
            return true;
    }
    for (Ogre::Node* child : node->getChildren())
    {
        if (ShowsAnything(static_cast<Ogre::SceneNode*>(child)))
            return true;
    }
    return false;
}

void ExpectRgb(const Ogre::ColourValue& colour, float r, float g, float b)
{
    EXPECT_FLOAT_EQ(colour.r, r);
    EXPECT_FLOAT_EQ(colour.g, g);
    EXPECT_FLOAT_EQ(colour.b, b);
}

class ClockSystemTest : public ::testing::Test
{
protected:
    // The faces' blocks as the positions' candidates, hidden until shown,
    // each reaching 50 above and below its place; quick, well damped
    // overshoot (omega 10, zeta 0.5).
    void Load(const std::vector<std::string>& kinds)
    {
        std::vector<std::string> files;
        for (const std::string& kind : kinds)
            files.push_back("Pellucine_" + kind + ".SSS");
        m_Scene = new FacesScene(files);
        m_Harness = LoadFaces(m_Scene);
        ASSERT_TRUE(m_Harness);
        m_System = std::make_unique<ClockSystem>();
        m_System->AddToTuningControl("ClockSystem", m_Scene->tuning);
        for (const auto& [name, value] :
             {std::pair{"ClockSystem.HighPoint", 200.0f}, std::pair{"ClockSystem.LowPoint", -200.0f},
              std::pair{"ClockSystem.BlockRange", 20.0f}, std::pair{"ClockSystem.Original", kRestZ},
              std::pair{"ClockSystem.Oscillation.Elasticity", 100.0f}, std::pair{"ClockSystem.Oscillation.Mass", 1.0f},
              std::pair{"ClockSystem.Oscillation.Acceleration", 100.0f}})
            m_Scene->tuning.SetParameter(name, value);
        m_System->m_Interval = 15.0f;
        for (int unit = 0; unit < 3; ++unit)
        {
            for (const std::string& kind : kinds)
            {
                Ogre::SceneNode* block = m_Scene->Node("Dummy_" + std::string(kUnits[unit]) + "_" + kind + "01");
                block->setVisible(false, true);
                m_System->Blocks()[static_cast<size_t>(unit)].m_Candidates.Add(block);
                m_System->Extents()[block] = {50.0f, 50.0f};
            }
        }
    }

    bool Busy() const
    {
        return std::any_of(m_System->Blocks().begin(), m_System->Blocks().end(),
                           [](const ClockBlock& block) { return block.IsBusy(); });
    }

    // Frames until a switch starts; the count of frames, or -1 when none starts in the limit.
    int FramesUntilBusy(int limit)
    {
        for (int frame = 1; frame <= limit; ++frame)
        {
            AdvanceEngineClock(kStep);
            m_System->Update();
            if (Busy())
                return frame;
        }
        return -1;
    }

    // Frames until every block is idle again.
    int FramesUntilIdle(int limit)
    {
        for (int frame = 1; frame <= limit; ++frame)
        {
            AdvanceEngineClock(1.0f / 30.0f);
            m_System->Update();
            if (!Busy())
                return frame;
        }
        return -1;
    }

    std::vector<std::string> ShownKinds() const
    {
        std::vector<std::string> kinds;
        for (const ClockBlock& block : m_System->Blocks())
            kinds.push_back(block.m_CurrentNode ? KindOf(block.m_CurrentNode) : "");
        return kinds;
    }

    FacesScene* m_Scene = nullptr;
    std::unique_ptr<SceneHarness> m_Harness;
    std::unique_ptr<ClockSystem> m_System;
};
}

TEST_F(ClockSystemTest, TheFirstUpdateShowsOneCandidatePerPositionAtRestWithoutAMove)
{
    Load({"LED", "TFT", "LCD"});
    m_System->Update();
    EXPECT_FALSE(Busy());
    const std::vector<std::string> kinds = ShownKinds();
    EXPECT_EQ(std::set<std::string>(kinds.begin(), kinds.end()).size(), 1u) << "mode 0 shows one face";
    for (int unit = 0; unit < 3; ++unit)
    {
        const ClockBlock& block = m_System->Blocks()[static_cast<size_t>(unit)];
        ASSERT_TRUE(block.m_CurrentNode);
        EXPECT_FLOAT_EQ(block.m_CurrentNode->getPosition().z, kRestZ);
        for (Ogre::SceneNode* candidate : block.m_Candidates.m_Items)
            EXPECT_EQ(ShowsAnything(candidate), candidate == block.m_CurrentNode) << candidate->getName();
    }
}

TEST_F(ClockSystemTest, AfterFifteenIdleSecondsTheBlocksSwitchAndTheIdleClockWaitsForThem)
{
    Load({"LED", "TFT", "LCD"});
    m_System->Update();
    EXPECT_EQ(FramesUntilBusy(100), 31) << "the first frame past 15 s of idle time";
    ASSERT_GT(FramesUntilIdle(600), 0);
    const std::vector<std::string> kinds = ShownKinds();
    EXPECT_EQ(std::set<std::string>(kinds.begin(), kinds.end()).size(), 1u) << "mode 0 ends on one face";
    EXPECT_EQ(FramesUntilBusy(100), 31) << "the moves did not count as idle time";
}

TEST_F(ClockSystemTest, ModeOneSwitchesOnePositionToAFaceTheOthersDoNotShow)
{
    Load({"LED", "TFT", "LCD", "Scope"});
    m_System->m_Mode = 1;
    m_System->Update();
    for (int round = 0; round < 6; ++round)
    {
        SCOPED_TRACE(round);
        const std::vector<std::string> kinds = ShownKinds();
        EXPECT_EQ(std::set<std::string>(kinds.begin(), kinds.end()).size(), 3u);
        ASSERT_GT(FramesUntilBusy(100), 0);
        int moving = 0;
        for (const ClockBlock& block : m_System->Blocks())
            moving += block.IsBusy() ? 1 : 0;
        EXPECT_EQ(moving, 1);
        ASSERT_GT(FramesUntilIdle(600), 0);
    }
}

TEST_F(ClockSystemTest, WithOneFaceNothingMoves)
{
    Load({"LED"});
    m_System->Update();
    EXPECT_EQ(FramesUntilBusy(200), -1);
    EXPECT_EQ(ShownKinds(), (std::vector<std::string>{"LED", "LED", "LED"}));
}

TEST_F(ClockSystemTest, PauseFreezesTheSwitchingButLetsARunningMoveFinish)
{
    Load({"LED", "TFT"});
    m_System->Update();
    ASSERT_GT(FramesUntilBusy(100), 0);
    m_Scene->tuning.SetParameter("ClockSystem.Pause", 1.0f);
    EXPECT_GT(FramesUntilIdle(600), 0);
    EXPECT_EQ(FramesUntilBusy(240), -1) << "two minutes without a switch";
    m_Scene->tuning.SetParameter("ClockSystem.Pause", 0.0f);
    EXPECT_GT(FramesUntilBusy(100), 0);
}

TEST_F(ClockSystemTest, AHeldSystemWaitsAndAnImmediateSwitchShowsTheCandidateAtOnce)
{
    Load({"LED", "TFT"});
    m_System->Update();
    m_System->SetHold(true);
    EXPECT_EQ(FramesUntilBusy(100), -1);
    m_System->SetHold(false);
    EXPECT_EQ(FramesUntilBusy(1), 1) << "the idle time counted on while held";

    // A sliding block ends its switch at once.
    ClockBlock& hour = m_System->Blocks()[0];
    Ogre::SceneNode* leaving = hour.m_CurrentNode;
    Ogre::SceneNode* arriving = hour.m_NextNode;
    Ogre::Light* light = m_Scene->sceneManager->getLight(KindOf(arriving) + "_light_hour01");
    const Ogre::ColourValue full = hour.m_Motion.m_LightColour;
    ASSERT_LT(light->getDiffuseColour().r, full.r) << "its light fades in";
    hour.SwitchImmediately(-1);
    EXPECT_FALSE(hour.IsBusy());
    EXPECT_EQ(hour.m_CurrentNode, arriving);
    EXPECT_FLOAT_EQ(arriving->getPosition().z, kRestZ);
    EXPECT_TRUE(ShowsAnything(arriving));
    EXPECT_FALSE(ShowsAnything(leaving));
    EXPECT_EQ(light->getDiffuseColour(), full) << "the light is not left half faded";
    EXPECT_EQ(light->getSpecularColour(), full);

    // An idle block shows the candidate asked for at once and puts the shown one away.
    ASSERT_GT(FramesUntilIdle(600), 0);
    const int shown = hour.CandidateIndex(hour.m_CurrentNode);
    Ogre::SceneNode* before = hour.m_CurrentNode;
    hour.SwitchImmediately(1 - shown);
    EXPECT_EQ(hour.CandidateIndex(hour.m_CurrentNode), 1 - shown);
    EXPECT_FLOAT_EQ(hour.m_CurrentNode->getPosition().z, kRestZ);
    EXPECT_FLOAT_EQ(before->getPosition().z, 1000.0f);
    EXPECT_FALSE(ShowsAnything(before));
}

TEST_F(ClockSystemTest, AnArrivalOvershootsByAtMostFivePercentAndSettlesWithinAThousandth)
{
    Load({"LED", "TFT"});
    m_System->Update();
    ASSERT_GT(FramesUntilBusy(100), 0);
    ClockBlock& block = m_System->Blocks()[0];
    // Follow the last move (the incoming block settling at rest z) to its end.
    float travel = 0.0f;
    float overshoot = 0.0f;
    std::vector<float> lastHeights;
    Ogre::SceneNode* settling = nullptr;
    for (int frame = 0; frame < 600 && Busy(); ++frame)
    {
        const bool wasSettling = block.m_State == ClockBlock::Settling;
        AdvanceEngineClock(1.0f / 30.0f);
        m_System->Update();
        if (!wasSettling && block.m_State != ClockBlock::Settling)
            continue;
        if (block.m_State == ClockBlock::Settling)
            settling = block.m_NextNode;
        travel = std::abs(block.m_Motion.m_From.z - kRestZ);
        const float z = settling->getPosition().z;
        overshoot = std::max(overshoot, std::copysign(1.0f, block.m_Motion.m_From.z - kRestZ) * (kRestZ - z));
        lastHeights.push_back(z);
    }
    ASSERT_TRUE(settling);
    EXPECT_FALSE(Busy());
    EXPECT_GT(overshoot, 0.0f) << "it swings past its place";
    EXPECT_LE(overshoot, 0.05f * travel + 1e-3f);
    ASSERT_GE(lastHeights.size(), 3u);
    for (size_t i = lastHeights.size() - 3; i < lastHeights.size(); ++i)
        EXPECT_NEAR(lastHeights[i], kRestZ, 0.001f);
    EXPECT_EQ(block.m_CurrentNode, settling);
}

TEST(BlockMotionTest, TheWeightEasesInAndSwingsAtMostFivePercentOrNotAtAll)
{
    // Before the end of the eased part it rises as 1 - cos(pi/2 speed t).
    EXPECT_NEAR(BlockMotion::Weight(0.0f, 2.0f, true, {}), 0.0f, 1e-6f);
    EXPECT_NEAR(BlockMotion::Weight(0.25f, 2.0f, true, {}), 1.0f - std::cos(0.25f * 3.14159265f), 1e-5f);
    EXPECT_NEAR(BlockMotion::Weight(0.5f, 2.0f, true, {}), 1.0f, 1e-6f);
    float largest = 0.0f;
    for (float t = 0.5f; t < 20.0f; t += 0.01f)
        largest = std::max(largest, std::abs(BlockMotion::Weight(t, 2.0f, true, {1.0f, 1.0f, 0.2f}) - 1.0f));
    EXPECT_GT(largest, 0.03f);
    EXPECT_LE(largest, 0.05f);

    // Without a spring, damped beyond a swing, or leaving: straight to the end, never NaN.
    const struct
    {
        Oscillation oscillation;
        bool overshoot;
    } still[] = {{{0.0f, 0.0f, 0.0f}, true}, {{0.0f, 1.0f, 1.0f}, true}, {{1.0f, 0.0f, 1.0f}, true},
                 {{1.0f, 1.0f, 2.0f}, true}, {{1.0f, 1.0f, 5.0f}, true}, {{1.0f, 1.0f, 0.2f}, false}};
    for (const auto& row : still)
    {
        for (float t : {0.5f, 0.7f, 3.0f})
            EXPECT_EQ(BlockMotion::Weight(t, 2.0f, row.overshoot, row.oscillation), 1.0f)
                << row.oscillation.elasticity << " " << row.oscillation.mass << " " << row.oscillation.acceleration;
    }
}

TEST_F(ClockSystemTest, ASlidingBlockFadesItsLightInAndTheLeavingOneOut)
{
    Load({"LED", "TFT"});
    m_System->Update();
    ASSERT_GT(FramesUntilBusy(100), 0);
    ClockBlock& block = m_System->Blocks()[0];
    Ogre::SceneNode* leaving = block.m_CurrentNode;
    Ogre::SceneNode* arriving = block.m_NextNode;
    Ogre::Light* incoming = m_Scene->sceneManager->getLight(KindOf(arriving) + "_light_hour01");
    Ogre::Light* outgoing = m_Scene->sceneManager->getLight(KindOf(leaving) + "_light_hour01");
    // The kit's LED and TFT lights are a dim white; the arriving block's starts dark.
    const Ogre::ColourValue full = block.m_Motion.m_LightColour;
    EXPECT_EQ(full, Ogre::ColourValue(0.25f, 0.25f, 0.25f));
    EXPECT_EQ(incoming->getDiffuseColour().r, 0.0f);
    AdvanceEngineClock(0.2f);
    m_System->Update();
    ASSERT_EQ(block.m_State, ClockBlock::Arriving);
    EXPECT_GT(block.m_Motion.m_MotionFactor, 0.0f);
    EXPECT_LT(block.m_Motion.m_MotionFactor, 1.0f);
    EXPECT_FLOAT_EQ(incoming->getDiffuseColour().r, full.r * block.m_Motion.m_MotionFactor);
    ASSERT_GT(FramesUntilIdle(600), 0);
    EXPECT_EQ(incoming->getDiffuseColour(), full);
    EXPECT_FALSE(outgoing->isVisible());
}

TEST_F(ClockSystemTest, TheSpecularOfALightOutsideTheBandFadesOnTheBaseObjectsOnly)
{
    Load({"LED"});
    LightSpecularControl control;
    control.AddToTuningControl(m_Scene->tuning, "LightSpecularControl");
    Ogre::Light* light = m_Scene->sceneManager->getLight("LED_light_hour01");
    light->setSpecularColour(0.8f, 0.6f, 0.4f);
    control.AddLight(light);
    control.m_ActiveLights = {0};
    Ogre::MovableObject* base = m_Scene->sceneManager->getEntity("LED_case_hour01");
    Ogre::MovableObject* other = m_Scene->sceneManager->getEntity("LED_case_min01");
    control.AddDisabledObject(base);

    // Half the range (30) below the band's bottom (-220).
    Ogre::SceneNode* lamp = light->getParentSceneNode();
    lamp->_setDerivedPosition(Ogre::Vector3(0.0f, 0.0f, -235.0f));
    lamp->_update(true, false);
    EXPECT_EQ(control.objectQueryLights(base), nullptr) << "the engine's own lights are used";
    ExpectRgb(light->getSpecularColour(), 0.4f, 0.3f, 0.2f);
    control.objectQueryLights(other);
    ExpectRgb(light->getSpecularColour(), 0.8f, 0.6f, 0.4f);

    // Inside the band, full; far below it, nothing.
    lamp->_setDerivedPosition(Ogre::Vector3(0.0f, 0.0f, -100.0f));
    lamp->_update(true, false);
    control.objectQueryLights(base);
    ExpectRgb(light->getSpecularColour(), 0.8f, 0.6f, 0.4f);
    lamp->_setDerivedPosition(Ogre::Vector3(0.0f, 0.0f, 100.0f));
    lamp->_update(true, false);
    control.objectQueryLights(base);
    ExpectRgb(light->getSpecularColour(), 0.0f, 0.0f, 0.0f);
}

TEST_F(ClockSystemTest, TheFourthDisabledObjectIsRefusedWithAnError)
{
    Load({"LED"});
    LightSpecularControl control;
    control.AddToTuningControl(m_Scene->tuning, "LightSpecularControl");
    Ogre::Light* light = m_Scene->sceneManager->getLight("LED_light_hour01");
    control.AddLight(light);
    control.m_ActiveLights = {0};
    for (const char* name : {"LED_case_hour01", "LED_case_min01", "LED_case_sec01"})
        control.AddDisabledObject(m_Scene->sceneManager->getEntity(name));
    EXPECT_FALSE(m_Harness->Log().Contains("ERROR: Too much specular disabled objects"));
    Ogre::MovableObject* fourth = m_Scene->sceneManager->getEntity("LED_hour_a");
    control.AddDisabledObject(fourth);
    EXPECT_TRUE(m_Harness->Log().Contains("ERROR: Too much specular disabled objects"));

    light->getParentSceneNode()->_setDerivedPosition(Ogre::Vector3(0.0f, 0.0f, -235.0f));
    light->getParentSceneNode()->_update(true, false);
    const Ogre::ColourValue before = light->getSpecularColour();
    control.objectQueryLights(fourth);
    EXPECT_EQ(light->getSpecularColour(), before) << "the fourth object is not faded";
}

// A block still shows a face that left its candidates; asked for a face by
// index, it keeps no last pick, so a later free pick may take any face.
TEST_F(ClockSystemTest, ABlockShowingAFaceThatWentKeepsNoLastPick)
{
    Load({"LED", "TFT", "LCD"});
    m_System->Update();
    ClockBlock& hour = m_System->Blocks()[0];
    std::set<int> picked;
    for (int round = 0; round < 40; ++round)
    {
        hour.m_SwitchPending = false;
        // Shows the LED block, which is no candidate any more; the others show nothing.
        hour.m_Candidates.m_Items.assign({m_Scene->Node("Dummy_hour_TFT01"), m_Scene->Node("Dummy_hour_LCD01")});
        hour.m_Candidates.m_UseCounts.assign({0, 0});
        hour.m_Candidates.m_LastIndex = 1;
        hour.m_CurrentNode = m_Scene->Node("Dummy_hour_LED01");
        for (ClockBlock* other : {&m_System->Blocks()[1], &m_System->Blocks()[2]})
        {
            other->m_CurrentNode = nullptr;
            other->m_SwitchPending = false;
        }
        hour.RequestSwitch(false, 0);
        ASSERT_TRUE(hour.m_SwitchPending);
        EXPECT_EQ(hour.m_Candidates.m_LastIndex, -1);
        // A second request before the switch starts picks freely.
        hour.RequestSwitch(false, -1);
        picked.insert(hour.m_TargetIndex);
    }
    EXPECT_EQ(picked, (std::set<int>{0, 1}));
}

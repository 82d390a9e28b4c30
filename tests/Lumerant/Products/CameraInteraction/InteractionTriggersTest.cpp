#include "InteractionTest.h"

#include <Common/CameraInteraction/Trigger.h>
#include <Common/CameraInteraction/TriggerFactory.h>

#include <RandomGenerators.h>
#include <TuningControl.h>

#include <nlohmann/json.hpp>

#include <random>

using CameraInteractionSystem::CreateTrigger;
using CameraInteractionSystem::Trigger;

namespace
{
std::unique_ptr<Trigger> Make(const std::string& json, Ogre::SceneManager* manager = nullptr)
{
    return CreateTrigger(nlohmann::json::parse(json), manager);
}

// How many values the interaction generator gave since it was seeded with seed.
int DrawsSince(uint32_t seed)
{
    const uint32_t next = CameraInteractionRandom()();
    std::mt19937 reference(seed);
    for (int draws = 0; draws < 1000; ++draws)
        if (reference() == next)
            return draws;
    return -1;
}
}

TEST_F(InteractionTest, ProbabilitiesArePercentsClampedToCertainOrNever)
{
    Start({});
    const struct
    {
        const char* json;
        float probability;
    } cases[] = {
        {R"({"type": "Always", "probability": 150})", 1.0f},
        {R"({"type": "Always", "probability": -5})", 0.0f},
        {R"({"type": "Always", "probability": 30})", 0.3f},
        {R"({"type": "Always", "probability": "50"})", 1.0f},
        {R"({"type": "Always"})", 1.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.json);
        EXPECT_FLOAT_EQ(Make(c.json)->GetProbability(), c.probability);
    }
    const std::unique_ptr<Trigger> never = Make(R"({"type": "Always", "probability": -5})");
    for (int i = 0; i < 20; ++i)
    {
        never->Reset();
        EXPECT_FALSE(never->Evaluate(nullptr, true, false));
        EXPECT_TRUE(never->Evaluate(nullptr, false, false)) << "an inactive evaluation does not roll";
    }
    never->Reset();
    EXPECT_TRUE(never->Evaluate(nullptr, true, true)) << "skipped probability checks count as certain";
}

TEST_F(InteractionTest, ProbabilityTuningTakesPercentsWithoutClamping)
{
    Start({});
    TuningControl tuning; // outlives the trigger's links
    const std::unique_ptr<Trigger> trigger = Make(R"({"type": "Always", "probability": 80})");
    trigger->AddToTuning(&tuning, "Test.Trigger");
    EXPECT_FLOAT_EQ(tuning.GetParameter("Test.Trigger.Probability", 0.0f).Value, 80.0f);
    tuning.SetParameter("Test.Trigger.Probability", 30.0f);
    EXPECT_FLOAT_EQ(trigger->GetProbability(), 0.3f);
    tuning.SetParameter("Test.Trigger.Probability", 300.0f);
    EXPECT_FLOAT_EQ(trigger->GetProbability(), 3.0f);
    CameraInteractionRandom().seed(9);
    trigger->Reset();
    EXPECT_TRUE(trigger->Evaluate(nullptr, true, false));
    EXPECT_EQ(DrawsSince(9), 0) << "a probability of 3 is certain and draws nothing";
}

TEST_F(InteractionTest, AProbabilityIsRolledOncePerSpellInWhichTheTestHolds)
{
    Start({});
    const std::unique_ptr<Trigger> trigger =
        Make(R"({"type": "VisibilityTrigger", "object": "A_mesh", "probability": 50})", Manager());
    Ogre::Entity* shown = Manager()->getEntity("A_mesh");
    EntityObject* object = ObjectManager::getSingleton().GetEntityObject(shown);
    CameraInteractionRandom().seed(3);
    const bool first = trigger->Evaluate(nullptr, true, false);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(trigger->Evaluate(nullptr, true, false), first);
    object->SetVisible(false);
    EXPECT_FALSE(trigger->Evaluate(nullptr, true, false));
    EXPECT_FALSE(trigger->Evaluate(nullptr, true, false));
    object->SetVisible(true);
    trigger->Evaluate(nullptr, true, false);
    trigger->Evaluate(nullptr, true, false);
    EXPECT_EQ(DrawsSince(3), 2);
}

TEST_F(InteractionTest, AnInvertedRadiusTriggerHoldsFarAwayAndWithoutObjectOrCamera)
{
    Start({});
    const std::unique_ptr<Trigger> near = Make(R"({"type": "RadiusTrigger", "object": "A", "radius": 100})", Manager());
    const std::unique_ptr<Trigger> far =
        Make(R"({"type": "RadiusTrigger", "object": "A", "radius": 100, "invert": true})", Manager());
    const std::unique_ptr<Trigger> lost =
        Make(R"({"type": "RadiusTrigger", "object": "Nowhere", "invert": true})", Manager());
    // Camera_07 stands 50 units from A, Camera_08 thousands of units away.
    EXPECT_TRUE(near->Evaluate(Camera(7), true, false));
    EXPECT_FALSE(far->Evaluate(Camera(7), true, false));
    EXPECT_FALSE(near->Evaluate(Camera(8), true, false));
    EXPECT_TRUE(far->Evaluate(Camera(8), true, false));
    EXPECT_TRUE(far->Evaluate(nullptr, true, false));
    EXPECT_TRUE(lost->Evaluate(Camera(7), true, false));
}

TEST_F(InteractionTest, ACheckOnceTriggerGivesItsOneResultUntilItsNextReset)
{
    Start({});
    const std::unique_ptr<Trigger> trigger = Make(R"({"type": "Always", "check_once": true})");
    EXPECT_TRUE(trigger->Evaluate(nullptr, true, false));
    EXPECT_FALSE(trigger->Evaluate(nullptr, true, false));
    trigger->Reset();
    EXPECT_TRUE(trigger->Evaluate(nullptr, true, false));
    EXPECT_FALSE(trigger->Evaluate(nullptr, true, false));
}

TEST_F(InteractionTest, AnIntervalDelaysTheFirstCheckAfterEachResetButNotAfterConstruction)
{
    Start({});
    const std::unique_ptr<Trigger> trigger = Make(R"({"type": "Always", "interval": 3})");
    EXPECT_TRUE(trigger->Evaluate(nullptr, true, false));
    trigger->Reset();
    Frame(87); // 2.9 s
    EXPECT_FALSE(trigger->Evaluate(nullptr, true, false));
    Frame(6); // 3.1 s
    EXPECT_TRUE(trigger->Evaluate(nullptr, true, false));
}

TEST_F(InteractionTest, ACameraNameMustMatchWhole)
{
    Start({});
    const struct
    {
        const char* pattern;
        int camera;
        bool holds;
    } cases[] = {
        {"_01", 1, false}, {"Camera_0[1-3]", 2, true}, {"Camera_0[1-3]", 4, false}, {"Camera_.*", 10, true},
        {"", 1, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pattern);
        nlohmann::json json = {{"type", "CameraNameTrigger"}, {"camera", c.pattern}};
        EXPECT_EQ(CreateTrigger(json, Manager())->Evaluate(Camera(c.camera), true, false), c.holds);
    }
    EXPECT_FALSE(Make(R"({"type": "CameraNameTrigger"})")->Evaluate(nullptr, true, false));
}

TEST_F(InteractionTest, AVisibilityTriggerSeesAnEarlierObjectsChangeOfVisibilityAFrameLate)
{
    StartWith(R"([
        {"name": "Watcher", "triggers": [{"type": "VisibilityTrigger", "object": "A_mesh"}],
         "action": {"type": "SimpleAnimation", "objects": ["B"], "cycled": true}},
        {"name": "Shower", "triggers": [{"type": "Always"}], "action": {"type": "ChangeVisibility", "show": ["A"]}}
    ])");
    EXPECT_FALSE(EntityShown("A_mesh")) << "a shown object rests hidden from the load on";
    UseCamera(1);
    Frame();
    EXPECT_TRUE(EntityShown("A_mesh"));
    EXPECT_FALSE(Object("Watcher")->IsFired());
    Frame();
    EXPECT_TRUE(Object("Watcher")->IsFired());
}

TEST_F(InteractionTest, OnlyTheFirstTriggerOfAnObjectHasTuningKeys)
{
    Start({});
    TuningControl tuning; // outlives the object's links
    const auto object = CameraInteractionSystem::CreateInteractiveObject(nlohmann::json::parse(R"({"name": "Two",
        "triggers": [{"type": "Always", "probability": 40}, {"type": "RadiusTrigger", "object": "A"}]})"),
                                                                         Manager());
    object->AddToTuning(&tuning, "X");
    EXPECT_FLOAT_EQ(tuning.GetParameter("X.Trigger.Probability", 0.0f).Value, 40.0f);
    EXPECT_FALSE(tuning.HasParameter("X.Trigger.Radius"));
}

TEST_F(InteractionTest, UnknownTriggersAndElementsThatAreNoObjectsAreDropped)
{
    Start({});
    EXPECT_EQ(Make(R"({"type": "always"})"), nullptr);
    EXPECT_EQ(Make(R"({"interval": 2})"), nullptr);
    EXPECT_EQ(Make(R"("Always")"), nullptr);
    EXPECT_NE(Make(R"({"type": "Always", "interval": "2"})"), nullptr);
}

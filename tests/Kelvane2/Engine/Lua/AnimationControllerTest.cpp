#include "ScriptTestScene.h"

#include <AnimationController.h>
#include <AnimationStartParameters.h>
#include <CGlobalTimer.h>
#include <NodeObject.h>
#include <ObjectManager.h>
#include <SceneFileBuilder.h>
#include <UnitController.h>

#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <gtest/gtest.h>

namespace
{
// A node "Mover" whose scene-file track runs x from 0 to 30 over the first
// second (30 frames of 1/30 s) and whose own range is 500 to 1000 ms.
class AnimationControllerTest : public ::testing::Test
{
protected:
    AnimationControllerTest()
    {
        SceneFileBuilder builder;
        ScenePack::GeomObject& mover = builder.AddNode("Mover", "", SceneFileBuilder::Translation(0, 0, 0));
        SceneFileBuilder::AddFrame(*mover.mutable_object(), 1000, SceneFileBuilder::Translation(30, 0, 0));
        mover.mutable_object()->set_animtimestart(500);
        mover.mutable_object()->set_animtimeend(1000);
        m_Scene.LoadScene(builder);
    }

    NodeObject* Mover() const
    {
        return ObjectManager::getSingleton().GetNodeObject(m_Scene.GetSceneManager()->getSceneNode("Mover"));
    }
    float MoverX() const { return m_Scene.GetSceneManager()->getSceneNode("Mover")->getPosition().x; }

    // A controller whose script holds the mover's object as "mover".
    std::unique_ptr<UnitController> StartWithMover(const std::string& body = "")
    {
        return m_Scene.StartWith("mover = Proxy:GetScene():GetObject('Mover')\n" + body);
    }

    ScriptTestScene m_Scene;
};
}

TEST_F(AnimationControllerTest, TheLengthFollowsFramesAndSpeed)
{
    AnimationController controller;
    AnimationController::Animation walk;
    walk.Name = "Walk";
    walk.SceneObject = Mover();
    walk.StartFrame = 0;
    walk.EndFrame = 30;
    walk.Speed = 2.0f;
    controller.AddAnimation(walk);
    EXPECT_FLOAT_EQ(0.5f, controller.GetAnimationLength("Walk"));
    EXPECT_FLOAT_EQ(0.0f, controller.GetAnimationLength("Run"));
    EXPECT_TRUE(m_Scene.Logged("Error at function AnimationController::GetAnimationLength no animation with name \"Run\"."));
}

TEST_F(AnimationControllerTest, SentinelFramesPlayTheRangeOfTheSceneFile)
{
    struct Case
    {
        const char* frames;
        float xAfterAQuarterSecond;
    };
    // Frames 0 to 30 play from the track's start; the sentinels from 500 ms.
    const Case cases[] = {{"0, 30", 7.5f}, {"-10000000, -10000001", 22.5f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.frames);
        std::unique_ptr<UnitController> controller =
            StartWithMover(std::string("mover:AddAnimation('Range', ") + c.frames + ")\n" +
                           "mover:StartAnimation('Range', 1, false, false)\n");
        ASSERT_TRUE(controller->IsInitialized());
        for (int frame = 0; frame < 15; ++frame)
            m_Scene.Frame(*controller);
        EXPECT_NEAR(c.xAfterAQuarterSecond, MoverX(), 0.01f);
    }
}

TEST_F(AnimationControllerTest, AnEntryCountsAsStartedOnlyOnceTheControllerStartedOne)
{
    std::unique_ptr<UnitController> controller = StartWithMover("mover:AddAnimation('Walk', 0, 30)\n");
    Mover()->StartAnimation(0, 1000, 0.0f, 1.0f, -1, false, false);
    ASSERT_EQ("", ScriptTestScene::Run(*controller, "before = mover:IsAnimationStarted('Walk')"));
    ASSERT_EQ("", ScriptTestScene::Run(*controller, "mover:StartUnblockedAnimation('Walk', -1, false, false)"
                                                    " after = mover:IsAnimationStarted('Walk')"));
    EXPECT_EQ("", ScriptTestScene::Run(*controller, "assert(before == false and after == true)"));
}

TEST_F(AnimationControllerTest, StopFreezesTheNodeWhereItStands)
{
    std::unique_ptr<UnitController> controller = StartWithMover(R"(
mover:AddAnimation('Walk', 0, 30)
mover:StartAnimation('Walk', -1, false, false)
)");
    for (int frame = 0; frame < 6; ++frame)
        m_Scene.Frame(*controller);
    ASSERT_EQ("", ScriptTestScene::Run(*controller, "mover:StopAnimation('Walk', true)"));
    const float stopped = MoverX();
    EXPECT_GT(stopped, 0.0f);
    for (int frame = 0; frame < 6; ++frame)
        m_Scene.Frame(*controller);
    EXPECT_FLOAT_EQ(stopped, MoverX());
}

TEST_F(AnimationControllerTest, BadScriptArgumentsAreLogged)
{
    struct Case
    {
        const char* call;
        const char* line;
    };
    const Case cases[] = {
        {"mover:StopAnimation('Walk')", "Units Error: bad parameters at function AnimationController::Stop"},
        {"mover:StartAnimation('Walk', -1, false)", "Units Error: bad parameters at function AnimationController::Start"},
        {"mover:AddAnimation('Walk', 'first', 30)",
         "Units Error: bad parameters at function AnimationController::AddAnimation"},
        {"mover:StartAnimation('Run', -1, false, false)",
         "Error at function AnimationController::Start no animation with given name \"Run\"."},
        {"mover:IsAnimationStarted('Run')",
         "ERROR: At function AnimationController::IsAnimationStarted trying to get status of unknown animation \"Run\"."},
    };
    std::unique_ptr<UnitController> controller = StartWithMover("mover:AddAnimation('Walk', 0, 30)\n");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.call);
        EXPECT_EQ("", ScriptTestScene::Run(*controller, c.call));
        EXPECT_TRUE(m_Scene.Logged(c.line));
    }
}

TEST_F(AnimationControllerTest, AParameterRecordStartsAndTakesTheStartTime)
{
    AnimationController controller;
    AnimationController::Animation walk;
    walk.Name = "Walk";
    walk.SceneObject = Mover();
    walk.EndFrame = 30;
    controller.AddAnimation(walk);

    AnimationStartParameters empty;
    EXPECT_FALSE(controller.Start(empty));
    EXPECT_TRUE(m_Scene.Logged("Error at function AnimationController::Start wrong animation parameters."));

    m_Scene.GetClock().total += 2.0;
    AnimationStartParameters parameters;
    parameters.AnimationName = "Walk";
    // Under 5 ms of blending the node starts plainly.
    parameters.BlendTime = 0.001f;
    ASSERT_TRUE(controller.Start(parameters));
    EXPECT_FLOAT_EQ(2.0f, parameters.StartTime);
    EXPECT_EQ("Walk", controller.GetCurrentAnimation()->Name);
    EXPECT_TRUE(controller.IsAnimationStarted("Walk"));
}

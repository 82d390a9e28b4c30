// The haunted garden's figures on its kit: the walking units with their
// tuned speeds, the skeletons' heads with their bones and shared keys, and
// the fifteen rigs that the animation script drives, and the lighthouse
// skeleton that loops on through its interaction.
#include "NightharrowScene.h"

#include "Nightharrow/Interactions/SkeletonAnimationAction.h"

#include <Common/CameraInteraction/InteractiveObject.h>

#include <AnimationController.h>
#include <CUnit.h>
#include <LuaSandbox.h>
#include <NodeObject.h>
#include <ObjectManager.h>
#include <UnitManager.h>

#include <OgreBone.h>
#include <OgreEntity.h>
#include <OgreMaterial.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSkeletonInstance.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>

#include <gtest/gtest.h>
#include <lua.hpp>

#include <map>
#include <string>

namespace
{
class NightharrowFiguresTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Garden = new Nightharrow();
        m_Harness = LoadGarden(m_Garden);
        ASSERT_NE(nullptr, m_Harness);
    }

    const Nightharrow3D::GardenFigures& Figures() const { return m_Garden->GetFigures(); }
    Ogre::SceneManager* Scene() const { return m_Garden->sceneManager; }

    // The units by their "OrigName".
    std::map<std::string, CUnit*> Units() const
    {
        std::map<std::string, CUnit*> units;
        for (CUnit* unit : Figures().GetUnitController()->GetUnitManager()->GetUnits())
            if (const std::string* name = unit->FindVariable("OrigName"))
                units[*name] = unit;
        return units;
    }

    Nightharrow* m_Garden = nullptr;
    std::unique_ptr<SceneHarness> m_Harness;
};
}

TEST_F(NightharrowFiguresTest, UnitsStartHiddenWalkOnceShownAndTakeTheirTunedSpeedAtOnce)
{
    ASSERT_NE(nullptr, Figures().GetUnitController());
    EXPECT_TRUE(Figures().GetUnitController()->IsInitialized());
    EXPECT_TRUE(Scene()->hasSceneNode("UnitMatrixObject"));
    std::map<std::string, CUnit*> units = Units();
    ASSERT_EQ(3u, units.size());
    CUnit* witch = units.at("Witch");
    CUnit* spider = units.at("FatSpider");

    // The values' speeds over their reference speeds set the walk's rate.
    EXPECT_FLOAT_EQ(140.0f, witch->GetSpeed());
    const AnimationController::Animation* walk = witch->GetAnimationController().FindAnimation("Walk");
    const AnimationController::Animation* run = witch->GetAnimationController().FindAnimation("Run");
    ASSERT_NE(nullptr, walk);
    ASSERT_NE(nullptr, run);
    EXPECT_FLOAT_EQ(140.0f / 120.0f, walk->Speed);
    m_Garden->tuning.SetParameter("Units.People.Speeds.Witch", 60.0f);
    EXPECT_FLOAT_EQ(60.0f, witch->GetSpeed());
    EXPECT_FLOAT_EQ(0.5f, walk->Speed);
    EXPECT_FLOAT_EQ(0.5f, run->Speed);
    EXPECT_FLOAT_EQ(180.0f, units.at("Imp")->GetSpeed()) << "another name keeps its own";
    // The spider walks only.
    EXPECT_EQ(nullptr, spider->GetAnimationController().FindAnimation("Run"));
    m_Garden->tuning.SetParameter("Units.People.Speeds.FatSpider", 45.0f);
    EXPECT_FLOAT_EQ(0.5f, spider->GetAnimationController().FindAnimation("Walk")->Speed);

    // Each draws with the skinned templates (the witch, matched again by the
    // animated figures, ends with the lit skin).
    const auto vertexProgram = [this](const std::string& entity) {
        return Scene()->getEntity(entity)->getSubEntity(0)->getMaterial()->getTechnique(0)->getPass(0)->getVertexProgramName();
    };
    EXPECT_EQ("Nightharrow/SkinnedVertex", vertexProgram("Unit_witch01"));
    EXPECT_EQ("Nightharrow/SkinnedVertex", vertexProgram("Spider_fat_mesh_02"));
    EXPECT_EQ("Nightharrow/SkinnedVertex", vertexProgram("Wolf_growl_01"));

    // Hidden as made; the script's walk shows them and moves them on.
    EXPECT_FALSE(witch->GetEntity()->isVisible());
    const Ogre::Vector3 from = witch->GetSceneNode()->_getDerivedPosition();
    m_Harness->Frame(30);
    EXPECT_TRUE(witch->GetEntity()->isVisible());
    EXPECT_GT(witch->GetSceneNode()->_getDerivedPosition().distance(from), 10.0f);
    EXPECT_TRUE(m_Harness->Log().LinesStartingWith("Error").empty());
}

TEST_F(NightharrowFiguresTest, SkeletonHeadsDriveTheirBonesAndShareTheirKeysButTheLighthouses)
{
    const std::vector<Nightharrow3D::GardenFigures::Head>& heads = Figures().GetHeads();
    ASSERT_EQ(2u, heads.size());
    std::map<std::string, const Nightharrow3D::GardenFigures::Head*> byName;
    for (const auto& head : heads)
        byName[head.node->getName()] = &head;
    const auto* lighthouse = byName.at("Skeleton05_metarig#spine.004");
    const auto* grave = byName.at("Skeleton01_metarig#spine.004");
    EXPECT_EQ(Scene()->getEntity("Skeleton05")->getSkeleton()->getBone("Skeleton05_metarig#spine.004"),
              lighthouse->bone);
    ASSERT_NE(nullptr, grave->bone);

    // One set of keys for every head but the lighthouse skeleton's.
    m_Garden->tuning.SetParameter("SkeletonHeads.CameraDistance", 123.0f);
    EXPECT_EQ(123.0f, m_Garden->tuning.GetParameter("SkeletonHeads.CameraDistance", 0.0f).Value);
    EXPECT_NE(123.0f, m_Garden->tuning.GetParameter("LighthouseSkeletonHead.CameraDistance", 0.0f).Value);

    // A head whose skeleton stands still starts each frame from its resting
    // pose; its bone follows the node.
    NodeObject* rig = ObjectManager::getSingleton().GetNodeObject(Scene()->getSceneNode("Skeleton01_metarig"));
    rig->StopAnimation();
    const Ogre::Quaternion rest = grave->node->getInitialOrientation();
    grave->node->roll(Ogre::Radian(1.0f));
    m_Harness->Frame();
    EXPECT_TRUE(grave->node->getOrientation().equals(rest, Ogre::Radian(0.01f)));
    EXPECT_TRUE(grave->bone->getOrientation().equals(grave->node->getOrientation(), Ogre::Radian(1e-4f)));
}

TEST_F(NightharrowFiguresTest, FifteenRigsRunTheirScriptsEveryRecordInPlace)
{
    const auto& animations = Figures().GetObjectAnimations();
    ASSERT_EQ(15u, animations.size());
    size_t scripted = 0;
    for (const CObjectAnimation& animation : animations)
    {
        ASSERT_NE(nullptr, animation.m_Object);
        EXPECT_TRUE(animation.m_Active);
        scripted += animation.m_Commands.empty() ? 0 : 1;
    }
    EXPECT_EQ(13u, scripted) << "the walking witch and imp follow their walk alone";
    NodeObject* stirring = ObjectManager::getSingleton().GetNodeObject(Scene()->getSceneNode("Unit_witch02_Bip01"));
    m_Harness->Frame(60);
    EXPECT_TRUE(stirring->IsAnimationStarted(true));
    EXPECT_TRUE(m_Harness->Log().LinesStartingWith("UnitAnimations.txt").empty());
}

TEST_F(NightharrowFiguresTest, EveryCameraChangeReachesTheUnitsScript)
{
    lua_State* script = Figures().GetUnitController()->GetLuaState();
    ASSERT_NE(nullptr, script);
    ResetScriptBudget(script);
    ASSERT_EQ(0, luaL_dostring(script, "function Proxy:CameraChanged() changes = (changes or 0) + 1 end"));
    const auto changes = [script] {
        lua_getglobal(script, "changes");
        const double count = lua_tonumber(script, -1);
        lua_pop(script, 1);
        return count;
    };
    for (const char* camera : {"Camera03_s_15", "Camera04_s_15"})
        ASSERT_TRUE(m_Garden->SetCurrentCamera(Scene()->getCamera(camera))) << camera;
    EXPECT_EQ(2.0, changes());
    EXPECT_TRUE(m_Harness->Log().LinesStartingWith("LUA").empty());
}

TEST_F(NightharrowFiguresTest, TheLighthouseSkeletonKeepsLoopingThroughCameraChangesAndAfterItsPlay)
{
    // The lighthouse skeleton is also an interaction's: a camera change resets
    // the interaction, and the skeleton loops on as set up.
    NodeObject* rig = ObjectManager::getSingleton().GetNodeObject(Scene()->getSceneNode("Skeleton05_metarig"));
    for (const char* camera : {"Camera03_s_15", "Camera04_s_15"})
    {
        ASSERT_TRUE(m_Garden->SetCurrentCamera(Scene()->getCamera(camera))) << camera;
        m_Harness->Frame();
        EXPECT_TRUE(rig->IsAnimationStarted(true)) << camera;
    }
    // Its own play for the camera ends in the loop again.
    Nightharrow3D::SkeletonAnimationAction* action = nullptr;
    for (const auto& [id, interactive] : m_Garden->GetInteractions().GetObjects())
        if (interactive->GetName() == "LighthouseSkeleton")
            action = dynamic_cast<Nightharrow3D::SkeletonAnimationAction*>(interactive->GetAction());
    ASSERT_NE(nullptr, action);
    ASSERT_TRUE(action->Start(true));
    m_Harness->Frame(100);
    EXPECT_FALSE(action->Update(true)) << "ninety frames played once";
    EXPECT_TRUE(rig->IsAnimationStarted(true));
}

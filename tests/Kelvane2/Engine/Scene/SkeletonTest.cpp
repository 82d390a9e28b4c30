#include "LogCapture.h"

#include <CSkeleton.h>
#include <CSkeletonManager.h>
#include <EngineException.h>
#include <EngineTestRoot.h>

#include "Scene.pb.h"

#include <OgreBone.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSkeletonManager.h>

#include <gtest/gtest.h>

#include <memory>

namespace
{
class SkeletonTest : public testing::Test
{
protected:
    SkeletonTest()
        : m_SceneManager(Ogre::Root::getSingleton().createSceneManager())
        , m_Skeletons(std::make_unique<CSkeletonManager>())
    {
    }

    Ogre::SceneNode* AddNode(const std::string& name, Ogre::SceneNode* parent = nullptr,
                             const Ogre::Vector3& position = Ogre::Vector3::ZERO)
    {
        if (!parent)
            parent = m_SceneManager->getRootSceneNode();
        return parent->createChildSceneNode(name, position);
    }

    // Registers the bones (name, index) for the mesh "Man_mesh" and builds it.
    CSkeleton* Build(const std::vector<std::pair<std::string, int>>& bones)
    {
        ScenePack::Mesh mesh;
        for (const auto& entry : bones)
        {
            ScenePack::Bone* bone = mesh.add_bone();
            bone->set_name(entry.first);
            bone->set_index(entry.second);
        }
        CSkeleton::RegisterBones(mesh, "Man_mesh");
        CSkeleton* skeleton = m_Skeletons->Find("Man_mesh");
        skeleton->Build(m_SceneManager);
        return skeleton;
    }

    static std::string UserString(Ogre::Node* node, const char* key)
    {
        const Ogre::Any& value = node->getUserObjectBindings().getUserAny(key);
        return value.has_value() ? Ogre::any_cast<std::string>(value) : std::string("<none>");
    }

    EngineTestRoot m_Engine;
    Ogre::SceneManager* m_SceneManager;
    std::unique_ptr<CSkeletonManager> m_Skeletons;
};
}

TEST_F(SkeletonTest, BonesUnderTheSceneRootHangBelowRootBone)
{
    Ogre::SceneNode* hips = AddNode("Hips", nullptr, Ogre::Vector3(0, 1, 0));
    AddNode("Spine", hips, Ogre::Vector3(0, 0.5f, 0));
    LogCapture log;

    CSkeleton* skeleton = Build({{"Hips", 0}, {"Spine", 1}});

    const Ogre::SkeletonPtr& result = skeleton->skeleton;
    ASSERT_TRUE(result);
    EXPECT_EQ(result->getNumBones(), 3u);
    EXPECT_EQ(result->getBone("Root_bone")->getHandle(), 2);
    EXPECT_EQ(result->getBone("Hips")->getHandle(), 0);
    EXPECT_EQ(result->getBone("Spine")->getParent(), result->getBone("Hips"));
    EXPECT_EQ(result->getBone("Hips")->getParent(), result->getBone("Root_bone"));
    ASSERT_EQ(result->getRootBones().size(), 1u);
    EXPECT_EQ(result->getRootBones().front()->getName(), "Root_bone");
    EXPECT_EQ(result->getBone("Spine")->getPosition(), Ogre::Vector3(0, 0.5f, 0));
    EXPECT_EQ(skeleton->boneSlots[1].node, m_SceneManager->getSceneNode("Spine"));

    Ogre::SceneNode* root = m_SceneManager->getRootSceneNode();
    EXPECT_EQ(UserString(root, "BoneName"), "Root_bone");
    EXPECT_EQ(UserString(root, "EntityName"), "Man");
    EXPECT_EQ(UserString(hips, "BoneName"), "Hips");
    for (const std::string& line : log.Lines())
        EXPECT_EQ(line.find("created bone"), std::string::npos) << line;
}

TEST_F(SkeletonTest, NodeBetweenTwoBonesBecomesABone)
{
    Ogre::SceneNode* hips = AddNode("Hips");
    Ogre::SceneNode* chest = AddNode("Chest", hips);
    AddNode("Spine", chest);
    LogCapture log;

    const Ogre::SkeletonPtr& result = Build({{"Hips", 0}, {"Spine", 1}})->skeleton;

    ASSERT_TRUE(result->hasBone("Chest"));
    EXPECT_EQ(result->getBone("Chest")->getHandle(), 3);
    EXPECT_EQ(result->getBone("Spine")->getParent(), result->getBone("Chest"));
    EXPECT_EQ(result->getBone("Chest")->getParent(), result->getBone("Hips"));
    EXPECT_EQ(std::count(log.Lines().begin(), log.Lines().end(), "Man_mesh: created bone Chest."), 1);
    EXPECT_EQ(UserString(chest, "BoneName"), "Chest");
}

TEST_F(SkeletonTest, SeparateChainsWarnAndBothHangBelowRootBone)
{
    Ogre::SceneNode* left = AddNode("LeftRig", AddNode("Rig"));
    Ogre::SceneNode* right = AddNode("RightRig", m_SceneManager->getSceneNode("Rig"));
    AddNode("LeftArm", left);
    AddNode("RightArm", right);
    AddNode("Man");
    LogCapture log;

    const Ogre::SkeletonPtr& result = Build({{"LeftArm", 0}, {"RightArm", 1}})->skeleton;

    // LeftRig and RightRig (depth 3) become bones, Rig (depth 2) does not.
    EXPECT_TRUE(result->hasBone("LeftRig"));
    EXPECT_TRUE(result->hasBone("RightRig"));
    EXPECT_FALSE(result->hasBone("Rig"));
    EXPECT_TRUE(log.Contains("WARNING: Couldn't recreate all missing bones for Man_mesh."));
    EXPECT_EQ(result->getBone("LeftRig")->getParent(), result->getBone("Root_bone"));
    EXPECT_EQ(result->getBone("RightRig")->getParent(), result->getBone("Root_bone"));
}

TEST_F(SkeletonTest, RootBonePlacesTheSkeletonRelativeToTheEntityNode)
{
    Ogre::SceneNode* rig = AddNode("Rig", nullptr, Ogre::Vector3(0, 2, 0));
    AddNode("Hips", rig);
    AddNode("Man", nullptr, Ogre::Vector3(1, 0, 0));

    Ogre::Bone* rootBone = Build({{"Hips", 0}})->skeleton->getBone("Root_bone");

    EXPECT_TRUE(rootBone->getPosition().positionEquals(Ogre::Vector3(-1, 2, 0))) << rootBone->getPosition();
    EXPECT_EQ(UserString(rig, "EntityName"), "Man");
}

TEST_F(SkeletonTest, WithoutEntityNodeRootBoneKeepsTheIdentity)
{
    AddNode("Hips", AddNode("Rig", nullptr, Ogre::Vector3(0, 2, 0)));

    Ogre::Bone* rootBone = Build({{"Hips", 0}})->skeleton->getBone("Root_bone");

    EXPECT_EQ(rootBone->getPosition(), Ogre::Vector3::ZERO);
    EXPECT_EQ(rootBone->getOrientation(), Ogre::Quaternion::IDENTITY);
}

// Bad bone tables raise the engine exception and leave no skeleton in OGRE.
TEST_F(SkeletonTest, BadBoneTablesRaiseAndCreateNothing)
{
    AddNode("Hips");
    struct Case
    {
        const char* what;
        std::vector<std::pair<std::string, int>> bones;
    };
    const Case cases[] = {
        {"bone without node", {{"Hips", 0}, {"Tail", 1}}},
        {"unnamed slot", {{"Hips", 0}, {"Hips2", 2}}},
        {"bone name twice", {{"Hips", 0}, {"Hips", 1}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        m_Skeletons.reset();
        m_Skeletons = std::make_unique<CSkeletonManager>();
        if (c.bones.back().first == "Hips2")
            AddNode("Hips2");
        EXPECT_THROW(Build(c.bones), Ogre::Exception);
        EXPECT_FALSE(Ogre::SkeletonManager::getSingleton().resourceExists("Man_mesh", "General"));
        EXPECT_FALSE(m_Skeletons->Find("Man_mesh")->skeleton);
    }

    ScenePack::Mesh mesh;
    ScenePack::Bone* bone = mesh.add_bone();
    bone->set_name("Hips");
    bone->set_index(300);
    EXPECT_THROW(CSkeleton::RegisterBones(mesh, "Man_mesh"), Ogre::Exception);
}

TEST_F(SkeletonTest, SecondBuildOfTheSameMeshRaises)
{
    AddNode("Hips");
    Build({{"Hips", 0}});
    try
    {
        Build({{"Hips", 0}});
        FAIL() << "no exception";
    }
    catch (const Ogre::Exception& exception)
    {
        EXPECT_EQ(GetEngineErrorCode(exception), ENGINE_ERR_DUPLICATE_ITEM);
    }
}

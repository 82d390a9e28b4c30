#include "LogCapture.h"

#include <EngineTestRoot.h>
#include <MeshUtil.h>
#include <SceneGraphUtil.h>

#include <OgreBillboardSet.h>
#include <OgreDefaultHardwareBufferManager.h>
#include <OgreEntity.h>
#include <OgreMaterialManager.h>
#include <OgreMeshManager.h>
#include <OgreRoot.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreTechnique.h>

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
class SceneGraphUtilTest : public ::testing::Test
{
protected:
    SceneGraphUtilTest()
        : m_Buffers(new Ogre::DefaultHardwareBufferManager())
    {
        // The prefab meshes live in software buffers; no render system is needed.
        Ogre::MaterialManager::getSingleton().initialise();
        Ogre::MeshManager::getSingleton()._initialise();
        m_Manager = Ogre::Root::getSingleton().createSceneManager();
        m_RootNode = m_Manager->getRootSceneNode();
    }
    ~SceneGraphUtilTest() override
    {
        Ogre::Root::getSingleton().destroySceneManager(m_Manager);
        Ogre::MeshManager::getSingleton().removeAll();
    }

    Ogre::SceneNode* Node(const std::string& name, Ogre::SceneNode* parent = nullptr)
    {
        return (parent ? parent : m_RootNode)->createChildSceneNode(name);
    }
    Ogre::Entity* Cube(const std::string& name, Ogre::SceneNode* node)
    {
        Ogre::Entity* entity = m_Manager->createEntity(name, Ogre::SceneManager::PT_CUBE);
        node->attachObject(entity);
        return entity;
    }

    EngineTestRoot m_Engine;
    std::unique_ptr<Ogre::DefaultHardwareBufferManager> m_Buffers;
    Ogre::SceneManager* m_Manager = nullptr;
    Ogre::SceneNode* m_RootNode = nullptr;
};

std::vector<std::string> Names(const std::vector<Ogre::SceneNode*>& nodes)
{
    std::vector<std::string> names;
    for (Ogre::SceneNode* node : nodes)
        names.push_back(node->getName());
    return names;
}

TEST_F(SceneGraphUtilTest, FindSceneNodesMatchesWholeNamesParentFirst)
{
    Ogre::SceneNode* tree = Node("Tree1");
    Node("Tree_2", tree);
    Node("BigTree1");
    Node("Other", tree);
    EXPECT_EQ((std::vector<std::string>{"Tree1", "Tree_2"}), Names(FindSceneNodes("Tree.*")));
    Cube("TreeMesh", tree);
    Cube("Rock", tree);
    ASSERT_EQ(1u, FindEntities("Tree.*").size());
    EXPECT_EQ("TreeMesh", FindEntities("Tree.*")[0]->getName());
}

// Node names come from scene files; a long one must not exhaust the stack.
TEST_F(SceneGraphUtilTest, PatternsMatchNamesOfAnyLength)
{
    const std::string name = "Tree" + std::string(30000, 'x');
    Node(name);
    EXPECT_EQ((std::vector<std::string>{name}), Names(FindSceneNodes("Tree.*")));
}

TEST_F(SceneGraphUtilTest, DestroyEmptiesTheRootAndDetachesUnknownTypes)
{
    Ogre::SceneNode* parent = Node("Parent");
    Cube("Box", Node("Child", parent));
    Ogre::BillboardSet* billboards = m_Manager->createBillboardSet("Boards");
    parent->attachObject(billboards);
    m_Manager->createCamera("Cam")->detachFromParent();
    parent->attachObject(m_Manager->getCamera("Cam"));

    LogCapture log;
    DestroySceneNode(m_RootNode);
    EXPECT_EQ(0u, m_RootNode->numChildren());
    EXPECT_FALSE(m_Manager->hasEntity("Box"));
    EXPECT_FALSE(m_Manager->hasCamera("Cam"));
    EXPECT_TRUE(log.Contains("void __cdecl DestroySceneNode(class Ogre::SceneNode *): Can't destroy objects of type "
                             "\"BillboardSet\""));
    EXPECT_FALSE(billboards->isAttached());
    EXPECT_TRUE(m_Manager->hasBillboardSet("Boards"));
}

TEST_F(SceneGraphUtilTest, DestroyMatchingTakesTopNodesAndEntities)
{
    Ogre::SceneNode* keep = Node("Keep");
    Node("Drop1", keep);
    Node("Drop2");
    Cube("DropMesh", keep);
    DestroySceneNodesMatching("Drop.*");
    EXPECT_EQ((std::vector<std::string>{"Drop1"}), Names(FindSceneNodes("Drop.*")));
    EXPECT_FALSE(m_Manager->hasEntity("DropMesh"));
}

// Prefixes come from content: a character that means something in a pattern
// is only itself.
TEST_F(SceneGraphUtilTest, DestroyWithPrefixTakesThePrefixAsText)
{
    Ogre::SceneNode* keep = Node("Keep");
    Node("L(K_1");
    Node("L(K_2", keep);
    Cube("L(K_mesh", keep);
    Node("L(K");
    Node("LK_1");
    Node("L((K_1");
    DestroySceneNodesWithPrefix("L(K_");
    std::vector<std::string> left = Names(FindSceneNodes(".*"));
    std::sort(left.begin(), left.end());
    EXPECT_EQ((std::vector<std::string>{"Keep", "L((K_1", "L(K", "L(K_2", "LK_1"}), left) << "only top nodes go";
    EXPECT_FALSE(m_Manager->hasEntity("L(K_mesh"));
}

TEST_F(SceneGraphUtilTest, CloneCopiesNamesPropertiesAndChildren)
{
    Ogre::SceneNode* rock = Node("Rock");
    rock->setPosition(1, 2, 3);
    rock->getUserObjectBindings().setUserAny("EntityName", Ogre::Any(std::string("RockMesh")));
    rock->getUserObjectBindings().setUserAny("AnimStartTime", Ogre::Any(uint32_t(5)));
    Ogre::Entity* mesh = Cube("RockMesh", rock);
    mesh->setVisible(false);
    Node("Pebble", rock);

    Ogre::SceneNode* clone = CloneSceneNode(rock, nullptr, "_2", false);
    EXPECT_EQ("Rock_2", clone->getName());
    EXPECT_EQ(m_RootNode, clone->getParent());
    EXPECT_EQ(Ogre::Vector3(1, 2, 3), clone->getPosition());
    const Ogre::UserObjectBindings& bindings = clone->getUserObjectBindings();
    EXPECT_EQ("Rock", Ogre::any_cast<std::string>(bindings.getUserAny("ClonedObject")));
    EXPECT_EQ("RockMesh_2", Ogre::any_cast<std::string>(bindings.getUserAny("EntityName")));
    EXPECT_EQ(5u, Ogre::any_cast<uint32_t>(bindings.getUserAny("AnimStartTime")));
    auto* entity = static_cast<Ogre::Entity*>(clone->getAttachedObject(0));
    EXPECT_EQ("RockMesh_2", entity->getName());
    EXPECT_EQ("RockMesh", Ogre::any_cast<std::string>(entity->getUserObjectBindings().getUserAny("ClonedObject")));
    EXPECT_FALSE(entity->getVisible());
    EXPECT_EQ((std::vector<std::string>{"Pebble_2"}), Names(FindSceneNodes("Pebble_2", clone)));

    Ogre::SceneNode* moved = CloneSceneNode(rock, clone, "_3", false);
    EXPECT_EQ(clone, moved->getParent());
}

TEST_F(SceneGraphUtilTest, CommonParentOfNodeAndChild)
{
    Ogre::SceneNode* node = Node("Node");
    Ogre::SceneNode* child = Node("Child", node);
    Ogre::SceneNode* other = Node("Other");
    EXPECT_EQ(m_RootNode, FindCommonParent(node, child));
    EXPECT_EQ(node, FindCommonParent(child, node));
    EXPECT_EQ(m_RootNode, FindCommonParent(child, other));
    EXPECT_EQ(nullptr, FindCommonParent(child, nullptr));
    EXPECT_EQ(m_RootNode, FindCommonParent(node, node));
}

TEST_F(SceneGraphUtilTest, DepthBiasAndQueueGroupReachEveryPass)
{
    Ogre::MaterialPtr material = Ogre::MaterialManager::getSingleton().create("Biased", "General");
    Ogre::Technique* technique = material->createTechnique();
    technique->createPass();
    technique->createPass();
    Ogre::SceneNode* node = Node("Parent");
    Ogre::Entity* entity = Cube("Box", Node("Child", node));
    entity->setMaterial(material);
    SetDepthBiasRecursive(node, 0.5f);
    for (Ogre::Pass* pass : material->getTechnique(0)->getPasses())
    {
        EXPECT_FLOAT_EQ(-500000.0f, pass->getDepthBiasConstant());
        EXPECT_FLOAT_EQ(0.0f, pass->getDepthBiasSlopeScale());
    }
    SetRenderQueueGroupRecursive(node);
    EXPECT_EQ(56, entity->getRenderQueueGroup());
    SetRenderQueueGroupRecursive(node, 99);
    EXPECT_EQ(99, entity->getRenderQueueGroup()) << "a given group reaches the child's entity";
    ASSERT_EQ(1u, FindMaterials("Bias.*").size());
}

TEST_F(SceneGraphUtilTest, MeshBoundsAndRaycastUseTheNodeTransform)
{
    Ogre::SceneNode* node = Node("Box");
    node->setPosition(10, 0, 0);
    Ogre::Entity* entity = Cube("BoxMesh", node);
    EXPECT_EQ(Ogre::Vector3(-50 + 10, -50, -50), GetMeshWorldMin(entity));
    EXPECT_EQ(Ogre::Vector3(50 + 10, 50, 50), GetMeshWorldMax(entity));

    Ogre::Vector3 hit;
    ASSERT_TRUE(RaycastMovableObject(entity, Ogre::Ray(Ogre::Vector3(10, 0, 500), Ogre::Vector3(0, 0, -1)), hit));
    EXPECT_NEAR(50.0f, hit.z, 1e-3f);
    EXPECT_FALSE(RaycastMovableObject(entity, Ogre::Ray(Ogre::Vector3(500, 0, 500), Ogre::Vector3(0, 0, -1)), hit));

    Ogre::Entity* loose = m_Manager->createEntity("Loose", Ogre::SceneManager::PT_CUBE);
    EXPECT_EQ(Ogre::Vector3(3.4028235e38f), GetMeshWorldMin(loose));
}
}

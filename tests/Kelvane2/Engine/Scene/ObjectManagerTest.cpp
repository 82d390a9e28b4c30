#include "ObjectManager.h"

#include "EngineTestRoot.h"
#include "EntityObject.h"
#include "NodeObject.h"

#include <OgreEntity.h>
#include <OgreMeshManager.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <gtest/gtest.h>

namespace
{
// A root node with a child, a grandchild and an entity on the child, and a
// node elsewhere.
class ObjectManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Scene = Ogre::Root::getSingleton().createSceneManager();
        Ogre::MeshPtr mesh = Ogre::MeshManager::getSingleton().createManual("Empty", "General");
        mesh->_setBounds(Ogre::AxisAlignedBox(-1, -1, -1, 1, 1, 1));
        m_Parent = m_Scene->getRootSceneNode()->createChildSceneNode("Door");
        m_Child = m_Parent->createChildSceneNode("DoorLeft");
        m_Grandchild = m_Child->createChildSceneNode("Handle");
        m_Entity = m_Scene->createEntity("DoorMesh", mesh);
        m_Child->attachObject(m_Entity);
        m_Other = m_Scene->getRootSceneNode()->createChildSceneNode("Mill");

        ObjectManager::CreateInstance();
        ObjectManager::getSingleton().SetSceneManager(m_Scene);
    }

    void TearDown() override { ObjectManager::DestroyInstance(); }

    EngineTestRoot m_Root;
    Ogre::SceneManager* m_Scene = nullptr;
    Ogre::SceneNode* m_Parent = nullptr;
    Ogre::SceneNode* m_Child = nullptr;
    Ogre::SceneNode* m_Grandchild = nullptr;
    Ogre::SceneNode* m_Other = nullptr;
    Ogre::Entity* m_Entity = nullptr;
};
}

TEST_F(ObjectManagerTest, CreateInstanceKeepsAnExistingManager)
{
    ObjectManager* manager = ObjectManager::getSingletonPtr();
    ObjectManager::CreateInstance();
    EXPECT_EQ(ObjectManager::getSingletonPtr(), manager);
    EXPECT_EQ(manager->GetSceneManager(), m_Scene);
}

TEST_F(ObjectManagerTest, NodeObjectComesWithItsSubtreeAndEntities)
{
    ObjectManager& manager = ObjectManager::getSingleton();
    NodeObject* parent = manager.GetNodeObject(m_Parent);
    ASSERT_NE(parent, nullptr);
    EXPECT_EQ(parent->GetNode(), m_Parent);
    EXPECT_EQ(manager.GetNodeObject(m_Parent), parent);

    EXPECT_EQ(manager.GetNodeObjects().size(), 3u);
    EXPECT_EQ(manager.GetNodeObjects().count(m_Grandchild), 1u);
    EXPECT_EQ(manager.GetNodeObjects().count(m_Other), 0u);
    ASSERT_EQ(manager.GetEntityObjects().size(), 1u);
    EXPECT_EQ(manager.GetEntityObject(m_Entity), manager.GetEntityObjects().at(m_Entity));
    EXPECT_EQ(manager.GetEntityObject(m_Entity)->GetEntity(), m_Entity);
    EXPECT_EQ(manager.GetNodeObject(m_Child), manager.GetNodeObjects().at(m_Child));
}

TEST_F(ObjectManagerTest, DeletedObjectsLeaveTheMaps)
{
    ObjectManager& manager = ObjectManager::getSingleton();
    manager.GetNodeObject(m_Parent);
    delete manager.GetNodeObject(m_Child);
    delete manager.GetEntityObject(m_Entity);
    EXPECT_EQ(manager.GetNodeObjects().count(m_Child), 0u);
    EXPECT_EQ(manager.GetNodeObjects().size(), 2u);
    EXPECT_TRUE(manager.GetEntityObjects().empty());

    // Asked again, the node gets a fresh object.
    EXPECT_EQ(manager.GetNodeObject(m_Child)->GetNode(), m_Child);
}

TEST_F(ObjectManagerTest, DestroyInstanceDeletesEveryObjectAndTheManager)
{
    ObjectManager::getSingleton().GetNodeObject(m_Parent);
    ObjectManager::getSingleton().GetNodeObject(m_Other);
    ObjectManager::DestroyInstance();
    EXPECT_EQ(ObjectManager::getSingletonPtr(), nullptr);
    ObjectManager::DestroyInstance();

    // The scene graph itself is untouched.
    EXPECT_EQ(m_Child->getAttachedObject(0), m_Entity);

    ObjectManager::CreateInstance();
    EXPECT_TRUE(ObjectManager::getSingleton().GetNodeObjects().empty());
    EXPECT_TRUE(ObjectManager::getSingleton().GetEntityObjects().empty());
    EXPECT_EQ(ObjectManager::getSingleton().GetSceneManager(), nullptr);
}

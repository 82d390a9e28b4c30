// The pond's parts that need no loaded pond: editions, the pond row, the
// camera choice, the start fade and the pond's scene-graph helpers.
#include "Lotavane/Camera/CPondCameraSelector.h"
#include "Lotavane/Camera/CStartFade.h"
#include "Lotavane/Camera/PondCameras.h"
#include "Lotavane/Lotavane/LotavaneEditions.h"
#include "Lotavane/Pond/PondResources.h"

#include <CGlobalTimer.h>
#include <HeadlessSceneRoot.h>
#include <RandomGenerators.h>
#include <TestMesh.h>

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreMaterialManager.h>
#include <OgreMeshManager.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreTimer.h>

#include <gtest/gtest.h>

#include <algorithm>

using namespace Lotavane3D;

namespace
{
TEST(PondEditionsTest, SceneOptionChoosesAnEditionOrTheLitePond)
{
    const PondEdition first = EditionOf({{"scene", "1"}});
    EXPECT_EQ(first.pondNumber, 2);
    EXPECT_EQ(first.keyPrefix, "Lotavane_Brevaine");
    EXPECT_EQ(first.dragonfliesKey, "Lotavane_Brevaine_Dragonflies");
    EXPECT_TRUE(first.causticKey.empty());
    EXPECT_EQ(first.fishSkins, (std::vector<int>{1, 2, 11, 15, 10, 16, 17, 7, 9, 14}));
    EXPECT_EQ(EditionOf({{"scene", "3"}}).pondNumber, 6);
    EXPECT_EQ(EditionOf({{"scene", "4"}}).fishSkins.back(), 19);

    for (const char* scene : {"0", "5", "-3", "abc", "2x", ""})
    {
        const PondEdition lite = EditionOf({{"scene", scene}});
        EXPECT_TRUE(lite.IsLite()) << scene;
        EXPECT_EQ(lite.keyPrefix, "LotavaneLite") << scene;
        EXPECT_EQ(lite.causticKey, "LotavaneLite_Caustic") << scene;
        EXPECT_TRUE(lite.dragonfliesKey.empty()) << scene;
        EXPECT_TRUE(lite.fishSkins.empty()) << scene;
    }
    EXPECT_TRUE(EditionOf({}).IsLite());
}

TEST(PondEditionsTest, PondNumberChoosesARowModuloTheTable)
{
    const struct
    {
        const char* number;
        int row;
    } cases[] = {{"2", 2}, {"12", 2}, {"-1", 9}, {"", 0}, {"x", 0}, {"-1000", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(PondRowOf(10, c.number), c.row) << c.number;
    // An empty table chooses nothing instead of dividing by zero.
    EXPECT_EQ(PondRowOf(0, "2"), -1);
}

class PondSceneTest : public ::testing::Test
{
protected:
    Ogre::Camera* Camera(const std::string& name)
    {
        Ogre::Camera* camera = Scene()->createCamera(name);
        Scene()->getRootSceneNode()->createChildSceneNode()->attachObject(camera);
        return camera;
    }
    Ogre::SceneManager* Scene() const { return m_Root.GetSceneManager(); }

    HeadlessSceneRoot m_Root;
    Ogre::Timer m_Timer;
    CGlobalTimer m_Clock{&m_Timer};
};

TEST_F(PondSceneTest, PondCamerasAreCameraAndTwoCharactersInNameOrder)
{
    for (const char* name : {"CameraTop", "Camera10", "Camera02", "Camera1", "Camera01"})
        Camera(name);
    std::vector<std::string> names;
    for (Ogre::Camera* camera : CollectPondCameras(Scene()))
        names.push_back(camera->getName());
    EXPECT_EQ(names, (std::vector<std::string>{"Camera01", "Camera02", "Camera10"}));
}

TEST_F(PondSceneTest, BoundingBoxesAreHiddenByTheirNamesBeginning)
{
    const Ogre::MeshPtr mesh = MakeTexturedMesh("box", {Box(Ogre::Vector3(-1.0f), Ogre::Vector3(1.0f), "BaseWhite")});
    for (const char* name : {"Bbox", "Bbox_rock", "rockBbox"})
        Scene()->getRootSceneNode()->attachObject(Scene()->createEntity(name, mesh));
    HideBoundingBoxes(Scene());
    EXPECT_FALSE(Scene()->getEntity("Bbox")->getVisible());
    EXPECT_FALSE(Scene()->getEntity("Bbox_rock")->getVisible());
    EXPECT_TRUE(Scene()->getEntity("rockBbox")->getVisible());
}

TEST_F(PondSceneTest, DestroyingANodesContentFreesItsMeshesAndMaterialsButNotItsChildren)
{
    Ogre::MaterialManager::getSingleton().getByName("BaseWhite")->clone("PondStone");
    MakeTexturedMesh("stone", {Box(Ogre::Vector3(-1.0f), Ogre::Vector3(1.0f), "PondStone"),
                               Box(Ogre::Vector3(2.0f), Ogre::Vector3(3.0f), "PondStone")});
    Ogre::SceneNode* pond = Scene()->getRootSceneNode()->createChildSceneNode("Pond");
    pond->attachObject(Scene()->createEntity("Stone01", "stone"));
    Ogre::SceneNode* child = pond->createChildSceneNode("Reed");
    child->attachObject(Scene()->createEntity("Reed01", "stone"));

    std::vector<Ogre::SceneNode*> nodes;
    CollectNodes(pond, nodes);
    EXPECT_EQ(nodes, (std::vector<Ogre::SceneNode*>{pond, child}));
    std::vector<Ogre::Entity*> entities;
    CollectEntities(pond, entities);
    ASSERT_EQ(entities.size(), 2u);
    EXPECT_EQ(entities[1]->getName(), "Reed01");

    DestroyNodeContent(pond);
    EXPECT_FALSE(Scene()->hasSceneNode("Pond"));
    EXPECT_FALSE(Scene()->hasEntity("Stone01"));
    // The material shared by both sub-meshes went at the first, the mesh after its entity.
    EXPECT_FALSE(Ogre::MaterialManager::getSingleton().resourceExists("PondStone"));
    EXPECT_FALSE(Ogre::MeshManager::getSingleton().resourceExists("stone"));
    EXPECT_TRUE(Scene()->hasEntity("Reed01"));
}

TEST_F(PondSceneTest, AutomaticCamerasChangeEveryPeriodEvenlyAndNeverToThemselves)
{
    SharedRandom().seed(11);
    const std::vector<Ogre::Camera*> cameras = {Camera("Camera01"), Camera("Camera02"), Camera("Camera03")};
    CPondCameraSelector selector(cameras);
    EXPECT_NE(selector.CurrentIndex(), selector.NextIndex());
    std::vector<int> shown(3, 0);
    double now = 0.0;
    for (int change = 0; change < 1000; ++change)
    {
        const int before = selector.CurrentIndex();
        const int next = selector.NextIndex();
        m_Clock.SetTime(now += 19.5);
        selector.Update(20.0f);
        ASSERT_EQ(selector.CurrentIndex(), before) << "changed before the period was over";
        m_Clock.SetTime(now += 1.0);
        selector.Update(20.0f);
        ASSERT_EQ(selector.CurrentIndex(), next);
        ASSERT_NE(selector.CurrentIndex(), before);
        ++shown[selector.CurrentIndex()];
    }
    for (int count : shown)
        EXPECT_NEAR(count, 1000 / 3, 2);
}

TEST_F(PondSceneTest, StartFadeRisesFromBlackOverHalfTheBlackTime)
{
    CStartFade fade;
    fade.Start(4.0f);
    EXPECT_FLOAT_EQ(fade.Level(), 0.0f);
    m_Clock.SetTime(1.0);
    EXPECT_FLOAT_EQ(fade.Level(), 0.5f);
    m_Clock.SetTime(2.0);
    EXPECT_FLOAT_EQ(fade.Level(), 1.0f);
    m_Clock.SetTime(50.0);
    EXPECT_FLOAT_EQ(fade.Level(), 1.0f);

    CStartFade none;
    none.Start(0.0f);
    EXPECT_FLOAT_EQ(none.Level(), 1.0f);
}
}

#include "EffectScene.h"

#include <Common/Effects/Waterfall.h>
#include <Common/Effects/WaterfallSetup.h>
#include <Common/Effects/WaterSetup.h>
#include <Common/Effects/WatermillWater.h>

#include <QuadMesh.h>
#include <SceneFileBuilder.h>
#include <TestMesh.h>
#include <util.h>

#include <OgreEntity.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>

#include <gmock/gmock.h>

#include <fstream>

using ::testing::ElementsAre;

namespace
{
const char* kSmallTextures = "Water.ReflectionTexture.Hi.Width 256\n"
                             "Water.RefractionTexture.Hi.Width 256\n"
                             "Water.DepthTexture.Hi.Width 256\n";

std::vector<std::string> Names(const std::vector<Ogre::Entity*>& entities)
{
    std::vector<std::string> names;
    for (Ogre::Entity* entity : entities)
        names.push_back(entity->getName());
    return names;
}
}

class SceneWaterTest : public EffectSceneTest
{
protected:
    // A square entity of that name on a node of its own.
    Ogre::Entity* AddNamed(const std::string& name, const Ogre::Vector3& centre = Ogre::Vector3::ZERO)
    {
        MakeTexturedMesh(name, {Square(1000.0f, "BaseWhite")});
        Ogre::Entity* entity = Manager()->createEntity(name, name);
        Manager()->getRootSceneNode()->createChildSceneNode(centre)->attachObject(entity);
        return entity;
    }
};

TEST_F(SceneWaterTest, WithoutItsEntityTheWaterSaysSoOnceAndListsNothing)
{
    Load(kSmallTextures);
    WatermillWater water;
    EXPECT_FALSE(WaterSetup::Gardens().Apply(water, Manager(), m_Camera, &m_Scene->tuning));
    EXPECT_THAT(m_Harness->Log().LinesStartingWith("Error: object"), ElementsAre("Error: object Water01 not found."));
    EXPECT_FALSE(water.IsInitialized());
    EXPECT_TRUE(water.underwaterObjects.empty());
    EXPECT_TRUE(water.abovewaterObjects.empty());
    EXPECT_TRUE(water.skyObjects.empty());
}

TEST_F(SceneWaterTest, TheTownsWaterFillsItsListsHidesWhatOnlyItShowsAndMirrorsTheReflectionPack)
{
    std::ofstream("UnderwaterObjects.txt") << "Stone.*\n(bad\nUnderwater.*\n";
    SceneFileBuilder reflections;
    QuadMesh panel;
    panel.AddQuad({0, 0, 0}, {100, 0, 0}, {0, 0, 100});
    panel.AddTo(reflections, "Reflection_Skybox01", "BaseWhite");
    panel.AddTo(reflections, "Reflection_Hill01", "BaseWhite");
    ASSERT_TRUE(reflections.Write("WaterReflections.SSS"));
    Load(kSmallTextures);
    Ogre::Entity* surface = AddNamed("Water_01");
    for (const char* name : {"Stone01", "Underwater_Weed01", "Abovewater_Tree01", "Tree02"})
        AddNamed(name, Ogre::Vector3(0.0f, 0.0f, -500.0f));

    WatermillWater water;
    ASSERT_TRUE(WaterSetup::Town().Apply(water, Manager(), m_Camera, &m_Scene->tuning));
    EXPECT_TRUE(water.IsInitialized());
    EXPECT_EQ(52, surface->getRenderQueueGroup());
    EXPECT_EQ(water.GetMaterial(0), surface->getSubEntity(0)->getMaterial());
    // The file's equal line and the appended pattern both hide the weed.
    EXPECT_THAT(Names(water.underwaterObjects), ElementsAre("Stone01", "Underwater_Weed01", "Underwater_Weed01"));
    EXPECT_TRUE(Manager()->getEntity("Stone01")->isVisible());
    EXPECT_FALSE(Manager()->getEntity("Underwater_Weed01")->isVisible());
    EXPECT_THAT(Names(water.abovewaterObjects), ElementsAre("Abovewater_Tree01", "Reflection_Hill01"));
    EXPECT_FALSE(Manager()->getEntity("Abovewater_Tree01")->isVisible());
    EXPECT_TRUE(Manager()->getEntity("Tree02")->isVisible());
    ASSERT_THAT(Names(water.skyObjects), ElementsAre("Reflection_Skybox01"));
    Ogre::Entity* sky = water.skyObjects[0];
    EXPECT_FALSE(sky->isVisible());
    const Ogre::Pass* skyPass = sky->getSubEntity(0)->getMaterial()->getTechnique(0)->getPass(0);
    EXPECT_TRUE(skyPass->getFogOverride());
    EXPECT_EQ(Ogre::FOG_NONE, skyPass->getFogMode());

    EXPECT_THAT(m_Harness->Log().LinesStartingWith("UnderwaterObjects.txt:2: not a valid expression, skipped: \"(bad\""),
                ::testing::SizeIs(1));
    EXPECT_THAT(m_Harness->Log().LinesStartingWith("Water: AbovewaterObjects.txt not found"), ::testing::SizeIs(1));
}

TEST_F(SceneWaterTest, AHidingPrefixHidesEveryPatternThatBeginsWithItAndSkyNamesGoToTheSky)
{
    std::ofstream("UnderwaterObjects.txt") << "Underwater_Rock.*\nFish.*\n";
    std::ofstream("AbovewaterObjects.txt") << "Abovewater_all_Skybox_01\n";
    Load(kSmallTextures);
    AddNamed("Water01");
    for (const char* name : {"Underwater_Rock01", "Fish01", "Abovewater_all_Skybox_01"})
        AddNamed(name, Ogre::Vector3(0.0f, 0.0f, -500.0f));
    WaterSetup setup = WaterSetup::Vantscroft();
    setup.abovewaterSkyPattern = "Abovewater_all_Skybox_01";
    setup.reflectionsPack = false;
    WatermillWater water;
    ASSERT_TRUE(setup.Apply(water, Manager(), m_Camera, &m_Scene->tuning));
    EXPECT_THAT(Names(water.underwaterObjects), ElementsAre("Underwater_Rock01", "Fish01", "Underwater_Rock01"));
    EXPECT_FALSE(Manager()->getEntity("Underwater_Rock01")->isVisible());
    EXPECT_TRUE(Manager()->getEntity("Fish01")->isVisible());
    EXPECT_THAT(Names(water.skyObjects), ElementsAre("Abovewater_all_Skybox_01"));
    EXPECT_TRUE(water.abovewaterObjects.empty());
}

TEST_F(SceneWaterTest, OnlyTheHiddenAbovewaterSkyboxesOfQuillsteadGoToTheSky)
{
    std::ofstream("AbovewaterObjects.txt") << "Skybox01\n";
    Load(kSmallTextures);
    AddNamed("Water01");
    ASSERT_TRUE(Manager()->hasEntity("Skybox01")) << "the framework's sky";
    for (const char* name : {"Abovewater_Skybox02", "Abovewater_Hill01", "Duck01"})
        AddNamed(name, Ogre::Vector3(0.0f, 0.0f, 500.0f));
    WatermillWater water;
    ASSERT_TRUE(WaterSetup::Quillstead().Apply(water, Manager(), m_Camera, &m_Scene->tuning));
    // The file's skybox is mirrored as an object, the way the cottages list it.
    EXPECT_THAT(Names(water.abovewaterObjects), ElementsAre("Skybox01", "Abovewater_Hill01", "Duck01"));
    EXPECT_THAT(Names(water.skyObjects), ElementsAre("Abovewater_Skybox02"));
    EXPECT_TRUE(Manager()->getEntity("Skybox01")->isVisible());
    EXPECT_FALSE(Manager()->getEntity("Abovewater_Skybox02")->isVisible());
    EXPECT_FALSE(Manager()->getEntity("Abovewater_Hill01")->isVisible());
    EXPECT_TRUE(Manager()->getEntity("Duck01")->isVisible());
}

TEST_F(SceneWaterTest, AWaterfallGetsItsSurfacesFoamsAndTheObjectsSeenThroughIt)
{
    std::ofstream("Underwater.txt") << "Rock.*\n";
    Load(kSmallTextures);
    for (const char* name : {"Water_middle01", "Water_middle_foam01", "Rock01", "Underwater_middle01"})
        AddNamed(name);
    WaterfallSetup setup;
    setup.surfaces = {{"Water_middle01", "Water_middle."}, {"Waterfall_01", "Waterfall."}};
    setup.foams = {{"Water_middle_foam01", "Water_middle.", true}};
    setup.underwaterFile = "Underwater.txt";
    setup.hiddenPattern = "Underwater_middle.*";
    Waterfall waterfall;
    setup.Apply(waterfall, Manager(), &m_Scene->tuning);
    EXPECT_THAT(Names(waterfall.GetWaterfallEntities()), ElementsAre("Water_middle01"));
    EXPECT_THAT(Names(waterfall.GetFoamEntities()), ElementsAre("Water_middle_foam01"));
    EXPECT_THAT(Names(waterfall.refractionObjects), ElementsAre("Rock01", "Underwater_middle01"));
    EXPECT_TRUE(Manager()->getEntity("Rock01")->isVisible());
    EXPECT_FALSE(Manager()->getEntity("Underwater_middle01")->isVisible());
}

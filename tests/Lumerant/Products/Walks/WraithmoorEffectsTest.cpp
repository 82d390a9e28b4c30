// The haunted walk's effects on its kit: flames and halos, the glow's
// objects and occluders, the cauldron's brew and steam, the leaf falls and
// the fireflies.
#include "WraithmoorWalk.h"

#include "Walks/Wraithmoor/AdvancedGlow.h"

#include <CGlow.h>
#include <MaxNoiseModifier.h>

#include <Common/Effects/LeafFall/LeafFall.h>

#include <OgreCamera.h>
#include <OgrePass.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>
#include <OgreTextureUnitState.h>

#include <gtest/gtest.h>

#include <set>

using WraithmoorEffectsTest = WraithmoorTest;

namespace
{
Ogre::Pass* FirstPass(Ogre::Entity* entity)
{
    return entity->getSubEntity(0)->getMaterial()->getTechnique(0)->getPass(0);
}
}

TEST_F(WraithmoorEffectsTest, FlamesFlickerOnTheirOwnAndHalosAddTheirLight)
{
    auto harness = LoadWraithmoor();
    ASSERT_TRUE(harness);
    Ogre::SceneManager* scene = WraithmoorOf(*harness).sceneManager;
    std::set<std::pair<std::string, float>> starts;
    for (const char* name : {"bb_Torch_flame01", "Emberlow_fire02"})
    {
        Ogre::Entity* flame = scene->getEntity(name);
        EXPECT_EQ(55, flame->getRenderQueueGroup()) << name;
        EXPECT_EQ(std::string(name) + "_material", flame->getSubEntity(0)->getMaterialName());
        Ogre::Pass* pass = FirstPass(flame);
        EXPECT_FALSE(pass->getDepthWriteEnabled()) << name;
        EXPECT_EQ(Ogre::FOG_NONE, pass->getFogMode()) << name;
        const Ogre::TextureUnitState* unit = pass->getTextureUnitState(0);
        ASSERT_EQ(4u, unit->getNumFrames()) << name;
        const float fps = static_cast<float>(unit->getNumFrames()) / unit->getAnimationDuration();
        EXPECT_GE(fps, 20.0f) << name;
        EXPECT_LE(fps, 30.0f) << name;
        starts.insert({unit->getFrameTextureName(0), fps});
    }
    EXPECT_EQ(2u, starts.size()) << "each flame its own start and rate";

    Ogre::Entity* halo = scene->getEntity("bb2_Torch_halo01");
    EXPECT_EQ(56, halo->getRenderQueueGroup());
    EXPECT_EQ("Wraithmoor/Halo", halo->getSubEntity(0)->getMaterialName()) << "shared, not copied";
    EXPECT_FALSE(FirstPass(halo)->getDepthWriteEnabled());

    Ogre::Entity* bracket = scene->getEntity("bb_Torch_halo01");
    EXPECT_NE(55, bracket->getRenderQueueGroup());
    EXPECT_NE(56, bracket->getRenderQueueGroup());
    EXPECT_EQ("Iron 01", bracket->getSubEntity(0)->getMaterialName());
}

TEST_F(WraithmoorEffectsTest, TheListedObjectsGlowAndEverythingButBillboardsHidesThem)
{
    auto harness = LoadWraithmoor();
    ASSERT_TRUE(harness);
    const Wraithmoor& scene = WraithmoorOf(*harness);
    const CGlow* glow = scene.GetGlow();
    ASSERT_TRUE(glow && glow->IsInitialised());
    EXPECT_TRUE(static_cast<const Wraithmoor3D::AdvancedGlow*>(glow)->IsUsingAdvancedSettings());
    std::set<std::string> glowing;
    for (const Ogre::MovableObject* object : glow->GetGlowObjects())
        glowing.insert(object->getName());
    EXPECT_TRUE(glowing.count("bb_Torch_flame01") && glowing.count("Emberlow_fire02") &&
                glowing.count("Windows_glow01_01"));

    // The kit's occluder line is ".*": every entity then in the scene but
    // the billboards and the glowing ones.
    std::set<std::string> occluding;
    for (const Ogre::Entity* entity : glow->GetOccluders())
    {
        occluding.insert(entity->getName());
        EXPECT_NE(0u, entity->getName().rfind("bb", 0)) << entity->getName();
        EXPECT_FALSE(glowing.count(entity->getName())) << entity->getName();
    }
    for (const char* name : {"House01", "Oak01", "Cauldron01", "Torch01", "Raven01", "Ground01", "Liquid_cauldron01"})
        EXPECT_TRUE(occluding.count(name)) << name;
    for (const char* name : {"bb2_Torch_halo01", "bb_Torch_halo01", "bb_Torch_flame01", "Emberlow_fire02"})
        EXPECT_FALSE(occluding.count(name)) << name;
    harness->Frame(3);
}

TEST_F(WraithmoorEffectsTest, TheBrewBillowsAndItsFalloffSwitchesOnlyAboveOneHalf)
{
    auto harness = LoadWraithmoor();
    ASSERT_TRUE(harness);
    Wraithmoor& scene = WraithmoorOf(*harness);
    MaxNoiseModifier* noise = scene.GetLiquid().GetNoise();
    ASSERT_NE(nullptr, noise);
    const auto brewIsModified = [&scene, noise] {
        for (const auto& [node, modifier] : scene.nodeModifiers)
            if (modifier == noise)
                return node->getName() == "Liquid_cauldron01";
        return false;
    };
    EXPECT_TRUE(brewIsModified());
    EXPECT_FLOAT_EQ(4.0f, noise->m_Strength.z);
    scene.tuning.SetParameter("Liquid.Noise.UseFalloff", 0.5f);
    EXPECT_FALSE(noise->m_DistanceFade);
    scene.tuning.SetParameter("Liquid.Noise.UseFalloff", 0.51f);
    EXPECT_TRUE(noise->m_DistanceFade);
    EXPECT_FLOAT_EQ(50.0f, noise->m_FadeFar);
}

TEST_F(WraithmoorEffectsTest, SteamStandsOverTheCauldronOnTheFirstFrame)
{
    auto harness = LoadWraithmoor();
    ASSERT_TRUE(harness);
    const Wraithmoor& scene = WraithmoorOf(*harness);
    const Wraithmoor3D::CSteamParticleSystem& steam = scene.GetSteam();
    EXPECT_EQ(scene.sceneManager->getSceneNode("Dummy_cauldron01"), steam.emitter.node);
    EXPECT_EQ(Ogre::Vector3::UNIT_Z, steam.emitter.direction);
    EXPECT_FLOAT_EQ(1.0f, steam.options.appearTimeFactor);
    // The warm-up leaves the column as full as it stays.
    const size_t warm = steam.list->Size();
    harness->Frame(90);
    EXPECT_GT(warm, steam.list->Size() * 8 / 10);

    // Pixels: the column above the rim veils what lies behind it.
    const Ogre::Vector3 above = scene.sceneManager->getSceneNode("Dummy_cauldron01")->_getDerivedPosition() +
                                Ogre::Vector3(0, 0, 120);
    const auto [x, y] = ScreenPixel(*harness, scene.GetCurrentCamera(), above);
    const uint32_t steamed = harness->PixelAt(x, y);
    steam.renderer.GetGeometry().GetEntity()->setVisible(false);
    harness->Frame();
    const uint32_t bare = harness->PixelAt(x, y);
    int difference = 0;
    for (int shift : {0, 8, 16})
        difference += std::abs(static_cast<int>(steamed >> shift & 0xFF) - static_cast<int>(bare >> shift & 0xFF));
    EXPECT_GT(difference, 30);
}

TEST_F(WraithmoorEffectsTest, LeavesJoinTheirAreaAndFirefliesSwarmAroundTheirDummies)
{
    auto harness = LoadWraithmoor();
    ASSERT_TRUE(harness);
    const Wraithmoor& scene = WraithmoorOf(*harness);
    const auto& areas = scene.GetLeafFalls().Areas();
    ASSERT_EQ(1u, areas.size());
    const LeafFall& oak = *areas.at("Oak");
    EXPECT_EQ(2u, oak.areaNodes.size());
    std::set<std::string> leaves;
    for (const Ogre::Entity* leaf : oak.leafModels)
        leaves.insert(leaf->getName());
    EXPECT_EQ((std::set<std::string>{"Leaf_Oak1", "Leaf_Oak12"}), leaves);

    const auto& boxes = scene.GetFireflies().GetAreas();
    ASSERT_EQ(2u, boxes.size());
    const CFireflies::Area& first = boxes.front();
    EXPECT_TRUE(first.box.getCenter().positionEquals(
        scene.sceneManager->getSceneNode("Dummy_Firefly01")->getPosition(), 0.5f));
    EXPECT_TRUE(first.box.getSize().positionEquals(Ogre::Vector3(500, 500, 200), 0.5f));
    EXPECT_TRUE(boxes.back().box.getSize().positionEquals(Ogre::Vector3(1000), 0.5f)) << "the default size";
    EXPECT_TRUE(scene.GetFireflies().texture) << "Firefly.tga";
}

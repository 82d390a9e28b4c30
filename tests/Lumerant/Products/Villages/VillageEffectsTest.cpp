// The village's bats and its reflective materials and fountain, on the
// harbour village's kit.
#include "HathercombeHarness.h"

#include "Villages/Base/VillageBats.h"

#include <Boid.h>
#include <RandomGenerators.h>

#include <OgreEntity.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>
#include <OgreTextureUnitState.h>

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace
{
Ogre::Pass* VillageEffectsFirstPassOf(const std::string& material)
{
    return Ogre::MaterialManager::getSingleton()
        .getByName(material, Ogre::RGN_AUTODETECT)
        ->getTechnique(0)
        ->getPass(0);
}

// The speed of the unit's scroll (v) or rotation effect, or 0 without one.
float EffectSpeed(const Ogre::TextureUnitState& unit, Ogre::TextureUnitState::TextureEffectType type)
{
    const auto& effects = unit.getEffects();
    const auto found = effects.find(type);
    return found == effects.end() ? 0.0f : static_cast<float>(found->second.arg1);
}
}

TEST(VillageEffectsTest, BatsAreClonesOfTheBirdOnNodesOfTheirOwnWithTheValuesGiven)
{
    SceneHarnessOptions options = HathercombeOptions();
    UseValues(options, "Boids.NumBoids_5 3\nBoids.WingWaveSpeed.Min -2\nBoids.WingWaveSpeed.Max -1\n"
                       "Boids.MaxUpdates 0.5\nBoids.SetToAll.ZAxizMovementFactor 0.7\n");
    auto harness = LoadHathercombe(options);
    ASSERT_TRUE(harness);
    const VillageBase& village = Village(*harness);
    const VillageBats* bats = village.GetBats();
    ASSERT_NE(bats, nullptr);
    ASSERT_EQ(bats->GetBoids().size(), 3u);
    Ogre::SceneManager* scene = village.sceneManager;
    for (const char* name : {"Bat02", "Bat03", "Bat04"})
    {
        SCOPED_TRACE(name);
        ASSERT_TRUE(scene->hasEntity(name));
        ASSERT_TRUE(scene->hasSceneNode(name));
        EXPECT_EQ(scene->getSceneNode(name)->getParentSceneNode(), scene->getRootSceneNode());
        EXPECT_EQ(scene->getEntity(name)->getParentSceneNode(), scene->getSceneNode(name));
    }
    EXPECT_FALSE(scene->hasEntity("Bat05"));
    for (const auto& boid : bats->GetBoids())
    {
        // A range below zero becomes [0, 0.01).
        EXPECT_GE(boid->m_AnimationSpeed, 0.0f);
        EXPECT_LT(boid->m_AnimationSpeed, 0.01f);
        EXPECT_FLOAT_EQ(boid->m_VerticalDamping, 0.7f);
        EXPECT_TRUE(boid->m_Wobble);
        EXPECT_NEAR(boid->m_Direction.length(), 1.0f, 1e-5f);
    }
    EXPECT_EQ(bats->m_MaxUpdates, 1);
    const Ogre::Vector3 before = bats->GetBoids().front()->GetNode()->getPosition();
    harness->Frame(5);
    EXPECT_NE(bats->GetBoids().front()->GetNode()->getPosition(), before) << "the bats fly";
}

TEST(VillageEffectsTest, EachBatDrawsItsWingSpeedThenTheTwoAxesOfItsHeadingFromTheSharedGenerator)
{
    SceneHarnessOptions options = HathercombeOptions();
    UseValues(options, "Boids.NumBoids_7 2\nBoids.WingWaveSpeed.Min 1\nBoids.WingWaveSpeed.Max 3\n");
    auto harness = LoadHathercombe(options);
    ASSERT_TRUE(harness);
    VillageBase& village = Village(*harness);
    // A second flock of another variant over the village's bats.
    VillageBats bats(village.sceneManager, village);
    const std::mt19937::result_type seed = 20261215;
    SharedRandom().seed(seed);
    bats.CreateBats(7);
    ASSERT_EQ(bats.GetBoids().size(), 2u);
    // The generator's draws in [0, 1), as the village turns them into numbers.
    std::mt19937 replay(seed);
    std::vector<float> draws(200);
    for (float& draw : draws)
        draw = static_cast<float>(replay() >> 8) * 5.9604645e-8f;
    // The flock draws for itself too (places, starting times): each bat's own
    // three draws follow one another somewhere after the previous bat's.
    size_t next = 0;
    for (const auto& boid : bats.GetBoids())
    {
        const auto drawnHere = [&boid, &draws](size_t k) {
            const Ogre::Vector3 heading =
                Ogre::Vector3(2.0f * draws[k + 2] - 1.0f, 2.0f * draws[k + 1] - 1.0f, 0.1f).normalisedCopy();
            return std::fabs(boid->m_AnimationSpeed - (1.0f + 2.0f * draws[k])) < 1e-5f &&
                   boid->m_Direction.positionEquals(heading, 1e-5f);
        };
        size_t k = next;
        while (k + 2 < draws.size() && !drawnHere(k))
            ++k;
        ASSERT_LT(k + 2, draws.size()) << "wing speed, then the heading's y, then its x";
        next = k + 3;
    }
}

TEST(VillageEffectsTest, WithoutBatsOptionNoFlockIsMade)
{
    SceneHarnessOptions options = HathercombeOptions();
    options.options["EnableBoids"] = "False";
    auto harness = LoadHathercombe(options);
    ASSERT_TRUE(harness);
    EXPECT_EQ(Village(*harness).GetBats(), nullptr);
    EXPECT_FALSE(Village(*harness).sceneManager->hasEntity("Bat02"));
}

TEST(VillageEffectsTest, ReflectiveMaterialsAreGroupedByTheBeginningOfTheirNames)
{
    auto harness = LoadHathercombe();
    ASSERT_TRUE(harness);
    VillageBase& village = Village(*harness);
    const auto& groups = village.GetEnvSpecGroups();
    const auto names = [&groups](const std::string& prefix) {
        std::vector<std::string> found;
        if (groups.count(prefix))
            for (const Ogre::MaterialPtr& material : groups.at(prefix))
                found.push_back(material->getName());
        return found;
    };
    const auto has = [](const std::vector<std::string>& list, const std::string& name) {
        return std::find(list.begin(), list.end(), name) != list.end();
    };
    EXPECT_TRUE(has(names("Gold"), "Goldfish"));
    EXPECT_TRUE(has(names("Paint"), "Paintings"));
    EXPECT_TRUE(has(names("Window"), "Windows 02"));
    EXPECT_TRUE(has(names("Silver"), "Silver 01"));
    EXPECT_TRUE(village.tuning.HasParameter("EnvSpecMaterials.Silver.BumpFactor"));
    EXPECT_FALSE(village.tuning.HasParameter("EnvSpecMaterials.Copper.BumpFactor"));
    // The link reaches the group's program.
    harness->App()->tuning.SetParameter("EnvSpecMaterials.Gold.SpecularFactor", 0.75f);
    const Ogre::GpuProgramParametersSharedPtr gold = VillageEffectsFirstPassOf("Goldfish")->getFragmentProgramParameters();
    EXPECT_FLOAT_EQ(*gold->getFloatPointer(gold->getConstantDefinition("specularFactor").physicalIndex), 0.75f);
}

TEST(VillageEffectsTest, LampGlassReflectsByFresnelAndDrawsLate)
{
    auto harness = LoadHathercombe();
    ASSERT_TRUE(harness);
    const VillageBase& village = Village(*harness);
    EXPECT_EQ(village.sceneManager->getEntity("Street_lamp01_glass")->getRenderQueueGroup(), 60);
    Ogre::Pass* glass = VillageEffectsFirstPassOf("Lamp_glass 02");
    ASSERT_TRUE(glass->hasFragmentProgram());
    EXPECT_EQ(glass->getFragmentProgramName(), "Village/GlassReflectiveFragmentProgram");
    harness->App()->tuning.SetParameter("LampGlass.MinReflect", 0.25f);
    const Ogre::GpuProgramParametersSharedPtr parameters = glass->getFragmentProgramParameters();
    const float* fresnel = parameters->getFloatPointer(parameters->getConstantDefinition("fresnelParams").physicalIndex);
    EXPECT_FLOAT_EQ(fresnel[0], 3.0f);
    EXPECT_FLOAT_EQ(fresnel[1], 0.25f);
    EXPECT_FLOAT_EQ(fresnel[2], 0.9f);
    // Hathercombe adds the lamp's light; the shop window keeps blending by alpha.
    EXPECT_EQ(VillageEffectsFirstPassOf("Lamp_glass 01")->getDestBlendFactor(), Ogre::SBF_ONE);
    EXPECT_EQ(VillageEffectsFirstPassOf("Glass_glass 01")->getDestBlendFactor(), Ogre::SBF_ONE_MINUS_SOURCE_ALPHA);
}

TEST(VillageEffectsTest, TheFountainShowsTheReflectiveBasinOnlyWithThePondsPicture)
{
    for (bool pondPicture : {true, false})
    {
        SCOPED_TRACE(pondPicture ? "with the pond's picture" : "without");
        SceneHarnessOptions options = HathercombeOptions();
        if (!pondPicture)
            UseValues(options, "Pond.RefractionTexture.Width 0\n");
        auto harness = LoadHathercombe(options);
        ASSERT_TRUE(harness);
        Ogre::SceneManager* scene = Village(*harness).sceneManager;
        EXPECT_EQ(scene->getEntity("Water_fountain01")->getVisible(), pondPicture);
        EXPECT_EQ(scene->getEntity("Water_fountain02")->getVisible(), !pondPicture);
        if (!pondPicture)
            continue;
        Ogre::Pass* basin = VillageEffectsFirstPassOf("Fountain_basin 01");
        EXPECT_EQ(basin->getTextureUnitState("Projection")->_getTexturePtr(), Village(*harness).GetRefractionTexture());
        EXPECT_TRUE(basin->getTextureUnitState("Bump")->_getTexturePtr());
    }
}

TEST(VillageEffectsTest, StreamsRunDownAndTurnAndAMissingOneIsLoggedOnce)
{
    SceneHarnessOptions options = HathercombeOptions();
    UseValues(options, "Fountain.Streams.Stream01_speed 0.25\nFountain.Streams.Water01_rot_speed 0.5\n");
    auto harness = LoadHathercombe(options);
    ASSERT_TRUE(harness);
    const Ogre::TextureUnitState& falling = *VillageEffectsFirstPassOf("Fontan_water 01")->getTextureUnitState(0);
    EXPECT_FLOAT_EQ(EffectSpeed(falling, Ogre::TextureUnitState::ET_VSCROLL), -0.25f);
    const Ogre::TextureUnitState& bowl = *VillageEffectsFirstPassOf("Fontan_flat_water 01")->getTextureUnitState(0);
    EXPECT_FLOAT_EQ(EffectSpeed(bowl, Ogre::TextureUnitState::ET_ROTATE), 0.5f);
    EXPECT_EQ(LinesWith(harness->Log(), "Failed to find material \"Fontan_flat_water 02\""), 1u);
    EXPECT_EQ(LinesWith(harness->Log(), "Failed to find material \"Fontan_water"), 0u);
    harness->App()->tuning.SetParameter("Fountain.Streams.Stream01_speed", 0.0f);
    EXPECT_FLOAT_EQ(EffectSpeed(falling, Ogre::TextureUnitState::ET_VSCROLL), 0.0f) << "0 stops the stream";
}

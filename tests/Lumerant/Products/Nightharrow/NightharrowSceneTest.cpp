// The haunted garden on its kit under the harness: the set-up order, camera
// changes, the light groups, the sky, the river's colours, the boat, the water and its splashes,
// the glass, the moving props, flames and halos, fireflies and pumpkins.
#include "NightharrowScene.h"

#include <Common/Effects/Fireflies/CFireflies.h>
#include <Common/Starry Sky/StarrySky.h>

#include <CNoiseRotation.h>
#include <MaxNoiseModifier.h>

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreGpuProgramParams.h>
#include <OgreLight.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>
#include <OgreTextureUnitState.h>

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>
#include <vector>

using ::testing::ElementsAre;

namespace
{
// The garden with its set-up steps at hand.
class OpenGarden : public Nightharrow
{
public:
    using Nightharrow::InitStarrySky;
    using Nightharrow::m_SkyboxRenderQueue;
};

// The first-pass constant of a material's program; null when it has none.
const float* Constant(const std::string& material, const std::string& name, bool vertex = false)
{
    const Ogre::MaterialPtr found = Ogre::MaterialManager::getSingleton().getByName(material, Ogre::RGN_AUTODETECT);
    if (!found)
        return nullptr;
    const Ogre::Pass* pass = found->getTechnique(0)->getPass(0);
    const Ogre::GpuProgramParametersSharedPtr parameters =
        vertex ? pass->getVertexProgramParameters() : pass->getFragmentProgramParameters();
    const Ogre::GpuConstantDefinition* constant = parameters->_findNamedConstantDefinition(name);
    return constant ? parameters->getFloatPointer(constant->physicalIndex) : nullptr;
}

class NightharrowSceneTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Garden = new OpenGarden();
        m_Harness = LoadGarden(m_Garden);
        ASSERT_NE(nullptr, m_Harness);
    }

    Ogre::SceneManager* Scene() const { return m_Garden->sceneManager; }
    // Render-queue priorities of entities as the scene dump finds them.
    int Priority(const nlohmann::json& dump, const std::string& entity) const
    {
        return dump["entities"][entity]["renderQueuePriority"].get<int>();
    }
    Ogre::Entity* Entity(const std::string& name) const { return Scene()->getEntity(name); }
    void Set(const std::string& key, float value) { m_Garden->tuning.SetParameter(key, value); }

    OpenGarden* m_Garden = nullptr;
    std::unique_ptr<SceneHarness> m_Harness;
};
}

TEST_F(NightharrowSceneTest, SetsUpInOrderAndRunsTenFramesHidingWhatLiesUnderTheWater)
{
    EXPECT_THAT(m_Garden->GetSetUpSteps(),
                ElementsAre("InitStarrySky", "InitBoat", "InitFlames", "InitWaterParticles", "InitEnvSpecObjects",
                            "InitRotationObjects", "AddNoiseObject", "InitUnits", "InitSkeletonAnimations",
                            "InitUnitAnimations", "InitPumpkinMaterials", "InitLightParameters", "InitWater",
                            "InitWaterfall", "InitFireflies", "InitLiquid", "InitSteam", "InitSounds",
                            "InitCameraInteractions", "InitLanternNoise", "HideUnderwaterNodes"));
    m_Harness->Frame(10);
    EXPECT_TRUE(m_Harness->Log().LinesStartingWith("Exception").empty());
    EXPECT_TRUE(m_Harness->Log().LinesStartingWith("Error").empty());

    // By name, case and all: the chest's node is hidden by its name, the
    // river bed (capital U) by the water, which shows it below its surface.
    EXPECT_FALSE(Entity("Chest_underwater01")->isVisible());
    Ogre::Entity* bed = Entity("Underwater_low01");
    EXPECT_FALSE(bed->isVisible());
    const std::vector<Ogre::Entity*>& below = m_Garden->GetWater().underwaterObjects;
    EXPECT_NE(below.end(), std::find(below.begin(), below.end(), bed));
    EXPECT_TRUE(Entity("Ground_near01")->isVisible());
}

TEST_F(NightharrowSceneTest, OnlyANewCameraReachesTheWaterAndTheInteractionsAndHidesTheSpider)
{
    m_Harness->Frame();
    Ogre::Camera* current = m_Garden->GetCurrentCamera();
    ASSERT_NE(nullptr, current);
    const uint64_t changes = m_Garden->GetInteractions().GetCameraChangeCount();
    Ogre::SceneNode* spider = Scene()->getSceneNode("Spider_BlackWidow_02_armature");
    EXPECT_FALSE(Entity("Spider_BlackWidow_02")->isVisible()) << "hidden at the first camera";
    spider->setVisible(true, true);

    EXPECT_FALSE(m_Garden->SetCurrentCamera(current));
    EXPECT_EQ(changes, m_Garden->GetInteractions().GetCameraChangeCount());
    EXPECT_TRUE(Entity("Spider_BlackWidow_02")->isVisible());

    Ogre::Camera* other = Scene()->getCamera(current->getName() == "Camera05_s_15" ? "Camera06_s_15" : "Camera05_s_15");
    EXPECT_TRUE(m_Garden->SetCurrentCamera(other));
    EXPECT_EQ(other, m_Garden->GetWater().camera);
    EXPECT_EQ(changes + 1, m_Garden->GetInteractions().GetCameraChangeCount());
    EXPECT_FALSE(Entity("Spider_BlackWidow_02")->isVisible());
    m_Harness->Frame();
}

TEST_F(NightharrowSceneTest, LightGroupsShareTheirTuningAndTheMoonLightsOnlyTheWolf)
{
    const struct
    {
        const char* light;
        Ogre::uint32 mask;
    } masks[] = {{"Light_wolf_moon_01", 2}, {"Light_red_01", 1}, {"Light_red", 0}, {"Starlight Sun", 0}};
    for (const auto& expected : masks)
        EXPECT_EQ(expected.mask, Scene()->getLight(expected.light)->getLightMask()) << expected.light;
    EXPECT_EQ(1u, Entity("Ground_near01")->getLightMask());
    EXPECT_EQ(3u, Entity("Wolf_01")->getLightMask());
    EXPECT_EQ(Scene()->getLight("Starlight Sun"), m_Garden->GetStarlightSun());

    Ogre::Light* red = Scene()->getLight("Light_red_01");
    Set("Light.red.Range", 4000.0f);
    Set("Light.red.Enable", 0.5f);
    EXPECT_EQ(0.0f, red->getAttenuationRange());
    Set("Light.red.Enable", 0.51f);
    EXPECT_EQ(4000.0f, red->getAttenuationRange());
    Set("Light.red.Strength", 0.01f);
    EXPECT_EQ(0.0f, red->getAttenuationLinear());
    Set("Light.red.Strength", 2.0f);
    EXPECT_FLOAT_EQ(0.5f, red->getAttenuationLinear());

    Set("Light.red.Color.R", 0.2f);
    red->setDiffuseColour(0, 0, 0);
    red->setSpecularColour(0, 0, 0);
    Set("Light.red.Color.G", 0.3f);
    const float blue = m_Garden->tuning.GetParameter("Light.red.Color.B", -1.0f).Value;
    EXPECT_EQ(Ogre::ColourValue(0.2f, 0.3f, blue), red->getDiffuseColour());
    EXPECT_EQ(Ogre::ColourValue(0.2f, 0.3f, blue), red->getSpecularColour());
    // The lamp without a number is in no group.
    Ogre::Light* loose = Scene()->getLight("Light_red");
    const Ogre::ColourValue own = loose->getDiffuseColour();
    Set("Light.red.Color.G", 0.9f);
    EXPECT_EQ(own, loose->getDiffuseColour());
}

TEST_F(NightharrowSceneTest, TheMoonAndItsGlowDrawBehindEverythingAndInTheWater)
{
    const CStarrySky* sky = m_Garden->GetSky().GetStarrySky();
    ASSERT_NE(nullptr, sky);
    const std::vector<Ogre::Entity*> mirrored = m_Garden->GetWater().skyObjects;
    m_Garden->InitStarrySky();
    EXPECT_EQ(sky, m_Garden->GetSky().GetStarrySky());
    EXPECT_EQ(mirrored, m_Garden->GetWater().skyObjects);
    m_Harness->Frame();
    EXPECT_EQ(m_Garden->GetCurrentCamera()->getDerivedPosition(), sky->GetSkyNode()->getPosition())
        << "the stars stay around the camera";

    const Ogre::uint8 queue = m_Garden->m_SkyboxRenderQueue;
    const struct
    {
        const char* entity;
        Ogre::ushort priority;
    } order[] = {{"Skygradient_01", 100}, {"Moon_01", 101}, {"Moon_glow_01", 102}};
    const nlohmann::json dump = m_Harness->Dump();
    for (const auto& expected : order)
    {
        Ogre::Entity* entity = Entity(expected.entity);
        EXPECT_EQ(queue, entity->getRenderQueueGroup()) << expected.entity;
        EXPECT_EQ(expected.priority, Priority(dump, expected.entity)) << expected.entity;
        EXPECT_NE(mirrored.end(), std::find(mirrored.begin(), mirrored.end(), entity)) << expected.entity;
    }
    const std::string glow = Entity("Moon_glow_01")->getSubEntity(0)->getMaterialName();
    const float* opacity = Constant(glow, "opacity");
    ASSERT_NE(nullptr, opacity);
    EXPECT_FLOAT_EQ(0.14f, *opacity);
    Set("Moon.Glow.alpha", 0.5f);
    EXPECT_FLOAT_EQ(0.5f, *Constant(glow, "opacity"));
    const Ogre::Pass* moon = Entity("Moon_01")->getSubEntity(0)->getMaterial()->getTechnique(0)->getPass(0);
    EXPECT_FALSE(moon->getDepthCheckEnabled());
    EXPECT_EQ(Ogre::FOG_NONE, moon->getFogMode());
    EXPECT_TRUE(moon->getFogOverride());
}

TEST_F(NightharrowSceneTest, TheRiverTakesTheNightsColoursNotTheWatersBareRedAndGreen)
{
    m_Harness->Frame();
    const Ogre::MaterialPtr& river = m_Garden->GetWater().GetMaterial(0);
    ASSERT_TRUE(river);
    for (const char* colour : {"reflShadeColor", "refrShadeColor", "refrFogColor"})
    {
        const float* rgb = Constant(river->getName(), colour);
        ASSERT_NE(nullptr, rgb) << colour;
        EXPECT_GT(rgb[0] + rgb[1] + rgb[2], 0.1f) << colour;
        EXPECT_GE(rgb[2], rgb[0]) << colour << ": blue at least as strong as red";
        EXPECT_GE(rgb[2], rgb[1]) << colour << ": and as green";
    }
}

TEST_F(NightharrowSceneTest, TheBoatRocksAndItsWaterClipOnlyWritesDepthAboveTheRiver)
{
    Ogre::SceneNode* boat = Scene()->getSceneNode("Boat01");
    int entries = 0;
    for (const auto& [node, modifier] : m_Garden->nodeModifiers)
        entries += node == boat ? 1 : 0;
    EXPECT_EQ(2, entries);
    ASSERT_EQ(1u, m_Garden->GetBoat().GetRotations().size());
    CNoiseRotation& rotation = *m_Garden->GetBoat().GetRotations()[0];
    Set("Boat.NoiseRotation.Strength.x", 0.0f);
    EXPECT_TRUE(rotation.m_EnabledX) << "an axis once on stays on";

    Ogre::Entity* clip = Entity("Boat_waterclip01");
    EXPECT_EQ(51, clip->getRenderQueueGroup());
    const Ogre::Pass* pass = clip->getSubEntity(0)->getMaterial()->getTechnique(0)->getPass(0);
    EXPECT_FALSE(pass->getColourWriteEnabled());
    EXPECT_EQ(Ogre::CULL_NONE, pass->getCullingMode());
    // Below the river's surface it would keep nothing out; it stays above it
    // and within the hull as the boat rocks.
    const float water = Entity("Water_low01")->getWorldBoundingBox(true).getMaximum().z;
    for (int frame = 0; frame < 10; ++frame)
    {
        m_Harness->Frame(3);
        const Ogre::AxisAlignedBox clipBounds = clip->getWorldBoundingBox(true);
        const Ogre::AxisAlignedBox hullBounds = Entity("Boat_hull01")->getWorldBoundingBox(true);
        EXPECT_GT(clipBounds.getMinimum().z, water) << frame;
        EXPECT_TRUE(hullBounds.contains(clipBounds)) << frame;
    }
}

TEST_F(NightharrowSceneTest, SplashesGlassAndLamps)
{
    // Emitters 01, 02 and 04: numbering stops at 03; 02's second point lacks a direction.
    const auto& splashes = m_Garden->GetWaterParticles().GetSystems();
    ASSERT_EQ(2u, splashes.size());
    EXPECT_EQ(1u, splashes[1]->emitter.GetPath().points.size());

    const auto& groups = m_Garden->GetEnvSpecGroups().Groups();
    EXPECT_THAT(groups.at("Glass"), ElementsAre("GlassDoor"));
    EXPECT_THAT(groups.at("Lamp"), ElementsAre("Lamp01"));
    Set("EnvSpecMaterials.Glass.FresnelPow", 4.0f);
    Set("EnvSpecMaterials.Glass.ReflectFactor", 0.7f);
    ASSERT_NE(nullptr, Constant("GlassDoor", "fresnelParams"));
    Set("EnvSpecMaterials.Glass.MinReflect", 0.25f);
    const float* fresnel = Constant("GlassDoor", "fresnelParams");
    EXPECT_FLOAT_EQ(4.0f, fresnel[0]);
    EXPECT_FLOAT_EQ(0.25f, fresnel[1]);
    EXPECT_FLOAT_EQ(0.7f, fresnel[2]);

    Ogre::Entity* lamp = Entity("Lantern_glass01");
    Ogre::Entity* door = Entity("House_door01");
    const nlohmann::json dump = m_Harness->Dump();
    EXPECT_EQ(60, lamp->getRenderQueueGroup());
    EXPECT_EQ(0, Priority(dump, "Lantern_glass01"));
    EXPECT_EQ(60, door->getRenderQueueGroup());
    EXPECT_EQ(1, Priority(dump, "House_door01"));
}

TEST_F(NightharrowSceneTest, RotorsTurnLanternsSwingAndTheBrewBillows)
{
    Set("RotationObjects.Rotor01_speed", 30.0f);
    Set("RotationObjects.Rotor01_speedChangeFreq", 0.0f);
    Set("RotationObjects.Rotor01_speedMaxDelta", 10.0f);
    Ogre::SceneNode* rotor = Scene()->getSceneNode("Rotor01");
    const Ogre::Quaternion before = rotor->getOrientation();
    m_Harness->Frame(30);
    // One second of engine time at 30 degrees a second about the local -z.
    const Ogre::Quaternion turned = before * Ogre::Quaternion(Ogre::Degree(-30.0f), Ogre::Vector3::UNIT_Z);
    EXPECT_TRUE(rotor->getOrientation().equals(turned, Ogre::Degree(0.05f)));

    EXPECT_EQ(2u, m_Garden->GetLanterns().GetRotations().size());
    ASSERT_EQ(1u, m_Garden->GetNoiseObjects().GetRotations().size());
    CNoiseRotation& fan = *m_Garden->GetNoiseObjects().GetRotations()[0];
    Set("NoiseObjects.Sarai_fan03.Strength.x", 0.0f);
    Set("NoiseObjects.Sarai_fan03.Strength.y", 0.0f);
    Set("NoiseObjects.Sarai_fan03.Strength", 1.0f);
    EXPECT_TRUE(fan.m_EnabledX && fan.m_EnabledY && fan.m_EnabledZ);

    MaxNoiseModifier* brew = m_Garden->GetLiquid().GetNoise();
    ASSERT_NE(nullptr, brew);
    Set("Liquid.Noise.UseFalloff", 0.5f);
    EXPECT_FALSE(brew->m_DistanceFade);
    Set("Liquid.Noise.UseFalloff", 0.51f);
    EXPECT_TRUE(brew->m_DistanceFade);
    m_Harness->Frame();
}

TEST_F(NightharrowSceneTest, HalosShareTheirFadeFirefliesFollowTheFirstDummyAndPumpkinsLightUp)
{
    const std::set<std::string>& halos = m_Garden->GetHalos().GetMaterials();
    ASSERT_EQ(1u, halos.size());
    Set("Halo.FadeoutDistance", 5000.0f);
    const float* fade = Constant(*halos.begin(), "FadeoutDistance", true);
    ASSERT_NE(nullptr, fade);
    EXPECT_FLOAT_EQ(5000.0f, *fade);
    EXPECT_EQ(71, Entity("bb2_Lamp_halo01")->getRenderQueueGroup());
    EXPECT_EQ(70, Entity("bb_Torch_flame01")->getRenderQueueGroup());

    // Dummies 02 and 03 swarm; 01 only holds the values the others start from.
    ASSERT_EQ(2u, m_Garden->GetFireflies().GetSwarms().size());
    const float speed = m_Garden->tuning.GetParameter("Fireflies.Dummy_Firefly01.Speed", -1.0f).Value;
    EXPECT_EQ(speed, m_Garden->tuning.GetParameter("Fireflies.Dummy_Firefly03.Speed", -1.0f).Value);
    EXPECT_NE(0.0f, speed);

    // The face with a "Bump" pass took the carved template's programs; the other kept its own.
    const auto program = [this](const std::string& face) {
        return Entity(face)->getSubEntity(0)->getMaterial()->getTechnique(0)->getPass(0)->getFragmentProgramName();
    };
    EXPECT_EQ("Nightharrow/CarvedFragment", program("Pumpkin_face_01"));
    EXPECT_EQ("Nightharrow/ShadedFragment", program("Pumpkin_face_02"));
    EXPECT_EQ("Nightharrow/PumpkinPlain", Entity("Pumpkin_face_02")->getSubEntity(0)->getMaterialName());
}

// The river valley on its kit under the harness: what lies under the water
// and behind the fall, the splash emitters, the boat, the rotors and the fan,
// the lamps and glass, the blending, the sun, the butterflies and the flock.
#include "ElowmereScene.h"

#include <ClearedTexels.h>
#include <CNoiseRotation.h>
#include <FlarePicture.h>
#include <LensFlaresSystem.h>

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreGpuProgram.h>
#include <OgreGpuProgramParams.h>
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
#include <cmath>
#include <filesystem>
#include <vector>

using ::testing::ElementsAre;

namespace
{
// The valley with its set-up steps at hand.
class OpenValley : public Elowmere
{
public:
    using Elowmere::DisableAlphaBlending;
};

Ogre::Pass* FirstPass(const Ogre::MaterialPtr& material)
{
    return material->getTechnique(0)->getPass(0);
}

Ogre::MaterialPtr Material(const std::string& name)
{
    return Ogre::MaterialManager::getSingleton().getByName(name, Ogre::RGN_AUTODETECT);
}

// The first-pass fragment constant of a material; null when it has none.
const float* Constant(const std::string& material, const std::string& name)
{
    const Ogre::MaterialPtr found = Material(material);
    if (!found || !FirstPass(found)->hasFragmentProgram())
        return nullptr;
    const Ogre::GpuProgramParametersSharedPtr parameters = FirstPass(found)->getFragmentProgramParameters();
    const Ogre::GpuConstantDefinition* constant = parameters->_findNamedConstantDefinition(name);
    return constant ? parameters->getFloatPointer(constant->physicalIndex) : nullptr;
}

bool Contains(const std::vector<Ogre::Entity*>& list, const Ogre::Entity* entity)
{
    return std::find(list.begin(), list.end(), entity) != list.end();
}

class ElowmereSceneTest : public ::testing::Test
{
protected:
    void SetUp() override { Load(); }

    void Load(const SceneHarnessOptions& options = ValleyOptions())
    {
        m_Harness.reset();
        m_Valley = new OpenValley();
        m_Harness = LoadValley(m_Valley, options);
        ASSERT_NE(nullptr, m_Harness);
    }

    Ogre::SceneManager* Scene() const { return m_Valley->sceneManager; }
    Ogre::Entity* Entity(const std::string& name) const { return Scene()->getEntity(name); }
    std::string MaterialOf(const std::string& entity) const
    {
        return Entity(entity)->getSubEntity(0)->getMaterialName();
    }
    void Set(const std::string& key, float value) { m_Valley->tuning.SetParameter(key, value); }
    int Priority(const std::string& entity) const
    {
        return m_Harness->Dump()["entities"][entity]["renderQueuePriority"].get<int>();
    }

    OpenValley* m_Valley = nullptr;
    std::unique_ptr<SceneHarness> m_Harness;
};
}

TEST_F(ElowmereSceneTest, RunsWithoutErrorsAndShowsWhatLiesUnderTheWaterOnlyThroughIt)
{
    m_Harness->Frame(10);
    EXPECT_TRUE(m_Harness->Log().LinesStartingWith("Exception").empty());
    EXPECT_TRUE(m_Harness->Log().LinesStartingWith("Error").empty());

    const WatermillWater& water = m_Valley->GetWater();
    const Waterfall& fall = m_Valley->GetWaterfall();
    const struct
    {
        const char* entity;
        bool visible;
        const std::vector<Ogre::Entity*>* list;
    } cases[] = {
        // A node named "...underwater..." hides everything below it, in no list.
        {"Crate_sunken01", false, nullptr},
        // "Underwater_low.*", appended to the file's lines, hides; the file's own line does not.
        {"Underwater_low_Rock01", false, &water.underwaterObjects},
        {"River_stone01", true, &water.underwaterObjects},
        // The waterfall's file keeps its rock visible; "Underwater_middle.*" hides.
        {"Rock_waterfall01", true, &fall.refractionObjects},
        {"Underwater_middle_Rock01", false, &fall.refractionObjects},
        {"House_walls01", true, &water.abovewaterObjects},
    };
    for (const auto& expected : cases)
    {
        SCOPED_TRACE(expected.entity);
        EXPECT_EQ(expected.visible, Entity(expected.entity)->isVisible());
        if (expected.list)
        {
            EXPECT_TRUE(Contains(*expected.list, Entity(expected.entity)));
        }
    }
    // The reflections' pack: its sky mirrored without fog, its hill above water, both hidden.
    Ogre::Entity* sky = Entity("Reflection_Skybox01");
    EXPECT_TRUE(Contains(water.skyObjects, sky));
    EXPECT_FALSE(sky->isVisible());
    EXPECT_EQ(Ogre::FOG_NONE, FirstPass(sky->getSubEntity(0)->getMaterial())->getFogMode());
    EXPECT_TRUE(Contains(water.abovewaterObjects, Entity("Reflection_Hill01")));
    EXPECT_EQ(52, Entity("Water_low01")->getRenderQueueGroup());

    // The light-mapped meadows read their light map from the third set.
    const Ogre::GpuProgramPtr meadow = FirstPass(Entity("Meadow_near01")->getSubEntity(0)->getMaterial())->getVertexProgram();
    EXPECT_THAT(meadow->getParameter("preprocessor_defines"), ::testing::HasSubstr("USE_THIRD_TEXCOORD=1"));
}

TEST_F(ElowmereSceneTest, EmittersAreCountedFromOneAndEachUpToItsFirstIncompletePoint)
{
    // 01 has three points, its third without the second direction; 02 one; 03 is missing, so 04 never counts.
    const auto& systems = m_Valley->GetWaterParticles().GetSystems();
    ASSERT_EQ(2u, systems.size());
    EXPECT_EQ(2u, systems[0]->emitter.GetPath().points.size());
    EXPECT_EQ(1u, systems[1]->emitter.GetPath().points.size());
    EXPECT_NE(-12345.0f, m_Valley->tuning.GetParameter("WaterParticles02.Emitter.DrawDebug", -12345.0f).Value)
        << "tuned under the prefix without a dot";
    EXPECT_FLOAT_EQ(0.8f, m_Valley->tuning.GetParameter("WaterParticles01.Color2.r", -1.0f).Value)
        << "the drops wear the kit's colours";
}

TEST_F(ElowmereSceneTest, TheBoatRocksAndItsWaterClipOnlyWritesDepth)
{
    Ogre::SceneNode* boat = Scene()->getSceneNode("Boat01");
    int entries = 0;
    for (const auto& [node, modifier] : m_Valley->nodeModifiers)
        entries += node == boat ? 1 : 0;
    EXPECT_EQ(2, entries);
    const Ogre::Vector3 start = boat->getPosition();
    m_Harness->Frame(30);
    EXPECT_NE(start, boat->getPosition()) << "it bobs by the values";

    Ogre::Entity* clip = Entity("Boat_waterclip01");
    EXPECT_EQ(51, clip->getRenderQueueGroup());
    EXPECT_EQ("Boat_waterclip01" == clip->getName(), true);
    const Ogre::Pass* pass = FirstPass(clip->getSubEntity(0)->getMaterial());
    EXPECT_FALSE(pass->getColourWriteEnabled());
    EXPECT_EQ(Ogre::CULL_NONE, pass->getCullingMode());
}

TEST_F(ElowmereSceneTest, EachRotorTurnsByItsOwnValuesOnOneClock)
{
    // Rotor01 keeps a constant speed without a frequency, Rotor02 without a largest change.
    Set("RotationObjects.Rotor01_speed", 30.0f);
    Set("RotationObjects.Rotor01_speedChangeFreq", 0.0f);
    Set("RotationObjects.Rotor01_speedMaxDelta", 10.0f);
    Set("RotationObjects.Rotor02_speed", 90.0f);
    Set("RotationObjects.Rotor02_speedChangeFreq", 0.7f);
    Set("RotationObjects.Rotor02_speedMaxDelta", 0.0f);
    ASSERT_EQ(2u, m_Valley->GetRotors().GetRotors().size());
    // The clock takes its first reading on the first frame.
    m_Harness->Frame();
    const float time = m_Valley->GetRotors().GetTime();
    const struct
    {
        const char* rotor;
        float degrees;
    } turns[] = {{"Rotor01", 30.0f}, {"Rotor02", 90.0f}};
    std::vector<Ogre::Quaternion> before;
    for (const auto& turn : turns)
        before.push_back(Scene()->getSceneNode(turn.rotor)->getOrientation());
    m_Harness->Frame(30);
    EXPECT_NEAR(time + 1.0f, m_Valley->GetRotors().GetTime(), 1e-3f) << "the clock advances once a frame";
    for (size_t i = 0; i < before.size(); ++i)
    {
        SCOPED_TRACE(turns[i].rotor);
        const Ogre::Quaternion turned = before[i] * Ogre::Quaternion(Ogre::Degree(-turns[i].degrees), Ogre::Vector3::UNIT_Z);
        EXPECT_TRUE(Scene()->getSceneNode(turns[i].rotor)->getOrientation().equals(turned, Ogre::Degree(0.05f)));
    }
}

TEST_F(ElowmereSceneTest, LampsAndGlassBeyondTheTemplatesReflectInGroupSixty)
{
    const auto& groups = m_Valley->GetEnvSpecGroups().Groups();
    EXPECT_THAT(groups.at("Glass"), ElementsAre("Glass_01")) << "not \"Glass\" itself";
    EXPECT_THAT(groups.at("Lamp"), ElementsAre("Lamp_01")) << "not \"Lamp\" itself";
    const struct
    {
        const char* entity;
        int queue;
        int priority;
    } queues[] = {{"Lantern_glass01", 60, 0}, {"House_window01", 60, 1}};
    for (const auto& expected : queues)
    {
        SCOPED_TRACE(expected.entity);
        EXPECT_EQ(expected.queue, Entity(expected.entity)->getRenderQueueGroup());
        EXPECT_EQ(expected.priority, Priority(expected.entity));
    }
    EXPECT_NE(60, Entity("Lantern_glass02")->getRenderQueueGroup());
    EXPECT_NE(60, Entity("House_window03")->getRenderQueueGroup());
    EXPECT_EQ(Ogre::SBF_ONE_MINUS_SOURCE_ALPHA, FirstPass(Material("Glass_01"))->getDestBlendFactor());

    // One change of the three sets all three.
    const float* fresnel = Constant("Glass_01", "fresnelParams");
    ASSERT_NE(nullptr, fresnel);
    Set("EnvSpecMaterials.Glass.FresnelPow", 4.5f);
    fresnel = Constant("Glass_01", "fresnelParams");
    EXPECT_FLOAT_EQ(4.5f, fresnel[0]);
    EXPECT_FLOAT_EQ(0.1f, fresnel[1]);
    EXPECT_FLOAT_EQ(0.9f, fresnel[2]);
    for (const char* constant : {"environmentFactor", "specularFactor", "bumpFactor"})
        ASSERT_NE(nullptr, Constant("Lamp_01", constant)) << constant;
    Set("EnvSpecMaterials.Lamp.SpecularFactor", 2.5f);
    EXPECT_FLOAT_EQ(2.5f, *Constant("Lamp_01", "specularFactor"));
    EXPECT_FLOAT_EQ(1.5f, *Constant("Glass_01", "specularFactor")) << "the glass keeps its own";
}

TEST_F(ElowmereSceneTest, OnlyBlendingByAlphaBecomesOpaqueAndFourMaterialsKeepIt)
{
    EXPECT_EQ(Ogre::SBF_ZERO, FirstPass(Material("Lamp"))->getDestBlendFactor()) << "made opaque at set-up";
    const struct
    {
        const char* name;
        Ogre::SceneBlendType blending;
        Ogre::SceneBlendFactor destination;
    } cases[] = {
        {"ElowmereTest/Blended", Ogre::SBT_TRANSPARENT_ALPHA, Ogre::SBF_ZERO},
        {"ElowmereTest/Added", Ogre::SBT_ADD, Ogre::SBF_ONE},
        {"Materials/Fader", Ogre::SBT_TRANSPARENT_ALPHA, Ogre::SBF_ONE_MINUS_SOURCE_ALPHA},
        {"Watermill/WaterParticle", Ogre::SBT_TRANSPARENT_ALPHA, Ogre::SBF_ONE_MINUS_SOURCE_ALPHA},
        {"WaterfallAlpha", Ogre::SBT_TRANSPARENT_ALPHA, Ogre::SBF_ONE_MINUS_SOURCE_ALPHA},
        {"Water_high_01", Ogre::SBT_TRANSPARENT_ALPHA, Ogre::SBF_ONE_MINUS_SOURCE_ALPHA},
    };
    Ogre::MaterialManager& materials = Ogre::MaterialManager::getSingleton();
    for (const auto& entry : cases)
    {
        Ogre::MaterialPtr material = Material(entry.name);
        if (!material)
            material = materials.create(entry.name, Ogre::ResourceGroupManager::DEFAULT_RESOURCE_GROUP_NAME);
        if (material->getNumTechniques() == 0)
            material->createTechnique()->createPass();
        FirstPass(material)->setSceneBlending(entry.blending);
    }
    // A material without a pass is passed by.
    materials.create("ElowmereTest/Empty", Ogre::ResourceGroupManager::DEFAULT_RESOURCE_GROUP_NAME);
    OpenValley::DisableAlphaBlending();
    for (const auto& entry : cases)
        EXPECT_EQ(entry.destination, FirstPass(Material(entry.name))->getDestBlendFactor()) << entry.name;
}

TEST_F(ElowmereSceneTest, TheSunAlphaReachesItsOpacityAndItsTextureAlpha)
{
    Ogre::Entity* sun = Entity("Sun_billboard_01");
    EXPECT_EQ(19, sun->getRenderQueueGroup());
    const std::string material = MaterialOf("Sun_billboard_01");
    const Ogre::Pass* pass = FirstPass(Material(material));
    EXPECT_EQ(Ogre::SBF_ONE, pass->getDestBlendFactor());
    EXPECT_FALSE(pass->getDepthWriteEnabled());
    Set("SunAlpha", 0.45f);
    ASSERT_NE(nullptr, Constant(material, "opacity"));
    EXPECT_FLOAT_EQ(0.45f, *Constant(material, "opacity"));
    const Ogre::LayerBlendModeEx& alpha = pass->getTextureUnitState(0)->getAlphaBlendMode();
    EXPECT_EQ(Ogre::LBX_SOURCE1, alpha.operation);
    EXPECT_EQ(Ogre::LBS_MANUAL, alpha.source1);
    EXPECT_FLOAT_EQ(0.45f, alpha.alphaArg1);
    EXPECT_NE(nullptr, m_Valley->GetLensFlares()) << "the flare at Dummy_sun01";
}

TEST_F(ElowmereSceneTest, TheSunsFlareFadesOutToItsEdges)
{
    EXPECT_TRUE(FlarePictureFadesOut("Sun_halo01.dds"));
}

TEST_F(ElowmereSceneTest, ButterfliesFlyAWholeNumberPerAnchorAndBirdsFlock)
{
    Load(ValleyOptions(ValleyKitWithout({}, {}, {"Butterflies.Number 2.7"})));
    const auto& groups = m_Valley->GetButterflies().GetGroups();
    ASSERT_EQ(2u, groups.size());
    for (const Butterflies& group : groups)
        EXPECT_EQ(2u, group.GetClones().size());
    ASSERT_NE(nullptr, m_Valley->GetFlock());
    m_Harness->Frame(5);
}

TEST_F(ElowmereSceneTest, MissingObjectsAreReportedOrLeftOut)
{
    Load(ValleyOptions(ValleyKitWithout({"Sarai_fan03", "Water_low01"}, {"Textures/Environment_low01.dds"})));
    EXPECT_THAT(m_Harness->Log().LinesStartingWith("Error"),
                ::testing::IsSupersetOf({"Error: Failed to add noise object. \"Sarai_fan03\"",
                                         "Error: object Water_low01 not found."}));
    EXPECT_TRUE(m_Valley->GetNoiseObjects().GetRotations().empty());
    m_Harness->Frame(3);
}

TEST_F(ElowmereSceneTest, WithoutTheLowEnvironmentTheLowerLevelsMirrorTheMainOne)
{
    const auto environment = [this](int level) {
        return m_Valley->GetWater().GetMaterial(level)->getTechnique(0)->getPass(0)->getTextureUnitState("Environment")->getTextureName();
    };
    EXPECT_EQ("Environment_low01.dds", environment(2));
    Load(ValleyOptions(ValleyKitWithout({}, {"Textures/Environment_low01.dds"})));
    EXPECT_EQ("EnvironmentWater.dds", environment(0));
    EXPECT_EQ("EnvironmentWater.dds", environment(2));
}

TEST_F(ElowmereSceneTest, SplashingDropsLightThePictureBelowTheFall)
{
    // The brightness of each pixel around the drops of emitter 01, seen from
    // the camera at the foot of the fall.
    const auto picture = [this] {
        Ogre::Camera* camera = Scene()->getCamera("Camera02_s_15");
        m_Valley->SetCurrentCamera(camera);
        // Past the fade-in from black that a new camera starts.
        m_Valley->fadeIn(true);
        m_Harness->Frame(60);
        const Ogre::Matrix4 toScreen = camera->getProjectionMatrix() * camera->getViewMatrix();
        const auto pixel = [&](const std::string& node) {
            const Ogre::Vector3 ndc = toScreen * Scene()->getSceneNode(node)->_getDerivedPosition();
            return Ogre::Vector2((ndc.x + 1) / 2 * m_Harness->Width(), (1 - ndc.y) / 2 * m_Harness->Height());
        };
        const Ogre::Vector2 a = pixel("Emitter01_main02");
        const Ogre::Vector2 b = pixel("Emitter01_vector01_02");
        const auto clampX = [this](float x) { return std::clamp(static_cast<int>(x), 0, static_cast<int>(m_Harness->Width()) - 1); };
        const auto clampY = [this](float y) { return std::clamp(static_cast<int>(y), 0, static_cast<int>(m_Harness->Height()) - 1); };
        std::vector<int> brightness;
        for (int y = clampY(std::min(a.y, b.y) - 10); y <= clampY(std::max(a.y, b.y) + 30); ++y)
            for (int x = clampX(std::min(a.x, b.x) - 40); x <= clampX(std::max(a.x, b.x) + 40); ++x)
            {
                const uint32_t colour = m_Harness->PixelAt(static_cast<unsigned>(x), static_cast<unsigned>(y));
                brightness.push_back(static_cast<int>(((colour >> 16) & 0xFF) + ((colour >> 8) & 0xFF) + (colour & 0xFF)));
            }
        return brightness;
    };
    const std::vector<int> withDrops = picture();
    // The same valley without its emitters (their direction nodes still mark the place).
    Load(ValleyOptions(ValleyKitWithout({"Emitter01_main01", "Emitter02_main01"})));
    ASSERT_TRUE(m_Valley->GetWaterParticles().GetSystems().empty());
    const std::vector<int> without = picture();
    ASSERT_EQ(without.size(), withDrops.size());
    int lighter = 0;
    for (size_t i = 0; i < without.size(); ++i)
        lighter += withDrops[i] > without[i] + 60 ? 1 : 0;
    EXPECT_GE(lighter, 10) << "of " << without.size() << " pixels";
}

// The shared water material culls back faces: a river sheet wound the other
// way is never drawn, and the picture shows what lies behind it instead.
TEST_F(ElowmereSceneTest, TheRiverSeenFromAboveIsItsWater)
{
    Ogre::Camera* camera = m_Valley->GetCurrentCamera();
    const Ogre::Vector3 river = Entity("Water_low01")->getWorldBoundingBox(true).getCenter();
    camera->setPosition(river + Ogre::Vector3(0, -300, 1500));
    camera->lookAt(river);
    m_Valley->fadeIn(true);
    m_Harness->Frame(60);
    const uint32_t withWater = m_Harness->PixelAt(m_Harness->Width() / 2, m_Harness->Height() / 2);
    Entity("Water_low01")->setVisible(false);
    m_Harness->Frame(3);
    EXPECT_NE(withWater, m_Harness->PixelAt(m_Harness->Width() / 2, m_Harness->Height() / 2));
}

// Nothing but the river shows its reflection: seen from beyond a corner of
// the river, the picture is drawn only where the river reads it, and the rest
// stays as cleared.
TEST_F(ElowmereSceneTest, TheRiversReflectionIsDrawnOnlyWhereTheRiverShowsIt)
{
    // Beyond the corner, looking down at it (the scene's cameras take turns).
    const Ogre::Vector3 corner = Entity("Water_low01")->getWorldBoundingBox(true).getMaximum();
    for (int i = 0; i < 10; ++i)
    {
        Ogre::SceneNode* node = m_Valley->GetCurrentCamera()->getParentSceneNode();
        node->setPosition(corner + Ogre::Vector3(1500, 1500, 1500));
        node->lookAt(corner, Ogre::Node::TS_WORLD, Ogre::Vector3::NEGATIVE_UNIT_Z);
        m_Harness->Frame();
    }
    const double cleared = ClearedTexelShare(m_Valley->GetWater().GetReflectionTexture());
    EXPECT_GT(cleared, 0.3);
    EXPECT_LT(cleared, 0.95);
}

// The cliff the river runs along is broken rock, ledges and layers, not one
// flat slab: from the first camera, across the river, the stretch of its
// face west of the fall (a third of the picture's width, a ninth of its
// height) changes shade from one pixel row to the next.
TEST_F(ElowmereSceneTest, TheCliffBesideTheFallIsBrokenRock)
{
    m_Valley->SetCurrentCamera(Scene()->getCamera("Camera01_s_15"));
    m_Valley->fadeIn(true);
    m_Harness->Frame(60);
    const auto shade = [this](unsigned x, unsigned y) {
        const uint32_t colour = m_Harness->PixelAt(x, y);
        return static_cast<int>((colour >> 16 & 0xFF) + (colour >> 8 & 0xFF) + (colour & 0xFF));
    };
    int steps = 0;
    int samples = 0;
    const unsigned width = m_Harness->Width();
    const unsigned height = m_Harness->Height();
    for (unsigned y = height * 55 / 180; y < height * 75 / 180; ++y)
        for (unsigned x = width * 90 / 320; x < width * 190 / 320; ++x)
        {
            steps += std::abs(shade(x, y) - shade(x, y + 1));
            ++samples;
        }
    EXPECT_GT(static_cast<float>(steps) / static_cast<float>(samples), 8.0f);
}

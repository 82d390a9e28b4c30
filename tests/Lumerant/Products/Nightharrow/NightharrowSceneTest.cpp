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
#include <OgreHardwareBufferManager.h>
#include <OgreLight.h>
#include <OgreMesh.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreSubMesh.h>
#include <OgreTechnique.h>
#include <OgreTextureUnitState.h>

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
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

// The ground an entity's first part covers per unit of its texture's u and v,
// from its first triangle, in the world's axes.
struct TextureAxes
{
    Ogre::Vector3 u;
    Ogre::Vector3 v;
};

template <class Value, class Buffer>
std::vector<Value> ReadBuffer(const Buffer& buffer)
{
    std::vector<Value> values(buffer->getSizeInBytes() / sizeof(Value));
    buffer->readData(0, values.size() * sizeof(Value), values.data());
    return values;
}

TextureAxes MeshTextureAxes(Ogre::Entity* entity)
{
    const Ogre::SubMesh* part = entity->getMesh()->getSubMesh(0);
    const Ogre::VertexData* vertices = part->useSharedVertices ? entity->getMesh()->sharedVertexData : part->vertexData;
    const Ogre::VertexElement* position = vertices->vertexDeclaration->findElementBySemantic(Ogre::VES_POSITION);
    const Ogre::VertexElement* texture = vertices->vertexDeclaration->findElementBySemantic(Ogre::VES_TEXTURE_COORDINATES);
    EXPECT_TRUE(position && texture && part->indexData->indexCount >= 3);
    if (!position || !texture || part->indexData->indexCount < 3)
        return {Ogre::Vector3::ZERO, Ogre::Vector3::ZERO};
    std::vector<size_t> corners;
    const Ogre::HardwareIndexBufferSharedPtr& indexBuffer = part->indexData->indexBuffer;
    const size_t start = part->indexData->indexStart;
    if (indexBuffer->getType() == Ogre::HardwareIndexBuffer::IT_16BIT)
        for (uint16_t index : ReadBuffer<uint16_t>(indexBuffer))
            corners.push_back(index);
    else
        for (uint32_t index : ReadBuffer<uint32_t>(indexBuffer))
            corners.push_back(index);
    const auto read = [vertices](const Ogre::VertexElement* element, size_t vertex, float* out, size_t count) {
        const Ogre::HardwareVertexBufferSharedPtr& buffer = vertices->vertexBufferBinding->getBuffer(element->getSource());
        const std::vector<uint8_t> bytes = ReadBuffer<uint8_t>(buffer);
        std::memcpy(out, bytes.data() + (vertices->vertexStart + vertex) * buffer->getVertexSize() + element->getOffset(),
                    count * sizeof(float));
    };
    Ogre::Vector3 p[3];
    Ogre::Vector2 t[3];
    for (size_t corner = 0; corner < 3; ++corner)
    {
        read(position, corners[start + corner], p[corner].ptr(), 3);
        read(texture, corners[start + corner], t[corner].ptr(), 2);
    }
    const Ogre::Vector3 e1 = p[1] - p[0];
    const Ogre::Vector3 e2 = p[2] - p[0];
    const Ogre::Vector2 d1 = t[1] - t[0];
    const Ogre::Vector2 d2 = t[2] - t[0];
    const float determinant = d1.x * d2.y - d2.x * d1.y;
    const Ogre::Quaternion turn = entity->getParentSceneNode()->_getDerivedOrientation();
    const Ogre::Vector3 scale = entity->getParentSceneNode()->_getDerivedScale();
    return {turn * (scale * (e1 * d2.y - e2 * d1.y) / determinant), turn * (scale * (e2 * d1.x - e1 * d2.x) / determinant)};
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

// The river runs along x. Every ripple layer that the river's material draws
// drifts one way along the river, and much faster along it than across it,
// measured on the ground through the sheet's texture mapping.
TEST_F(NightharrowSceneTest, TheRiversRipplesFlowDownTheRiver)
{
    Ogre::Entity* river = Entity("Water_low01");
    const Ogre::Vector3 size = river->getBoundingBox().getSize();
    ASSERT_GT(size.x, size.y) << "a river along x";
    const TextureAxes axes = MeshTextureAxes(river);
    const std::string material = river->getSubEntity(0)->getMaterialName();
    const auto offsets = [&material]() {
        std::vector<Ogre::Vector2> layers;
        for (const char* layer : {"bumpDispl1", "bumpDispl2", "bumpDispl3"})
        {
            const float* offset = Constant(material, layer, true);
            layers.emplace_back(offset ? Ogre::Vector2(offset[0], offset[1]) : Ogre::Vector2(NAN, NAN));
        }
        return layers;
    };
    m_Harness->Frame();
    const std::vector<Ogre::Vector2> first = offsets();
    m_Harness->Frame(15);
    const std::vector<Ogre::Vector2> later = offsets();
    float downstream = 0.0f;
    for (size_t layer = 0; layer < first.size(); ++layer)
    {
        SCOPED_TRACE(layer + 1);
        ASSERT_FALSE(first[layer].isNaN()) << "the river's program takes the layer";
        // A larger offset shows the texture from further on: the ripples move back.
        const Ogre::Vector2 offset = later[layer] - first[layer];
        const Ogre::Vector3 moved = -(axes.u * offset.x + axes.v * offset.y);
        EXPECT_GT(std::fabs(moved.x), 0.0f) << "the ripples move";
        EXPECT_GT(std::fabs(moved.x), 10.0f * std::fabs(moved.y)) << "along the river, not across";
        if (layer == 0)
            downstream = moved.x;
        EXPECT_GT(moved.x * downstream, 0.0f) << "all one way";
    }
}

// The ripple texture keeps its shape on the river: a unit of u covers as much
// ground as a unit of v, square to it, so that the sheet repeats the texture
// along its length rather than stretching one copy from end to end.
TEST_F(NightharrowSceneTest, TheRiversRipplesAreSquareOnTheWater)
{
    const TextureAxes axes = MeshTextureAxes(Entity("Water_low01"));
    const float u = axes.u.length();
    const float v = axes.v.length();
    ASSERT_GT(u, 0.0f);
    ASSERT_GT(v, 0.0f);
    EXPECT_NEAR(1.0f, u / v, 0.1f) << "world units per texture unit: " << u << " along u, " << v << " along v";
    EXPECT_LT(std::fabs(axes.u.dotProduct(axes.v)), 0.01f * u * v) << "u and v at right angles";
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

// The scene's colours and caustics read back from the running scene: the
// shader constants of the caustic objects, sharks and fish, the fog and the
// fader's cover, the caustic clones of the seabed, the lights under their
// values, and the water and plankton values.
#include "FinnavarScene.h"

#include "Marivelle/Boids/BoidArea.h"
#include "Marivelle/Boids/BoidInstancing.h"
#include "Marivelle/Water/CWater.h"

#include <CTuningControlListener.h>
#include <LogCapture.h>
#include <TuningControl.h>

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreGpuProgramParams.h>
#include <OgreImage.h>
#include <OgreLight.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>
#include <OgreTextureManager.h>
#include <OgreTextureUnitState.h>
#include <OgreViewport.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>

using nlohmann::json;

namespace
{
const char* const kSeabed = "SeabedPelagrine";
const char* const kSeabedClone = "Seabed Pelagrine_Caustic";

class CausticLightTest : public FinnavarSceneTest
{
protected:
    // The first pass of a material as the scene dump shows it.
    json FirstPass(const json& dump, const std::string& material) const
    {
        EXPECT_TRUE(dump["materials"].contains(material)) << material;
        return dump["materials"][material][0]["passes"][0];
    }

    std::string MaterialOf(const std::string& entity) const
    {
        return m_Scene->sceneManager->getEntity(entity)->getSubEntity(0)->getMaterialName();
    }

    static std::vector<float> Floats(const json& values) { return values.get<std::vector<float>>(); }

    size_t Count(const Ogre::MaterialPtr& material) const
    {
        const auto& list = m_Scene->GetBottomCausticMaterials();
        return static_cast<size_t>(std::count(list.begin(), list.end(), material));
    }

    // The scene on a small window with the floor in view and little else (no
    // plankton is born: its specks would lie over the floor's pixels).
    void StartOnTheFloor(const std::string& overrides = std::string())
    {
        SceneHarnessOptions options;
        options.width = 160;
        options.height = 90;
        Start("Caustic.SunRays.NumSunRays 0\nPlankton.ParticleAppearTimeFrom 1000000\n"
              "Plankton.ParticleAppearTimeTo 1000000\n" + overrides, options,
              {{"EnableBoids", "False"}, {"EnablePilotFish", "False"}, {"EnableRemore", "False"}, {"EnableGrass", "False"}});
    }

    // A still camera 110 above the floor looking straight down, world +y at
    // the top of the picture, the sharks out of sight.
    void LookStraightDownAtTheFloor()
    {
        for (const auto& unit : m_Scene->GetUnits().GetUnits())
            unit->GetEntity()->setVisible(false);
        Ogre::SceneManager* scene = m_Scene->sceneManager;
        Ogre::Camera* view = scene->createCamera("SeabedView");
        view->setNearClipDistance(1.0f);
        view->setFarClipDistance(2000.0f);
        view->setAspectRatio(16.0f / 9.0f);
        Ogre::SceneNode* node = scene->getRootSceneNode()->createChildSceneNode(Ogre::Vector3(0.0f, 0.0f, -120.0f));
        node->attachObject(view);
        m_Scene->camera->getViewport()->setCamera(view);
    }
};

std::vector<float> Vector4(float x, float y, float z, float w)
{
    return {x, y, z, w};
}
}

TEST_F(CausticLightTest, WithoutTheirKeysTheMaterialsTakeTheDefaultColoursAndBumpValues)
{
    m_DroppedValues = {"Ambient.", "Effects.", "Caustic.TexCoordMove"};
    Start();
    const json dump = m_Harness->Dump();

    const json seabed = FirstPass(dump, kSeabedClone);
    EXPECT_EQ(Floats(seabed["fragmentProgram"]["constants"]["custom_ambient"]), Vector4(0.5f, 0.5f, 0.5f, 1.0f));
    const json& vertex = seabed["vertexProgram"]["constants"];
    // The scene's own caustic offset (not the light shafts' none), then the
    // kit's caustic and fog depths in end-first order.
    EXPECT_EQ(Floats(vertex["texproj_trans"]), Vector4(0.05f, 0.05f, 0.0f, 0.0f));
    EXPECT_EQ(Floats(vertex["causticDepths"]), Vector4(-420.0f, 60.0f, 0.0f, 0.0f));
    EXPECT_EQ(Floats(vertex["fogDepths"]), Vector4(-260.0f, -100.0f, 0.0f, 0.0f));
    EXPECT_EQ(Floats(vertex["fogFactorValues"]), Vector4(1.15f, 1.0f, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(vertex["fogDensity"][0].get<float>(), 0.0011f);

    const json shark = FirstPass(dump, MaterialOf("Shark01"));
    EXPECT_EQ(Floats(shark["fragmentProgram"]["constants"]["bumpParameters"]), Vector4(2.0f, 0.8f, 1.7f, 0.0f));
    EXPECT_EQ(Floats(shark["fragmentProgram"]["constants"]["custom_ambient"]), Vector4(0.05f, 0.29f, 0.33f, 1.0f));
    const std::string fish = m_Scene->GetSchools().front().area->GetInstancing()->GetBatches().front().entity->getName();
    const json school = FirstPass(dump, MaterialOf(fish));
    EXPECT_EQ(Floats(school["fragmentProgram"]["constants"]["bumpParameters"]), Vector4(2.0f, 0.8f, 1.7f, 0.0f));
    EXPECT_EQ(Floats(school["fragmentProgram"]["constants"]["custom_ambient"]), Vector4(0.05f, 0.29f, 0.33f, 1.0f));
    // The schools swim in the seabed's caustics and fog.
    const json& schoolVertex = school["vertexProgram"]["constants"];
    EXPECT_EQ(Floats(schoolVertex["texproj_trans"]), Vector4(0.05f, 0.05f, 0.0f, 0.0f));
    EXPECT_EQ(Floats(schoolVertex["causticDepths"]), Vector4(-420.0f, 60.0f, 0.0f, 0.0f));
    EXPECT_EQ(Floats(schoolVertex["fogDepths"]), Vector4(-260.0f, -100.0f, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(schoolVertex["fogDensity"][0].get<float>(), 0.0011f);

    // Exponential-squared fog in the fog colour, which is also the fader's cover.
    EXPECT_EQ(dump["fog"]["mode"], static_cast<int>(Ogre::FOG_EXP2));
    EXPECT_EQ(Floats(dump["fog"]["colour"]), Vector4(0.0076f, 0.28f, 0.36f, 1.0f));
    EXPECT_EQ(m_Scene->GetCameraControl().m_FadeColour, Ogre::ColourValue(0.0076f, 0.28f, 0.36f, 1.0f));
}

TEST_F(CausticLightTest, EachKindTakesItsOwnAmbientAndBumpValues)
{
    Start("Ambient.Shark.r 0.7\nAmbient.Shark.g 0.6\nAmbient.Shark.b 0.5\n"
          "Ambient.Fish.r 0.1\nAmbient.Fish.g 0.2\nAmbient.Fish.b 0.3\n"
          "Effects.Shark.BumpSpecularPow 6\nEffects.Shark.BumpSpecularLevel 0.5\nEffects.Shark.BumpDiffuseLevel 1.2\n"
          "Effects.Fish.BumpSpecularPow 3\nEffects.Fish.BumpSpecularLevel 0.25\nEffects.Fish.BumpDiffuseLevel 0.9\n");
    const json dump = m_Harness->Dump();
    const std::string fish = m_Scene->GetSchools().front().area->GetInstancing()->GetBatches().front().entity->getName();
    const std::string remora = m_Scene->GetRemoras().GetRemoras().front()->GetEntity()->getName();
    const struct
    {
        std::string entity;
        std::vector<float> ambient;
        std::vector<float> bump;
    } kinds[] = {{"Shark01", Vector4(0.7f, 0.6f, 0.5f, 1.0f), Vector4(6.0f, 0.5f, 1.2f, 0.0f)},
                 {remora, Vector4(0.7f, 0.6f, 0.5f, 1.0f), Vector4(3.0f, 0.25f, 0.9f, 0.0f)},
                 {fish, Vector4(0.1f, 0.2f, 0.3f, 1.0f), Vector4(3.0f, 0.25f, 0.9f, 0.0f)}};
    for (const auto& kind : kinds)
    {
        const json constants = FirstPass(dump, MaterialOf(kind.entity))["fragmentProgram"]["constants"];
        EXPECT_EQ(Floats(constants["custom_ambient"]), kind.ambient) << kind.entity;
        EXPECT_EQ(Floats(constants["bumpParameters"]), kind.bump) << kind.entity;
    }
}

TEST_F(CausticLightTest, AMaterialSharedByASharkAndACausticObjectEndsWithTheBottomAmbient)
{
    Start("Ambient.Bottom.r 0.1\nAmbient.Bottom.g 0.2\nAmbient.Bottom.b 0.3\n"
          "Ambient.Shark.r 0.7\nAmbient.Shark.g 0.8\nAmbient.Shark.b 0.9\n");
    // The first shark wears the seabed's caustic material.
    const Ogre::MaterialPtr shared = Ogre::MaterialManager::getSingleton().getByName(kSeabedClone);
    ASSERT_TRUE(shared);
    m_Scene->GetUnits().GetUnits().front()->GetEntity()->getSubEntity(0)->setMaterial(shared);
    m_Scene->ApplySceneParameters();
    const Ogre::GpuProgramParametersSharedPtr parameters =
        shared->getTechnique(0)->getPass(0)->getFragmentProgramParameters();
    const float* ambient = parameters->getFloatPointer(parameters->getConstantDefinition("custom_ambient").physicalIndex);
    EXPECT_FLOAT_EQ(ambient[0], 0.1f);
    EXPECT_FLOAT_EQ(ambient[1], 0.2f);
    EXPECT_FLOAT_EQ(ambient[2], 0.3f);
}

TEST_F(CausticLightTest, TheSeabedWearsAnAnimatedCausticCloneSharedByObjectsOfOneMaterial)
{
    Start();
    const json dump = m_Harness->Dump();
    EXPECT_EQ(dump["entities"][kSeabed]["materials"][0], kSeabedClone);
    // "Ray 01"'s 32 frames over exactly one second.
    bool animated = false;
    const json pass = FirstPass(dump, kSeabedClone);
    for (const json& unit : pass["textureUnits"])
    {
        if (unit["name"] != "Projection")
            continue;
        animated = true;
        EXPECT_EQ(unit["frames"], 32);
        EXPECT_FLOAT_EQ(unit["duration"].get<float>(), 1.0f);
    }
    EXPECT_TRUE(animated);

    Ogre::SceneManager* scene = m_Scene->sceneManager;
    const Ogre::MaterialPtr clone = Ogre::MaterialManager::getSingleton().getByName(kSeabedClone);
    ASSERT_TRUE(clone);
    EXPECT_EQ(Count(clone), 1u);
    // A second object of the seabed's material takes the same clone, listed twice.
    Ogre::Entity* twin = scene->createEntity("SeabedTwin", scene->getEntity(kSeabed)->getMesh());
    twin->setMaterialName("Seabed Pelagrine");
    m_Scene->InitCausticObject("SeabedTwin");
    EXPECT_EQ(twin->getSubEntity(0)->getMaterial(), clone);
    EXPECT_EQ(Count(clone), 2u);
    EXPECT_EQ(twin->getRenderQueueGroup(), Ogre::RENDER_QUEUE_MAIN);
}

TEST_F(CausticLightTest, TheTextureUnitCountChoosesTheTemplateAndOtherCountsKeepTheMaterial)
{
    Start();
    Ogre::SceneManager* scene = m_Scene->sceneManager;
    Ogre::MaterialManager& materials = Ogre::MaterialManager::getSingleton();
    const Ogre::MeshPtr mesh = scene->getEntity(kSeabed)->getMesh();

    // Three units: the alpha template, drawn in queue 75.
    const Ogre::MaterialPtr three = materials.getByName("Seabed Pelagrine")->clone("Seabed Three");
    three->getTechnique(0)->getPass(0)->createTextureUnitState("FinnavarRock.png")->setName("Alpha");
    Ogre::Entity* coral = scene->createEntity("Coral", mesh);
    coral->setMaterialName("Seabed Three");
    m_Scene->InitCausticObject("Coral");
    EXPECT_EQ(coral->getSubEntity(0)->getMaterialName(), "Seabed Three_Caustic");
    EXPECT_EQ(coral->getRenderQueueGroup(), 75);
    EXPECT_NE(materials.getByName("Seabed Three_Caustic")->getTechnique(0)->getPass(0)->getTextureUnitState("Alpha"),
              nullptr);

    // One unit: no clone, two lines in the log, the material kept and listed nowhere.
    Ogre::Entity* rock = scene->createEntity("PlainRock", mesh);
    rock->setMaterialName("Rock 01");
    const size_t listed = m_Scene->GetBottomCausticMaterials().size();
    m_Scene->InitCausticObject("PlainRock");
    EXPECT_EQ(rock->getSubEntity(0)->getMaterialName(), "Rock 01");
    EXPECT_EQ(m_Scene->GetBottomCausticMaterials().size(), listed);
    EXPECT_TRUE(m_Harness->Log().Contains("Failed to find material Rock 01_Caustic on clone properties"));
    EXPECT_TRUE(m_Harness->Log().Contains("ERROR: Can't initialize caustic material Rock 01_Caustic"));
    // A name without an entity is passed over.
    m_Scene->InitCausticObject("NoSuchRock");
    EXPECT_EQ(m_Scene->GetBottomCausticMaterials().size(), listed);
}

TEST_F(CausticLightTest, ASeabedExchangeReusesTheCloneOfTheReturningSeabed)
{
    SceneHarnessOptions quarterSeconds;
    quarterSeconds.step = 0.25f;
    Start("", quarterSeconds);
    const Ogre::MaterialPtr clone = Ogre::MaterialManager::getSingleton().getByName(kSeabedClone);
    ASSERT_TRUE(clone);
    m_Scene->ChangeSceneSet(3, "Bottom");
    m_Harness->Frame(8);
    ASSERT_TRUE(m_Scene->sceneManager->hasEntity("Uboat01"));
    EXPECT_EQ(MaterialOf("SeabedHullmire"), "Seabed Hullmire_Caustic");
    EXPECT_EQ(MaterialOf("Uboat01"), "Uboat 01_Caustic");
    EXPECT_EQ(Count(clone), 0u) << "the old seabed's clone left the list";
    // Once the cover has lifted, back to the first seabed.
    m_Harness->Frame(8);
    m_Scene->ChangeSceneSet(0, "Bottom");
    m_Harness->Frame(8);
    ASSERT_TRUE(m_Scene->sceneManager->hasEntity(kSeabed));
    EXPECT_EQ(m_Scene->sceneManager->getEntity(kSeabed)->getSubEntity(0)->getMaterial(), clone);
    EXPECT_EQ(Count(clone), 1u);
}

TEST_F(CausticLightTest, TheCausticsMoveOnTheLitSeabed)
{
    StartOnTheFloor();
    LookStraightDownAtTheFloor();
    m_Harness->Frame();
    const std::vector<uint8_t> before = m_Harness->Pixels();
    m_Harness->Frame(8);
    const std::vector<uint8_t> after = m_Harness->Pixels();
    ASSERT_EQ(before.size(), after.size());
    size_t changed = 0;
    for (size_t i = 0; i < before.size(); ++i)
        changed += std::abs(static_cast<int>(before[i]) - static_cast<int>(after[i])) > 6 ? 1 : 0;
    EXPECT_GT(changed, before.size() / 50) << "of " << before.size();
}

// The pattern lies on the floor the way the caustic camera above sees it:
// the top rows of its picture fall where the camera's view has its top.
TEST_F(CausticLightTest, TheProjectedPatternKeepsTheCausticCamerasOrientation)
{
    // No offset, full caustic brightness at every depth, no fog.
    StartOnTheFloor("Caustic.TexCoordMove.x 0\nCaustic.TexCoordMove.y 0\n"
                    "Caustic.MinBrightnessHeight -5000\nCaustic.MaxBrightnessHeight -4999\nFog.Density 0\n");
    const Ogre::Camera* projector = m_Scene->sceneManager->getCamera("Camera_caustic_projection01");
    ASSERT_TRUE(projector->getDerivedDirection().positionEquals(Ogre::Vector3::NEGATIVE_UNIT_Z, 1e-3f));
    ASSERT_TRUE(projector->getDerivedUp().positionEquals(Ogre::Vector3::UNIT_Y, 1e-3f));
    ASSERT_TRUE(projector->getDerivedPosition().positionEquals(Ogre::Vector3(0.0f, 0.0f, projector->getDerivedPosition().z), 1e-3f));

    // A picture lit in its upper half only, on the seabed's projection unit.
    Ogre::Image picture(Ogre::PF_BYTE_RGBA, 32, 32);
    for (size_t y = 0; y < 32; ++y)
    {
        for (size_t x = 0; x < 32; ++x)
            picture.setColourAt(y < 16 ? Ogre::ColourValue::White : Ogre::ColourValue::Black, x, y, 0);
    }
    Ogre::TextureManager::getSingleton().loadImage("UpperHalfLit", Ogre::RGN_DEFAULT, picture);
    const Ogre::MaterialPtr clone = Ogre::MaterialManager::getSingleton().getByName(kSeabedClone);
    ASSERT_TRUE(clone);
    Ogre::TextureUnitState* projection = clone->getTechnique(0)->getPass(0)->getTextureUnitState("Projection");
    ASSERT_NE(nullptr, projection);
    projection->setTextureName("UpperHalfLit");

    LookStraightDownAtTheFloor();
    // Past the fade-in from the cover colour.
    m_Harness->Frame(12);
    const std::vector<uint8_t>& pixels = m_Harness->Pixels();
    const size_t width = 160;
    const size_t height = 90;
    ASSERT_EQ(pixels.size(), width * height * 4);
    // Both views share world +y as their top: the upper half of the frame is lit.
    double upper = 0.0;
    double lower = 0.0;
    for (size_t row = 0; row < height; ++row)
    {
        for (size_t column = 0; column < width; ++column)
        {
            const uint8_t* pixel = &pixels[(row * width + column) * 4];
            const double brightness = pixel[0] + pixel[1] + pixel[2];
            if (row < height / 2 - 5)
                upper += brightness;
            else if (row > height / 2 + 5)
                lower += brightness;
        }
    }
    EXPECT_GT(upper, 1.1 * lower) << "upper " << upper << ", lower " << lower;
}

// The shafts of light read the caustic picture the way the floor does: a
// step toward the top of the projector's view moves both lookups toward the
// picture's first rows, and a step to its right toward its last columns.
TEST_F(CausticLightTest, TheShaftsAndTheFloorReadThePatternTheSameWayRound)
{
    Start("Caustic.SunRays.NumSunRays 1\nCaustic.TexCoordMove.x 0\nCaustic.TexCoordMove.y 0\n");
    m_Harness->Frame(2);
    // The 4x4 constant of the first pass's vertex program, row by row.
    const auto matrixOf = [](const std::string& material, const char* constant) {
        const Ogre::MaterialPtr named = Ogre::MaterialManager::getSingleton().getByName(material);
        EXPECT_TRUE(named) << material;
        if (!named)
            return std::vector<float>();
        const Ogre::GpuProgramParametersSharedPtr parameters =
            named->getTechnique(0)->getPass(0)->getVertexProgramParameters();
        const float* values = parameters->getFloatPointer(parameters->getConstantDefinition(constant).physicalIndex);
        return std::vector<float>(values, values + 16);
    };
    const std::vector<float> shaft = matrixOf("Ray 01_Caustic", "texProjMatrix");
    const std::vector<float> seabed = matrixOf(kSeabedClone, "texproj_matrix");
    ASSERT_EQ(shaft.size(), 16u);
    ASSERT_EQ(seabed.size(), 16u);
    // Row-major 4x4 times a point, divided by w.
    const auto project = [](const std::vector<float>& m, const Ogre::Vector3& p) {
        float row[4];
        for (size_t r = 0; r < 4; ++r)
            row[r] = m[4 * r] * p.x + m[4 * r + 1] * p.y + m[4 * r + 2] * p.z + m[4 * r + 3];
        return Ogre::Vector2(row[0], row[1]) / std::max(std::abs(row[3]), 1e-4f);
    };
    // The shafts' matrix maps into texture space; the floor's program maps
    // its clip space with (0.5, -0.5) and 0.5.
    const auto shaftAt = [&](const Ogre::Vector3& p) { return project(shaft, p); };
    const auto floorAt = [&](const Ogre::Vector3& p) { return project(seabed, p) * Ogre::Vector2(0.5f, -0.5f); };

    const Ogre::Camera* projector = m_Scene->sceneManager->getCamera("Camera_caustic_projection01");
    const Ogre::Vector3 centre = projector->getDerivedPosition() + projector->getDerivedDirection() * 100.0f;
    const Ogre::Vector3 steps[] = {projector->getDerivedUp() * 50.0f, projector->getDerivedRight() * 50.0f};
    for (const Ogre::Vector3& step : steps)
    {
        SCOPED_TRACE(step);
        const Ogre::Vector2 alongShaft = shaftAt(centre + step) - shaftAt(centre - step);
        const Ogre::Vector2 alongFloor = floorAt(centre + step) - floorAt(centre - step);
        ASSERT_GT(alongFloor.length(), 1e-3f);
        EXPECT_NEAR(alongShaft.x, alongFloor.x, 1e-3f);
        EXPECT_NEAR(alongShaft.y, alongFloor.y, 1e-3f);
    }
}

TEST_F(CausticLightTest, LightsFollowTheirKeysAndALightWithoutKeysKeepsItsColour)
{
    Start();
    Ogre::Light* sun = m_Scene->sceneManager->getLight("Omni01");
    EXPECT_EQ(sun->getDiffuseColour(), Ogre::ColourValue(0.55f, 0.62f, 0.62f));
    EXPECT_EQ(sun->getSpecularColour(), Ogre::ColourValue(0.55f, 0.62f, 0.62f));

    // A colour key changes diffuse and specular at once.
    m_Scene->tuning.SetParameter("Light.Omni01.Color.g", 0.4f);
    EXPECT_FLOAT_EQ(sun->getDiffuseColour().g, 0.4f);
    EXPECT_FLOAT_EQ(sun->getSpecularColour().g, 0.4f);
    // The attenuation keys land in range, constant, linear, quadratic order.
    const char* const keys[] = {"Range", "AttenuationConst", "AttenuationLinear", "AttenuationQuadratic"};
    for (int i = 0; i < 4; ++i)
        m_Scene->tuning.SetParameter(std::string("Scene.Marivelle_SSS.Omni01.") + keys[i], 10.0f + static_cast<float>(i));
    EXPECT_FLOAT_EQ(sun->getAttenuationRange(), 10.0f);
    EXPECT_FLOAT_EQ(sun->getAttenuationConstant(), 11.0f);
    EXPECT_FLOAT_EQ(sun->getAttenuationLinear(), 12.0f);
    EXPECT_FLOAT_EQ(sun->getAttenuationQuadric(), 13.0f);

    Ogre::Light* lamp = m_Scene->sceneManager->createLight("Lamp");
    lamp->setDiffuseColour(0.2f, 0.4f, 0.6f);
    lamp->setAttenuation(500.0f, 1.0f, 0.01f, 0.001f);
    m_Scene->ApplySceneParameters();
    EXPECT_EQ(lamp->getDiffuseColour(), Ogre::ColourValue(0.2f, 0.4f, 0.6f));
    EXPECT_EQ(lamp->getSpecularColour(), Ogre::ColourValue(0.2f, 0.4f, 0.6f));
    EXPECT_FLOAT_EQ(lamp->getAttenuationRange(), 500.0f);
    EXPECT_FLOAT_EQ(m_Scene->GetParameter("Light.Lamp.Color.b", -1.0f), 0.6f);
    EXPECT_FLOAT_EQ(m_Scene->GetParameter("Scene.Marivelle_SSS.Lamp.AttenuationLinear", -1.0f), 0.01f);
}

TEST_F(CausticLightTest, ThePlanktonAndTheWaterTakeTheirValues)
{
    Start();
    EXPECT_EQ(m_Scene->GetPlankton().system.renderer.colourFactor, Ogre::ColourValue(0.7f, 0.9f, 0.9f, 1.0f));
    EXPECT_EQ(m_Scene->GetWater().GetAmbient(), Ogre::Vector4(0.1f, 0.35f, 0.42f, 1.0f));
    EXPECT_EQ(m_Scene->GetWater().GetFogColour(), Ogre::Vector4(0.0076f, 0.28f, 0.36f, 1.0f));
}

TEST(WaterValuesTest, AnEmptyTreeGetsEveryWaterValueAtZeroAndBothColoursOpaque)
{
    TuningControl tuning;
    Marivelle3D::CWater water;
    water.SetTuningControl(&tuning);
    water.ReadParameters();
    const char* const keys[] = {"Water.Material.Bump.Tile.1", "Water.Material.Bump.Tile.2", "Water.Material.Bump.Tile.3",
                                "Fog.Density", "Water.Material.Bump.Displ1.x", "Water.Material.Bump.Displ1.y",
                                "Water.Material.Bump.Displ2.x", "Water.Material.Bump.Displ2.y",
                                "Water.Material.Bump.Displ3.x", "Water.Material.Bump.Displ3.y", "Fog.ColorR", "Fog.ColorG",
                                "Fog.ColorB", "Ambient.Water.r", "Ambient.Water.g", "Ambient.Water.b",
                                "Water.Material.Bump.Level", "Water.Material.SpecularLevel",
                                "Water.Material.RefractionFactor"};
    for (const char* key : keys)
    {
        ASSERT_TRUE(tuning.HasParameter(key)) << key;
        EXPECT_EQ(tuning.GetParameter(key, -1.0f).Value, 0.0f) << key;
    }
    EXPECT_EQ(water.GetFogColour(), Ogre::Vector4(0.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(water.GetAmbient(), Ogre::Vector4(0.0f, 0.0f, 0.0f, 1.0f));

    // Whatever the tree holds, both colours stay opaque.
    tuning.SetParameter("Fog.ColorR", 0.3f);
    tuning.SetParameter("Ambient.Water.b", 0.6f);
    water.ReadParameters();
    EXPECT_EQ(water.GetFogColour(), Ogre::Vector4(0.3f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(water.GetAmbient(), Ogre::Vector4(0.0f, 0.0f, 0.6f, 1.0f));
}

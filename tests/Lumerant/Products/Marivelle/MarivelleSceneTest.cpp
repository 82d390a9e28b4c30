// The open sea as a whole on its kit: what the options choose, how the units
// share the water and step, the floor's versions and the schools, the
// lights, the fog and the ambient colours.
#include "MarivelleScene.h"

#include "Marivelle/Boids/Boid.h"
#include "Marivelle/Boids/BoidArea.h"
#include "Marivelle/Camera/StaticControlledCamera.h"
#include "Marivelle/Marivelle/SetEntityAmbient.h"
#include "Marivelle/Units/Unit.h"

#include <ImageFiles.h>
#include <ManualTextureLoader.h>

#include <OgreEntity.h>
#include <OgreLight.h>
#include <OgreMaterialManager.h>
#include <OgreMeshManager.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <set>

namespace
{
bool Visible(Ogre::SceneManager* sceneManager, const char* entity)
{
    return sceneManager->getEntity(entity)->getVisible();
}

bool SchoolsShown(const CMarivelle& scene)
{
    for (const auto& record : scene.GetBoidAreas())
    {
        for (const auto& boid : record.area->GetBoids())
        {
            if (!boid->GetEntity()->getVisible())
                return false;
        }
    }
    return scene.AreBoidsVisible();
}
}

TEST(MarivelleSceneTest, UnitsShareTheWaterTwoToALevelAboveNine)
{
    struct Case
    {
        int units;
        int perLevel;
        int levels;
        float height;
    };
    for (const Case& c : {Case{18, 2, 9, 12.0f}, Case{10, 2, 5, 21.6f}, Case{9, 1, 9, 12.0f}, Case{3, 1, 3, 36.0f}})
    {
        SCOPED_TRACE(c.units);
        const CMarivelle::UnitLevels levels = CMarivelle::LevelsFor(c.units);
        EXPECT_EQ(c.perLevel, levels.unitsPerLevel);
        EXPECT_EQ(c.levels, levels.levels);
        EXPECT_FLOAT_EQ(c.height, levels.levelHeight);
    }
}

// Each case builds the whole scene: the loads in order, the camera and the
// obstacle that travels with it, the mip skip, the units on their levels,
// the first boid's name and no sounds unless asked exactly.
TEST(MarivelleSceneTest, TheOptionsChooseTheCameraTheObstacleAndTheMipSkip)
{
    struct Case
    {
        int units;
        const char* staticCamera;
        const char* halfTextures;
        bool expectStatic;
        bool expectSkip;
    };
    for (const Case& c : {Case{18, nullptr, "Yes", false, true}, Case{10, "no", "0", false, false},
                          Case{9, "True", "maybe", true, false}, Case{3, "yes", nullptr, true, false},
                          Case{18, "1", nullptr, true, false}})
    {
        SCOPED_TRACE(testing::Message() << c.units << " units, camera " << (c.staticCamera ? c.staticCamera : "-"));
        auto* scene = new RecordingMarivelle();
        scene->m_unitCount = c.units;
        std::map<std::string, std::string> options = {{"EnableSounds", "true"}};
        if (c.staticCamera)
            options["UseStaticCamera"] = c.staticCamera;
        if (c.halfTextures)
            options["UseHalfTextures"] = c.halfTextures;
        const std::unique_ptr<SceneHarness> harness = LoadMarivelle(scene, options);
        ASSERT_TRUE(harness);
        EXPECT_EQ((std::vector<std::string>{"Ocean.SSS", "Ocean_floor.SSS", "Units.SSS"}), scene->loaded);

        EXPECT_EQ(c.expectStatic, scene->m_useStaticCamera.load());
        EXPECT_EQ(c.expectStatic, scene->GetCameraControl().m_UseStaticCamera);
        Ogre::SceneManager* sceneManager = scene->sceneManager;
        Ogre::SceneNode* viewer = scene->camera->getParentSceneNode();
        ASSERT_NE(nullptr, viewer);
        const char* travelling = c.expectStatic ? "Camera_Cylinder02" : "Camera_Cylinder01";
        const char* staying = c.expectStatic ? "Camera_Cylinder01" : "Camera_Cylinder02";
        EXPECT_EQ(viewer, sceneManager->getSceneNode(travelling)->getParentSceneNode());
        EXPECT_NE(viewer, sceneManager->getSceneNode(staying)->getParentSceneNode());
        EXPECT_FALSE(Visible(sceneManager, "Camera_Cylinder01"));
        EXPECT_FALSE(Visible(sceneManager, "Camera_Cylinder02"));

        const ManualTextureLoader* textures = ManualTextureLoader::getSingletonPtr();
        EXPECT_EQ(c.expectSkip, textures && !textures->mipMapsToSkip.empty());

        const CMarivelle::UnitLevels levels = CMarivelle::LevelsFor(c.units);
        const auto& units = scene->GetUnitManager().GetUnits();
        ASSERT_EQ(static_cast<size_t>(c.units), units.size());
        EXPECT_EQ(levels.unitsPerLevel, scene->GetUnitManager().GetUnitsPerLevel());
        EXPECT_EQ(levels.levels - 1, units.back()->GetLevel());
        EXPECT_EQ(static_cast<int>(levels.levelHeight), units.back()->GetLevelHeight());

        ASSERT_FALSE(scene->GetBoidAreas().empty());
        EXPECT_EQ("Fish01", scene->GetBoidAreas().front().name);
        EXPECT_EQ("Fish01Boid_02", scene->GetBoidAreas().front().area->GetBoids().front()->GetEntity()->getName());
        EXPECT_EQ(nullptr, scene->soundManager) << "only \"True\" asks for sounds";
        EXPECT_FALSE(harness->Log().Contains("Exception"));
    }
}

// The camera control takes no switch while the start fade runs: one asked
// for then is carried out once the fade has cleared, and one asked back too.
TEST(MarivelleSceneTest, ACameraAskedForDuringTheStartFadeIsTakenOnceTheFadeHasCleared)
{
    auto* scene = new RecordingMarivelle();
    const std::unique_ptr<SceneHarness> harness = LoadMarivelle(scene, {{"UseStaticCamera", "True"}});
    ASSERT_TRUE(harness);
    harness->Frame();
    scene->SwitchCameraMode();
    EXPECT_FALSE(scene->m_useStaticCamera.load());
    // Three seconds of start fade, then a second to full black.
    harness->Frame(150);
    EXPECT_FALSE(scene->GetCameraControl().m_UseStaticCamera);
    scene->SwitchCameraMode();
    harness->Frame(90);
    EXPECT_TRUE(scene->GetCameraControl().m_UseStaticCamera);
}

TEST(MarivelleSceneTest, FramesStepTheUnitsAHundredthOfASecondAtATime)
{
    auto* scene = new RecordingMarivelle();
    const std::unique_ptr<SceneHarness> harness = LoadMarivelle(scene);
    ASSERT_TRUE(harness);
    using Step = RecordingMarivelle::UnitStep;
    std::vector<Step> clamped(9, Step{0.01f, 0.0f, false});
    clamped.push_back({0.010000007f, 0.099999994f, true});
    struct Case
    {
        float dt;
        std::vector<Step> steps;
    };
    const Case cases[] = {{0.01f, {{0.01f, 0.01f, true}}},
                          {0.015f, {{0.015f, 0.015f, true}}},
                          {0.02f, {{0.01f, 0.0f, false}, {0.01f, 0.02f, true}}},
                          {0.5f, clamped},
                          {0.005f, {{0.005f, 0.005f, true}}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.dt);
        scene->unitSteps.clear();
        scene->Frame(c.dt);
        ASSERT_EQ(c.steps.size(), scene->unitSteps.size());
        for (size_t i = 0; i < c.steps.size(); ++i)
        {
            SCOPED_TRACE(i);
            EXPECT_FLOAT_EQ(c.steps[i].dt, scene->unitSteps[i].dt);
            EXPECT_FLOAT_EQ(c.steps[i].animationTime, scene->unitSteps[i].animationTime);
            EXPECT_EQ(c.steps[i].withCamera, scene->unitSteps[i].withCamera);
        }
    }
}

// Each version is loaded the first time it is shown and only shown and
// hidden afterwards; the schools swim at the two finer levels.
TEST(MarivelleSceneTest, TheFloorDetailShowsOneVersionAndLoadsEachOnce)
{
    auto* scene = new RecordingMarivelle();
    const std::unique_ptr<SceneHarness> harness = LoadMarivelle(scene);
    ASSERT_TRUE(harness);
    Ogre::SceneManager* sceneManager = scene->sceneManager;
    struct Case
    {
        int level;
        bool full;
        bool low;
        bool lite;
        bool schools;
        size_t loads;
    };
    // Floor_* is each version's ground, Rock_* one of its boulders.
    for (const Case& c : {Case{2, false, false, true, false, 4}, Case{0, true, false, false, true, 4},
                          Case{1, false, true, false, true, 5}, Case{3, false, false, false, false, 5},
                          Case{4, false, false, false, false, 5}, Case{0, true, false, false, true, 5}})
    {
        SCOPED_TRACE(c.level);
        scene->m_floorDetail = c.level;
        scene->LoadOceanFloor();
        scene->Frame(0.02f);
        EXPECT_EQ(c.full, Visible(sceneManager, "Floor_full"));
        EXPECT_EQ(c.full, Visible(sceneManager, "Rock_full_01"));
        // The low version exists once it has been shown.
        EXPECT_EQ(c.low, sceneManager->hasEntity("Floor_low") && Visible(sceneManager, "Floor_low"));
        EXPECT_EQ(c.lite, Visible(sceneManager, "Floor_lite"));
        EXPECT_EQ(c.schools, SchoolsShown(*scene));
        EXPECT_EQ(c.loads, scene->loaded.size());
    }
    EXPECT_EQ("Ocean_floor_lite.SSS", scene->loaded[3]);
    EXPECT_EQ("Ocean_floor_low.SSS", scene->loaded[4]);
}

// A level out of the range takes the nearest one: below it the full floor,
// above it none and no schools.
TEST(MarivelleSceneTest, AFloorDetailOutOfRangeTakesTheNearestLevel)
{
    struct Case
    {
        int level;
        const char* floorFile;
        bool schools;
    };
    for (const Case& c : {Case{-3, "Ocean_floor.SSS", true}, Case{9, nullptr, false}})
    {
        SCOPED_TRACE(c.level);
        auto* scene = new RecordingMarivelle();
        scene->m_floorDetail = c.level;
        const std::unique_ptr<SceneHarness> harness = LoadMarivelle(scene);
        ASSERT_TRUE(harness);
        std::vector<std::string> loaded = {"Ocean.SSS", "Units.SSS"};
        if (c.floorFile)
            loaded.insert(loaded.begin() + 1, c.floorFile);
        EXPECT_EQ(loaded, scene->loaded);
        EXPECT_EQ(c.floorFile != nullptr,
                  scene->sceneManager->hasEntity("Floor_full") && Visible(scene->sceneManager, "Floor_full"));
        EXPECT_EQ(c.schools, SchoolsShown(*scene));
    }
}

TEST(MarivelleSceneTest, ACoarseFloorHidesTheSchoolsFromTheStart)
{
    auto* scene = new RecordingMarivelle();
    scene->m_floorDetail = 2;
    const std::unique_ptr<SceneHarness> harness = LoadMarivelle(scene);
    ASSERT_TRUE(harness);
    EXPECT_EQ((std::vector<std::string>{"Ocean.SSS", "Ocean_floor_lite.SSS", "Units.SSS"}), scene->loaded);
    EXPECT_FALSE(SchoolsShown(*scene));
    EXPECT_FALSE(scene->GetBoidAreas().front().area->GetBoids().front()->GetEntity()->getVisible());
}

TEST(MarivelleSceneTest, LightsFogAndAmbientFollowTheValues)
{
    auto* scene = new RecordingMarivelle();
    const std::unique_ptr<SceneHarness> harness = LoadMarivelle(scene);
    ASSERT_TRUE(harness);
    Ogre::SceneManager* sceneManager = scene->sceneManager;

    // The kit's values colour the light; a change reaches it at once.
    Ogre::Light* light = sceneManager->getLight("Sunlight01");
    EXPECT_EQ(Ogre::ColourValue(0.75f, 0.9f, 1.0f), light->getDiffuseColour());
    EXPECT_EQ(light->getDiffuseColour(), light->getSpecularColour());
    scene->tuning.SetParameter("Light.Sunlight01.Color.g", 0.5f);
    EXPECT_FLOAT_EQ(0.5f, light->getDiffuseColour().g);
    EXPECT_FLOAT_EQ(0.5f, light->getSpecularColour().g);
    // The attenuation starts from the scene file's and follows its keys.
    EXPECT_FLOAT_EQ(100000.0f, scene->tuning.GetParameter("Scene.Marivelle_SSS.Sunlight01.Range", 0.0f).Value);
    scene->tuning.SetParameter("Scene.Marivelle_SSS.Sunlight01.Range", 777.0f);
    scene->tuning.SetParameter("Scene.Marivelle_SSS.Sunlight01.AttenuationQuadratic", 0.25f);
    EXPECT_FLOAT_EQ(777.0f, light->getAttenuationRange());
    EXPECT_FLOAT_EQ(0.25f, light->getAttenuationQuadric());
    EXPECT_FLOAT_EQ(1.0f, light->getAttenuationConstant());

    EXPECT_EQ(Ogre::FOG_EXP2, sceneManager->getFogMode());
    EXPECT_FLOAT_EQ(0.0011f, sceneManager->getFogDensity());
    EXPECT_EQ(Ogre::ColourValue(0.05f, 0.27f, 0.42f, 1.0f), sceneManager->getFogColour());

    const Ogre::ColourValue ambient(0.3f, 0.38f, 0.45f, 1.0f);
    for (const char* name : {"Fish01", "Fish02", "Dolphin01"})
    {
        SCOPED_TRACE(name);
        Ogre::Entity* entity = sceneManager->getEntity(name);
        for (Ogre::SubEntity* part : entity->getSubEntities())
            EXPECT_EQ(ambient, part->getMaterial()->getTechnique(0)->getPass(0)->getAmbient());
    }
}

TEST(MarivelleSceneTest, SetEntityAmbientPassesOverMaterialsWithoutTechniqueOrPass)
{
    auto* scene = new RecordingMarivelle();
    const std::unique_ptr<SceneHarness> harness = LoadMarivelle(scene);
    ASSERT_TRUE(harness);
    const std::string group = Ogre::ResourceGroupManager::DEFAULT_RESOURCE_GROUP_NAME;
    Ogre::MeshManager::getSingleton().createPlane("AmbientPlane", group, Ogre::Plane(Ogre::Vector3::UNIT_Z, 0.0f),
                                                  10.0f, 10.0f);
    Ogre::MaterialPtr bare = Ogre::MaterialManager::getSingleton().create("AmbientBare", group);
    bare->removeAllTechniques();
    Ogre::MaterialPtr passless = Ogre::MaterialManager::getSingleton().create("AmbientPassless", group);
    passless->getTechnique(0)->removeAllPasses();
    for (const char* material : {"AmbientBare", "AmbientPassless"})
    {
        SCOPED_TRACE(material);
        Ogre::Entity* entity = scene->sceneManager->createEntity("AmbientPlane");
        entity->setMaterialName(material);
        EXPECT_NO_THROW(Marivelle3D::SetEntityAmbient(entity, Ogre::ColourValue::Red));
    }
}

// MARIVELLE_SHOT_DIR keeps the last frame as a PNG.
TEST(MarivelleSceneTest, TheStaticViewShowsTheSeaWithItsFloorAndDolphins)
{
    auto* scene = new RecordingMarivelle();
    SceneHarnessOptions options;
    options.width = 640;
    options.height = 360;
    const std::unique_ptr<SceneHarness> harness =
        LoadMarivelle(scene, {{"UseStaticCamera", "True"}, {"DisableFadeIn", "True"}}, options);
    ASSERT_TRUE(harness);
    harness->Frame(90);
    EXPECT_FALSE(harness->Log().Contains("Exception"));
    // Past the start fade the picture is no flat colour.
    std::set<uint32_t> colours;
    for (unsigned y = 0; y < harness->Height(); y += 8)
    {
        for (unsigned x = 0; x < harness->Width(); x += 8)
            colours.insert(harness->PixelAt(x, y) & 0xF0F0F0);
    }
    EXPECT_GT(colours.size(), 20u);
    if (const char* folder = std::getenv("MARIVELLE_SHOT_DIR"))
    {
        RgbaImage image{static_cast<int>(harness->Width()), static_cast<int>(harness->Height()), harness->Pixels()};
        for (size_t i = 3; i < image.pixels.size(); i += 4)
            image.pixels[i] = 255;
        EXPECT_TRUE(WritePng(std::string(folder) + "/Marivelle.png", image));
    }
}

// The host lists its content ahead of the base materials: every unit skin
// still finds its shaders when its script is read, draws with the technique
// that projects the caustics (the scene keeps them on) and the frames draw.
TEST(MarivelleSceneTest, TheUnitSkinsProjectTheCausticsWithTheKitListedAheadOfTheBaseMaterials)
{
    EnterTestWorkingFolder();
    SceneHarnessOptions options;
    options.skipBaseMaterials = true;
    options.AddContentFolder(MarivelleKitFolder());
    options.folders.push_back("Resources/Base/Materials");
    options.options = {{"UseStaticCamera", "True"}, {"DisableFadeIn", "True"}};
    SceneHarness harness(new RecordingMarivelle(), options);
    ASSERT_TRUE(harness.Load());
    for (const char* name : {"Dolphin 01_shader", "Dolphin 02_shader", "Dolphin 03_shader"})
    {
        SCOPED_TRACE(name);
        const Ogre::MaterialPtr skin = Ogre::MaterialManager::getSingleton().getByName(name, Ogre::RGN_AUTODETECT);
        ASSERT_TRUE(skin);
        for (const Ogre::Technique* technique : skin->getTechniques())
        {
            for (const Ogre::Pass* pass : technique->getPasses())
                EXPECT_TRUE(pass->hasVertexProgram() && pass->hasFragmentProgram()) << technique->getName();
        }
        Ogre::Technique* drawn = skin->getBestTechnique();
        ASSERT_TRUE(drawn);
        EXPECT_TRUE(drawn->getPass(0)->getTextureUnitState("Projection")) << drawn->getName();
    }
    EXPECT_NO_THROW(harness.Frame(3));
}

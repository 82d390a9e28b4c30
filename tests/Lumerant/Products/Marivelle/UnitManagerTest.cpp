// The unit manager on the kit: prototypes and their clones, the units made
// from them, the group-wide parameters, the unit materials and the step.
#include "UnitsScene.h"

#include "DolphinFigure.h"

#include <OgreEntity.h>
#include <OgreMaterialManager.h>
#include <OgreMeshManager.h>
#include <OgrePass.h>
#include <OgreSceneNode.h>
#include <OgreSkeletonManager.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>
#include <OgreTextureUnitState.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>

using namespace Marivelle3D;

namespace
{
// A second dolphin, "Dolphin02", in a scene file of the working folder.
std::string WriteSecondDolphin(SceneHarnessOptions& options)
{
    SceneFileBuilder builder;
    DolphinFigure::Add(builder, "Dolphin02", "Dolphin 02", SceneFileBuilder::Translation(0, 0, -100));
    EXPECT_TRUE(builder.Write("Pod.SSS"));
    options.folders.push_back(std::filesystem::current_path().string());
    return "Pod.SSS";
}

std::string BodyNodeOf(const Unit& unit)
{
    return unit.GetBodySegments().empty() ? std::string() : unit.GetBodySegments().front().first->getName();
}
}

TEST(UnitManagerTest, PrototypesAreClonedAlongYAndNumberedPerName)
{
    UnitsScene* scene = new UnitsScene();
    EnterTestWorkingFolder();
    SceneHarnessOptions options;
    scene->extraFiles.push_back(WriteSecondDolphin(options));
    const std::unique_ptr<SceneHarness> harness = LoadUnitsScene(scene, options);
    ASSERT_TRUE(harness);

    DolphinManager manager;
    manager.AddUnitPrototypes(scene->sceneManager, 17, "Dolphin01");
    ASSERT_EQ(18u, manager.GetPrototypes().size());
    ASSERT_EQ(17u, manager.GetClonedNodes().size());
    manager.AddUnitPrototypes(scene->sceneManager, 1, "Dolphin02");
    ASSERT_EQ(20u, manager.GetPrototypes().size());
    const Ogre::Vector3 source = scene->sceneManager->getSceneNode("Dolphin01Dummy01")->getPosition();
    for (int i = 0; i < 17; ++i)
    {
        const UnitPrototype& clone = *manager.GetPrototypes()[static_cast<size_t>(i + 1)];
        SCOPED_TRACE(i);
        EXPECT_EQ("Dolphin01Dummy01_" + std::to_string(i), clone.node->getName());
        EXPECT_EQ("Dolphin01rot_Dummy01_" + std::to_string(i), clone.rotationNode->getName());
        EXPECT_EQ("Dolphin01_" + std::to_string(i), clone.entity->getName());
        EXPECT_EQ("Dolphin01", clone.objectName);
        EXPECT_EQ(source + Ogre::Vector3(0.0f, 25.0f * static_cast<float>(i), 0.0f), clone.node->getPosition());
    }

    manager.CreateUnits(&scene->tuning, scene->sceneManager, 1);
    ASSERT_EQ(20u, manager.GetUnits().size());
    EXPECT_EQ(20u, manager.GetActiveUnitCount());
    // Clone indices −1, 0, 1 ... per name pick the body nodes.
    EXPECT_EQ("Dolphin01Bone_Body01", BodyNodeOf(*manager.GetUnits()[0]));
    EXPECT_EQ("Dolphin01Bone_Body01_0", BodyNodeOf(*manager.GetUnits()[1]));
    EXPECT_EQ("Dolphin01Bone_Body01_16", BodyNodeOf(*manager.GetUnits()[17]));
    EXPECT_EQ("Dolphin02Bone_Body01", BodyNodeOf(*manager.GetUnits()[18]));
    EXPECT_EQ("Dolphin02Bone_Body01_0", BodyNodeOf(*manager.GetUnits()[19]));
    for (const std::unique_ptr<Unit>& unit : manager.GetUnits())
    {
        EXPECT_EQ(6u, unit->GetBodySegments().size()) << unit->GetName();
        // One unit per level.
        EXPECT_EQ(&unit - &manager.GetUnits()[0], unit->GetLevel());
    }
}

TEST(UnitManagerTest, ParametersBeforeTheUnitsSetOnlyTheArea)
{
    UnitsScene* scene = new UnitsScene();
    const std::unique_ptr<SceneHarness> harness = LoadUnitsScene(scene);
    ASSERT_TRUE(harness);
    SetValues(scene->tuning, {{".Area.Dimension.x", 300.0f}, {".Area.Position.z", -20.0f},
                              {".Area.NumSubdivisions.y", 4.0f}, {".Boids.SetToAll.CollisionFactor", 7.0f},
                              {".Boids.SetToAll.CenterOfMassFactor", 3.0f}});

    DolphinManager manager;
    manager.SetTuningControl(&scene->tuning);
    manager.LoadParameters(0);
    EXPECT_EQ(Ogre::Vector3(300.0f, 0.0f, 0.0f), manager.GetAreaDimension());
    EXPECT_EQ(Ogre::Vector3(0.0f, 0.0f, -20.0f), manager.GetAreaPosition());
    EXPECT_EQ(Ogre::Vector3(0.0f, 4.0f, 0.0f), manager.GetAreaSubdivisions());

    manager.AddUnitPrototypes(scene->sceneManager, 1, "Dolphin01");
    manager.CreateUnits(&scene->tuning, scene->sceneManager, 1);
    for (const std::unique_ptr<Unit>& unit : manager.GetUnits())
    {
        EXPECT_EQ(1.0f, unit->m_CollisionFactor);
        EXPECT_EQ(1.0f, unit->m_CenterOfMassFactor);
    }
    manager.LoadParameters(0);
    for (const std::unique_ptr<Unit>& unit : manager.GetUnits())
    {
        EXPECT_EQ(7.0f, unit->m_CollisionFactor);
        EXPECT_EQ(3.0f, unit->m_CenterOfMassFactor);
        // Group defaults reach the units too.
        EXPECT_EQ(50.0f, unit->m_CollisionCheckRadius);
    }
}

TEST(UnitManagerTest, AUnitMaterialProjectsTheCausticFramesAndIsRecordedPerCall)
{
    UnitsScene* scene = new UnitsScene();
    const std::unique_ptr<SceneHarness> harness = LoadUnitsScene(scene);
    ASSERT_TRUE(harness);
    Ogre::Camera* projector = scene->sceneManager->getCamera("Camera02");
    DolphinManager manager;
    manager.SetCausticProjector(projector, 3.0f, 5.0f);
    // With the caustics on, as the scene keeps them: both techniques stay.
    manager.AddUnitMaterial("Dolphin 02", true);
    manager.AddUnitMaterial("Dolphin 02", true);
    EXPECT_EQ((std::vector<std::string>{"Dolphin 02_shader", "Dolphin 02_shader"}), manager.GetUnitMaterialNames());
    // Without them the skin moves into the plain technique, which alone stays.
    manager.AddUnitMaterial("Dolphin 03", false);
    // Every unit wears one of the manager's materials.
    manager.AddUnitPrototypes(scene->sceneManager, 2, "Dolphin01");
    manager.CreateUnits(&scene->tuning, scene->sceneManager, 1);
    for (const std::unique_ptr<Unit>& unit : manager.GetUnits())
    {
        const std::string worn = unit->GetEntity()->getSubEntity(0)->getMaterialName();
        EXPECT_TRUE(worn == "Dolphin 02_shader" || worn == "Dolphin 03_shader") << worn;
    }

    const nlohmann::json dump = harness->Dump();
    ASSERT_TRUE(dump["materials"].contains("Dolphin 02_shader")) << dump["materials"].dump(1);
    const nlohmann::json& techniques = dump["materials"]["Dolphin 02_shader"];
    ASSERT_EQ(2u, techniques.size()) << "the caustic technique first, the plain skin after it";
    const nlohmann::json& pass = techniques[0]["passes"][0];
    SCOPED_TRACE(pass.dump(1));
    ASSERT_EQ(2u, pass["textureUnits"].size());
    EXPECT_EQ("Dolphin_02.png", pass["textureUnits"][0]["texture"]);
    EXPECT_EQ(8, pass["textureUnits"][1]["frames"]);
    EXPECT_EQ(0.25, pass["textureUnits"][1]["duration"]);
    EXPECT_EQ(nlohmann::json::array({3.0, 5.0, 0.0}), pass["vertexProgram"]["constants"]["texproj_trans"]);
    const Ogre::Matrix4 matrix = projector->getProjectionMatrix() * projector->getViewMatrix();
    EXPECT_NEAR(matrix[0][0], pass["vertexProgram"]["constants"]["texproj_matrix"][0].get<double>(), 1e-4);

    ASSERT_TRUE(dump["materials"].contains("Dolphin 03_shader")) << dump["materials"].dump(1);
    const nlohmann::json& merged = dump["materials"]["Dolphin 03_shader"];
    ASSERT_EQ(1u, merged.size());
    const nlohmann::json& plain = merged[0]["passes"][0];
    ASSERT_EQ(1u, plain["textureUnits"].size()) << plain.dump(1);
    EXPECT_EQ("Dolphin_03.png", plain["textureUnits"][0]["texture"]);
}

// Both techniques of the template draw: each has its programs, and the merge
// leaves the plain one wearing the unit's own skin.
TEST(UnitManagerTest, AUnitMaterialDrawsWithCausticsOrMergedIntoThePlainSkin)
{
    UnitsScene* scene = new UnitsScene();
    const std::unique_ptr<SceneHarness> harness = LoadUnitsScene(scene);
    ASSERT_TRUE(harness);
    DolphinManager manager;
    manager.SetCausticProjector(scene->sceneManager->getCamera("Camera02"), 3.0f, 5.0f);
    manager.AddUnitMaterial("Dolphin 01", true);
    manager.AddUnitMaterial("Dolphin 03", false);
    const struct
    {
        const char* material;
        std::vector<std::string> techniques;
        std::vector<std::string> vertexPrograms;
    } cases[] = {
        {"Dolphin 01_shader", {"Caustics", "Skin"}, {"Marivelle/DolphinVertex", "Diffuse/VertexProgram"}},
        {"Dolphin 03_shader", {"Skin"}, {"Diffuse/VertexProgram"}},
    };
    for (const auto& expected : cases)
    {
        SCOPED_TRACE(expected.material);
        const Ogre::MaterialPtr material =
            Ogre::MaterialManager::getSingleton().getByName(expected.material, Ogre::RGN_AUTODETECT);
        ASSERT_TRUE(material);
        material->compile();
        ASSERT_EQ(expected.techniques.size(), material->getNumTechniques());
        for (size_t t = 0; t < expected.techniques.size(); ++t)
        {
            const Ogre::Technique* technique = material->getTechnique(static_cast<unsigned short>(t));
            EXPECT_EQ(expected.techniques[t], technique->getName());
            ASSERT_TRUE(technique->getPass(0)->hasVertexProgram());
            EXPECT_EQ(expected.vertexPrograms[t], technique->getPass(0)->getVertexProgramName());
            EXPECT_TRUE(technique->getPass(0)->hasFragmentProgram());
        }
        ASSERT_NE(nullptr, material->getBestTechnique());
        EXPECT_EQ(expected.techniques[0], material->getBestTechnique()->getName());
    }
    const Ogre::Pass* merged = Ogre::MaterialManager::getSingleton()
                                   .getByName("Dolphin 03_shader", Ogre::RGN_AUTODETECT)
                                   ->getTechnique(0)
                                   ->getPass(0);
    ASSERT_EQ(1u, merged->getNumTextureUnitStates());
    EXPECT_EQ("Dolphin_03.png", merged->getTextureUnitState(0)->getTextureName());
}

TEST(UnitManagerTest, AUnitMaterialWithoutTheCausticFramesIsRefusedByName)
{
    UnitsScene* scene = new UnitsScene();
    const std::unique_ptr<SceneHarness> harness = LoadUnitsScene(scene);
    ASSERT_TRUE(harness);
    Ogre::MaterialManager::getSingleton().remove("Ray 01", "General");
    DolphinManager manager;
    try
    {
        manager.AddUnitMaterial("Dolphin 01", false);
        FAIL() << "no exception";
    }
    catch (const Ogre::Exception& e)
    {
        EXPECT_NE(std::string::npos, e.getDescription().find("Ray 01")) << e.getDescription();
    }
    EXPECT_TRUE(manager.GetUnitMaterialNames().empty());
}

TEST(UnitManagerTest, OnlyTheActiveUnitsSwimAndMakeTheCentre)
{
    UnitsScene* scene = new UnitsScene();
    const std::unique_ptr<SceneHarness> harness = LoadUnitsScene(scene);
    ASSERT_TRUE(harness);
    const std::unique_ptr<DolphinManager> manager = MakeFlock(*scene, 3);
    const auto positions = [&manager] {
        std::vector<Ogre::Vector3> all;
        for (const std::unique_ptr<Unit>& unit : manager->GetUnits())
            all.push_back(unit->GetPosition());
        return all;
    };
    const std::vector<Ogre::Vector3> before = positions();
    manager->SetActiveUnitCount(0);
    manager->Update(0.01f, 0.0f, nullptr);
    EXPECT_EQ(before, positions());
    EXPECT_EQ(Ogre::Vector3::ZERO, manager->GetCenterOfMass());

    manager->SetActiveUnitCount(2);
    manager->Update(0.01f, 0.0f, nullptr);
    EXPECT_EQ((before[0] + before[1]) / 2.0f, manager->GetCenterOfMass());
    const std::vector<Ogre::Vector3> after = positions();
    EXPECT_NE(before[1], after[1]);
    EXPECT_EQ(before[2], after[2]);
    EXPECT_EQ(before[3], after[3]);

    manager->SetActiveUnitCount(100);
    manager->Update(0.01f, 0.0f, nullptr);
    EXPECT_NE(after[3], positions()[3]);
}

// A scene that goes takes its units' meshes and skeletons along, so the next
// one loads the same file again.
TEST(UnitManagerTest, DestroyedUnitsLeaveTheirMeshSkeletonAndNoProjection)
{
    UnitsScene* scene = new UnitsScene();
    const std::unique_ptr<SceneHarness> harness = LoadUnitsScene(scene);
    ASSERT_TRUE(harness);
    DolphinManager manager;
    manager.SetCausticProjector(scene->sceneManager->getCamera("Camera02"), 1.0f, 1.0f);
    manager.AddUnitMaterial("Dolphin 01", true);
    manager.AddUnitPrototypes(scene->sceneManager, 2, "Dolphin01");
    manager.CreateUnits(&scene->tuning, scene->sceneManager, 1);
    const Ogre::MeshPtr mesh = Ogre::MeshManager::getSingleton().getByName("Dolphin01_mesh", Ogre::RGN_AUTODETECT);
    ASSERT_TRUE(mesh);
    const std::string skeleton = mesh->getSkeletonName();
    ASSERT_TRUE(Ogre::SkeletonManager::getSingleton().getByName(skeleton, Ogre::RGN_AUTODETECT));

    manager.DestroyUnits();
    EXPECT_TRUE(manager.GetUnits().empty());
    EXPECT_TRUE(manager.GetPrototypes().empty());
    EXPECT_TRUE(manager.GetUnitMaterialNames().empty());
    EXPECT_FALSE(scene->sceneManager->hasEntity("Dolphin01"));
    EXPECT_FALSE(scene->sceneManager->hasEntity("Dolphin01_1"));
    EXPECT_TRUE(scene->sceneManager->hasSceneNode("Dolphin01Dummy01_1")) << "the scene keeps the cloned nodes";
    EXPECT_FALSE(Ogre::MeshManager::getSingleton().getByName("Dolphin01_mesh", Ogre::RGN_AUTODETECT));
    EXPECT_FALSE(Ogre::SkeletonManager::getSingleton().getByName(skeleton, Ogre::RGN_AUTODETECT));
    const Ogre::MaterialPtr material =
        Ogre::MaterialManager::getSingleton().getByName("Dolphin 01_shader", Ogre::RGN_AUTODETECT);
    ASSERT_TRUE(material);
    EXPECT_EQ(nullptr, material->getTechnique(0)->getPass(0)->getTextureUnitState("Projection"));
}

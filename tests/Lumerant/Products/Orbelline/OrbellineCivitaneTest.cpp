// The Civitane mode on the globe's kit: its people merged per level of
// detail, the park crowns lightmapped, the language helpers picked, its fog
// (with the depth-only technique left alone), the low-detail globe around
// it, and nothing of it left once the scene moves on.
#include "GlobeSceneRun.h"

#include "Orbelline/Entities/OrbellineEntitiesManager.h"
#include "Orbelline/Grid/OrbellineGrid.h"
#include "Orbelline/Lighting/OrbellineMaterialManager.h"
#include "SceneLeftovers.h"

#include <CPowerManager.h>

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreMaterialManager.h>
#include <OgreMesh.h>
#include <OgrePass.h>
#include <OgreResourceGroupManager.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreSubMesh.h>
#include <OgreTechnique.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <string>
#include <vector>

using namespace Orbelline3D;

namespace
{
// The kit's crowds: eight walkers round a tree, on a shadow, twelve times.
constexpr size_t kCrowds = 12;
constexpr size_t kWalkers = 8 * kCrowds;

std::vector<std::string> EntityNames(Ogre::SceneManager* sceneManager)
{
    std::vector<std::string> names;
    for (const auto& [name, object] : sceneManager->getMovableObjects("Entity"))
        names.push_back(name);
    return names;
}

size_t CountStartingWith(const std::vector<std::string>& names, const std::string& prefix)
{
    return std::count_if(names.begin(), names.end(),
                         [&prefix](const std::string& name) { return name.compare(0, prefix.size(), prefix) == 0; });
}

// The name of the material the merge gave the mesh (the entity may wear a
// lighting variant of it).
std::string MergedMaterial(Ogre::Entity* entity)
{
    return entity->getMesh()->getSubMesh(0)->getMaterialName();
}

bool StartsWith(const std::string& name, const std::string& prefix)
{
    return name.compare(0, prefix.size(), prefix) == 0;
}

float OrbellineCivitaneFloatConstant(const Ogre::GpuProgramParametersSharedPtr& parameters, const char* name, size_t index)
{
    const Ogre::GpuConstantDefinition* definition = parameters->_findNamedConstantDefinition(name, false);
    return definition ? parameters->getFloatPointer(definition->physicalIndex)[index] : NAN;
}

// What a mode could leave behind on the scene.
struct Footprint
{
    size_t rootChildren;
    std::vector<std::string> entities;
    size_t meshes;
    std::vector<std::string> groups;
    std::vector<std::string> fogGroups;
    size_t pickObjects;
    size_t billboards;
    std::vector<size_t> materialSets;
    size_t powerParticipants;
    bool highDetail;

    static Footprint Of(COrbelline& scene)
    {
        Footprint footprint;
        footprint.rootChildren = scene.sceneManager->getRootSceneNode()->numChildren();
        // Without the numbers of the names made unique: the globe made again
        // numbers its texts anew.
        for (std::string name : EntityNames(scene.sceneManager))
            footprint.entities.push_back(name.substr(0, name.find_last_not_of("0123456789") + 1));
        std::sort(footprint.entities.begin(), footprint.entities.end());
        footprint.meshes = MeshCount();
        footprint.groups = Ogre::ResourceGroupManager::getSingleton().getResourceGroups();
        for (const auto& [name, group] : scene.fogGroups)
            footprint.fogGroups.push_back(name);
        footprint.pickObjects = scene.objectPicker->GetObjects().size();
        footprint.billboards = scene.billboards.GetCount();
        footprint.materialSets = MaterialSetSizes(*scene.materialManager);
        footprint.powerParticipants = CPowerManager::getSingleton().GetParticipants().size();
        footprint.highDetail = scene.IsHighDetailGlobe();
        return footprint;
    }

    void ExpectSame(const Footprint& other) const
    {
        EXPECT_EQ(rootChildren, other.rootChildren) << "nodes under the root";
        std::vector<std::string> gained, lost;
        std::set_difference(other.entities.begin(), other.entities.end(), entities.begin(), entities.end(),
                            std::back_inserter(gained));
        std::set_difference(entities.begin(), entities.end(), other.entities.begin(), other.entities.end(),
                            std::back_inserter(lost));
        EXPECT_EQ(std::vector<std::string>(), gained) << "entities made and left";
        EXPECT_EQ(std::vector<std::string>(), lost) << "entities gone";
        EXPECT_EQ(meshes, other.meshes);
        EXPECT_EQ(groups, other.groups);
        EXPECT_EQ(fogGroups, other.fogGroups);
        EXPECT_EQ(pickObjects, other.pickObjects);
        EXPECT_EQ(billboards, other.billboards);
        EXPECT_EQ(materialSets, other.materialSets);
        EXPECT_EQ(powerParticipants, other.powerParticipants);
        EXPECT_EQ(highDetail, other.highDetail);
    }
};

class CivitaneTest : public ::testing::Test
{
protected:
    explicit CivitaneTest(const std::map<std::string, std::string>& options = {}, bool picker = true)
        : m_Run(new COrbelline(), options)
    {
        m_Loaded = m_Run.harness->Load();
        // As a scene without its objects database is: the grid, which took the
        // picker at load, lets it go first (else it would later remove its pick
        // objects from a picker that is gone).
        if (m_Loaded && !picker)
        {
            if (m_Run.scene->grid)
                m_Run.scene->grid->SetObjectPicker(nullptr);
            m_Run.scene->objectPicker.reset();
        }
    }

    void SetUp() override
    {
        ASSERT_TRUE(m_Loaded);
        Scene().SetMode("Ondrelle", 1);
    }

    COrbelline& Scene() { return *m_Run.scene; }
    Ogre::SceneManager* SceneManager() { return Scene().sceneManager; }

    // How many times the globe pack was read since the log was last cleared.
    size_t GlobeLoads(const char* file)
    {
        return m_Run.harness->Log().LinesStartingWith(std::string("SceneLoader: ") + file + " - ").size();
    }

    GlobeSceneRun m_Run;
    bool m_Loaded = false;
};

class CivitaneHighDetailTest : public CivitaneTest
{
protected:
    CivitaneHighDetailTest()
        : CivitaneTest({{"NightLight", "True"}})
    {
    }
};

class CivitaneWithoutPickerTest : public CivitaneTest
{
protected:
    CivitaneWithoutPickerTest()
        : CivitaneTest({}, false)
    {
    }
};
}

TEST_F(CivitaneTest, ThePeopleMergePerMaterialAtThreeLevelsAndTheParkCrownsGetTheLightmapClone)
{
    Scene().SetMode("Civitane", 4);
    ASSERT_NE(nullptr, Scene().peopleManager);
    const OrbellineEntitiesManager& people = *Scene().peopleManager;

    // Walkers and trunks share the figures' palette, the crowns and the
    // shadows have their own materials: three merges of 20 at most.
    ASSERT_EQ(3u, people.GetLevelCount());
    const std::vector<Ogre::Entity*>& level0 = people.GetLevels()[0];
    std::map<std::string, size_t> instancesByMaterial;
    for (size_t group = 0; group < level0.size(); ++group)
    {
        const std::string material = MergedMaterial(level0[group]);
        const std::string base = material.substr(0, material.find_last_not_of("0123456789") + 1);
        instancesByMaterial[base] += people.GetInstances()[group].size();
        EXPECT_LE(people.GetInstances()[group].size(), 20u);
        EXPECT_TRUE(StartsWith(level0[group]->getName(), "People_EEM_")) << level0[group]->getName();
        EXPECT_EQ(98, level0[group]->getRenderQueueGroup());
        for (size_t level = 1; level < 3; ++level)
            EXPECT_NE(level0[group], people.GetLevels()[level][group]) << "each level merges its own variants";
    }
    const std::map<std::string, size_t> expected = {
        {"PeopleFigures", kWalkers + kCrowds}, {"PeopleTreeCrown", kCrowds}, {"PeopleShadow", kCrowds}};
    EXPECT_EQ(expected, instancesByMaterial);
    EXPECT_EQ(level0.size(), 8u) << "108 figures and trunks in six merges, one of crowns, one of shadows";

    // Every source level went into the merges; the park stays as it was.
    const std::vector<std::string> entities = EntityNames(SceneManager());
    EXPECT_EQ(0u, CountStartingWith(entities, "People_Walker"));
    EXPECT_EQ(0u, CountStartingWith(entities, "People_trees_"));
    EXPECT_EQ(0u, CountStartingWith(entities, "People_Shadow"));
    EXPECT_TRUE(SceneManager()->hasEntity("People_Park01"));

    // The merged crown, although its name holds "trees_leaves", keeps its own
    // alpha material: no lightmap.
    for (Ogre::Entity* entity : level0)
        if (StartsWith(MergedMaterial(entity), "PeopleTreeCrown"))
        {
            Ogre::MaterialPtr merged = Ogre::MaterialManager::getSingleton().getByName(MergedMaterial(entity));
            ASSERT_TRUE(merged);
            EXPECT_EQ(nullptr, merged->getTechnique(0)->getPass(0)->getTextureUnitState("Lightmap"));
        }

    // The park's crown wears a clone of the lightmapped alpha material in
    // "General" under its own name, with its own textures, writing no depth.
    ASSERT_TRUE(SceneManager()->hasEntity("Park_trees_leaves01"));
    Ogre::Entity* crown = SceneManager()->getEntity("Park_trees_leaves01");
    const Ogre::MaterialPtr& material = crown->getSubEntity(0)->getMaterial();
    EXPECT_EQ("ParkCrown", material->getName());
    EXPECT_EQ("General", material->getGroup());
    Ogre::Pass* pass = material->getTechnique(0)->getPass(0);
    const Ogre::MaterialPtr lightmapped = Ogre::MaterialManager::getSingleton().getByName("DiffuseAlpha-Lightmap");
    ASSERT_TRUE(lightmapped);
    EXPECT_EQ(lightmapped->getTechnique(0)->getPass(0)->getFragmentProgramName(), pass->getFragmentProgramName());
    EXPECT_FALSE(pass->getDepthWriteEnabled());
    ASSERT_NE(nullptr, pass->getTextureUnitState("Lightmap"));
    EXPECT_NE(std::string::npos, pass->getTextureUnitState("Lightmap")->getTextureName().find("ParkLight"));
    EXPECT_NE(std::string::npos, pass->getTextureUnitState("Diffuse")->getTextureName().find("ParkLeaves"));
    EXPECT_EQ(98, crown->getRenderQueueGroup());
    m_Run.harness->Frame(2);
}

TEST_F(CivitaneTest, TheLanguageHelpersBecomePickObjectsThatLeaveWithTheMode)
{
    ASSERT_NE(nullptr, Scene().objectPicker) << "the kit's objects database";
    const size_t before = Scene().objectPicker->GetObjects().size();
    Scene().SetMode("Civitane", 4);
    EXPECT_EQ(kCrowds, Scene().civitanePickObjects.size());
    EXPECT_EQ(before + kCrowds, Scene().objectPicker->GetObjects().size());
    EXPECT_EQ(0u, CountStartingWith(EntityNames(SceneManager()), "HPPL_"));
    Scene().SetMode("Ondrelle", 1);
    EXPECT_TRUE(Scene().civitanePickObjects.empty());
    EXPECT_EQ(before, Scene().objectPicker->GetObjects().size());
}

TEST_F(CivitaneWithoutPickerTest, TheLanguageHelpersStayHiddenUntilTheModeIsLeft)
{
    Scene().SetMode("Civitane", 4);
    EXPECT_NE(nullptr, Scene().peopleManager);
    const std::vector<Ogre::Entity*> helpers = [this] {
        std::vector<Ogre::Entity*> found;
        for (const std::string& name : EntityNames(SceneManager()))
            if (StartsWith(name, "HPPL_"))
                found.push_back(SceneManager()->getEntity(name));
        return found;
    }();
    EXPECT_EQ(kCrowds, helpers.size());
    for (Ogre::Entity* helper : helpers)
        EXPECT_FALSE(helper->getVisible()) << helper->getName();
    EXPECT_TRUE(Scene().civitanePickObjects.empty());
    Scene().SetMode("", 1);
    EXPECT_EQ(0u, CountStartingWith(EntityNames(SceneManager()), "HPPL_"));
}

TEST_F(CivitaneTest, TheFogReachesEveryMergedLevelButNotADepthOnlyTechnique)
{
    Scene().SetMode("Civitane", 4);
    ASSERT_EQ(1u, Scene().fogGroups.count("Default.People"));
    ASSERT_EQ(1u, Scene().fogGroups.count("Scattering.People"));
    EXPECT_EQ(Scene().lightingMode == 1, Scene().fogGroups["Default.People"].enabled);
    EXPECT_EQ(Scene().lightingMode != 1, Scene().fogGroups["Scattering.People"].enabled);

    OrbellineFogSettings fog;
    fog.start = 1000.0f;
    fog.end = 5000.0f;
    Scene().fogGroups["Default.People"].callback(fog);
    size_t fogged = 0;
    for (const std::vector<Ogre::Entity*>& level : Scene().peopleManager->GetLevels())
        for (Ogre::Entity* entity : level)
        {
            Ogre::Technique* technique = entity->getSubEntity(0)->getMaterial()->getTechnique(0);
            Ogre::Pass* pass = technique->getPass(0);
            SCOPED_TRACE(entity->getName() + " " + MergedMaterial(entity));
            if (technique->getName() == "depthCheck")
            {
                EXPECT_FALSE(pass->getFogOverride());
                continue;
            }
            ASSERT_TRUE(pass->hasVertexProgram());
            const Ogre::GpuProgramParametersSharedPtr parameters = pass->getVertexProgramParameters();
            EXPECT_FLOAT_EQ(1000.0f, OrbellineCivitaneFloatConstant(parameters, "fogParameters", 1));
            EXPECT_FLOAT_EQ(5000.0f, OrbellineCivitaneFloatConstant(parameters, "fogParameters", 2));
            EXPECT_FLOAT_EQ(1.0f / 4000.0f, OrbellineCivitaneFloatConstant(parameters, "fogParameters", 3));
            ++fogged;
        }
    EXPECT_EQ(3u * 7u, fogged) << "every level of the seven merges that draw colour";

    // Passes without programs: fixed-function fog, unless the technique only checks depth.
    struct Case
    {
        const char* technique;
        bool fogged;
    } cases[] = {{"depthCheck", false}, {"plain", true}, {"", true}};
    Ogre::Entity* cube = SceneManager()->createEntity("CivitaneFogCube", Ogre::SceneManager::PT_CUBE);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.technique);
        Ogre::MaterialPtr material = Ogre::MaterialManager::getSingleton().create(
            std::string("CivitaneFog_") + c.technique, Ogre::RGN_DEFAULT);
        material->getTechnique(0)->setName(c.technique);
        cube->setMaterial(material);
        fog.red = 0.5f;
        COrbelline::ApplyFogToEntity(*cube, 200.0f, 900.0f, fog);
        Ogre::Pass* pass = material->getTechnique(0)->getPass(0);
        EXPECT_EQ(c.fogged, pass->getFogOverride());
        if (c.fogged)
        {
            EXPECT_EQ(Ogre::FOG_LINEAR, pass->getFogMode());
            EXPECT_FLOAT_EQ(200.0f, pass->getFogStart());
            EXPECT_FLOAT_EQ(900.0f, pass->getFogEnd());
            EXPECT_FLOAT_EQ(0.5f, pass->getFogColour().r);
        }
    }
    SceneManager()->destroyEntity(cube);
    m_Run.harness->Frame(1);
}

TEST_F(CivitaneTest, TheMergedPeopleDrawWhereTheCameraSeesThemAtTheirNearestLevel)
{
    Scene().SetMode("Civitane", 4);
    OrbellineEntitiesManager& people = *Scene().peopleManager;
    // Straight above the English-speaking crowd (40 N, 77 W) in the globe's orbit.
    Ogre::Camera* camera = SceneManager()->createCamera("CivitaneTestCamera");
    Ogre::SceneNode* node = SceneManager()->getRootSceneNode()->createChildSceneNode("CivitaneTestCameraNode");
    node->attachObject(camera);
    camera->setNearClipDistance(100.0f);
    camera->setFarClipDistance(200000.0f);
    const float lat = 40.0f * 0.017453292f, lon = -77.0f * 0.017453292f;
    const Ogre::Vector3 ground(std::sin(lon) * std::cos(lat), -std::cos(lon) * std::cos(lat), std::sin(lat));
    node->setPosition(ground * 60000.0f);
    node->setDirection(-ground, Ogre::Node::TS_WORLD);

    people.Update(camera, 0.0f);
    EXPECT_GE(people.GetDrawnCount(), 8u + 2u) << "the crowd below with its tree and shadow";
    EXPECT_LT(people.GetDrawnCount(), kWalkers) << "the far side of the planet is not drawn";
    EXPECT_GT(people.GetTriangleCount(), 0u);
    const Ogre::Vector3 crowd = ground * 18600.0f;
    EXPECT_EQ(0u, people.GetLevelIndex(crowd, node->getPosition(), 0.0f)) << "the values file's distances";

    people.m_Enabled = false;
    people.Update(camera, 0.0f);
    EXPECT_EQ(0u, people.GetDrawnCount());
    node->detachAllObjects();
    SceneManager()->destroyCamera(camera);
    SceneManager()->destroySceneNode(node);
}

TEST_F(CivitaneHighDetailTest, TheModeDrawsTheLowDetailGlobeAndGivesTheUsersDetailBack)
{
    ASSERT_TRUE(Scene().IsHighDetailGlobe());
    m_Run.harness->Log().Clear();
    Scene().SetMode("Civitane", 4);
    EXPECT_FALSE(Scene().IsHighDetailGlobe());
    EXPECT_TRUE(Scene().globeLoaded);
    EXPECT_EQ(1u, GlobeLoads("orbelline_low.SSS"));
    EXPECT_EQ(0u, GlobeLoads("orbelline.SSS"));

    Scene().SetMode("Ondrelle", 1);
    EXPECT_TRUE(Scene().IsHighDetailGlobe());
    EXPECT_EQ(1u, GlobeLoads("orbelline.SSS"));
    EXPECT_EQ(1u, GlobeLoads("orbelline_low.SSS"));
    m_Run.harness->Frame(1);
}

TEST_F(CivitaneHighDetailTest, LeavingTheModeAgainAndAgainLeavesNothingBehind)
{
    m_Run.harness->Frame(1);
    const Footprint ondrelle = Footprint::Of(Scene());
    for (int pass = 0; pass < 2; ++pass)
    {
        SCOPED_TRACE(pass);
        Scene().SetMode("Civitane", 4);
        m_Run.harness->Frame(2);
        Scene().SetMode("Ondrelle", 1);
        Footprint::Of(Scene()).ExpectSame(ondrelle);
    }
    EXPECT_EQ(nullptr, Scene().peopleManager);
    EXPECT_TRUE(Scene().letterBillboardNames.empty());

    // Through the empty name: the mode goes, the globe it leaves is the user's.
    Scene().SetMode("Civitane", 4);
    Scene().SetMode("", 1);
    EXPECT_EQ(0u, CountStartingWith(EntityNames(SceneManager()), "People"));
    EXPECT_FALSE(Ogre::ResourceGroupManager::getSingleton().resourceGroupExists("Civitane"));
    EXPECT_TRUE(Scene().IsHighDetailGlobe());
    EXPECT_FALSE(Scene().globeLoaded) << "the low-detail globe goes for the next mode";
    Scene().SetMode("Ondrelle", 1);
    Footprint::Of(Scene()).ExpectSame(ondrelle);

    // The manager's and the fog groups' tuning links went with them.
    for (const char* name : {"People.LOD.1.Distance", "People.LOD.Override", "People.DrawNearestFirst",
                             "Fog.Default.People.MidStart", "Fog.Scattering.People.MaxEnd"})
        Scene().tuning.SetParameter(name, 1.0f);
    m_Run.harness->Frame(1);
}

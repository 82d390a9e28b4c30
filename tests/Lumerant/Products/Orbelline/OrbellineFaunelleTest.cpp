// The Faunelle mode on the globe's kit: its bears and reefs merged into few
// meshes drawn by level, its pole letters, grass, pick helpers and fog; the
// globe's detail around it and into Florique; the frame's entity-manager
// step in either window; and that leaving it, twice over, leaves the scene
// as it was.
#include "GlobeSceneRun.h"

#include "Orbelline/Entities/OrbellineEntitiesManager.h"
#include "Orbelline/Grass/OrbellineGrass.h"
#include "Orbelline/Grass/OrbellineGrassArea.h"
#include "Orbelline/Lighting/OrbellineMaterialManager.h"
#include "SceneLeftovers.h"

#include <CPowerManager.h>
#include <SceneGraphUtil.h>

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreFrameListener.h>
#include <OgreMaterial.h>
#include <OgreMesh.h>
#include <OgrePass.h>
#include <OgreResourceGroupManager.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreSubMesh.h>
#include <OgreTechnique.h>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numeric>
#include <ostream>
#include <string>
#include <vector>

using namespace Orbelline3D;

namespace
{
// The kit's placed bears and reefs (each in three levels) and pick helpers.
constexpr size_t kBears = 14;
constexpr size_t kReefs = 11;
constexpr size_t kHelpers = 5;

// What a mode could leave behind in the scene.
struct SceneCounts
{
    size_t nodes;
    size_t entities;
    size_t meshes;
    size_t resourceGroups;
    size_t fogGroups;
    size_t pickObjects;
    size_t billboards;
    size_t materialSetEntries;
    size_t powerParticipants;

    bool operator==(const SceneCounts& other) const
    {
        return nodes == other.nodes && entities == other.entities && meshes == other.meshes &&
               resourceGroups == other.resourceGroups && fogGroups == other.fogGroups &&
               pickObjects == other.pickObjects && billboards == other.billboards &&
               materialSetEntries == other.materialSetEntries && powerParticipants == other.powerParticipants;
    }
};

std::ostream& operator<<(std::ostream& out, const SceneCounts& counts)
{
    return out << "nodes " << counts.nodes << ", entities " << counts.entities << ", meshes " << counts.meshes
               << ", groups " << counts.resourceGroups << ", fog groups " << counts.fogGroups << ", pick objects "
               << counts.pickObjects << ", billboards " << counts.billboards << ", material-set entries "
               << counts.materialSetEntries << ", power participants " << counts.powerParticipants;
}

SceneCounts CountsOf(COrbelline& scene)
{
    size_t nodes = 0;
    ForEachSceneNode(scene.sceneManager->getRootSceneNode(), [&nodes](Ogre::SceneNode*) { ++nodes; });
    const std::vector<size_t> sets = MaterialSetSizes(*scene.materialManager);
    const size_t entries = std::accumulate(sets.begin(), sets.end(), size_t{0});
    return {nodes,
            scene.sceneManager->getMovableObjects("Entity").size(),
            MeshCount(),
            Ogre::ResourceGroupManager::getSingleton().getResourceGroups().size(),
            scene.fogGroups.size(),
            scene.objectPicker->GetObjects().size(),
            scene.billboards.GetCount(),
            entries,
            CPowerManager::getSingleton().GetParticipants().size()};
}

// The globe's detail by its ocean's vertices: the full globe has four times
// the low one's tiles.
size_t OrbellineFaunelleOceanVertices(COrbelline& scene)
{
    if (!scene.sceneManager->hasEntity("Ocean01"))
        return 0;
    return scene.sceneManager->getEntity("Ocean01")->getMesh()->getSubMesh(0)->vertexData->vertexCount;
}

size_t InstanceCount(const OrbellineEntitiesManager& manager)
{
    size_t count = 0;
    for (const std::vector<EntityInstance>& group : manager.GetInstances())
        count += group.size();
    return count;
}

class OrbellineFaunelleTest : public ::testing::Test
{
protected:
    OrbellineFaunelleTest()
        : m_Run(new COrbelline())
    {
        m_Loaded = m_Run.harness->Load();
    }

    void SetUp() override
    {
        ASSERT_TRUE(m_Loaded);
        ASSERT_NE(nullptr, Scene().objectPicker) << "the kit's objects database";
    }

    COrbelline& Scene() { return *m_Run.scene; }
    Ogre::SceneManager* Manager() { return Scene().sceneManager; }

    // The scene camera in the globe's orbit over a place, looking straight
    // down at it or away into space.
    void LookFrom(float latitude, float longitude, bool intoSpace = false)
    {
        // The kit's packs have their north pole on +z and longitude 0 on -y.
        const float lat = Ogre::Degree(latitude).valueRadians();
        const float lon = Ogre::Degree(longitude).valueRadians();
        const Ogre::Vector3 ground =
            Ogre::Vector3(std::sin(lon) * std::cos(lat), -std::cos(lon) * std::cos(lat), std::sin(lat)) *
            Scene().globeRadius;
        Ogre::SceneNode* node = Scene().camera->getParentSceneNode();
        node->setPosition(ground.normalisedCopy() * 60000.0f);
        node->setOrientation(Ogre::Vector3::NEGATIVE_UNIT_Z.getRotationTo(intoSpace ? ground : -ground));
        node->_update(true, false);
    }

    void OtherWindowFrame() { Scene().frameUpdate(false, Ogre::FrameEvent()); }

    GlobeSceneRun m_Run;
    bool m_Loaded = false;
};
}

TEST_F(OrbellineFaunelleTest, EnteringMergesTheKitsBearsAndReefsWithLettersHelpersAndFog)
{
    const size_t billboards = Scene().billboards.GetCount();
    Scene().SetMode("Faunelle", 1);
    ASSERT_NE(nullptr, Scene().faunelleEntities);
    const OrbellineEntitiesManager& merged = *Scene().faunelleEntities;

    // One merged entity per material ("Animal", "Coral") and level; the
    // sources and their coarser levels are gone, the node without an entity stays.
    EXPECT_EQ(kBears + kReefs, InstanceCount(merged));
    ASSERT_EQ(3u, merged.GetLevels().size());
    for (const std::vector<Ogre::Entity*>& level : merged.GetLevels())
    {
        ASSERT_EQ(2u, level.size());
        for (Ogre::Entity* entity : level)
        {
            EXPECT_EQ(0u, entity->getName().rfind("Faunelle_EEM_", 0)) << entity->getName();
            EXPECT_EQ(98, entity->getRenderQueueGroup()) << entity->getName();
        }
    }
    for (const std::vector<EntityInstance>& group : merged.GetInstances())
        for (const EntityInstance& instance : group)
        {
            ASSERT_EQ(3u, instance.indexLists.size());
            EXPECT_GT(instance.indexLists[0].size(), instance.indexLists[1].size()) << "finer levels, more triangles";
            EXPECT_GT(instance.indexLists[1].size(), instance.indexLists[2].size());
        }
    EXPECT_TRUE(FindEntities("Faunelle_Bear.*|Coralreefs_.*", Manager()).empty());
    ASSERT_TRUE(Manager()->hasSceneNode("Faunelle_Herd01_LOD0"));
    EXPECT_FALSE(Manager()->hasEntity("Faunelle_Herd01_LOD0"));

    // The pole letters turn to the camera over the globe's surface.
    EXPECT_EQ((std::vector<std::string>{"bb_N_letter01", "bb_S_letter01"}), Scene().letterBillboardNames);
    EXPECT_EQ(billboards + 2, Scene().billboards.GetCount());
    for (const std::string& letter : Scene().letterBillboardNames)
        EXPECT_EQ(56, Manager()->getEntity(letter)->getRenderQueueGroup()) << letter;

    // The mode's grass grows in the letters' queue, under the models.
    ASSERT_NE(nullptr, Scene().grass);
    ASSERT_FALSE(Scene().grass->m_Areas.empty());
    for (COrbellineGrassArea* area : Scene().grass->m_Areas)
        for (Ogre::Entity* cell : area->GetCells())
            if (cell)
                EXPECT_EQ(56, cell->getRenderQueueGroup()) << cell->getName();

    // Every helper is known to the objects database and picks its objects.
    ASSERT_EQ(kHelpers, Scene().faunellePickObjects.size());
    for (const CObjectPicker::ObjectPtr& object : Scene().faunellePickObjects)
        EXPECT_FALSE(object->GetObjectIds().empty());
    EXPECT_TRUE(FindEntities("HA_.+|HPLT_.+|HCRL_.+", Manager()).empty());

    // The Faunelle values' levels: 44,000 away is the finest, 50,000 the next.
    const Ogre::Vector3 camera(0.0f, 0.0f, 0.0f);
    EXPECT_EQ(0u, merged.GetLevelIndex(Ogre::Vector3(44000.0f, 0.0f, 0.0f), camera, 0.0f));
    EXPECT_EQ(1u, merged.GetLevelIndex(Ogre::Vector3(50000.0f, 0.0f, 0.0f), camera, 0.0f));

    // The simple lighting's fog group is the active one, both fog the models.
    ASSERT_EQ(1u, Scene().fogGroups.count("Default.Faunelle"));
    ASSERT_EQ(1u, Scene().fogGroups.count("Scattering.Faunelle"));
    EXPECT_EQ(Scene().lightingMode == 1, Scene().fogGroups.at("Default.Faunelle").enabled);
    EXPECT_EQ(Scene().lightingMode != 1, Scene().fogGroups.at("Scattering.Faunelle").enabled);
    OrbellineFogSettings fog;
    fog.start = 1234.0f;
    fog.end = 5678.0f;
    Scene().fogGroups.at("Scattering.Faunelle").callback(fog);
    for (const std::vector<Ogre::Entity*>& level : merged.GetLevels())
        for (Ogre::Entity* entity : level)
        {
            Ogre::Pass* pass = entity->getSubEntity(0)->getMaterial()->getTechnique(0)->getPass(0);
            if (pass->hasVertexProgram())
                continue;
            EXPECT_TRUE(pass->getFogOverride()) << entity->getName();
            EXPECT_FLOAT_EQ(1234.0f, pass->getFogStart());
            EXPECT_FLOAT_EQ(5678.0f, pass->getFogEnd());
        }
    m_Run.harness->Frame(2);
}

TEST_F(OrbellineFaunelleTest, TheGlobeIsLowDetailInTheModeAndComesBackAsTheUserChoseIt)
{
    struct Case
    {
        bool highDetail;
        std::string after;
        bool globeAfter;
        bool highAfter;
        // The flag after: Florique, a low-detail mode too, keeps it cleared.
        bool flagAfter;
    };
    const Case cases[] = {
        {true, "Ondrelle", true, true, true},
        {true, "", false, false, true},
        {false, "Ondrelle", true, false, false},
        {true, "Florique", true, false, false},
    };
    Scene().materialManager->m_nightLight = true;
    Scene().SetMode("Ondrelle", 1);
    const size_t high = OrbellineFaunelleOceanVertices(Scene());
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.highDetail ? "high" : "low") + " detail, then '" + c.after + "'");
        Scene().DestroyModeObjects();
        Scene().materialManager->m_nightLight = c.highDetail;
        Scene().LoadGlobe();

        Scene().SetMode("Faunelle", 1);
        EXPECT_TRUE(Scene().globeLoaded);
        EXPECT_FALSE(Scene().IsHighDetailGlobe());
        EXPECT_LT(OrbellineFaunelleOceanVertices(Scene()), high) << "orbelline_low.SSS";
        EXPECT_NE(nullptr, Scene().modeValues);

        Scene().SetMode(c.after, 1);
        EXPECT_EQ(c.flagAfter, Scene().IsHighDetailGlobe());
        EXPECT_EQ(c.globeAfter, Scene().globeLoaded);
        if (c.globeAfter)
            EXPECT_EQ(c.highAfter, OrbellineFaunelleOceanVertices(Scene()) == high) << "orbelline.SSS";
        EXPECT_EQ(nullptr, Scene().faunelleEntities);
        Scene().SetMode("Ondrelle", 1);
        EXPECT_EQ(c.highDetail, Scene().IsHighDetailGlobe());
    }
    m_Run.harness->Frame(1);
}

TEST_F(OrbellineFaunelleTest, LeavingTwiceOverLeavesTheSceneAsOndrelleHadIt)
{
    Scene().SetMode("Ondrelle", 1);
    m_Run.harness->Frame(1);
    const SceneCounts ondrelle = CountsOf(Scene());
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE("round " + std::to_string(round));
        Scene().SetMode("Faunelle", 1);
        m_Run.harness->Frame(1);
        Scene().SetMode("Ondrelle", 1);
        m_Run.harness->Frame(1);
        EXPECT_EQ(ondrelle, CountsOf(Scene()));
        EXPECT_EQ(nullptr, Scene().faunelleEntities);
        EXPECT_TRUE(Scene().faunellePickObjects.empty());
        EXPECT_TRUE(Scene().letterBillboardNames.empty());
        EXPECT_EQ(nullptr, Scene().modeValues);
        EXPECT_FALSE(Ogre::ResourceGroupManager::getSingleton().resourceGroupExists("Faunelle"));
        EXPECT_TRUE(FindSceneNodes("Faunelle.+|bb_.*_letter01|HA_.+|HPLT_.+|HCRL_.+|Coral.+", nullptr, Manager())
                        .empty());
    }
    // No link of the mode is left: its values reach nothing that is gone.
    for (const char* name : {"Faunelle.LOD.Override", "Faunelle.LOD.1.Distance", "Fog.Default.Faunelle.MidStart",
                             "Fog.Scattering.Faunelle.MaxEnd"})
        Scene().tuning.SetParameter(name, 1.0f);
    m_Run.harness->Frame(1);
}

TEST_F(OrbellineFaunelleTest, AllFiveModesTwiceOverLeaveOndrellesNodesEntitiesAndGroups)
{
    Scene().SetMode("Ondrelle", 1);
    m_Run.harness->Frame(1);
    const SceneCounts ondrelle = CountsOf(Scene());
    for (int round = 0; round < 2; ++round)
        for (const char* mode : {"Faunelle", "Marvessa", "Florique", "Civitane", "Ondrelle"})
        {
            SCOPED_TRACE(std::string(mode) + ", round " + std::to_string(round));
            Scene().SetMode(mode, 1);
            m_Run.harness->Frame(2);
        }
    // Merged materials stay with the material manager; the rest is as before.
    const SceneCounts after = CountsOf(Scene());
    EXPECT_EQ(ondrelle.nodes, after.nodes);
    EXPECT_EQ(ondrelle.entities, after.entities);
    EXPECT_EQ(ondrelle.resourceGroups, after.resourceGroups);
    EXPECT_EQ(ondrelle.fogGroups, after.fogGroups);
    EXPECT_EQ(ondrelle.pickObjects, after.pickObjects);
    EXPECT_EQ(ondrelle.billboards, after.billboards);
    EXPECT_EQ(ondrelle.powerParticipants, after.powerParticipants);
}

TEST_F(OrbellineFaunelleTest, EveryWindowsFrameShowsTheMergedObjectsTheCameraSees)
{
    Scene().SetMode("Faunelle", 1);
    const OrbellineEntitiesManager& merged = *Scene().faunelleEntities;
    const auto shown = [&merged] {
        size_t count = 0;
        for (const std::vector<Ogre::Entity*>& level : merged.GetLevels())
            for (Ogre::Entity* entity : level)
                count += entity->getVisible() ? 1 : 0;
        return count;
    };

    // Another window's frame: over East Africa's bears and reefs, then
    // looking into space, where nothing is drawn.
    LookFrom(-3.0f, 33.0f);
    OtherWindowFrame();
    EXPECT_GT(merged.GetDrawnCount(), 0u);
    EXPECT_GT(merged.GetTriangleCount(), 0u);
    EXPECT_EQ(2u, shown()) << "the bears' and the reefs' merged entity, each at one level";
    LookFrom(-3.0f, 33.0f, true);
    OtherWindowFrame();
    EXPECT_EQ(0u, merged.GetDrawnCount());
    EXPECT_EQ(0u, shown());

    // The first window's frame runs the same step for its camera: a
    // disabled manager is hidden by it.
    LookFrom(-3.0f, 33.0f);
    OtherWindowFrame();
    ASSERT_GT(shown(), 0u);
    Scene().faunelleEntities->m_Enabled = false;
    m_Run.harness->Frame(1);
    EXPECT_EQ(0u, shown());
}

TEST_F(OrbellineFaunelleTest, LettersShownAlreadyAreNotLoadedAgain)
{
    Scene().letterBillboardNames.push_back("bb_X_letter01");
    Scene().SetMode("Faunelle", 1);
    EXPECT_FALSE(Manager()->hasSceneNode("bb_N_letter01"));
    EXPECT_EQ((std::vector<std::string>{"bb_X_letter01"}), Scene().letterBillboardNames);
    Scene().SetMode("Ondrelle", 1);
    EXPECT_TRUE(Scene().letterBillboardNames.empty());
}

TEST_F(OrbellineFaunelleTest, WithoutAPickerTheHelpersHideAndGoWithTheMode)
{
    // The grid and the highlighter keep their pointer to it meanwhile.
    std::unique_ptr<CObjectPicker> picker = std::move(Scene().objectPicker);
    Scene().SetMode("Faunelle", 1);
    EXPECT_TRUE(Scene().faunellePickObjects.empty());
    const std::vector<Ogre::Entity*> helpers = FindEntities("HA_.+|HPLT_.+|HCRL_.+", Manager());
    EXPECT_EQ(kHelpers, helpers.size());
    for (Ogre::Entity* helper : helpers)
        EXPECT_FALSE(helper->getVisible()) << helper->getName();
    m_Run.harness->Frame(1);
    Scene().SetMode("", 1);
    EXPECT_TRUE(FindEntities("HA_.+|HPLT_.+|HCRL_.+", Manager()).empty());
    Scene().objectPicker = std::move(picker);
}

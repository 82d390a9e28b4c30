// The Florique mode on the globe's kit: forests ready-made from the kit's
// geometry caches or merged from the tree pack, the grass from its cache in
// the cache folder (made again when the cache is missing or damaged), shown
// on the physical map only, and nothing left behind when the mode ends.
#include "GlobeSceneRun.h"

#include "Orbelline/Entities/TreesEntityManager.h"
#include "Orbelline/Grass/OrbellineGrass.h"
#include "Orbelline/Grass/OrbellineGrassArea.h"
#include "Orbelline/Lighting/OrbellineMaterialManager.h"
#include "SceneLeftovers.h"
#include "Orbelline/Picker/ObjectPicker.h"
#include "Orbelline/Scene/OrbellineMapStates.h"

#include <CPowerManager.h>
#include <ScopedEnvironment.h>
#include <SceneFileBuilder.h>
#include <ShapeMesh.h>
#include <TestPaths.h>

#include <OgreEntity.h>
#include <OgreGpuProgramParams.h>
#include <OgreMaterial.h>
#include <OgrePass.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>
#include <OgreResourceGroupManager.h>
#include <OgreSceneManager.h>
#include <OgreTextureManager.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numeric>
#include <string>
#include <vector>

using namespace Orbelline3D;

namespace
{
namespace fs = std::filesystem;

// What a mode may leave behind on the scene.
struct FloriqueFootprint
{
    size_t rootNodes;
    size_t entities;
    std::vector<std::string> groups;
    std::vector<std::string> fogGroups;
    size_t pickObjects;
    size_t billboards;
    size_t materialEntries;
    size_t powerParticipants;
    // The grass's, by name: read from its cache, the grass loads its blade
    // and lightmaps itself.
    std::vector<std::string> grassTextures;

    bool operator==(const FloriqueFootprint& other) const
    {
        return rootNodes == other.rootNodes && entities == other.entities && groups == other.groups &&
               fogGroups == other.fogGroups && pickObjects == other.pickObjects && billboards == other.billboards &&
               materialEntries == other.materialEntries && powerParticipants == other.powerParticipants &&
               grassTextures == other.grassTextures;
    }
};

std::ostream& operator<<(std::ostream& out, const FloriqueFootprint& f)
{
    out << "nodes " << f.rootNodes << ", entities " << f.entities << ", groups";
    for (const std::string& group : f.groups)
        out << " " << group;
    out << ", fog groups";
    for (const std::string& group : f.fogGroups)
        out << " " << group;
    out << ", pick objects " << f.pickObjects << ", billboards " << f.billboards << ", material entries "
        << f.materialEntries << ", power participants " << f.powerParticipants << ", grass textures";
    for (const std::string& texture : f.grassTextures)
        out << " " << texture;
    return out;
}

FloriqueFootprint FootprintOf(COrbelline& scene)
{
    FloriqueFootprint f;
    f.rootNodes = scene.sceneManager->getRootSceneNode()->numChildren();
    f.entities = scene.sceneManager->getMovableObjects("Entity").size();
    for (const std::string& group : Ogre::ResourceGroupManager::getSingleton().getResourceGroups())
        f.groups.push_back(group);
    for (const auto& [name, group] : scene.fogGroups)
        f.fogGroups.push_back(name);
    f.pickObjects = scene.objectPicker->GetObjects().size();
    f.billboards = scene.billboards.GetCount();
    const std::vector<size_t> sets = MaterialSetSizes(*scene.materialManager);
    f.materialEntries = std::accumulate(sets.begin(), sets.end(), size_t{0});
    f.powerParticipants = CPowerManager::getSingleton().GetParticipants().size();
    for (auto textures = Ogre::TextureManager::getSingleton().getResourceIterator(); textures.hasMoreElements();
         textures.moveNext())
        if (textures.peekNextValue()->getName().rfind("Grass", 0) == 0)
            f.grassTextures.push_back(textures.peekNextValue()->getName());
    std::sort(f.grassTextures.begin(), f.grassTextures.end());
    return f;
}

std::vector<std::string> AreaNames(const COrbellineGrass& grass)
{
    std::vector<std::string> names;
    for (const COrbellineGrassArea* area : grass.m_Areas)
        names.push_back(area->GetName());
    return names;
}

std::vector<uint8_t> ReadAll(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void WriteAll(const fs::path& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void PutU32(std::vector<uint8_t>& bytes, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

// A grass pack with the sample and the surfaces SAM, NAM and ASIA but no
// AFR: the regions after the gap are never reached.
void WriteGrassPackWithoutAfrica(const std::string& path)
{
    ShapeMesh tuft;
    const uint32_t a = tuft.AddVertex({-0.2f, 0, 0}, {0, 1, 0}, 0, 1);
    const uint32_t b = tuft.AddVertex({0.2f, 0, 0}, {0, 1, 0}, 1, 1);
    const uint32_t c = tuft.AddVertex({0, 0, 1}, {0, 1, 0}, 0.5f, 0);
    tuft.AddTriangle(a, b, c, {0, 1, 0});
    SceneFileBuilder builder;
    builder.AddMaterial("GrassBlade", {{"Diffuse", {"GrassBlade.png"}}});
    tuft.AddTo(builder, "Grass_sample01_01", "GrassBlade");
    const float r = 18610.0f;
    const struct
    {
        const char* code;
        float x, z;
    } regions[] = {{"SAM", -3000.0f, -2000.0f}, {"NAM", -6000.0f, 6000.0f}, {"ASIA", 9000.0f, 5000.0f}};
    for (const auto& region : regions)
    {
        const std::string material = std::string("GapRegion_") + region.code;
        // North America's grass grows on the left half only: its right cells stay empty.
        const char* density = std::string(region.code) == "NAM" ? "GrassDensity.png" : "GrassDensityFull.png";
        builder.AddMaterial(material, {{"Diffuse", {density}}, {"Light", {"GrassLightmap_SAM.png"}, 1}});
        ShapeMesh patch;
        const float y = -std::sqrt(r * r - region.x * region.x - region.z * region.z);
        const ShapeMesh::Vec out = {region.x / r, y / r, region.z / r};
        uint32_t corner[4];
        for (int i = 0; i < 4; ++i)
        {
            const float dx = (i == 1 || i == 2) ? 800.0f : -800.0f;
            const float dz = (i >= 2) ? 800.0f : -800.0f;
            corner[i] = patch.AddVertex({region.x + dx, y, region.z + dz}, out, dx > 0 ? 1.0f : 0.0f,
                                        dz > 0 ? 0.0f : 1.0f);
        }
        patch.AddQuad(corner[0], corner[1], corner[2], corner[3], out);
        patch.AddTo(builder, std::string("Grass_surface_") + region.code, material);
    }
    builder.Write(path);
}

// The globe scene on its kit with a folder of the test's own among its
// resources, and a cache folder of its own.
class FloriqueTest : public ::testing::Test
{
protected:
    FloriqueTest()
        : m_Folder(TestPaths::MakeTempDir("Florique"))
        , m_Run(new COrbelline(), Options(m_Folder))
    {
        m_Environment.Set("XDG_CACHE_HOME", m_Folder + "/cache");
        m_Loaded = m_Run.harness->Load();
    }

    // The test's packs are in place before the harness indexes the folders:
    // the kit's trees without their caches, a grass pack without Africa.
    static SceneHarnessOptions Options(const std::string& folder)
    {
        SceneHarnessOptions options = GlobeSceneRun::KitOptions();
        const std::string packs = folder + "/packs/";
        fs::create_directories(packs);
        const std::string kit = TestPaths::BinDir() + "/Resources/OrbellineLite/";
        for (const char* pack : {"trees", "trees_helpers"})
            fs::copy_file(kit + pack + ".SSS", packs + pack + "_nocache.SSS");
        WriteGrassPackWithoutAfrica(packs + "grass_gap.SSS");
        options.folders.push_back(packs);
        return options;
    }

    // What the mode's unload does to the packs its loads made.
    void DropGrassAndGroup()
    {
        Scene().grass.reset();
        // The grass's pack went into the group of the mode that loaded it.
        Ogre::ResourceGroupManager::getSingleton().destroyResourceGroup(Scene().mode);
    }

    void SetUp() override
    {
        ASSERT_TRUE(m_Loaded);
        ASSERT_NE(nullptr, Scene().objectPicker) << "the kit's objects database";
        ASSERT_NE(nullptr, Scene().materialManager);
    }

    COrbelline& Scene() { return *m_Run.scene; }
    LogCapture& Log() { return m_Run.harness->Log(); }
    fs::path CacheFile(const std::string& suffix) const
    {
        return fs::path(m_Folder) / "cache/Orvella/Lumerant" / ("grass" + suffix + ".bin");
    }

    std::string m_Folder;
    ScopedEnvironment m_Environment;
    GlobeSceneRun m_Run;
    bool m_Loaded = false;
};
}

TEST_F(FloriqueTest, TheModeTakesTheKitsCachesOnTheLowDetailGlobeAndLeavesNothingBehind)
{
    Scene().materialManager->m_nightLight = true;
    Scene().SetMode("Ondrelle", 1);
    ASSERT_TRUE(Scene().IsHighDetailGlobe());
    m_Run.harness->Frame(1);
    const FloriqueFootprint ondrelle = FootprintOf(Scene());

    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE(round);
        Log().Clear();
        Scene().SetMode("Florique", 1);
        EXPECT_TRUE(Log().Contains("orbelline_low.SSS")) << "the low-detail globe";
        EXPECT_FALSE(Scene().IsHighDetailGlobe());
        EXPECT_FALSE(Log().Contains("SceneLoader: trees.SSS")) << "the caches make the pack needless";
        EXPECT_FALSE(Log().Contains("refused"));

        // Shared levels: every level draws the groups' level-0 meshes.
        for (const OrbellineEntitiesManager* manager :
             {static_cast<OrbellineEntitiesManager*>(Scene().treeCrowns.get()),
              static_cast<OrbellineEntitiesManager*>(Scene().treeBranches.get()),
              Scene().treeTrunks.get()})
        {
            ASSERT_NE(nullptr, manager);
            ASSERT_EQ(3u, manager->GetLevelCount());
            ASSERT_FALSE(manager->GetLevels()[0].empty());
            EXPECT_EQ(manager->GetLevels()[0], manager->GetLevels()[2]);
            EXPECT_FALSE(manager->IsGroupLevel());
            EXPECT_TRUE(manager->m_LevelsActive);
        }
        const struct
        {
            const char* entity;
            int queue;
        } merged[] = {{"Trees_leaves_EEM_0", 98}, {"Trees_braches_EEM_0", 97}, {"Trees_trunks_EEM_0", 96}};
        for (const auto& m : merged)
        {
            ASSERT_TRUE(Scene().sceneManager->hasEntity(m.entity)) << m.entity;
            EXPECT_EQ(m.queue, Scene().sceneManager->getEntity(m.entity)->getRenderQueueGroup()) << m.entity;
        }
        // The "_noLOD" tree keeps its whole crown at every level.
        const std::vector<EntityInstance>& firstGroup = Scene().treeCrowns->GetInstances()[0];
        ASSERT_TRUE(firstGroup[0].noReduction);
        EXPECT_EQ(firstGroup[0].indexLists[0], firstGroup[0].indexLists[2]);
        EXPECT_LT(firstGroup[1].indexLists[2].size(), firstGroup[1].indexLists[0].size());

        ASSERT_NE(nullptr, Scene().grass);
        EXPECT_EQ((std::vector<std::string>{"Grass_surface_SAM_Grass_sample01_01", "Grass_surface_NAM_Grass_sample01_01",
                                            "Grass_surface_AFR_Grass_sample01_01"}),
                  AreaNames(*Scene().grass));
        EXPECT_TRUE(Scene().grass->m_bVisible);
        EXPECT_FALSE(Scene().sceneManager->hasEntity("Grass_sample01_01")) << "the pack's grass entities go";
        EXPECT_EQ(1u, Scene().fogGroups.count("Default.Trees"));
        EXPECT_EQ(1u, Scene().fogGroups.count("Scattering.Trees"));
        EXPECT_GT(Scene().objectPicker->GetObjects().size(), ondrelle.pickObjects) << "the forests' pick helpers";
        m_Run.harness->Frame(2);
        // The wind: every tree program gets the one time of the frame.
        Scene().UpdateTreesTime();
        const float time = static_cast<float>(Scene().sceneClock.elapsed);
        size_t windy = 0;
        for (const std::vector<Ogre::Entity*>& level : Scene().treeCrowns->GetLevels())
            for (Ogre::Entity* entity : level)
            {
                const Ogre::GpuProgramParametersSharedPtr parameters =
                    entity->getSubEntity(0)->getMaterial()->getTechnique(0)->getPass(0)->getVertexProgramParameters();
                if (const Ogre::GpuConstantDefinition* definition = parameters->_findNamedConstantDefinition("time"))
                {
                    EXPECT_FLOAT_EQ(time, *parameters->getFloatPointer(definition->physicalIndex));
                    ++windy;
                }
            }
        EXPECT_GT(windy, 0u);

        Scene().SetMode("Ondrelle", 1);
        EXPECT_TRUE(Scene().IsHighDetailGlobe()) << "the user's detail comes back";
        EXPECT_EQ(nullptr, Scene().treeCrowns);
        EXPECT_EQ(nullptr, Scene().grass);
        EXPECT_EQ(ondrelle, FootprintOf(Scene()));
        m_Run.harness->Frame(1);
    }
}

TEST_F(FloriqueTest, WithoutCachesTheTreesAreMergedFromThePack)
{
    Scene().SetMode("Ondrelle", 1);
    Scene().SetMode("", 1);
    // What the frames make lazily (captions) is there before the mode comes.
    m_Run.harness->Frame(2);
    const FloriqueFootprint bare = FootprintOf(Scene());

    Scene().LoadFlorique("_nocache");
    EXPECT_TRUE(Log().Contains("SceneLoader: trees_nocache.SSS"));
    EXPECT_TRUE(Log().Contains("Trees_leaves02_002")) << "the crown of two parts is named in the log";
    ASSERT_NE(nullptr, Scene().treeCrowns);
    const uint64_t trees = Scene().treeCrowns->GetRegisteredCount();
    EXPECT_GT(trees, 100u);
    EXPECT_EQ(trees, Scene().treeBranches->GetRegisteredCount());
    EXPECT_EQ(trees, Scene().treeTrunks->GetRegisteredCount());
    const struct
    {
        const OrbellineEntitiesManager* manager;
        const char* prefix;
        int queue;
    } merged[] = {{Scene().treeCrowns.get(), "Trees_leaves_EEM_", 98},
                  {Scene().treeBranches.get(), "Trees_braches_EEM_", 97},
                  {Scene().treeTrunks.get(), "Trees_trunks_EEM_", 96}};
    for (const auto& m : merged)
    {
        ASSERT_FALSE(m.manager->GetLevels()[0].empty()) << m.prefix;
        const Ogre::Entity* first = m.manager->GetLevels()[0][0];
        EXPECT_EQ(0u, first->getName().rfind(m.prefix, 0)) << first->getName();
        EXPECT_EQ(m.queue, first->getRenderQueueGroup()) << m.prefix;
    }
    EXPECT_FALSE(Scene().sceneManager->hasEntity("Trees_barks001_LOD1")) << "the trunks' levels are merged";

    bool sawNoLOD = false;
    for (const std::vector<EntityInstance>& group : Scene().treeCrowns->GetInstances())
        for (const EntityInstance& instance : group)
            if (instance.noReduction)
            {
                sawNoLOD = true;
                EXPECT_EQ(instance.indexLists[0], instance.indexLists[1]);
                EXPECT_EQ(instance.indexLists[0], instance.indexLists[2]);
            }
    EXPECT_TRUE(sawNoLOD);
    m_Run.harness->Frame(2);

    Scene().UnloadFlorique();
    EXPECT_EQ(bare, FootprintOf(Scene()));
}

TEST_F(FloriqueTest, TheGrassCacheIsWrittenInTheCacheFolderAndADamagedOneIsMadeAgain)
{
    Scene().SetMode("Ondrelle", 1);
    Scene().LoadGrass("_people");
    const std::vector<std::string> areas = AreaNames(*Scene().grass);
    ASSERT_EQ(3u, areas.size());
    const std::vector<uint8_t> written = ReadAll(CacheFile("_people"));
    ASSERT_GT(written.size(), COrbellineGrass::kHeaderSize) << "the cache in the cache folder";
    EXPECT_FALSE(fs::exists("grass_people.bin")) << "nothing in the working folder";

    Log().Clear();
    Scene().LoadGrass("_people");
    EXPECT_EQ(areas, AreaNames(*Scene().grass));
    EXPECT_FALSE(Log().Contains("grass_people.SSS")) << "read from the cache";

    std::vector<uint8_t> otherVersion = written;
    PutU32(otherVersion, 0, 3);
    std::vector<uint8_t> offsetPastEnd = written;
    PutU32(offsetPastEnd, 4, static_cast<uint32_t>(written.size() + 1));
    std::vector<uint8_t> tooManyAreas = written;
    PutU32(tooManyAreas, 8, 0x40000000);
    const std::vector<uint8_t> cut(written.begin(), written.begin() + written.size() / 2);
    const struct
    {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* logged;
    } cases[] = {
        {"another version", otherVersion, "no grass cache of version 2"},
        {"an offset past the end", offsetPastEnd, "is damaged"},
        {"more areas than bytes", tooManyAreas, "is damaged"},
        {"cut in half", cut, "is damaged"},
        {"empty", {}, "no grass cache of version 2"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        WriteAll(CacheFile("_people"), c.bytes);
        DropGrassAndGroup();
        Log().Clear();
        Scene().LoadGrass("_people");
        EXPECT_TRUE(Log().Contains(c.logged));
        EXPECT_TRUE(Log().Contains("grass_people.SSS")) << "made again from the pack";
        EXPECT_EQ(areas, AreaNames(*Scene().grass));
        // Cached again: a whole cache of the three areas.
        const std::vector<uint8_t> again = ReadAll(CacheFile("_people"));
        ASSERT_EQ(written.size(), again.size());
        EXPECT_TRUE(std::equal(again.begin(), again.begin() + 12, written.begin()));
    }
    m_Run.harness->Frame(1);
}

TEST_F(FloriqueTest, AGrassPackWithoutAfricaGrowsOnTheAmericasShownOnThePhysicalMapOnly)
{
    Scene().SetMode("Ondrelle", 1);
    Scene().LoadGrass("_gap");
    ASSERT_NE(nullptr, Scene().grass);
    EXPECT_EQ((std::vector<std::string>{"Grass_surface_SAM_Grass_sample01_01", "Grass_surface_NAM_Grass_sample01_01"}),
              AreaNames(*Scene().grass));
    EXPECT_FALSE(Scene().sceneManager->hasEntity("Grass_surface_ASIA")) << "the pack's surfaces go";
    const std::vector<Ogre::Entity*>& northCells = Scene().grass->m_Areas[1]->GetCells();
    ASSERT_TRUE(std::count(northCells.begin(), northCells.end(), nullptr) > 0) << "a cell without grass";
    // A zoom change fades the grass over its cells, empty ones among them.
    Scene().OnScaleChanged(0.5f);
    Scene().OnScaleChanged(-1.0f);

    for (const int mapKind : {2, 3, 4, 1})
    {
        SCOPED_TRACE(mapKind);
        Scene().mapRecord->Load(mapKind);
        Scene().UpdateGrassVisibility();
        const bool shown = mapKind == 1;
        EXPECT_EQ(shown, Scene().grass->m_bVisible);
        for (const COrbellineGrassArea* area : Scene().grass->m_Areas)
        {
            EXPECT_EQ(shown, area->m_bVisible);
            for (const Ogre::Entity* cell : area->GetCells())
                if (cell)
                    EXPECT_EQ(shown, cell->getVisible());
        }
        m_Run.harness->Frame(1);
    }
}

TEST_F(FloriqueTest, WithoutTheBladeSampleTheGrassHasNoAreasAndNothingIsCached)
{
    Scene().SetMode("Ondrelle", 1);
    Scene().LoadGrass("_missing");
    ASSERT_NE(nullptr, Scene().grass);
    EXPECT_TRUE(Scene().grass->m_Areas.empty());
    EXPECT_FALSE(fs::exists(CacheFile("_missing")));
    Scene().UpdateGrassVisibility();
    m_Run.harness->Frame(1);
}

// The globe's entity manager: objects merged per material into groups of
// the nearest twenty, what a frame draws of them (frustum, horizon, level
// of detail, order and counters), and geometry caches read or refused.
#include "EntitiesFixture.h"
#include "GeometryCacheBytes.h"

#include "Orbelline/Entities/OrbellineEntitiesManager.h"

#include <CSceneLoader.h>

#include <OgrePass.h>
#include <OgreTechnique.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <set>

using Orbelline3D::EntityInstance;
using Orbelline3D::OrbellineEntitiesManager;

namespace
{
class OrbellineEntitiesManagerTest : public EntitiesFixture
{
protected:
    OrbellineEntitiesManager& MakeManager(uint64_t levels = 3)
    {
        m_Manager = std::make_unique<OrbellineEntitiesManager>(Scene(), &m_Tuning, "Faunelle", levels);
        return *m_Manager;
    }

    // Boxes of one material in a row along x, 10 units apart.
    void AddRow(const std::string& prefix, size_t count, const std::string& material, float firstX = 0.0f)
    {
        for (size_t i = 0; i < count; ++i)
            m_Manager->AddEntity(PlaceBox(prefix + std::to_string(i), OnGlobe(firstX + 10.0f * i), material));
    }

    // An object of vertices vertices, one triangle drawn.
    Ogre::Entity* PlaceCloud(const std::string& name, size_t vertices, const Ogre::Vector3& at)
    {
        TexturedPart part;
        part.material = "Animal";
        for (size_t i = 0; i < vertices; ++i)
            part.positions.emplace_back(float(i % 7), float(i % 5), float(i % 3));
        part.indices = {0, 1, 2};
        return Place(name, part, at);
    }

    std::vector<size_t> GroupSizes() const
    {
        std::vector<size_t> sizes;
        for (const std::vector<EntityInstance>& group : m_Manager->GetInstances())
            sizes.push_back(group.size());
        return sizes;
    }

    bool Load(const std::vector<uint8_t>& bytes, const std::string& material = "Coral")
    {
        return m_Manager->LoadGeometryCache(bytes.data(), bytes.size(), "TreesCrowns.bin", material, m_Loader);
    }

    std::unique_ptr<OrbellineEntitiesManager> m_Manager;
    CSceneLoader m_Loader;
};

// Where each vertex of a merged entity stands.
std::vector<Ogre::Vector3> MergedPositions(Ogre::Entity* entity)
{
    const Ogre::VertexData* data = entity->getMesh()->getSubMesh(0)->vertexData;
    const size_t size = data->vertexDeclaration->getVertexSize(0);
    std::vector<uint8_t> bytes(data->vertexCount * size);
    data->vertexBufferBinding->getBuffer(0)->readData(0, bytes.size(), bytes.data());
    std::vector<Ogre::Vector3> positions(data->vertexCount);
    for (size_t i = 0; i < positions.size(); ++i)
        std::memcpy(positions[i].ptr(), bytes.data() + i * size, 12);
    return positions;
}
}

TEST_F(OrbellineEntitiesManagerTest, MergesEachMaterialIntoGroupsOfTheTwentyNearestTheSeedInTheWorld)
{
    MakeManager();
    AddRow("Faunelle_Bear", 45, "Animal");
    AddRow("Coralreefs_", 1, "Coral", 1000.0f);
    // Two objects of one mesh.
    Ogre::Entity* twin = Scene()->createEntity("Coralreefs_1", "Coralreefs_0Mesh");
    Scene()->getRootSceneNode()->createChildSceneNode(OnGlobe(1010.0f))->attachObject(twin);
    m_Manager->AddEntity(twin);
    EXPECT_EQ(m_Manager->GetRegisteredCount(), 47u);
    const size_t meshesBefore = ResourceCount(Ogre::MeshManager::getSingleton());

    m_Manager->CreateGeometry("Faunelle_EEM_");

    // Materials in name order; the seed is the last left, with its 19 nearest.
    EXPECT_EQ(GroupSizes(), (std::vector<size_t>{20, 20, 5, 2}));
    const std::vector<EntityInstance>& first = m_Manager->GetInstances()[0];
    EXPECT_FLOAT_EQ(first[0].transform.getTrans().x, OnGlobe(440.0f).x) << "the seed is the last entity";
    for (const EntityInstance& instance : first)
        EXPECT_GE(instance.transform.getTrans().x, OnGlobe(245.0f).x) << "only the seed's nearest join it";

    ASSERT_EQ(m_Manager->GetLevels()[0].size(), 4u);
    for (size_t group = 0; group < 4; ++group)
    {
        Ogre::Entity* merged = m_Manager->GetLevels()[0][group];
        EXPECT_EQ(merged->getName().rfind("Faunelle_EEM_", 0), 0u) << merged->getName();
        const std::string material = merged->getSubEntity(0)->getMaterialName();
        EXPECT_EQ(material.rfind(group < 3 ? "Animal" : "Coral", 0), 0u) << material;
        EXPECT_NE(material, group < 3 ? "Animal" : "Coral") << "the merged entity draws a clone";
        const std::vector<Ogre::Vector3> positions = MergedPositions(merged);
        EXPECT_EQ(positions.size(), 24u * m_Manager->GetInstances()[group].size());
        for (const EntityInstance& instance : m_Manager->GetInstances()[group])
        {
            EXPECT_EQ(instance.indexLists[0].size(), 36u);
            EXPECT_EQ(instance.indexLists.size(), 3u);
            const Ogre::AxisAlignedBox grown(instance.worldBox.getMinimum() - 0.01f,
                                             instance.worldBox.getMaximum() + 0.01f);
            for (const uint16_t index : instance.indexLists[0])
                ASSERT_TRUE(grown.intersects(positions.at(index)))
                    << "a merged vertex lies where its source stood";
        }
    }
    EXPECT_FALSE(Scene()->hasEntity("Faunelle_Bear0"));
    EXPECT_FALSE(Scene()->hasSceneNode("Faunelle_Bear0")) << "an emptied node goes with its entity";
    EXPECT_EQ(ResourceCount(Ogre::MeshManager::getSingleton()), meshesBefore - 46 + 4);
}

// An object turned and scaled threefold, as the kit stands its landmarks: its
// normals turn with it and stay of unit length in the merged entity.
TEST_F(OrbellineEntitiesManagerTest, AScaledObjectsNormalsTurnWithItAndKeepTheirLength)
{
    MakeManager();
    TestMeshPart part;
    part.ownVertices = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    part.indices = {0, 1, 2};
    Ogre::MeshPtr mesh = MakeTestMesh("TurnedMesh", {}, {part});
    Ogre::SubMesh* subMesh = mesh->getSubMesh(0);
    subMesh->setMaterialName("Animal");
    const Ogre::VertexElement* normal =
        subMesh->vertexData->vertexDeclaration->findElementBySemantic(Ogre::VES_NORMAL);
    ASSERT_NE(nullptr, normal);
    const Ogre::HardwareVertexBufferSharedPtr source = subMesh->vertexData->vertexBufferBinding->getBuffer(0);
    for (size_t i = 0; i < part.ownVertices.size(); ++i)
        source->writeData(i * source->getVertexSize() + normal->getOffset(), 12, Ogre::Vector3::UNIT_Y.ptr());
    Ogre::Entity* entity = Scene()->createEntity("Turned", "TurnedMesh");
    Ogre::SceneNode* node = Scene()->getRootSceneNode()->createChildSceneNode(
        "Turned", OnGlobe(0.0f), Ogre::Quaternion(Ogre::Degree(90), Ogre::Vector3::UNIT_X));
    node->setScale(Ogre::Vector3(3.0f));
    node->attachObject(entity);
    m_Manager->AddEntity(entity);
    m_Manager->CreateGeometry("Faunelle_EEM_");

    ASSERT_EQ(1u, m_Manager->GetLevels()[0].size());
    const Ogre::VertexData* merged = m_Manager->GetLevels()[0][0]->getMesh()->getSubMesh(0)->vertexData;
    const Ogre::VertexElement* mergedNormal = merged->vertexDeclaration->findElementBySemantic(Ogre::VES_NORMAL);
    ASSERT_NE(nullptr, mergedNormal);
    const Ogre::HardwareVertexBufferSharedPtr buffer =
        merged->vertexBufferBinding->getBuffer(mergedNormal->getSource());
    std::vector<uint8_t> bytes(buffer->getSizeInBytes());
    buffer->readData(0, bytes.size(), bytes.data());
    ASSERT_EQ(3u, merged->vertexCount);
    for (size_t i = 0; i < merged->vertexCount; ++i)
    {
        Ogre::Vector3 turned;
        std::memcpy(turned.ptr(), bytes.data() + i * buffer->getVertexSize() + mergedNormal->getOffset(), 12);
        EXPECT_TRUE(turned.positionEquals(Ogre::Vector3::UNIT_Z, 1e-4f)) << "vertex " << i << ": " << turned;
    }
}

TEST_F(OrbellineEntitiesManagerTest, AGroupEndsBeforeTheEntityThatWouldPassTheSixteenBitVertexLimit)
{
    struct Case
    {
        std::vector<size_t> vertices; // along x, the seed last
        std::vector<size_t> groups;
        bool logged;
    };
    const Case cases[] = {
        {{5000, 35000, 30000}, {2, 1}, false},
        {{65536, 10}, {1, 1}, true},
        {{21845, 21845, 21845}, {3}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::PrintToString(c.vertices));
        MakeManager();
        m_Log.Clear();
        for (size_t i = 0; i < c.vertices.size(); ++i)
            m_Manager->AddEntity(PlaceCloud("Cloud" + std::to_string(i), c.vertices[i], OnGlobe(10.0f * i)));
        m_Manager->CreateGeometry("Faunelle_EEM_");
        EXPECT_EQ(GroupSizes(), c.groups);
        for (Ogre::Entity* merged : m_Manager->GetLevels()[0])
            EXPECT_LE(merged->getMesh()->getSubMesh(0)->vertexData->vertexCount, c.logged ? 65536u : 65535u);
        EXPECT_EQ(m_Log.Contains("Entity \"Cloud0\" has too many vertices (65536)."), c.logged);
        m_Manager.reset();
    }
}

TEST_F(OrbellineEntitiesManagerTest, AddEntityLeavesWhatCannotBeMergedWithALogLine)
{
    MakeManager();
    m_Manager->AddEntity(PlaceBox("Faunelle_Bear1", OnGlobe(0.0f)));
    struct Case
    {
        std::string name;
        std::vector<Ogre::Vector3> shared;
        bool wide;
        std::string line;
    };
    const std::vector<Ogre::Vector3> triangle{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    const Case cases[] = {
        {"Wide", {}, true, "\"Wide\" does not hold 16-bit indices"},
        {"Shared", triangle, false, "\"Shared\" has no vertex data of its own"},
        {"Normals", {}, false, "\"Normals\" has another vertex layout than the first entity"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TestMeshPart part;
        part.ownVertices = c.shared.empty() ? triangle : std::vector<Ogre::Vector3>{};
        part.indices = {0, 1, 2};
        part.wideIndices = c.wide;
        MakeTestMesh(c.name + "Mesh", c.shared, {part});
        Ogre::Entity* entity = Scene()->createEntity(c.name, c.name + "Mesh");
        Scene()->getRootSceneNode()->attachObject(entity);
        m_Manager->AddEntity(entity);
        EXPECT_TRUE(m_Log.Contains(c.line));
    }
    EXPECT_EQ(m_Manager->GetRegisteredCount(), 1u);
    m_Manager->CreateGeometry("Faunelle_EEM_");
    EXPECT_EQ(GroupSizes(), std::vector<size_t>{1});
    EXPECT_TRUE(Scene()->hasEntity("Wide") && Scene()->hasEntity("Shared") && Scene()->hasEntity("Normals"));
}

TEST_F(OrbellineEntitiesManagerTest, TheLevelFollowsTheDistancesAndZoomUnlessOverridden)
{
    MakeManager().m_LevelsActive = true;
    struct Case
    {
        float override;
        float distance;
        float zoom;
        uint64_t level;
    };
    const Case cases[] = {
        {-1.0f, 29999.0f, 0.0f, 0}, {-1.0f, 30001.0f, 0.0f, 1}, {-1.0f, 50000.0f, 0.0f, 2},
        {-1.0f, 50000.0f, 0.5f, 0}, {-1.0f, 50000.0f, -0.5f, 2}, {0.0f, 50000.0f, 0.0f, 0},
        {1.7f, 0.0f, 0.0f, 1},      {3.0f, 50000.0f, 0.0f, 0},  {1e30f, 0.0f, 0.0f, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.override << " " << c.distance << " " << c.zoom);
        m_Tuning.SetParameter("Faunelle.LOD.Override", c.override);
        EXPECT_EQ(m_Manager->GetLevelIndex(Ogre::Vector3(c.distance, 0, 0), Ogre::Vector3::ZERO, c.zoom), c.level);
    }
    m_Tuning.SetParameter("Faunelle.LOD.Override", -1.0f);
    m_Tuning.SetParameter("Faunelle.LOD.2.Distance", 60000.0f);
    EXPECT_EQ(m_Manager->GetLevelIndex(Ogre::Vector3(50000, 0, 0), Ogre::Vector3::ZERO, 0.0f), 1u);
    m_Manager->m_LevelsActive = false;
    EXPECT_EQ(m_Manager->GetLevelIndex(Ogre::Vector3(50000, 0, 0), Ogre::Vector3::ZERO, 0.0f), 0u);
}

TEST_F(OrbellineEntitiesManagerTest, TheHorizonHidesWhatLiesBehindThePlanet)
{
    EntityInstance instance;
    struct Case
    {
        const char* what;
        Ogre::Vector3 camera;
        Ogre::Vector3 at;
        bool visible;
    };
    const Case cases[] = {
        {"below the camera", {0, -kRadius - 3000, 0}, OnGlobe(0), true},
        {"far side", {0, -kRadius - 3000, 0}, {0, kRadius, 0}, false},
        {"beside, over the horizon", {0, -kRadius - 3000, 0}, {kRadius, 0, 0}, false},
        {"high above, past the horizon", {0, -3 * kRadius, 0}, {1.5f * kRadius, 0, 0}, true},
        {"low, past the horizon", {0, -3 * kRadius, 0}, {1.05f * kRadius, 0, 0}, false},
        {"camera inside, far side", {0, -kRadius * 0.5f, 0}, {0, kRadius, 0}, false},
        {"camera inside, nearer than the centre", {0, -kRadius * 0.5f, 0}, {0, -kRadius * 0.9f, 0}, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        instance.transform.makeTrans(c.at);
        instance.localBox = Ogre::AxisAlignedBox(Ogre::Vector3(-1.0f), Ogre::Vector3(1.0f));
        instance.worldBox = Ogre::AxisAlignedBox(c.at - 1.0f, c.at + 1.0f);
        EXPECT_EQ(OrbellineEntitiesManager::IsInstanceVisible(instance, c.camera), c.visible);
    }
}

TEST_F(OrbellineEntitiesManagerTest, AFrameDrawsWhatIsInTheViewOnTheNearSideAndCountsIt)
{
    MakeManager();
    m_Manager->AddEntity(PlaceBox("Near", OnGlobe(0.0f)));
    m_Manager->AddEntity(PlaceBox("Beside", Ogre::Vector3(kRadius, 0, 0)));
    m_Manager->AddEntity(PlaceBox("FarSide", Ogre::Vector3(0, kRadius, 0)));
    m_Manager->CreateGeometry("Faunelle_EEM_");
    Ogre::Entity* merged = m_Manager->GetLevels()[0][0];

    m_Manager->Update(m_Camera, 0.0f);
    EXPECT_EQ(m_Manager->GetInFrustumCount(), 2u) << "the far side lies behind the globe, in the view";
    EXPECT_EQ(m_Manager->GetDrawnCount(), 1u);
    EXPECT_EQ(m_Manager->GetTriangleCount(), 12u);
    EXPECT_TRUE(merged->isVisible());
    const std::vector<uint16_t> drawn = DrawnIndices(merged);
    const EntityInstance& near = *std::find_if(m_Manager->GetInstances()[0].begin(),
                                               m_Manager->GetInstances()[0].end(), [](const EntityInstance& i) {
                                                   return i.transform.getTrans().y < -kRadius + 1.0f;
                                               });
    EXPECT_EQ(drawn, near.indexLists[0]);

    LookFrom(-0.5f * kRadius); // inside the globe, looking at its far side
    m_Manager->Update(m_Camera, 0.0f);
    EXPECT_EQ(m_Manager->GetDrawnCount(), 0u) << "a camera inside the sphere sees nothing on the far side";
    EXPECT_FALSE(merged->isVisible());

    LookFrom(3000.0f);
    m_Manager->m_LevelsActive = true;
    m_Tuning.SetParameter("Faunelle.LOD.Override", 2.0f);
    m_Manager->Update(m_Camera, 0.0f);
    EXPECT_EQ(m_Manager->GetTriangleCount(), 12u) << "levels switched on after the merge draw level 0";

    m_Manager->m_Enabled = false;
    m_Manager->Update(m_Camera, 0.0f);
    EXPECT_FALSE(merged->isVisible());
    EXPECT_EQ(m_Manager->GetDrawnCount() + m_Manager->GetInFrustumCount() + m_Manager->GetTriangleCount(), 0u);
}

TEST_F(OrbellineEntitiesManagerTest, ObjectsAndMergedEntitiesAreOrderedByDistanceEitherWay)
{
    MakeManager();
    LookFrom(6000.0f);
    // Three groups, farther and farther, and three objects in the first.
    const char* materials[] = {"Animal", "Coral", "Tower"};
    for (int i = 0; i < 3; ++i)
        m_Manager->AddEntity(PlaceBox(std::string("Group") + materials[i], OnGlobe(0.0f, 900.0f * i), materials[i]));
    m_Manager->AddEntity(PlaceBox("AnimalFar", OnGlobe(0.0f, 300.0f)));
    m_Manager->AddEntity(PlaceBox("AnimalMiddle", OnGlobe(0.0f, 150.0f)));
    m_Manager->CreateGeometry("Faunelle_EEM_");
    m_Manager->SetRenderQueueGroup(98);
    ASSERT_EQ(GroupSizes(), (std::vector<size_t>{3, 1, 1}));

    for (const bool nearestFirst : {true, false})
    {
        SCOPED_TRACE(nearestFirst ? "nearest first" : "farthest first");
        m_Tuning.SetParameter("Faunelle.DrawNearestFirst", nearestFirst ? 1.0f : 0.0f);
        m_Manager->Update(m_Camera, 0.0f);
        std::vector<Ogre::ushort> priorities;
        for (Ogre::Entity* merged : m_Manager->GetLevels()[0])
        {
            EXPECT_EQ(merged->getRenderQueueGroup(), 98);
            priorities.push_back(PriorityOf::Get(*merged));
        }
        EXPECT_EQ(priorities, nearestFirst ? (std::vector<Ogre::ushort>{0, 1, 2}) : (std::vector<Ogre::ushort>{2, 1, 0}));

        std::vector<float> distances;
        const std::vector<uint16_t> drawn = DrawnIndices(m_Manager->GetLevels()[0][0]);
        ASSERT_EQ(drawn.size(), 3u * 36u);
        for (size_t start = 0; start < drawn.size(); start += 36)
            for (const EntityInstance& instance : m_Manager->GetInstances()[0])
                if (std::equal(instance.indexLists[0].begin(), instance.indexLists[0].end(), drawn.begin() + start))
                    distances.push_back(instance.transform.getTrans().z);
        EXPECT_EQ(distances.size(), 3u);
        EXPECT_TRUE(nearestFirst ? std::is_sorted(distances.begin(), distances.end())
                                 : std::is_sorted(distances.rbegin(), distances.rend()));
    }
}

TEST_F(OrbellineEntitiesManagerTest, LevelsAreMergedFromTheLodEntitiesAndDrawnByDistance)
{
    MakeManager().m_LevelsActive = true;
    m_Manager->AddEntity(PlaceBox("Faunelle_Bear01_LOD0", OnGlobe(0.0f)));
    Place("Faunelle_Bear01_LOD1", Square(2.0f, "Animal"), OnGlobe(0.0f));
    m_Manager->CreateGeometry("Faunelle_EEM_");

    EXPECT_TRUE(m_Log.Contains("Can't find Faunelle_Bear01_LOD2."));
    EXPECT_FALSE(Scene()->hasEntity("Faunelle_Bear01_LOD1")) << "a merged level entity is destroyed";
    const EntityInstance& bear = m_Manager->GetInstances()[0][0];
    EXPECT_EQ(bear.indexLists[1].size(), 6u);
    EXPECT_EQ(bear.indexLists[2].size(), 36u) << "a missing level draws level 0";

    struct Case
    {
        float height;
        uint64_t level;
        uint64_t triangles;
    };
    for (const Case& c : {Case{20000.0f, 0, 12}, Case{35000.0f, 1, 2}, Case{60000.0f, 2, 12}})
    {
        SCOPED_TRACE(c.height);
        LookFrom(c.height);
        m_Manager->Update(m_Camera, 0.0f);
        EXPECT_EQ(m_Manager->GetTriangleCount(), c.triangles);
        for (uint64_t level = 0; level < 3; ++level)
            EXPECT_EQ(m_Manager->GetLevels()[level][0]->isVisible(), level == c.level);
    }
}

TEST_F(OrbellineEntitiesManagerTest, ACacheFillsTheLevelsAndIsDrawnAsMerged)
{
    struct Case
    {
        uint32_t levels;
        bool shared;
    };
    for (const Case c : {Case{3, true}, Case{2, false}})
    {
        SCOPED_TRACE(c.shared ? "shared" : "own levels");
        CacheSpec spec = TwoTreeCache(c.shared ? "SharedTree" : "OwnTree");
        spec.levelCount = c.levels;
        spec.shared = c.shared;
        spec.meshes[0].textures = {{"Unknown", "x.png"}};
        if (!c.shared)
        {
            spec.meshes.push_back(spec.meshes[0]);
            spec.meshes[1].name += "_LOD1";
            for (CacheRecordSpec& record : spec.groups[0])
                record.lists.pop_back();
        }
        MakeManager(c.levels);
        ASSERT_TRUE(Load(CacheBytes(spec)));

        EXPECT_EQ(m_Manager->IsGroupLevel(), !c.shared);
        EXPECT_TRUE(m_Manager->m_LevelsActive);
        const auto& levels = m_Manager->GetLevels();
        ASSERT_EQ(levels.size(), c.levels);
        EXPECT_EQ(levels[1][0] == levels[0][0], c.shared);
        EXPECT_EQ(levels[0][0]->getParentSceneNode(), Scene()->getRootSceneNode());
        Ogre::Pass* clone = levels[0][0]->getSubEntity(0)->getMaterial()->getTechnique(0)->getPass(0);
        EXPECT_EQ(clone->getAlphaRejectFunction(), Ogre::CMPF_GREATER_EQUAL);
        EXPECT_EQ(clone->getAlphaRejectValue(), 128);
        ASSERT_EQ(m_Manager->GetInstances().size(), 1u);
        const EntityInstance& second = m_Manager->GetInstances()[0][1];
        EXPECT_EQ(second.indexLists[1], (std::vector<uint16_t>{4, 5, 7})) << "an odd list is followed at once";
        EXPECT_FLOAT_EQ(second.transform.getTrans().x, 10.0f);

        m_Manager->Update(m_Camera, 0.0f);
        EXPECT_EQ(m_Manager->GetDrawnCount(), 2u);
        EXPECT_EQ(m_Manager->GetTriangleCount(), 4u);
        m_Manager.reset();
        EXPECT_EQ(EntityCount(), 0u) << "each cached entity goes once";
    }
}

TEST_F(OrbellineEntitiesManagerTest, ABadCacheIsRefusedWithALogLineAndNothingMade)
{
    const std::vector<uint8_t> good = CacheBytes(TwoTreeCache("GoodTree"));
    using Change = std::function<void(CacheSpec&)>;
    struct Case
    {
        const char* what;
        Change change;
    };
    const auto ownLevels = [](CacheSpec& spec) {
        spec.shared = 0;
        for (const char* level : {"_LOD1", "_LOD2"})
        {
            spec.meshes.push_back(spec.meshes[0]);
            spec.meshes.back().name += level;
        }
    };
    const Case cases[] = {
        {"wrong magic", [](CacheSpec& s) { s.magic = 124; }},
        {"other level count", [](CacheSpec& s) { s.levelCount = 2; }},
        {"32-bit indices", [](CacheSpec& s) { s.meshes[0].indexSize = 4; }},
        {"two sub-meshes", [](CacheSpec& s) { s.meshes[0].subMeshCount = 2; }},
        {"too few lists", [](CacheSpec& s) { s.groups[0][1].lists.pop_back(); }},
        {"record of another group", [](CacheSpec& s) { s.groups[0][1].group = 1; }},
        {"list index past the vertices", [](CacheSpec& s) { s.groups[0][1].lists[2] = {4, 5, 8}; }},
        {"block index past the vertices", [](CacheSpec& s) { s.meshes[0].indices[11] = 8; }},
        {"list of no whole triangles", [](CacheSpec& s) { s.groups[0][0].lists[1].push_back(0); }},
        {"block too small for its records", [](CacheSpec& s) { s.meshes[0].indices.resize(9); }},
        {"group count past the blocks", [](CacheSpec& s) { s.groupCount = 0xFFFFFFFFu; }},
        {"box inside out", [](CacheSpec& s) { s.groups[0][0].worldBox[0] = 5.0f; }},
        {"transform not a number", [](CacheSpec& s) { s.groups[0][0].transform[5] = std::nanf(""); }},
        {"unknown alpha test", [](CacheSpec& s) { s.meshes[0].alphaFunction = 9; }},
        {"a later block of another layout",
         [&](CacheSpec& s) {
             ownLevels(s);
             s.meshes[2].withoutTextureCoordinates = true;
         }},
        {"two blocks of one name",
         [&](CacheSpec& s) {
             ownLevels(s);
             s.meshes[2].name = s.meshes[0].name;
         }},
    };

    MakeManager();
    const size_t meshes = ResourceCount(Ogre::MeshManager::getSingleton());
    const size_t materials = ResourceCount(Ogre::MaterialManager::getSingleton());
    const auto expectNothingMade = [&] {
        EXPECT_EQ(EntityCount(), 0u);
        EXPECT_EQ(ResourceCount(Ogre::MeshManager::getSingleton()), meshes);
        EXPECT_EQ(ResourceCount(Ogre::MaterialManager::getSingleton()), materials);
        EXPECT_TRUE(m_Manager->GetInstances().empty());
        EXPECT_TRUE(m_Manager->GetLevels()[0].empty());
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CacheSpec spec = TwoTreeCache("BadTree");
        c.change(spec);
        m_Log.Clear();
        EXPECT_FALSE(Load(CacheBytes(spec)));
        EXPECT_TRUE(m_Log.Contains("Geometry cache TreesCrowns.bin refused: "));
        expectNothingMade();
    }
    for (size_t length = 0; length < good.size(); ++length)
    {
        SCOPED_TRACE(length);
        const std::vector<uint8_t> cut(good.begin(), good.begin() + length);
        EXPECT_FALSE(Load(cut));
        expectNothingMade();
    }
    EXPECT_FALSE(Load(good, "NoSuchMaterial"));
    expectNothingMade();
    MakeTexturedMesh("TakenMesh", {Box(Ogre::Vector3(-1.0f), Ogre::Vector3(1.0f), "Coral")});
    Scene()->getRootSceneNode()->attachObject(Scene()->createEntity("GoodTree", "TakenMesh"));
    EXPECT_FALSE(Load(good)) << "an entity of a block's name exists";
    EXPECT_TRUE(m_Log.Contains("\"GoodTree\" exists already"));
}

TEST_F(OrbellineEntitiesManagerTest, AManagerLeavesNoEntityNodeOrMeshBehind)
{
    const size_t meshes = ResourceCount(Ogre::MeshManager::getSingleton());
    const size_t nodes = Scene()->getRootSceneNode()->numChildren();
    MakeManager().m_LevelsActive = true;
    AddRow("Faunelle_Bear", 25, "Animal");
    m_Manager->AddEntity(PlaceBox("Faunelle_Wolf01_LOD0", OnGlobe(500.0f)));
    Place("Faunelle_Wolf01_LOD1", Square(2.0f, "Animal"), OnGlobe(500.0f));
    m_Manager->CreateGeometry("Faunelle_EEM_");
    m_Manager->Update(m_Camera, 0.0f);
    m_Manager.reset();
    EXPECT_EQ(EntityCount(), 0u);
    EXPECT_EQ(Scene()->getRootSceneNode()->numChildren(), nodes);
    EXPECT_EQ(ResourceCount(Ogre::MeshManager::getSingleton()), meshes);
}

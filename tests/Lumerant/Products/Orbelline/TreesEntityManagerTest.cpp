// The trees' entity manager: reduced levels as the triangles of level 0
// outside a dome in each tree's box, the tuning that rebuilds them, trees
// that are never thinned, and sorted blending.
#include "EntitiesFixture.h"
#include "GeometryCacheBytes.h"

#include "Orbelline/Entities/TreesEntityManager.h"

#include <CSceneLoader.h>

#include <OgrePass.h>
#include <OgreTechnique.h>

#include <algorithm>
#include <memory>

using Orbelline3D::EntityInstance;
using Orbelline3D::TreesEntityManager;

namespace
{
// In the tree's space, a box from (-1, -1, 0) to (1, 1, 2). With a radius
// factor of 0.5 the dome's semi-axes are (0.5, 0.5, 1): the trunk triangle
// lies inside it, the crown's outside, the branch has one corner outside and
// its centroid inside, and the twig's corner at x = 0.503 lies outside by a
// factor of 0.5 and inside by one of 0.505.
enum Triangle
{
    kTrunk,
    kCrown,
    kBranch,
    kTwig
};

TexturedPart TreePart()
{
    TexturedPart part;
    part.material = "Animal";
    part.positions = {{0, 0, 0.1f},  {0.1f, 0, 0.1f},  {0, 0.1f, 0.1f}, {-1, -1, 0},     {1, -1, 0},    {1, 1, 2},
                      {0, 0, 0.2f},  {0.05f, 0, 0.2f}, {0.9f, 0, 0.2f}, {0, 0, 0.3f}, {0.01f, 0, 0.3f}, {0.503f, 0, 0}};
    for (uint16_t i = 0; i < 12; ++i)
        part.indices.push_back(i);
    return part;
}

class TreesEntityManagerTest : public EntitiesFixture
{
protected:
    void SetLevel(int level, float radius, float byCentres)
    {
        const std::string name = "Trees.LOD." + std::to_string(level) + ".";
        m_Tuning.GetParameter(name + "RadiusFactor", radius);
        m_Tuning.SetParameter(name + "RadiusFactor", radius);
        m_Tuning.GetParameter(name + "ReduceByCenters", byCentres);
        m_Tuning.SetParameter(name + "ReduceByCenters", byCentres);
    }

    // Two trees on the globe, turned upright and three times their size; the
    // second named never to be thinned.
    TreesEntityManager& MakeTrees()
    {
        m_Trees = std::make_unique<TreesEntityManager>(Scene(), &m_Tuning, "Trees");
        const Ogre::Quaternion upright = Ogre::Vector3::UNIT_Z.getRotationTo(OnGlobe(0.0f).normalisedCopy());
        m_Trees->AddEntity(Place("Trees_leaves01", TreePart(), OnGlobe(0.0f), upright, 3.0f));
        m_Trees->AddEntity(Place("Trees_leaves02_noLOD", TreePart(), OnGlobe(20.0f), upright, 3.0f));
        m_Trees->m_LevelsActive = true;
        m_Trees->CreateGeometry("Trees_leaves_EEM_");
        return *m_Trees;
    }

    // The instances in merge order: the seed, the last tree added, first.
    const EntityInstance& Tree(size_t i) const { return m_Trees->GetInstances().at(0).at(i); }
    const EntityInstance& Thinned() const { return Tree(Tree(0).noReduction ? 1 : 0); }
    const EntityInstance& NeverThinned() const { return Tree(Tree(0).noReduction ? 0 : 1); }

    // The triangles of a list by their place in the tree's own mesh.
    static std::vector<int> Triangles(const EntityInstance& tree, uint64_t level)
    {
        const std::vector<uint16_t>& list = tree.indexLists[level];
        const uint16_t base = *std::min_element(tree.indexLists[0].begin(), tree.indexLists[0].end());
        std::vector<int> triangles;
        for (size_t i = 0; i < list.size(); i += 3)
            triangles.push_back((list[i] - base) / 3);
        return triangles;
    }

    bool DepthWrite() const
    {
        return m_Trees->GetLevels()[0][0]->getSubEntity(0)->getMaterial()->getTechnique(0)->getPass(0)
            ->getDepthWriteEnabled();
    }

    std::unique_ptr<TreesEntityManager> m_Trees;
};
}

TEST_F(TreesEntityManagerTest, ReducedLevelsKeepTheTrianglesOfLevelZeroOutsideTheDome)
{
    SetLevel(1, 0.5f, 0.0f);
    SetLevel(2, 0.5f, 1.0f);
    MakeTrees();

    EXPECT_EQ(Triangles(Thinned(), 0), (std::vector<int>{kTrunk, kCrown, kBranch, kTwig}));
    EXPECT_EQ(Triangles(Thinned(), 1), (std::vector<int>{kCrown, kBranch, kTwig})) << "one corner outside is enough";
    EXPECT_EQ(Triangles(Thinned(), 2), (std::vector<int>{kCrown})) << "by centres";
    for (uint64_t level = 1; level < 3; ++level)
    {
        EXPECT_EQ(NeverThinned().indexLists[level], NeverThinned().indexLists[0]) << "\"_noLOD\" keeps its full list";
        EXPECT_EQ(m_Trees->GetLevels()[level], m_Trees->GetLevels()[0]) << "every level draws level 0";
    }
    EXPECT_FALSE(m_Trees->IsGroupLevel());

    m_Trees->Update(m_Camera, 0.0f);
    EXPECT_EQ(m_Trees->GetTriangleCount(), 8u);
    m_Tuning.SetParameter("Trees.LOD.Override", 2.0f);
    m_Trees->Update(m_Camera, 0.0f);
    EXPECT_EQ(m_Trees->GetTriangleCount(), 1u + 4u);
}

TEST_F(TreesEntityManagerTest, OnlyAChangeBeyondAHundredthOrOfTheFlagRebuildsTheLevels)
{
    SetLevel(1, 0.5f, 0.0f);
    MakeTrees();
    const std::vector<int> atHalf{kCrown, kBranch, kTwig};
    ASSERT_EQ(Triangles(Thinned(), 1), atHalf);

    m_Tuning.SetParameter("Trees.LOD.1.RadiusFactor", 0.505f);
    EXPECT_EQ(Triangles(Thinned(), 1), atHalf) << "within 0.01: nothing rebuilt";
    m_Tuning.SetParameter("Trees.LOD.1.ReduceByCenters", 1.0f);
    EXPECT_EQ(Triangles(Thinned(), 1), std::vector<int>{kCrown});
    m_Tuning.SetParameter("Trees.LOD.1.ReduceByCenters", 0.0f);
    EXPECT_EQ(Triangles(Thinned(), 1), (std::vector<int>{kCrown, kBranch})) << "rebuilt at 0.505";
}

TEST_F(TreesEntityManagerTest, AnUnsetRadiusFactorThinsNothing)
{
    MakeTrees();
    EXPECT_EQ(m_Trees->GetReduction(1).radiusFactor, 0.0f);
    for (uint64_t level = 1; level < 3; ++level)
        EXPECT_EQ(Thinned().indexLists[level], Thinned().indexLists[0]);
}

TEST_F(TreesEntityManagerTest, SortedBlendingOrdersTrianglesOutwardsAndSwitchesDepthWriting)
{
    SetLevel(1, 0.5f, 0.0f);
    MakeTrees();
    EXPECT_TRUE(DepthWrite());
    m_Trees->SetSortedBlending(true);
    EXPECT_FALSE(DepthWrite());

    m_Tuning.SetParameter("Trees.LOD.1.RadiusFactor", 0.6f);
    EXPECT_EQ(Triangles(Thinned(), 0), (std::vector<int>{kTrunk, kTwig, kBranch, kCrown}));
    EXPECT_EQ(Triangles(Thinned(), 1), (std::vector<int>{kBranch, kCrown})) << "in the sorted order";

    m_Trees->SetSortedBlending(false);
    EXPECT_TRUE(DepthWrite());
}

TEST_F(TreesEntityManagerTest, ACachedTreeIsReducedFromThePositionsKeptOfItsFile)
{
    m_Trees = std::make_unique<TreesEntityManager>(Scene(), &m_Tuning, "Trees");
    const std::vector<uint8_t> bytes = CacheBytes(TwoTreeCache("CachedTrees"));
    CSceneLoader loader;
    ASSERT_TRUE(m_Trees->LoadGeometryCache(bytes.data(), bytes.size(), "TreesCrowns.bin", "Animal", loader));

    // Both triangles reach the box's sides, their centroids stay low inside.
    SetLevel(1, 0.5f, 1.0f);
    for (size_t i = 0; i < 2; ++i)
    {
        EXPECT_TRUE(Tree(i).indexLists[1].empty());
        EXPECT_EQ(Tree(i).indexLists[2], Tree(i).indexLists[0]);
    }
    SetLevel(1, 0.5f, 0.0f);
    EXPECT_EQ(Tree(1).indexLists[1], Tree(1).indexLists[0]);
    m_Trees.reset();
    EXPECT_EQ(EntityCount(), 0u);
}

TEST_F(TreesEntityManagerTest, ACacheWithBlocksPerLevelDrawsLevelZeroAndLeavesNothingBehind)
{
    CacheSpec spec = TwoTreeCache("OwnLevelTrees");
    spec.shared = 0;
    for (const char* level : {"_LOD1", "_LOD2"})
    {
        spec.meshes.push_back(spec.meshes[0]);
        spec.meshes.back().name += level;
    }
    const std::vector<uint8_t> bytes = CacheBytes(spec);
    CSceneLoader loader;
    m_Trees = std::make_unique<TreesEntityManager>(Scene(), &m_Tuning, "Trees");
    ASSERT_TRUE(m_Trees->LoadGeometryCache(bytes.data(), bytes.size(), "TreesCrowns.bin", "Animal", loader));
    EXPECT_EQ(EntityCount(), 3u);

    SetLevel(2, 0.5f, 1.0f);
    EXPECT_EQ(EntityCount(), 1u) << "the levels' own blocks go when they share level 0";
    EXPECT_EQ(m_Trees->GetLevels()[2], m_Trees->GetLevels()[0]);
    m_Trees.reset();
    EXPECT_EQ(EntityCount(), 0u);
}

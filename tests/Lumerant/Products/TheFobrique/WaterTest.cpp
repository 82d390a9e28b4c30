#include "TheFobrique/Water/TheFobriqueWater.h"

#include <HeadlessSceneRoot.h>
#include <Rand15.h>
#include <RandomGenerators.h>
#include <TuningControl.h>

#include <OgreEntity.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreSubMesh.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using TheFobrique3D::TheFobriqueWater;

namespace
{
const std::string Prefix = "Water.HighQuality.";

// A water on its own tuning tree, every value at its default unless set
// before it is added: a grid of 10 x 7 cells and no drops.
class WaterTest : public ::testing::Test
{
protected:
    WaterTest()
    {
        SeedRand15(1);
        SharedRandom().seed(5489);
        m_Tuning.SetParameter(Prefix + "Waves.Number", 0.0f);
    }

    void Add() { m_Water.AddToTuningControl(&m_Tuning, Prefix); }
    // One source of drops of the size every half second of water time, the
    // first due at the first step.
    void AddWithDrops(float size)
    {
        m_Tuning.SetParameter(Prefix + "Waves.Number", 1.0f);
        for (const char* limit : {"MinSize", "MaxSize"})
            m_Tuning.SetParameter(Prefix + "Waves.Wave01." + limit, size);
        for (const char* limit : {"MinTime", "MaxTime"})
            m_Tuning.SetParameter(Prefix + "Waves.Wave01." + limit, 0.5f);
        Add();
        m_Water.clock = 0.5f;
    }
    float At(int column, int row) const { return m_Water.ShownHeights()[row * m_Water.Columns() + column]; }

    TuningControl m_Tuning;
    TheFobriqueWater m_Water;
};
}

TEST_F(WaterTest, TheDefaultSizesGiveTenColumnsBySevenRows)
{
    Add();
    m_Water.Step();
    EXPECT_EQ(10, m_Water.Columns());
    EXPECT_EQ(7, m_Water.Rows());
    // Centred on the node in its x-y plane, cells of 10.
    EXPECT_EQ(Ogre::Vector3(-50, -35, 0), m_Water.Vertices().front().position);
    EXPECT_EQ(Ogre::Vector3(40, 25, 0), m_Water.Vertices().back().position);
    EXPECT_FLOAT_EQ(1.0f, m_Water.Vertices().back().u);
    EXPECT_FLOAT_EQ(1.0f, m_Water.Vertices().back().v);
}

TEST_F(WaterTest, ADropOfSizeOneIsAParaboloidOfSevenBySevenCells)
{
    AddWithDrops(1.0f);
    m_Water.Step();

    const std::vector<float>& heights = m_Water.ShownHeights();
    const int peak = static_cast<int>(std::max_element(heights.begin(), heights.end()) - heights.begin());
    const int column = peak % m_Water.Columns();
    const int row = peak / m_Water.Columns();
    // The block lies inside the grid: its centre is 3 cells from each side at least.
    ASSERT_GE(column, 3);
    ASSERT_LE(column, m_Water.Columns() - 4);
    ASSERT_EQ(3, row);
    const struct
    {
        int dx, dy;
        float height;
    } cases[] = {{0, 0, 0.03f}, {1, 0, 0.025f}, {0, -1, 0.025f}, {1, 1, 0.02f},    {-1, 1, 0.02f}, {2, 0, 0.01f},
                 {0, 2, 0.01f}, {2, 1, 0.005f}, {-1, -2, 0.005f}, {2, 2, 0.0f},    {3, 0, 0.0f},   {0, -3, 0.0f}};
    for (const auto& c : cases)
        EXPECT_NEAR(c.height, At(column + c.dx, row + c.dy), 1e-7f) << c.dx << "," << c.dy;
    // The next drop is half a second of water time later.
    EXPECT_FLOAT_EQ(1.0f, m_Water.Waves().front().nextTime);
}

TEST_F(WaterTest, ViscosityOneMakesEachInteriorCellTheAverageOfItsNeighbours)
{
    m_Tuning.SetParameter(Prefix + "Viscosity", 1.0f);
    AddWithDrops(2.0f);
    m_Water.Step();
    const std::vector<float> first = m_Water.ShownHeights();
    m_Water.Step();
    const int w = m_Water.Columns();
    for (int row = 1; row < m_Water.Rows() - 1; ++row)
    {
        for (int column = 1; column < w - 1; ++column)
        {
            const int k = row * w + column;
            EXPECT_NEAR((first[k - 1] + first[k + 1] + first[k - w] + first[k + w]) * 0.25f, At(column, row), 1e-7f)
                << column << "," << row;
        }
    }
}

TEST_F(WaterTest, UndampedWavesReachTheEdgesWhoseCornersStayStill)
{
    m_Tuning.SetParameter(Prefix + "Viscosity", 0.0f);
    AddWithDrops(3.0f);
    for (int step = 0; step < 6; ++step)
        m_Water.Step();
    const int w = m_Water.Columns();
    const int h = m_Water.Rows();
    EXPECT_NE(0.0f, At(w / 2, 0));
    EXPECT_NE(0.0f, At(0, h / 2));
    for (const auto& [column, row] : {std::pair(0, 0), std::pair(w - 1, 0), std::pair(0, h - 1), std::pair(w - 1, h - 1)})
        EXPECT_EQ(0.0f, At(column, row)) << column << "," << row;
}

TEST_F(WaterTest, ANewSizeEvenTheSameRebuildsTheGridWithStillWater)
{
    AddWithDrops(1.0f);
    m_Water.Step();
    m_Water.Step();
    m_Tuning.SetParameter(Prefix + "Width", 60.0f);
    m_Water.clock = -10.0f; // no drop at the next step
    m_Water.Step();
    const std::vector<float>& heights = m_Water.ShownHeights();
    EXPECT_TRUE(std::all_of(heights.begin(), heights.end(), [](float h) { return h == 0.0f; }));
}

TEST_F(WaterTest, GridsTooSmallOrTooLargeAreRefusedAndTheLastGoodOneStays)
{
    Add();
    m_Water.Step();
    const struct
    {
        const char* parameter;
        float value;
    } cases[] = {{"Extents.Left", 0.0f}, {"Height", 5.0f}, {"CellSize", 0.1f}};
    for (const auto& c : cases)
    {
        TuningControl tuning;
        tuning.SetParameter(Prefix + "Waves.Number", 0.0f);
        tuning.SetParameter(Prefix + "Extents.Right", 0.0f);
        tuning.SetParameter(Prefix + c.parameter, c.value);
        TheFobriqueWater water;
        water.AddToTuningControl(&tuning, Prefix);
        water.Step();
        // Before any good grid the water has nothing to show.
        EXPECT_EQ(0, water.Columns()) << c.parameter;
        EXPECT_TRUE(water.ShownHeights().empty()) << c.parameter;
    }
    m_Tuning.SetParameter(Prefix + "CellSize", 0.1f); // 600 x 300 cells
    m_Water.Step();
    EXPECT_EQ(10, m_Water.Columns());
    EXPECT_EQ(7, m_Water.Rows());
    EXPECT_EQ(70u, m_Water.ShownHeights().size());
}

TEST_F(WaterTest, TheMeshShowsTheHeightsScaledWithUnnormalisedNormals)
{
    HeadlessSceneRoot root;
    m_Tuning.SetParameter(Prefix + "ZScale", 100.0f);
    m_Tuning.SetParameter(Prefix + "NormalScale", 2.0f);
    AddWithDrops(1.0f);
    m_Water.causticBit = 0x100;
    m_Water.Step();
    m_Water.UpdateMesh(root.GetSceneManager());

    Ogre::Entity* entity = m_Water.GetEntity();
    ASSERT_NE(nullptr, entity);
    EXPECT_EQ(40, entity->getRenderQueueGroup());
    EXPECT_TRUE(entity->getVisibilityFlags() & 0x100);
    EXPECT_EQ(root.GetSceneManager()->getRootSceneNode(), m_Water.GetSceneNode()->getParentSceneNode());
    EXPECT_EQ(0u, m_Water.GetSceneNode()->getName().find("Water"));
    EXPECT_EQ(0u, entity->getMesh()->getName().find("water_mesh"));
    EXPECT_EQ(9u * 6u * 6u, entity->getMesh()->getSubMesh(0)->indexData->indexCount);

    const int w = m_Water.Columns();
    for (int k = w + 1; k < 2 * w - 1; ++k)
    {
        const TheFobriqueWater::Vertex& vertex = m_Water.Vertices()[k];
        const std::vector<float>& h = m_Water.ShownHeights();
        EXPECT_FLOAT_EQ(h[k] * 100.0f, vertex.position.z);
        EXPECT_FLOAT_EQ(2.0f * (h[k - 1] - h[k + 1]), vertex.normal.x);
        EXPECT_FLOAT_EQ(2.0f * (h[k - w] - h[k + w]), vertex.normal.y);
        EXPECT_FLOAT_EQ(1.0f, vertex.normal.z);
    }
    // A new grid makes a new mesh on the same node, keeping the material.
    entity->setMaterialName("BaseWhite");
    Ogre::SceneNode* node = m_Water.GetSceneNode();
    m_Tuning.SetParameter(Prefix + "Extents.Left", 3.0f);
    m_Water.Step();
    m_Water.UpdateMesh(root.GetSceneManager());
    EXPECT_EQ(node, m_Water.GetSceneNode());
    EXPECT_EQ(11u * 7u, m_Water.GetEntity()->getMesh()->getSubMesh(0)->vertexData->vertexCount);
    EXPECT_EQ("BaseWhite", m_Water.GetEntity()->getSubEntity(0)->getMaterialName());
    m_Water.DestroyMesh(root.GetSceneManager());
}

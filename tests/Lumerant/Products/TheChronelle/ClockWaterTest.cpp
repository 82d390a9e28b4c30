// The Chronelle's water on a bare scene: its saved state and the state's
// refusals, its drops and their schedule, and the heights it answers.
#include "TheChronelle/Water/ChronelleClockWater.h"

#include <BaseApplication.h>
#include <ChronelleKitWriter.h>
#include <HostTestTools.h>
#include <SceneHarness.h>
#include <TestPaths.h>

#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <memory>
#include <vector>

using TheChronelle3D::CClockWater;

namespace
{
// Nothing but the water's two corners, 10 units apart in x and y, at height 5.
class CornersScene : public BaseApplication
{
public:
    CornersScene() : BaseApplication("en") {}

    bool createScene() override
    {
        Ogre::SceneNode* root = sceneManager->getRootSceneNode();
        root->createChildSceneNode("Corner1", Ogre::Vector3(0.0f, 20.0f, 5.0f));
        root->createChildSceneNode("Corner2", Ogre::Vector3(30.0f, 0.0f, 5.0f));
        return true;
    }
    void frameUpdate(bool, const Ogre::FrameEvent&) override {}
};

class ClockWaterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EnterTestWorkingFolder();
        m_Harness = std::make_unique<SceneHarness>(new CornersScene());
        ASSERT_TRUE(m_Harness->Load());
    }

    std::unique_ptr<CClockWater> Water(int columns, int rows)
    {
        Ogre::SceneManager* scene = m_Harness->App()->sceneManager;
        return std::make_unique<CClockWater>(scene, columns, rows, scene->getSceneNode("Corner1"),
                                             scene->getSceneNode("Corner2"));
    }

    static ChronelleKit::WaterState State(int columns, int rows)
    {
        ChronelleKit::WaterState state;
        state.columns = columns;
        state.rows = rows;
        for (int i = 0; i < columns * rows; ++i)
        {
            state.heightsA.push_back(0.5f + i);
            state.heightsB.push_back(-0.25f - i);
        }
        state.selector = 1;
        state.left = 0.0f;
        state.top = 20.0f;
        state.right = 30.0f;
        state.bottom = 0.0f;
        state.height = 5.0f;
        return state;
    }

    static bool IsFlat(const CClockWater& water)
    {
        const auto zero = [](float h) { return h == 0.0f; };
        return std::all_of(water.HeightsA().begin(), water.HeightsA().end(), zero) &&
               std::all_of(water.HeightsB().begin(), water.HeightsB().end(), zero);
    }

    std::unique_ptr<SceneHarness> m_Harness;
};
}

TEST_F(ClockWaterTest, ASavedStateOfTheGridLoadsItsHeightsAndSelector)
{
    const std::unique_ptr<CClockWater> water = Water(4, 3);
    ASSERT_TRUE(water->LoadState(ChronelleKit::WaterStateBytes(State(4, 3))));
    EXPECT_TRUE(water->Selector());
    // Every vertex but the last column's and row's comes from the file.
    for (int row = 0; row < 3; ++row)
    {
        for (int column = 0; column < 4; ++column)
        {
            const int i = row * 4 + column;
            const bool saved = column < 3 && row < 2;
            EXPECT_EQ(saved ? 0.5f + i : 0.0f, water->HeightsA()[i]) << i;
            EXPECT_EQ(saved ? -0.25f - i : 0.0f, water->HeightsB()[i]) << i;
        }
    }
    EXPECT_FLOAT_EQ(10.0f, water->Vertices()[1].position[0]);
    EXPECT_FLOAT_EQ(10.0f, water->Vertices()[4].position[1]);
}

TEST_F(ClockWaterTest, AnotherGridAWrongMagicOrAShortFileLeaveTheWaterFlat)
{
    const std::unique_ptr<CClockWater> water = Water(4, 3);
    const std::vector<uint8_t> good = ChronelleKit::WaterStateBytes(State(4, 3));
    ASSERT_EQ(CClockWater::StateHeaderSize + 6 * CClockWater::StateRecordSize, good.size());
    std::vector<uint8_t> wrongMagic = good;
    wrongMagic[0] ^= 0x01;
    EXPECT_FALSE(water->LoadState(ChronelleKit::WaterStateBytes(State(5, 3))));
    EXPECT_FALSE(water->LoadState(wrongMagic));
    for (std::size_t size = 0; size < good.size(); ++size)
        EXPECT_FALSE(water->LoadState(std::vector<uint8_t>(good.begin(), good.begin() + size))) << size;
    EXPECT_TRUE(IsFlat(*water));
    EXPECT_FALSE(water->Selector());
}

TEST_F(ClockWaterTest, AMissingStateFileStartsFlatWithOneLogLine)
{
    const std::unique_ptr<CClockWater> water = Water(7, 7);
    EXPECT_FALSE(water->Load("no-such-waterclock.dat"));
    EXPECT_TRUE(IsFlat(*water));
    const std::vector<std::string>& lines = m_Harness->Log().Lines();
    EXPECT_EQ(1, std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
                  return line.find("no saved state 'no-such-waterclock.dat'") != std::string::npos;
              }));
}

TEST_F(ClockWaterTest, DropsNeverTouchTheBorderAndEmptySizesLeaveTheWaterFlat)
{
    // Always due: every step drops once at a random place (on a 7 x 7 grid the one place: its centre).
    for (int columns : {7, 12})
    {
        const std::unique_ptr<CClockWater> water = Water(columns, 7);
        water->AddWaveGenerator(1.0f, 1.0f, 0.0f, 0.0f, {});
        for (int step = 0; step < 20; ++step)
        {
            water->Generators()[0].nextTime = -1.0f;
            water->Step(0.0f);
            if (step == 0 && columns == 7)
                EXPECT_FLOAT_EQ(-6.0f * 0.004f, (water->Selector() ? water->HeightsA() : water->HeightsB())[3 * 7 + 3]);
            for (int i = 0; i < columns * 7; ++i)
            {
                const int column = i % columns, row = i / columns;
                if (column != 0 && column != columns - 1 && row != 0 && row != 6)
                    continue;
                EXPECT_EQ(0.0f, water->HeightsA()[i]) << columns << " columns, step " << step << ", cell " << i;
                EXPECT_EQ(0.0f, water->HeightsB()[i]) << columns << " columns, step " << step << ", cell " << i;
            }
        }
    }

    const std::unique_ptr<CClockWater> still = Water(9, 8);
    still->AddWaveGenerator(0.0f, 0.0f, 0.0f, 0.0f, {});
    for (int step = 0; step < 30; ++step)
        still->Step(0.0f);
    EXPECT_TRUE(IsFlat(*still));
}

TEST_F(ClockWaterTest, AJumpOfTheWaterClockMovesEverySchedule)
{
    const std::unique_ptr<CClockWater> water = Water(9, 8);
    water->AddWaveGenerator(0.0f, 0.0f, 100.0f, 100.0f, {});
    water->AddWaveGenerator(0.0f, 0.0f, 200.0f, 200.0f, {});
    water->Step(0.0f);
    const float first = water->Generators()[0].nextTime;
    const float second = water->Generators()[1].nextTime;
    for (float jump : {5.0f, -3.0f})
    {
        water->Clock().elapsed += jump;
        water->Step(0.0f);
        EXPECT_NEAR(first + jump, water->Generators()[0].nextTime, 1e-3f) << jump;
        EXPECT_NEAR(second + jump, water->Generators()[1].nextTime, 1e-3f) << jump;
        water->Clock().elapsed -= jump;
        water->Step(0.0f);
    }
    // A small step moves nothing.
    const float before = water->Generators()[0].nextTime;
    water->Step(0.0f);
    EXPECT_EQ(before, water->Generators()[0].nextTime);
}

TEST_F(ClockWaterTest, OutsideTheGridTheHeightIsTheRestPlaneAndInsideTheNearestVertexs)
{
    const std::unique_ptr<CClockWater> water = Water(4, 3);
    ASSERT_TRUE(water->LoadState(ChronelleKit::WaterStateBytes(State(4, 3))));
    // The file's heights reach the mesh (z = 1200 h + 5) at the interior vertices (1, 1) and (2, 1).
    water->UpdateVertices();
    EXPECT_FLOAT_EQ(5.0f, water->GetHeightAt(Ogre::Vector3(-0.1f, 10.0f, 0.0f)));
    EXPECT_FLOAT_EQ(5.0f, water->GetHeightAt(Ogre::Vector3(15.0f, 20.1f, 0.0f)));
    EXPECT_FLOAT_EQ(5.0f, water->GetHeightAt(Ogre::Vector3(30.1f, 10.0f, 0.0f)));
    const float shownAt5 = (water->Selector() ? water->HeightsA() : water->HeightsB())[5] * 1200.0f + 5.0f;
    EXPECT_FLOAT_EQ(shownAt5, water->GetHeightAt(Ogre::Vector3(12.0f, 11.0f, 0.0f)));
    // On the edge: the nearest edge vertex, whose height the file set.
    EXPECT_FLOAT_EQ(5.0f, water->GetHeightAt(Ogre::Vector3(0.0f, 20.0f, 0.0f)));
}

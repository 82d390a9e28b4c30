// The pond's water height field on a headless engine: a camera looking down
// at the water plane, the engine clock set by hand, water files in a folder.
#include "Lotavane/Water/CWaterHeightField.h"

#include <CGlobalTimer.h>
#include <HeadlessSceneRoot.h>
#include <LogCapture.h>
#include <OgreBASSSound.h>
#include <TestPaths.h>

#include <OgreCamera.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreEntity.h>
#include <OgreSubMesh.h>
#include <OgreTimer.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>

using Lotavane3D::CWaterHeightField;

namespace
{
// A sound that only answers whether it plays and counts its starts.
class FakeSound : public OgreBASS::CSound
{
public:
    bool playing = false;
    int starts = 0;
    std::string name = "drop";

    bool CreateFromFile(const std::string&, bool) override { return true; }
    bool CreateFromResource(const std::string&, bool) override { return true; }
    void SaveState() override {}
    bool RestoreState() override { return true; }
    bool PlayLoops(int) override { return true; }
    bool Play(bool) override { ++starts; playing = true; return true; }
    void Pause() override { playing = false; }
    bool IsPlaying() override { return playing; }
    float GetVolume() override { return 1.0f; }
    bool SetVolume(float) override { return true; }
    void SetMasterVolume(float) override {}
    float GetMasterVolume() override { return 1.0f; }
    bool SetPosition(float) override { return true; }
    float GetPosition() override { return 0.0f; }
    float GetLength() override { return 1.0f; }
    void FadeOutAndPause() override {}
    void SetFrequency(float) override {}
    void Set3DPosition(const Ogre::Vector3&) override {}
    void Set3DPositionAndRange(const Ogre::Vector3&, float, float) override {}
    void Set3DRange(float, float) override {}
    void SetNode(Ogre::SceneNode*) override {}
    Ogre::SceneNode* GetNode() override { return nullptr; }
    void Update(const Ogre::Vector3&) override {}
    const std::string& GetName() override { return name; }
};

// A water file's header for a grid, followed by records of the given count.
std::string WaterFile(uint32_t signature, uint16_t columns, uint16_t rows, size_t records, uint8_t flag = 7)
{
    std::string bytes(CWaterHeightField::kFileHeaderSize + 32 * records, '\0');
    std::memcpy(&bytes[0], &signature, 4);
    std::memcpy(&bytes[8], &columns, 2);
    std::memcpy(&bytes[10], &rows, 2);
    bytes[12] = static_cast<char>(flag);
    for (size_t i = 0; i < records; ++i)
    {
        // Current height, previous height, position, normal: the record's number in each.
        const float record[8] = {float(i), -float(i), float(i), 1.0f, 2.0f, 0.0f, 0.0f, 1.0f};
        std::memcpy(&bytes[CWaterHeightField::kFileHeaderSize + 32 * i], record, 32);
    }
    return bytes;
}

class WaterHeightFieldTest : public ::testing::Test
{
protected:
    static constexpr uint16_t kRows = 30;
    static constexpr uint16_t kColumns = 40;

    void SetUp() override
    {
        m_Folder = TestPaths::MakeTempDir("water-files");
        const size_t nodes = size_t(kColumns) * kRows;
        Write("water1.dat", WaterFile(CWaterHeightField::kFileSignature, kColumns, kRows, nodes));
        Write("wide.dat", WaterFile(CWaterHeightField::kFileSignature, kColumns + 1, kRows, nodes + kRows));
        Write("foreign.dat", WaterFile(0x12345678, kColumns, kRows, nodes));
        Write("short.dat", WaterFile(CWaterHeightField::kFileSignature, kColumns, kRows, nodes - 1));
        m_Root.AddFolder(m_Folder);
        m_Camera = MakeCamera("Camera01", Ogre::Vector3(0, 0, 100));
        m_Water.waterPlane = Ogre::Plane(Ogre::Vector3::UNIT_Z, 0.0f);
        m_Water.viscosity = 0.02f;
        m_Water.SetGridSize(kRows, 0, 0, 0, 0);
    }

    // A pond camera: looking down, screen right along +y and screen up along -x.
    Ogre::Camera* MakeCamera(const std::string& name, const Ogre::Vector3& position)
    {
        Ogre::SceneManager* scene = m_Root.GetSceneManager();
        Ogre::Camera* camera = scene->createCamera(name);
        camera->setAspectRatio(4.0f / 3.0f);
        Ogre::SceneNode* node = scene->getRootSceneNode()->createChildSceneNode(position);
        node->setOrientation(Ogre::Quaternion(Ogre::Vector3::UNIT_Y, Ogre::Vector3::NEGATIVE_UNIT_X, Ogre::Vector3::UNIT_Z));
        node->attachObject(camera);
        return camera;
    }

    void Write(const std::string& name, const std::string& bytes)
    {
        std::ofstream(m_Folder + "/" + name, std::ios::binary) << bytes;
    }

    void UseCamera()
    {
        m_Water.AddCamera(m_Camera);
        m_Water.SelectCamera(m_Camera);
    }

    const std::vector<float>& Heights() const { return m_Water.CurrentGrid()->bufferOne; }

    std::string m_Folder;
    HeadlessSceneRoot m_Root;
    Ogre::Timer m_Timer;
    CGlobalTimer m_Clock{&m_Timer};
    Ogre::Camera* m_Camera = nullptr;
    CWaterHeightField m_Water;
};

TEST_F(WaterHeightFieldTest, GridSizeFollowsTheVisibleRowsAndTheMargins)
{
    EXPECT_EQ(m_Water.Width(), 40);
    EXPECT_EQ(m_Water.Height(), 30);
    m_Water.SetGridSize(30, 2, 3, 4, 1);
    EXPECT_EQ(m_Water.Width(), 45);
    EXPECT_EQ(m_Water.Height(), 35);
}

TEST_F(WaterHeightFieldTest, CameraGridCoversTheFootprintRowByRowAndMakesTheMesh)
{
    UseCamera();
    const auto& points = m_Water.CurrentGrid()->points;
    ASSERT_EQ(points.size(), size_t(kColumns) * kRows);
    // Rows go from high y to low y, columns from low x to high x, evenly.
    const Ogre::Vector3 step = points[1] - points[0];
    const Ogre::Vector3 down = points[kColumns] - points[0];
    EXPECT_GT(step.x, 0.0f);
    EXPECT_NEAR(step.y, 0.0f, 1e-4f);
    EXPECT_LT(down.y, 0.0f);
    EXPECT_NEAR(step.x, -down.y, 1e-3f);
    const Ogre::Vector3 centre = (points.front() + points.back()) * 0.5f;
    EXPECT_NEAR(centre.x, 0.0f, step.x);
    EXPECT_NEAR(centre.y, 0.0f, step.x);

    ASSERT_NE(m_Water.WaterEntity(), nullptr);
    EXPECT_EQ(m_Water.WaterEntity()->getRenderQueueGroup(), 40);
    const Ogre::IndexData* indices = m_Water.Mesh()->getSubMesh(0)->indexData;
    EXPECT_EQ(indices->indexCount, size_t((kRows + kColumns * (kRows - 1)) * 2 - 4));
    EXPECT_EQ(indices->indexBuffer->getType(), Ogre::HardwareIndexBuffer::IT_16BIT);
    // Texture coordinates run 0 to 1 over the visible grid.
    EXPECT_FLOAT_EQ(m_Water.Vertices().back().u, 1.0f);
    EXPECT_FLOAT_EQ(m_Water.Vertices().back().v, 1.0f);
}

TEST_F(WaterHeightFieldTest, GridsBeyondSixteenBitIndicesTakeWideOnes)
{
    m_Water.SetGridSize(240, 0, 0, 0, 0); // 320 x 240 nodes
    UseCamera();
    EXPECT_EQ(m_Water.Mesh()->getSubMesh(0)->indexData->indexBuffer->getType(), Ogre::HardwareIndexBuffer::IT_32BIT);
}

TEST_F(WaterHeightFieldTest, WithoutAGridHeightsAreZeroAndDropsAreIgnored)
{
    m_Water.AddDrop(0.0f, 0.0f, 1.0f);
    EXPECT_EQ(m_Water.GetHeight(0.0f, 0.0f), 0.0f);
    EXPECT_EQ(m_Water.Step(), 0);
}

TEST_F(WaterHeightFieldTest, DropOnTheLastPointHitsTheLastNodeAndBeyondNothing)
{
    UseCamera();
    const auto& points = m_Water.CurrentGrid()->points;
    const Ogre::Vector3 last = points.back();
    const Ogre::Vector3 cell(points[1].x - points[0].x, points[kColumns].y - points[0].y, 0.0f);
    m_Water.AddDrop(last.x + 1.5f * cell.x, last.y + 1.5f * cell.y, 1.0f);
    EXPECT_TRUE(std::all_of(Heights().begin(), Heights().end(), [](float h) { return h == 0.0f; }));
    m_Water.AddDrop(last.x, last.y, 1.0f);
    EXPECT_FLOAT_EQ(Heights().back(), 6 * 0.004f);
    EXPECT_FLOAT_EQ(Heights()[Heights().size() - 4], 0.0f); // three columns away: out of reach
}

TEST_F(WaterHeightFieldTest, StepsFollowTheClockAndAStallRunsFour)
{
    UseCamera();
    m_Water.updatesPerSecond = 10.0f;
    m_Clock.SetTime(0.25);
    EXPECT_EQ(m_Water.Step(), 2);
    m_Clock.SetTime(990.0);
    EXPECT_EQ(m_Water.Step(), 4);
    // The stall leaves nothing owed.
    m_Clock.SetTime(990.05);
    EXPECT_EQ(m_Water.Step(), 0);
}

TEST_F(WaterHeightFieldTest, CentreDropSpreadsASymmetricRing)
{
    UseCamera();
    const Ogre::Vector3 centre = m_Water.CurrentGrid()->points[m_Water.NodeIndex(20, 15)];
    m_Water.AddDrop(centre.x, centre.y, 10.0f);
    const auto peak = std::max_element(Heights().begin(), Heights().end()) - Heights().begin();
    const int c0 = int(peak % kColumns), r0 = int(peak / kColumns);
    m_Water.updatesPerSecond = 10.0f;
    for (int i = 1; i <= 3; ++i)
    {
        m_Clock.SetTime(i * 0.5);
        m_Water.Step();
    }
    const auto& h = m_Water.CurrentGrid()->bufferTwo;
    const auto at = [&](int c, int r) { return h[m_Water.NodeIndex(c, r)]; };
    for (int d = 1; d <= 8; ++d)
    {
        EXPECT_FLOAT_EQ(at(c0 + d, r0), at(c0 - d, r0)) << d;
        EXPECT_NEAR(at(c0, r0 + d), at(c0, r0 - d), 1e-6f) << d;
        EXPECT_NEAR(at(c0 + d, r0), at(c0, r0 + d), 1e-6f) << d;
    }
    // Twelve steps have carried the wave past the drop's own reach.
    EXPECT_NE(at(c0 + 6, r0), 0.0f);
    EXPECT_EQ(at(c0 + 16, r0), 0.0f);
}

TEST_F(WaterHeightFieldTest, OnAWidePictureOnlyTheViewsColumnsAndTheirMarginsAreStepped)
{
    // Four columns for every three rows reach far past a 16:9 picture's
    // height: the grid is stepped over the view and its margins only.
    m_Water.SetGridSize(kRows, 2, 2, 2, 2);
    m_Camera->setAspectRatio(16.0f / 9.0f);
    UseCamera();
    const CWaterHeightField::TCameraGrid& grid = *m_Water.CurrentGrid();
    const int width = m_Water.Width(), height = m_Water.Height();
    ASSERT_GT(grid.firstColumn, 0);
    ASSERT_LT(grid.lastColumn, width - 1);
    EXPECT_LT(grid.lastColumn - grid.firstColumn + 1, width * 3 / 4);
    // The band holds the footprint and two nodes more on each side.
    const Ogre::Ray toWater = m_Camera->getCameraToViewportRay(0.0f, 1.0f);
    const float bottomEdge = toWater.getPoint(toWater.intersects(m_Water.waterPlane).second).x;
    const Ogre::Ray toTop = m_Camera->getCameraToViewportRay(0.0f, 0.0f);
    const float topEdge = toTop.getPoint(toTop.intersects(m_Water.waterPlane).second).x;
    const auto columnX = [&](int c) { return grid.points[m_Water.NodeIndex(c, 0)].x; };
    EXPECT_LE(columnX(grid.firstColumn + 2), std::min(topEdge, bottomEdge));
    EXPECT_GE(columnX(grid.lastColumn - 2), std::max(topEdge, bottomEdge));

    // A drop outside the band stays as it fell; one inside spreads; the
    // generators' drops fall inside it.
    const Ogre::Vector3 outside = grid.points[m_Water.NodeIndex(grid.firstColumn - 4, height / 2)];
    const Ogre::Vector3 inside = grid.points[m_Water.NodeIndex((grid.firstColumn + grid.lastColumn) / 2, height / 2)];
    m_Water.AddDrop(outside.x, outside.y, 10.0f);
    m_Water.AddDrop(inside.x, inside.y, 10.0f);
    const std::vector<float> dropped = Heights();
    m_Water.AddWaveGenerator(1.0f, 1.0f, 0.0f, 0.0f, {});
    m_Water.updatesPerSecond = 10.0f;
    for (int i = 1; i <= 20; ++i)
    {
        m_Clock.SetTime(i * 0.4);
        m_Water.Step();
    }
    for (int r = 0; r < height; ++r)
        for (int c = 0; c < width; ++c)
        {
            if (c >= grid.firstColumn && c <= grid.lastColumn)
                continue;
            const size_t node = m_Water.NodeIndex(c, r);
            // The buffers trade places every step: the drop lies in one of them.
            EXPECT_EQ(grid.bufferOne[node] + grid.bufferTwo[node], dropped[node]) << c << ", " << r;
            EXPECT_EQ(grid.bufferOne[node] * grid.bufferTwo[node], 0.0f) << c << ", " << r;
        }
    const int middle = (grid.firstColumn + grid.lastColumn) / 2;
    EXPECT_NE(grid.bufferTwo[m_Water.NodeIndex(middle, height / 2 + 6)], 0.0f);
}

TEST_F(WaterHeightFieldTest, WaterFilesLoadOnlyWhenTheyFitTheGrid)
{
    UseCamera();
    struct Case
    {
        const char* file;
        const char* logged;
    };
    const Case refused[] = {
        {"missing.dat", nullptr},
        {"wide.dat", "wide.dat invalid water dimensions: 41 30 != 40 30"},
        {"foreign.dat", "foreign.dat invalid sign: 12345678 != ffeeffee 38532"},
        {"short.dat", "short.dat is too short"},
    };
    for (const Case& c : refused)
    {
        LogCapture log;
        EXPECT_FALSE(m_Water.LoadFile(c.file)) << c.file;
        if (c.logged)
            EXPECT_TRUE(log.Contains(c.logged)) << c.file;
        EXPECT_TRUE(std::all_of(Heights().begin(), Heights().end(), [](float v) { return v == 0.0f; })) << c.file;
    }

    ASSERT_TRUE(m_Water.LoadFile("water1.dat"));
    EXPECT_EQ(m_Water.FileFlag(), 7);
    // Records run column by column: record i is column i / rows, row i % rows.
    const size_t node = m_Water.NodeIndex(2, 5);
    const float record = 2 * kRows + 5;
    EXPECT_EQ(m_Water.CurrentGrid()->bufferTwo[node], record);
    EXPECT_EQ(m_Water.CurrentGrid()->bufferOne[node], -record);
    EXPECT_EQ(m_Water.Vertices()[node].x, record);
    EXPECT_EQ(m_Water.Vertices()[node].nz, 1.0f);
}

TEST_F(WaterHeightFieldTest, OneSoundGeneratorOnAPlayingSoundCountsElevenUsesAndStartsNothing)
{
    UseCamera();
    FakeSound sound;
    sound.playing = true;
    m_Water.updatesPerSecond = 10.0f;
    m_Water.AddWaveGenerator(1.0f, 2.0f, 0.1f, 0.1f, {&sound});
    m_Water.RestartGeneratorClock();
    m_Clock.SetTime(0.15);
    ASSERT_EQ(m_Water.Step(), 1);
    EXPECT_EQ(m_Water.WaveGenerators()[0].sounds.m_UseCounts[0], 11);
    EXPECT_EQ(sound.starts, 0);

    sound.playing = false;
    m_Clock.SetTime(0.28);
    m_Water.Step();
    EXPECT_EQ(sound.starts, 1);
    EXPECT_EQ(m_Water.WaveGenerators()[0].sounds.m_UseCounts[0], 12);
}

TEST_F(WaterHeightFieldTest, DegenerateGridsAndGeneratorAreasNeverDivideByZero)
{
    m_Water.SetGridSize(1, 1, 1, 1, 1); // 3 x 3 nodes, one visible row
    UseCamera();
    m_Water.AddWaveGenerator(1.0f, 1.0f, 0.0f, 0.0f, {});
    m_Water.WaveGenerators().push_back(m_Water.WaveGenerators()[0]);
    auto& area = m_Water.WaveGenerators().back();
    area.columnMin = area.columnMax = area.rowMin = area.rowMax = 1;
    m_Clock.SetTime(1.0);
    EXPECT_EQ(m_Water.Step(), 4);
    for (float h : Heights())
        EXPECT_TRUE(std::isfinite(h));
}

TEST_F(WaterHeightFieldTest, WarmUpRunsSilentlyAndSharesItsHeightsWithEveryCamera)
{
    Ogre::Camera* second = MakeCamera("Camera02", Ogre::Vector3(10, 0, 100));
    m_Water.AddCamera(second);
    m_Water.SelectCamera(second);
    UseCamera();
    FakeSound sound;
    m_Water.AddWaveGenerator(1.0f, 2.0f, 0.0f, 0.1f, {&sound});
    m_Water.WarmUp(1.0f);
    EXPECT_EQ(sound.starts, 0);
    EXPECT_TRUE(m_Water.soundsOn);
    EXPECT_TRUE(std::any_of(Heights().begin(), Heights().end(), [](float v) { return v != 0.0f; }));
    EXPECT_EQ(m_Water.CameraGrids().at(second).bufferOne, Heights());
}
}

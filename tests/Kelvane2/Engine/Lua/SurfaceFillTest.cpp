#include "SurfaceGrid.h"

#include <HeadlessSceneRoot.h>
#include <LogCapture.h>
#include <TestMesh.h>
#include <TestPaths.h>

#include <CUnitSurface.h>
#include <RandomGenerators.h>
#include <SurfaceFileWriter.h>
#include <SurfaceObjectHash.h>

#include <OgreEntity.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <fstream>
#include <functional>

namespace
{
const char* const kBadFormat = "Error while loading surface, bad surface format.";
const char* const kBadVersion = "Error while loading surface, bad surface file header version.";
const char* const kOtherObject =
    "Warning trying to load surface, while object (to generate surface from) is different from hashed.";

uint32_t Bits(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Surface objects made in code and a folder of surface files written for them.
class SurfaceFillTest : public ::testing::Test
{
protected:
    // A rectangle of two triangles, width along x and depth along y, centred
    // on a node at the position.
    Ogre::Entity* MakeGround(const std::string& name, float width, float depth, const Ogre::Vector3& position)
    {
        const float x = width / 2, y = depth / 2;
        const Ogre::MeshPtr mesh =
            MakeTestMesh(name, {}, {TestMeshPart{{{-x, -y, 0}, {x, -y, 0}, {x, y, 0}, {-x, y, 0}}, {0, 1, 2, 0, 2, 3}}});
        return Attach(name, mesh, position);
    }

    Ogre::Entity* Attach(const std::string& name, const Ogre::MeshPtr& mesh, const Ogre::Vector3& position)
    {
        Ogre::SceneManager* scene = m_Root.GetSceneManager();
        Ogre::Entity* entity = scene->createEntity(name, mesh);
        scene->getRootSceneNode()->createChildSceneNode(position)->attachObject(entity);
        return entity;
    }

    // A 3 x 3 grid of cells 2 wide and 1 deep from (10, 20) for the hash.
    static SurfaceFileWriter::Header GridHeader(const SurfaceObjectHash& hash)
    {
        return SurfaceFileWriter::GridHeader(hash.X, hash.Y, hash.Z, 10.0f, 20.0f, 2.0f, 1.0f, 2, 2);
    }

    void Write(const std::string& name, const std::string& bytes)
    {
        std::ofstream(m_Folder + "/" + name, std::ios::binary) << bytes;
    }

    // Makes the files written so far resources.
    void Publish() { m_Root.AddFolder(m_Folder, "Surfaces"); }

    HeadlessSceneRoot m_Root;
    std::string m_Folder = TestPaths::MakeTempDir("surfaces");
};
}

TEST_F(SurfaceFillTest, AGroundIsHashedByItsVertexPositions)
{
    const Ogre::Entity* ground = MakeGround("Ground", 4, 2, Ogre::Vector3::ZERO);
    const SurfaceObjectHash hash = SurfaceObjectHash::Of(ground);
    // x: -2, 2, 2, -2 cancel out; y: -1, -1, 1, 1 too; z: four zeros.
    EXPECT_EQ(0xAAAAAAAAu, hash.X);
    EXPECT_EQ(0xBBBBBBBBu, hash.Y);
    EXPECT_EQ(0xCCCCCCCCu, hash.Z);

    const Ogre::MeshPtr slope = MakeTestMesh("Slope", {}, {TestMeshPart{{{0, 0, 0}, {3, 0, 1}, {0, 5, 2}}, {0, 1, 2}}});
    const SurfaceObjectHash sloped = SurfaceObjectHash::Of(Attach("Slope", slope, Ogre::Vector3::ZERO));
    EXPECT_EQ(0xAAAAAAAAu ^ Bits(0) ^ Bits(3) ^ Bits(0), sloped.X);
    EXPECT_EQ(0xBBBBBBBBu ^ Bits(0) ^ Bits(0) ^ Bits(5), sloped.Y);
    EXPECT_EQ(0xCCCCCCCCu ^ Bits(0) ^ Bits(1) ^ Bits(2), sloped.Z);

    const Ogre::MeshPtr twoParts =
        MakeTestMesh("TwoParts", {{0, 0, 0}, {1, 0, 0}, {0, 1, 7}}, {TestMeshPart{{}, {0, 1, 2}}, TestMeshPart{{}, {2, 1, 0}}});
    EXPECT_EQ((SurfaceObjectHash{0, 0, 0}), SurfaceObjectHash::Of(Attach("TwoParts", twoParts, Ogre::Vector3::ZERO)));
    const Ogre::MeshPtr shared = MakeTestMesh("Shared", {{0, 0, 0}, {1, 0, 0}, {0, 1, 7}}, {TestMeshPart{{}, {0, 1, 2}}});
    EXPECT_EQ(0xCCCCCCCCu ^ Bits(7), SurfaceObjectHash::Of(Attach("Shared", shared, Ogre::Vector3::ZERO)).Z)
        << "a first sub-mesh without vertices of its own is hashed by the shared ones";
}

TEST_F(SurfaceFillTest, AWrittenGridLoadsForItsObject)
{
    const Ogre::MeshPtr mesh = MakeTestMesh("Lawn", {}, {TestMeshPart{{{0, 0, 0}, {30, 0, 1}, {0, 10, 2}}, {0, 1, 2}}});
    const SurfaceObjectHash hash = SurfaceObjectHash::Of(Attach("Lawn", mesh, {0, 0, 2}));
    SurfaceFileWriter::Header header = GridHeader(hash);
    header.CellWidth = 99.0f; // the loader computes its own
    SurfaceFileWriter writer(header);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            writer.AddRecord({row, column, -500.0f, -500.0f, float(row * 3 + column)}); // x and y come from the grid
    writer.AddNode(1, 1, 42.0f);   // a later record replaces the earlier one
    writer.AddNode(3, 0, 1.0f);    // outside: skipped
    writer.AddNode(0, -1, 1.0f);
    Write("Lawn.bin", writer.ToBytes() + std::string(13, '\x7f')); // a partial record at the end
    Publish();

    CUnitSurface surface;
    LogCapture log;
    ASSERT_TRUE(surface.Load("Lawn.bin", hash));
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_FALSE(surface.IsValid()) << "the caller finishes a loaded surface";
    surface.LinkNodes();
    surface.GetRandomNodePosition();
    surface.SetValid(true);

    EXPECT_FLOAT_EQ(2.0f, surface.GetCellWidth());
    EXPECT_FLOAT_EQ(1.0f, surface.GetCellHeight());
    ASSERT_EQ(9u, surface.GetNodeList().size());
    const NetNode* centre = surface.GetGrid().GetNode(1, 1);
    EXPECT_EQ(Ogre::Vector3(12.0f, 21.0f, 42.0f), centre->Position);
    EXPECT_EQ(Ogre::Vector3(14.0f, 22.0f, 8.0f), surface.GetGrid().GetNode(2, 2)->Position);
    EXPECT_EQ(8u, centre->Links.size());
    EXPECT_EQ(3u, surface.GetGrid().GetNode(0, 0)->Links.size());
    EXPECT_FLOAT_EQ(0.0f, surface.GetGrid().LowestHeight);
    EXPECT_FLOAT_EQ(42.0f, surface.GetGrid().HighestHeight);
}

TEST_F(SurfaceFillTest, AHeaderWithoutNodesLoadsAnEmptySurface)
{
    const SurfaceObjectHash hash = SurfaceObjectHash::Of(MakeGround("Bare", 4, 4, Ogre::Vector3::ZERO));
    Write("Bare.bin", SurfaceFileWriter(GridHeader(hash)).ToBytes());
    Publish();

    CUnitSurface surface;
    ASSERT_TRUE(surface.Load("Bare.bin", hash));
    EXPECT_EQ(nullptr, surface.GetRandomNodePosition());
    surface.SetValid(true);
    EXPECT_EQ(nullptr, surface.GetNodeNear(11, 21));
}

TEST_F(SurfaceFillTest, BadFilesAreRefusedWithTheirMessage)
{
    const SurfaceObjectHash hash = SurfaceObjectHash::Of(MakeGround("Field", 4, 4, Ogre::Vector3::ZERO));
    struct Case
    {
        std::string name;
        std::function<void(SurfaceFileWriter::Header&)> change;
        size_t keep; // bytes kept of the written file, 0 for all
        const char* message;
    };
    const Case cases[] = {
        {"Format.bin", [](auto& h) { h.Format = 1; h.Version = 2; }, 0, kBadFormat},
        {"Version.bin", [](auto& h) { h.Version = 2; }, 0, kBadVersion},
        {"Other.bin", [](auto& h) { h.HashY ^= 1; }, 0, kOtherObject},
        {"Short.bin", [](auto&) {}, 51, kBadFormat},
        {"Empty.bin", [](auto&) {}, 1, kBadFormat},
        {"NoColumns.bin", [](auto& h) { h.ColumnCells = 0; }, 0, kBadFormat},
        {"NegativeRows.bin", [](auto& h) { h.RowCells = -4; }, 0, kBadFormat},
        {"Huge.bin", [](auto& h) { h.ColumnCells = h.RowCells = 100000; }, 0, kBadFormat},
        {"Largest.bin", [](auto& h) { h.ColumnCells = 0x7FFFFFFF; }, 0, kBadFormat},
    };
    for (const Case& c : cases)
    {
        SurfaceFileWriter::Header header = GridHeader(hash);
        c.change(header);
        SurfaceFileWriter writer(header);
        writer.AddNode(0, 0, 1.0f);
        const std::string bytes = writer.ToBytes();
        Write(c.name, c.keep ? bytes.substr(0, c.keep) : bytes);
    }
    Publish();

    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CUnitSurface surface;
        LogCapture log;
        EXPECT_FALSE(surface.Load(c.name, hash));
        EXPECT_EQ(std::vector<std::string>{c.message}, log.Lines());
        EXPECT_TRUE(surface.GetGrid().Rows.empty()) << "nothing allocated";
    }

    CUnitSurface surface;
    LogCapture log;
    EXPECT_FALSE(surface.Load("Missing.bin", hash));
    EXPECT_TRUE(log.Lines().empty()) << "a missing file falls back to generation quietly";
}

TEST_F(SurfaceFillTest, AnObjectOfTwoPartsMatchesZeroHashWords)
{
    const Ogre::MeshPtr mesh =
        MakeTestMesh("Stairs", {}, {TestMeshPart{{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 2}},
                                    TestMeshPart{{{0, 0, 1}, {1, 0, 1}, {0, 1, 1}}, {0, 1, 2}}});
    const SurfaceObjectHash hash = SurfaceObjectHash::Of(Attach("Stairs", mesh, Ogre::Vector3::ZERO));
    Write("Stairs.bin", SurfaceFileWriter(SurfaceFileWriter::GridHeader(0, 0, 0, 0, 0, 1, 1, 1, 1)).ToBytes());
    Publish();

    CUnitSurface surface;
    EXPECT_TRUE(surface.Load("Stairs.bin", hash));
}

TEST_F(SurfaceFillTest, GenerationPutsNodesOnTheObjectsTop)
{
    Ogre::Entity* ground = MakeGround("Plain", 100, 50, {0, 0, 3});
    CUnitSurface surface;
    SharedRandom().seed(5489u);
    ASSERT_TRUE(surface.Generate(ground, 50, 25));

    EXPECT_TRUE(surface.IsValid());
    EXPECT_EQ(ground, surface.GetSourceObject());
    EXPECT_FLOAT_EQ(2.0f, surface.GetCellWidth());
    EXPECT_FLOAT_EQ(2.0f, surface.GetCellHeight());
    const RegularNet& grid = surface.GetGrid();
    EXPECT_FLOAT_EQ(-50.0f, grid.OriginX);
    EXPECT_FLOAT_EQ(-25.0f, grid.OriginY);
    ASSERT_EQ(26u, grid.Rows.size());
    EXPECT_EQ(51u * 26u, surface.GetNodeList().size());
    for (const auto& node : surface.GetNodeList())
        ASSERT_FLOAT_EQ(3.0f, node->Position.z) << node->Position;
    EXPECT_EQ(8u, grid.GetNode(10, 10)->Links.size());

    Ogre::Vector3 point;
    ASSERT_TRUE(surface.GetSurfacePosition(point, 7.3f, -2.1f));
    EXPECT_FLOAT_EQ(3.0f, point.z);
    std::vector<NetNode*> route;
    EXPECT_TRUE(surface.FindPath({-49, -24, 3}, grid.GetNode(25, 50), route, false));
    EXPECT_EQ(50u, route.size()) << "49 steps from the corner facing the target";
    SharedRandom().seed(5489u);
}

TEST_F(SurfaceFillTest, GenerationLeavesHolesUnderObstacles)
{
    Ogre::Entity* ground = MakeGround("Yard", 100, 50, Ogre::Vector3::ZERO);
    Ogre::Entity* roof = MakeGround("Roof", 18, 11, {0, 0, 10});
    CUnitSurface surface;
    surface.AddObstacleObject(roof);
    ASSERT_TRUE(surface.Generate(ground, 50, 25));

    EXPECT_EQ(51u * 26u - 9u * 6u, surface.GetNodeList().size());
    EXPECT_EQ(nullptr, surface.GetGrid().GetNode(12, 25));
    EXPECT_NE(nullptr, surface.GetGrid().GetNode(12, 20));
    EXPECT_FALSE(surface.IsCellComplete({0, 0, 0}));
    SharedRandom().seed(5489u);
}

TEST_F(SurfaceFillTest, GenerationNeedsAnObjectAndASaneGrid)
{
    CUnitSurface surface;
    LogCapture log;
    EXPECT_FALSE(surface.Generate(nullptr, 10, 10));
    Ogre::Entity* loose = m_Root.GetSceneManager()->createEntity(
        "Loose", MakeTestMesh("Loose", {}, {TestMeshPart{{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 2}}}));
    EXPECT_FALSE(surface.Generate(loose, 10, 10)) << "not in the scene";
    EXPECT_FALSE(surface.Generate(MakeGround("Vast", 10, 10, Ogre::Vector3::ZERO), 100000, 100000));
    std::vector<std::string> errors;
    std::copy_if(log.Lines().begin(), log.Lines().end(), std::back_inserter(errors),
                 [](const std::string& line) { return line.rfind("Error", 0) == 0; });
    EXPECT_EQ((std::vector<std::string>{"Error while generating surface. Object to generate surface does not exist.",
                                        "Error while generating surface. Object to generate surface does not exist.",
                                        "Error while generating surface. A grid of 100000 x 100000 cells is too large."}),
              errors);
    EXPECT_FALSE(surface.IsValid());
    EXPECT_TRUE(surface.GetGrid().Rows.empty());
}

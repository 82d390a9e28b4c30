// Wide lines: what a refill writes into the line's buffers (points, joins,
// skipped and dropped points, plain line lists), the width constant across
// a change of material, and the band a line of a given width lights.
#include "LineBuffers.h"

#include "Orbelline/Lines/LineDrawer.h"
#include "Orbelline/Lines/LineRenderable.h"

#include <GLRenderRoot.h>
#include <HeadlessSceneRoot.h>
#include <LogCapture.h>
#include <TestPaths.h>
#include <VectorExpectations.h>

#include <MaterialCloning.h>

#include <OgreCamera.h>
#include <OgreGpuProgramParams.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreTechnique.h>

#include <gtest/gtest.h>

#include <filesystem>

using Orbelline3D::CLineRenderable;
using Orbelline3D::LineDrawer;

namespace
{
const uint32_t kColour = 0xFF2040C0u;
const Ogre::Vector2 kNoCoordinate = Ogre::Vector2::ZERO;

class LineDrawerTest : public ::testing::Test
{
protected:
    // Draws each polyline in one refill.
    void Draw(const std::vector<std::vector<Ogre::Vector3>>& polylines)
    {
        LineDrawer drawer(m_Line);
        float along = 0.0f;
        for (const auto& points : polylines)
        {
            drawer.MoveTo(points.front(), Ogre::Vector2(along, 0.0f));
            for (size_t i = 1; i < points.size(); ++i)
            {
                along += 1.0f;
                drawer.LineTo(points[i], kColour, Ogre::Vector2(along, 0.0f));
            }
        }
    }

    HeadlessSceneRoot m_Root;
    CLineRenderable m_Line{"OrbellineGrid"};
};

const Ogre::Vector3 kLineDrawerA(0, 0, 0);
const Ogre::Vector3 kB(10, 0, 0);
const Ogre::Vector3 kC(10, 5, 0);
const Ogre::Vector3 kLineDrawerD(0, 20, 0);
const Ogre::Vector3 kE(0, 30, 0);
}

TEST_F(LineDrawerTest, EachPointGetsFourVerticesWithSignedDirectionsAndCorners)
{
    AttachLineBuffers(m_Line, *m_Root.GetBuffers(), LineBufferSpec{});
    Draw({{kLineDrawerA, kB}});
    WrittenLine two = ReadWrittenLine(m_Line);
    ASSERT_EQ(8u, two.vertexCount);
    EXPECT_EQ((std::vector<uint16_t>{0, 1, 2, 3, 4, 5, 6, 7}), two.indices);
    const float signs[4] = {1, -1, 1, -1};
    const float corners[4][2] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
    for (int i = 0; i < 8; ++i)
    {
        const auto& vertex = two.vertices[i];
        ExpectVectorNear(i < 4 ? kLineDrawerA : kB, AsVector(vertex.position));
        ExpectVectorNear((kB - kLineDrawerA) * signs[i % 4], AsVector(vertex.incoming));
        ExpectVectorNear((kB - kLineDrawerA) * signs[i % 4], AsVector(vertex.outgoing));
        EXPECT_EQ(corners[i % 4][0], vertex.corner[0]);
        EXPECT_EQ(corners[i % 4][1], vertex.corner[1]);
        EXPECT_EQ(kColour, vertex.colour);
    }

    // A third point continues the run and turns the second point's way out.
    Draw({{kLineDrawerA, kB, kC}});
    WrittenLine three = ReadWrittenLine(m_Line);
    ASSERT_EQ(12u, three.vertexCount);
    ASSERT_EQ(12u, three.indexCount);
    for (int i = 4; i < 8; ++i)
    {
        ExpectVectorNear((kB - kLineDrawerA) * signs[i % 4], AsVector(three.vertices[i].incoming));
        ExpectVectorNear((kC - kB) * signs[i % 4], AsVector(three.vertices[i].outgoing));
    }
    for (int i = 8; i < 12; ++i)
        ExpectVectorNear((kC - kB) * signs[i % 4], AsVector(three.vertices[i].incoming));
}

TEST_F(LineDrawerTest, ALaterRunStartsWithTheJoinPairAndAPenAtTheLastPointContinues)
{
    AttachLineBuffers(m_Line, *m_Root.GetBuffers(), LineBufferSpec{16, 10, true});
    Draw({{kLineDrawerA, kB, kC}, {kLineDrawerD, kE}});
    WrittenLine two = ReadWrittenLine(m_Line);
    EXPECT_EQ(20u, two.vertexCount);
    ASSERT_EQ(22u, two.indexCount);
    EXPECT_EQ(11, two.indices[12]);
    EXPECT_EQ(12, two.indices[13]);
    EXPECT_EQ(12, two.indices[14]) << "then the second run's own";

    // Moved back onto the last point with its texture coordinate: no join.
    {
        LineDrawer drawer(m_Line);
        drawer.MoveTo(kLineDrawerA, Ogre::Vector2(0, 0));
        drawer.LineTo(kB, kColour, Ogre::Vector2(1, 0));
        drawer.MoveTo(kB, Ogre::Vector2(1, 0));
        drawer.LineTo(kC, kColour, Ogre::Vector2(2, 0));
    }
    EXPECT_EQ(12u, ReadWrittenLine(m_Line).indexCount);
}

TEST_F(LineDrawerTest, PointsNearThePenAreSkippedAndTheNextIsMeasuredFromThePen)
{
    AttachLineBuffers(m_Line, *m_Root.GetBuffers(), LineBufferSpec{});
    LogCapture log;
    const Ogre::Vector3 nearby(0.1f, 0, 0);
    const Ogre::Vector3 beyond(0.15f, 0, 0);
    Draw({{kLineDrawerA, nearby, beyond}});
    const auto skipped = log.LinesStartingWith(
        "void __cdecl Orbelline3D::LineDrawer::LineTo(const class Ogre::Vector<3,float> &,const unsigned int &,"
        "const class Ogre::Vector<2,float> &): Point skipped.");
    EXPECT_EQ(1u, skipped.size());
    WrittenLine line = ReadWrittenLine(m_Line);
    ASSERT_EQ(8u, line.vertexCount);
    ExpectVectorNear(beyond - kLineDrawerA, AsVector(line.vertices[4].incoming));

    // A refill without points leaves nothing to draw.
    Draw({});
    line = ReadWrittenLine(m_Line);
    EXPECT_EQ(0u, line.vertexCount);
    EXPECT_EQ(0u, line.indexCount);

    // The room is the buffers' own, not the count the last refill left.
    Draw({{kLineDrawerA, kB}});
    EXPECT_FALSE(log.Contains("Too many indices."));
}

TEST_F(LineDrawerTest, PointsBeyondTheBuffersAreDroppedAndTooManyIndicesReported)
{
    AttachLineBuffers(m_Line, *m_Root.GetBuffers(), LineBufferSpec{2, 0, true});
    LogCapture log;
    Draw({{kLineDrawerA, kB, kC, kLineDrawerD}});
    const WrittenLine line = ReadWrittenLine(m_Line);
    EXPECT_EQ(8u, line.vertexCount);
    EXPECT_EQ(8u, line.indexCount);
    EXPECT_TRUE(log.Contains("void __cdecl Orbelline3D::LineDrawer::EndDraw(void): Too many indices."));
    EXPECT_EQ(1u, log.LinesStartingWith("void __cdecl Orbelline3D::LineDrawer::LineTo").size())
        << "one line for the points dropped";
}

TEST_F(LineDrawerTest, SixteenBitIndicesReachTheFirst65536VerticesOnly)
{
    // Room in the buffers for one point more than 16-bit indices can name.
    constexpr size_t kPoints = 16385;
    AttachLineBuffers(m_Line, *m_Root.GetBuffers(), LineBufferSpec{kPoints, 0, true});
    std::vector<Ogre::Vector3> points;
    for (size_t i = 0; i < kPoints; ++i)
        points.emplace_back(static_cast<float>(i), 0.0f, 0.0f);
    Draw({points});
    const WrittenLine line = ReadWrittenLine(m_Line);
    EXPECT_EQ(65536u, line.vertexCount);
    ASSERT_EQ(65536u, line.indexCount);
    EXPECT_EQ(65535, line.indices.back()) << "no index wrapped round to the first vertices";
}

TEST_F(LineDrawerTest, AnUnknownMaterialLeavesTheLineAsItWas)
{
    const std::string before = m_Line.getMaterial()->getName();
    LogCapture log;
    m_Line.ChangeMaterial("NoSuchLineMaterial");
    EXPECT_EQ(before, m_Line.getMaterial()->getName());
    EXPECT_TRUE(log.Contains("Material NoSuchLineMaterial not found."));
}

TEST_F(LineDrawerTest, ALineListTakesTwoVerticesForEveryLineTo)
{
    AttachLineBuffers(m_Line, *m_Root.GetBuffers(), LineBufferSpec{8, 0, false});
    {
        LineDrawer drawer(m_Line);
        drawer.MoveTo(kLineDrawerA, kNoCoordinate);
        drawer.LineTo(kB, kColour, kNoCoordinate);
        drawer.LineTo(kB, kColour, kNoCoordinate);
        drawer.MoveTo(kLineDrawerD, kNoCoordinate);
        drawer.LineTo(kE, kColour, kNoCoordinate);
    }
    Ogre::RenderOperation operation;
    m_Line.getRenderOperation(operation);
    ASSERT_EQ(6u, operation.vertexData->vertexCount);
    Orbelline3D::PlainLineVertex vertices[6];
    operation.vertexData->vertexBufferBinding->getBuffer(0)->readData(0, sizeof(vertices), vertices);
    ExpectVectorNear(kLineDrawerD, AsVector(vertices[4].position));
    ExpectVectorNear(kE, AsVector(vertices[5].position));
    EXPECT_EQ(kColour, vertices[5].colour);
}

TEST_F(LineDrawerTest, TheNameIsThePrefixAndTheNextUniqueNumberAndTheLineIsNeverCulled)
{
    CLineRenderable other("SkyGrid");
    const std::string name = other.getName();
    EXPECT_EQ(0u, name.rfind("SkyGrid", 0));
    EXPECT_EQ(std::to_string(std::stoul(m_Line.getName().substr(13)) + 1), name.substr(7));
    EXPECT_TRUE(other.getBoundingBox().isInfinite());
    EXPECT_EQ(0.0f, other.getBoundingRadius());
}

// On the GL renderer with the kit's line material.
class LinePixelsTest : public ::testing::Test
{
protected:
    static constexpr unsigned kSize = 96;

    LinePixelsTest()
        : m_Render(GLRenderRoot::Shown(kSize, kSize))
    {
        const std::string folder = TestPaths::MakeTempDir("LineMaterial");
        for (const char* file :
             {"OrbellineLines.material", "OrbellineLine.vert", "OrbellineLine.frag", "OrbellineLineWidth.glsl"})
            std::filesystem::copy_file(TestPaths::BinDir() + "/Resources/OrbellineLite/Materials/" + file,
                                       folder + "/" + file);
        m_Render.AddFolder(folder);
    }

    GLRenderRoot m_Render;
};

TEST_F(LinePixelsTest, ALineOfWidthFourLightsABandFourPixelsWide)
{
    CLineRenderable line("OrbellineGrid");
    AttachLineBuffers(line, Ogre::HardwareBufferManager::getSingleton(), LineBufferSpec{});
    line.setMaterial(Ogre::MaterialManager::getSingleton().getByName("OrbellineLite/Line"));
    line.m_fLineWidth = 2.0f;
    line.m_fWidthScale = 2.0f;
    line.ApplyLineWidth();
    {
        LineDrawer drawer(line);
        drawer.MoveTo(Ogre::Vector3(-50, 0, -10), kNoCoordinate);
        drawer.LineTo(Ogre::Vector3(50, 0, -10), kColour | 0x00FFFFFFu, kNoCoordinate);
    }
    m_Render.GetSceneManager()->getRootSceneNode()->attachObject(&line);
    m_Render.RenderFrame();
    const std::vector<uint8_t> pixels = m_Render.ReadPixels();
    for (unsigned x : {10u, kSize / 2, kSize - 10})
    {
        unsigned lit = 0;
        for (unsigned y = 0; y < kSize; ++y)
            lit += IsLit(pixels, kSize, x, y) ? 1 : 0;
        EXPECT_NEAR(4.0, lit, 1.0) << "column " << x;
    }
    m_Render.GetSceneManager()->getRootSceneNode()->detachObject(&line);
}

TEST_F(LinePixelsTest, ChangingTheMaterialKeepsTheWidth)
{
    ASSERT_TRUE(CloneMaterial("OrbellineLite/Line", "LineTest/Highlighted", ""));
    CLineRenderable line("StarrySkyLine");
    line.setMaterial(Ogre::MaterialManager::getSingleton().getByName("OrbellineLite/Line"));
    line.m_fLineWidth = 3.0f;
    line.ApplyLineWidth();
    line.ChangeMaterial("LineTest/Highlighted");
    ASSERT_EQ("LineTest/Highlighted", line.getMaterial()->getName());
    Ogre::Pass* pass = line.getMaterial()->getTechnique(0)->getPass(0);
    const Ogre::GpuProgramParametersSharedPtr parameters = pass->getVertexProgramParameters();
    float width = 0.0f;
    parameters->_readRawConstants(parameters->getConstantDefinition("line_width").physicalIndex, 1, &width);
    EXPECT_EQ(3.0f, width);
}

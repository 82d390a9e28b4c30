// The constellations of the globe's sky: reading "constellations.bin" (and
// refusing a file that lies), the figure and boundary lines, the modes, the
// figure stars, the centre of a figure and picking inside a boundary.
#include "HeadlessSky.h"

#include "Orbelline/Lines/LineRenderable.h"
#include "Orbelline/StarrySky/Constellation.h"
#include "Orbelline/StarrySky/ConstellationFile.h"

#include <Common/Astronomy/AstronomicalSeries.h>

#include <LogCapture.h>

#include <OgreHardwareBuffer.h>
#include <OgreMesh.h>
#include <OgreSubMesh.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <stdexcept>

using Orbelline3D::CConstellation;
using Orbelline3D::CLineRenderable;
using Orbelline3D::CStarrySky;

namespace
{
const char* const kMode = "StarrySky.Test.ConstellationsMode";
const char* const kIndent = "StarrySky.Constellations.LinesIndent";

struct LineVertex
{
    Ogre::Vector3 position;
    Ogre::Vector3 direction;
};

std::vector<LineVertex> VerticesOf(CLineRenderable* lines)
{
    Ogre::RenderOperation operation;
    lines->getRenderOperation(operation);
    std::vector<LineVertex> vertices(operation.vertexData->vertexCount);
    if (!vertices.empty())
        operation.vertexData->vertexBufferBinding->getBuffer(0)->readData(0, vertices.size() * sizeof(LineVertex),
                                                                          vertices.data());
    return vertices;
}

size_t SegmentsOf(CLineRenderable* lines)
{
    Ogre::RenderOperation operation;
    lines->getRenderOperation(operation);
    EXPECT_EQ(operation.vertexData->vertexCount / 4 * 6, operation.indexData->indexCount);
    return operation.vertexData->vertexCount / 4;
}

Ogre::Vector3 SkyPoint(float rightAscension, float declination)
{
    StarRecord star{};
    star.rightAscension = rightAscension;
    star.declination = declination;
    return CStarrySky::SkyPosition(star);
}

// Five stars a degree apart along the equator from RA 20, and one more.
std::vector<CatalogueStar> RowOfStars()
{
    std::vector<CatalogueStar> stars;
    for (int i = 0; i < 5; ++i)
        stars.push_back({20.0f + i, 0.0f, 1.0f + i});
    stars.push_back({100.0f, 30.0f, 4.0f});
    return stars;
}

FigureConstellation Alpha()
{
    return {"Alpha", {{0, 1, 2}, {3}}, {{0, 1}}, {{18, -2}, {26, -2}, {26, 2}, {18, 2}}};
}

using GlobeConstellationsTest = HeadlessSkyTest;
}

// Every count is checked against the bytes left and every index against
// the catalogue: a file cut anywhere, a count that claims more than the
// file holds, or a star past the catalogue is refused whole.
TEST(ConstellationFileTest, AFileThatLiesIsRefusedWhole)
{
    const std::vector<uint8_t> good = ConstellationFileWriter::Bytes({Alpha(), {"Beta Gamma", {{4, 5}}, {}, {}}});
    const std::vector<Orbelline3D::ConstellationRecord> read =
        Orbelline3D::ReadConstellationFile(good.data(), good.size(), 6);
    ASSERT_EQ(2u, read.size());
    EXPECT_EQ("Beta Gamma", read[1].name);
    EXPECT_EQ((std::vector<std::vector<uint32_t>>{{0, 1, 2}, {3}}), read[0].linesA);
    EXPECT_EQ(4u, read[0].boundary.size());
    EXPECT_EQ(18.0f, read[0].boundary[0].first);

    for (size_t cut = 0; cut < good.size(); ++cut)
        EXPECT_THROW(Orbelline3D::ReadConstellationFile(good.data(), cut, 6), std::runtime_error) << cut;
    EXPECT_THROW(Orbelline3D::ReadConstellationFile(good.data(), good.size(), 5), std::runtime_error)
        << "star 5 past a catalogue of 5";

    // Counts of 2^32 - 1 in each counted field: refused before anything is reserved.
    const size_t countOffsets[] = {0, 4, 4 + 4 + 5, 4 + 4 + 5 + 4};
    for (const size_t offset : countOffsets)
    {
        std::vector<uint8_t> huge = good;
        std::memset(huge.data() + offset, 0xFF, 4);
        EXPECT_THROW(Orbelline3D::ReadConstellationFile(huge.data(), huge.size(), 6), std::runtime_error) << offset;
    }
}

TEST_F(GlobeConstellationsTest, ABadFileLogsOneLineAndGivesNoConstellations)
{
    std::vector<FigureConstellation> figures = {Alpha()};
    figures[0].linesB = {{0, 99}};
    UseConstellations(figures);
    UseCatalogue(RowOfStars());
    std::unique_ptr<CStarrySky> sky = MakeSky();
    LogCapture log;
    sky->InitConstellations(nullptr);
    EXPECT_TRUE(sky->GetConstellations().empty());
    size_t refusals = 0;
    for (const std::string& line : log.Lines())
        refusals += line.find("constellations.bin refused") != std::string::npos ? 1 : 0;
    EXPECT_EQ(1u, refusals);
    ASSERT_NE(nullptr, sky->GetBoundaryLines());
    EXPECT_EQ(0u, SegmentsOf(sky->GetBoundaryLines()));
    EXPECT_EQ(nullptr, sky->GetConstellationLines());
    EXPECT_TRUE(sky->AreConstellationsInitialised()) << "the sky map still shows its stars";
}

// A strip of k stars draws k - 1 segments, each as (Q, u), (P, u), (P, -u),
// (Q, -u); a boundary of 4 corners draws 4, the first from corner 3 to 0.
TEST_F(GlobeConstellationsTest, StripsAndBoundariesBecomeSegments)
{
    UseConstellations({Alpha(), {"Alpha", {{4, 5}}, {}, {}}});
    UseCatalogue(RowOfStars());
    m_Tuning.SetParameter(kIndent, 0.0f);
    std::unique_ptr<CStarrySky> sky = MakeSky();
    sky->InitConstellations(nullptr);
    ASSERT_EQ(1u, sky->GetConstellations().size()) << "a second of one name is dropped";
    EXPECT_EQ((CConstellation::Strips{{0, 1, 2}, {3}}), sky->GetConstellations().at("CON_Alpha")->linesA);

    ASSERT_NE(nullptr, sky->GetConstellationLines());
    EXPECT_EQ(2u, SegmentsOf(sky->GetConstellationLines()));
    const std::vector<LineVertex> figure = VerticesOf(sky->GetConstellationLines());
    const Ogre::Vector3 p = SkyPoint(20, 0);
    const Ogre::Vector3 q = SkyPoint(21, 0);
    const Ogre::Vector3 u = (q - p).normalisedCopy();
    EXPECT_LT(figure[0].position.distance(q), 40.0f);
    EXPECT_LT(figure[1].position.distance(p), 40.0f);
    EXPECT_LT(figure[2].position.distance(p), 40.0f);
    EXPECT_LT(figure[3].position.distance(q), 40.0f);
    EXPECT_TRUE(figure[0].direction.positionEquals(u, 1e-4f));
    EXPECT_TRUE(figure[2].direction.positionEquals(-u, 1e-4f));

    ASSERT_NE(nullptr, sky->GetBoundaryLines());
    EXPECT_EQ(4u, SegmentsOf(sky->GetBoundaryLines()));
    const std::vector<LineVertex> boundary = VerticesOf(sky->GetBoundaryLines());
    EXPECT_LT(boundary[0].position.distance(SkyPoint(18, -2)), 40.0f) << "ends at corner 0";
    EXPECT_LT(boundary[1].position.distance(SkyPoint(18, 2)), 40.0f) << "starts at corner 3";

    // An indent longer than the segment (20 * 500000 against 5.2e6) pulls
    // each end past the other: they change places.
    m_Tuning.SetParameter(kIndent, 20.0f);
    const std::vector<LineVertex> swapped = VerticesOf(sky->GetConstellationLines());
    EXPECT_LT(swapped[0].position.distance(p), 40.0f);
    EXPECT_LT(swapped[1].position.distance(q), 40.0f);
}

TEST_F(GlobeConstellationsTest, TheModeChoosesTheFigureSet)
{
    UseConstellations({Alpha()});
    UseCatalogue(RowOfStars());
    std::unique_ptr<CStarrySky> sky = MakeSky();
    sky->InitConstellations(nullptr);
    const auto figureStars = [&sky] {
        const Ogre::Entity* stars = sky->GetConstellationStarsEntity();
        return stars ? stars->getMesh()->getSubMesh(0)->vertexData->vertexCount / 4 : 0;
    };
    const struct
    {
        float value;
        int mode;
        size_t segments;
        size_t stars;
    } cases[] = {{1.0f, 1, 2, 4}, {3.0f, 0, 0, 0}, {4.0f, 1, 2, 4}, {5.0f, 2, 1, 2}, {3.9f, 0, 0, 0}};
    for (const auto& c : cases)
    {
        m_Tuning.SetParameter(kMode, c.value);
        EXPECT_EQ(c.mode, sky->GetConstellationsMode()) << c.value;
        if (c.segments == 0)
            EXPECT_EQ(nullptr, sky->GetConstellationLines()) << c.value;
        else
            EXPECT_EQ(c.segments, SegmentsOf(sky->GetConstellationLines())) << c.value;
        EXPECT_EQ(c.stars, figureStars()) << c.value;
        ASSERT_NE(nullptr, sky->GetBoundaryLines()) << "boundaries stay in every mode";
        EXPECT_EQ(4u, SegmentsOf(sky->GetBoundaryLines()));
    }
}

// Across 0 h the centre lies midway between the figure's western and eastern
// ends, however its stars spread on either side.
TEST_F(GlobeConstellationsTest, AFigureAcrossMidnightCentresBetweenItsEnds)
{
    const struct
    {
        std::vector<float> rightAscensions;
        float centre;
    } cases[] = {{{350.0f, 2.0f, 30.0f}, 10.0f}, {{300.0f, 340.0f, 10.0f}, 335.0f}, {{190.0f, 200.0f}, 195.0f}};
    const float g = static_cast<float>(GreenwichSiderealTime(2451545.0, 0.0));
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.centre);
        std::vector<uint32_t> strip;
        std::vector<CatalogueStar> catalogue;
        for (const float rightAscension : c.rightAscensions)
        {
            strip.push_back(static_cast<uint32_t>(catalogue.size()));
            catalogue.push_back({rightAscension, 0.0f, 3.0f});
        }
        UseConstellations({{"Cetus Test", {strip}, {}, {{0, -10}, {90, -10}, {90, 10}, {0, 10}}}});
        UseCatalogue(catalogue);
        std::unique_ptr<CStarrySky> sky = MakeSky();
        sky->InitConstellations(nullptr);
        const CConstellation& figure = *sky->GetConstellations().at("CON_Cetus Test");
        EXPECT_NEAR(0.0f, std::remainder(figure.GetCentreRightAscension() + g - c.centre, 360.0f), 1e-3f);
    }
}

// The figure's centre is the middle of its ranges, across 0 h for a figure
// that straddles it; a ray hits strictly inside the boundary when it looks
// towards the constellation.
TEST_F(GlobeConstellationsTest, CentresAcrossMidnightAndRaysInsideTheBoundary)
{
    UseConstellations({{"Pisces Test", {{0, 1}}, {{2}}, {{350, -10}, {10, -10}, {10, 10}, {350, 10}}}});
    UseCatalogue({{350.0f, -4.0f, 2.0f}, {10.0f, 6.0f, 3.0f}, {10.0f, 0.0f, 3.0f}});
    std::unique_ptr<CStarrySky> sky = MakeSky();
    sky->InitConstellations(nullptr);
    const CConstellation& pisces = *sky->GetConstellations().at("CON_Pisces Test");
    const float g = static_cast<float>(GreenwichSiderealTime(2451545.0, 0.0));
    EXPECT_NEAR(0.0f, std::remainder(pisces.GetCentreRightAscension() + g, 360.0f), 1e-3f);
    EXPECT_NEAR(1.0f, pisces.GetCentreDeclination(), 1e-5f);
    EXPECT_LT(pisces.GetCentrePoint().distance(SkyPoint(0, 1)), 100.0f);

    const auto hits = [&pisces](const Ogre::Vector3& direction) {
        return pisces.IntersectLocal(Ogre::Ray(Ogre::Vector3::ZERO, direction), 0, 0).hit;
    };
    const Ogre::Vector3 inside = SkyPoint(3, -5);
    EXPECT_TRUE(hits(inside));
    const Orbelline3D::CObjectPicker::Hit hit = pisces.IntersectLocal(Ogre::Ray(Ogre::Vector3::ZERO, inside), 0, 0);
    EXPECT_LT(hit.point.distance(inside.normalisedCopy() * 3e8f), 1.0f);
    EXPECT_FALSE(hits(SkyPoint(10, 10))) << "through a corner";
    EXPECT_FALSE(hits((SkyPoint(350, -10) + SkyPoint(10, -10)) * 0.5f)) << "along an edge";
    EXPECT_FALSE(hits(SkyPoint(20, 0))) << "outside";
    EXPECT_FALSE(hits(-inside)) << "looking away";
}

// The globe's star fields built from a catalogue of the test's own, in a
// scene without a render system: which stars go into which mesh, their
// sizes, alphas and vertex layouts, and what the tuning rebuilds.
#include "HeadlessSky.h"

#include "Orbelline/StarrySky/StarrySkyOrbelline.h"

#include <Common/Starry Sky/StarCatalogue.h>

#include <StarCatalogueWriter.h>

#include <OgreEntity.h>
#include <OgreHardwareBuffer.h>
#include <OgreMesh.h>
#include <OgreMeshManager.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubMesh.h>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using Orbelline3D::CStarrySky;

namespace
{
const char* const kGlobeLimit = "StarrySky.Stars.OrbellineMode.MinVisibleMagnitude";
// Floats 3e8 from the centre are 32 apart: lengths there hold to a few steps.
const float kOnTheSphere = 100.0f;

struct GlobeVertex
{
    Ogre::Vector3 position;
    uint32_t colour;
    float corner[2];
    float phases[2];
};

struct SkyMapVertex
{
    float position[4];
    Ogre::Vector3 normal;
    uint32_t colour;
    float corner[2];
    float twinkle[2];
    float magnitude[2];
};

template <typename Vertex>
std::vector<Vertex> GlobeStarFieldVerticesOf(const Ogre::Entity* entity)
{
    const Ogre::VertexData* data = entity->getMesh()->getSubMesh(0)->vertexData;
    EXPECT_EQ(sizeof(Vertex), data->vertexDeclaration->getVertexSize(0));
    std::vector<Vertex> vertices(data->vertexCount);
    data->vertexBufferBinding->getBuffer(0)->readData(0, vertices.size() * sizeof(Vertex), vertices.data());
    return vertices;
}

size_t StarsIn(const std::vector<Ogre::Entity*>& entities)
{
    size_t vertices = 0;
    for (const Ogre::Entity* entity : entities)
        vertices += entity->getMesh()->getSubMesh(0)->vertexData->vertexCount;
    return vertices / 4;
}

using GlobeStarFieldTest = HeadlessSkyTest;
}

TEST_F(GlobeStarFieldTest, TheCatalogueHasOneStarPerWholeRecordWithItsNumber)
{
    const struct
    {
        size_t stars;
        size_t trailing;
    } cases[] = {{0, 0}, {0, 91}, {1, 0}, {3, 50}};
    for (const auto& c : cases)
    {
        std::vector<CatalogueStar> stars = StarCatalogueWriter::SpreadStars(c.stars, 1.0f, 5.0f);
        for (size_t i = 0; i < stars.size(); ++i)
            stars[i].number = static_cast<uint32_t>(48915 + i);
        UseCatalogue(stars, c.trailing);
        const StarCatalogue catalogue("stars.bin");
        ASSERT_EQ(c.stars, catalogue.Size()) << c.stars << " + " << c.trailing << " bytes";
        for (size_t i = 0; i < c.stars; ++i)
        {
            EXPECT_EQ(48915 + i, catalogue[i].number);
            EXPECT_EQ(stars[i].rightAscension, catalogue[i].rightAscension);
            EXPECT_EQ(stars[i].declination, catalogue[i].declination);
            EXPECT_EQ(stars[i].magnitude, catalogue[i].magnitude);
            EXPECT_EQ(stars[i].colour, catalogue[i].colour);
        }

        std::unique_ptr<CStarrySky> sky = MakeSky();
        EXPECT_EQ(c.stars, sky->GetStars().size());
        EXPECT_EQ(c.stars == 0 ? 0u : 1u, sky->GetGlobeStarEntities().size());
        EXPECT_EQ(c.stars, StarsIn(sky->GetGlobeStarEntities()));
    }
}

TEST_F(GlobeStarFieldTest, VisibleStarsFillMeshesOfSixteenThousandThreeHundredEightyFour)
{
    for (const size_t visible : {size_t(16384), size_t(16385)})
    {
        std::vector<CatalogueStar> stars = StarCatalogueWriter::SpreadStars(visible, -1.0f, 6.0f);
        stars.insert(stars.begin() + 5, CatalogueStar{10.0f, 10.0f, 7.5f}); // beyond the limit of 7
        UseCatalogue(stars);
        std::unique_ptr<CStarrySky> sky = MakeSky();
        const std::vector<Ogre::Entity*>& meshes = sky->GetGlobeStarEntities();
        ASSERT_EQ(visible == 16384 ? 1u : 2u, meshes.size()) << visible;
        EXPECT_EQ(16384u * 4, meshes[0]->getMesh()->getSubMesh(0)->vertexData->vertexCount);
        EXPECT_EQ(16384u * 6, meshes[0]->getMesh()->getSubMesh(0)->indexData->indexCount);
        if (meshes.size() == 2)
            EXPECT_EQ(4u, meshes[1]->getMesh()->getSubMesh(0)->vertexData->vertexCount);
        for (const Ogre::Entity* entity : meshes)
        {
            EXPECT_EQ(sky->GetSkyNode(), entity->getParentSceneNode());
            EXPECT_EQ(45, entity->getRenderQueueGroup());
        }
    }
}

// Sizes measure the distance from MinVisibleMagnitude (7) even when the
// fewer-stars limit (6.5) decides who is drawn: (|7 - m| / (6.5 - 1) * 1.5 + 0.5) * 500000.
TEST_F(GlobeStarFieldTest, FewerStarsCutAtTheirOwnLimitButSizeFromTheUsualOne)
{
    UseCatalogue({{10, 0, 1.0f}, {20, 0, 6.5f}, {30, 0, 6.8f}, {40, 0, 7.0f}});
    std::unique_ptr<CStarrySky> sky = MakeSky(true);
    ASSERT_EQ(1u, sky->GetGlobeStarEntities().size());
    const std::vector<GlobeVertex> fewer = GlobeStarFieldVerticesOf<GlobeVertex>(sky->GetGlobeStarEntities()[0]);
    ASSERT_EQ(8u, fewer.size());
    EXPECT_NEAR((6.0f / 5.5f * 1.5f + 0.5f) * 500000.0f, fewer[0].position.distance(fewer[1].position), kOnTheSphere);
    EXPECT_NEAR((0.5f / 5.5f * 1.5f + 0.5f) * 500000.0f, fewer[4].position.distance(fewer[5].position), kOnTheSphere);

    sky->fewerStars = false;
    sky->CreateStarMeshes();
    const std::vector<GlobeVertex> all = GlobeStarFieldVerticesOf<GlobeVertex>(sky->GetGlobeStarEntities()[0]);
    ASSERT_EQ(16u, all.size()) << "the star at the limit is drawn";
    EXPECT_NEAR(0.5f * 500000.0f, all[12].position.distance(all[13].position), kOnTheSphere);
}

// Every star at the limit: no magnitude range to spread sizes over.
TEST_F(GlobeStarFieldTest, StarsAllAtOneMagnitudeTakeTheSmallestSize)
{
    UseCatalogue({{10, 20, 7.0f}, {30, 40, 7.0f}});
    m_Tuning.SetParameter("StarrySky.Stars.OrbellineMode.MinVisibleScale", 0.25f);
    std::unique_ptr<CStarrySky> sky = MakeSky();
    ASSERT_EQ(1u, sky->GetGlobeStarEntities().size());
    for (const GlobeVertex& vertex : GlobeStarFieldVerticesOf<GlobeVertex>(sky->GetGlobeStarEntities()[0]))
        ASSERT_TRUE(std::isfinite(vertex.position.x) && std::isfinite(vertex.position.z));
    const std::vector<GlobeVertex> vertices = GlobeStarFieldVerticesOf<GlobeVertex>(sky->GetGlobeStarEntities()[0]);
    EXPECT_NEAR(0.25f * 500000.0f, vertices[0].position.distance(vertices[1].position), kOnTheSphere);
}

// alpha = clamp((R - 0.2) / (0.8 - 0.2), 0, 1) with R = (31.5 - m) / 32.97:
// no jump where R crosses the ends of the range.
TEST_F(GlobeStarFieldTest, GlobeStarAlphaRisesContinuouslyWithBrightness)
{
    const float span = 31.5f + 1.47f;
    const struct
    {
        float r;
        uint32_t alpha;
    } cases[] = {{0.1f, 0}, {0.2f, 0}, {0.2006f, 0}, {0.5f, 127}, {0.7994f, 254}, {0.81f, 255}, {0.95f, 255}};
    std::vector<CatalogueStar> stars;
    for (const auto& c : cases)
        stars.push_back({0.0f, 0.0f, 31.5f - c.r * span, 0x00123456});
    UseCatalogue(stars);
    m_Tuning.SetParameter(kGlobeLimit, 40.0f);
    std::unique_ptr<CStarrySky> sky = MakeSky();
    const std::vector<GlobeVertex> vertices = GlobeStarFieldVerticesOf<GlobeVertex>(sky->GetGlobeStarEntities()[0]);
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        EXPECT_EQ(cases[i].alpha, vertices[i * 4].colour >> 24) << "R " << cases[i].r;
        EXPECT_EQ(0x123456u, vertices[i * 4].colour & 0xFFFFFF);
    }
}

TEST_F(GlobeStarFieldTest, GlobeSettingsRebuildTheFieldAndHiddenStarsHaveNone)
{
    UseCatalogue(StarCatalogueWriter::SpreadStars(200, 0.0f, 8.0f));
    std::unique_ptr<CStarrySky> sky = MakeSky();
    ASSERT_EQ(1u, sky->GetGlobeStarEntities().size());
    const std::string before = sky->GetGlobeStarEntities()[0]->getName();
    const size_t starsBefore = StarsIn(sky->GetGlobeStarEntities());

    m_Tuning.SetParameter(kGlobeLimit, 4.0f);
    ASSERT_EQ(1u, sky->GetGlobeStarEntities().size());
    EXPECT_NE(before, sky->GetGlobeStarEntities()[0]->getName());
    EXPECT_FALSE(Ogre::MeshManager::getSingleton().resourceExists(before, "General")) << "the old mesh is gone";
    EXPECT_LT(StarsIn(sky->GetGlobeStarEntities()), starsBefore);

    m_Tuning.SetParameter(kGlobeLimit, -5.0f);
    EXPECT_TRUE(sky->GetGlobeStarEntities().empty()) << "no star at or below the limit: no mesh";

    m_Tuning.SetParameter(kGlobeLimit, 7.0f);
    sky->globeStarsHidden = true;
    sky->ApplyVisibility();
    EXPECT_TRUE(sky->GetGlobeStarEntities().empty());
    for (const Ogre::Entity* sphere : sky->GetSpaceSpheres())
        EXPECT_TRUE(sphere->getVisible()) << "no low-detail sphere: the three stay";
}

// Every catalogue star at the fixed size: corners, their direction as the
// normal, the catalogue colour, the process-wide twinkle pair and the magnitude.
TEST_F(GlobeStarFieldTest, TheSkyMapFieldCarriesEveryStarForTheShader)
{
    UseCatalogue({{90.0f, 0.0f, 1.5f, 0x00102030}, {180.0f, 45.0f, 12.0f, 0x00405060}});
    std::unique_ptr<CStarrySky> sky = MakeSky();
    sky->InitConstellations(Scene());
    EXPECT_TRUE(sky->GetGlobeStarEntities().empty()) << "the sky map hides the globe's field";
    ASSERT_EQ(1u, sky->GetSkyMapStarEntities().size());
    const std::vector<SkyMapVertex> vertices = GlobeStarFieldVerticesOf<SkyMapVertex>(sky->GetSkyMapStarEntities()[0]);
    ASSERT_EQ(8u, vertices.size());
    for (size_t star = 0; star < 2; ++star)
    {
        const SkyMapVertex& first = vertices[star * 4];
        const Ogre::Vector3 p = CStarrySky::SkyPosition(sky->GetStars()[star].record[0]);
        EXPECT_NEAR(0.0f, first.normal.distance(p), kOnTheSphere);
        EXPECT_NEAR(3e8f, first.normal.length(), kOnTheSphere);
        EXPECT_EQ(1.0f, first.position[3]);
        EXPECT_NEAR(500000.0f,
                    Ogre::Vector3(first.position).distance(Ogre::Vector3(vertices[star * 4 + 1].position)), kOnTheSphere);
        EXPECT_EQ(star == 0 ? 1.5f : 12.0f, first.magnitude[0]);
        EXPECT_EQ(star == 0 ? 0x00102030u : 0x00405060u, first.colour);
        EXPECT_GE(first.twinkle[0], 0.75f);
        EXPECT_LT(first.twinkle[0], 0.9f);
        EXPECT_GE(first.twinkle[1], 1.1f);
        EXPECT_LT(first.twinkle[1], 1.25f);
    }

    // A second sky of the process finds the same twinkle pairs.
    const float firstPair[2] = {vertices[0].twinkle[0], vertices[0].twinkle[1]};
    sky.reset();
    std::unique_ptr<CStarrySky> second = MakeSky();
    second->InitConstellations(Scene());
    const std::vector<SkyMapVertex> again = GlobeStarFieldVerticesOf<SkyMapVertex>(second->GetSkyMapStarEntities()[0]);
    EXPECT_EQ(firstPair[0], again[0].twinkle[0]);
    EXPECT_EQ(firstPair[1], again[0].twinkle[1]);
}

TEST_F(GlobeStarFieldTest, SpaceScaleStretchesTheSpaceNodeAlongItsOwnZ)
{
    UseCatalogue({{0, 0, 1.0f}});
    std::unique_ptr<CStarrySky> sky = MakeSky();
    for (const Ogre::Entity* sphere : sky->GetSpaceSpheres())
    {
        EXPECT_EQ(sky->GetSpaceNode(), sphere->getParentSceneNode());
        EXPECT_EQ(41, sphere->getRenderQueueGroup());
    }
    EXPECT_EQ(3u, sky->GetSpaceSpheres().size());
    EXPECT_EQ(Ogre::Vector3(600000.0f), sky->GetSpaceNode()->getScale());

    m_Tuning.SetParameter("StarrySky.Space.Scale", 2.5f);
    EXPECT_EQ(Ogre::Vector3(600000.0f, 600000.0f, 1500000.0f), sky->GetSpaceNode()->getScale());
    m_Tuning.SetParameter("StarrySky.Space.Offset", 2.0f);
    const Ogre::Quaternion orientation = sky->GetSpaceNode()->getOrientation();
    EXPECT_LT(sky->GetSpaceNode()->getPosition().distance(orientation.zAxis() * 1200000.0f), 1.0f);
}

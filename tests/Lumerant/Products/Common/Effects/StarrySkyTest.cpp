#include <SkyClock.h>

#include <Common/Starry Sky/StarrySky.h>

#include <GeometryHelpers.h>
#include <HeadlessSceneRoot.h>
#include <LogCapture.h>
#include <StarCatalogueWriter.h>
#include <StarTextureWriter.h>
#include <TestMesh.h>
#include <TestPaths.h>
#include <TuningControl.h>

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreHardwareBuffer.h>
#include <OgreMesh.h>
#include <OgreMeshManager.h>
#include <OgreResourceGroupManager.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubMesh.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace
{
const char* const kMagnitudeLimit = "StarrySky.Stars.OrbellineMode.MinVisibleMagnitude";
const char* const kMinimumScale = "StarrySky.Stars.OrbellineMode.MinVisibleScale";
const char* const kMaximumScale = "StarrySky.Stars.OrbellineMode.MaxVisibleScale";
const int64_t kStarrySkyJ2000 = 946728000;

struct ReadVertex
{
    Ogre::Vector3 position;
    uint32_t colour;
    float corner[2];
    float phases[2];
};

std::vector<ReadVertex> StarVertices(const Ogre::Entity* entity)
{
    const Ogre::VertexData* data = entity->getMesh()->getSubMesh(0)->vertexData;
    const Ogre::HardwareVertexBufferSharedPtr& buffer = data->vertexBufferBinding->getBuffer(0);
    std::vector<ReadVertex> vertices(data->vertexCount);
    buffer->readData(0, vertices.size() * sizeof(ReadVertex), vertices.data());
    return vertices;
}

// A sky in a scene without a render system, over a catalogue of its own.
class StarrySkyTest : public ::testing::Test
{
protected:
    StarrySkyTest()
        : m_Folder(TestPaths::MakeTempDir("StarrySky"))
    {
        m_Camera = m_Root.GetSceneManager()->createCamera("SkyCamera");
        m_Root.GetSceneManager()->getRootSceneNode()->createChildSceneNode()->attachObject(m_Camera);
    }

    // Writes the catalogue and makes the folder a resource location.
    void UseCatalogue(const std::vector<CatalogueStar>& stars, size_t trailingBytes = 0)
    {
        ASSERT_TRUE(StarCatalogueWriter::Write(m_Folder + "/stars.bin", stars, trailingBytes));
        m_Root.AddFolder(m_Folder);
    }

    size_t StarCount(const CStarrySky& sky) const
    {
        size_t vertices = 0;
        for (const Ogre::Entity* entity : sky.GetStarEntities())
            vertices += entity->getMesh()->getSubMesh(0)->vertexData->vertexCount;
        return vertices / 4;
    }

    std::string m_Folder;
    SkyClock m_Clock{SkyClock::Seconds(kStarrySkyJ2000)};
    HeadlessSceneRoot m_Root;
    TuningControl m_Tuning;
    Ogre::Camera* m_Camera = nullptr;
};
}

TEST_F(StarrySkyTest, VisibleStarsGoIntoMeshesOfAtMostSixteenThousandStars)
{
    std::vector<CatalogueStar> stars = StarCatalogueWriter::SpreadStars(20000, -1.0f, 6.0f);
    stars.resize(20100, CatalogueStar{10.0f, 10.0f, 8.0f});
    UseCatalogue(stars);
    CStarrySky sky(m_Root.GetSceneManager(), &m_Tuning, false);
    sky.Init();

    ASSERT_EQ(2u, sky.GetStarEntities().size());
    const Ogre::SubMesh* first = sky.GetStarEntities()[0]->getMesh()->getSubMesh(0);
    const Ogre::SubMesh* second = sky.GetStarEntities()[1]->getMesh()->getSubMesh(0);
    EXPECT_EQ(16384u * 4, first->vertexData->vertexCount);
    EXPECT_EQ(16384u * 6, first->indexData->indexCount);
    EXPECT_EQ(3616u * 4, second->vertexData->vertexCount);
    EXPECT_EQ(3616u * 6, second->indexData->indexCount);
    EXPECT_EQ(Ogre::HardwareIndexBuffer::IT_16BIT, first->indexData->indexBuffer->getType());
    for (const Ogre::Entity* entity : sky.GetStarEntities())
    {
        EXPECT_EQ(sky.GetSkyNode(), entity->getParentSceneNode());
        EXPECT_EQ(29, entity->getRenderQueueGroup());
    }

    // The last quad of the first mesh: two triangles over its four corners.
    std::vector<uint16_t> indices(6);
    first->indexData->indexBuffer->readData((16384 - 1) * 6 * 2, 12, indices.data());
    EXPECT_EQ((std::vector<uint16_t>{65532, 65533, 65534, 65534, 65535, 65532}), indices);
}

TEST_F(StarrySkyTest, StarsTakeTheirColourAlphaSizeAndPlaceFromTheCatalogue)
{
    UseCatalogue({{90.0f, 0.0f, 0.0f, 0x00102030}, {200.0f, -40.0f, 7.0f, 0x00405060}, {0, 0, 7.5f, 0}});
    CStarrySky sky(m_Root.GetSceneManager(), &m_Tuning, false);
    sky.Init();
    ASSERT_EQ(1u, sky.GetStarEntities().size());
    const std::vector<ReadVertex> vertices = StarVertices(sky.GetStarEntities()[0]);
    ASSERT_EQ(8u, vertices.size());

    // Alpha 0.8 for magnitude 0, (0.7431 - 0.2) / 0.6 for magnitude 7.
    EXPECT_EQ(0xCC102030u, vertices[0].colour);
    EXPECT_EQ(0xE6405060u, vertices[4].colour);
    for (int k = 1; k < 4; ++k)
    {
        EXPECT_EQ(vertices[0].colour, vertices[k].colour);
        EXPECT_EQ(vertices[0].phases[0], vertices[k].phases[0]);
        EXPECT_EQ(vertices[0].phases[1], vertices[k].phases[1]);
    }
    EXPECT_GE(vertices[0].phases[0], 0.0f);
    EXPECT_LT(vertices[0].phases[0], 3.1415927f);
    EXPECT_EQ(0.0f, vertices[1].corner[0]);
    EXPECT_EQ(1.0f, vertices[1].corner[1]);
    EXPECT_EQ(1.0f, vertices[2].corner[0]);

    // The brightest star gets the largest size, the limit star the smallest:
    // (1 * 1.5 + 0.5) * 1000 and 0.5 * 1000.
    EXPECT_NEAR(2000.0f, vertices[0].position.distance(vertices[1].position), 0.1f);
    EXPECT_NEAR(500.0f, vertices[4].position.distance(vertices[5].position), 0.1f);
    // On the sphere of 300000 around the sky node.
    const Ogre::Vector3 centre = (vertices[0].position + vertices[2].position) / 2.0f;
    EXPECT_NEAR(300000.0f, centre.length(), 1.0f);
}

TEST_F(StarrySkyTest, StarsAllAtTheLimitTakeTheSmallestSize)
{
    UseCatalogue({{10.0f, 20.0f, 7.0f}, {30.0f, 40.0f, 7.0f}});
    CStarrySky sky(m_Root.GetSceneManager(), &m_Tuning, false);
    sky.Init();
    ASSERT_EQ(1u, sky.GetStarEntities().size());
    for (const ReadVertex& vertex : StarVertices(sky.GetStarEntities()[0]))
        ASSERT_TRUE(std::isfinite(vertex.position.x) && std::isfinite(vertex.position.y));
    const std::vector<ReadVertex> vertices = StarVertices(sky.GetStarEntities()[0]);
    EXPECT_NEAR(500.0f, vertices[0].position.distance(vertices[1].position), 0.1f);
}

TEST_F(StarrySkyTest, ALimitBelowEveryStarDrawsNothingAndSaysNothing)
{
    UseCatalogue(StarCatalogueWriter::SpreadStars(100, 1.0f, 5.0f));
    m_Tuning.SetParameter(kMagnitudeLimit, 0.5f);
    LogCapture log;
    CStarrySky sky(m_Root.GetSceneManager(), &m_Tuning, false);
    sky.Init();
    sky.Update(0.02f, m_Camera);
    EXPECT_TRUE(sky.GetStarEntities().empty());
    EXPECT_TRUE(log.LinesStartingWith("Error").empty());

    m_Tuning.SetParameter(kMagnitudeLimit, 3.0f);
    EXPECT_EQ(1u, sky.GetStarEntities().size()) << "a later limit rebuilds";
}

TEST_F(StarrySkyTest, ScalesAloneWaitForTheNextRebuild)
{
    UseCatalogue({{10.0f, 20.0f, 1.0f}, {30.0f, 40.0f, 5.0f}});
    CStarrySky sky(m_Root.GetSceneManager(), &m_Tuning, false);
    sky.Init();
    ASSERT_EQ(1u, sky.GetStarEntities().size());
    const std::string before = sky.GetStarEntities()[0]->getName();

    m_Tuning.SetParameter(kMinimumScale, 1.0f);
    ASSERT_EQ(1u, sky.GetStarEntities().size());
    EXPECT_EQ(before, sky.GetStarEntities()[0]->getName());
    // Still the faint star's first size: ((2 / 6)^2 * 1.5 + 0.5) * 1000.
    const std::vector<ReadVertex> unchanged = StarVertices(sky.GetStarEntities()[0]);
    EXPECT_NEAR(666.67f, unchanged[4].position.distance(unchanged[5].position), 0.1f);

    m_Tuning.SetParameter(kMagnitudeLimit, 6.0f);
    ASSERT_EQ(1u, sky.GetStarEntities().size());
    EXPECT_NE(before, sky.GetStarEntities()[0]->getName());
    EXPECT_FALSE(Ogre::MeshManager::getSingleton().resourceExists(before, "General")) << "the old mesh is gone";
    // The faint star: (0.2^2 * 1 + 1) * 1000.
    const std::vector<ReadVertex> vertices = StarVertices(sky.GetStarEntities()[0]);
    EXPECT_NEAR(1040.0f, vertices[4].position.distance(vertices[5].position), 0.1f);

    // A minimum above the maximum comes down to it: every star 250 across.
    m_Tuning.SetParameter(kMaximumScale, 0.25f);
    m_Tuning.SetParameter(kMagnitudeLimit, 5.5f);
    const std::vector<ReadVertex> clamped = StarVertices(sky.GetStarEntities()[0]);
    EXPECT_NEAR(250.0f, clamped[0].position.distance(clamped[1].position), 0.1f);
    EXPECT_NEAR(250.0f, clamped[4].position.distance(clamped[5].position), 0.1f);
}

TEST_F(StarrySkyTest, PartialRecordsAndAMissingCatalogueAreNoStars)
{
    UseCatalogue({{10.0f, 20.0f, 1.0f}, {30.0f, 40.0f, 2.0f}}, 50);
    {
        CStarrySky sky(m_Root.GetSceneManager(), &m_Tuning, false);
        sky.Init();
        EXPECT_EQ(2u, StarCount(sky));
    }
    std::remove((m_Folder + "/stars.bin").c_str());
    LogCapture log;
    CStarrySky sky(m_Root.GetSceneManager(), &m_Tuning, false);
    sky.Init();
    sky.Update(0.02f, m_Camera);
    EXPECT_TRUE(sky.GetStarEntities().empty());
    EXPECT_TRUE(log.Contains("stars.bin"));
}

TEST_F(StarrySkyTest, TheSkyTurnsWithSiderealTimeAroundTheObserversZenith)
{
    UseCatalogue({{10.0f, 20.0f, 1.0f}});
    // A quarter of a sidereal day on from J2000, where the sky has turned.
    m_Clock.Set(SkyClock::Seconds(kStarrySkyJ2000 + 21541));
    const struct
    {
        float latitude;
        float longitude;
    } places[] = {{37.010555f, -110.242775f}, {90.0f, 0.0f}, {-90.0f, 45.0f}, {0.0f, 0.0f}};
    for (const auto& place : places)
    {
        m_Tuning.SetParameter("StarrySky.GeoLocation.Latitude", place.latitude);
        m_Tuning.SetParameter("StarrySky.GeoLocation.Longitude", place.longitude);
        CStarrySky sky(m_Root.GetSceneManager(), &m_Tuning, true);
        sky.Init();
        m_Camera->getParentSceneNode()->setPosition(1, 2, 3);
        sky.Update(0.02f, m_Camera);
        const Ogre::Quaternion orientation = sky.GetSkyNode()->getOrientation();
        ASSERT_TRUE(std::isfinite(orientation.w) && std::isfinite(orientation.x)) << place.latitude;
        EXPECT_NEAR(1.0f, orientation.Norm(), 1e-4f);
        EXPECT_EQ(Ogre::Vector3(1, 2, 3), sky.GetSkyNode()->getPosition());
        EXPECT_DOUBLE_EQ(place.latitude, static_cast<float>(sky.GetSunObject().Moon().observerLatitude));

        // The observer's zenith, on the sky turned by the sidereal angle of
        // the moment, points up; the celestial pole stands north (-X) at the
        // height of the latitude.
        const double turns = (GetAstronomicalTime().GetJulianDate() - 2451545.0) * 1.0027379038908448;
        const Ogre::Quaternion skyTurn(Ogre::Radian(static_cast<float>(-2.0 * M_PI * (turns - std::floor(turns)))),
                                       Ogre::Vector3::UNIT_Z);
        float latitude = place.latitude;
        float longitude = place.longitude;
        Ogre::Vector3 zenith;
        SphericalToCartesian(zenith, latitude, longitude, 1.0f);
        EXPECT_TRUE(Ogre::Vector3::UNIT_Z.positionEquals(orientation * (skyTurn.Inverse() * zenith), 1e-4f))
            << place.latitude;
        const float rise = place.latitude * static_cast<float>(M_PI / 180.0);
        const Ogre::Vector3 pole = orientation * Ogre::Vector3::UNIT_Z;
        EXPECT_NEAR(std::sin(rise), pole.z, 1e-4f) << place.latitude;
        if (std::fabs(place.latitude) < 90.0f)
        {
            EXPECT_TRUE(Ogre::Vector3(-std::cos(rise), 0.0f, std::sin(rise)).positionEquals(pole, 1e-4f))
                << place.latitude;
        }
    }
}

TEST_F(StarrySkyTest, AMoonSkyWithoutTheMoonRunsMoonless)
{
    UseCatalogue({{10.0f, 20.0f, 1.0f}});
    LogCapture log;
    CStarrySky sky(m_Root.GetSceneManager(), &m_Tuning, true);
    sky.Init();
    sky.Update(0.02f, m_Camera);
    EXPECT_EQ(nullptr, sky.GetSunObject().Moon().node);
    EXPECT_EQ(1u, log.LinesStartingWith("Moon error:").size());
}

TEST_F(StarrySkyTest, TheMoonStandsScaledByItsDistance)
{
    UseCatalogue({{10.0f, 20.0f, 1.0f}});
    Ogre::SceneManager* scene = m_Root.GetSceneManager();
    const Ogre::MeshPtr mesh = MakeTexturedMesh("MoonMesh", {Square(2.0f, "MoonSurface")});
    Ogre::Entity* moonEntity = scene->createEntity("PLANET_Moon", mesh);
    moonEntity->setVisible(false);
    Ogre::SceneNode* moonNode = scene->getRootSceneNode()->createChildSceneNode("MoonNode");
    moonNode->attachObject(moonEntity);
    {
        // Without the moon the entity stays as the scene made it.
        CStarrySky moonless(scene, &m_Tuning, false);
        moonless.Init();
        moonless.Update(0.02f, m_Camera);
        EXPECT_FALSE(moonEntity->isVisible());
        EXPECT_EQ(Ogre::Vector3::UNIT_SCALE, moonNode->getScale());
    }

    CStarrySky sky(scene, &m_Tuning, true);
    sky.Init();
    CMoon& moon = sky.GetSunObject().Moon();
    EXPECT_TRUE(moonEntity->isVisible());
    EXPECT_EQ(moonNode, moon.node);
    EXPECT_EQ(47, moonEntity->getRenderQueueGroup());
    EXPECT_FLOAT_EQ(100000.0f, moon.sizeFactor);

    moon.longitude = 0.5;
    moon.latitude = 0.05;
    moon.distance = 60.27;
    moon.UpdatePosition(0, 0.0, 1.0, 0.409);
    EXPECT_NEAR(4.26f, moonNode->getScale().x, 0.01f);
    EXPECT_EQ(moonNode->getScale().x, moonNode->getScale().z);
    EXPECT_NEAR(300000000.0f, moonNode->getPosition().length(), 100.0f);
    // Its Y axis looks back at the observer.
    const Ogre::Vector3 back = moonNode->getOrientation() * Ogre::Vector3::UNIT_Y;
    EXPECT_NEAR(-1.0f, back.dotProduct(moonNode->getPosition().normalisedCopy()), 1e-4f);

    m_Tuning.SetParameter("StarrySky.Planets.Moon.size", 2.0f);
    moon.distance = 60.27;
    moon.UpdatePosition(0, 0.0, 1.0, 0.409);
    EXPECT_NEAR(8.53f, moonNode->getScale().x, 0.01f);

    sky.Update(0.02f, m_Camera);
    EXPECT_NEAR(moon.distance, 0.0025, 0.0003) << "the distance is in AU after a frame";
}

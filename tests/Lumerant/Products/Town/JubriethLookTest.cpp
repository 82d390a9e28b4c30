// What a viewer of the seaside town sees on its kit: the waterfall drawn as
// water, not as a black panel, the sea darker than the sky it lies under, and
// the flight the camera-group file names shown first.
#include "JubriethScene.h"

#include <Common/Camera/CCameraControl.h>

#include <ClearedTexels.h>

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

namespace
{
unsigned Brightness(uint32_t rgb)
{
    return ((rgb >> 16) & 0xff) + ((rgb >> 8) & 0xff) + (rgb & 0xff);
}

// The town held on one of its cameras, standing where its flight begins.
class StillTown : public Jubrieth
{
public:
    void Hold(const std::string& camera)
    {
        m_CameraControl.reset();
        SetCurrentCamera(sceneManager->getCamera(camera));
    }
};

class JubriethLookTest : public ::testing::Test
{
protected:
    static constexpr unsigned kWidth = 640;
    static constexpr unsigned kHeight = 360;

    void SetUp() override
    {
        SceneHarnessOptions options = JubriethOptions();
        options.width = kWidth;
        options.height = kHeight;
        // Time stands still: frames differ only by what a test changes.
        options.step = 0.0f;
        m_Town = new StillTown();
        m_Harness = LoadJubrieth(m_Town, options);
        ASSERT_NE(nullptr, m_Harness);
        m_Harness->Frame();
    }

    void LookThrough(const std::string& camera)
    {
        m_Town->Hold(camera);
        m_Harness->Frame(2);
        ASSERT_EQ(camera, m_Town->GetCurrentCamera()->getName());
    }

    // The pixel a point of the world is drawn at through the current camera.
    uint32_t PixelOf(const Ogre::Vector3& point)
    {
        const Ogre::Camera* camera = m_Town->GetCurrentCamera();
        const Ogre::Vector3 ndc = camera->getProjectionMatrix() * (camera->getViewMatrix() * point);
        EXPECT_LT(std::abs(ndc.x), 1.0f);
        EXPECT_LT(std::abs(ndc.y), 1.0f);
        const auto x = static_cast<unsigned>((ndc.x + 1.0f) * 0.5f * kWidth);
        const auto y = static_cast<unsigned>((1.0f - ndc.y) * 0.5f * kHeight);
        return m_Harness->PixelAt(std::min(x, kWidth - 1), std::min(y, kHeight - 1));
    }

    Ogre::Vector3 CentreOf(const std::string& entity)
    {
        return m_Town->sceneManager->getEntity(entity)->getWorldBoundingBox(true).getCenter();
    }

    StillTown* m_Town = nullptr;
    std::unique_ptr<SceneHarness> m_Harness;
};
}

TEST_F(JubriethLookTest, TheWaterfallShowsWaterNotABlackPanel)
{
    // The second flight comes in from the sea past the fall off the cliff.
    LookThrough("Camera_02_01");
    const uint32_t falls = PixelOf(CentreOf("Waterfall_01"));
    EXPECT_GT(Brightness(falls), 150u) << std::hex << falls;
}

TEST_F(JubriethLookTest, EveryFlightShowsTheTownsHouses)
{
    struct Flight
    {
        const char* camera;
        bool clock;
    };
    // The windmill's flight looks away from the clock tower.
    for (const Flight& flight : {Flight{"Camera_01_01", true}, Flight{"Camera_02_01", true}, Flight{"Camera_03_01", false}})
    {
        SCOPED_TRACE(flight.camera);
        LookThrough(flight.camera);
        const Ogre::Camera* camera = m_Town->GetCurrentCamera();
        const auto inView = [camera](const Ogre::Vector3& point) {
            const Ogre::Vector3 eye = camera->getViewMatrix() * point;
            const Ogre::Vector3 ndc = camera->getProjectionMatrix() * eye;
            return eye.z < 0.0f && std::abs(ndc.x) < 1.0f && std::abs(ndc.y) < 1.0f;
        };
        EXPECT_EQ(inView(CentreOf("Clock_tower_01")), flight.clock);
        int housesInView = 0;
        for (const std::string prefix : {"House_", "Harbour_house_"})
        {
            for (int i = 1; m_Town->sceneManager->hasEntity(prefix + std::to_string(i)); ++i)
                housesInView += inView(CentreOf(prefix + std::to_string(i))) ? 1 : 0;
        }
        EXPECT_GE(housesInView, 6);
    }
}

TEST_F(JubriethLookTest, TheSeaSeenFarOutIsDarkerThanTheSkyAboveIt)
{
    // The third flight looks over the roofs and the quay out to sea, the
    // windmill's sails in the middle; left of them the view meets the water
    // at a grazing angle, the top of the view is sky.
    LookThrough("Camera_03_01");
    const Ogre::Ray ray = m_Town->GetCurrentCamera()->getCameraToViewportRay(0.25f, 0.45f);
    const std::pair<bool, Ogre::Real> hit = ray.intersects(Ogre::Plane(Ogre::Vector3::UNIT_Z, -0.4f));
    ASSERT_TRUE(hit.first);
    const Ogre::Vector3 water = ray.getPoint(hit.second);
    ASSERT_LT(water.y, -360.0f) << "beyond the quay";
    const uint32_t sea = m_Harness->PixelAt(kWidth / 4, kHeight * 45 / 100);
    const uint32_t sky = m_Harness->PixelAt(kWidth / 4, kHeight / 20);
    EXPECT_LT(Brightness(sea) * 10, Brightness(sky) * 7) << std::hex << "sea " << sea << ", sky " << sky;
}

// Nothing but the sea shows its reflection: looking out to sea under the sky,
// the picture is drawn only where the sea reads it, and the rest stays as cleared.
TEST_F(JubriethLookTest, TheSeasReflectionIsDrawnOnlyWhereTheSeaShowsIt)
{
    LookThrough("Camera_03_01");
    const double cleared = ClearedTexelShare(m_Town->GetWater().GetReflectionTexture());
    EXPECT_GT(cleared, 0.2);
    EXPECT_LT(cleared, 0.95);
}

TEST(JubriethCameraTest, TheStartGroupsFlightIsShownFirstWhateverTheSeed)
{
    // "Start groups: 1" in the kit's camera groups.
    for (uint32_t seed = 1; seed <= 6; ++seed)
    {
        SCOPED_TRACE(seed);
        SceneHarnessOptions options = JubriethOptions();
        options.seed = seed;
        auto harness = LoadJubrieth(new Jubrieth(), options);
        ASSERT_TRUE(harness);
        harness->Frame();
        const auto* town = static_cast<Jubrieth*>(harness->App());
        ASSERT_NE(nullptr, town->GetCurrentCamera());
        EXPECT_EQ("Camera_01_01", town->GetCurrentCamera()->getName());
    }
}

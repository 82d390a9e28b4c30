// One sea on the globe: the water of a continent's coastal tile looks as the
// open ocean beside it does, by day and by night, in every lighting mode, so
// that no tile's outline shows in the sea.
#include "GlobeSceneRun.h"
#include "GlobeShot.h"

#include "Orbelline/StarrySky/Sun.h"
#include "Orbelline/Time/TimeSettings.h"

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

using Orbelline3D::COrbelline;

namespace
{
// Two places over the same deep water of the day map, on either side of a
// tile's northern or southern side: the first inside a continent group's
// tile near its coast, the second in the open ocean's tile next to it.
struct SeaPair
{
    const char* where;
    float longitude;
    float coastalLatitude;
    float openLatitude;
};

const SeaPair kPairs[] = {
    {"the Arabian Sea", 54.375f, 15.9f, 14.1f},   {"south of Sri Lanka", 80.625f, 4.65f, 2.85f},
    {"south of Tasmania", 144.375f, -44.1f, -45.9f}, {"the North Sea", -1.875f, 59.1f, 60.9f},
};

// A place on the globe in the world, as the globe's node puts the pack's
// surface (its z axis to the north pole, longitude 0 along -y).
Ogre::Vector3 InWorld(COrbelline& scene, float latitude, float longitude)
{
    const float lat = Ogre::Math::DegreesToRadians(latitude);
    const float lon = Ogre::Math::DegreesToRadians(longitude);
    const Ogre::Vector3 onPack(std::sin(lon) * std::cos(lat), -std::cos(lon) * std::cos(lat), std::sin(lat));
    Ogre::Node* globe = scene.sceneManager->getEntity("Ocean01")->getParentNode();
    return globe->_getFullTransform() * (onPack * 18600.0f);
}

// How far from the middle of the view the pairs are seen, in degrees.
constexpr float kAside = 35.0f;

struct Seen
{
    bool visible = true;
    std::array<int, 3> colour{};
};

// The mean colour of the water about a place: of the pixels around fifteen
// points 0.75 degrees apart in longitude and 0.3 degrees in latitude, so that the
// ripples' light and dark even out; not visible when a point does not face
// the camera well inside the picture.
Seen Look(COrbelline& scene, SceneHarness& harness, float latitude, float longitude)
{
    Seen seen;
    const Ogre::Camera& camera = *scene.camera;
    constexpr int kHalf = 1;
    std::array<long, 3> sums{};
    long count = 0;
    for (const float down : {-0.3f, 0.0f, 0.3f})
        for (const float across : {-1.5f, -0.75f, 0.0f, 0.75f, 1.5f})
        {
            const Ogre::Vector3 place = InWorld(scene, latitude + down, longitude + across);
            const Ogre::Vector3 toCamera = (camera.getDerivedPosition() - place).normalisedCopy();
            const Ogre::Vector3 clip = camera.getProjectionMatrix() * (camera.getViewMatrix() * place);
            const int x = static_cast<int>((clip.x + 1.0f) * 0.5f * static_cast<float>(harness.Width()));
            const int y = static_cast<int>((1.0f - clip.y) * 0.5f * static_cast<float>(harness.Height()));
            if (toCamera.dotProduct(place.normalisedCopy()) < 0.2f || x < kHalf || y < kHalf ||
                x + kHalf >= static_cast<int>(harness.Width()) || y + kHalf >= static_cast<int>(harness.Height()))
                seen.visible = false;
            if (!seen.visible)
                return seen;
            for (int dy = -kHalf; dy <= kHalf; ++dy)
                for (int dx = -kHalf; dx <= kHalf; ++dx)
                {
                    const uint32_t pixel =
                        harness.PixelAt(static_cast<unsigned int>(x + dx), static_cast<unsigned int>(y + dy));
                    sums[0] += (pixel >> 16) & 0xFF;
                    sums[1] += (pixel >> 8) & 0xFF;
                    sums[2] += pixel & 0xFF;
                    ++count;
                }
        }
    for (size_t channel = 0; channel < 3; ++channel)
        seen.colour[channel] = static_cast<int>(sums[channel] / count);
    return seen;
}

// The scene time's offset as it was, put back when the test ends however it ends.
struct TimeOffsetKept
{
    ~TimeOffsetKept() { Orbelline3D::GetTimeSettings().SetOffset(offset); }
    double offset = Orbelline3D::GetTimeSettings().GetOffset();
};

std::string GlobeSeaSeamText(const std::array<int, 3>& c)
{
    return std::to_string(c[0]) + " " + std::to_string(c[1]) + " " + std::to_string(c[2]);
}
}

TEST(GlobeSeaSeamTest, TheSeaOfACoastalTileMatchesTheOpenOceanBesideItByDayAndByNight)
{
    const TimeOffsetKept kept;
    GlobeSceneRun run(new COrbelline(), {{"ShaderWaterEnabled", "True"}}, 1, 1280, 720);
    ASSERT_TRUE(run.harness->Load());
    COrbelline& scene = *run.scene;
    scene.SetMode("Ondrelle", 1);
    scene.rotationSpeed = 0.0f;
    // The clouds would hide the water.
    scene.SetCloudsEnabled(false, false);
    int days = 0;
    int nights = 0;
    // Half a day later the sun stands over the other side of the Earth.
    for (const double later : {0.0, 0.5})
    {
        Orbelline3D::GetTimeSettings().SetOffset(kept.offset + later);
        for (const int mode : {1, 2, 3})
        {
            scene.SetLightingMode(mode);
            for (const SeaPair& pair : kPairs)
            {
                SCOPED_TRACE(std::string(pair.where) + ", lighting mode " + std::to_string(mode));
                // The pair seen aslant, near the globe's western rim, where
                // the ocean's fog ring shows most.
                TourLookAt(scene, *run.harness, (pair.coastalLatitude + pair.openLatitude) / 2,
                           pair.longitude + kAside, 0.0f);
                SaveGlobeShot(*run.harness, std::string(pair.where) + std::to_string(mode) + ".png");
                const Seen inTile = Look(scene, *run.harness, pair.coastalLatitude, pair.longitude);
                const Seen open = Look(scene, *run.harness, pair.openLatitude, pair.longitude);
                ASSERT_TRUE(inTile.visible && open.visible) << "the pair lies on the globe's side facing the camera";
                const float sun = InWorld(scene, pair.coastalLatitude, pair.longitude)
                                      .normalisedCopy()
                                      .dotProduct(scene.sun->GetNode()->_getDerivedPosition().normalisedCopy());
                days += sun > 0.3f ? 1 : 0;
                nights += sun < -0.3f ? 1 : 0;
                for (int channel = 0; channel < 3; ++channel)
                    EXPECT_NEAR(inTile.colour[channel], open.colour[channel], 10)
                        << "the coastal tile's sea " << GlobeSeaSeamText(inTile.colour) << ", the ocean's " << GlobeSeaSeamText(open.colour);
            }
        }
    }
    EXPECT_GT(days, 0);
    EXPECT_GT(nights, 0);
}

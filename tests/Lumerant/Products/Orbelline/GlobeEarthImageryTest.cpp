// The kit's globe shows the real Earth: seen straight down from the orbit,
// each place wears its own colours from the day map, whichever continent
// group's texture or the ocean's covers it, and the political map colours
// the land inside the real coasts.
#include "GlobeShot.h"
#include "KitGlobeScene.h"

#include "Orbelline/Scene/OrbellineMapKind.h"

#include <HostTestTools.h>
#include <SceneHarness.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace
{
struct Rgb
{
    int r;
    int g;
    int b;
};

// The colour under the picture's middle, where the camera looks.
Rgb MiddlePixel(const SceneHarness& harness)
{
    const size_t at = (static_cast<size_t>(harness.Height() / 2) * harness.Width() + harness.Width() / 2) * 4;
    const std::vector<uint8_t>& pixels = harness.Pixels();
    return {pixels[at], pixels[at + 1], pixels[at + 2]};
}

// What the ground looks like from the orbit.
enum class Ground
{
    Desert,   // bright sand: red over green over blue
    RedEarth, // the outback's dark red
    Sea,      // blue
    Ice,      // white
    Forest,   // dark green
};

bool Looks(Ground ground, const Rgb& c)
{
    switch (ground)
    {
    case Ground::Desert:
        return c.r > c.g && c.g > c.b && c.r + c.g + c.b > 450;
    case Ground::RedEarth:
        return c.r > c.g && c.g > c.b && c.r - c.b > 60;
    case Ground::Sea:
        return c.b > c.r + 60 && c.b > c.g + 30;
    case Ground::Ice:
        return std::min({c.r, c.g, c.b}) > 200 && std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) < 30;
    case Ground::Forest:
        return c.g > c.r && c.g > c.b && c.r + c.g + c.b < 300;
    }
    return false;
}

std::string Text(const Rgb& c)
{
    return std::to_string(c.r) + " " + std::to_string(c.g) + " " + std::to_string(c.b);
}

std::unique_ptr<SceneHarness> LoadKitGlobe(KitGlobeScene*& scene)
{
    EnterTestWorkingFolder();
    SceneHarnessOptions options = KitGlobeOptions();
    scene = new KitGlobeScene();
    auto harness = std::make_unique<SceneHarness>(scene, options);
    EXPECT_TRUE(harness->Load()) << ::testing::PrintToString(harness->Log().Lines());
    return harness;
}

struct Place
{
    const char* what;
    float latitude;
    float longitude;
    Ground ground;
};
}

// The places lie on every group's texture (and on each box of those that
// show several) and on the ocean's, so each tile's texture coordinates must
// find the true place on its texture.
TEST(GlobeEarthImageryTest, EachPlaceSeenFromTheOrbitShowsItsOwnGround)
{
    KitGlobeScene* scene = nullptr;
    const std::unique_ptr<SceneHarness> harness = LoadKitGlobe(scene);
    ASSERT_FALSE(HasFailure());
    const Place places[] = {
        {"the Sahara", 23.0f, 10.0f, Ground::Desert},
        {"the Atlantic", 10.0f, -35.0f, Ground::Sea},
        {"Greenland", 72.0f, -40.0f, Ground::Ice},
        {"Antarctica", -82.0f, 60.0f, Ground::Ice},
        {"the Amazon", -5.0f, -62.0f, Ground::Forest},
        {"Siberia", 60.0f, 100.0f, Ground::Forest},
        {"the Arabian desert", 22.0f, 47.0f, Ground::Desert},
        {"Australia's red centre", -25.0f, 133.0f, Ground::RedEarth},
        {"England", 52.5f, -1.5f, Ground::Forest},
        {"the Caspian Sea", 42.0f, 50.5f, Ground::Sea},
        {"the Gulf of Sidra by Libya's coast", 32.5f, 17.5f, Ground::Sea},
    };
    for (const Place& place : places)
    {
        scene->LookAt(place.latitude, place.longitude);
        harness->Frame(40); // past the fade-in
        const Rgb seen = MiddlePixel(*harness);
        EXPECT_TRUE(Looks(place.ground, seen)) << place.what << ": " << Text(seen);
    }
    SaveGlobeShot(*harness, "EarthImageryLast.png");
}

// The political map paints the land in its group's colour and leaves the
// sea inside a coastal tile the sea.
TEST(GlobeEarthImageryTest, ThePoliticalMapColoursTheLandWithinItsRealCoasts)
{
    KitGlobeScene* scene = nullptr;
    const std::unique_ptr<SceneHarness> harness = LoadKitGlobe(scene);
    ASSERT_FALSE(HasFailure());
    scene->mapStates.Load(Orbelline3D::GetMapKind("Political"));

    scene->LookAt(23.0f, 10.0f);
    harness->Frame(40);
    // Africa's political colour, (0.86, 0.42, 0.28).
    const Rgb sahara = MiddlePixel(*harness);
    EXPECT_NEAR(219, sahara.r, 8) << "the Sahara: " << Text(sahara);
    EXPECT_NEAR(107, sahara.g, 8) << "the Sahara: " << Text(sahara);
    EXPECT_NEAR(71, sahara.b, 8) << "the Sahara: " << Text(sahara);

    scene->LookAt(32.5f, 17.5f);
    harness->Frame();
    const Rgb gulf = MiddlePixel(*harness);
    EXPECT_TRUE(Looks(Ground::Sea, gulf)) << "the Gulf of Sidra: " << Text(gulf);
    SaveGlobeShot(*harness, "EarthImageryPolitical.png");
}

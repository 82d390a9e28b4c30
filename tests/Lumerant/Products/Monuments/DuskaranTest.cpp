// Duskaran and Umbrastone: the order in which the night sky is drawn, the sky
// clock's speed, the moon's glow, the nine flares and the falling stars.
#include "MonumentScene.h"

#include "Monuments/Duskaran/Duskaran.h"
#include "Monuments/Umbrastone/Umbrastone.h"

#include "Common/Effects/Astronomy/AstronomicalTime.h"
#include "Common/Starry Sky/StarrySky.h"

#include <CGlowManual.h>
#include <LensFlareSprite.h>
#include <LensFlaresSystem.h>
#include <TuningControl.h>

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreMath.h>
#include <OgreSceneNode.h>

#include <algorithm>
#include <cmath>

namespace
{
class DuskaranTest : public MonumentTest
{
};

template <typename Scene>
std::unique_ptr<SceneHarness> LoadNight(const std::string& valuesFile, const std::vector<std::string>& dropped = {},
                                        const std::string& added = "")
{
    MonumentScene scene;
    scene.Values(valuesFile, dropped, added);
    return scene.Load(new Scene());
}

// Falling stars one after another: no pause between them.
std::unique_ptr<SceneHarness> LoadStars(const std::string& added)
{
    return LoadNight<Duskaran>("Duskaran_values.txt", {"FallingStar."},
                               "FallingStar.TimeBetweenStarsMin 0\nFallingStar.TimeBetweenStarsMax 0\n" + added);
}

// The lengths, in frames, of the flights and of the pauses between them.
void RunStars(SceneHarness& harness, int frames, std::vector<int>& flights, std::vector<int>& pauses)
{
    const FallingStar& star = SceneOf<Duskaran>(harness).GetFallingStar();
    bool flying = star.IsFlying();
    int run = 0;
    for (int i = 0; i < frames; ++i)
    {
        harness.Frame();
        if (star.IsFlying() == flying)
        {
            ++run;
            continue;
        }
        (flying ? flights : pauses).push_back(run);
        flying = star.IsFlying();
        run = 1;
    }
}

// Duskaran or Umbrastone on its own values, faded in.
const char* const kNightScenes[] = {"Duskaran", "Umbrastone"};
std::unique_ptr<SceneHarness> LoadFadedIn(const std::string& name)
{
    auto harness = name == "Umbrastone" ? LoadNight<Umbrastone>("Umbrastone_values.txt")
                                        : LoadNight<Duskaran>("Duskaran_values.txt");
    if (harness)
        harness->Frame(90);
    return harness;
}
}

TEST_F(DuskaranTest, TheNightSkyIsDrawnFromSpaceToTheSkyBox)
{
    const struct
    {
        const char* name;
        bool umbrastone;
        int moonGroup;
    } cases[] = {{"Duskaran", false, 4}, {"Umbrastone", true, 40}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto harness = c.umbrastone ? LoadNight<Umbrastone>("Umbrastone_values.txt")
                                    : LoadNight<Duskaran>("Duskaran_values.txt");
        ASSERT_TRUE(harness);
        Duskaran& scene = SceneOf<Duskaran>(*harness);
        EXPECT_EQ(c.umbrastone ? "umbrastone.SSS" : "Duskaran.SSS", scene.GetScenePack());
        ASSERT_NE(nullptr, scene.GetStarrySky());
        ASSERT_FALSE(scene.GetStarrySky()->GetSpaceEntities().empty());
        ASSERT_FALSE(scene.GetStarrySky()->GetStarEntities().empty());
        for (Ogre::Entity* space : scene.GetStarrySky()->GetSpaceEntities())
            EXPECT_EQ(2, space->getRenderQueueGroup()) << space->getName();
        for (Ogre::Entity* stars : scene.GetStarrySky()->GetStarEntities())
            EXPECT_EQ(3, stars->getRenderQueueGroup()) << stars->getName();
        Ogre::SceneManager* sceneManager = scene.sceneManager;
        EXPECT_EQ(4, sceneManager->getEntity("Skygradient01")->getRenderQueueGroup());
        EXPECT_FALSE(FirstPassOf(sceneManager, "Skygradient01")->getDepthWriteEnabled());
        EXPECT_EQ(c.moonGroup, sceneManager->getEntity("PLANET_Moon")->getRenderQueueGroup());
        EXPECT_EQ(5, sceneManager->getEntity("Skybox01")->getRenderQueueGroup());
        Ogre::Pass* sky = FirstPassOf(sceneManager, "Skybox01");
        EXPECT_EQ(Ogre::SBF_ONE, sky->getSourceBlendFactor());
        EXPECT_EQ(Ogre::SBF_SOURCE_ALPHA, sky->getDestBlendFactor());
        ASSERT_NE(nullptr, scene.GetMoonGlow());
        EXPECT_EQ(48, scene.GetMoonGlow()->GetRenderQueueGroup());
        for (const char* sun : {"bb_Sun01", "bb_Sun02"})
        {
            Ogre::Pass* pass = FirstPassOf(sceneManager, sun);
            EXPECT_TRUE(pass->getFogOverride() && pass->getFogMode() == Ogre::FOG_NONE) << sun;
            EXPECT_EQ(Ogre::SBF_ONE, pass->getDestBlendFactor()) << sun;
        }
        harness->Frame(2);
    }
}

TEST_F(DuskaranTest, TheOpeningViewShowsBothSunsAboveTheMountains)
{
    // A sun hidden by the ridges shows neither its disc nor its flares.
    for (const char* name : kNightScenes)
    {
        SCOPED_TRACE(name);
        auto harness = LoadFadedIn(name);
        ASSERT_TRUE(harness);
        Duskaran& scene = SceneOf<Duskaran>(*harness);
        Ogre::Camera* camera = scene.GetCurrentCamera();
        for (const char* sun : {"bb_Sun01", "bb_Sun02"})
        {
            const Ogre::Vector3 centre = scene.sceneManager->getSceneNode(sun)->_getDerivedPosition();
            ASSERT_TRUE(camera->isVisible(centre)) << sun;
            const auto [x, y] = ScreenPixel(*harness, camera, centre);
            EXPECT_GT(Brightness(harness->PixelAt(x, y)), 450.0f) << sun << " at " << x << ", " << y;
        }
    }
}

TEST_F(DuskaranTest, OnlyUmbrastonesSkyRunsOnTheWallClockWithoutAValue)
{
    auto duskaran = LoadNight<Duskaran>("Duskaran_values.txt", {"TimeSpeed"});
    ASSERT_TRUE(duskaran);
    EXPECT_EQ(0.0, GetAstronomicalTime().GetClockSpeed());
    duskaran.reset();
    auto umbrastone = LoadNight<Umbrastone>("Umbrastone_values.txt", {"TimeSpeed"});
    ASSERT_TRUE(umbrastone);
    EXPECT_EQ(1.0, GetAstronomicalTime().GetClockSpeed());
    EXPECT_EQ(1.0f, umbrastone->App()->tuning.GetParameter("TimeSpeed", 0.0f).Value);
}

TEST_F(DuskaranTest, NineFlaresStandAlongTheLineFromTheSun)
{
    auto harness = LoadNight<Duskaran>("Duskaran_values.txt", {"LensFlares.Flare"});
    ASSERT_TRUE(harness);
    LensFlaresSystem* flares = SceneOf<Duskaran>(*harness).GetLensFlares();
    ASSERT_NE(nullptr, flares);
    ASSERT_EQ(9u, flares->GetFlareCount());
    EXPECT_FLOAT_EQ(1.1111112f, flares->sizeFactor);
    for (int i = 0; i < 9; ++i)
    {
        const std::string name = "LensFlares.Flare0" + std::to_string(i) + ".Position";
        EXPECT_FLOAT_EQ(0.1f * static_cast<float>(i + 1), harness->App()->tuning.GetParameter(name, -1.0f).Value)
            << name;
    }
    harness->Frame(3);
}

// With the scenes' own values the nine flares light the night sky on the
// line from the larger sun through the middle of the view, wherever in the
// view that sun stands: each flare's pixel is brighter with the flares than
// with their alphas at 0.
TEST_F(DuskaranTest, TheNineFlaresLightTheSkyOnTheLineFromTheSun)
{
    for (const char* name : kNightScenes)
    {
        SCOPED_TRACE(name);
        auto harness = LoadFadedIn(name);
        ASSERT_TRUE(harness);
        Duskaran& scene = SceneOf<Duskaran>(*harness);
        LensFlaresSystem* flares = scene.GetLensFlares();
        ASSERT_NE(nullptr, flares);
        ASSERT_EQ(9u, flares->GetFlareCount());
        // The pictures lie in a folder of the content's textures; a blank one would light a square.
        EXPECT_FALSE(harness->Log().Contains("Cannot locate resource Flares/"));
        Ogre::Camera* camera = scene.GetCurrentCamera();
        const Ogre::Vector3 sun = scene.sceneManager->getSceneNode("bb_Sun01")->_getDerivedPosition();
        for (float degrees : {4.0f, 12.0f})
        {
            SCOPED_TRACE(degrees);
            const auto alphas = [&](float alpha) {
                for (int i = 0; i < 9; ++i)
                    scene.tuning.SetParameter("LensFlares.Flare0" + std::to_string(i) + ".Alpha", alpha);
            };
            // Measured without the flares first, when the view has settled and the flares have faded in.
            alphas(0.0f);
            FramesBeside(*harness, camera, sun, degrees, 30);
            // The light of each flare's square.
            std::vector<std::pair<float, float>> spots;
            std::vector<int> reaches;
            const auto light = [&](size_t i) {
                float sum = 0.0f;
                for (int dy = -reaches[i]; dy <= reaches[i]; ++dy)
                {
                    for (int dx = -reaches[i]; dx <= reaches[i]; ++dx)
                    {
                        const int x = static_cast<int>(spots[i].first) + dx;
                        const int y = static_cast<int>(spots[i].second) + dy;
                        if (x >= 0 && y >= 0 && x < static_cast<int>(harness->Width()) &&
                            y < static_cast<int>(harness->Height()))
                            sum += Brightness(harness->PixelAt(x, y));
                    }
                }
                return sum;
            };
            std::vector<float> dark;
            for (size_t i = 0; i < flares->GetFlareCount(); ++i)
            {
                const LensFlareSprite& sprite = flares->GetSprite(i);
                ASSERT_TRUE(sprite.GetEntity()->getVisible()) << i;
                spots.emplace_back(sprite.x, sprite.y);
                reaches.push_back(std::max(1, static_cast<int>(sprite.size * sprite.scale * 0.4f)));
                dark.push_back(light(i));
            }
            alphas(0.5f);
            FramesBeside(*harness, camera, sun, degrees, 2);
            for (size_t i = 0; i < spots.size(); ++i)
                EXPECT_GT(light(i), dark[i] + 100.0f)
                    << "flare " << i << " at " << spots[i].first << ", " << spots[i].second;
        }
    }
}

// Each falling star falls through the opening view: some frame of every
// flight shows its streak as a bright line in the night sky.
TEST_F(DuskaranTest, EveryFallingStarFallsThroughTheOpeningView)
{
    MonumentScene scene;
    scene.options.width = 640;
    scene.options.height = 360;
    scene.Values("Duskaran_values.txt", {"FallingStar.Time"},
                 "FallingStar.TimeBetweenStarsMin 0\nFallingStar.TimeBetweenStarsMax 0\n");
    auto harness = scene.Load(new Duskaran());
    ASSERT_TRUE(harness);
    harness->Frame(90); // faded in
    Duskaran& duskaran = SceneOf<Duskaran>(*harness);
    const FallingStar& star = duskaran.GetFallingStar();
    Ogre::Entity* streak = duskaran.sceneManager->getEntity("FallingStar01");
    Ogre::Camera* camera = duskaran.GetCurrentCamera();
    int flights = 0;
    int seen = 0;
    // A flight counts from its start.
    bool flying = star.IsFlying();
    bool started = false;
    bool shown = false;
    for (int i = 0; i < 200; ++i)
    {
        harness->Frame();
        if (star.IsFlying() != flying)
        {
            flying = star.IsFlying();
            if (!flying && started)
            {
                ++flights;
                seen += shown ? 1 : 0;
            }
            started = flying;
            shown = false;
        }
        if (!flying || shown)
            continue;
        // The middle of the streak, and the brightest pixel about it.
        Ogre::SceneNode* node = streak->getParentSceneNode();
        const Ogre::Vector3 middle = node->_getDerivedPosition() + node->_getDerivedOrientation() *
                                                                       streak->getBoundingBox().getCenter();
        if (!camera->isVisible(middle))
            continue;
        const auto [x, y] = ScreenPixel(*harness, camera, middle);
        float brightest = 0.0f;
        for (unsigned dy = 0; dy < 3; ++dy)
        {
            for (unsigned dx = 0; dx < 3; ++dx)
            {
                if (x + dx >= 1 && y + dy >= 1 && x + dx <= harness->Width() && y + dy <= harness->Height())
                    brightest = std::max(brightest, Brightness(harness->PixelAt(x + dx - 1, y + dy - 1)));
            }
        }
        shown = brightest > 250.0f;
    }
    ASSERT_GE(flights, 4);
    EXPECT_EQ(flights, seen);
}

TEST_F(DuskaranTest, TheMoonGlowLightsThePixelsAroundTheMoon)
{
    auto harness = LoadNight<Duskaran>("Duskaran_values.txt");
    ASSERT_TRUE(harness);
    Duskaran& scene = SceneOf<Duskaran>(*harness);
    harness->Frame(90); // faded in
    // The moon alone before a black sky, in the middle of the view.
    for (const auto& [name, object] : scene.sceneManager->getMovableObjects("Entity"))
        object->setVisible(name == "PLANET_Moon");
    Ogre::Entity* moon = scene.sceneManager->getEntity("PLANET_Moon");
    Ogre::Camera* camera = scene.GetCurrentCamera();
    harness->Frame();
    camera->getParentSceneNode()->lookAt(moon->getParentSceneNode()->_getDerivedPosition(), Ogre::Node::TS_WORLD,
                                         Ogre::Vector3::NEGATIVE_UNIT_Z);
    harness->Frame();
    // The moon's mesh is a sphere of radius 1 on its node, whose bounds are infinite.
    Ogre::SceneNode* node = moon->getParentSceneNode();
    const Ogre::Vector3 centre = node->_getDerivedPosition();
    const auto [cx, cy] = ScreenPixel(*harness, camera, centre);
    const auto [ex, ey] =
        ScreenPixel(*harness, camera, centre + camera->getDerivedRight() * node->_getDerivedScale().x);
    const int radius = std::abs(static_cast<int>(ex) - static_cast<int>(cx)) + 2;
    const auto ring = [&, cx = cx, cy = cy]() {
        float sum = 0.0f;
        for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
            sum += Brightness(harness->PixelAt(cx + dx * radius, cy + dy * radius));
        return sum;
    };
    ASSERT_LT(cx + radius, harness->Width());
    ASSERT_LT(cy + radius, harness->Height());
    const float glowing = ring();
    scene.tuning.SetParameter("Glow.NumAdds", 0.0f);
    harness->Frame();
    EXPECT_GT(glowing, ring() + 20.0f);
}

// The glow picture follows the camera of each display window: a frame draws
// it once for every window it renders, no more.
TEST_F(DuskaranTest, AFrameDrawsTheMoonGlowOncePerWindow)
{
    for (const int windows : {1, 2})
    {
        SCOPED_TRACE(windows);
        MonumentScene scene;
        scene.options.windows = windows;
        scene.Values("Duskaran_values.txt");
        auto harness = scene.Load(new Duskaran());
        ASSERT_TRUE(harness);
        CGlowManual* glow = SceneOf<Duskaran>(*harness).GetMoonGlow();
        ASSERT_NE(nullptr, glow);
        int draws = 0;
        glow->AddGlowRenderFunction([&draws] { ++draws; });
        harness->Frame(3);
        EXPECT_EQ(3 * windows, draws);
    }
}

TEST_F(DuskaranTest, FallingStarsFlyAboutASecondAndFollowEachOther)
{
    auto harness = LoadStars("FallingStar.Speed -2\n");
    ASSERT_TRUE(harness);
    std::vector<int> flights;
    std::vector<int> pauses;
    RunStars(*harness, 140, flights, pauses);
    ASSERT_GE(flights.size(), 3u);
    for (int frames : flights)
        EXPECT_NEAR(1.05, frames / 30.0, 1.0 / 30.0 + 1e-6);
    for (size_t i = 1; i < pauses.size(); ++i)
        EXPECT_EQ(1, pauses[i]) << "the next star starts the frame after";
}

TEST_F(DuskaranTest, AStarOfSpeedZeroNeverEndsItsFlight)
{
    auto harness = LoadStars("FallingStar.Speed 0\n");
    ASSERT_TRUE(harness);
    std::vector<int> flights;
    std::vector<int> pauses;
    RunStars(*harness, 200, flights, pauses);
    EXPECT_TRUE(flights.empty());
    EXPECT_TRUE(SceneOf<Duskaran>(*harness).GetFallingStar().IsFlying());
}

TEST_F(DuskaranTest, EqualTiltBoundsTiltEitherWayAboutEqually)
{
    auto harness = LoadStars("FallingStar.Speed -90\nFallingStar.AngleDispersionMin 10\n"
                             "FallingStar.AngleDispersionMax 10\n");
    ASSERT_TRUE(harness);
    const FallingStar& star = SceneOf<Duskaran>(*harness).GetFallingStar();
    int up = 0;
    int down = 0;
    bool wasFlying = false;
    for (int i = 0; i < 600; ++i)
    {
        harness->Frame();
        if (star.IsFlying() && !wasFlying)
        {
            const Ogre::Quaternion tilt = star.GetNode()->getInitialOrientation();
            const float degrees = 2.0f * std::atan2(tilt.z, tilt.w) * 57.29578f;
            EXPECT_NEAR(10.0f, std::fabs(degrees), 0.01f);
            (degrees > 0.0f ? up : down)++;
        }
        wasFlying = star.IsFlying();
    }
    ASSERT_GT(up + down, 150);
    EXPECT_GT(up, (up + down) / 3);
    EXPECT_GT(down, (up + down) / 3);
}

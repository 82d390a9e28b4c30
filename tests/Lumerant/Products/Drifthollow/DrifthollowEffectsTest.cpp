// The village's snow, firework set-up, birds and sounds as the scene makes
// them from its kit.
#include "VillageHarness.h"
#include "Drifthollow/Drifthollow/Drifthollow.h"

#include <Boid.h>
#include <BoidArea.h>
#include <CGlobalTimer.h>
#include <DebugLines.h>
#include <HostTestTools.h>
#include <Object.h>
#include <ObjectManager.h>
#include <SceneGraphUtil.h>
#include <OgreBASSSound.h>
#include <SceneHarness.h>
#include <TestPaths.h>
#include <TestRerun.h>
#include <sound/WaveCapture.h>

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <numeric>
#include <regex>
#include <string>

namespace
{
// Plays the named node's animation once from the frame on (its mesh's
// object, of the same name, comes after it).
void PlayFrom(const char* name, float frame)
{
    const std::vector<Object*> found = ObjectManager::getSingleton().FindObjects(std::regex(name));
    ASSERT_FALSE(found.empty()) << name;
    Object* object = found.front();
    object->StartAnimation(object->GetAnimationStart(), object->GetAnimationEnd(),
                           frame * object->GetFrameDuration() * 1000.0f, 1.0f, 1, true, false);
}

int Picks(const Drifthollow& scene, Drifthollow::SoundList list)
{
    const std::vector<int>& counts = scene.GetSoundList(list).m_UseCounts;
    return std::accumulate(counts.begin(), counts.end(), 0);
}
}

TEST(DrifthollowEffectsTest, SnowFallsInACubeAroundTheCameraDrawnWithItsOwnMaterial)
{
    auto harness = LoadVillage();
    ASSERT_TRUE(harness);
    harness->Frame(3);
    Drifthollow& scene = Village(*harness);
    Drifthollow3D::SnowParticleSystem& snow = scene.GetSnow();
    ASSERT_FALSE(snow.particles.empty()) << "twenty seconds of snow fall before the first frame";
    EXPECT_LE(snow.particles.size(), 10000u);
    ASSERT_NE(snow.renderer.GetEntity(), nullptr);
    EXPECT_EQ(snow.renderer.GetEntity()->getSubEntity(0)->getMaterialName(), "XRSnow");
    // Every flake is drawn inside the cube (widened by the sideways sway).
    const float width = scene.GetParameter("Snow.WindowWidth", 0.0f);
    const float sway = scene.GetParameter("Snow.ParticleNoiseMoveStrength_x", 0.0f);
    const Ogre::Vector3 centre = snow.camera->getDerivedPosition();
    for (const TWindowParticle& flake : snow.particles)
    {
        const Ogre::Vector3 offset = flake.position - centre;
        EXPECT_LE(std::abs(offset.x), width / 2.0f + sway + 1.0f);
        EXPECT_LE(std::abs(offset.y), width / 2.0f + sway + 1.0f);
        EXPECT_LE(std::abs(offset.z), width / 2.0f + 1.0f);
    }
}

namespace
{
// A bright spot of the picture: its size in pixels and how many it lit.
struct Spot
{
    unsigned width = 0;
    unsigned height = 0;
    int pixels = 0;
};

// The spots (4-connected) in the rows above the given one whose pixels are
// brighter than the value on every channel's sum.
std::vector<Spot> BrightSpots(const SceneHarness& harness, unsigned rows, int brightness)
{
    const unsigned width = harness.Width();
    const auto bright = [&](unsigned x, unsigned y) {
        const uint32_t rgb = harness.PixelAt(x, y);
        return static_cast<int>((rgb >> 16 & 0xFF) + (rgb >> 8 & 0xFF) + (rgb & 0xFF)) > brightness;
    };
    std::vector<bool> seen(static_cast<size_t>(width) * rows);
    std::vector<Spot> spots;
    for (unsigned y = 0; y < rows; ++y)
        for (unsigned x = 0; x < width; ++x)
        {
            if (seen[y * width + x] || !bright(x, y))
                continue;
            unsigned left = x, right = x, top = y, bottom = y;
            Spot spot;
            std::vector<std::pair<unsigned, unsigned>> open = {{x, y}};
            seen[y * width + x] = true;
            while (!open.empty())
            {
                const auto [px, py] = open.back();
                open.pop_back();
                ++spot.pixels;
                left = std::min(left, px);
                right = std::max(right, px);
                top = std::min(top, py);
                bottom = std::max(bottom, py);
                const std::pair<int, int> steps[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
                for (const auto& [dx, dy] : steps)
                {
                    const int nx = static_cast<int>(px) + dx;
                    const int ny = static_cast<int>(py) + dy;
                    if (nx < 0 || ny < 0 || nx >= static_cast<int>(width) || ny >= static_cast<int>(rows))
                        continue;
                    const size_t at = static_cast<size_t>(ny) * width + static_cast<size_t>(nx);
                    if (seen[at] || !bright(static_cast<unsigned>(nx), static_cast<unsigned>(ny)))
                        continue;
                    seen[at] = true;
                    open.emplace_back(nx, ny);
                }
            }
            spot.width = right - left + 1;
            spot.height = bottom - top + 1;
            spots.push_back(spot);
        }
    return spots;
}
}

// The night sky's stars are points, not soft blocks that read as flakes
// right before the camera: in a wide window and in a tall one, every bright
// spot of the sky (the snow hidden) is a few pixels across either way.
TEST(DrifthollowEffectsTest, TheSkysStarsArePointsInAnyWindow)
{
    const std::pair<unsigned, unsigned> sizes[] = {{640, 360}, {360, 640}};
    for (const auto& [width, height] : sizes)
    {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        SceneHarnessOptions options;
        options.width = width;
        options.height = height;
        options.options["EnableFireworks"] = "False";
        // Past the first camera's fade-in.
        options.step = 0.5f;
        auto harness = LoadVillage(options);
        ASSERT_TRUE(harness);
        harness->Frame();
        Ogre::Entity* snow = Village(*harness).GetSnow().renderer.GetEntity();
        ASSERT_NE(snow, nullptr);
        snow->setVisible(false);
        harness->Frame(4);
        // The first camera shows the sky over the top fifth of the window.
        // The sky there sums to about 110 over its channels.
        const std::vector<Spot> stars = BrightSpots(*harness, height / 5, 220);
        EXPECT_GE(stars.size(), 1u) << "stars shine";
        for (const Spot& star : stars)
        {
            EXPECT_LE(star.width, 5u) << star.width << " x " << star.height;
            EXPECT_LE(star.height, 5u) << star.width << " x " << star.height;
        }
    }
}

// The chimneys smoke unless the option is exactly "False"; switched off, the
// smoke cards are neither dressed, waved nor drawn. The option is read once, as the village is made.
TEST(DrifthollowEffectsTest, ChimneySmokeWavesUnlessItsOptionSwitchesItOff)
{
    const struct
    {
        const char* value; // null: no option
        bool smoke;
    } cases[] = {{nullptr, true}, {"True", true}, {"false", true}, {"False", false}};
    for (const auto& row : cases)
    {
        SCOPED_TRACE(row.value ? row.value : "(none)");
        SceneHarnessOptions options;
        options.options["EnableFireworks"] = "False";
        if (row.value)
            options.options["EnableSmoke"] = row.value;
        auto harness = LoadVillage(options);
        ASSERT_TRUE(harness);
        Drifthollow& scene = Village(*harness);
        EXPECT_EQ(row.smoke, scene.IsSmokeEnabled());
        const std::vector<Ogre::Entity*> smokes = FindEntities("bb_Smoke.*", scene.sceneManager);
        ASSERT_EQ(3u, smokes.size()) << "one a chimney";
        harness->Frame(3);
        for (Ogre::Entity* smoke : smokes)
        {
            SCOPED_TRACE(smoke->getName());
            EXPECT_EQ(row.smoke, smoke->getVisible());
            EXPECT_EQ(row.smoke, smoke->getSubEntity(0)->getMaterialName() != "Smoke 01") << "its own material";
            const auto modifiers = std::count_if(
                scene.nodeModifiers.begin(), scene.nodeModifiers.end(),
                [smoke](const auto& entry) { return entry.first == smoke->getParentSceneNode(); });
            EXPECT_EQ(row.smoke ? 1 : 0, modifiers) << "its wave";
        }
    }
}

TEST(DrifthollowEffectsTest, TheHardwareGroupChoosesTheFireworkQuality)
{
    // The kit's qualities differ in rockets at once: High 5, Medium 4, Low 3.
    const struct
    {
        std::map<std::string, std::string> options;
        int rockets;
    } cases[] = {{{}, 5}, {{{"HardwareGroup", "1"}}, 5}, {{{"HardwareGroup", "2"}}, 3}, {{{"HardwareGroup", "0"}}, 4}};
    for (const auto& c : cases)
    {
        SceneHarnessOptions options;
        options.options = c.options;
        auto harness = LoadVillage(options);
        ASSERT_TRUE(harness);
        CFireWork& firework = Village(*harness).GetFireWork();
        ASSERT_TRUE(firework.IsInitialised());
        EXPECT_EQ(firework.GetParameters().MaxRocketsAtOnce, c.rockets);
        EXPECT_EQ(firework.GetRockets().size(), static_cast<size_t>(c.rockets));
        EXPECT_EQ(firework.GetExplosionTypes().size(), 15u);
        EXPECT_FALSE(harness->App()->sceneManager->getEntity("Rocket01")->isVisible());
    }
}

TEST(DrifthollowEffectsTest, BirdsKeepTheirFireworkDistanceWhileABurstBurns)
{
    SceneHarnessOptions options;
    options.options["EnableBoids"] = "True";
    auto harness = LoadVillage(options);
    ASSERT_TRUE(harness);
    Drifthollow& scene = Village(*harness);
    ASSERT_NE(scene.GetBoids(), nullptr);
    EXPECT_EQ(scene.CurrentBirdRadius(), 120.0f);
    CFireWork& firework = scene.GetFireWork();
    CGlobalTimer& timer = CGlobalTimer::getSingleton();
    for (int frame = 0; frame < 30 * 30 && firework.GetActiveExplosionCount() == 0; ++frame)
    {
        timer.total += 1.0 / 30.0;
        timer.delta = 1.0f / 30.0f;
        firework.SetEnabled(true);
        firework.Update(false);
    }
    ASSERT_GT(firework.GetActiveExplosionCount(), 0);
    EXPECT_EQ(scene.CurrentBirdRadius(), 400.0f);
    harness->Frame();
    if (firework.GetActiveExplosionCount() > 0)
        for (const auto& boid : scene.GetBoids()->GetBoids())
            EXPECT_EQ(boid->m_SeparationRadius, 400.0f);
    // Burnt out, the tuned radius comes back the frame after.
    for (int frame = 0; frame < 30 * 30 && firework.GetActiveExplosionCount() > 0; ++frame)
        harness->Frame();
    ASSERT_EQ(firework.GetActiveExplosionCount(), 0);
    harness->Frame();
    for (const auto& boid : scene.GetBoids()->GetBoids())
        EXPECT_EQ(boid->m_SeparationRadius, 120.0f);
}

TEST(DrifthollowEffectsTest, TheBirdsBoxIsDrawnForDebuggingOnlyWhileItsKeyIsOn)
{
    SceneHarnessOptions options;
    options.options["EnableBoids"] = "True";
    auto harness = LoadVillage(options);
    ASSERT_TRUE(harness);
    Drifthollow& scene = Village(*harness);
    ASSERT_NE(scene.GetBoids(), nullptr);
    DebugLines& lines = DebugLines::Shared();
    lines.Clear();
    harness->Frame();
    EXPECT_TRUE(lines.GetSegments().empty());
    scene.tuning.SetParameter("Boids.RenderAreaBoundingBox", 1.0f);
    harness->Frame();
    EXPECT_EQ(lines.GetSegments().size(), 12u) << "the box's edges";
    scene.tuning.SetParameter("Boids.RenderAreaBoundingBox", 0.0f);
    lines.Clear();
    harness->Frame();
    EXPECT_TRUE(lines.GetSegments().empty());
}

TEST(DrifthollowEffectsTest, TheSoundsFillTheirListsAndGroupsAndTakeTheVolume)
{
    // Recording needs a process whose audio library has not started.
    if (TestRerun::InANewProcess())
        return;
    SceneHarnessOptions options;
    options.recordSound = true;
    options.options["EnableBoids"] = "False";
    auto harness = LoadVillage(options);
    ASSERT_TRUE(harness);
    Drifthollow& scene = Village(*harness);
    const std::vector<CRandomSoundGroup*> groups = scene.getSoundGroups();
    ASSERT_EQ(groups.size(), 3u);
    // Skis, dogs, birds; without boids the birds sing at their dummy.
    EXPECT_EQ(groups[0]->m_sounds.m_Items.size(), 3u);
    EXPECT_EQ(groups[1]->m_sounds.m_Items.size(), 2u);
    EXPECT_EQ(groups[1]->m_positions.m_Items.size(), 2u);
    EXPECT_EQ(groups[2]->m_sounds.m_Items.size(), 4u);
    ASSERT_EQ(groups[2]->m_positions.m_Items.size(), 1u);
    EXPECT_EQ(groups[2]->m_positions.m_Items[0]->getName(), "Dummy_birdsound01");
    ASSERT_NE(scene.music, nullptr);
    EXPECT_EQ(scene.sounds.size(), 2u) << "wind and bells";

    using List = Drifthollow::SoundList;
    const std::pair<List, size_t> lists[] = {
        {List::Launch, 5},      {List::Explosion1, 2},  {List::Explosion2, 2}, {List::Explosion3, 2},
        {List::DoorOpening, 2}, {List::DoorClosing, 2}, {List::Knocking, 2},   {List::Keys, 2}};
    for (const auto& [list, size] : lists)
        EXPECT_EQ(scene.GetSoundList(list).m_Items.size(), size) << static_cast<int>(list);
    scene.setSoundsVolume(0.25f);
    for (const auto& [list, size] : lists)
        for (OgreBASS::CSound* sound : scene.GetSoundList(list).m_Items)
            EXPECT_NEAR(sound->GetVolume(), 0.25f, 1e-3f) << static_cast<int>(list);
    harness->Frame(5);
}

TEST(DrifthollowEffectsTest, DoorsAndTheVillagersHandPickTheirSoundsAtTheirFramesSilentlyWhileSoundsAreOff)
{
    if (TestRerun::InANewProcess())
        return;
    SceneHarnessOptions options;
    options.recordSound = true;
    options.options["EnableFireworks"] = "False";
    auto harness = LoadVillage(options);
    ASSERT_TRUE(harness);
    Drifthollow& scene = Village(*harness);
    scene.enableMusic(false);
    scene.enableSounds(false);
    using List = Drifthollow::SoundList;
    const List lists[] = {List::DoorOpening, List::DoorClosing, List::Keys, List::Knocking};
    const auto picks = [&scene, &lists] {
        std::vector<int> counts;
        for (List list : lists)
            counts.push_back(Picks(scene, list));
        return counts;
    };

    // The door swings open at frame 1 and shuts at frame 11; the hand holds
    // the keys at frame 176 and knocks at frame 240.
    PlayFrom("Door01", 0.0f);
    PlayFrom("Unit_m01_Bip01 R Hand", 170.0f);
    harness->Frame(18);
    EXPECT_EQ(picks(), (std::vector<int>{1, 1, 1, 0}));
    harness->Frame(60);
    EXPECT_EQ(picks(), (std::vector<int>{1, 1, 1, 1}));
    for (List list : lists)
        for (OgreBASS::CSound* sound : scene.GetSoundList(list).m_Items)
            EXPECT_FALSE(sound->IsPlaying()) << static_cast<int>(list);
    EXPECT_TRUE(Signal::LoudSegments(harness->RecordedSamples()).empty());

    // The swing's sound stands where the door does.
    const CRandomSelector<OgreBASS::CSound*>& opening = scene.GetSoundList(List::DoorOpening);
    ASSERT_GE(opening.m_LastIndex, 0);
    const Ogre::Vector3 door = scene.sceneManager->getSceneNode("Door01")->_getDerivedPosition();
    EXPECT_LT(opening.m_Items[static_cast<size_t>(opening.m_LastIndex)]->Get3DPosition().distance(door), 1.0f);
}

TEST(DrifthollowEffectsTest, TheKitsDoorAndHandPlayOnTheirOwnAndSoundAtTheirFrames)
{
    if (TestRerun::InANewProcess())
        return;
    // Nothing but the village's own script plays the door and the hand: ten
    // seconds bring the door round many times and the hand to its keys and
    // its knock.
    SceneHarnessOptions options;
    options.recordSound = true;
    options.options["EnableFireworks"] = "False";
    options.step = 0.25f;
    auto harness = LoadVillage(options);
    ASSERT_TRUE(harness);
    Drifthollow& scene = Village(*harness);
    harness->Frame(40);
    using List = Drifthollow::SoundList;
    for (List list : {List::DoorOpening, List::DoorClosing, List::Keys, List::Knocking})
        EXPECT_GT(Picks(scene, list), 0) << static_cast<int>(list);
    EXPECT_GE(Picks(scene, List::DoorOpening), 5) << "the door swings every half second";
}

TEST(DrifthollowEffectsTest, TheSkisSoundAtTheSkatersBlades)
{
    if (TestRerun::InANewProcess())
        return;
    SceneHarnessOptions options;
    options.recordSound = true;
    auto harness = LoadVillage(options);
    ASSERT_TRUE(harness);
    const std::vector<CRandomSoundGroup*> groups = Village(*harness).getSoundGroups();
    ASSERT_EQ(groups.size(), 3u);
    ASSERT_EQ(groups[0]->m_positions.m_Items.size(), 1u);
    EXPECT_EQ(groups[0]->m_positions.m_Items[0]->getName(), "Unit_s01_skate01");
}

// The night cottage on its kit under the harness: the family base's render
// groups, flames, options, rope and boat, water, the barking dog, the
// people's projected shadows, and Morrowick's flock.
#include "CottageScene.h"
#include "Lumerant/TestSupport/KitCopies.h"

#include "Cottage/Morrowick/Morrowick.h"

#include "Common/Boids/BirdFlock.h"
#include "Common/Starry Sky/StarrySky.h"

#include <Boid.h>

#include <OgreBASSSound.h>
#include <UnitController.h>
#include <UnitsWithoutTexture.h>

#include <OgreEntity.h>
#include <OgreHardwarePixelBuffer.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>
#include <OgreTextureUnitState.h>

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
Morrowick& MorrowickSceneOf(const SceneHarness& harness)
{
    return *static_cast<Morrowick*>(harness.App());
}

Ogre::Entity* EntityOf(const SceneHarness& harness, const std::string& name)
{
    return MorrowickSceneOf(harness).sceneManager->getEntity(name);
}

// Morrowick with its water at hand, to draw the reflection again.
class MirroringMorrowick : public Morrowick
{
public:
    WatermillWater& Water() { return m_water; }
};

// Morrowick whose water draws its reflection whole, as if another surface showed it.
class WholeReflectionMorrowick : public MirroringMorrowick
{
public:
    void InitWater() override
    {
        MirroringMorrowick::InitWater();
        m_water.SetReflectionShownByWaterOnly(false);
    }
};

// A render texture's pixels, four bytes (RGBA) each.
std::vector<uint8_t> PixelsOf(const Ogre::TexturePtr& texture)
{
    Ogre::HardwarePixelBufferSharedPtr buffer = texture->getBuffer();
    std::vector<uint8_t> bytes(buffer->getWidth() * buffer->getHeight() * 4);
    buffer->blitToMemory(Ogre::PixelBox(buffer->getWidth(), buffer->getHeight(), 1, Ogre::PF_BYTE_RGBA, bytes.data()));
    return bytes;
}

// The grey levels of a render texture (its red channel).
std::vector<int> GreyOf(const Ogre::TexturePtr& texture)
{
    const std::vector<uint8_t> bytes = PixelsOf(texture);
    std::vector<int> grey;
    for (size_t i = 0; i < bytes.size(); i += 4)
        grey.push_back(bytes[i]);
    return grey;
}

// The shadow colour and the process-wide clip planes are read once per process: each test starts afresh.
class MorrowickSceneTest : public ::testing::Test
{
protected:
    void SetUp() override { ForgetValuesReadOncePerProcess(); }
    void TearDown() override { ForgetValuesReadOncePerProcess(); }
};

TEST_F(MorrowickSceneTest, SkyBoatWaterFlamesGlassAndHalosDrawInTheirGroups)
{
    auto harness = MorrowickScene().Load(new Morrowick());
    ASSERT_TRUE(harness);
    const struct
    {
        const char* entity;
        int group;
        int priority;
    } cases[] = {{"Moon01", 40, 101}, {"Skygradient01", 40, 100}, {"Hull_waterclip01", 51, -1},
                 {"Water01", 52, -1},  {"bb_Candle_flame01", 55, -1}, {"Lamp_glass01", 60, -1},
                 {"bb2_Lamp_Halo01", 61, -1}};
    const nlohmann::json entities = harness->Dump()["entities"];
    for (const auto& c : cases)
    {
        EXPECT_EQ(entities[c.entity]["renderQueue"], c.group) << c.entity;
        if (c.priority >= 0)
        {
            EXPECT_EQ(entities[c.entity]["renderQueuePriority"], c.priority) << c.entity;
        }
    }
    // The water clip writes depth only, the lamp glass reflects.
    Ogre::Pass* clip = EntityOf(*harness, "Hull_waterclip01")->getSubEntity(0)->getMaterial()->getTechnique(0)->getPass(0);
    EXPECT_FALSE(clip->getColourWriteEnabled());
    Ogre::Pass* glass = EntityOf(*harness, "Lamp_glass01")->getSubEntity(0)->getMaterial()->getTechnique(0)->getPass(0);
    ASSERT_TRUE(glass->hasFragmentProgram());
    EXPECT_NE(glass->getFragmentProgramParameters()->_findNamedConstantDefinition("fresnelParams"), nullptr);
    // Hidden: what only shades, and the shadow box.
    EXPECT_FALSE(EntityOf(*harness, "Landscape_shadow01")->isVisible());
    EXPECT_FALSE(EntityOf(*harness, "Shadow_Box01")->isVisible());
    // The water reflects the moon and the sky and shows the rock below it.
    const WatermillWater& water = MorrowickSceneOf(*harness).GetWater();
    EXPECT_NE(std::find(water.skyObjects.begin(), water.skyObjects.end(), EntityOf(*harness, "Moon01")),
              water.skyObjects.end());
    EXPECT_NE(std::find(water.underwaterObjects.begin(), water.underwaterObjects.end(),
                        EntityOf(*harness, "Underwater_Rock01")),
              water.underwaterObjects.end());
    EXPECT_NE(MorrowickSceneOf(*harness).GetStarrySky(), nullptr);
}

TEST_F(MorrowickSceneTest, StarsShineInTheNightSky)
{
    WalkScene scene = MorrowickScene();
    // Stars are a pixel or two across: the program's own size.
    scene.options.width = 1280;
    scene.options.height = 720;
    auto harness = scene.Load(new Morrowick());
    ASSERT_TRUE(harness);
    // Only the stars are bright up there once the moon is gone.
    EntityOf(*harness, "Moon01")->setVisible(false);
    harness->Frame(3);
    int bright = 0;
    for (unsigned int y = 0; y < harness->Height() / 4; ++y)
    {
        for (unsigned int x = 0; x < harness->Width(); ++x)
        {
            const uint32_t rgb = harness->PixelAt(x, y);
            bright += std::max({rgb >> 16 & 0xff, rgb >> 8 & 0xff, rgb & 0xff}) > 60u;
        }
    }
    EXPECT_GT(bright, 20);
}

TEST_F(MorrowickSceneTest, TheWaterMirrorsOnlyTheSpaceSphereThatHidesTheOthersForTheSamePicture)
{
    auto* scene = new MirroringMorrowick();
    auto harness = MorrowickScene().Load(scene);
    ASSERT_TRUE(harness);
    harness->Frame(2);
    const std::vector<Ogre::Entity*>& spheres = scene->GetStarrySky()->GetSpaceEntities();
    ASSERT_EQ(spheres.size(), 3u);
    WatermillWater& water = scene->Water();
    for (Ogre::Entity* sphere : spheres)
        EXPECT_EQ(std::count(water.skyObjects.begin(), water.skyObjects.end(), sphere), sphere == spheres.back())
            << sphere->getName();

    // The spheres inside it, drawn first, leave no trace in the reflection.
    const uint64_t draws = water.GetReflectionDraws();
    water.Update();
    const std::vector<uint8_t> mirrored = PixelsOf(water.GetReflectionTexture());
    water.skyObjects.insert(water.skyObjects.begin(), spheres.begin(), spheres.end() - 1);
    water.Update();
    ASSERT_EQ(water.GetReflectionDraws(), draws + 2);
    bool lit = false;
    for (size_t i = 0; i < mirrored.size(); i += 4)
        lit = lit || mirrored[i] > 0 || mirrored[i + 1] > 0 || mirrored[i + 2] > 0;
    EXPECT_TRUE(lit);
    EXPECT_EQ(PixelsOf(water.GetReflectionTexture()), mirrored);
}

TEST_F(MorrowickSceneTest, TheReflectionIsDrawnOnlyWhereTheWaterReadsItForTheSamePicture)
{
    std::vector<uint8_t> pictures[2];
    for (bool whole : {false, true})
    {
        MirroringMorrowick* scene = whole ? new WholeReflectionMorrowick() : new MirroringMorrowick();
        auto harness = MorrowickScene().Load(scene);
        ASSERT_TRUE(harness);
        harness->Frame(3);
        pictures[whole] = harness->Pixels();
        if (whole)
            continue;
        // What lies beyond the water's reach is not drawn into its mirror.
        WatermillWater& water = scene->Water();
        const auto blackTexels = [&water] {
            water.Update();
            const std::vector<uint8_t> texels = PixelsOf(water.GetReflectionTexture());
            size_t black = 0;
            for (size_t i = 0; i < texels.size(); i += 4)
                black += texels[i] == 0 && texels[i + 1] == 0 && texels[i + 2] == 0;
            return black;
        };
        const size_t unread = blackTexels();
        water.SetReflectionShownByWaterOnly(false);
        EXPECT_GT(unread, blackTexels());
    }
    // The software renderer differs by one level here and there from one load to the next.
    int most = 0;
    for (size_t i = 0; i < pictures[0].size(); ++i)
        most = std::max(most, std::abs(int(pictures[0][i]) - int(pictures[1][i])));
    EXPECT_LE(most, 1);
}

TEST_F(MorrowickSceneTest, TheFlameStartsAtAFrameOfItsOwnAndPlaysAtARateInRange)
{
    auto harness = MorrowickScene().Load(new Morrowick());
    ASSERT_TRUE(harness);
    Ogre::Entity* flame = EntityOf(*harness, "bb_Candle_flame01");
    EXPECT_EQ(flame->getSubEntity(0)->getMaterialName(), "bb_Candle_flame01_material");
    Ogre::TextureUnitState* unit = flame->getSubEntity(0)->getMaterial()->getTechnique(0)->getPass(0)->getTextureUnitState(0);
    const int frames = static_cast<int>(unit->getNumFrames());
    ASSERT_EQ(frames, 6);
    // n frames in n / fps seconds, fps from 20 to 30.
    EXPECT_GT(unit->getAnimationDuration(), frames / 30.0f - 1e-4f);
    EXPECT_LE(unit->getAnimationDuration(), frames / 20.0f + 1e-4f);
    // The first frame is one of the flipbook's own.
    const std::string first = unit->getFrameTextureName(0);
    EXPECT_EQ(first.rfind("Cottage_flame_", 0), 0u) << first;
}

TEST_F(MorrowickSceneTest, ShadowsAreOnOnlyWhenTheOptionSaysSo)
{
    const struct
    {
        const char* value;
        bool on;
    } cases[] = {{nullptr, false}, {"false", false}, {"bogus", false}, {"true", true}, {"yes", true}};
    for (const auto& c : cases)
    {
        ForgetValuesReadOncePerProcess();
        WalkScene scene = MorrowickScene();
        if (c.value)
            scene.Option("EnableShadows", c.value);
        auto harness = scene.Load(new Morrowick());
        ASSERT_TRUE(harness);
        Morrowick& morrowick = MorrowickSceneOf(*harness);
        EXPECT_EQ(morrowick.AreUnitShadowsEnabled(), c.on) << (c.value ? c.value : "(none)");
        // Two people and two ropes cast, whether or not the shadows are drawn.
        EXPECT_EQ(morrowick.GetShadowCasters().size(), 4u);
        EXPECT_EQ(morrowick.GetShadowPass() != nullptr, c.on);
        EXPECT_EQ(morrowick.sceneManager->hasEntity("Landscape01_shadow"), c.on);
    }
}

TEST_F(MorrowickSceneTest, ARopeWithoutStrengthStaysStillWhileABoatAxisOnceOnStaysOn)
{
    auto harness = MorrowickScene().Values({"RopeRotation.Strength"}, "RopeRotation.Strength 0\n").Load(new Morrowick());
    ASSERT_TRUE(harness);
    Morrowick& scene = MorrowickSceneOf(*harness);
    ASSERT_NE(scene.GetRopeRotation(), nullptr);
    EXPECT_FALSE(scene.GetRopeRotation()->m_EnabledX);
    scene.tuning.SetParameter("RopeRotation.Strength", 0.2f);
    EXPECT_TRUE(scene.GetRopeRotation()->m_EnabledX);

    ASSERT_EQ(scene.GetBoat().GetRotations().size(), 1u);
    const CNoiseRotation& boat = *scene.GetBoat().GetRotations()[0];
    EXPECT_TRUE(boat.m_EnabledX);
    scene.tuning.SetParameter("Boat.Noise.Rotation.Strength.x", 0.0f);
    EXPECT_TRUE(boat.m_EnabledX);
    EXPECT_FALSE(boat.m_EnabledZ);
}

TEST_F(MorrowickSceneTest, EveryDisplayWindowUpdatesTheWater)
{
    for (int windows : {1, 2})
    {
        WalkScene scene = MorrowickScene();
        scene.options.windows = windows;
        auto harness = scene.Load(new Morrowick());
        ASSERT_TRUE(harness);
        const int before = MorrowickSceneOf(*harness).GetWaterUpdates();
        harness->Frame(3);
        EXPECT_EQ(MorrowickSceneOf(*harness).GetWaterUpdates() - before, 3 * windows) << windows;
    }
}

TEST_F(MorrowickSceneTest, TheDogBarksWithItsJawOnlyWhileItStands)
{
    for (bool standing : {true, false})
    {
        auto harness = MorrowickScene().Load(new Morrowick());
        ASSERT_TRUE(harness);
        Morrowick& scene = MorrowickSceneOf(*harness);
        ASSERT_NE(scene.GetDogSound(), nullptr);
        scene.enableSounds(true);
        EntityOf(*harness, "Dog_stand")->setVisible(standing);
        // Frame 420 of the jaw's animation is 14 s in.
        harness->Frame(30 * 14 - 10);
        EXPECT_FALSE(scene.GetDogSound()->IsPlaying());
        harness->Frame(20);
        EXPECT_EQ(scene.GetDogSound()->IsPlaying(), standing) << standing;
    }
}

// The dog barks three times, one bark at each of its jaw's three frames
// (420, 436 and 452 at 30 frames a second), each starting the bark afresh:
// before every frame the bark is wound on, and a frame that barks winds it back.
TEST_F(MorrowickSceneTest, TheDogBarksOneByOne)
{
    auto harness = MorrowickScene().Load(new Morrowick());
    ASSERT_TRUE(harness);
    Morrowick& scene = MorrowickSceneOf(*harness);
    OgreBASS::CSound* bark = scene.GetDogSound();
    ASSERT_NE(bark, nullptr);
    scene.enableSounds(true);
    harness->Frame(410);
    std::vector<int> barks;
    for (int frame = 411; frame <= 470; ++frame)
    {
        bark->SetPosition(1.0f);
        harness->Frame();
        if (bark->GetPosition() < 0.9f)
            barks.push_back(frame);
    }
    ASSERT_EQ(3u, barks.size()) << ::testing::PrintToString(barks);
    EXPECT_NEAR(420, barks[0], 1);
    EXPECT_EQ(16, barks[1] - barks[0]);
    EXPECT_EQ(16, barks[2] - barks[1]);
}

// Without its music and bark files the cottage runs silent: no music, no
// dog sound, no message about either, and the jaw's bark times pass quietly.
TEST_F(MorrowickSceneTest, MissingSoundFilesAreSkipped)
{
    WalkScene cottage = MorrowickScene();
    cottage.kit = CopyKitWithout(SceneKits::FolderOf("MorrowickWallpaper"), "Morrowick.SSS", {},
                                 {"Sounds/music01.ogg", "Sounds/Dog_Barking_mono.ogg"});
    auto harness = cottage.Load(new Morrowick());
    ASSERT_TRUE(harness);
    Morrowick& scene = MorrowickSceneOf(*harness);
    ASSERT_NE(nullptr, scene.soundManager);
    EXPECT_EQ(nullptr, scene.music);
    EXPECT_EQ(nullptr, scene.GetDogSound());
    scene.enableSounds(true);
    harness->Frame(30 * 16);
    EXPECT_TRUE(harness->Log().LinesStartingWith("Exception").empty());
    EXPECT_FALSE(harness->Log().Contains("music01.ogg"));
    EXPECT_FALSE(harness->Log().Contains("Dog_Barking_mono.ogg"));
}

TEST_F(MorrowickSceneTest, PeopleDarkenTheShadowTextureUnlessTheShadowsAreFadedOut)
{
    for (float fade : {0.0f, 1.0f})
    {
        ForgetValuesReadOncePerProcess();
        auto harness = MorrowickScene().Option("EnableShadows", "true").Load(new Morrowick());
        ASSERT_TRUE(harness);
        Morrowick& scene = MorrowickSceneOf(*harness);
        ASSERT_NE(scene.GetShadowPass(), nullptr);
        const Ogre::TexturePtr& texture = scene.GetShadowPass()->GetTexture();
        // The kit asks 1024, but the test's 320 x 180 window needs no more than 512.
        EXPECT_EQ(texture->getWidth(), 512u);
        EXPECT_EQ(texture->getHeight(), 512u);
        EXPECT_EQ(texture->getName().rfind("renderTexture", 0), 0u) << texture->getName();
        // The receiver's twin draws right after it with the projecting material.
        Ogre::Entity* ground = EntityOf(*harness, "Landscape01");
        Ogre::Entity* twin = EntityOf(*harness, "Landscape01_shadow");
        EXPECT_EQ(twin->getRenderQueueGroup(), ground->getRenderQueueGroup() + 1);
        EXPECT_EQ(twin->getSubEntity(0)->getMaterialName(), "ProjShadowSolid");

        scene.m_shadowFade = fade;
        harness->Frame(5);
        const std::vector<int> grey = GreyOf(texture);
        const int darkest = *std::min_element(grey.begin(), grey.end());
        if (fade == 0.0f)
            EXPECT_LT(darkest, 100);
        else
            EXPECT_GE(darkest, 120);
    }
}

TEST_F(MorrowickSceneTest, TheShadowReceiversDrawWithAPictureInEveryUnit)
{
    auto harness = MorrowickScene().Option("EnableShadows", "true").Load(new Morrowick());
    ASSERT_TRUE(harness);
    harness->Frame(2);
    const UnitsWithoutTexture blank(MorrowickSceneOf(*harness).sceneManager);
    harness->Frame(2);
    EXPECT_EQ(blank.Found(), std::set<std::string>());
}

TEST_F(MorrowickSceneTest, ARefusedShadowTextureLeavesNoBlurAndNoTwins)
{
    auto harness = MorrowickScene()
                       .Option("EnableShadows", "true")
                       .Values({"Shadow.Texture.Width"}, "Shadow.Texture.Width 1000\n")
                       .Load(new Morrowick());
    ASSERT_TRUE(harness);
    Morrowick& scene = MorrowickSceneOf(*harness);
    ASSERT_NE(scene.GetShadowPass(), nullptr);
    EXPECT_FALSE(scene.GetShadowPass()->IsActive());
    EXPECT_EQ(scene.GetShadowPass()->GetBlur(), nullptr);
    EXPECT_FALSE(scene.sceneManager->hasEntity("Landscape01_shadow"));
    harness->Frame(3);
}

TEST_F(MorrowickSceneTest, SwitchingShadowsOffAndOnKeepsOneCasterEach)
{
    auto harness = MorrowickScene().Option("EnableShadows", "true").Load(new Morrowick());
    ASSERT_TRUE(harness);
    Morrowick& scene = MorrowickSceneOf(*harness);
    Ogre::Entity* twin = EntityOf(*harness, "Landscape01_shadow");
    scene.SetUnitShadowsEnabled(false);
    EXPECT_FALSE(twin->isVisible());
    harness->Frame(2);
    scene.SetUnitShadowsEnabled(true);
    EXPECT_TRUE(twin->isVisible());
    EXPECT_EQ(scene.GetShadowCasters().size(), 4u);
    harness->Frame(2);
}

TEST_F(MorrowickSceneTest, TheFlockFliesAsManyBirdsAsAskedAndDrawsItsBoxWhenAsked)
{
    auto none = MorrowickScene().Values({"Boids.NumBoids_5"}, "Boids.NumBoids_5 0\n").Load(new Morrowick());
    ASSERT_TRUE(none);
    ASSERT_NE(MorrowickSceneOf(*none).GetFlock(), nullptr);
    none->Frame(3);
    EXPECT_TRUE(MorrowickSceneOf(*none).GetFlock()->Area().GetBoids().empty());
    none.reset();

    auto harness = MorrowickScene().Load(new Morrowick());
    ASSERT_TRUE(harness);
    BirdFlock& flock = *MorrowickSceneOf(*harness).GetFlock();
    EXPECT_EQ(flock.Area().GetBoids().size(), 10u);
    harness->Frame(2);
    EXPECT_TRUE(flock.GetDebugLines().GetSegments().empty());
    MorrowickSceneOf(*harness).tuning.SetParameter("Boids.RenderAreaBoundingBox", 1.0f);
    harness->Frame(2);
    EXPECT_FALSE(flock.GetDebugLines().GetSegments().empty());
}

// The flock's speed factor scales its time once: at half speed the birds
// cover in twenty frames about the way they cover in ten at full speed.
TEST_F(MorrowickSceneTest, TheFlocksSpeedScalesItsTimeOnce)
{
    const auto travel = [](float speed, int frames) {
        auto harness = MorrowickScene().Load(new Morrowick());
        if (!harness)
            return 0.0f;
        BirdFlock& flock = *MorrowickSceneOf(*harness).GetFlock();
        flock.speed = speed;
        std::vector<Ogre::Vector3> start;
        for (const auto& boid : flock.Area().GetBoids())
            start.push_back(boid->GetNode()->_getDerivedPosition());
        harness->Frame(frames);
        float sum = 0.0f;
        for (size_t i = 0; i < start.size(); ++i)
            sum += start[i].distance(flock.Area().GetBoids()[i]->GetNode()->_getDerivedPosition());
        return sum;
    };
    const float full = travel(1.0f, 10);
    ASSERT_GT(full, 0.0f);
    EXPECT_NEAR(1.0f, travel(0.5f, 20) / full, 0.2f);
}
}

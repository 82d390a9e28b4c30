// The cottage of changing weather on its kit under the harness: the states
// and the snow amount, the music cross-fade, the snowfall rate, the fog,
// the lights' masks, the shadow-volume groups, the smokes, the light maps and the firs.
#include "CottageScene.h"

#include "Cottage/Rimeholt/Rimeholt.h"
#include "Cottage/Rimeholt/ShadowVolumeGroups.h"

#include "Common/Shadows/CShadowVolumes.h"

#include <OgreBASSSound.h>
#include <SceneGraphUtil.h>

#include <OgreEntity.h>
#include <OgreGpuProgram.h>
#include <OgreLight.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreTechnique.h>
#include <OgreTextureUnitState.h>

#include <gtest/gtest.h>

#include <cmath>

namespace
{
Rimeholt& RimeholtSceneOf(const SceneHarness& harness)
{
    return *static_cast<Rimeholt*>(harness.App());
}

// The cross-fade's and the ambient light's values are read once per process: each test starts afresh.
class RimeholtSceneTest : public ::testing::Test
{
protected:
    void SetUp() override { ForgetValuesReadOncePerProcess(); }
    void TearDown() override { ForgetValuesReadOncePerProcess(); }

    // The kit's values with the weather's and the music's replaced.
    static WalkScene Weather(const std::string& values)
    {
        WalkScene scene = RimeholtScene().Values({"States.", "Sounds.MusicFadeInOutPeriod"}, values);
        scene.options.step = 0.1f;
        return scene;
    }

    // The weather changes every two seconds over twenty, the music fading
    // for ten seconds on either side of the middle of the change.
    static auto LoadChangingWeather()
    {
        return Weather("States.TransitionTime 20\nStates.States.Snow.Time 2\nStates.States.NoSnow.Time 2\n"
                       "Sounds.MusicFadeInOutPeriod 10\n")
            .Load(new Rimeholt());
    }
};

TEST_F(RimeholtSceneTest, WithoutValuesEachStateLastsTwentySecondsTheFirstTenAndTheSnowJumps)
{
    auto harness = Weather("").Load(new Rimeholt());
    ASSERT_TRUE(harness);
    const SnowStates& states = RimeholtSceneOf(*harness).GetStates();
    for (const auto& state : states.GetController().GetStates())
        EXPECT_EQ(20.0f, state.holdTime) << state.name;
    const int first = states.GetController().GetCurrentStateIndex();
    int changedAtFrame = -1;
    for (int frame = 1; frame <= 250; ++frame)
    {
        harness->Frame();
        const float s = states.GetSnowAmount();
        EXPECT_TRUE(s == 0.0f || s == 1.0f) << "no blend without a transition time, frame " << frame;
        if (changedAtFrame < 0 && states.GetController().GetCurrentStateIndex() != first)
            changedAtFrame = frame;
    }
    EXPECT_NEAR(100, changedAtFrame, 2) << "the first state holds 10 s";
    EXPECT_EQ(Rimeholt::Idle, RimeholtSceneOf(*harness).GetFadePhase()) << "a jump starts no cross-fade";
}

TEST_F(RimeholtSceneTest, TheOldTrackFadesBeforeTheMiddleOfTheChangeAndTheNewOneAfterIt)
{
    auto harness = LoadChangingWeather();
    ASSERT_TRUE(harness);
    Rimeholt& scene = RimeholtSceneOf(*harness);
    ASSERT_NE(nullptr, scene.GetTrack(0));
    ASSERT_NE(nullptr, scene.GetTrack(1));
    // The host's music channel is on.
    scene.enableMusic(true);
    const int oldIndex = scene.GetCurrentTrack();
    OgreBASS::CSound* oldTrack = scene.GetTrack(oldIndex);
    OgreBASS::CSound* newTrack = scene.GetTrack(1 - oldIndex);
    bool started = false;
    bool sawHalfOut = false;
    bool sawHalfIn = false;
    for (int frame = 0; frame < 400 && !(started && scene.GetFadePhase() == Rimeholt::Idle); ++frame)
    {
        harness->Frame();
        if (scene.GetFadePhase() == Rimeholt::Idle)
            continue;
        started = true;
        const float c = scene.GetMusicClock();
        const float s = scene.GetStates().GetSnowAmount();
        EXPECT_EQ(static_cast<int>(1500.0f * s), scene.GetSnowfall().options.particlesPerSecond) << "c " << c;
        if (std::fabs(c - 5.0f) < 0.05f)
        {
            EXPECT_NEAR(0.5f, oldTrack->GetMasterVolume(), 0.02f);
            sawHalfOut = true;
        }
        if (std::fabs(c - 15.0f) < 0.05f)
        {
            EXPECT_NEAR(0.5f, newTrack->GetMasterVolume(), 0.02f);
            EXPECT_TRUE(newTrack->IsPlaying());
            EXPECT_FALSE(oldTrack->IsPlaying()) << "the switch in the middle paused it";
            sawHalfIn = true;
        }
        if (c < 20.0f)
            EXPECT_EQ(oldIndex, scene.GetCurrentTrack()) << "c " << c;
    }
    EXPECT_TRUE(started);
    EXPECT_TRUE(sawHalfOut);
    EXPECT_TRUE(sawHalfIn);
    EXPECT_EQ(1 - oldIndex, scene.GetCurrentTrack()) << "the index follows the weather after the change";
}

// With the music channel off the cross-fade still runs its course but
// starts no track; switched on afterwards, the weather's track plays.
TEST_F(RimeholtSceneTest, WithTheMusicOffTheCrossFadeStartsNoTrack)
{
    auto harness = LoadChangingWeather();
    ASSERT_TRUE(harness);
    Rimeholt& scene = RimeholtSceneOf(*harness);
    ASSERT_NE(nullptr, scene.GetTrack(0));
    ASSERT_NE(nullptr, scene.GetTrack(1));
    scene.enableMusic(false);
    bool started = false;
    for (int frame = 0; frame < 400 && !(started && scene.GetFadePhase() == Rimeholt::Idle); ++frame)
    {
        harness->Frame();
        started = started || scene.GetFadePhase() != Rimeholt::Idle;
        EXPECT_FALSE(scene.GetTrack(0)->IsPlaying() || scene.GetTrack(1)->IsPlaying()) << "frame " << frame;
    }
    ASSERT_TRUE(started);
    scene.enableMusic(true);
    EXPECT_TRUE(scene.GetTrack(scene.GetCurrentTrack())->IsPlaying());
    EXPECT_FALSE(scene.GetTrack(1 - scene.GetCurrentTrack())->IsPlaying());
}

TEST_F(RimeholtSceneTest, OnlyASnowAmountStrictlyInsideStartsTheCrossFadeAShortChangeStartsHalfFaded)
{
    const struct
    {
        const char* values;
        float firstVolume;
    } cases[] = {{"States.TransitionTime 10\nSounds.MusicFadeInOutPeriod 10\n", 0.5f},
                 {"States.TransitionTime 30\nSounds.MusicFadeInOutPeriod 10\n", 1.0f}};
    for (const auto& c : cases)
    {
        ForgetValuesReadOncePerProcess();
        auto harness = Weather(std::string(c.values) + "States.States.Snow.Time 1000\nStates.States.NoSnow.Time 1000\n")
                           .Load(new Rimeholt());
        ASSERT_TRUE(harness);
        Rimeholt& scene = RimeholtSceneOf(*harness);
        for (float edge : {0.001f, 0.999f})
        {
            scene.SetSnowAmount(edge);
            scene.updateSoundGroups();
            EXPECT_EQ(Rimeholt::Idle, scene.GetFadePhase()) << edge;
        }
        scene.SetSnowAmount(0.5f);
        scene.updateSoundGroups();
        EXPECT_EQ(Rimeholt::FadeOut, scene.GetFadePhase());
        EXPECT_NEAR(c.firstVolume, scene.GetTrack(scene.GetCurrentTrack())->GetMasterVolume(), 1e-4f) << c.values;
    }
}

TEST_F(RimeholtSceneTest, LightsFogSmokesVolumesAndLightMapsFollowTheScene)
{
    auto harness = RimeholtScene().Load(new Rimeholt());
    ASSERT_TRUE(harness);
    Rimeholt& scene = RimeholtSceneOf(*harness);
    Ogre::SceneManager* manager = scene.sceneManager;

    EXPECT_EQ(0xFFFFFFFFu, manager->getLight("Omni01")->getLightMask());
    EXPECT_EQ(1u, manager->getLight("Omni011")->getLightMask()) << "a name that only begins with Omni01";

    harness->Frame();
    EXPECT_EQ(Ogre::FOG_EXP, manager->getFogMode()) << "Fog.Mode 1.5";
    scene.tuning.SetParameter("Fog.Mode", 2.99f);
    harness->Frame();
    EXPECT_EQ(Ogre::FOG_LINEAR, manager->getFogMode());

    EXPECT_TRUE(scene.tuning.HasParameter("SmokeTextured.TextureAnim_Speed.Chimney_West"));
    const nlohmann::json entities = harness->Dump()["entities"];
    EXPECT_EQ(entities["Land_road02"]["renderQueuePriority"], 100);
    EXPECT_EQ(entities["Land_road01"]["renderQueuePriority"], 101);
    EXPECT_EQ(entities["Skybox01"]["renderQueuePriority"], 10);
    EXPECT_EQ(entities["Skybox02"]["renderQueuePriority"], 100);

    // Three groups of volumes: their parameters are numbered from 01.
    CShadowVolumes volumes(manager);
    for (size_t group = 0; group < 3; ++group)
        volumes.AddShadowVolume(group, "Shadow_Box0" + std::to_string(group + 1));
    CTuningControlListener links(&scene.tuning);
    Cottage::LinkShadowVolumeGroups(links, volumes);
    for (const char* name : {"ShadowVolumes.MinFactor_01", "ShadowVolumes.MinFactor_03", "ShadowVolumes.FadeTime_03"})
        EXPECT_TRUE(scene.tuning.HasParameter(name)) << name;
    scene.tuning.SetParameter("ShadowVolumes.MinFactor_03", 0.25f);
    EXPECT_EQ(0.25f, volumes.GetGroups()[2][0].factor);
    links.ClearParameterLinks();

    // The two-frame light map is re-made with its second frame on "Lightmap2";
    // the one-frame one stays, and both take the snow amount.
    const std::vector<Ogre::MaterialPtr>& multi = scene.GetMultiLightmapMaterials();
    ASSERT_EQ(2u, multi.size()) << "the missing name is skipped";
    const Ogre::Pass* house = multi[0]->getTechnique(0)->getPass(0);
    EXPECT_EQ("Rimeholt/MultilightFragmentProgram", house->getFragmentProgramName());
    EXPECT_EQ("snow_light_clear.png", house->getTextureUnitState("Lightmap2")->getTextureName());
    const Ogre::Pass* fence = multi[1]->getTechnique(0)->getPass(0);
    EXPECT_EQ("Snow_fence 01", multi[1]->getName());
    EXPECT_EQ(nullptr, fence->getTextureUnitState("Lightmap2"));
    EXPECT_TRUE(harness->Log().Contains("Can't set fragment program parameter LightmapFactor."))
        << "the one-frame template has no blend";
}

TEST_F(RimeholtSceneTest, TheFirsInSightShowTheirPictureNotBlack)
{
    auto harness = RimeholtScene().Load(new Rimeholt());
    ASSERT_TRUE(harness);
    Rimeholt& scene = RimeholtSceneOf(*harness);
    // Without fog a black fir stays black.
    scene.tuning.SetParameter("Fog.Mode", 0.0f);
    harness->Frame(2);
    Ogre::Camera* camera = scene.GetCurrentCamera();
    int seen = 0;
    for (Ogre::Entity* fir : FindEntities("Fir\\d+", scene.sceneManager))
    {
        const Ogre::AxisAlignedBox box = fir->getWorldBoundingBox(true);
        if (!camera->isVisible(box))
            continue;
        const auto [x, y] = ScreenPixel(*harness, camera, box.getCenter());
        if (x >= harness->Width() || y >= harness->Height())
            continue;
        ++seen;
        const uint32_t rgb = harness->PixelAt(x, y);
        EXPECT_GT(((rgb >> 16) & 0xFF) + ((rgb >> 8) & 0xFF) + (rgb & 0xFF), 200u) << fir->getName();
    }
    EXPECT_GT(seen, 0) << "a fir in sight";
}
}

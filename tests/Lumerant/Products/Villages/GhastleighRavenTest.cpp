// The raven of the haunted village: its clips and their order, the pauses
// between them within the tuned range (either way round), the crow's croak
// with every start of the first clip (and none with the sounds off), and the
// player without a raven or without an animation.
#include "GhastleighHarness.h"

#include <OgreAnimationState.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace
{
// A tenth of a second a frame: long pauses pass in few frames.
constexpr float kStep = 0.1f;

SceneHarnessOptions RavenOptions(const std::string& values)
{
    SceneHarnessOptions options = GhastleighOptions();
    options.step = kStep;
    options.readPixels = false;
    UseGhastleighValues(options, values);
    return options;
}

// What the raven did until clips had started: the clips in order and the
// length of each pause before a clip (frames waited times the step; the first
// pause is the one drawn when the range was linked). onStart runs after the
// frame a clip starts in, with the seconds of wall time that frame took.
struct RavenLog
{
    std::vector<int> clips;
    std::vector<float> pauses;
};

RavenLog WatchRaven(SceneHarness& harness, size_t clips, const std::function<void(int, float)>& onStart = {})
{
    CSimpleRavenAnimation& raven = Haunted(harness).GetRavenAnimation();
    RavenLog log;
    int waited = 0;
    for (int frame = 0; frame < 20000 && log.clips.size() < clips; ++frame)
    {
        const bool wasWaiting = raven.IsWaiting();
        const auto frameStart = std::chrono::steady_clock::now();
        harness.Frame();
        const std::chrono::duration<float> frameTime = std::chrono::steady_clock::now() - frameStart;
        if (wasWaiting && raven.IsWaiting())
            ++waited;
        else if (wasWaiting)
        {
            log.pauses.push_back(static_cast<float>(waited + 1) * kStep);
            log.clips.push_back(raven.CurrentClip());
            if (onStart)
                onStart(raven.CurrentClip(), frameTime.count());
            waited = 0;
        }
        else
            waited = 0;
    }
    return log;
}
}

TEST(GhastleighRavenTest, ThirtyClipsNeverRepeatBackToBackAndComeUpAlike)
{
    auto harness = LoadGhastleigh(RavenOptions("RavenAnimation.WaitFrom 0.1\nRavenAnimation.WaitTo 0.3\n"));
    ASSERT_TRUE(harness);
    CSimpleRavenAnimation& raven = Haunted(*harness).GetRavenAnimation();
    ASSERT_NE(raven.GetAnimationState(), nullptr);
    EXPECT_FALSE(raven.GetAnimationState()->getLoop());
    // 180 frames of 6 s: a frame is 6 x (1/180) s.
    const float frame = 6.0f * (1.0f / 180.0f);
    ASSERT_EQ(raven.Clips().size(), 3u);
    EXPECT_FLOAT_EQ(raven.Clips()[1].first, 55.0f * frame);
    EXPECT_FLOAT_EQ(raven.Clips()[2].second, 180.0f * frame);
    const RavenLog log = WatchRaven(*harness, 30);
    ASSERT_EQ(log.clips.size(), 30u);
    int counts[3] = {};
    for (size_t i = 0; i < log.clips.size(); ++i)
    {
        ++counts[log.clips[i]];
        if (i > 0)
            EXPECT_NE(log.clips[i], log.clips[i - 1]) << "clip " << i;
    }
    for (int count : counts)
        EXPECT_EQ(count, 10) << "the least played clip comes next";
}

TEST(GhastleighRavenTest, EveryPauseLiesWithinTheRangeGivenEitherWayRound)
{
    const struct
    {
        const char* values;
        float low;
        float high;
    } cases[] = {{"RavenAnimation.WaitFrom 2\nRavenAnimation.WaitTo 5\n", 2.0f, 5.0f},
                 {"RavenAnimation.WaitFrom 5\nRavenAnimation.WaitTo 2\n", 2.0f, 5.0f},
                 {"RavenAnimation.WaitFrom 3\nRavenAnimation.WaitTo 3\n", 3.0f, 3.0f}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.values);
        auto harness = LoadGhastleigh(RavenOptions(c.values));
        ASSERT_TRUE(harness);
        const RavenLog log = WatchRaven(*harness, 8);
        ASSERT_EQ(log.pauses.size(), 8u);
        for (float pause : log.pauses)
        {
            // The frame that ends a pause lies up to one step after it.
            EXPECT_GE(pause, c.low - 1e-3f);
            EXPECT_LE(pause, c.high + kStep + 1e-3f);
        }
    }
}

TEST(GhastleighRavenTest, TheCrowCroaksFromThePerchAtEveryStartOfTheFirstClipAndOnlyWithSoundsOn)
{
    for (bool soundsOn : {true, false})
    {
        SCOPED_TRACE(soundsOn ? "sounds on" : "sounds off");
        auto harness = LoadGhastleigh(RavenOptions("RavenAnimation.WaitFrom 0.1\nRavenAnimation.WaitTo 0.3\n"));
        ASSERT_TRUE(harness);
        Ghastleigh& village = Haunted(*harness);
        village.enableSounds(soundsOn);
        OgreBASS::CSound* crow = SoundNamed(village, "crow");
        ASSERT_NE(crow, nullptr);
        const Ogre::Vector3 perch = village.sceneManager->getSceneNode("Raven_Dummy01")->_getDerivedPosition();
        EXPECT_EQ(crow->Get3DPosition(), perch);
        EXPECT_FLOAT_EQ(crow->Get3DMinDistance(), 400.0f);
        EXPECT_FLOAT_EQ(crow->Get3DMaxDistance(), 6000.0f);
        int croaks = 0;
        const std::function<void()> croak = village.GetRavenAnimation().m_onFirstClip;
        ASSERT_TRUE(croak);
        village.GetRavenAnimation().m_onFirstClip = [&croaks, croak] {
            ++croaks;
            croak();
        };
        int firstClips = 0;
        WatchRaven(*harness, 9, [&](int clip, float frameSeconds) {
            EXPECT_TRUE(village.GetRavenAnimation().GetAnimationState()->getEnabled()) << "the raven moves";
            if (clip != 0)
                return;
            ++firstClips;
            EXPECT_EQ(crow->IsPlaying(), soundsOn);
            // The croak has played no longer than the frame that started it
            // took (far longer than usual on a loaded or instrumented build).
            if (soundsOn)
                EXPECT_LT(crow->GetPosition(), frameSeconds + 0.1f) << "from its start";
        });
        EXPECT_EQ(firstClips, 3);
        EXPECT_EQ(croaks, firstClips);
        // A new range is applied where the perch stands.
        village.tuning.SetParameter("Sounds.RavenMaxDist", 7000.0f);
        EXPECT_FLOAT_EQ(crow->Get3DMaxDistance(), 7000.0f);
        EXPECT_EQ(crow->Get3DPosition(), perch);
    }
}

TEST(GhastleighRavenTest, APlayerWithoutRavenOrAnimationAddsNothingPlayableAndStaysStill)
{
    auto harness = LoadGhastleigh(RavenOptions(""));
    ASSERT_TRUE(harness);
    Ogre::SceneManager* scene = Haunted(*harness).sceneManager;
    CSimpleRavenAnimation lonely;
    lonely.AddAnimation(0, 55);
    EXPECT_TRUE(lonely.Clips().empty());
    EXPECT_EQ(LinesWith(harness->Log(), "Error: Before AddAnimation need to call SetRavenObject"), 1u);

    // A pumpkin has no animation: its clips are counted in seconds of one, and nothing plays.
    CSimpleRavenAnimation stiff;
    stiff.SetRavenObject(scene->getEntity("Pumpkin01"));
    stiff.AddAnimation(0, 55);
    ASSERT_EQ(stiff.Clips().size(), 1u);
    EXPECT_EQ(stiff.Clips()[0].second, 55.0f);
    bool called = false;
    stiff.m_onFirstClip = [&called] { called = true; };
    for (int i = 0; i < 10; ++i)
    {
        harness->Frame();
        lonely.Update();
        stiff.Update();
    }
    EXPECT_TRUE(stiff.IsWaiting());
    EXPECT_FALSE(called);
}

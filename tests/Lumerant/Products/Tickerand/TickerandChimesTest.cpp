// The chimes as they sound: the recorded output of the scene at the full
// and the half hour, and when the chimes are turned off while they sound.
#include "TickerandScene.h"

#include <BASSSoundManager.h>
#include <OgreBASSSound.h>
#include <ScopedEnvironment.h>
#include <SoundFiles.h>
#include <TickerandKitWriter.h>
#include <sound/SoundMatch.h>
#include <sound/WaveCapture.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

namespace
{
// What a loud run of the recording is, by the kit's sound it matches better:
// M the melody, S a stroke (or what is heard of it).
char Kind(const std::vector<float>& samples, const Signal::Segment& segment)
{
    const auto match = [&samples, &segment](const char* file) {
        const std::vector<float> sound = SoundFiles::ReadMono(TickerandKitFolder() + "/Sounds/" + file);
        return SoundMatch::Find(samples, segment.begin, segment.end, sound, false).correlation;
    };
    return match("music.ogg") > match("bell.ogg") ? 'M' : 'S';
}

class TickerandChimesTest : public ::testing::Test
{
protected:
    TickerandChimesTest() { m_Zone.Set("TZ", "UTC"); }

    // The gold clock with its sounds at the date, recorded, the tick off,
    // its sounds' volume up.
    std::unique_ptr<SceneHarness> Start(std::chrono::system_clock::time_point date)
    {
        SceneHarnessOptions options;
        options.date = date;
        options.recordSound = true;
        options.options["EnableSounds"] = "True";
        std::unique_ptr<SceneHarness> harness = LoadTickerand(new Tickerand(0), options);
        if (!harness || !SceneOf(*harness)->soundManager)
            return nullptr;
        SceneOf(*harness)->SetTickingVolume(0.0f);
        harness->Frame(60);
        return harness;
    }

    // Frames in real time while the chimes sound, or until the limit.
    static void PlayWhileChiming(SceneHarness& harness, double limitSeconds = 15.0)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(limitSeconds);
        while (Chiming(harness) && std::chrono::steady_clock::now() < end)
        {
            harness.Frame();
            PlayFor(0.01);
        }
        WaveCapture::RecordFor(0.2);
    }

    static bool Chiming(SceneHarness& harness)
    {
        const Tickerand* scene = SceneOf(harness);
        CBASSSoundManager* sounds = scene->soundManager;
        return scene->GetChimes().StrokesLeft() > 0 || sounds->GetSound("Music")->IsPlaying() ||
               sounds->GetSound("Stroke")->IsPlaying();
    }

    // The loud runs of everything recorded, in order: M the melody, S a
    // stroke. The recording is complete once the scene's audio output closed.
    static std::string Heard(std::unique_ptr<SceneHarness>& harness)
    {
        harness.reset();
        const std::vector<float> samples = SoundFiles::ReadMono(WaveCapture::OutputPath());
        std::string heard;
        for (const Signal::Segment& segment : Signal::LoudSegments(samples))
            heard += Kind(samples, segment);
        return heard;
    }

    ScopedEnvironment m_Zone;
};
}

TEST_F(TickerandChimesTest, TheFullHourPlaysTheMelodyThenItsStrokesAndHalfPastOneStroke)
{
    struct Case
    {
        const char* name;
        std::chrono::system_clock::time_point before;
        std::string heard;
    };
    const Case cases[] = {
        {"noon", UtcTime(2026, 3, 2, 11, 59, 59), "M" + std::string(12, 'S')},
        {"midnight", UtcTime(2026, 3, 1, 23, 59, 59), "M" + std::string(12, 'S')},
        {"one o'clock", UtcTime(2026, 3, 2, 12, 59, 59), "MS"},
        {"half past twelve", UtcTime(2026, 3, 2, 12, 29, 59), "S"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::unique_ptr<SceneHarness> harness = Start(c.before);
        ASSERT_TRUE(harness);
        EXPECT_FALSE(Chiming(*harness)) << "nothing before the hour";
        harness->SetDate(c.before + 1s);
        harness->Frame();
        PlayWhileChiming(*harness);
        EXPECT_EQ(c.heard, Heard(harness));
    }
}

TEST_F(TickerandChimesTest, TurningTheChimesOffWhileTheyStrikeSilencesThemAndDropsTheStrokesLeft)
{
    std::unique_ptr<SceneHarness> harness = Start(UtcTime(2026, 3, 2, 11, 59, 59));
    ASSERT_TRUE(harness);
    harness->SetDate(UtcTime(2026, 3, 2, 12));
    Tickerand* scene = SceneOf(*harness);
    // Until the third stroke has sounded for a while.
    const auto end = std::chrono::steady_clock::now() + 15s;
    while ((scene->GetChimes().StrokesLeft() == 0 || scene->GetChimes().StrokesLeft() > 9) &&
           std::chrono::steady_clock::now() < end)
    {
        harness->Frame();
        PlayFor(0.01);
    }
    ASSERT_EQ(9, scene->GetChimes().StrokesLeft());
    WaveCapture::RecordFor(0.1);
    ASSERT_TRUE(scene->soundManager->GetSound("Stroke")->IsPlaying());
    scene->SetChimesEnabled(false);
    EXPECT_EQ(0, scene->GetChimes().StrokesLeft());
    EXPECT_FALSE(scene->soundManager->GetSound("Music")->IsPlaying());
    EXPECT_FALSE(scene->soundManager->GetSound("Stroke")->IsPlaying());
    for (int frame = 0; frame < 50; ++frame)
    {
        harness->Frame();
        PlayFor(0.02);
    }
    EXPECT_EQ("MSSS", Heard(harness));
}

// The render thread takes the strokes one by one while the Chimes channel may
// drop them to 0 from another thread at any moment.
TEST(TickerandStrokeCountTest, StrokesAreTakenWhileLeftAndADropNeverLeavesTheCountBelowZero)
{
    std::atomic<int> left{2};
    EXPECT_TRUE(Tickerand3D::ClockChimes::TakeStroke(left));
    EXPECT_TRUE(Tickerand3D::ClockChimes::TakeStroke(left));
    EXPECT_FALSE(Tickerand3D::ClockChimes::TakeStroke(left));
    EXPECT_EQ(0, left.load());

    std::atomic<bool> dropping{true};
    std::thread channel([&] {
        for (int hour = 0; hour < 100000; ++hour)
        {
            left = 12;
            left = 0;
        }
        dropping = false;
    });
    int lowest = 0;
    while (dropping)
    {
        Tickerand3D::ClockChimes::TakeStroke(left);
        lowest = std::min(lowest, left.load());
    }
    channel.join();
    EXPECT_EQ(0, lowest);
    EXPECT_EQ(0, left.load());
}

// The scene's sounds, recorded: the ambient sound and the music, and the five
// wave sounds taking turns at the falls of the wave.
#include "ShoalmereScene.h"

#include <BASSSoundManager.h>
#include <OgreBASSSound.h>
#include <sound/SoundMatch.h>
#include <sound/WaveCapture.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace
{
class ShoalmereSoundTest : public ShoalmereSceneTest
{
protected:
    // One of the kit's sounds, as its file holds it.
    static std::vector<float> SoundOf(const std::string& file)
    {
        return SoundFiles::ReadMono(KitFolder() + "/Sounds/" + file);
    }

    // A quick wave (a fall every two seconds) with its sounds, recorded.
    void StartWithSounds()
    {
        SceneHarnessOptions options;
        options.width = 96;
        options.height = 54;
        options.recordSound = true;
        options.options["EnableSounds"] = "True";
        Start(ValuesWith("Wave.CoastMoveSpeed 4"), options);
        ASSERT_NE(nullptr, m_Scene->soundManager);
    }

    // Runs to the frame in which the wave next starts to fall.
    void RunToNextFall() { ASSERT_TRUE(FrameUntil([this] { return m_Scene->GetWave().FallStarted(); }, 200)); }

    // Lets the output run until the sound's own position has reached seconds (at most a minute),
    // then until what it mixed has reached the recording.
    static void PlayOnUntil(OgreBASS::CSound& sound, double seconds)
    {
        const double until = std::min(seconds, 0.5 * sound.GetLength());
        const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (sound.GetPosition() < until && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        WaveCapture::RecordFor(0.1);
    }

    static bool AnyWaveSoundPlays(const CShoalmereApp& scene)
    {
        for (OgreBASS::CSound* wave : scene.GetWaveSounds().m_Items)
        {
            if (wave->IsPlaying())
                return true;
        }
        return false;
    }
};
}

TEST_F(ShoalmereSoundTest, EveryFiveFallsPlayEachWaveSoundOnceNeverOneTwiceInARow)
{
    StartWithSounds();
    ASSERT_EQ(5u, m_Scene->GetWaveSounds().m_Items.size());
    std::vector<std::string> played;
    for (int fall = 0; fall < 10; ++fall)
    {
        RunToNextFall();
        OgreBASS::CSound* current = m_Scene->GetCurrentWaveSound();
        ASSERT_NE(nullptr, current);
        EXPECT_TRUE(current->IsPlaying());
        int playing = 0;
        for (OgreBASS::CSound* wave : m_Scene->GetWaveSounds().m_Items)
            playing += wave->IsPlaying() ? 1 : 0;
        EXPECT_EQ(1, playing) << "the one before is paused";
        played.push_back(current->GetName());
        // Each wave sound gets its half second on the recording, whatever the output's latency or a
        // loaded machine's late stream: until the output has played it that far.
        PlayOnUntil(*current, 0.5);
    }
    for (size_t group = 0; group < 2; ++group)
    {
        const std::set<std::string> five(played.begin() + group * 5, played.begin() + group * 5 + 5);
        EXPECT_EQ(5u, five.size()) << "falls " << group * 5 + 1 << " to " << group * 5 + 5;
    }
    for (size_t i = 1; i < played.size(); ++i)
        EXPECT_NE(played[i - 1], played[i]);
    EXPECT_TRUE(m_Scene->GetAmbientSound()->IsPlaying());
    EXPECT_TRUE(m_Scene->GetMusicSound()->IsPlaying());

    m_Harness.reset();
    const std::vector<float> recorded = SoundFiles::ReadMono(WaveCapture::OutputPath());
    // The ambient sound and the music in every second of the recording.
    const auto correlations = [&recorded](const std::string& file, bool loops) {
        std::vector<double> found;
        for (const SoundMatch& match : SoundMatch::PerWindow(recorded, SoundOf(file), loops, WaveCapture::kRate))
            found.push_back(match.correlation);
        return found;
    };
    for (const char* file : {"ambient.ogg", "shoalmere.ogg"})
    {
        const std::vector<double> found = correlations(file, true);
        ASSERT_FALSE(found.empty());
        EXPECT_GT(*std::min_element(found.begin(), found.end()), 0.05) << file;
    }
    // Each wave sound is heard in its bursts.
    for (const char* file : {"wavesound01.ogg", "wavesound02.ogg", "wavesound03.ogg", "wavesound04.ogg", "wavesound05.ogg"})
    {
        const std::vector<double> found = correlations(file, false);
        EXPECT_GT(*std::max_element(found.begin(), found.end()), 0.3) << file;
    }
}

TEST_F(ShoalmereSoundTest, AWaveSoundThatCannotBeLoadedIsLeftOutOfTheTurns)
{
    const std::filesystem::path kit = TestPaths::MakeTempDir("shoalmere-kit");
    std::filesystem::copy(KitFolder(), kit, std::filesystem::copy_options::recursive);
    std::ofstream(kit / "Sounds" / "wavesound03.ogg", std::ios::trunc) << "not a sound";
    m_Kit = kit.string();
    StartWithSounds();
    ASSERT_EQ(4u, m_Scene->GetWaveSounds().m_Items.size());
    for (int fall = 0; fall < 8; ++fall)
    {
        RunToNextFall();
        OgreBASS::CSound* current = m_Scene->GetCurrentWaveSound();
        ASSERT_NE(nullptr, current) << "fall " << fall;
        EXPECT_TRUE(current->IsPlaying());
        EXPECT_EQ(std::string::npos, current->GetName().find("03")) << current->GetName();
    }
}

TEST_F(ShoalmereSoundTest, WithSoundsOffAFallPausesTheWaveSoundAndStartsNone)
{
    StartWithSounds();
    RunToNextFall();
    OgreBASS::CSound* current = m_Scene->GetCurrentWaveSound();
    ASSERT_NE(nullptr, current);
    m_Scene->enableSounds(false);
    EXPECT_FALSE(current->IsPlaying());
    EXPECT_FALSE(m_Scene->GetAmbientSound()->IsPlaying());
    const float paused = m_Scene->GetAmbientSound()->GetPosition();
    // Whatever plays when the next fall comes is paused then.
    current->Play(false);
    RunToNextFall();
    EXPECT_FALSE(current->IsPlaying());
    EXPECT_EQ(current, m_Scene->GetCurrentWaveSound());
    EXPECT_FALSE(AnyWaveSoundPlays(*m_Scene));

    m_Scene->enableSounds(true);
    EXPECT_TRUE(m_Scene->GetAmbientSound()->IsPlaying());
    EXPECT_NEAR(paused, m_Scene->GetAmbientSound()->GetPosition(), 0.05f) << "resumed where it was paused";
    RunToNextFall();
    EXPECT_TRUE(m_Scene->GetCurrentWaveSound()->IsPlaying());
}

TEST_F(ShoalmereSoundTest, TheMusicAndTheAmbientSoundPlayAtTheirShares)
{
    StartWithSounds();
    m_Scene->setMusicVolume(1.0f);
    m_Scene->setSoundsVolume(1.0f);
    OgreBASS::CSound* music = m_Scene->GetMusicSound();
    OgreBASS::CSound* ambient = m_Scene->GetAmbientSound();
    EXPECT_FLOAT_EQ(0.8f, music->GetVolume() * music->GetMasterVolume());
    EXPECT_FLOAT_EQ(0.8f * 0.3f, ambient->GetVolume() * ambient->GetMasterVolume());
    for (OgreBASS::CSound* wave : m_Scene->GetWaveSounds().m_Items)
        EXPECT_FLOAT_EQ(0.8f, wave->GetVolume());
    m_Scene->setMusicVolume(0.5f);
    EXPECT_FLOAT_EQ(0.4f, music->GetVolume());
}

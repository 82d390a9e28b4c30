// The town's sound without an audio output: the clock tower's chimes by the
// wall clock, the horns' spacing and chance, and the music's tracks, shot
// fade and give-way near positional sources, on sounds that record what is
// asked of them.
#include "JubriethScene.h"

#include "Town/Sound/TownSoundSystem.h"
#include "Town/Traffic/Car.h"

#include <HeadlessSceneRoot.h>
#include <OgreBASSSound.h>
#include <ScopedEnvironment.h>
#include <TuningControl.h>

#include <OgreCamera.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <gmock/gmock.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

using ::testing::ElementsAre;

namespace
{
// A sound that plays until the test ends it, noting each start in a shared list.
class RecordedSound : public OgreBASS::CSound
{
public:
    RecordedSound(std::string name, std::vector<std::string>* played)
        : m_Name(std::move(name))
        , m_Played(played)
    {
    }

    bool playing = false;
    float masterVolume = 1.0f;
    float range = 0.0f;

    bool CreateFromFile(const std::string&, bool) override { return true; }
    bool CreateFromResource(const std::string&, bool) override { return true; }
    void SaveState() override {}
    bool RestoreState() override { return true; }
    bool PlayLoops(int) override { return true; }
    bool Play(bool) override
    {
        m_Played->push_back(m_Name);
        playing = true;
        return true;
    }
    void Pause() override { playing = false; }
    bool IsPlaying() override { return playing; }
    float GetVolume() override { return 1.0f; }
    bool SetVolume(float) override { return true; }
    void SetMasterVolume(float volume) override { masterVolume = volume; }
    float GetMasterVolume() override { return masterVolume; }
    bool SetPosition(float) override { return true; }
    float GetPosition() override { return 0.0f; }
    float GetLength() override { return 10.0f; }
    void FadeOutAndPause() override {}
    void SetFrequency(float) override {}
    void Set3DPosition(const Ogre::Vector3&) override {}
    void Set3DPositionAndRange(const Ogre::Vector3&, float, float maxDistance) override { range = maxDistance; }
    void Set3DRange(float, float maxDistance) override { range = maxDistance; }
    float Get3DMaxDistance() override { return range; }
    void SetNode(Ogre::SceneNode*) override {}
    Ogre::SceneNode* GetNode() override { return nullptr; }
    void Update(const Ogre::Vector3&) override {}
    const std::string& GetName() override { return m_Name; }

private:
    std::string m_Name;
    std::vector<std::string>* m_Played;
};

// The town's clock tower with recorded chimes, on a wall clock the test sets.
class ClockTowerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const char* key : {"FirstQuarter", "SecondQuarter", "ThirdQuarter", "Hour", "Bell"})
        {
            m_Sounds.push_back(std::make_unique<RecordedSound>(key, &m_Played));
            m_Town.m_clockSounds[key] = m_Sounds.back().get();
        }
        m_Town.wallClock = [this] { return m_Now; };
    }

    // One clock update at the time.
    void At(std::chrono::system_clock::time_point time)
    {
        m_Now = time;
        m_Town.UpdateClockTower();
    }

    // Ends whatever plays, then updates at the same time, until the tower is quiet.
    void RunOut()
    {
        for (int i = 0; i < 20; ++i)
        {
            for (const auto& sound : m_Sounds)
                sound->playing = false;
            m_Town.UpdateClockTower();
        }
    }

    std::vector<std::string> m_Played;
    std::vector<std::unique_ptr<RecordedSound>> m_Sounds;
    OpenJubrieth m_Town;
    std::chrono::system_clock::time_point m_Now;
};

std::vector<std::string> Strikes(const char* melody, int bells)
{
    std::vector<std::string> expected = {melody};
    expected.insert(expected.end(), static_cast<size_t>(bells), "Bell");
    return expected;
}
}

TEST_F(ClockTowerTest, TheHourMelodyThenOneBellPerHourEachAfterThePreviousEnded)
{
    ScopedEnvironment environment;
    environment.Set("TZ", "UTC");
    At(UtcTime(2026, 6, 21, 14, 0, 0));
    EXPECT_THAT(m_Played, ElementsAre("Hour"));
    // Nothing more while the melody still sounds.
    At(UtcTime(2026, 6, 21, 14, 0, 1));
    At(UtcTime(2026, 6, 21, 14, 0, 2));
    EXPECT_THAT(m_Played, ElementsAre("Hour"));
    RunOut();
    EXPECT_EQ(m_Played, Strikes("Hour", 2));
}

TEST_F(ClockTowerTest, MidnightStrikesTwelve)
{
    ScopedEnvironment environment;
    environment.Set("TZ", "UTC");
    At(UtcTime(2026, 6, 22, 0, 0, 0));
    RunOut();
    EXPECT_EQ(m_Played, Strikes("Hour", 12));
}

TEST_F(ClockTowerTest, AQuarterChimesOnceWhenItsMinuteBegins)
{
    ScopedEnvironment environment;
    environment.Set("TZ", "UTC");
    At(UtcTime(2026, 6, 21, 14, 14, 59));
    At(UtcTime(2026, 6, 21, 14, 15, 0));
    At(UtcTime(2026, 6, 21, 14, 15, 1));
    RunOut();
    EXPECT_THAT(m_Played, ElementsAre("FirstQuarter"));
}

TEST_F(ClockTowerTest, AStartWithinTheQuartersMinuteChimesNothing)
{
    ScopedEnvironment environment;
    environment.Set("TZ", "UTC");
    At(UtcTime(2026, 6, 21, 14, 15, 30));
    At(UtcTime(2026, 6, 21, 14, 15, 31));
    RunOut();
    EXPECT_TRUE(m_Played.empty());
}

TEST_F(ClockTowerTest, TheSpringShiftStrikesTheNewHour)
{
    ScopedEnvironment environment;
    environment.Set("TZ", "CET-1CEST,M3.5.0,M10.5.0/3");
    // 01:59:59 winter time, then 03:00:00 summer time.
    At(UtcTime(2026, 3, 29, 0, 59, 59));
    RunOut();
    EXPECT_TRUE(m_Played.empty());
    At(UtcTime(2026, 3, 29, 1, 0, 0));
    RunOut();
    EXPECT_EQ(m_Played, Strikes("Hour", 3));
}

namespace
{
// One car of the town with two recorded horns; its last horn at the start.
class HornTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const char* name : {"beep1", "beep2"})
        {
            m_Horns.push_back(std::make_unique<RecordedSound>(name, &m_Played));
            m_Town.m_hornSounds.Add(m_Horns.back().get());
        }
        m_Town.m_carSystem.m_cars.push_back(std::make_shared<Town3D::Car>());
        m_Town.wallClock = [this] { return m_Now; };
        m_Town.m_lastHornTime[0] = Ticks(m_Start);
        m_Town.soundsEnabled = true;
        m_Town.tuning.SetParameter("Sounds.CarBeep.MinBeepDuration", 1.0f);
    }

    static std::int64_t Ticks(std::chrono::system_clock::time_point time)
    {
        return std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10000000>>>(
                   time.time_since_epoch())
            .count();
    }

    // A warning of the car this many milliseconds after the start; the horn ends at once.
    void WarnAt(int milliseconds)
    {
        m_Now = m_Start + std::chrono::milliseconds(milliseconds);
        m_Town.SoundCarHorn(0);
        for (const auto& horn : m_Horns)
            horn->playing = false;
    }

    std::vector<std::string> m_Played;
    std::vector<std::unique_ptr<RecordedSound>> m_Horns;
    OpenJubrieth m_Town;
    const std::chrono::system_clock::time_point m_Start = UtcTime(2026, 6, 21, 12);
    std::chrono::system_clock::time_point m_Now;
};
}

TEST_F(HornTest, TwoWarningsWithinTheLeastSpacingSoundOneHorn)
{
    WarnAt(500);
    WarnAt(1500);
    WarnAt(2000);
    EXPECT_EQ(m_Played.size(), 1u);
    WarnAt(2600);
    EXPECT_EQ(m_Played.size(), 2u);
    // Least used first: the second horn the second time.
    EXPECT_NE(m_Played[0], m_Played[1]);
}

TEST_F(HornTest, ProbabilityZeroNeverSoundsAHorn)
{
    m_Town.tuning.SetParameter("Sounds.CarBeep.Probability", 0.0f);
    for (int milliseconds = 1500; milliseconds < 30000; milliseconds += 1500)
        WarnAt(milliseconds);
    EXPECT_TRUE(m_Played.empty());
}

TEST_F(HornTest, WithAmbientSoundsOffAHornCountsAsSoundedThoughUnheard)
{
    m_Town.soundsEnabled = false;
    WarnAt(1500);
    EXPECT_TRUE(m_Played.empty());
    m_Town.soundsEnabled = true;
    WarnAt(2000);
    EXPECT_TRUE(m_Played.empty());
    WarnAt(2600);
    EXPECT_EQ(m_Played.size(), 1u);
}

TEST(TownSoundSystemTest, TheShotFadeRisesAndFallsOnAQuarterSine)
{
    const struct
    {
        float t, previous, expected;
    } cases[] = {{0.0f, 0.3f, 0.0f}, {1.0f, 0.0f, 0.7071068f}, {9.0f, 0.0f, 0.7071068f}, {10.0f, 1.0f, 0.0f},
                 // In the middle of the shot the last value passes through the curve again.
                 {5.0f, 0.5f, 0.7071068f}, {5.0f, 1.0f, 1.0f}};
    for (const auto& c : cases)
        EXPECT_NEAR(Town3D::TownSoundSystem::ShotFade(c.t, 10.0f, 2.0f, c.previous), c.expected, 1e-6) << c.t;
}

namespace
{
// A town's music on recorded sounds: three tracks and a radio at the origin
// heard within 10 units, a camera that the test places.
class TownMusicTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Tuning.GetParameter("Sounds.Radio_01.MaxDist", 10.0f);
        m_Tuning.GetParameter("Sounds.Radio_01.Enable", 1.0f);
        m_Music = std::make_unique<Town3D::TownSoundSystem>(&m_Tuning);
        for (const char* name : {"track1", "track2", "track3"})
        {
            m_Tracks.push_back(std::make_unique<RecordedSound>(name, &m_Played));
            m_Music->m_tracks.push_back(m_Tracks.back().get());
        }
        Ogre::SceneManager* manager = m_Root.GetSceneManager();
        m_Radio = std::make_unique<RecordedSound>("radio", &m_Played);
        m_Music->Add3DMusic(manager->getRootSceneNode()->createChildSceneNode("Radio_01"), m_Radio.get());
        m_Camera = manager->createCamera("Camera_02_01");
        manager->getRootSceneNode()->createChildSceneNode()->attachObject(m_Camera);
    }

    HeadlessSceneRoot m_Root;
    TuningControl m_Tuning;
    std::vector<std::string> m_Played;
    std::vector<std::unique_ptr<RecordedSound>> m_Tracks;
    std::unique_ptr<RecordedSound> m_Radio;
    std::unique_ptr<Town3D::TownSoundSystem> m_Music;
    Ogre::Camera* m_Camera = nullptr;
};
}

TEST_F(TownMusicTest, EachTrackIsFollowedByTheNextAndTheLastByTheFirst)
{
    m_Music->EnableMusic(true);
    ASSERT_EQ(m_Played.size(), 1u);
    const size_t first = m_Music->m_currentTrack;
    for (int change = 1; change <= 3; ++change)
    {
        m_Tracks[m_Music->m_currentTrack]->playing = false;
        m_Music->Update(nullptr, false);
        EXPECT_EQ(m_Music->m_currentTrack, (first + change) % 3);
    }
    EXPECT_EQ(m_Played.size(), 4u);
    EXPECT_EQ(m_Played.back(), m_Played.front());
    // Enabling again does not restart the music.
    m_Music->EnableMusic(true);
    EXPECT_EQ(m_Played.size(), 4u);
}

TEST_F(TownMusicTest, NearASourceTheBackgroundMusicGivesWayByTheCameraFade)
{
    m_Music->m_cameraFade = 0.5f;
    // One unit inside the radio's range, the crossfade band 5 wide.
    m_Camera->getParentSceneNode()->setPosition(9, 0, 0);
    m_Music->Update(m_Camera, true);
    EXPECT_TRUE(m_Radio->playing);
    EXPECT_NEAR(m_Tracks[0]->masterVolume, 1.0f - 0.2f * 0.5f, 1e-5);
    EXPECT_NEAR(m_Radio->masterVolume, 0.5f, 1e-6);
    // Outside a sound camera the radio stops and the music plays in full.
    m_Music->Update(m_Camera, false);
    EXPECT_FALSE(m_Radio->playing);
    EXPECT_NEAR(m_Tracks[0]->masterVolume, 1.0f, 1e-6);
    EXPECT_NEAR(m_Radio->masterVolume, 0.0f, 1e-6);
}

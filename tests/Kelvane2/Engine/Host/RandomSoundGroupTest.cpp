// Random sound groups on real samples: which sample plays where and when,
// read back from the sounds and the recorded output, on a stepped engine clock.
#include "Kelvane2/Engine/Sound/SoundEngineFixture.h"

#include <BASSLibrary.h>
#include <BASSSoundManager.h>
#include <CGlobalTimer.h>
#include <CRandomSoundGroup.h>
#include <OgreBASSSound.h>
#include <RandomGenerators.h>

#include <OgreRoot.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreTimer.h>

#include <chrono>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace
{
const float kStep = 0.1f;

class RandomSoundGroupTest : public SoundEngineTest
{
protected:
    RandomSoundGroupTest()
    {
        m_EngineClock.fixedStep = kStep;
        SharedRandom().seed(20260612u);
    }
    ~RandomSoundGroupTest() override { SharedRandom().seed(5489u); }

    // The manager with one 3D sample per tone, "tone0", "tone1", ...
    std::vector<OgreBASS::CSound*> StartSounds(const std::vector<SoundFiles::Tone>& tones)
    {
        for (size_t i = 0; i < tones.size(); ++i)
            WriteSound("tone" + std::to_string(i) + ".wav", tones[i]);
        AddSoundsToResources();
        m_Manager = std::make_unique<CBASSSoundManager>();
        EXPECT_TRUE(m_Manager->Init());
        BASS_SetConfig(BASS_CONFIG_GVOL_SAMPLE, 10000);
        std::vector<OgreBASS::CSound*> sounds;
        for (size_t i = 0; i < tones.size(); ++i)
        {
            const std::string name = "tone" + std::to_string(i);
            EXPECT_TRUE(m_Manager->CreateSound(name, name + ".wav", false, false, true));
            sounds.push_back(m_Manager->GetSound(name));
        }
        return sounds;
    }

    Ogre::SceneNode* Node(const Ogre::Vector3& at)
    {
        if (!m_Scene)
            m_Scene = Ogre::Root::getSingleton().createSceneManager();
        return m_Scene->getRootSceneNode()->createChildSceneNode(at);
    }

    // Frames as the application runs them: the engine clock steps, then the group and the sounds update.
    void Step(CRandomSoundGroup& group, int count = 1)
    {
        for (int i = 0; i < count; ++i)
        {
            m_EngineClock.Update();
            group.Update();
            if (m_Manager)
                m_Manager->Update();
        }
    }

    // Updates the sounds every 10 ms of real time, as frames would, until the
    // recording has grown by that many seconds (at most a minute): on a loaded
    // machine the output falls behind the wall clock.
    void PlayWithUpdates(double seconds)
    {
        const size_t until = WaveCapture::RecordedFrames() + static_cast<size_t>(seconds * WaveCapture::kRate);
        const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (WaveCapture::RecordedFrames() < until && std::chrono::steady_clock::now() < end)
        {
            m_Manager->Update();
            PlayFor(0.01);
        }
    }

    // The sounds playing now, by index.
    static std::vector<size_t> Playing(const std::vector<OgreBASS::CSound*>& sounds)
    {
        std::vector<size_t> playing;
        for (size_t i = 0; i < sounds.size(); ++i)
        {
            if (sounds[i]->IsPlaying())
                playing.push_back(i);
        }
        return playing;
    }

    static void PauseAll(const std::vector<OgreBASS::CSound*>& sounds)
    {
        for (OgreBASS::CSound* sound : sounds)
            sound->Pause();
    }

    // The delay a voice draws from a generator in the state that seed gives.
    static float Delay(std::mt19937& generator, float min, float max)
    {
        return static_cast<float>(generator() >> 8) * 5.9604645e-8f * (max - min) + min;
    }

    Ogre::Timer m_EngineTimer;
    CGlobalTimer m_EngineClock{&m_EngineTimer};
    std::unique_ptr<CBASSSoundManager> m_Manager;
    Ogre::SceneManager* m_Scene = nullptr;
};
}

TEST_F(RandomSoundGroupTest, WithoutPlacesOrSamplesNothingPlaysAndNothingIsDrawn)
{
    const std::vector<OgreBASS::CSound*> sounds = StartSounds({SoundFiles::Tone()});
    struct Case
    {
        const char* name;
        bool place;
        OgreBASS::CSound* sound;
        bool plays;
    };
    const Case cases[] = {
        {"a place, no sample", true, nullptr, false},
        {"a sample, no place", false, sounds[0], false},
        {"a place and a sample that failed to load", true, nullptr, false},
        {"a place and a sample", true, sounds[0], true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CRandomSoundGroup group;
        if (c.place)
            group.AddPosition(Node(Ogre::Vector3(0.0f, 0.0f, 1.0f)));
        group.AddSound(c.sound);
        group.SetVoiceCount(2);
        SharedRandom().seed(99u);
        Step(group, 10);
        EXPECT_EQ(c.plays, sounds[0]->IsPlaying());
        EXPECT_EQ(c.plays, !group.m_playing.empty());
        EXPECT_EQ(!c.plays, std::mt19937(99u)() == SharedRandom()()) << "the generator is untouched";
    }
}

TEST_F(RandomSoundGroupTest, SamplesAndPlacesNeverRepeatAtOnce)
{
    const std::vector<OgreBASS::CSound*> sounds = StartSounds({SoundFiles::Tone(), SoundFiles::Tone()});
    const std::vector<Ogre::Vector3> places = {Ogre::Vector3(0.5f, 0.0f, 0.0f), Ogre::Vector3(0.0f, 0.0f, 0.5f)};
    CRandomSoundGroup group;
    group.m_minTime = group.m_maxTime = 1.0f;
    for (OgreBASS::CSound* sound : sounds)
        group.AddSound(sound);
    for (const Ogre::Vector3& place : places)
        group.AddPosition(Node(place));
    group.SetVoiceCount(1);

    // Each frame starts silent, so a sample playing after it was started in it.
    std::vector<size_t> samplesPlayed;
    std::vector<Ogre::Vector3> placesPlayed;
    for (int frame = 0; frame < 200; ++frame)
    {
        PauseAll(sounds);
        Step(group);
        const std::vector<size_t> playing = Playing(sounds);
        ASSERT_LE(playing.size(), 1u) << "frame " << frame;
        if (playing.empty())
            continue;
        samplesPlayed.push_back(playing[0]);
        placesPlayed.push_back(sounds[playing[0]]->Get3DPosition());
    }
    PauseAll(sounds);
    // One a second of engine time.
    ASSERT_GE(samplesPlayed.size(), 19u);
    ASSERT_LE(samplesPlayed.size(), 21u);
    for (size_t i = 1; i < samplesPlayed.size(); ++i)
    {
        EXPECT_NE(samplesPlayed[i - 1], samplesPlayed[i]) << "firing " << i;
        EXPECT_NE(placesPlayed[i - 1], placesPlayed[i]) << "firing " << i;
        EXPECT_TRUE(placesPlayed[i] == places[0] || placesPlayed[i] == places[1]) << placesPlayed[i];
    }
}

TEST_F(RandomSoundGroupTest, AFiringVoiceDrawsItsNextDelayThenTheSampleThenThePlace)
{
    const std::vector<OgreBASS::CSound*> sounds = StartSounds({SoundFiles::Tone(), SoundFiles::Tone()});
    const std::vector<Ogre::Vector3> places = {Ogre::Vector3(0.5f, 0.0f, 0.0f), Ogre::Vector3(0.0f, 0.0f, 0.5f)};
    // Seeds whose two picks differ, so that asking the places first would swap them.
    int swappedPicks = 0;
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u})
    {
        SCOPED_TRACE(seed);
        CRandomSoundGroup group;
        for (OgreBASS::CSound* sound : sounds)
            group.AddSound(sound);
        for (const Ogre::Vector3& place : places)
            group.AddPosition(Node(place));
        group.SetVoiceCount(1);

        SharedRandom().seed(seed);
        RandomFloat(0.0f, 0.0f);
        const int sample = RandomInt(0, 1);
        const int place = RandomInt(0, 1);
        swappedPicks += sample != place ? 1 : 0;

        SharedRandom().seed(seed);
        Step(group);
        ASSERT_EQ(std::vector<size_t>{static_cast<size_t>(sample)}, Playing(sounds));
        EXPECT_EQ(places[place], sounds[sample]->Get3DPosition());
        PauseAll(sounds);
    }
    EXPECT_GT(swappedPicks, 0);
}

TEST_F(RandomSoundGroupTest, AVoiceFirstFiresAfterItsDrawnDelayWithinTheBounds)
{
    const std::vector<OgreBASS::CSound*> sounds = StartSounds({SoundFiles::Tone()});
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u})
    {
        SCOPED_TRACE(seed);
        CRandomSoundGroup group;
        group.m_minTime = 2.0f;
        group.m_maxTime = 5.0f;
        group.AddSound(sounds[0]);
        group.AddPosition(Node(Ogre::Vector3::UNIT_Z));
        SharedRandom().seed(seed);
        group.SetVoiceCount(1);
        std::mt19937 same(seed);
        const float delay = Delay(same, 2.0f, 5.0f);

        float firstPlay = 0.0f;
        for (int frame = 1; frame <= 60 && firstPlay == 0.0f; ++frame)
        {
            Step(group);
            if (sounds[0]->IsPlaying())
                firstPlay = frame * kStep;
        }
        sounds[0]->Pause();
        EXPECT_GE(firstPlay, 2.0f);
        EXPECT_LE(firstPlay, 5.0f + kStep);
        EXPECT_GT(firstPlay, delay - 1e-4f);
        EXPECT_LE(firstPlay, delay + kStep + 1e-4f);
    }
}

TEST_F(RandomSoundGroupTest, SettingTheVoiceCountAgainRedrawsEveryDelay)
{
    CRandomSoundGroup group;
    group.m_minTime = 1.0f;
    group.m_maxTime = 3.0f;
    SharedRandom().seed(7u);
    std::mt19937 same(7u);
    group.SetVoiceCount(1);
    ASSERT_EQ(1u, group.m_voices.size());
    EXPECT_FLOAT_EQ(-Delay(same, 1.0f, 3.0f), group.m_voices[0].m_Clock.elapsed);

    group.SetVoiceCount(2);
    ASSERT_EQ(2, group.m_numVoices);
    EXPECT_FLOAT_EQ(-Delay(same, 1.0f, 3.0f), group.m_voices[0].m_Clock.elapsed) << "the old voice waits anew";
    EXPECT_FLOAT_EQ(-Delay(same, 1.0f, 3.0f), group.m_voices[1].m_Clock.elapsed);

    // A count read from a bad tuning value.
    group.SetVoiceCount(-3);
    EXPECT_EQ(0, group.m_numVoices);
    EXPECT_TRUE(group.m_voices.empty());
}

TEST_F(RandomSoundGroupTest, APlayingSampleFollowsItsNodeAndLeavesTheListWhenItEnds)
{
    SoundFiles::Tone shortTone;
    shortTone.toneSeconds = 0.3;
    const std::vector<OgreBASS::CSound*> sounds = StartSounds({shortTone});
    Ogre::SceneNode* node = Node(Ogre::Vector3(1.0f, 2.0f, 3.0f));
    CRandomSoundGroup group;
    group.AddSound(sounds[0]);
    group.AddPosition(node);
    group.SetVoiceCount(1);
    // After the first firing the voice waits long.
    group.m_minTime = group.m_maxTime = 1000.0f;

    Step(group);
    ASSERT_TRUE(sounds[0]->IsPlaying());
    ASSERT_EQ(1u, group.m_playing.size());
    EXPECT_EQ(Ogre::Vector3(1.0f, 2.0f, 3.0f), sounds[0]->Get3DPosition());
    node->setPosition(-4.0f, 0.5f, 6.0f);
    Step(group);
    EXPECT_EQ(Ogre::Vector3(-4.0f, 0.5f, 6.0f), sounds[0]->Get3DPosition());

    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (sounds[0]->IsPlaying() && std::chrono::steady_clock::now() < giveUp)
        PlayFor(0.01);
    ASSERT_FALSE(sounds[0]->IsPlaying());
    node->setPosition(9.0f, 9.0f, 9.0f);
    Step(group);
    EXPECT_TRUE(group.m_playing.empty());
    EXPECT_EQ(Ogre::Vector3(-4.0f, 0.5f, 6.0f), sounds[0]->Get3DPosition()) << "an ended sample stays where it ended";
}

TEST_F(RandomSoundGroupTest, ARepeatRangeBelowItsMinimumPlaysOnce)
{
    SoundFiles::Tone blip;
    blip.toneSeconds = 0.1;
    blip.silenceSeconds = 0.15;
    const std::vector<OgreBASS::CSound*> sounds = StartSounds({blip});
    struct Case
    {
        int minLoops;
        int maxLoops;
    };
    // The second group shows that repeats are heard.
    for (const Case& c : {Case{1, 0}, Case{3, 3}})
    {
        CRandomSoundGroup group;
        group.m_minLoops = c.minLoops;
        group.m_maxLoops = c.maxLoops;
        group.AddSound(sounds[0]);
        group.AddPosition(Node(Ogre::Vector3::UNIT_Z));
        group.SetVoiceCount(1);
        group.m_minTime = group.m_maxTime = 1000.0f;
        Step(group);
        PlayWithUpdates(1.2);
        EXPECT_FALSE(sounds[0]->IsPlaying());
    }
    m_Manager.reset();
    const std::vector<float> samples = m_capture.Samples();

    const std::vector<Signal::Segment> loud = Signal::LoudSegments(samples);
    ASSERT_EQ(4u, loud.size());
    // One blip, a long pause, then three in a row.
    EXPECT_GT(static_cast<double>(loud[1].begin - loud[0].end) / WaveCapture::kRate, 0.7);
    EXPECT_LT(static_cast<double>(loud[3].begin - loud[1].begin) / WaveCapture::kRate, 0.9);
}

// The scene's sounds as they are heard: OpenAL Soft's wave back end records
// the output of the audio library that the engine loads.
#include "SoundEngineFixture.h"

#include "BASSLibrary.h"
#include "BASSSoundManager.h"
#include "OgreBASSSample.h"
#include "OgreBASSStream.h"

#include <OgreRoot.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <chrono>
#include <limits>
#include <memory>

namespace
{
const size_t kSecond = WaveCapture::kRate;

// Updates the sounds every 10 ms, as frames would.
void PlayWithUpdates(CBASSSoundManager& manager, double seconds)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end)
    {
        manager.Update();
        PlayFor(0.01);
    }
}

bool WaitUntilStopped(OgreBASS::CSound& sound, double seconds)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (sound.IsPlaying())
    {
        if (std::chrono::steady_clock::now() > end)
            return false;
        PlayFor(0.01);
    }
    return true;
}

double Rms(const std::vector<float>& samples, const Signal::Segment& segment)
{
    return Signal::Rms(samples, segment.begin + kSecond / 20, segment.end - kSecond / 20);
}
}

class SoundOutputTest : public SoundEngineTest
{
protected:
    // A manager with its sounds loaded and the sample volume at full.
    void StartManager(const std::vector<std::tuple<std::string, std::string, bool, bool, bool>>& sounds)
    {
        AddSoundsToResources();
        m_manager = std::make_unique<CBASSSoundManager>();
        ASSERT_TRUE(m_manager->Init());
        BASS_SetConfig(BASS_CONFIG_GVOL_SAMPLE, 10000);
        for (const auto& sound : sounds)
        {
            ASSERT_TRUE(m_manager->CreateSound(std::get<0>(sound), std::get<1>(sound), std::get<2>(sound),
                                               std::get<3>(sound), std::get<4>(sound)));
        }
    }

    OgreBASS::CSound& Sound(const std::string& name) { return *m_manager->GetSound(name); }

    // Ends the output (the manager frees the library) and reads the recording.
    std::vector<float> Recording()
    {
        m_manager.reset();
        return m_capture.Samples();
    }

    std::unique_ptr<CBASSSoundManager> m_manager;
};

TEST_F(SoundOutputTest, SampleAndStreamPlayTheirTones)
{
    SoundFiles::Tone vorbis;
    vorbis.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    vorbis.toneSeconds = 0.3;
    WriteSound("beep.wav");
    WriteSound("music.ogg", vorbis);
    StartManager({{"beep", "beep.wav", false, false, false}, {"music", "music.ogg", true, true, false}});

    ASSERT_TRUE(Sound("beep").Play(false));
    ASSERT_TRUE(WaitUntilStopped(Sound("beep"), 2.0));
    PlayFor(0.3);
    // The stream loops its 0.3 s past its end.
    ASSERT_TRUE(Sound("music").Play(false));
    PlayFor(1.0);
    EXPECT_TRUE(Sound("music").IsPlaying());
    Sound("music").Pause();
    EXPECT_FALSE(Sound("music").IsPlaying());
    const std::vector<float> samples = Recording();

    const std::vector<Signal::Segment> loud = Signal::LoudSegments(samples);
    ASSERT_EQ(loud.size(), 2u);
    EXPECT_NEAR(loud[0].Seconds(), 1.0, 0.05);
    EXPECT_NEAR(loud[1].Seconds(), 1.0, 0.25);
    for (const Signal::Segment& segment : loud)
        EXPECT_NEAR(Signal::ZeroCrossingFrequency(samples, segment.begin + 441, segment.end - 441), 440.0, 5.0);
}

TEST_F(SoundOutputTest, PlayLoopsPlaysTheCountAndStops)
{
    SoundFiles::Tone blip;
    blip.toneSeconds = 0.1;
    blip.silenceSeconds = 0.15;
    WriteSound("blip.wav", blip);
    StartManager({{"blip", "blip.wav", false, false, false}});

    // 0 plays once, 3 three times.
    ASSERT_TRUE(Sound("blip").PlayLoops(0));
    PlayWithUpdates(*m_manager, 0.6);
    ASSERT_TRUE(Sound("blip").PlayLoops(3));
    PlayWithUpdates(*m_manager, 1.3);
    EXPECT_FALSE(Sound("blip").IsPlaying());
    const std::vector<float> samples = Recording();

    const std::vector<Signal::Segment> loud = Signal::LoudSegments(samples);
    ASSERT_EQ(loud.size(), 4u);
    for (const Signal::Segment& segment : loud)
        EXPECT_NEAR(segment.Seconds(), 0.1, 0.03);
    // The loops follow each other at the sound's length (plus the time until the next update).
    const double twoLoops = static_cast<double>(loud[3].begin - loud[1].begin) / kSecond;
    EXPECT_GT(twoLoops, 0.48);
    EXPECT_LT(twoLoops, 0.75);
}

TEST_F(SoundOutputTest, ThreeDimensionalSampleFadesWithDistance)
{
    WriteSound("hum.wav");
    StartManager({{"hum", "hum.wav", true, false, true}});
    Ogre::SceneManager* scene = Ogre::Root::getSingleton().createSceneManager();
    Ogre::SceneNode* node = scene->getRootSceneNode()->createChildSceneNode();
    OgreBASS::CSound& hum = Sound("hum");
    hum.Set3DRange(1.0f, 11.0f);
    EXPECT_FLOAT_EQ(hum.GetMaxDistance(), 11.0f);
    hum.SetNode(node);
    EXPECT_EQ(hum.GetNode(), node);
    ASSERT_TRUE(hum.SetVolume(0.8f));

    // At the minimum distance, halfway, and beyond the maximum distance.
    ASSERT_TRUE(hum.Play(false));
    node->setPosition(0.0f, 0.0f, 1.0f);
    PlayWithUpdates(*m_manager, 0.6);
    node->setPosition(0.0f, 0.0f, 6.0f);
    PlayWithUpdates(*m_manager, 0.6);
    node->setPosition(0.0f, 0.0f, 20.0f);
    PlayWithUpdates(*m_manager, 0.6);
    EXPECT_TRUE(hum.IsPlaying());
    EXPECT_FLOAT_EQ(hum.GetVolume(), 0.8f);
    const std::vector<float> samples = Recording();

    const std::vector<Signal::Segment> loud = Signal::LoudSegments(samples);
    ASSERT_EQ(loud.size(), 1u);
    const size_t start = loud[0].begin;
    const double nearLevel = Signal::Rms(samples, start + kSecond / 10, start + kSecond * 4 / 10);
    const double halfway = Signal::Rms(samples, start + kSecond * 8 / 10, start + kSecond * 11 / 10);
    EXPECT_NEAR(halfway / nearLevel, 0.5, 0.05);
    EXPECT_NEAR(loud[0].Seconds(), 1.2, 0.25);
    EXPECT_LT(Signal::Rms(samples, loud[0].end + kSecond / 10, loud[0].end + kSecond / 2), Signal::kSilent);
}

TEST_F(SoundOutputTest, SoundsReadBackWhereAndHowLoudTheyWereSet)
{
    WriteSound("tone.wav");
    StartManager({{"bird", "tone.wav", false, false, true},
                  {"music", "tone.wav", false, false, false},
                  {"stream", "tone.wav", false, true, false}});
    OgreBASS::CSound& bird = Sound("bird");
    bird.Set3DPositionAndRange(Ogre::Vector3(1.0f, 2.0f, 3.0f), 10.0f, 200.0f);
    bird.SetMasterVolume(0.5f);
    EXPECT_EQ(Ogre::Vector3(1.0f, 2.0f, 3.0f), bird.Get3DPosition());
    EXPECT_EQ(10.0f, bird.Get3DMinDistance());
    EXPECT_EQ(200.0f, bird.Get3DMaxDistance());
    EXPECT_EQ(0.5f, bird.GetMasterVolume());
    bird.Set3DRange(5.0f, 50.0f);
    EXPECT_EQ(5.0f, bird.Get3DMinDistance());
    EXPECT_EQ(50.0f, bird.Get3DMaxDistance());

    // A sound on a node reads where the node took it.
    Ogre::SceneNode* node = Ogre::Root::getSingleton().createSceneManager()->getRootSceneNode()->createChildSceneNode(
        Ogre::Vector3(-4.0f, 0.0f, 8.0f));
    bird.SetNode(node);
    m_manager->Update();
    EXPECT_EQ(Ogre::Vector3(-4.0f, 0.0f, 8.0f), bird.Get3DPosition());

    // Sounds that are not 3D stay at the origin whatever they are given.
    for (const char* name : {"music", "stream"})
    {
        SCOPED_TRACE(name);
        OgreBASS::CSound& flat = Sound(name);
        flat.Set3DPositionAndRange(Ogre::Vector3(1.0f, 2.0f, 3.0f), 10.0f, 200.0f);
        EXPECT_EQ(Ogre::Vector3::ZERO, flat.Get3DPosition());
        EXPECT_EQ(0.0f, flat.Get3DMinDistance());
        EXPECT_EQ(std::numeric_limits<float>::max(), flat.Get3DMaxDistance());
        EXPECT_EQ(1.0f, flat.GetMasterVolume());
    }

    // The roll-off a scene gives the whole sound system.
    ASSERT_TRUE(BASS_Set3DFactors(-1.0f, 2.0f, -1.0f));
    float rolloff = 0.0f;
    ASSERT_TRUE(BASS_Get3DFactors(nullptr, &rolloff, nullptr));
    EXPECT_EQ(2.0f, rolloff);
}

TEST_F(SoundOutputTest, FadeOutPausesAndTheVolumeComesBackForStreamsOnly)
{
    SoundFiles::Tone longTone;
    longTone.toneSeconds = 10.0;
    WriteSound("beep.wav", longTone);
    longTone.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    WriteSound("music.ogg", longTone);
    StartManager({{"music", "music.ogg", false, true, false}, {"beep", "beep.wav", false, false, false}});

    for (const char* name : {"music", "beep"})
    {
        OgreBASS::CSound& sound = Sound(name);
        ASSERT_TRUE(sound.SetVolume(0.8f));
        ASSERT_TRUE(sound.Play(false));
        PlayFor(0.4);
        sound.FadeOutAndPause();
        ASSERT_TRUE(WaitUntilStopped(sound, 1.0)) << name;
        EXPECT_FLOAT_EQ(sound.GetVolume(), 0.8f);
        PlayFor(0.3);
        ASSERT_TRUE(sound.Play(false));
        PlayFor(0.4);
        // The sample stays silent until its volume is set again.
        sound.SetVolume(sound.GetVolume());
        PlayFor(0.4);
        sound.Pause();
        PlayFor(0.3);
    }
    const std::vector<float> samples = Recording();

    const std::vector<Signal::Segment> loud = Signal::LoudSegments(samples);
    ASSERT_EQ(loud.size(), 4u);
    EXPECT_NEAR(loud[1].Seconds(), 0.8, 0.25);
    EXPECT_NEAR(loud[3].Seconds(), 0.4, 0.2);
    // The fades last a quarter of a second.
    EXPECT_NEAR(loud[0].Seconds(), 0.4 + 0.25, 0.2);
    EXPECT_NEAR(loud[2].Seconds(), 0.4 + 0.25, 0.2);
    EXPECT_NEAR(Rms(samples, loud[1]) / Rms(samples, loud[3]), 1.0, 0.1);
}

TEST_F(SoundOutputTest, PositionsAndLengths)
{
    SoundFiles::Tone vorbis;
    vorbis.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    WriteSound("beep.wav");
    WriteSound("music.ogg", vorbis);
    StartManager({{"beep", "beep.wav", false, false, false}, {"music", "music.ogg", false, true, false}});
    for (const char* name : {"beep", "music"})
    {
        SCOPED_TRACE(name);
        OgreBASS::CSound& sound = Sound(name);
        EXPECT_NEAR(sound.GetLength(), 1.0f, 0.001f);
        EXPECT_TRUE(sound.SetPosition(0.5f));
        EXPECT_NEAR(sound.GetPosition(), 0.5f, 0.001f);
        // A position past the end is refused and the sound stays where it was.
        EXPECT_FALSE(sound.SetPosition(2.0f));
        EXPECT_NEAR(sound.GetPosition(), 0.5f, 0.001f);
    }
}

TEST_F(SoundOutputTest, SoundsThatFailedToLoadDoNothing)
{
    const std::string missing = SoundFolder() + "/missing.wav";
    OgreBASS::CBASSStream stream("stream");
    OgreBASS::CBASSSample sample("sample", true);
    CBASSSoundManager manager;
    ASSERT_TRUE(manager.Init());
    for (OgreBASS::CSound* sound : std::initializer_list<OgreBASS::CSound*>{&stream, &sample})
    {
        SCOPED_TRACE(sound->GetName());
        EXPECT_FALSE(sound->CreateFromFile(missing, false));
        EXPECT_FALSE(sound->SetVolume(0.5f));
        EXPECT_FLOAT_EQ(sound->GetVolume(), 0.0f);
        EXPECT_FALSE(sound->Play(true));
        EXPECT_FALSE(sound->IsPlaying());
        sound->Pause();
        sound->FadeOutAndPause();
        sound->Update(Ogre::Vector3::ZERO);
    }
    const std::vector<std::string> lines = SoundLines();
    EXPECT_EQ(std::vector<std::string>(lines.end() - 2, lines.end()),
              (std::vector<std::string>{"*** --- Error creating stream " + missing + " Error: BASS_ERROR_FILEOPEN",
                                        "*** --- Error creating sound " + missing + " Error: BASS_ERROR_FILEOPEN"}));
}

TEST_F(SoundOutputTest, SoundsComeBackAfterTheLibraryLostThem)
{
    WriteSound("beep.wav");
    SoundFiles::Tone vorbis;
    vorbis.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    WriteSound("music.ogg", vorbis);
    StartManager({{"beep", "beep.wav", true, false, false}, {"music", "music.ogg", false, true, false}});
    OgreBASS::CSound& beep = Sound("beep");
    ASSERT_TRUE(beep.SetVolume(0.3f));
    ASSERT_TRUE(beep.Play(false));
    beep.SaveState();

    // Every handle goes with the library.
    BASS_Free();
    ASSERT_TRUE(BASS_Init(-1, WaveCapture::kRate, BASS_DEVICE_3D, nullptr, nullptr));
    EXPECT_FALSE(beep.IsPlaying());

    // Play notices the lost handle, loads the sample again and keeps its volume.
    EXPECT_TRUE(beep.Play(false));
    EXPECT_TRUE(beep.IsPlaying());
    EXPECT_FLOAT_EQ(beep.GetVolume(), 0.3f);
    // A stream's handle is not made again; restoring it only reports.
    EXPECT_TRUE(Sound("music").RestoreState());
    const std::vector<std::string> lines = SoundLines();
    EXPECT_EQ(std::vector<std::string>(lines.end() - 2, lines.end()),
              (std::vector<std::string>{"*** --- Restoring sound: beep", "*** --- Restoring sound: music"}));
}

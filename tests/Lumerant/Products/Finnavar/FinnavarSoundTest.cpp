// The scene's two loops, recorded: they start on the first frame when the
// host asks for sounds in those very words, each only while its channel is
// audible, and the listener stays at the camera.
#include "FinnavarScene.h"

#include <BASSSoundManager.h>
#include <OgreBASSSound.h>
#include <SoundFiles.h>
#include <sound/WaveCapture.h>

#include <OgreCamera.h>
#include <OgreSceneNode.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
class FinnavarSoundTest : public FinnavarSceneTest
{
protected:
    void StartWithSounds(const std::string& enable = "True")
    {
        SceneHarnessOptions options;
        options.width = 96;
        options.height = 54;
        options.recordSound = true;
        Start("", options, {{"EnableSounds", enable}});
    }

    OgreBASS::CSound* Sound(const char* name) const { return m_Scene->soundManager->GetSound(name); }

    // The tone of one of the kit's sounds, in Hz.
    static double ToneOf(const std::string& file)
    {
        const std::vector<float> samples = SoundFiles::ReadMono(KitFolder() + "/Sounds/" + file);
        return Signal::ZeroCrossingFrequency(samples, 0, samples.size());
    }
};
}

TEST_F(FinnavarSoundTest, BothLoopsStartOnTheFirstFrameAndSound)
{
    StartWithSounds();
    ASSERT_NE(nullptr, m_Scene->soundManager);
    ASSERT_NE(nullptr, Sound("Music"));
    ASSERT_NE(nullptr, Sound("Bubbles"));
    EXPECT_FALSE(Sound("Music")->IsPlaying());
    m_Harness->Frame();
    EXPECT_TRUE(Sound("Music")->IsPlaying());
    EXPECT_TRUE(Sound("Bubbles")->IsPlaying());
    m_Scene->setMusicVolume(0.25f);
    EXPECT_FLOAT_EQ(Sound("Music")->GetVolume(), 0.25f);
    WaveCapture::RecordFor(0.5);

    m_Harness.reset();
    const std::vector<float> recorded = SoundFiles::ReadMono(WaveCapture::OutputPath());
    const double music = ToneOf("Shark_loop.ogg");
    const double bubbles = ToneOf("ambient01.ogg");
    EXPECT_GT(std::fabs(music - bubbles), 50.0) << "the kit's two loops are told apart by their tones";
    const double quiet = Signal::ToneStrength(recorded, 0, recorded.size(), 700.0);
    EXPECT_GT(Signal::ToneStrength(recorded, 0, recorded.size(), music), 10.0 * quiet);
    EXPECT_GT(Signal::ToneStrength(recorded, 0, recorded.size(), bubbles), 10.0 * quiet);
}

TEST_F(FinnavarSoundTest, OnlyTrueInThoseWordsMakesASoundManager)
{
    StartWithSounds("true");
    EXPECT_EQ(nullptr, m_Scene->soundManager);
    m_Scene->setMusicVolume(0.5f);
    m_Harness->Frame();
}

TEST_F(FinnavarSoundTest, ASilentChannelKeepsItsLoopFromStartingAndTheListenerFollowsTheCamera)
{
    StartWithSounds();
    m_Scene->ambientEnabled = false;
    m_Harness->Frame();
    EXPECT_TRUE(Sound("Music")->IsPlaying());
    EXPECT_FALSE(Sound("Bubbles")->IsPlaying());
    // The sounds are placed early in a frame, where the camera stood before it.
    for (int frame = 0; frame < 3; ++frame)
    {
        m_Scene->camera->getParentSceneNode()->translate(Ogre::Vector3(15.0f, 0.0f, 5.0f));
        const Ogre::Vector3 before = m_Scene->camera->getDerivedPosition();
        m_Harness->Frame();
        EXPECT_EQ(m_Scene->soundManager->m_listenerPosition, before) << frame;
    }
}

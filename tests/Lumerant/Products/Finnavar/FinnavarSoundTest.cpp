// The scene's two loops, recorded: they start on the first frame when the
// host asks for sounds in those very words, each only while its channel is
// audible, and the listener stays at the camera.
#include "FinnavarScene.h"

#include <BASSSoundManager.h>
#include <OgreBASSSound.h>
#include <SoundFiles.h>
#include <sound/SoundMatch.h>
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

    // One of the kit's sounds, as its file holds it.
    static std::vector<float> SoundOf(const std::string& file)
    {
        return SoundFiles::ReadMono(KitFolder() + "/Sounds/" + file);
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
    EXPECT_GT(SoundMatch::Find(recorded, SoundOf("Shark_loop.ogg"), true).correlation, 0.1);
    EXPECT_GT(SoundMatch::Find(recorded, SoundOf("ambient01.ogg"), true).correlation, 0.1);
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

#include <Common/Sound/PlaySoundAtObject.h>

#include "sound/WaveCapture.h"

#include <BASSSoundManager.h>
#include <EngineTestRoot.h>
#include <NodeObject.h>
#include <OgreBASSSound.h>
#include <RandomGenerators.h>

#include <OgreRoot.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <gtest/gtest.h>

#include <memory>

class PlaySoundAtObjectTest : public ::testing::Test
{
protected:
    PlaySoundAtObjectTest()
    {
        SoundFiles::Write(m_Capture.Folder() + "/knock.wav", SoundFiles::Tone());
        m_Root.AddFolder(m_Capture.Folder());
        m_Manager = std::make_unique<CBASSSoundManager>();
        EXPECT_TRUE(m_Manager->Init());
        for (const char* name : {"knock1", "knock2"})
        {
            EXPECT_TRUE(m_Manager->CreateSound(name, "knock.wav", false, false, true));
            m_Sounds.Add(m_Manager->GetSound(name));
        }
        Ogre::SceneManager* scene = Ogre::Root::getSingleton().createSceneManager();
        Ogre::SceneNode* parent = scene->getRootSceneNode()->createChildSceneNode(Ogre::Vector3(100.0f, 0.0f, 0.0f));
        m_Node = parent->createChildSceneNode(Ogre::Vector3(1.0f, 2.0f, 3.0f));
        m_Object = std::make_unique<NodeObject>(scene, m_Node);
    }
    ~PlaySoundAtObjectTest() override { SharedRandom().seed(5489u); }

    // The output goes to a file; the library reads the configuration before it first plays.
    WaveCapture m_Capture;
    EngineTestRoot m_Root;
    std::unique_ptr<CBASSSoundManager> m_Manager;
    CRandomSelector<OgreBASS::CSound*> m_Sounds;
    Ogre::SceneNode* m_Node = nullptr;
    std::unique_ptr<NodeObject> m_Object;
};

TEST_F(PlaySoundAtObjectTest, TheNextSoundOfTheListPlaysAtTheObject)
{
    struct Case
    {
        const char* name;
        SoundPlacement placement;
        bool play;
        Ogre::Vector3 at;
    };
    const Case cases[] = {
        {"relative to the parent, played", SoundPlacement::Relative, true, Ogre::Vector3(1.0f, 2.0f, 3.0f)},
        {"in the world, played", SoundPlacement::World, true, Ogre::Vector3(101.0f, 2.0f, 3.0f)},
        {"in the world, sounds off", SoundPlacement::World, false, Ogre::Vector3(101.0f, 2.0f, 3.0f)},
    };
    OgreBASS::CSound* previous = nullptr;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        OgreBASS::CSound* sound = PlaySoundAtObject(m_Sounds, *m_Object, c.placement, c.play);
        ASSERT_NE(nullptr, sound);
        EXPECT_NE(previous, sound) << "the other sound of the two";
        EXPECT_EQ(c.at, sound->Get3DPosition());
        EXPECT_EQ(c.play, sound->IsPlaying());
        sound->Pause();
        previous = sound;
    }
    EXPECT_EQ(3, m_Sounds.m_UseCounts[0] + m_Sounds.m_UseCounts[1]);

    CRandomSelector<OgreBASS::CSound*> none;
    EXPECT_EQ(nullptr, PlaySoundAtObject(none, *m_Object, SoundPlacement::World, true));
}

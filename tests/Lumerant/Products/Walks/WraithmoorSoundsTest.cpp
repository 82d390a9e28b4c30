// The haunted walk's sounds on its kit: the raven's caw and fly-away bound
// to its animation, one voice per rising skeleton at the skeleton, the
// volume of every sound and the listener at the camera.
#include "WraithmoorWalk.h"

#include "WraithmoorKit.h"

#include <BASSSoundManager.h>
#include <EntityObject.h>
#include <NodeObject.h>
#include <ObjectManager.h>
#include <OgreBASSSound.h>

#include <OgreCamera.h>
#include <OgreSceneManager.h>

#include <AL/al.h>

#include <gtest/gtest.h>

using WraithmoorSoundsTest = WraithmoorTest;

namespace
{
uint32_t WraithmoorSoundsMs(const Object* object, int frame)
{
    return static_cast<uint32_t>(frame * object->GetFrameDuration() * 1000.0);
}

// The raven taken out of the scene's hands (hidden), its animation played by the test.
EntityObject* StillRaven(Wraithmoor& scene)
{
    scene.GetRaven()->OnCameraChanged(scene.sceneManager->createCamera("NotTheRavens"));
    return ObjectManager::getSingleton().GetEntityObject(scene.sceneManager->getEntity("Raven01"));
}
}

TEST_F(WraithmoorSoundsTest, TheCrowCawsAtFrameZeroAndFliesAwayAtTwoHundredOnlyWhileSoundsAreOn)
{
    auto harness = LoadWraithmoor();
    ASSERT_TRUE(harness);
    Wraithmoor& scene = WraithmoorOf(*harness);
    ASSERT_TRUE(scene.GetCrowSound() && scene.GetCrowFlyAwaySound());
    EntityObject* raven = StillRaven(scene);
    harness->Frame();

    for (bool on : {false, true})
    {
        scene.enableSounds(on);
        scene.GetCrowSound()->Pause();
        scene.GetCrowFlyAwaySound()->Pause();
        raven->StartAnimation(WraithmoorSoundsMs(raven, 0), WraithmoorSoundsMs(raven, 55), 0.0f, 1.0f, 1, false, false);
        harness->Frame(2);
        EXPECT_EQ(on, scene.GetCrowSound()->IsPlaying()) << on;
        EXPECT_FALSE(scene.GetCrowFlyAwaySound()->IsPlaying()) << "croaking only";
        scene.GetCrowSound()->Pause();
        raven->StartAnimation(WraithmoorSoundsMs(raven, 190), WraithmoorSoundsMs(raven, 220), 0.0f, 1.0f, 1, false, false);
        harness->Frame(14);
        EXPECT_EQ(on, scene.GetCrowFlyAwaySound()->IsPlaying()) << on;
        EXPECT_FALSE(scene.GetCrowSound()->IsPlaying());
    }
}

TEST_F(WraithmoorSoundsTest, ARisingSkeletonSpeaksWhereItStandsNeverTwiceInARow)
{
    // The skeletons never rise by themselves here.
    auto harness = LoadWraithmoor(std::move(WalkScene("WraithmoorWallpaper")
                                          .Values({"Skeletons."}, "Skeletons.Unit_skeleton01.TrigDistance -1\n"
                                                                  "Skeletons.Unit_skeleton02.TrigDistance -1\n"
                                                                  "Skeletons.Unit_skeleton03.TrigDistance -1\n")));
    ASSERT_TRUE(harness);
    Wraithmoor& scene = WraithmoorOf(*harness);
    scene.enableSounds(true);
    const CRandomSelector<OgreBASS::CSound*>& voices = scene.GetSkeletonSounds();
    ASSERT_EQ(8u, voices.m_Items.size());
    NodeObject* skeleton = ObjectManager::getSingleton().GetNodeObject(
        scene.sceneManager->getSceneNode("Unit_skeleton01_Bip01"));
    int previous = voices.m_LastIndex;
    for (int rise = 0; rise < 12; ++rise)
    {
        skeleton->StartAnimation(WraithmoorSoundsMs(skeleton, 80), WraithmoorSoundsMs(skeleton, 84), 0.0f, 1.0f, 1, true, false);
        harness->Frame(2);
        const int voice = voices.m_LastIndex;
        ASSERT_GE(voice, 0);
        EXPECT_NE(previous, voice) << rise;
        OgreBASS::CSound* sound = voices.m_Items[static_cast<size_t>(voice)];
        EXPECT_TRUE(sound->IsPlaying());
        EXPECT_LT(sound->Get3DPosition().distance(skeleton->GetWorldPosition()), 10.0f);
        previous = voice;
        harness->Frame(3);
    }
}

TEST_F(WraithmoorSoundsTest, TheVolumeReachesEverySoundAndTheLoopsStandAtTheirNodes)
{
    auto harness = LoadWraithmoor();
    ASSERT_TRUE(harness);
    Wraithmoor& scene = WraithmoorOf(*harness);
    ASSERT_EQ(3u, scene.sounds.size()) << "ambient, cauldron, torch";
    EXPECT_TRUE(scene.music);
    const auto at = [&scene](const char* node) {
        return scene.sceneManager->getSceneNode(node)->_getDerivedPosition();
    };
    EXPECT_TRUE(scene.sounds[1]->Get3DPosition().positionEquals(at("Dummy_cauldron01"), 0.01f));
    EXPECT_FLOAT_EQ(300.0f, scene.sounds[1]->Get3DMinDistance());
    EXPECT_TRUE(scene.sounds[2]->Get3DPosition().positionEquals(at("Torch01"), 0.01f));
    EXPECT_FLOAT_EQ(1000000.0f, scene.sounds[2]->Get3DMaxDistance());
    EXPECT_FLOAT_EQ(400.0f, scene.GetCrowSound()->Get3DMinDistance());

    scene.setSoundsVolume(0.3f);
    std::vector<OgreBASS::CSound*> every = scene.sounds;
    every.push_back(scene.GetCrowSound());
    every.push_back(scene.GetCrowFlyAwaySound());
    every.insert(every.end(), scene.GetSkeletonSounds().m_Items.begin(), scene.GetSkeletonSounds().m_Items.end());
    for (OgreBASS::CSound* sound : every)
        EXPECT_NEAR(0.3f, sound->GetVolume(), 1e-3f) << sound->GetName();
    EXPECT_EQ(7, scene.GetSkeletonSounds().m_LastIndex) << "the last voice read counts as the last choice";
}

TEST_F(WraithmoorSoundsTest, TheListenerStandsAtTheCameraFacingWhereItLooks)
{
    auto harness = LoadWraithmoor();
    ASSERT_TRUE(harness);
    Wraithmoor& scene = WraithmoorOf(*harness);
    ASSERT_NE(nullptr, scene.soundManager);
    harness->Frame(2);
    const Ogre::Camera* camera = scene.GetCurrentCamera();
    EXPECT_TRUE(camera->getDerivedPosition().positionEquals(scene.soundManager->m_listenerPosition, 1e-3f));
    // The library's space is left-handed, OpenAL's right-handed.
    float x = 0, y = 0, z = 0;
    alGetListener3f(AL_POSITION, &x, &y, &z);
    EXPECT_TRUE(Ogre::Vector3(x, y, -z).positionEquals(camera->getDerivedPosition(), 1e-2f));
    float orientation[6] = {};
    alGetListenerfv(AL_ORIENTATION, orientation);
    const Ogre::Vector3 front(orientation[0], orientation[1], -orientation[2]);
    const Ogre::Vector3 top(orientation[3], orientation[4], -orientation[5]);
    EXPECT_TRUE(front.normalisedCopy().positionEquals(camera->getDerivedDirection(), 1e-3f)) << front;
    EXPECT_TRUE(top.normalisedCopy().positionEquals(camera->getDerivedUp(), 1e-3f)) << top;
}

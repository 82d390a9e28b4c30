// The valley's sounds: the loops at their places and the train's sound,
// whose near range follows the last train's distance. Recording needs a
// process whose audio library has not started yet: each test runs in one of
// its own.
#include "CairnfellScene.h"

#include <Object.h>
#include <OgreBASSSound.h>
#include <TestRerun.h>
#include <sound/SoundMatch.h>
#include <sound/WaveCapture.h>

#include <OgreCamera.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
const std::vector<std::string> kCairnfellSoundsQuickTrains = {"Train.InitialTimeoutMin 1", "Train.InitialTimeoutMax 2",
                                               "Train.TimeoutMin 1", "Train.TimeoutMax 2", "Train.AnimSpeed 10",
                                               "Sounds.Train.MinDistance 1500", "Sounds.Train.MaxDistance 15000"};

class CairnfellSoundsTest : public ::testing::Test
{
protected:
    // The valley with its sounds on, from a kit copy with the values lines.
    void Load(const std::vector<std::string>& values, const std::vector<std::string>& withoutTrains = {})
    {
        std::vector<std::string> all = kCairnfellSoundsQuickTrains;
        all.insert(all.end(), values.begin(), values.end());
        SceneHarnessOptions options = SnowyValleyOptions(SnowyValleyKit({}, withoutTrains, all));
        options.recordSound = true;
        options.step = 0.25f;
        m_Valley = new Cairnfell();
        m_Harness = std::make_unique<SceneHarness>(m_Valley, options);
        ASSERT_TRUE(m_Harness->Load());
        m_Valley->enableSounds(true);
    }
    // Frames until a train has started (at most ten seconds).
    void UntilATrainRuns()
    {
        for (int frame = 0; frame < 40 && !m_Valley->GetTrains().GetCurrentTrain(); ++frame)
            m_Harness->Frame();
        ASSERT_NE(nullptr, m_Valley->GetTrains().GetCurrentTrain());
        m_Harness->Frame();
    }

    Cairnfell* m_Valley = nullptr;
    std::unique_ptr<SceneHarness> m_Harness;
};
}

TEST_F(CairnfellSoundsTest, TheLoopsPlayAtTheirPlacesWithTheirRanges)
{
    if (TestRerun::InANewProcess())
        return;
    Load({"Sounds.River1.MinDistance 600", "Sounds.River1.MaxDistance 6000"});
    ASSERT_NE(nullptr, m_Valley->music);
    ASSERT_EQ(3u, m_Valley->sounds.size());
    OgreBASS::CSound* river = m_Valley->sounds.front();
    EXPECT_FLOAT_EQ(600.0f, river->Get3DMinDistance());
    EXPECT_FLOAT_EQ(6000.0f, river->Get3DMaxDistance());
    EXPECT_EQ(m_Valley->sceneManager->getSceneNode("Dummy_sound_river01")->_getDerivedPosition(),
              river->Get3DPosition());
    ASSERT_NE(nullptr, m_Valley->GetTrainSound());
    EXPECT_EQ(m_Valley->sceneManager->getSceneNode("Dummy_sound_train01"), m_Valley->GetTrainSound()->GetNode());
}

TEST_F(CairnfellSoundsTest, TheTrainSoundsNearRangeShrinksWithItsDistance)
{
    if (TestRerun::InANewProcess())
        return;
    Load({"Sounds.Train.MaxSceneDistance 1000000"});
    UntilATrainRuns();
    OgreBASS::CSound* sound = m_Valley->GetTrainSound();
    ASSERT_NE(nullptr, sound);
    const Ogre::Vector3 train = m_Valley->GetTrains().GetCurrentTrain()->objects.front()->GetWorldPosition();
    const float distance = sound->GetNode()->_getDerivedPosition().distance(train);
    EXPECT_NEAR(1500.0f * std::sin(1.5707964f * (1.0f - distance / 1000000.0f)), sound->Get3DMinDistance(), 0.5f);
    EXPECT_GT(sound->Get3DMinDistance(), 0.0f);
    EXPECT_FLOAT_EQ(15000.0f, sound->Get3DMaxDistance());
}

TEST_F(CairnfellSoundsTest, ATrainAtOrBeyondTheFarEndLeavesNoNearRange)
{
    if (TestRerun::InANewProcess())
        return;
    Load({"Sounds.Train.MaxSceneDistance 100"});
    UntilATrainRuns();
    OgreBASS::CSound* sound = m_Valley->GetTrainSound();
    ASSERT_NE(nullptr, sound);
    EXPECT_EQ(0.0f, sound->Get3DMinDistance());
    EXPECT_FLOAT_EQ(15000.0f, sound->Get3DMaxDistance());
}

TEST_F(CairnfellSoundsTest, WithoutTrainsTheTrainSoundKeepsItsRange)
{
    if (TestRerun::InANewProcess())
        return;
    Load({}, {"Train_", "Dummy_train"});
    OgreBASS::CSound* sound = m_Valley->GetTrainSound();
    ASSERT_NE(nullptr, sound);
    const float near = sound->Get3DMinDistance();
    const float far = sound->Get3DMaxDistance();
    m_Harness->Frame(20);
    EXPECT_EQ(near, sound->Get3DMinDistance());
    EXPECT_EQ(far, sound->Get3DMaxDistance());
}

// What a listener hears: the listener stands about 3500 from the train's
// sound, so that the sound is faint while the train is beyond the far end
// (its near range 0) and near full while the train passes close by (a near
// range of almost 3500).
TEST_F(CairnfellSoundsTest, TheTrainIsHeardLouderNear)
{
    if (TestRerun::InANewProcess())
        return;
    Load({"Sounds.Train.MaxSceneDistance 12000", "Sounds.Train.MinDistance 3500", "Sounds.Train.MaxDistance 4000"});
    UntilATrainRuns();
    OgreBASS::CSound* sound = m_Valley->GetTrainSound();
    ASSERT_NE(nullptr, sound);
    ASSERT_FLOAT_EQ(4000.0f, sound->Get3DMaxDistance());
    const float listener =
        m_Valley->GetCurrentCamera()->getDerivedPosition().distance(sound->GetNode()->_getDerivedPosition());
    ASSERT_GT(listener, 3400.0f);
    ASSERT_LT(listener, 3600.0f);
    const auto distance = [this, sound] {
        return sound->GetNode()->_getDerivedPosition().distance(
            m_Valley->GetTrains().GetCurrentTrain()->objects.front()->GetWorldPosition());
    };
    // A second of each, the scene standing still meanwhile.
    const auto record = [] {
        const size_t from = WaveCapture::RecordedFrames();
        return std::make_pair(from, WaveCapture::RecordFor(1.0));
    };
    ASSERT_GT(distance(), 12000.0f);
    const auto far = record();
    for (int frame = 0; frame < 16 && distance() > 2500.0f; ++frame)
        m_Harness->Frame();
    ASSERT_LT(distance(), 2500.0f);
    const auto near = record();

    m_Harness.reset();
    const std::vector<float> recorded = SoundFiles::ReadMono(WaveCapture::OutputPath());
    const std::vector<float> train = SoundFiles::ReadMono(SceneKits::FolderOf("CairnfellWallpaper") + "/Sounds/train.ogg");
    const double loud = SoundMatch::Find(recorded, near.first, near.second, train, true).gain;
    const double faint = SoundMatch::Find(recorded, far.first, far.second, train, true).gain;
    EXPECT_GT(loud, 0.05);
    EXPECT_GT(loud, 4.0 * faint);
}

// The valley's sounds on its kit and on copies without some of it: the loops
// and where they are heard, the woodpeckers' and the cuckoo's groups with
// their places, samples, voices and repeats. Recording needs a process whose
// audio library has not started yet: each test runs in one of its own.
#include "ElowmereScene.h"

#include <BASSSoundManager.h>
#include <OgreBASSSound.h>
#include <TestRerun.h>
#include <SoundFiles.h>
#include <sound/SoundMatch.h>
#include <sound/WaveCapture.h>

#include <OgreCamera.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <gmock/gmock.h>

#include <cmath>

#include <string>
#include <vector>

using ::testing::ElementsAre;

namespace
{
// One of the kit's sounds, as its file holds it.
std::vector<float> SoundOf(const std::string& file)
{
    return SoundFiles::ReadMono(SceneKits::FolderOf("ElowmereWallpaper") + "/Sounds/" + file);
}

class ElowmereSoundsTest : public ::testing::Test
{
protected:
    // The valley with its sounds on, one frame in.
    std::unique_ptr<SceneHarness> Load(const std::string& kit = SceneKits::FolderOf("ElowmereWallpaper"))
    {
        SceneHarnessOptions options = ValleyOptions(kit);
        options.recordSound = true;
        m_Valley = new Elowmere();
        std::unique_ptr<SceneHarness> harness = LoadValley(m_Valley, options);
        if (!harness)
            return nullptr;
        m_Valley->enableSounds(true);
        harness->Frame();
        return harness;
    }

    // Where the listener stands: the current camera, moved to the point.
    void Listen(SceneHarness& harness, const Ogre::Vector3& at)
    {
        Ogre::Camera* camera = m_Valley->GetCurrentCamera();
        if (Ogre::SceneNode* holder = camera->getParentSceneNode())
            holder->_setDerivedPosition(at);
        else
            camera->setPosition(at);
        harness.Frame(2);
    }

    Ogre::Vector3 NodeAt(const std::string& node) const
    {
        return m_Valley->sceneManager->getSceneNode(node)->_getDerivedPosition();
    }

    Elowmere* m_Valley = nullptr;
};
}

TEST_F(ElowmereSoundsTest, LoopsAndGroupsComeFromTheKitWithTheirPlacesAndValues)
{
    if (TestRerun::InANewProcess())
        return;
    const auto harness = Load();
    ASSERT_NE(nullptr, harness);
    ASSERT_NE(nullptr, m_Valley->music);
    EXPECT_EQ("music", m_Valley->music->GetName());
    std::vector<std::string> loops;
    for (OgreBASS::CSound* sound : m_Valley->sounds)
        loops.push_back(sound->GetName());
    EXPECT_THAT(loops, ElementsAre("ambient", "river1", "river2", "river3", "waterfall"));
    OgreBASS::CSound* waterfall = m_Valley->soundManager->GetSound("waterfall");
    EXPECT_EQ(NodeAt("Dummy_sound_waterfall01"), waterfall->Get3DPosition());
    EXPECT_FLOAT_EQ(800.0f, waterfall->Get3DMinDistance());
    EXPECT_FLOAT_EQ(8000.0f, waterfall->Get3DMaxDistance());

    const std::vector<CRandomSoundGroup*> groups = m_Valley->getSoundGroups();
    ASSERT_EQ(2u, groups.size());
    const CRandomSoundGroup& woodpeckers = *groups[0];
    const CRandomSoundGroup& cuckoo = *groups[1];
    // The woodpeckers knock at their dummies themselves.
    EXPECT_THAT(woodpeckers.m_positions.m_Items, ElementsAre(m_Valley->sceneManager->getSceneNode("Dummy_sound_woodpecker01"),
                                                             m_Valley->sceneManager->getSceneNode("Dummy_sound_woodpecker02")));
    EXPECT_EQ(4u, woodpeckers.m_sounds.m_Items.size());
    EXPECT_EQ(2u, cuckoo.m_positions.m_Items.size());
    EXPECT_EQ(1u, cuckoo.m_sounds.m_Items.size());
    EXPECT_FLOAT_EQ(500.0f, woodpeckers.m_sounds.m_Items[0]->Get3DMinDistance());
    EXPECT_FLOAT_EQ(1000000.0f, cuckoo.m_sounds.m_Items[0]->Get3DMaxDistance());
    EXPECT_EQ(1, woodpeckers.m_numVoices);
    EXPECT_EQ(1, woodpeckers.m_maxLoops) << "the woodpeckers knock once";
    EXPECT_EQ(1, cuckoo.m_minLoops);
    EXPECT_EQ(4, cuckoo.m_maxLoops);
    EXPECT_FLOAT_EQ(10.0f, cuckoo.m_minTime);
    EXPECT_FLOAT_EQ(25.0f, cuckoo.m_maxTime);
}

TEST_F(ElowmereSoundsTest, RepeatsAreCutToWholeNumbersAndMissingVoicesGiveNone)
{
    if (TestRerun::InANewProcess())
        return;
    const auto harness = Load(ValleyKitWithout({}, {},
                                               {"Sounds.Cuckoo.MaxLoopRange 3.9", "Sounds.Woodpecker.NumSimultaneousSounds",
                                                "Sounds.Cuckoo.NumSimultaneousSounds 2.6"}));
    ASSERT_NE(nullptr, harness);
    const std::vector<CRandomSoundGroup*> groups = m_Valley->getSoundGroups();
    EXPECT_EQ(3, groups[1]->m_maxLoops) << "1 to 3 calls in a row";
    EXPECT_EQ(2, groups[1]->m_numVoices);
    EXPECT_EQ(0, groups[0]->m_numVoices);
    EXPECT_TRUE(groups[0]->m_voices.empty()) << "never calls";
}

TEST_F(ElowmereSoundsTest, GroupsCallOnlyWithPlacesAndSamples)
{
    if (TestRerun::InANewProcess())
        return;
    // The woodpeckers lose their samples, the cuckoo its places; both call often.
    auto harness =
        Load(ValleyKitWithout({"Dummy_sound_birds01", "Dummy_sound_birds02"},
                              {"Sounds/woodpecker01.ogg", "Sounds/woodpecker02.ogg", "Sounds/woodpecker03.ogg",
                               "Sounds/woodpecker04.ogg"},
                              {"Sounds.Woodpecker.MinTime 0", "Sounds.Woodpecker.MaxTime 0.2",
                               "Sounds.Cuckoo.MinTime 0", "Sounds.Cuckoo.MaxTime 0.2", "Sounds.Cuckoo.MinDistance 100000"}));
    ASSERT_NE(nullptr, harness);
    EXPECT_TRUE(m_Valley->getSoundGroups()[0]->m_sounds.m_Items.empty());
    EXPECT_TRUE(m_Valley->getSoundGroups()[1]->m_positions.m_Items.empty());
    for (int frame = 0; frame < 20; ++frame)
    {
        harness->Frame();
        PlayFor(0.03);
    }
    for (CRandomSoundGroup* group : m_Valley->getSoundGroups())
        EXPECT_TRUE(group->m_playing.empty());
    harness.reset();
    const std::vector<float> recorded = SoundFiles::ReadMono(WaveCapture::OutputPath());
    EXPECT_LT(SoundMatch::Find(recorded, SoundOf("cuckoo01.ogg"), false).correlation, 0.1) << "no cuckoo heard";
}

TEST_F(ElowmereSoundsTest, TheRiverAndTheWaterfallAreLouderNearTheirPlaces)
{
    if (TestRerun::InANewProcess())
        return;
    auto harness = Load();
    ASSERT_NE(nullptr, harness);
    m_Valley->music->Pause();
    Listen(*harness, NodeAt("Dummy_sound_waterfall01") + Ogre::Vector3(0, -200, 0));
    const size_t atFall = WaveCapture::RecordFor(0.1);
    const size_t atFallEnd = WaveCapture::RecordFor(0.6);
    Listen(*harness, NodeAt("Dummy_sound_river01") + Ogre::Vector3(0, -200, 100));
    const size_t atRiver = WaveCapture::RecordFor(0.1);
    const size_t atRiverEnd = WaveCapture::RecordFor(0.6);
    harness.reset();

    const std::vector<float> recorded = SoundFiles::ReadMono(WaveCapture::OutputPath());
    const std::vector<float> river = SoundOf("river_flow_mono.ogg");
    const std::vector<float> fall = SoundOf("Waterfall2020.ogg");
    EXPECT_GT(SoundMatch::Find(recorded, atFall, atFallEnd, fall, true).gain,
              3.0 * SoundMatch::Find(recorded, atRiver, atRiverEnd, fall, true).gain);
    EXPECT_GT(SoundMatch::Find(recorded, atRiver, atRiverEnd, river, true).gain,
              1.5 * SoundMatch::Find(recorded, atFall, atFallEnd, river, true).gain);
}

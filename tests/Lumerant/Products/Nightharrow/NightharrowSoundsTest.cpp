// The haunted garden's sounds on its kit and on copies that lack a node or a
// file: the rows in order with their places and ranges, the animation
// triggers of the spiders, doors and skeletons, the volume of the groups and
// the roll-off of the whole sound system. Recording needs a process whose
// audio library has not started yet: each test runs in one of its own.
#include "NightharrowScene.h"

#include <BASSLibrary.h>
#include <BASSSoundManager.h>
#include <NodeObject.h>
#include <ObjectManager.h>
#include <TestRerun.h>
#include <OgreBASSSound.h>


#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <gmock/gmock.h>

#include <string>
#include <vector>

using ::testing::ElementsAreArray;

namespace
{
const char* const kLoaded = "*** --- Loaded sound: ";

SceneHarnessOptions WithSounds(const std::string& kit = SceneKits::FolderOf("NightharrowWallpaper"))
{
    SceneHarnessOptions options = GardenOptions(kit);
    options.recordSound = true;
    return options;
}

// The names of the sounds in the order they were loaded.
std::vector<std::string> LoadedSounds(SceneHarness& harness)
{
    std::vector<std::string> names;
    for (const std::string& line : harness.Log().LinesStartingWith(kLoaded))
        names.push_back(line.substr(std::string(kLoaded).size()));
    return names;
}

// Plays the node's animation from the frame on, once.
void Animate(Nightharrow& garden, const std::string& node, int fromFrame)
{
    NodeObject* object = ObjectManager::getSingleton().GetNodeObject(garden.sceneManager->getSceneNode(node));
    const float offset = static_cast<float>(fromFrame) * object->GetFrameDuration() * 1000.0f;
    object->StartAnimation(object->GetAnimationStart(), object->GetAnimationEnd(), offset, 1.0f, 1, true, false);
}

int UseCount(const Nightharrow3D::GardenSounds::Group& group)
{
    int uses = 0;
    for (int count : group.m_UseCounts)
        uses += count;
    return uses;
}

class NightharrowSoundsTest : public ::testing::Test
{
protected:
    std::unique_ptr<SceneHarness> Load(const std::string& kit = SceneKits::FolderOf("NightharrowWallpaper"))
    {
        m_Garden = new Nightharrow();
        std::unique_ptr<SceneHarness> harness = LoadGarden(m_Garden, WithSounds(kit));
        if (!harness)
            return nullptr;
        m_Garden->enableSounds(true);
        // The first camera resets the interactions, which stop the animations they play.
        harness->Frame();
        return harness;
    }
    OgreBASS::CSound* Sound(const std::string& name) const { return m_Garden->soundManager->GetSound(name); }
    const Nightharrow3D::GardenSounds& Sounds() const { return m_Garden->GetSounds(); }

    Nightharrow* m_Garden = nullptr;
};
}

TEST_F(NightharrowSoundsTest, EveryRowLoadsInOrderWithItsPlaceRangeAndList)
{
    if (TestRerun::InANewProcess())
        return;
    const auto harness = Load();
    ASSERT_NE(nullptr, harness);
    // The sound manager logs each file as it loads it, the rows in table order.
    const std::vector<std::string> files = {
        "music01.ogg", "Ambient_01.ogg", "river_flow_mono.ogg", "river_flow_mono.ogg", "river_flow_mono.ogg",
        "Waterfall2020.ogg", "Wolf_howl_01_mono.ogg", "Wolf_howl_02_mono.ogg", "Wolf_growl_01_mono.ogg",
        "Witches_01_mono.ogg", "Pumpkin_evil_01_mono.ogg", "Pumpkin_evil_02_mono.ogg",
        "Pumpkin_evil_laugh_01_mono.ogg", "Pumpkin_evil_laugh_02_mono.ogg", "Pumpkin_fright_01_mono.ogg",
        "Pumpkin_fright_02_mono.ogg", "Pumpkin_fright_03_mono.ogg", "Pumpkin_growl_01_01_mono.ogg",
        "Pumpkin_growl_02_01_mono.ogg", "Pumpkin_funny_01_mono.ogg", "Pumpkin_funny_02_mono.ogg",
        "Pumpkin_funny_03_mono.ogg", "Spider_hiss_01_mono.ogg", "Spider_hiss_02_mono.ogg", "Spider_hiss_03_mono.ogg",
        "Spider_cave_01_mono.ogg", "Scarecrow_01_mono.ogg", "Door_swing_01_mono.ogg", "Door_bang_01_mono.ogg",
        "skeleton01.ogg", "skeleton02.ogg", "skeleton03.ogg", "skeleton04.ogg", "skeleton05.ogg", "skeleton06.ogg",
        "skeleton07.ogg", "skeleton08.ogg"};
    EXPECT_THAT(LoadedSounds(*harness), ElementsAreArray(files));
    // Kept under their names, the spiders' misspelt as it is.
    for (const char* name : {"river3", "wolf howl 2", "cauldron01", "pumpkin evil laugh 2", "sipder hiss 1",
                             "spider cave", "Door swing", "Door bang 1", "skeleton 8"})
        EXPECT_NE(nullptr, Sound(name)) << name;

    EXPECT_EQ(Sound("music"), m_Garden->music);
    std::vector<std::string> ambient;
    for (OgreBASS::CSound* sound : m_Garden->sounds)
        ambient.push_back(sound->GetName());
    EXPECT_THAT(ambient, ElementsAreArray({"ambient", "river1", "river2", "river3", "waterfall", "cauldron01",
                                           "spider cave"}));
    EXPECT_FLOAT_EQ(0.6f, Sound("ambient")->GetMasterVolume()) << "Sounds.Ambient.MaxVolume 60";

    std::vector<size_t> sizes;
    for (const Nightharrow3D::GardenSounds::Group* group : Sounds().Groups())
        sizes.push_back(group->m_Items.size());
    EXPECT_THAT(sizes, ElementsAreArray({2u, 1u, 1u, 1u, 2u, 2u, 3u, 2u, 3u, 3u, 1u, 8u}));

    // Placed once at its node, following its node, at the origin, or only ranged.
    const Ogre::Vector3 river = m_Garden->sceneManager->getSceneNode("Dummy_sound_river02")->_getDerivedPosition();
    EXPECT_EQ(river, Sound("river2")->Get3DPosition());
    EXPECT_EQ(nullptr, Sound("river2")->GetNode());
    EXPECT_FLOAT_EQ(600.0f, Sound("river2")->Get3DMinDistance());
    EXPECT_FLOAT_EQ(6000.0f, Sound("river2")->Get3DMaxDistance());
    EXPECT_EQ(m_Garden->sceneManager->getSceneNode("Wolf_01_armature#Bip01Neck1"), Sound("wolf howl 2")->GetNode());
    EXPECT_FLOAT_EQ(12000.0f, Sound("wolf howl 2")->Get3DMaxDistance());
    EXPECT_EQ(Ogre::Vector3::ZERO, Sound("pumpkin growl 1")->Get3DPosition());
    EXPECT_FLOAT_EQ(4000.0f, Sound("pumpkin growl 1")->Get3DMaxDistance());
    EXPECT_FLOAT_EQ(500.0f, Sound("skeleton 3")->Get3DMinDistance());
    EXPECT_FLOAT_EQ(1000000.0f, Sound("skeleton 3")->Get3DMaxDistance()) << "whatever the tuning says";

    // The framework's own call finds the sounds made.
    m_Garden->InitSounds();
    EXPECT_EQ(files.size(), LoadedSounds(*harness).size());
}

TEST_F(NightharrowSoundsTest, SpidersHissWhateverTheSwitchAndTheOtherTriggersKeepQuietWithoutIt)
{
    if (TestRerun::InANewProcess())
        return;
    const auto harness = Load();
    ASSERT_NE(nullptr, harness);
    m_Garden->enableSounds(false);
    // Just before frame 200 of the cave spider and frame 70 of the lighthouse door.
    Animate(*m_Garden, "Spider_BlackWidow_01_armature#BlackWidow_Body", 195);
    Animate(*m_Garden, "Lighthouse_Door_01", 65);
    harness->Frame(10);
    EXPECT_EQ(1, UseCount(Sounds().m_spiderHissSounds));
    EXPECT_EQ(0, UseCount(Sounds().m_doorSwingSounds));

    m_Garden->enableSounds(true);
    Animate(*m_Garden, "Lighthouse_Door_01", 68);
    harness->Frame(3);
    EXPECT_EQ(1, UseCount(Sounds().m_doorSwingSounds));
    OgreBASS::CSound* swing = Sound("Door swing");
    EXPECT_TRUE(swing->IsPlaying());
    // Placed where the door's node stands relative to its parent.
    EXPECT_EQ(m_Garden->sceneManager->getSceneNode("Lighthouse_Door_01")->getPosition(), swing->Get3DPosition());

    // The house door's first frame plays the same sound on without restarting it.
    const float before = swing->GetPosition();
    Animate(*m_Garden, "House_Door_01", 0);
    harness->Frame(3);
    EXPECT_EQ(2, UseCount(Sounds().m_doorSwingSounds));
    EXPECT_TRUE(swing->IsPlaying());
    EXPECT_GE(swing->GetPosition(), before);
}

// The wolves' interactions start their pelvis bones; the howl hangs on the
// neck below, which runs along.
TEST_F(NightharrowSoundsTest, TheWolvesAndTheWarehouseDoorSoundAtTheirFramesOnlyWithSoundsOn)
{
    if (TestRerun::InANewProcess())
        return;
    const auto harness = Load();
    ASSERT_NE(nullptr, harness);
    const char* const howler = "Wolf_01_armature#Bip01Pelvis";
    const char* const growler = "Wolf_growl_01_armature#Bip01Pelvis";
    const char* const door = "Warehouse_Door_01_01";
    const auto startAll = [&] {
        Animate(*m_Garden, howler, 18);
        Animate(*m_Garden, growler, 0);
        Animate(*m_Garden, door, 0);
    };
    const auto uses = [this] {
        return std::vector<int>{UseCount(Sounds().m_wolfHowlSounds), UseCount(Sounds().m_wolfGrowlSounds),
                                UseCount(Sounds().m_doorBangSounds)};
    };

    m_Garden->enableSounds(false);
    startAll();
    harness->Frame(10);
    EXPECT_EQ((std::vector<int>{0, 0, 0}), uses());

    m_Garden->enableSounds(true);
    startAll();
    harness->Frame();
    EXPECT_EQ((std::vector<int>{0, 1, 1}), uses()) << "the growl and the bang as their animations start";
    EXPECT_TRUE(Sound("wolf growl 1")->IsPlaying());
    EXPECT_TRUE(Sound("Door bang 1")->IsPlaying());
    // Frame 18 to 22 of the neck: four steps.
    int steps = 1;
    while (UseCount(Sounds().m_wolfHowlSounds) == 0 && steps < 10)
    {
        harness->Frame();
        ++steps;
    }
    EXPECT_GE(steps, 4) << "not before the neck passes frame 22";
    EXPECT_LE(steps, 5) << "as the neck passes frame 22";
    EXPECT_EQ((std::vector<int>{1, 1, 1}), uses());
    EXPECT_TRUE(Sound("wolf howl 1")->IsPlaying() || Sound("wolf howl 2")->IsPlaying());
}

TEST_F(NightharrowSoundsTest, AHiddenSkeletonIsSilentAndAShownOneRattlesAsItsLoopComesRound)
{
    if (TestRerun::InANewProcess())
        return;
    const auto harness = Load();
    ASSERT_NE(nullptr, harness);
    // Each loops endlessly from its first frame; a loop lasts 90 frames.
    const auto loop = [this](const char* rig) {
        NodeObject* object = ObjectManager::getSingleton().GetNodeObject(m_Garden->sceneManager->getSceneNode(rig));
        object->StartAnimation(object->GetAnimationStart(), object->GetAnimationEnd(), 0.0f, 1.0f, -1, true, false);
        return object;
    };
    loop("Skeleton05_metarig")->SetVisible(false);
    loop("Skeleton01_metarig")->SetVisible(false);
    harness->Frame(2);
    const int quiet = UseCount(Sounds().m_skeletonSounds);
    harness->Frame(4);
    EXPECT_EQ(quiet, UseCount(Sounds().m_skeletonSounds)) << "hidden";
    loop("Skeleton05_metarig")->SetVisible(true);
    harness->Frame(2);
    EXPECT_EQ(quiet + 1, UseCount(Sounds().m_skeletonSounds)) << "as its animation starts";
    harness->Frame(88);
    EXPECT_EQ(quiet + 1, UseCount(Sounds().m_skeletonSounds));
    harness->Frame(4);
    EXPECT_EQ(quiet + 2, UseCount(Sounds().m_skeletonSounds)) << "as its loop comes round";
}

TEST_F(NightharrowSoundsTest, TheVolumeReachesThePumpkinsAndTheRollOffTheWholeSystem)
{
    if (TestRerun::InANewProcess())
        return;
    const auto harness = Load();
    ASSERT_NE(nullptr, harness);
    m_Garden->setSoundsVolume(0.25f);
    for (const auto* group : {&Sounds().m_pumpkinFunnySounds, &Sounds().m_pumpkinEvilLaughSounds,
                              &Sounds().m_skeletonSounds})
        for (OgreBASS::CSound* sound : group->m_Items)
            EXPECT_FLOAT_EQ(0.25f, sound->GetVolume()) << sound->GetName();
    EXPECT_FLOAT_EQ(0.25f, Sound("river1")->GetVolume());

    float distance = 0.0f;
    float rolloff = 0.0f;
    float doppler = 0.0f;
    ASSERT_TRUE(BASS_Get3DFactors(&distance, &rolloff, &doppler));
    const float keptDistance = distance;
    const float keptDoppler = doppler;
    EXPECT_FLOAT_EQ(1.0f, rolloff) << "linked at once with the values' 1";
    m_Garden->tuning.SetParameter("Sounds.RolloffFactor", 2.0f);
    ASSERT_TRUE(BASS_Get3DFactors(&distance, &rolloff, &doppler));
    EXPECT_FLOAT_EQ(2.0f, rolloff);
    EXPECT_FLOAT_EQ(keptDistance, distance);
    EXPECT_FLOAT_EQ(keptDoppler, doppler);
}

// Garden copies that lack one spider, the house door, or a sound file.
TEST_F(NightharrowSoundsTest, AMissingNodeOrFileSkipsItsRowAndNothingElse)
{
    if (TestRerun::InANewProcess())
        return;
    {
        const auto harness = Load(KitWithout({"Spider_BlackWidow_01_armature", "Spider_BlackWidow_01_armature#BlackWidow_Body",
                                              "Spider_BlackWidow_01"}));
        ASSERT_NE(nullptr, harness);
        EXPECT_TRUE(harness->Log().LinesStartingWith(std::string(kLoaded) + "sipder hiss").empty());
        EXPECT_TRUE(Sounds().m_spiderHissSounds.m_Items.empty());
        Animate(*m_Garden, "Spider_BlackWidow_02_armature#BlackWidow_Body", 195);
        harness->Frame(10);
        EXPECT_TRUE(Sounds().m_spiderHissSounds.m_UseCounts.empty()) << "the other spider has no trigger";
    }
    {
        const auto harness = Load(KitWithout({"House_Door_01", "House_Door_01_panel"}));
        ASSERT_NE(nullptr, harness);
        ASSERT_EQ(1u, Sounds().m_doorSwingSounds.m_Items.size());
        Animate(*m_Garden, "Lighthouse_Door_01", 65);
        harness->Frame(10);
        EXPECT_EQ(1, UseCount(Sounds().m_doorSwingSounds));
    }
    {
        const auto harness = Load(KitWithout({}, {"Sounds/Wolf_growl_01_mono.ogg", "Sounds/Door_bang_01_mono.ogg"}));
        ASSERT_NE(nullptr, harness);
        EXPECT_TRUE(Sounds().m_wolfGrowlSounds.m_Items.empty());
        EXPECT_TRUE(Sounds().m_doorBangSounds.m_Items.empty());
        EXPECT_EQ(2u, Sounds().m_wolfHowlSounds.m_Items.size());
        // Their triggers find nothing to play.
        Animate(*m_Garden, "Wolf_growl_01_armature#Bip01Pelvis", 0);
        Animate(*m_Garden, "Warehouse_Door_01_01", 0);
        harness->Frame(5);
        EXPECT_TRUE(harness->Log().LinesStartingWith("Exception").empty());
    }
}

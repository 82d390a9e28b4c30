// The haunted village's dogs and birds: their samples, places and repeats from
// the values, the birds calling from the flying bats (or from their dummy
// without bats), and a kit without a dog's sample, a dog's place or the
// raven's perch, which leaves them out.
#include "GhastleighHarness.h"

#include "Villages/Base/VillageBats.h"

#include <Boid.h>

#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{
std::vector<Ogre::SceneNode*> BatNodes(const Ghastleigh& village)
{
    std::vector<Ogre::SceneNode*> nodes;
    if (village.GetBats())
        for (const auto& bat : village.GetBats()->GetBoids())
            nodes.push_back(bat->GetNode());
    return nodes;
}

bool NamesBeginWith(const CRandomSoundGroup& group, const std::string& prefix)
{
    for (OgreBASS::CSound* sound : group.m_sounds.m_Items)
        if (sound->GetName().rfind(prefix, 0) != 0)
            return false;
    return true;
}

// Ghastleigh whose scene lost the first dog's place and the raven's perch before its sounds.
class WithoutSomePlaces : public Ghastleigh
{
public:
    void InitSounds() override
    {
        for (const char* name : {"Dummy_dog01", "Raven_Dummy01"})
            sceneManager->destroySceneNode(name);
        Ghastleigh::InitSounds();
    }
};
}

TEST(GhastleighSoundsTest, DogsBarkOnceFromTheirPlacesAndBirdsCallTwoToFourTimesFromTheBatsOrTheirDummy)
{
    const std::string values = "Sounds.Birds.MinLoop 2.7\nSounds.Birds.MaxLoop 4.2\nSounds.Birds.MinTime 0.05\n"
                               "Sounds.Birds.MaxTime 0.1\nSounds.Birds.NumSimultaneousSounds 4\n";
    for (bool bats : {true, false})
    {
        SCOPED_TRACE(bats ? "bats" : "no bats");
        SceneHarnessOptions options = GhastleighOptions();
        UseGhastleighValues(options, values);
        if (!bats)
            options.options["EnableBoids"] = "False";
        auto harness = LoadGhastleigh(options);
        ASSERT_TRUE(harness);
        Ghastleigh& village = Haunted(*harness);
        village.enableSounds(true);

        const CRandomSoundGroup& dogs = village.GetDogs();
        EXPECT_EQ(dogs.m_sounds.m_Items.size(), 2u);
        EXPECT_TRUE(NamesBeginWith(dogs, "dog"));
        ASSERT_EQ(dogs.m_positions.m_Items.size(), 2u);
        EXPECT_EQ(dogs.m_positions.m_Items[0]->getName(), "Dummy_dog01");
        EXPECT_EQ(dogs.m_positions.m_Items[1]->getName(), "Dummy_dog02");
        EXPECT_EQ(dogs.m_minLoops, 1);
        EXPECT_EQ(dogs.m_maxLoops, 1);
        EXPECT_EQ(dogs.m_numVoices, 1);

        CRandomSoundGroup& birds = village.GetBirds();
        EXPECT_EQ(birds.m_sounds.m_Items.size(), 4u);
        EXPECT_TRUE(NamesBeginWith(birds, "bird"));
        EXPECT_EQ(birds.m_minLoops, 2);
        EXPECT_EQ(birds.m_maxLoops, 4);
        EXPECT_EQ(birds.m_numVoices, 4);
        if (!bats)
        {
            EXPECT_EQ(village.GetBats(), nullptr);
            ASSERT_EQ(birds.m_positions.m_Items.size(), 1u);
            EXPECT_EQ(birds.m_positions.m_Items[0]->getName(), "Dummy_birdsound01");
            continue;
        }
        const std::vector<Ogre::SceneNode*> nodes = BatNodes(village);
        ASSERT_EQ(nodes.size(), 6u);
        EXPECT_EQ(birds.m_positions.m_Items, nodes);
        // A call that plays follows its bat as it flies.
        bool followed = false;
        for (int frame = 0; frame < 60 && !followed; ++frame)
        {
            harness->Frame();
            for (const auto& [sound, node] : birds.m_playing)
            {
                EXPECT_EQ(sound->Get3DPosition(), node->_getDerivedPosition());
                followed = true;
            }
        }
        EXPECT_TRUE(followed) << "a bird called";
    }
}

TEST(GhastleighSoundsTest, AMissingSampleOrPlaceIsLeftOutAndTheRavenStaysSilent)
{
    // The kit without the second dog's bark.
    const std::string kit = TestPaths::MakeTempDir("ghastleigh-kit");
    std::filesystem::copy(SceneKits::FolderOf("GhastleighWallpaper"), kit, std::filesystem::copy_options::recursive);
    std::filesystem::remove(kit + "/dogs_3.ogg");
    SceneHarnessOptions options;
    options.recordSound = true;
    options.folders.push_back(TestPaths::BinDir() + "/Resources/Base/Materials/Village");
    options.AddContentFolder(kit);
    UseGhastleighValues(options, "RavenAnimation.WaitFrom 0.1\nRavenAnimation.WaitTo 0.2\n");
    auto harness = LoadGhastleigh(options, new WithoutSomePlaces());
    ASSERT_TRUE(harness);
    Ghastleigh& village = Haunted(*harness);
    ASSERT_EQ(village.GetDogs().m_sounds.m_Items.size(), 1u);
    ASSERT_EQ(village.GetDogs().m_positions.m_Items.size(), 1u);
    EXPECT_EQ(village.GetDogs().m_positions.m_Items[0]->getName(), "Dummy_dog02");
    EXPECT_FALSE(village.GetRavenAnimation().m_onFirstClip) << "no perch, no croak";
    harness->Frame(90);
    EXPECT_GE(village.GetRavenAnimation().CurrentClip(), 0) << "the raven still plays its clips, silently";
}

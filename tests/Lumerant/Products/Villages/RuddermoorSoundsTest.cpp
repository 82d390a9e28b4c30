// The watermill's sounds on its kit: the loops heard where their dummies
// stand (the kit has rivers 1 and 3 only), the woodpeckers' and the cuckoo's
// groups with their places, samples and repeats.
#include "RuddermoorHarness.h"

#include <OgreBASSSound.h>

#include <gmock/gmock.h>

#include <string>
#include <vector>

using ::testing::ElementsAre;

TEST(RuddermoorSoundsTest, LoopsPlayWhereTheirDummiesStandAndTheCuckooCallsOneToThreeTimes)
{
    SceneHarnessOptions options = RuddermoorOptions();
    UseRuddermoorValues(options, "Sounds.Cuckoo.MaxLoopRange 3.7\n");
    auto* mill = new HostedRuddermoor();
    const auto harness = LoadRuddermoor(mill, options);
    ASSERT_NE(nullptr, harness);
    ASSERT_NE(nullptr, mill->music);
    std::vector<std::string> loops;
    for (OgreBASS::CSound* sound : mill->sounds)
        loops.push_back(sound->GetName());
    EXPECT_THAT(loops, ElementsAre("ambient", "river1", "river3", "waterfall"));

    const Walks::ValleySounds& sounds = mill->GetSounds();
    EXPECT_EQ(2u, sounds.Woodpeckers().m_positions.m_Items.size());
    EXPECT_EQ(4u, sounds.Woodpeckers().m_sounds.m_Items.size());
    EXPECT_EQ(1, sounds.Woodpeckers().m_maxLoops) << "one knock per voice start";
    EXPECT_EQ(1u, sounds.Cuckoo().m_positions.m_Items.size());
    EXPECT_EQ(1u, sounds.Cuckoo().m_sounds.m_Items.size());
    EXPECT_EQ(1, sounds.Cuckoo().m_minLoops);
    EXPECT_EQ(3, sounds.Cuckoo().m_maxLoops);
    EXPECT_EQ(2u, mill->getSoundGroups().size());
}

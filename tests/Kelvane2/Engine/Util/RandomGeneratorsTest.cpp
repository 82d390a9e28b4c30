#include "Rand15.h"
#include "RandomGenerators.h"
#include "TestRerun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>

TEST(Rand15, GivesFifteenBitValuesThatRepeatWithTheSeed)
{
    SeedRand15(20240517u);
    std::vector<int> first;
    for (int i = 0; i < 20000; ++i)
        first.push_back(Rand15());
    EXPECT_GE(*std::min_element(first.begin(), first.end()), 0);
    EXPECT_LE(*std::max_element(first.begin(), first.end()), RAND15_MAX);
    EXPECT_GT(*std::max_element(first.begin(), first.end()), 32000) << "the whole range is used";

    SeedRand15(20240517u);
    std::vector<int> second;
    for (int i = 0; i < 20000; ++i)
        second.push_back(Rand15());
    EXPECT_EQ(first, second);
}

TEST(Rand15, ThreadsDrawingTogetherShareOneSequenceWithoutLosingDraws)
{
    const int threads = 4;
    const int draws = 20000;
    SeedRand15(7u);
    std::vector<int> expected;
    for (int i = 0; i < threads * draws; ++i)
        expected.push_back(Rand15());

    SeedRand15(7u);
    std::vector<std::vector<int>> perThread(threads);
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([&perThread, t] {
            for (int i = 0; i < draws; ++i)
                perThread[t].push_back(Rand15());
        });
    for (std::thread& worker : workers)
        worker.join();

    std::vector<int> drawn;
    for (const std::vector<int>& values : perThread)
        drawn.insert(drawn.end(), values.begin(), values.end());
    std::sort(drawn.begin(), drawn.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(drawn, expected) << "every value of the sequence is drawn exactly once";
}

TEST(SharedRandom, StartsWithTheDefaultSeedAndChangesWhenReseeded)
{
    // Where the generator starts shows only in a process nothing else drew in.
    if (TestRerun::InANewProcess())
        return;
    EXPECT_EQ(SharedRandom()(), 3499211612u);
    SharedRandom().seed(5489u);
    EXPECT_EQ(SharedRandom()(), 3499211612u);
    SharedRandom().seed(12345u);
    EXPECT_NE(SharedRandom()(), 3499211612u);
}

TEST(RandomFloat, StaysWithinItsBounds)
{
    SharedRandom().seed(1u);
    for (int i = 0; i < 100000; ++i)
    {
        const float unit = RandomFloat(0.0f, 1.0f);
        ASSERT_GE(unit, 0.0f);
        ASSERT_LT(unit, 1.0f);
        const float reversed = RandomFloat(5.0f, 1.0f);
        ASSERT_GT(reversed, 1.0f);
        ASSERT_LE(reversed, 5.0f);
    }
    EXPECT_EQ(RandomFloat(2.0f, 2.0f), 2.0f);
}

TEST(RandomFloat, UsesTheTopTwentyFourBitsOfTheSharedGenerator)
{
    SharedRandom().seed(5489u);
    EXPECT_FLOAT_EQ(RandomFloat(0.0f, 1.0f), static_cast<float>(3499211612u >> 8) / 16777216.0f);
}

TEST(PerSystemRandom, GeneratorsAreSeededApartFromTheSharedOne)
{
    std::vector<SharedRandomEngine::result_type> firsts = {CameraInteractionRandom()(), TownTrafficRandom()(),
                                                           HeadRotationRandom()()};
    EXPECT_NE(firsts[0], 3499211612u);
    EXPECT_FALSE(firsts[0] == firsts[1] && firsts[1] == firsts[2]);
}

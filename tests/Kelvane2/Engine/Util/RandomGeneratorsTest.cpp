#include "Rand15.h"
#include "RandomGenerators.h"
#include "TestRerun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <random>
#include <thread>
#include <vector>

namespace
{
// Puts the shared generator back to its start-up state, which another test
// checks, when a test that reseeds or draws from it ends.
struct SharedRandomRestorer
{
    ~SharedRandomRestorer() { SharedRandom().seed(5489u); }
};
}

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
    SharedRandomRestorer restorer;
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
    SharedRandomRestorer restorer;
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

TEST(RandomInt, DrawsLikeTheStandardDistributionFromTheSharedSequence)
{
    SharedRandomRestorer restorer;
    std::mt19937 reference(99u);
    std::uniform_int_distribution<int> distribution(-3, 7);
    SharedRandom().seed(99u);
    bool sawLowest = false, sawHighest = false;
    for (int i = 0; i < 2000; ++i)
    {
        const int value = RandomInt(-3, 7);
        ASSERT_EQ(distribution(reference), value);
        sawLowest |= value == -3;
        sawHighest |= value == 7;
    }
    EXPECT_TRUE(sawLowest && sawHighest) << "both ends are included";
    EXPECT_EQ(4, RandomInt(4, 4));
}

TEST(RandomInt, ASingleValueAndTheWholeRangeTakeOneDrawEach)
{
    SharedRandomRestorer restorer;
    SharedRandom().seed(7u);
    std::mt19937 reference(7u);
    EXPECT_EQ(5, RandomInt(5, 5));
    reference();
    const uint32_t whole = reference();
    EXPECT_EQ(static_cast<int>(static_cast<uint32_t>(INT_MIN) + whole), RandomInt(INT_MIN, INT_MAX));
    EXPECT_EQ(reference(), SharedRandom()()) << "one draw each";
}

TEST(RandomGaussian, IsBoxMullerOverTwoSharedDraws)
{
    SharedRandomRestorer restorer;
    SharedRandom().seed(5489u);
    std::mt19937 reference(5489u);
    const float u1 = static_cast<float>(reference() >> 8) * 5.9592722e-8f + 0.0001f;
    const float angle = static_cast<float>(reference() >> 8) * 3.7450704e-7f;
    EXPECT_FLOAT_EQ(std::sqrt(-2.0f * std::log(u1)) * std::cos(angle), RandomGaussian());
    EXPECT_EQ(reference(), SharedRandom()()) << "exactly two draws";

    double sum = 0.0, squares = 0.0;
    const int count = 100000;
    for (int i = 0; i < count; ++i)
    {
        const double value = RandomGaussian();
        sum += value;
        squares += value * value;
    }
    const double mean = sum / count;
    EXPECT_NEAR(0.0, mean, 0.02);
    EXPECT_NEAR(1.0, std::sqrt(squares / count - mean * mean), 0.02);
}

#include <Common/Random/FastTables.h>

#include <RandomGenerators.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <thread>
#include <vector>

namespace
{
// The noise table's first use draws from the program-wide generator; put it
// back to its start-up state afterwards.
struct SharedRandomRestorer
{
    ~SharedRandomRestorer() { SharedRandom().seed(5489u); }
};
}

TEST(FastTables, SineAndCosineReadTheirTableEntries)
{
    EXPECT_EQ(0.0f, FastSin(0.0f));
    EXPECT_EQ(1.0f, FastCos(0.0f));
    // 999 x = -6280.01: index -6280 wraps to entry 0, -6279 to entry 1.
    EXPECT_EQ(0.0f, FastSin(-6.2863f));
    EXPECT_EQ(1.0f, FastCos(-6.2863f));
    EXPECT_EQ(std::sin(0.001f), FastSin(-6.2857f));
    EXPECT_EQ(std::cos(0.001f), FastCos(-6.2857f));
    // The last entry, just before the table repeats.
    EXPECT_EQ(FastSin(6279.0f / 999.0f + 1e-4f), FastSin(-1.0f / 999.0f - 1e-4f));
}

TEST(FastTables, SineAndCosineFollowTheMathsLibraryOverTheirPeriod)
{
    // Truncation to a step of 0.001 in the angle. The table holds 6.280 of the
    // angle, a little less than a full turn, so only its first period is checked.
    for (float x = 0.0f; x < 6280.0f / 999.0f; x += 0.0037f)
    {
        ASSERT_NEAR(std::sin(0.999f * x), FastSin(x), 2e-3f) << "x = " << x;
        ASSERT_NEAR(std::cos(0.999f * x), FastCos(x), 2e-3f) << "x = " << x;
    }
}

TEST(FastTables, NoiseRepeatsEveryHundredUnitsAndVariesSmoothly)
{
    SharedRandomRestorer restorer;
    EXPECT_EQ(FastNoise1D(0.5f), FastNoise1D(100.5f));
    EXPECT_EQ(FastNoise1D(99.5f), FastNoise1D(-0.5f)) << "negative arguments wrap into the table";

    float lowest = 1.0f;
    float highest = -1.0f;
    float largestStep = 0.0f;
    for (int i = 0; i < 20000; ++i)
    {
        const float value = FastNoise1D(i * 0.005f + 0.001f);
        ASSERT_GE(value, -1.0f);
        ASSERT_LE(value, 1.0f);
        if (i > 0)
            largestStep = std::max(largestStep, std::fabs(value - FastNoise1D((i - 1) * 0.005f + 0.001f)));
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
    }
    EXPECT_GT(highest - lowest, 0.5f) << "the noise is not flat";
    EXPECT_LT(largestStep, 0.05f) << "neighbouring entries are close";
}

TEST(FastTables, ArgumentsOutsideAnyTableStillReadAnEntry)
{
    SharedRandomRestorer restorer;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    for (float x : {nan, infinity, -infinity, 1e30f, -1e30f})
    {
        EXPECT_TRUE(std::isfinite(FastSin(x))) << x;
        EXPECT_TRUE(std::isfinite(FastCos(x))) << x;
        EXPECT_TRUE(std::isfinite(FastNoise1D(x))) << x;
    }
}

TEST(FastTables, ThreadsReadingAtOnceSeeTheSameTables)
{
    SharedRandomRestorer restorer;
    const std::vector<float> arguments = {0.0f, 0.37f, 12.5f, -3.3f, 77.7f};
    std::vector<std::vector<float>> results(4);
    std::vector<std::thread> threads;
    for (auto& result : results)
        threads.emplace_back([&arguments, &result] {
            for (float x : arguments)
            {
                result.push_back(FastNoise1D(x));
                result.push_back(FastSin(x));
                result.push_back(FastCos(x));
            }
        });
    for (auto& thread : threads)
        thread.join();
    for (const auto& result : results)
        EXPECT_EQ(results[0], result);
}

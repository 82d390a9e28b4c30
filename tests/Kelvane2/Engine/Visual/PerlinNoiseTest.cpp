#include <PerlinNoise.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

TEST(PerlinNoise, GivesTheReferenceValues)
{
    struct Case
    {
        double x, y, z;
        double expected;
        double tolerance;
    };
    const Case cases[] = {
        {3.14, 42.0, 7.0, 0.1369200, 5e-8},
        {0.5, 0.5, 0.5, -0.25, 1e-12},
        {1.5, 2.5, 3.5, 0.125, 1e-12},
        {0.0, 0.0, 0.5, 0.5, 1e-12},
        {0.0, 0.0, 0.0, 0.0, 0.0},
        {17.0, -3.0, 250.0, 0.0, 0.0},
        {-1000.0, 5.0, 1e6, 0.0, 0.0},
        // One or two whole coordinates, as on the planes the scenes sample.
        {0.0, 7.25, 3.5, -0.3017578125, 0.0},
        {12.75, 0.0, 40.125, 0.2606925368309021, 1e-16},
        {3.3, -2.0, 9.9, -0.16176957888000054, 1e-16},
        {5.0, 6.0, 0.6, -0.082560000000000078, 1e-16},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "(" << c.x << ", " << c.y << ", " << c.z << ")");
        EXPECT_NEAR(c.expected, PerlinNoise(c.x, c.y, c.z), c.tolerance);
    }
}

TEST(PerlinNoise, RepeatsEvery256UnitsAndWrapsNegativeCells)
{
    for (double x = -3.3; x < 3.0; x += 0.37)
    {
        const double y = x * 1.7 + 0.2, z = 0.9 - x;
        const double value = PerlinNoise(x, y, z);
        // Equal up to the fraction bits that adding 256 rounds away.
        EXPECT_NEAR(value, PerlinNoise(x + 256.0, y, z), 1e-12);
        EXPECT_NEAR(value, PerlinNoise(x, y + 256.0, z), 1e-12);
        EXPECT_NEAR(value, PerlinNoise(x, y, z - 256.0), 1e-12);
    }
    EXPECT_DOUBLE_EQ(PerlinNoise(255.5, 0.25, 0.75), PerlinNoise(-0.5, 0.25, 0.75));
}

TEST(PerlinNoise, SpansItsRangeAndShowsAPatternOnAFlatSlice)
{
    double lowest = 0.0, highest = 0.0;
    int nonZero = 0;
    for (int i = 0; i < 200; ++i)
    {
        for (int j = 0; j < 200; ++j)
        {
            // The plane z = 0, which the scenes sample.
            const double value = PerlinNoise(i * 0.173, j * 0.119, 0.0);
            lowest = std::min(lowest, value);
            highest = std::max(highest, value);
            nonZero += value != 0.0;
        }
    }
    EXPECT_GE(lowest, -1.0);
    EXPECT_LE(highest, 1.0);
    EXPECT_LT(lowest, -0.6);
    EXPECT_GT(highest, 0.6);
    EXPECT_GT(nonZero, 39000);
}

TEST(PerlinNoise, AColumnGivesTheFieldsValuesToTheLastBit)
{
    const double places[][2] = {{0.0, 0.0},   {0.0, 17.3},   {12.75, 0.0},     {3.3, -2.0},  {-0.5, 255.5},
                                {29.9, 0.25}, {-1e6, 5.125}, {1000.5, -77.77}, {7.0, 8.0}};
    for (const auto& place : places)
    {
        const PerlinNoiseColumn column(place[0], place[1]);
        for (double z = -300.0; z < 300.0; z += 0.6180339)
        {
            for (const double at : {z, std::floor(z)})
            {
                const double field = PerlinNoise(place[0], place[1], at);
                const double sampled = column.At(at);
                EXPECT_EQ(0, std::memcmp(&field, &sampled, sizeof(double)))
                    << "(" << place[0] << ", " << place[1] << ", " << at << ")";
            }
        }
    }
    EXPECT_EQ(PerlinNoise(0.0, 0.0, 0.5), PerlinNoiseColumn().At(0.5));
}

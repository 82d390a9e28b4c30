#include "DesktopTypes.h"
#include "UnionArea.h"

#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <vector>

namespace
{
struct UnionCase
{
    const char* name;
    std::vector<DesktopRect> rects;
    float area;
};

void PrintTo(const UnionCase& unionCase, std::ostream* out)
{
    *out << unionCase.name;
}

class UnionAreaCases : public testing::TestWithParam<UnionCase>
{
};

TEST_P(UnionAreaCases, CoversEachPixelOnce)
{
    EXPECT_FLOAT_EQ(UnionArea(GetParam().rects), GetParam().area);
}

INSTANTIATE_TEST_SUITE_P(
    Table, UnionAreaCases,
    testing::Values(UnionCase{"Empty", {}, 0.0f}, UnionCase{"One", {{10, 20, 30, 40}}, 1200.0f},
                    UnionCase{"Disjoint", {{0, 0, 10, 10}, {20, 20, 5, 4}}, 120.0f},
                    UnionCase{"Overlap", {{0, 0, 10, 10}, {5, 5, 10, 10}}, 175.0f},
                    UnionCase{"Duplicate", {{0, 0, 10, 10}, {0, 0, 10, 10}, {0, 0, 10, 10}}, 100.0f},
                    UnionCase{"Contained", {{0, 0, 100, 100}, {10, 10, 5, 5}}, 10000.0f},
                    UnionCase{"Touching", {{0, 0, 10, 10}, {10, 0, 10, 10}}, 200.0f},
                    UnionCase{"Cross", {{0, 10, 30, 10}, {10, 0, 10, 30}}, 500.0f},
                    UnionCase{"EmptyIgnored", {{0, 0, 0, 50}, {0, 0, 50, -3}, {0, 0, 2, 2}}, 4.0f},
                    UnionCase{"Negative", {{-1920, 0, 1920, 1080}, {0, 0, 1920, 1080}}, 4147200.0f},
                    UnionCase{"ThreeWay", {{0, 0, 4, 4}, {2, 0, 4, 4}, {1, 2, 4, 4}}, 32.0f}),
    [](const testing::TestParamInfo<UnionCase>& info) { return std::string(info.param.name); });

// Against a pixel count on a small grid, with enough rectangles that a
// recursive inclusion-exclusion would never finish.
TEST(UnionArea, MatchesPixelCountForManyRects)
{
    std::mt19937 random(7);
    std::uniform_int_distribution<int> position(-10, 60);
    std::uniform_int_distribution<int> size(0, 25);
    std::vector<DesktopRect> rects;
    for (int i = 0; i < 300; ++i)
        rects.push_back(DesktopRect{position(random), position(random), size(random), size(random)});
    int pixels = 0;
    for (int y = -10; y < 90; ++y)
    {
        for (int x = -10; x < 90; ++x)
        {
            for (const DesktopRect& rect : rects)
            {
                if (x >= rect.x && x < rect.x + rect.width && y >= rect.y && y < rect.y + rect.height)
                {
                    ++pixels;
                    break;
                }
            }
        }
    }
    EXPECT_FLOAT_EQ(UnionArea(rects), static_cast<float>(pixels));
}

TEST(IntersectRects, OverlapOrEmpty)
{
    EXPECT_EQ(IntersectRects({0, 0, 100, 100}, {50, 60, 100, 100}), (DesktopRect{50, 60, 50, 40}));
    EXPECT_TRUE(IntersectRects({0, 0, 10, 10}, {10, 0, 10, 10}).IsEmpty());
    EXPECT_TRUE(IntersectRects({0, 0, 10, 10}, {3, 3, 0, 5}).IsEmpty());
    // Far-off coordinates must not overflow into a false overlap.
    EXPECT_TRUE(IntersectRects({2147483000, 0, 2000, 10}, {-10, 0, 20, 10}).IsEmpty());
}
} // namespace

#include "CRandomSelector.h"
#include "RandomGenerators.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include <string>
#include <vector>

namespace
{
// Seeds the program-wide generator for a repeatable test and puts it back to
// its start-up state afterwards.
class RandomSelectorTest : public ::testing::Test
{
protected:
    RandomSelectorTest() { SharedRandom().seed(20261214u); }
    ~RandomSelectorTest() override { SharedRandom().seed(5489u); }

    static CRandomSelector<std::string> Selector(const std::vector<int>& useCounts, int lastIndex)
    {
        CRandomSelector<std::string> selector;
        for (size_t i = 0; i < useCounts.size(); ++i)
            selector.m_Items.push_back(std::string(1, static_cast<char>('A' + i)));
        selector.m_UseCounts = useCounts;
        selector.m_LastIndex = lastIndex;
        return selector;
    }
};
}

TEST_F(RandomSelectorTest, PicksTheLeastUsedItemOtherThanTheLastOne)
{
    const struct
    {
        const char* name;
        std::vector<int> useCounts;
        int lastIndex;
        std::vector<int> exclusions;
        int expected;
    } cases[] = {
        {"counts 2 1 1, last B", {2, 1, 1}, 1, {}, 2},
        {"counts 0 0, last A", {0, 0}, 0, {}, 1},
        {"counts 0 0, last B", {0, 0}, 1, {}, 0},
        {"a single item repeats", {5}, 0, {}, 0},
        {"excluded least-used item skipped", {0, 3, 0, 3}, 0, {2}, 1},
        {"excluded least-used item skipped, either of two", {0, 3, 0, 3}, 1, {2}, 0},
    };
    for (const auto& c : cases)
    {
        auto selector = Selector(c.useCounts, c.lastIndex);
        selector.m_Exclusions = c.exclusions;
        EXPECT_EQ(c.expected, selector.PickIndex()) << c.name;
        EXPECT_EQ(c.expected, selector.m_LastIndex) << c.name;
        EXPECT_EQ(c.useCounts, selector.m_UseCounts) << c.name << ": a pick alone counts nothing";
        EXPECT_EQ(c.exclusions, selector.m_Exclusions) << c.name << ": the last index is excluded only for the pick";
    }
}

TEST_F(RandomSelectorTest, WithoutItemsThePickIsTheLastIndex)
{
    for (int last : {-1, 3})
    {
        auto selector = Selector({}, last);
        EXPECT_EQ(last, selector.PickIndex());
        EXPECT_EQ(last, selector.NextIndex());
    }
}

TEST_F(RandomSelectorTest, UncountedPicksAlternateBetweenTwoFreshItems)
{
    auto selector = Selector({0, 0}, 0);
    EXPECT_EQ(1, selector.PickIndex());
    EXPECT_EQ(0, selector.PickIndex());
    EXPECT_EQ(1, selector.PickIndex());
}

TEST_F(RandomSelectorTest, WithAllButOneIndexExcludedThatOneComesUp)
{
    for (int last : {-1, 0, 3})
    {
        auto selector = Selector({0, 9, 0, 0}, last);
        selector.m_Exclusions = {0, 2, 3};
        EXPECT_EQ(1, selector.PickIndex()) << "last pick " << last << "; the least used are all excluded";
    }
}

TEST_F(RandomSelectorTest, WithEveryItemExcludedThePickIsUniformOverAll)
{
    auto selector = Selector({0, 7, 2}, 1);
    selector.m_Exclusions = {0, 1, 2};
    std::vector<int> picks(3, 0);
    const int draws = 6000;
    for (int i = 0; i < draws; ++i)
        ++picks[selector.PickIndex()];
    for (int count : picks)
    {
        EXPECT_GT(count, draws / 3 - 200) << "also the last and the most used item come up";
        EXPECT_LT(count, draws / 3 + 200);
    }
}

TEST_F(RandomSelectorTest, CountedPicksUseEveryItemEquallyAndNeverRepeatAtOnce)
{
    auto selector = Selector({0, 0, 0, 0, 0}, -1);
    int previous = -1;
    for (int i = 0; i < 500; ++i)
    {
        const int index = selector.NextIndex();
        ASSERT_GE(index, 0);
        ASSERT_LT(index, 5);
        ASSERT_NE(previous, index) << "pick " << i;
        previous = index;
        // Every round of five picks uses each item once.
        if ((i + 1) % 5 == 0)
        {
            for (int count : selector.m_UseCounts)
                ASSERT_EQ((i + 1) / 5, count) << "after pick " << i;
        }
    }
}

TEST_F(RandomSelectorTest, SelectorsOfOneItemTypeKeepTheirCandidatesApart)
{
    auto first = Selector({0, 1, 0}, -1);
    auto second = Selector({4, 4, 1}, -1);
    const std::vector<int> firstCandidates = first.GetLeastUsedIndices();
    const std::vector<int> secondCandidates = second.GetLeastUsedIndices();
    EXPECT_EQ((std::vector<int>{0, 2}), firstCandidates);
    EXPECT_EQ((std::vector<int>{2}), secondCandidates);
}

TEST_F(RandomSelectorTest, NextHandsOutTheCountedItem)
{
    CRandomSelector<std::string> empty;
    EXPECT_EQ("", empty.Next());
    EXPECT_EQ(-1, empty.m_LastIndex);

    auto weighted = Selector({5, 2, 2}, 1);
    EXPECT_EQ("C", weighted.Next());
    EXPECT_EQ((std::vector<int>{5, 2, 3}), weighted.m_UseCounts);

    CRandomSelector<std::string> pair;
    pair.Add("A");
    pair.Add("B");
    std::string previous = pair.Next();
    for (int i = 0; i < 10; ++i)
    {
        const std::string item = pair.Next();
        EXPECT_NE(previous, item) << "pick " << i;
        previous = item;
    }
    EXPECT_EQ((std::vector<int>{6, 5}), pair.m_UseCounts) << "the first pick was A: it stays one ahead";
}

TEST_F(RandomSelectorTest, AddAppendsAnUnusedItemAndForgetsTheLastPick)
{
    // A picked last: without the reset the next pick could never be A again.
    int picksOfA = 0;
    for (int round = 0; round < 40; ++round)
    {
        CRandomSelector<std::string> selector;
        selector.Add("A");
        EXPECT_EQ(0, selector.PickIndex());
        selector.Add("B");
        EXPECT_EQ(-1, selector.m_LastIndex);
        EXPECT_EQ((std::vector<int>{0, 0}), selector.m_UseCounts);
        picksOfA += selector.PickIndex() == 0 ? 1 : 0;
    }
    EXPECT_GT(picksOfA, 5);
    EXPECT_LT(picksOfA, 35);
}

TEST_F(RandomSelectorTest, WithoutItemsNothingIsDrawnFromTheGenerator)
{
    CRandomSelector<std::string> empty;
    SharedRandom().seed(77u);
    EXPECT_EQ(-1, empty.PickIndex());
    EXPECT_EQ("", empty.Next());
    std::mt19937 untouched(77u);
    EXPECT_EQ(untouched(), SharedRandom()()) << "the generator's next output is its first after the seed";
}

TEST_F(RandomSelectorTest, TenThousandDrawsOverThreeItemsStayLevelAndNeverRepeat)
{
    CRandomSelector<std::string> selector;
    for (const char* item : {"A", "B", "C"})
        selector.Add(item);
    std::string previous;
    for (int i = 0; i < 10000; ++i)
    {
        const std::string item = selector.Next();
        ASSERT_NE(previous, item) << "draw " << i;
        previous = item;
        const auto [least, most] = std::minmax_element(selector.m_UseCounts.begin(), selector.m_UseCounts.end());
        ASSERT_LE(*most - *least, 1) << "after draw " << i;
    }
}

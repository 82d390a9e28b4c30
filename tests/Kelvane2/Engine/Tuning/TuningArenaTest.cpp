#include "TuningArena.h"
#include "TuningBranch.h"
#include "TuningChunkCache.h"
#include "TuningControl.h"
#include "TuningLeaf.h"
#include "TuningStructLoader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{
// A tree of a values file's kinds of lines, its values told apart by seed:
// several chunks' worth of parameters, a list too large for a chunk and a
// name longer than a short string holds.
class SeededTree
{
public:
    explicit SeededTree(int seed, int parameters = 2000)
        : m_Root(true)
        , m_Loader(m_Root)
    {
        std::string longList = "Lists.Long[] 0";
        for (int i = 1; i < 1000; ++i)
            longList += "; " + std::to_string(seed + i);
        Load(longList);
        for (int i = 0; i < parameters; ++i)
        {
            const std::string name = "Group" + std::to_string(i % 7) + ".Value" + std::to_string(i);
            Load(i % 3 == 0 ? name + "[] " + std::to_string(seed) + "; " + std::to_string(i) + "; 2"
                            : name + " " + std::to_string(seed * 1000 + i) + " 0.1 <0,> {Off = 0}");
        }
        Load("Names.AParameterNameLongerThanAnySmallStringKeepsInPlace " + std::to_string(seed));
    }

    // The tree as the values writer gives it.
    std::string Written() const
    {
        char* buffer = nullptr;
        size_t size = 0;
        FILE* file = open_memstream(&buffer, &size);
        m_Root.SaveValues(file, "");
        std::fclose(file);
        const std::string text(buffer, size);
        std::free(buffer);
        return text;
    }

    TuningControl::CBranch& Root() { return m_Root; }

private:
    void Load(const std::string& line) { EXPECT_TRUE(m_Loader.Load(line, TuningControl::KeepCommentMarks)) << line; }

    TuningControl::CBranch m_Root;
    TuningControl::CStructLoader m_Loader;
};

// Tests start from an empty cache and leave one.
class TuningArenaMemory : public testing::Test
{
protected:
    TuningArenaMemory() { TuningChunkCache::Instance().Clear(); }
    ~TuningArenaMemory() override { TuningChunkCache::Instance().Clear(); }

    static size_t Cached() { return TuningChunkCache::Instance().CachedChunks(); }
};
}

// A tree that outlives others keeps its memory while theirs goes to the
// cache and on to the next tree; that next tree gets the warm chunks.
TEST_F(TuningArenaMemory, TreesKeepTheirValuesWhileOthersComeAndGo)
{
    SeededTree kept(1);
    const std::string keptText = kept.Written();
    TuningControl::TValue& keptFirst = kept.Root().FindLeaf({"Group1", "Value1"})->Values.front();
    EXPECT_EQ(Cached(), 0u);

    auto gone = std::make_unique<SeededTree>(2);
    const std::string goneText = gone->Written();
    gone.reset();
    const size_t released = Cached();
    EXPECT_GT(released, 3u) << "a tree of this size spans several chunks";

    // The next tree is written over the chunks of the one that went.
    SeededTree next(2);
    EXPECT_LT(Cached(), released);
    EXPECT_EQ(next.Written(), goneText);
    EXPECT_EQ(kept.Written(), keptText);
    EXPECT_EQ(keptFirst.Value, 1001.0f);

    // A tree freed after another was made leaves that one whole.
    auto older = std::make_unique<SeededTree>(3);
    SeededTree newer(4);
    const std::string newerText = newer.Written();
    older.reset();
    SeededTree reused(5);
    EXPECT_EQ(newer.Written(), newerText);
    EXPECT_NE(reused.Written(), newerText);
}

// Redeclared with more values, a parameter keeps its first value where it
// was: references a scene holds stay valid.
TEST_F(TuningArenaMemory, FirstValueStaysInPlaceWhenAListGrows)
{
    TuningControl tuning;
    TuningControl::TValue& fog = tuning.GetParameter("Fog.Red", 0.5f);
    TuningControl::TParameterInfo list;
    list.IsVector = true;
    for (size_t count : {3u, 40u, 2u, 5000u, 1u})
    {
        SCOPED_TRACE(count);
        tuning.GetRoot().AddLeaf({"Fog", "Red"}, list, std::vector<float>(count, static_cast<float>(count)));
        const TuningControl::CLeaf& leaf = *tuning.GetRoot().FindLeaf({"Fog", "Red"});
        ASSERT_EQ(leaf.Values.size(), count);
        EXPECT_EQ(&leaf.Values.front(), &fog);
        EXPECT_EQ(leaf.Values.back().Value, static_cast<float>(count));
        EXPECT_EQ(leaf.Values.back().Info, &leaf.Info);
    }
}

// Trees made and freed on two threads at once, through the one cache.
TEST_F(TuningArenaMemory, TreesOnTwoThreadsAtOnce)
{
    std::string expected[2];
    size_t oneTree = 0;
    for (int t = 0; t < 2; ++t)
    {
        TuningChunkCache::Instance().Clear();
        expected[t] = SeededTree(10 * (t + 1), 500).Written();
        oneTree = std::max(oneTree, Cached());
    }
    bool same[2] = {true, true};
    std::vector<std::thread> threads;
    for (int t = 0; t < 2; ++t)
        threads.emplace_back([t, &expected, &same] {
            for (int round = 0; round < 40; ++round)
            {
                SeededTree tree(10 * (t + 1), 500);
                same[t] = same[t] && tree.Written() == expected[t];
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_TRUE(same[0]);
    EXPECT_TRUE(same[1]);
    // Two trees at once took twice the chunks; the cache keeps one tree's worth.
    EXPECT_LE(Cached(), oneTree);
}

// Idle, the cache holds at most the largest tree given back, and never more
// than its byte bound.
TEST_F(TuningArenaMemory, CacheKeepsOneTreeWithinItsBound)
{
    auto large = std::make_unique<SeededTree>(1, 4000);
    auto small = std::make_unique<SeededTree>(2, 10);
    auto second = std::make_unique<SeededTree>(3, 4000);
    large.reset();
    const size_t oneTree = Cached();
    small.reset();
    second.reset();
    EXPECT_EQ(Cached(), oneTree) << "a second tree's chunks go back to the C library";

    // Far more than the bound, as from a tree of tens of thousands of lines.
    TuningChunkCache& cache = TuningChunkCache::Instance();
    const size_t bound = TuningChunkCache::kMaxCachedBytes / TuningChunkCache::kChunkBytes;
    std::vector<void*> chunks;
    for (size_t i = 0; i < bound + 100; ++i)
        chunks.push_back(cache.Take());
    EXPECT_EQ(Cached(), 0u);
    cache.GiveBack(chunks);
    EXPECT_EQ(Cached(), bound);
}

#ifdef LM_TUNING_ASAN
// A value read after its tree went faults instead of reading the next tree.
TEST_F(TuningArenaMemory, ValueOfAGoneTreeIsClosed)
{
    const TuningControl::TValue* value = nullptr;
    {
        SeededTree tree(1, 10);
        value = &tree.Root().FindLeaf({"Lists", "Long"})->Values[500];
    }
    EXPECT_DEATH(std::printf("%f\n", static_cast<double>(value->Value)), "use-after-poison");
}
#endif

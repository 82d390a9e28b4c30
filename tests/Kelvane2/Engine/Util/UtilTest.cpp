#include "util.h"

#include "EngineException.h"
#include "EngineTestRoot.h"
#include "TestPaths.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <thread>

TEST(FormatString, FormatsShortAndLongResultsWhole)
{
    EXPECT_EQ(FormatString("%i", 42), "42");
    EXPECT_EQ(FormatString("%s_%03d", "Node", 7), "Node_007");

    const std::string exact(2047, 'a');
    EXPECT_EQ(FormatString("%s", exact.c_str()), exact);

    // Names built from scene data may exceed any fixed buffer; nothing is lost.
    const std::string longName(5000, 'b');
    EXPECT_EQ(FormatString("%s!", longName.c_str()), longName + "!");
}

TEST(FormatWString, CutsResultsAt2047Characters)
{
    EXPECT_EQ(FormatWString(L"%d-%ls", 5, L"x"), L"5-x");
    const std::wstring longText(3000, L'w');
    EXPECT_EQ(FormatWString(L"%ls", longText.c_str()), std::wstring(2047, L'w'));
}

TEST(WideToUtf8, ConvertsUpToTheFirstNul)
{
    EXPECT_EQ(WideToUtf8(L""), "");
    EXPECT_EQ(WideToUtf8(L"abc"), "abc");
    EXPECT_EQ(WideToUtf8(L"\u00e9\u20ac\U0001F600"), "\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80");
    EXPECT_EQ(WideToUtf8(std::wstring(L"ab\0cd", 5)), "ab");
    EXPECT_EQ(WideToUtf8(std::wstring(L"a") + static_cast<wchar_t>(0xD800) + L"b"), "a\xef\xbf\xbd" "b");
}

TEST(MakeUniqueName, CountsFromOneAcrossThreads)
{
    EXPECT_EQ(MakeUniqueName("RT_"), "RT_1");
    EXPECT_EQ(MakeUniqueName("Mat"), "Mat2");

    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([] {
            for (int i = 0; i < 1000; ++i)
                MakeUniqueName("x");
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(MakeUniqueName("Last"), "Last4003");
}

// Names from content with every character a pattern reads otherwise.
TEST(LiteralPattern, MatchesTheTextItselfAndNothingElse)
{
    const struct
    {
        std::string text;
        std::string other;
    } cases[] = {
        {"Big Ben (London)", "Big Ben London"},
        {"L(K", "LK"},
        {"a.b", "axb"},
        {"x+", "xx"},
        {"[ab]", "a"},
        {"^$|{2}*?\\", "|"},
        {"", "a"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        const std::regex pattern = MakeTextRegex(LiteralPattern(c.text) + "_.*");
        EXPECT_TRUE(std::regex_match(c.text + "_1", pattern));
        EXPECT_FALSE(std::regex_match(c.other + "_1", pattern));
    }
}

// Patterns come from list files: one of a few characters may count out tens
// of thousands of copies of a group, which the compiler makes one by one
// ("(?:){49000}" took half a minute), so counted repeats are bounded as the
// length is; the patterns scenes use stay as they are.
TEST(MakeTextRegex, RefusesPatternsThatSpellOutTooMuch)
{
    const auto repeat200 = [](const std::string& piece) {
        std::string text;
        for (int i = 0; i < 200; ++i)
            text += piece;
        return text;
    };
    const struct
    {
        std::string pattern;
        std::string name; // a name the pattern matches; empty: refused
    } cases[] = {
        {"Camera_(\\d+)_(\\d+)", "Camera_1_12"},
        {"^.*#[0-9]{2,3}$", "Roof #123"},
        {"Tube_hour\\d_\\d", "Tube_hour1_2"},
        {"[{]{3}\\{5}", "{{{{5}"},
        {"a{1024}", std::string(1024, 'a')},
        {"(?:ab){200}", repeat200("ab")},
        {std::string(300, '(') + "x" + std::string(300, ')'), "x"},
        {"a{1025}", ""},
        {"a{2,1025}", ""},
        {"a{1025,}", ""},
        {"(?:){5000}Rocks", ""},
        {"((((a{9}){9}){9}){9})", ""},
        {"(?:a?){18000}", ""},
        {"x{99999999999999999999999}", ""},
        {std::string(1025, 'a'), ""},
        {std::string(100000, '(') + std::string(100000, ')'), ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pattern.substr(0, 40));
        if (c.name.empty())
        {
            EXPECT_THROW(MakeTextRegex(c.pattern), std::regex_error);
            continue;
        }
        EXPECT_TRUE(std::regex_match(c.name, MakeTextRegex(c.pattern)));
    }
}

TEST(SplitByRegex, SplitsAsATokenIterator)
{
    struct Case
    {
        std::string text;
        std::vector<std::string> pieces;
    };
    const Case cases[] = {
        {"a  b", {"a", "b"}},
        {" a", {"", "a"}},
        {"a ", {"a"}},
        {"", {""}},
        {"abc", {"abc"}},
        {"a\t \tb c", {"a", "b", "c"}},
    };
    const std::regex separator("[\t ]+");
    for (const Case& c : cases)
    {
        std::vector<std::string> out = {"stale"};
        EXPECT_EQ(SplitByRegex(out, c.text, separator), c.pieces.size()) << '"' << c.text << '"';
        EXPECT_EQ(out, c.pieces) << '"' << c.text << '"';
    }
}

class TextResourceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Folder = TestPaths::MakeTempDir("util");
        std::ofstream(m_Folder + "/table.txt") << "  alpha beta\r\n\nx\ty z w v";
        m_Root.AddFolder(m_Folder);
    }

    EngineTestRoot m_Root;
    std::string m_Folder;
};

TEST_F(TextResourceTest, LoadsTrimmedLinesAndPaddedRows)
{
    EXPECT_EQ(LoadStringsFromFile("table.txt"), (std::vector<std::string>{"alpha beta", "", "x\ty z w v"}));

    const auto table = LoadTableFromFile("table.txt", "[\t ]+", 4);
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table[0], (std::vector<std::string>{"alpha", "beta", "", ""}));
    EXPECT_EQ(table[1], (std::vector<std::string>{"", "", "", ""}));
    EXPECT_EQ(table[2], (std::vector<std::string>{"x", "y", "z", "w", "v"}));
}

// The usual separator is split without the regular expression; the pieces
// are those the expression gives.
TEST_F(TextResourceTest, BlankRunsSplitAsTheExpressionWould)
{
    const std::vector<std::string> lines = {"a  b", "x\t \ty z", "   ", "word", "é\tß", "a\tb\t\tc"};
    const std::string folder = TestPaths::MakeTempDir("util-blanks");
    std::ofstream file(folder + "/blanks.txt");
    for (const std::string& line : lines)
        file << "." << line << ".\n";
    file.close();
    m_Root.AddFolder(folder);
    const auto table = LoadTableFromFile("blanks.txt", "[\t ]+", 0);
    const auto reference = LoadTableFromFile("blanks.txt", "[ \t]+", 0);
    ASSERT_EQ(table.size(), lines.size() + 1);
    EXPECT_EQ(table, reference);
    std::vector<std::string> pieces;
    SplitByRegex(pieces, ".a  b.", std::regex("[\t ]+"));
    EXPECT_EQ(table[0], pieces);
}

// Tables come from files: a run of blanks of any length separates two columns.
TEST_F(TextResourceTest, LongRunsOfBlanksSplitLikeShortOnes)
{
    const std::string folder = TestPaths::MakeTempDir("util-wide");
    std::ofstream(folder + "/wide.txt") << "left" << std::string(30000, ' ') << "right\n" << std::string(30000, 'x');
    m_Root.AddFolder(folder);
    const auto table = LoadTableFromFile("wide.txt", "[\t ]+", 2);
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table[0], (std::vector<std::string>{"left", "right"}));
    EXPECT_EQ(table[1], (std::vector<std::string>{std::string(30000, 'x'), ""}));
}

TEST_F(TextResourceTest, UnknownResourceIsItemNotFound)
{
    try
    {
        LoadStringsFromFile("missing.txt");
        FAIL() << "no exception";
    }
    catch (const Ogre::Exception& e)
    {
        EXPECT_EQ(GetEngineErrorCode(e), ENGINE_ERR_ITEM_NOT_FOUND);
        EXPECT_EQ(e.getSource(), "LoadStringsFromFile");
    }
}

TEST(LoadStringsFromFile, WithoutResourceGroupsIsItemNotFound)
{
    try
    {
        LoadStringsFromFile("any.txt");
        FAIL() << "no exception";
    }
    catch (const Ogre::Exception& e)
    {
        EXPECT_EQ(GetEngineErrorCode(e), ENGINE_ERR_ITEM_NOT_FOUND);
        EXPECT_EQ(e.getDescription(), "Unable to find Ogre::ResourceGroupManager");
    }
}

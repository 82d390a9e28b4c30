#include "EngineTestRoot.h"
#include "LogCapture.h"
#include "TestPaths.h"
#include "TuningBranch.h"
#include "TuningBranchPaths.h"
#include "TuningControl.h"
#include "TuningLeaf.h"
#include "TuningLineReader.h"
#include "TuningStructLoader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>

#include <sys/stat.h>
#include <unistd.h>

namespace
{
const std::string kNonVector = "Ошибка файла настроек: невекторный параметр содержит более одного значения.";

std::string UnknownType(const std::string& name)
{
    return "Ошибка файла настроек: неизвестный тип параметра: " + name;
}

std::string DeclarationError(const std::string& line)
{
    return "Parameter declaration error in '" + line + "'";
}

// What a node writes with SaveValues (or SaveExpanded) under a path.
std::string Written(const TuningControl::CNode& node, bool expanded, const std::string& path = std::string())
{
    char* buffer = nullptr;
    size_t size = 0;
    FILE* file = open_memstream(&buffer, &size);
    if (expanded)
        node.SaveExpanded(file, path);
    else
        node.SaveValues(file, path);
    std::fclose(file);
    const std::string text(buffer, size);
    std::free(buffer);
    return text;
}

class TuningValuesFile : public testing::Test
{
protected:
    TuningValuesFile() : m_Folder(TestPaths::MakeTempDir("tuning-values")) { m_Root.AddFolder(m_Folder, "Values"); }

    std::string Write(const std::string& name, const std::string& text)
    {
        const std::string path = m_Folder + "/" + name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    // Loads the text as a values file; the lines logged, without the closing count.
    bool Load(TuningControl& tuning, const std::string& text)
    {
        m_Log.Clear();
        const bool result = tuning.Load(Write("values" + std::to_string(++m_Files) + ".txt", text));
        if (!m_Log.Lines().empty() && m_Log.Lines().back().rfind("TuntingControl: ", 0) == 0)
        {
            m_Count = m_Log.Lines().back();
            m_Lines.assign(m_Log.Lines().begin(), m_Log.Lines().end() - 1);
        }
        else
        {
            m_Lines = m_Log.Lines();
        }
        return result;
    }

    static const TuningControl::CLeaf* Find(TuningControl& tuning, const std::string& name)
    {
        std::vector<std::string> path;
        std::string part;
        for (char c : name + ".")
        {
            if (c == '.')
                path.push_back(std::move(part)), part.clear();
            else
                part += c;
        }
        return tuning.GetRoot().FindLeaf(path);
    }

    EngineTestRoot m_Root;
    std::string m_Folder;
    LogCapture m_Log;
    std::vector<std::string> m_Lines;
    std::string m_Count;
    int m_Files = 0;
};

using Check = std::function<void(TuningControl&)>;

Check Nothing()
{
    return [](TuningControl& tuning) {
        EXPECT_EQ(tuning.GetRoot().BranchTable.Size(), 0u);
        EXPECT_EQ(tuning.GetRoot().LeafTable.Size(), 0u);
    };
}

// The parameter A.B exists, and the check passes on it.
Check AB(std::function<void(const TuningControl::CLeaf&)> check)
{
    return [check](TuningControl& tuning) {
        const TuningControl::CLeaf* leaf = tuning.GetRoot().FindLeaf({"A", "B"});
        ASSERT_NE(leaf, nullptr);
        check(*leaf);
    };
}

Check ABValues(std::vector<float> values, bool isVector = false)
{
    return AB([values, isVector](const TuningControl::CLeaf& leaf) {
        std::vector<float> stored;
        for (const TuningControl::TValue& value : leaf.Values)
            stored.push_back(value.Value);
        EXPECT_EQ(stored, values);
        EXPECT_EQ(leaf.Info.IsVector, isVector);
    });
}
}

TEST_F(TuningValuesFile, EachLineKindHasItsEffectAndMessages)
{
    struct Case
    {
        std::string line;
        bool accepted;
        std::vector<std::string> messages;
        Check check;
    };
    using Leaf = const TuningControl::CLeaf&;
    const Case cases[] = {
        {"", true, {}, Nothing()},
        {"\r", true, {}, Nothing()},
        {"   ", false, {DeclarationError("   ")}, Nothing()},
        {"/ comment A.B 1", true, {}, Nothing()},
        {"; comment", true, {}, Nothing()},
        {"\\ comment", true, {}, Nothing()},
        {"  ;indented comment", true, {}, Nothing()},
        {"# some words", false, {DeclarationError("# some words")}, Nothing()},
        {"A.B", false, {DeclarationError("A.B")}, Nothing()},
        {"A.B x", false, {DeclarationError("A.B x")}, Nothing()},
        {"A-B 1", false, {DeclarationError("A-B 1")}, Nothing()},
        {"A.B 1", true, {}, ABValues({1.0f})},
        {"A.B 1; 2", true, {kNonVector}, ABValues({2.0f})},
        {"A.B 1; 2; 3", true, {kNonVector, kNonVector}, ABValues({3.0f})},
        {"A.B[] 1; 2; 3", true, {}, ABValues({1.0f, 2.0f, 3.0f}, true)},
        {" A . B  1.5e1 ", true, {}, ABValues({15.0f})},
        {"A.B -.5", true, {}, ABValues({-0.5f})},
        {"A.B +2.", true, {}, ABValues({2.0f})},
        {"A.B 1 and more words", true, {}, ABValues({1.0f})},
        {"A.B 1 (Int)", true, {UnknownType("Int")}, AB([](Leaf l) { EXPECT_EQ(l.Info.Type, TuningControl::Float); })},
        {"A.B 1 (float)", true, {}, AB([](Leaf l) { EXPECT_EQ(l.Info.Type, TuningControl::Float); })},
        {"A.B 1 (int)", true, {}, AB([](Leaf l) { EXPECT_EQ(l.Info.Type, TuningControl::Int); })},
        {"A.B 1 (bool)", true, {}, AB([](Leaf l) { EXPECT_EQ(l.Info.Type, TuningControl::Bool); })},
        {"A.B 1 (-5)", true, {}, AB([](Leaf l) { EXPECT_EQ(l.Info.PrecisionExponent, -5); })},
        {"A.B 1 (-2)", true, {}, AB([](Leaf l) { EXPECT_EQ(l.Info.PrecisionExponent, -2); })},
        {"A.B 0.5 0.01", true, {}, AB([](Leaf l) { EXPECT_EQ(l.Info.StepExponent, -2); })},
        {"A.B 0.5 0.001", true, {}, AB([](Leaf l) { EXPECT_EQ(l.Info.StepExponent, -3); })},
        {"A.B 0.5 1000", true, {}, AB([](Leaf l) { EXPECT_EQ(l.Info.StepExponent, 3); })},
        {"A.B 0.5 0.5", true, {}, AB([](Leaf l) { EXPECT_EQ(l.Info.StepExponent, 0); })},
        {"A.B 0.5 0", true, {}, AB([](Leaf l) { EXPECT_EQ(l.Info.StepExponent, 0); })},
        {"A.B 0.5 1e-8", true, {}, AB([](Leaf l) { EXPECT_EQ(l.Info.StepExponent, 0); })},
        {"A.B 1 <,>", true, {}, AB([](Leaf l) { EXPECT_FALSE(l.Info.HasMin || l.Info.HasMax); })},
        {"A.B 1 <, 2>", true, {},
         AB([](Leaf l) {
             EXPECT_FALSE(l.Info.HasMin);
             EXPECT_TRUE(l.Info.HasMax);
             EXPECT_EQ(l.Info.Max, 2.0f);
         })},
        {"A.B 1 <-1,>", true, {},
         AB([](Leaf l) {
             EXPECT_TRUE(l.Info.HasMin);
             EXPECT_EQ(l.Info.Min, -1.0f);
             EXPECT_FALSE(l.Info.HasMax);
         })},
        // Values are stored as read; bounds apply when a value is set.
        {"A.B 5 <0, 2>", true, {},
         AB([](Leaf l) {
             EXPECT_EQ(l.Values[0].Value, 5.0f);
             EXPECT_EQ(l.Info.Min, 0.0f);
             EXPECT_EQ(l.Info.Max, 2.0f);
         })},
        {"A.B 1 {On = 1} (int)", true, {},
         AB([](Leaf l) {
             ASSERT_EQ(l.Info.Labels.size(), 1u);
             EXPECT_EQ(l.Info.Labels[0].Name, "On");
             EXPECT_EQ(l.Info.Type, TuningControl::Float);
         })},
        {"A.B 1 {Off = 0} {On = 1}", true, {},
         AB([](Leaf l) {
             ASSERT_EQ(l.Info.Labels.size(), 2u);
             EXPECT_EQ(l.Info.Labels[1].Value, 1.0f);
             EXPECT_TRUE(l.Values[0].ShowLabel);
         })},
        {"A.B 1 {1x = 2}", true, {}, AB([](Leaf l) { EXPECT_TRUE(l.Info.Labels.empty()); })},
        {"A.B 1 (2x)", true, {}, AB([](Leaf l) { EXPECT_EQ(l.Info.Type, TuningControl::Float); })},
        {"#A.B 1", true, {}, AB([](Leaf l) { EXPECT_TRUE(l.IsCommented()); })},
        {"SpeedLimits.0.FPS 30", true, {},
         [](TuningControl& tuning) {
             EXPECT_EQ(tuning.GetRoot().FindLeaf({"SpeedLimits", "0", "FPS"})->Values[0].Value, 30.0f);
         }},
        {"%A", true, {}, Nothing()},
        {"(A.B)", true, {}, Nothing()},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("line: '" + c.line + "'");
        TuningControl tuning;
        EXPECT_EQ(Load(tuning, c.line + "\n"), c.accepted);
        EXPECT_EQ(m_Lines, c.messages);
        c.check(tuning);
    }
}

TEST_F(TuningValuesFile, BadLinesAreReportedAndSkippedWhileTheRestLoads)
{
    TuningControl tuning;
    const bool accepted = Load(tuning,
                               "Fog.Density 0.02 0.001 <0, 1>\r\n"
                               "   \n"
                               "Fog.Start 1; 2\n"
                               "# broken\n"
                               "Sky.On 1 (bool)\n"
                               "Sky.Colour 1 (Bad)\n"
                               "garbage!\n"
                               "Water.Level 3");
    EXPECT_FALSE(accepted);
    EXPECT_EQ(m_Lines, (std::vector<std::string>{DeclarationError("   "), kNonVector, DeclarationError("# broken"),
                                                 UnknownType("Bad"), DeclarationError("garbage!")}));
    EXPECT_EQ(m_Count, "TuntingControl: 3");
    EXPECT_FLOAT_EQ(Find(tuning, "Fog.Density")->Values[0].Value, 0.02f);
    EXPECT_EQ(Find(tuning, "Fog.Start")->Values[0].Value, 2.0f);
    EXPECT_EQ(Find(tuning, "Sky.On")->Info.Type, TuningControl::Bool);
    EXPECT_EQ(Find(tuning, "Sky.Colour")->Values[0].Value, 1.0f);
    EXPECT_EQ(Find(tuning, "Water.Level")->Values[0].Value, 3.0f);
    EXPECT_TRUE(tuning.GetRoot().Expanded);
}

TEST_F(TuningValuesFile, MissingOrEmptyFileLoadsNothing)
{
    const std::string missing = m_Folder + "/missing.txt";
    const std::string empty = Write("empty.txt", "");
    // Neither a FIFO without a writer nor a folder may stall or crash the load.
    const std::string fifo = m_Folder + "/fifo.txt", folder = m_Folder + "/folder.txt";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    for (const std::string& name : {missing, empty, fifo, folder, std::string("unknown-resource.txt")})
    {
        SCOPED_TRACE(name);
        TuningControl tuning;
        m_Log.Clear();
        EXPECT_FALSE(tuning.Load(name));
        ASSERT_FALSE(m_Log.Lines().empty());
        EXPECT_EQ(m_Log.Lines().back(), "No file data for " + name);
        EXPECT_EQ(tuning.GetRoot().BranchTable.Size() + tuning.GetRoot().LeafTable.Size(), 0u);
        EXPECT_FALSE(tuning.GetRoot().Expanded);

        m_Log.Clear();
        EXPECT_FALSE(tuning.LoadMatching(name, {".*"}));
        EXPECT_THAT(m_Log.Lines(), testing::Not(testing::Contains(testing::HasSubstr("No file data"))));
    }
    TuningControl tuning;
    EXPECT_FALSE(tuning.LoadMatching("", {".*"}));
}

TEST_F(TuningValuesFile, CommentMarkGivesWayToTheParametersOwnState)
{
    TuningControl tuning;
    Load(tuning, "#New 1\n");
    EXPECT_TRUE(Find(tuning, "New")->IsCommented());

    tuning.GetParameter("Read", 0.0f);
    Load(tuning, "#Read 5\n#New 2\n");
    EXPECT_FALSE(Find(tuning, "Read")->IsCommented());
    EXPECT_EQ(Find(tuning, "Read")->Values[0].Value, 5.0f);
    EXPECT_TRUE(Find(tuning, "New")->IsCommented());
    EXPECT_EQ(Find(tuning, "New")->Values[0].Value, 2.0f);
}

TEST(TuningStructLoader, LoadModesDecideWhatCommentMarksDo)
{
    struct Case
    {
        TuningControl::TLoadMode mode;
        bool created;
        bool commented;
    };
    const Case cases[] = {
        {TuningControl::SkipCommented, false, false},
        {TuningControl::IgnoreCommentMarks, true, false},
        {TuningControl::KeepCommentMarks, true, true},
    };
    for (const Case& c : cases)
    {
        TuningControl::CBranch root(true);
        TuningControl::CStructLoader loader(root);
        EXPECT_TRUE(loader.Load("#A.B 1", c.mode));
        const TuningControl::CLeaf* leaf = root.FindLeaf({"A", "B"});
        ASSERT_EQ(leaf != nullptr, c.created) << "mode " << c.mode;
        if (leaf)
        {
            EXPECT_EQ(leaf->IsCommented(), c.commented) << "mode " << c.mode;
        }

        // Uncommented statements apply in every mode.
        EXPECT_TRUE(loader.Load("A.C 2", c.mode));
        EXPECT_NE(root.FindLeaf({"A", "C"}), nullptr);
    }
}

// Nothing of one statement's description reaches the next: a plain line
// after one that sets every part declares a parameter as a fresh description has it.
TEST(TuningStructLoader, EachStatementStartsFromAFreshDescription)
{
    TuningControl::CBranch root(true);
    TuningControl::CStructLoader loader(root);
    ASSERT_TRUE(loader.Load("#A.Full[] 3; 4 0.01 <1, 5> (int) {Off = 0} {On = 1}", TuningControl::KeepCommentMarks));
    ASSERT_TRUE(loader.Load("A.Plain 2", TuningControl::KeepCommentMarks));
    const TuningControl::TParameterInfo fresh;
    const TuningControl::TParameterInfo& plain = root.FindLeaf({"A", "Plain"})->Info;
    EXPECT_EQ(plain.StepExponent, fresh.StepExponent);
    EXPECT_EQ(plain.PrecisionExponent, fresh.PrecisionExponent);
    EXPECT_EQ(plain.Min, fresh.Min);
    EXPECT_EQ(plain.HasMin, fresh.HasMin);
    EXPECT_EQ(plain.Max, fresh.Max);
    EXPECT_EQ(plain.HasMax, fresh.HasMax);
    EXPECT_TRUE(plain.Labels.empty());
    EXPECT_EQ(plain.Type, fresh.Type);
    EXPECT_EQ(plain.IsVector, fresh.IsVector);
    EXPECT_EQ(plain.Commented, fresh.Commented);
    EXPECT_EQ(root.FindLeaf({"A", "Full"})->Info.Labels.size(), 2u);
}

TEST(TuningStructLoader, MessagesWithoutLogManagerAreDropped)
{
    ASSERT_EQ(Ogre::LogManager::getSingletonPtr(), nullptr);
    TuningControl::CBranch root(true);
    TuningControl::CStructLoader loader(root);
    EXPECT_TRUE(loader.Load("A.B 1; 2 (Bad)", TuningControl::KeepCommentMarks));
    EXPECT_EQ(root.FindLeaf({"A", "B"})->Values[0].Value, 2.0f);
}

TEST_F(TuningValuesFile, ExpandedLinesOpenOnlyExistingNodes)
{
    TuningControl tuning;
    Load(tuning, "%A\n%A.V[]\n");
    EXPECT_EQ(tuning.GetRoot().BranchTable.Size(), 0u);

    Load(tuning, "A.B 1\nA.V[] 1; 2\n");
    TuningControl::CBranch& a = *tuning.GetRoot().FindBranch({"A"});
    TuningControl::CLeaf& v = *tuning.GetRoot().FindLeaf({"A", "V"});
    EXPECT_FALSE(a.Expanded);
    EXPECT_FALSE(v.Expanded);

    // Without "[]" the name is looked up as a branch.
    Load(tuning, "%A.V\n");
    EXPECT_FALSE(v.Expanded);
    Load(tuning, "%A\n%A.V[]\n");
    EXPECT_TRUE(a.Expanded);
    EXPECT_TRUE(v.Expanded);
}

// Expanded-node lines find branches by their whole path, as statements do:
// branches the file made, branches the program made, and paths written with
// spaces around their dots.
TEST_F(TuningValuesFile, ExpandedLinesOpenTheBranchOfTheirWholePath)
{
    TuningControl tuning;
    tuning.GetParameter("P.Q.Made", 1.0f);
    ASSERT_TRUE(Load(tuning, "A.B.C.X 1\nA.BC.X 2\n%A.B\n%P . Q\n%A.B.C\n"));

    const std::pair<std::vector<std::string>, bool> expected[] = {
        {{"A"}, false}, {{"A", "B"}, true}, {{"A", "BC"}, false}, {{"A", "B", "C"}, true},
        {{"P"}, false}, {{"P", "Q"}, true},
    };
    for (const auto& [path, expanded] : expected)
    {
        const TuningControl::CBranch* branch = tuning.GetRoot().FindBranch(path);
        ASSERT_NE(branch, nullptr) << testing::PrintToString(path);
        EXPECT_EQ(branch->Expanded, expanded) << testing::PrintToString(path);
    }
}

TEST_F(TuningValuesFile, SelectionLineSelectsAtTheEndOfThisAndLaterLoads)
{
    TuningControl tuning;
    Load(tuning, "(A.C)\nA.B 1\nA.C 2\n");
    EXPECT_TRUE(tuning.GetRoot().FindBranch({"A"})->Expanded);
    EXPECT_EQ(tuning.SelectedName, "A.C");
    EXPECT_EQ(tuning.SelectedRow, 3);
    EXPECT_TRUE(Find(tuning, "A.C")->Selected);

    Load(tuning, "Z 1\n");
    EXPECT_EQ(tuning.SelectedName, "A.C");
    EXPECT_TRUE(Find(tuning, "A.C")->Selected);
    EXPECT_FALSE(Find(tuning, "Z")->Selected);
}

TEST_F(TuningValuesFile, LoadMatchingReadsMatchingLinesAndRefreshesTheirParameters)
{
    TuningControl tuning;
    std::vector<std::pair<std::string, float>> calls;
    for (const char* name : {"Fog.Start", "Fog.End", "Fog.List"})
        tuning.AddParameterLink(name, [&calls, name](float value) { calls.emplace_back(name, value); });
    calls.clear();

    m_Log.Clear();
    const std::string file = Write("pond_scenes.txt",
                                   "Fog.Start 3\r\n"
                                   "Sky.Start 3\n"
                                   "#Fog.End 4\n"
                                   "Fog.List[] 5; 6\n"
                                   "Fog.Broken line!\n"
                                   "%Fog\n"
                                   "(Fog.End)\n");
    EXPECT_FALSE(tuning.LoadMatching(file, {"Sky\\.Nothing", "#?Fog\\..*"}));

    EXPECT_EQ(calls, (std::vector<std::pair<std::string, float>>{{"Fog.Start", 3.0f}, {"Fog.End", 4.0f},
                                                                  {"Fog.List", 5.0f}}));
    EXPECT_FALSE(tuning.HasParameter("Sky.Start"));
    EXPECT_FALSE(Find(tuning, "Fog.End")->IsCommented());
    EXPECT_EQ(Find(tuning, "Fog.List")->Values.size(), 2u);
    // Only the parameter the line declared is refreshed, never a name made of the line's text.
    EXPECT_EQ(tuning.GetRoot().FindBranch({"Fog"})->LeafTable.Size(), 3u);
    EXPECT_FALSE(tuning.GetRoot().FindBranch({"Fog"})->Expanded);
    EXPECT_TRUE(tuning.GetRoot().Expanded);
    EXPECT_TRUE(m_Log.Lines().empty());
}

TEST_F(TuningValuesFile, LoadMatchingRefreshesOnlyAfterStatementLines)
{
    TuningControl tuning;
    int calls = 0;
    tuning.AddParameterLink("Fog.Start", [&calls](float) { ++calls; });
    calls = 0;

    const std::string file = Write("fog.txt", "Fog.Start 3\n%Fog\n(Fog.Start)\n; Fog\n");
    EXPECT_TRUE(tuning.LoadMatching(file, {"Fog\\..*", "%Fog", "\\(Fog\\.Start\\)", "; Fog"}));

    EXPECT_EQ(calls, 1) << "expanded, selection and comment lines refresh nothing";
    EXPECT_TRUE(tuning.GetRoot().FindBranch({"Fog"})->Expanded);
    EXPECT_EQ(tuning.SelectedName, "Fog.Start");
}

// Lines come from files: one of any length is matched without exhausting the stack.
TEST_F(TuningValuesFile, LoadMatchingTakesLongLines)
{
    TuningControl tuning;
    const std::string file = Write("long.txt", "Fog.Start" + std::string(30000, ' ') + "3\n");
    tuning.LoadMatching(file, {"#?Fog\\..*"});
    ASSERT_TRUE(tuning.HasParameter("Fog.Start"));
    EXPECT_EQ(Find(tuning, "Fog.Start")->Values.at(0).Value, 3.0f);
}

// Statements find their branch by the whole path, also branches the program
// made before, paths that differ only in where the dots stand and paths of
// the same hash.
TEST_F(TuningValuesFile, StatementsReachTheBranchOfTheirWholePath)
{
    const std::string first = "G131084", second = "G157547";
    ASSERT_EQ(TuningBranchPaths::HashOf(first + ".P"), TuningBranchPaths::HashOf(second + ".P"));

    TuningControl tuning;
    tuning.GetParameter("A.B.Made", 5.0f);
    std::string text = "A.BC.X 1\nAB.C.X 2\nA.B.C.X 3\nA . B.X 4\nA.B.Made 6\nG131084.P.X 9\nG157547.P.X 10\n";
    for (int i = 0; i < 400; ++i)
        text += "P" + std::to_string(i % 50) + ".Q" + std::to_string(i % 7) + ".V" + std::to_string(i) + " " +
                std::to_string(i) + "\n";
    text += "A.BC.Y 7\nA.B.C.Y 8\n";
    ASSERT_TRUE(Load(tuning, text));

    const std::pair<std::vector<std::string>, float> expected[] = {
        {{"A", "BC", "X"}, 1.0f},      {{"AB", "C", "X"}, 2.0f}, {{"A", "B", "C", "X"}, 3.0f},
        {{"A", "B", "X"}, 4.0f},       {{"A", "B", "Made"}, 6.0f}, {{"A", "BC", "Y"}, 7.0f},
        {{"A", "B", "C", "Y"}, 8.0f},  {{"P49", "Q0", "V399"}, 399.0f}, {{first, "P", "X"}, 9.0f},
        {{second, "P", "X"}, 10.0f},
    };
    for (const auto& [path, value] : expected)
    {
        const TuningControl::CLeaf* leaf = tuning.GetRoot().FindLeaf(path);
        ASSERT_NE(leaf, nullptr) << testing::PrintToString(path);
        EXPECT_EQ(leaf->Values.at(0).Value, value) << testing::PrintToString(path);
    }
    EXPECT_EQ(tuning.GetRoot().FindBranch({"A"})->BranchTable.Size(), 2u);
    EXPECT_EQ(tuning.GetRoot().FindBranch({"A", "B"})->LeafTable.Size(), 2u);
    EXPECT_EQ(tuning.GetRoot().FindBranch({"A", "BC"})->LeafTable.Size(), 2u);
    EXPECT_EQ(tuning.GetRoot().FindBranch({"P7"})->BranchTable.Size(), 7u);
}

// A file is read in blocks: lines that cross from one block to the next, one
// longer than several blocks and a last line without line feed all load whole.
TEST_F(TuningValuesFile, LinesOfAnyLengthLoadAcrossTheReadersBlocks)
{
    std::string text;
    for (int i = 0; i < 6000; ++i)
        text += "Group" + std::to_string(i % 7) + ".Value" + std::to_string(i) + std::string(i % 13, ' ') + " " +
                std::to_string(i) + (i % 2 ? "\r\n" : "\n");
    std::string list = "Long.List[] 0";
    for (int i = 1; i < 40000; ++i)
        list += "; " + std::to_string(i);
    text += list + "\n; a comment" + std::string(200000, '.') + "\nLast.Value 7";
    ASSERT_GT(text.size(), 500000u);

    for (const bool matching : {false, true})
    {
        SCOPED_TRACE(matching ? "LoadMatching" : "Load");
        TuningControl tuning;
        const std::string file = Write("blocks.txt", text);
        EXPECT_TRUE(matching ? tuning.LoadMatching(file, {".*"}) : Load(tuning, text));
        for (int i = 0; i < 6000; ++i)
        {
            const TuningControl::CLeaf* leaf =
                Find(tuning, "Group" + std::to_string(i % 7) + ".Value" + std::to_string(i));
            ASSERT_NE(leaf, nullptr) << i;
            ASSERT_EQ(leaf->Values.at(0).Value, static_cast<float>(i));
        }
        const TuningControl::CLeaf* list = Find(tuning, "Long.List");
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->Values.size(), 40000u);
        EXPECT_EQ(list->Values.back().Value, 39999.0f);
        ASSERT_NE(Find(tuning, "Last.Value"), nullptr);
        EXPECT_EQ(Find(tuning, "Last.Value")->Values.at(0).Value, 7.0f);
        if (!matching)
        {
            EXPECT_TRUE(m_Lines.empty());
        }
    }
}

// A file that changes on disk while it is read: the reader gives the lines of
// the file it opened up to where that file ends now, never more than it held
// when opened, and never crashes on a page that went.
TEST_F(TuningValuesFile, AFileChangedWhileReadGivesTheLinesItStillHolds)
{
    std::string text;
    for (int i = 0; text.size() < 300000; ++i)
        text += "Group.Value" + std::to_string(i) + " " + std::to_string(i) + "\n";
    const std::size_t cut = 100003;
    ASSERT_NE(text[cut - 1], '\n');
    struct Case
    {
        std::string name;
        std::function<void(const std::string& path)> change;
        std::string expected;
    };
    const Case cases[] = {
        {"shrinks mid-line", [cut](const std::string& path) { ASSERT_EQ(::truncate(path.c_str(), cut), 0); },
         text.substr(0, cut)},
        {"grows", [](const std::string& path) { std::ofstream(path, std::ios::app) << "Late.Value 1\n"; }, text},
        {"is replaced",
         [this](const std::string& path) {
             ASSERT_EQ(std::rename(Write("other.txt", "Other.Value 1\n").c_str(), path.c_str()), 0);
         },
         text},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string path = Write("changing.txt", text);
        TuningLineReader reader(path);
        ASSERT_TRUE(reader.HasData());
        std::string_view line;
        ASSERT_TRUE(reader.NextLine(line));
        std::string read = std::string(line) + "\n";
        c.change(path);
        while (reader.NextLine(line))
            read += std::string(line) + "\n";
        EXPECT_FALSE(reader.Failed());
        if (c.expected.back() != '\n')
            read.pop_back();
        EXPECT_EQ(read.size(), c.expected.size());
        EXPECT_TRUE(read == c.expected);
    }
}

TEST(TuningValuesWriter, LeafLinesFollowTheWrittenForm)
{
    using Setup = std::function<void(TuningControl&)>;
    struct Case
    {
        Setup setup;
        std::string line;
    };
    auto declare = [](std::vector<std::string> path, std::function<void(TuningControl::TParameterInfo&)> info,
                      std::vector<float> values, bool used = true) {
        return [=](TuningControl& tuning) {
            TuningControl::TParameterInfo description;
            info(description);
            tuning.GetRoot().AddLeaf(path, description, values);
            if (used)
                tuning.GetRoot().FindLeaf(path)->MarkUsed();
        };
    };
    const Case cases[] = {
        {declare({"A", "B"},
                 [](TuningControl::TParameterInfo& i) {
                     i.StepExponent = -3;
                     i.HasMin = i.HasMax = true;
                     i.Max = 1.0f;
                     i.PrecisionExponent = -2;
                     i.Labels = {{"Off", 0.0f}};
                 },
                 {0.02f}),
         "A.B 0.020000 0.001000 <0.000000, 1.000000> (-2) {Off = 0.000000}\n"},
        {declare({"P"}, [](TuningControl::TParameterInfo&) {}, {1.0f}, false), "#P 1.000000\n"},
        {declare({"P"}, [](TuningControl::TParameterInfo& i) { i.Commented = true; }, {-1.0f}, false),
         "#P -1.000000\n"},
        {declare({"P"},
                 [](TuningControl::TParameterInfo& i) {
                     i.Type = TuningControl::Int;
                     i.StepExponent = 2;
                 },
                 {5.0f}),
         "P 5.000000 100.000000 (int)\n"},
        {declare({"P"}, [](TuningControl::TParameterInfo& i) { i.Type = TuningControl::Bool; }, {1.0f}),
         "P 1.000000 (bool)\n"},
        {declare({"V"}, [](TuningControl::TParameterInfo& i) { i.IsVector = true; }, {1.0f, 2.0f, 30.0f}),
         "V[] 1.000000; 2.000000; 30.000000\n"},
        {declare({"P"},
                 [](TuningControl::TParameterInfo& i) {
                     i.HasMax = true;
                     i.Max = 2.0f;
                 },
                 {1.0f}),
         "P 1.000000 <, 2.000000>\n"},
    };
    for (const Case& c : cases)
    {
        TuningControl tuning;
        c.setup(tuning);
        EXPECT_EQ(Written(tuning.GetRoot(), false), c.line);
    }
}

TEST(TuningValuesWriter, ExpandedLinesNameOpenBranchesAndListParameters)
{
    TuningControl tuning;
    TuningControl::TParameterInfo vector;
    vector.IsVector = true;
    tuning.GetRoot().AddLeaf({"A", "V"}, vector, {1.0f});
    tuning.GetRoot().AddLeaf({"A", "W"}, vector, {1.0f});
    tuning.GetRoot().AddLeaf({"A", "S"}, TuningControl::TParameterInfo(), {1.0f});
    tuning.GetRoot().AddLeaf({"B", "C", "D"}, TuningControl::TParameterInfo(), {1.0f});
    tuning.GetRoot().Expanded = true;
    tuning.GetRoot().FindBranch({"A"})->Expanded = true;
    tuning.GetRoot().FindBranch({"B", "C"})->Expanded = true;
    tuning.GetRoot().FindLeaf({"A", "V"})->Expanded = true;
    tuning.GetRoot().FindLeaf({"A", "S"})->Expanded = true;

    EXPECT_EQ(Written(tuning.GetRoot(), true), "%A \n%A.V[] \n%B.C \n");
}

TEST_F(TuningValuesFile, WrittenTreeReadsBackWithItsOpenState)
{
    TuningControl original;
    Load(original,
         "Fog.Density 0.02 0.001 <0, 1> (-2) {Off = 0}\n"
         "Fog.Colour[] 0.25; 0.5; 1\n"
         "Sky.Stars 120 10 <0,> (int)\n"
         "Sky.On 1 (bool) {No = 0} {Yes = 1}\n"
         "Sky.Deep.Fine 0.000001 0.000001\n"
         "#Unused.P 7\n");
    for (const char* name : {"Fog.Density", "Fog.Colour", "Sky.Stars", "Sky.On"})
        original.GetParameter(name, 0.0f);
    original.GetRoot().FindLeaf({"Fog", "Colour"})->Expanded = true;
    original.GetRoot().FindBranch({"Fog"})->Expanded = true;
    const std::string values = Written(original.GetRoot(), false);
    const std::string expanded = Written(original.GetRoot(), true);

    TuningControl copy;
    Load(copy, values + expanded);
    EXPECT_TRUE(m_Lines.empty());
    EXPECT_TRUE(copy.GetRoot().FindLeaf({"Sky", "Deep", "Fine"})->IsCommented());
    for (const char* name : {"Fog.Density", "Fog.Colour", "Sky.Stars", "Sky.On"})
        copy.GetParameter(name, 0.0f);
    EXPECT_EQ(Written(copy.GetRoot(), false), values);
    EXPECT_EQ(Written(copy.GetRoot(), true), expanded);
    EXPECT_EQ(copy.GetRoot().FindLeaf({"Sky", "Deep", "Fine"})->Info.StepExponent, -6);
}

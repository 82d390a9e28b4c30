#include "TuningBranch.h"
#include "TuningControl.h"
#include "TuningLeaf.h"
#include "TuningNodeTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace
{
using TPath = std::vector<std::string>;

TuningControl::TParameterInfo Info(TuningControl::TParameterType type)
{
    TuningControl::TParameterInfo info;
    info.Type = type;
    return info;
}

TuningControl::CLeaf& Leaf(TuningControl& tuning, const TPath& path)
{
    TuningControl::CLeaf* leaf = tuning.GetRoot().FindLeaf(path);
    EXPECT_NE(leaf, nullptr);
    return *leaf;
}
}

TEST(TuningTree, GetParameterCreatesWithDefaultOnceAndMarksUsed)
{
    TuningControl tuning;
    EXPECT_FALSE(tuning.HasParameter("Fog.Density"));

    TuningControl::TValue& value = tuning.GetParameter("Fog.Density", 0.02f);
    EXPECT_FLOAT_EQ(value.Value, 0.02f);
    EXPECT_EQ(value.DeclaredValue, 0.0f);
    EXPECT_NE(tuning.GetRoot().FindBranch({"Fog"}), nullptr);
    TuningControl::CLeaf& leaf = Leaf(tuning, {"Fog", "Density"});
    EXPECT_TRUE(leaf.Used);
    EXPECT_EQ(leaf.Info.Type, TuningControl::Float);
    EXPECT_EQ(value.Info, &leaf.Info);

    // An existing parameter keeps its value, and callers may keep the reference.
    EXPECT_EQ(&tuning.GetParameter("Fog.Density", 5.0f), &value);
    EXPECT_FLOAT_EQ(value.Value, 0.02f);
    EXPECT_TRUE(tuning.HasParameter("Fog.Density"));
    EXPECT_FALSE(tuning.HasParameter("Fog"));
}

TEST(TuningTree, GetParameterRecordCreatesZero)
{
    TuningControl tuning;
    EXPECT_EQ(tuning.GetParameterRecord("A.B").Value, 0.0f);
    EXPECT_TRUE(Leaf(tuning, {"A", "B"}).Used);
}

TEST(TuningTree, ReadingUncommentsButHasParameterDoesNot)
{
    TuningControl tuning;
    TuningControl::TParameterInfo commented;
    commented.Commented = true;
    tuning.GetRoot().AddLeaf({"A", "B"}, commented, {3.0f});
    TuningControl::CLeaf& leaf = Leaf(tuning, {"A", "B"});

    EXPECT_TRUE(tuning.HasParameter("A.B"));
    EXPECT_TRUE(leaf.IsCommented());
    EXPECT_FALSE(leaf.Used);

    EXPECT_EQ(tuning.GetParameter("A.B", 1.0f).Value, 3.0f);
    EXPECT_FALSE(leaf.IsCommented());
    EXPECT_TRUE(leaf.Used);
}

TEST(TuningTree, SetParameterClampsByBoundsAndType)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        TuningControl::TParameterType type;
        bool hasMin;
        float min;
        bool hasMax;
        float max;
        float input;
        float expected; // NaN: stays not a number
    };
    const Case cases[] = {
        {TuningControl::Float, true, 0.0f, true, 1.0f, 1.5f, 1.0f},
        {TuningControl::Float, true, 0.0f, true, 1.0f, -2.0f, 0.0f},
        {TuningControl::Float, true, 0.0f, true, 1.0f, nan, 0.0f},
        {TuningControl::Float, false, 0.0f, true, 1.0f, nan, 1.0f},
        {TuningControl::Float, true, -1.0f, false, 0.0f, nan, -1.0f},
        {TuningControl::Float, false, 0.0f, false, 0.0f, nan, nan},
        {TuningControl::Float, false, 0.0f, false, 0.0f, -7.5f, -7.5f},
        {TuningControl::Bool, false, 0.0f, false, 0.0f, 0.3f, 1.0f},
        {TuningControl::Bool, false, 0.0f, false, 0.0f, -4.0f, 1.0f},
        {TuningControl::Bool, false, 0.0f, false, 0.0f, 0.0f, 0.0f},
        {TuningControl::Bool, false, 0.0f, false, 0.0f, nan, 0.0f},
        {TuningControl::Int, false, 0.0f, false, 0.0f, 2.7f, 2.7f},
        {TuningControl::Int, true, 3.0f, true, 9.0f, 12.2f, 9.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " input " << c.input);
        TuningControl tuning;
        TuningControl::TParameterInfo info = Info(c.type);
        info.HasMin = c.hasMin;
        info.Min = c.min;
        info.HasMax = c.hasMax;
        info.Max = c.max;
        tuning.GetRoot().AddLeaf({"P"}, info, {0.5f});
        tuning.SetParameter("P", c.input);
        const float stored = tuning.GetParameterRecord("P").Value;
        if (std::isnan(c.expected))
            EXPECT_TRUE(std::isnan(stored));
        else
            EXPECT_EQ(stored, c.expected);
    }
}

TEST(TuningTree, NamesSplitAtEveryDotKeepingEmptyComponents)
{
    TuningControl tuning;
    tuning.GetParameter("A..B", 1.0f);
    tuning.GetParameter("", 2.0f);
    tuning.GetParameter("C.", 3.0f);
    tuning.GetParameter("c. x", 4.0f);

    TuningControl::CBranch& root = tuning.GetRoot();
    ASSERT_NE(root.FindBranch({"A", ""}), nullptr);
    EXPECT_EQ(root.FindLeaf({"A", "", "B"})->Values[0].Value, 1.0f);
    EXPECT_EQ(root.FindLeaf({""})->Values[0].Value, 2.0f);
    EXPECT_EQ(root.FindLeaf({"C", ""})->Values[0].Value, 3.0f);
    // Components are exact, case-sensitive byte strings: no trimming.
    EXPECT_EQ(root.FindLeaf({"c", " x"})->Values[0].Value, 4.0f);
    EXPECT_EQ(root.FindLeaf({"c", "x"}), nullptr);
    EXPECT_FALSE(tuning.HasParameter("C.x"));
    EXPECT_EQ(root.FindLeaf({}), nullptr);
}

TEST(TuningTree, BranchAndLeafOfOneParentMayShareAName)
{
    TuningControl tuning;
    tuning.GetParameter("A", 1.0f);
    tuning.GetParameter("A.B", 2.0f);
    EXPECT_EQ(tuning.GetParameter("A", 0.0f).Value, 1.0f);
    EXPECT_EQ(tuning.GetParameter("A.B", 0.0f).Value, 2.0f);
}

// A branch's index grows many times over while a file adds its children:
// every child stays where it was, is found by its name and is visited in the
// order it came, beside a branch of the same names.
TEST(TuningTree, ManyChildrenStayInPlaceFoundAndInOrder)
{
    TuningControl tuning;
    TuningControl::CBranch& group = tuning.GetRoot().AddBranch({"Group"});
    const int kChildren = 3000;
    std::vector<std::string> names;
    std::vector<TuningControl::TValue*> values;
    std::vector<TuningControl::CBranch*> branches;
    for (int i = 0; i < kChildren; ++i)
    {
        // Short names that differ in one character, as numbered parameters do.
        names.push_back("V" + std::to_string(i * 7919 % kChildren));
        values.push_back(&group.GetParameter(names.back(), static_cast<float>(i)));
        branches.push_back(&group.AddBranch({names.back()}));
    }
    ASSERT_EQ(group.LeafTable.Size(), static_cast<size_t>(kChildren));
    ASSERT_EQ(group.BranchTable.Size(), static_cast<size_t>(kChildren));
    for (int i = 0; i < kChildren; ++i)
    {
        SCOPED_TRACE(names[i]);
        TuningControl::CLeaf* leaf = group.FindLeaf({names[i]});
        ASSERT_NE(leaf, nullptr);
        EXPECT_EQ(&leaf->Values.front(), values[i]);
        EXPECT_EQ(values[i]->Value, static_cast<float>(i));
        EXPECT_EQ(group.FindBranch({names[i]}), branches[i]);
    }
    EXPECT_EQ(group.FindLeaf({"V" + std::to_string(kChildren)}), nullptr);
    EXPECT_EQ(group.FindBranch({"V" + std::to_string(kChildren)}), nullptr);

    std::vector<std::string> leafOrder;
    for (const auto& entry : group.LeafTable)
        leafOrder.emplace_back(entry.Name);
    EXPECT_EQ(leafOrder, names);
    std::vector<TuningControl::CBranch*> branchOrder;
    for (const auto& entry : group.BranchTable)
        branchOrder.push_back(&entry.Node());
    EXPECT_EQ(branchOrder, branches);
}

// Long names that differ only in their last characters, in a branch whose
// index grew many times: each is found again, and finding it adds nothing.
TEST(TuningTree, ChildrenOfAGrownBranchAreFoundAgainNotAddedTwice)
{
    TuningControl tuning;
    TuningControl::CBranch& group = tuning.GetRoot().AddBranch({"Group"});
    const int kChildren = 1000;
    std::vector<TuningControl::CLeaf*> leaves;
    for (int i = 0; i < kChildren; ++i)
    {
        bool added = false;
        leaves.push_back(&group.FindOrAddLeaf("Parameter" + std::to_string(i), added));
        ASSERT_TRUE(added) << i;
    }
    for (int i = kChildren - 1; i >= 0; --i)
    {
        bool added = true;
        EXPECT_EQ(&group.FindOrAddLeaf("Parameter" + std::to_string(i), added), leaves[i]) << i;
        EXPECT_FALSE(added) << i;
    }
    EXPECT_EQ(group.LeafTable.Size(), static_cast<size_t>(kChildren));
}

// A name's hash reads its characters in words, the last ones in one or two
// overlapping reads: for every length, a change of any one character changes
// the hash, and what lies after the name in memory does not.
TEST(TuningTree, NameHashTakesEveryCharacterAndNothingAfter)
{
    using TTable = TuningNodeTable<TuningControl::CLeaf>;
    const std::string text = "abcdefghijklmnopqrstuvwxyz0123456789";
    for (std::size_t length = 1; length <= 24; ++length)
    {
        const std::string_view name(text.data(), length);
        const uint32_t hash = TTable::HashOf(name);
        EXPECT_EQ(TTable::HashOf(std::string(name)), hash) << length;
        for (std::size_t at = 0; at < length; ++at)
        {
            std::string changed(name);
            changed[at] = '_';
            EXPECT_NE(TTable::HashOf(changed), hash) << length << " " << at;
        }
    }
}

TEST(TuningTree, AddBranchCreatesEveryMissingBranch)
{
    TuningControl tuning;
    TuningControl::CBranch& z = tuning.GetRoot().AddBranch({"X", "Y", "Z"});
    EXPECT_EQ(tuning.GetRoot().FindBranch({"X", "Y", "Z"}), &z);
    EXPECT_FALSE(tuning.GetRoot().FindBranch({"X"})->Expanded);
    EXPECT_EQ(&tuning.GetRoot().AddBranch({"X", "Y", "Z"}), &z);
    EXPECT_EQ(tuning.GetRoot().FindBranch({"X", "Q"}), nullptr);
}

TEST(TuningTree, AssignLimitsExponentsOfIntAndBool)
{
    struct Case
    {
        TuningControl::TParameterType type;
        int step, precision, expectedStep, expectedPrecision;
    };
    const Case cases[] = {
        {TuningControl::Int, -2, -3, 0, 0},
        {TuningControl::Int, 2, 3, 2, 3},
        {TuningControl::Bool, 5, -3, 0, 0},
        {TuningControl::Float, -2, -3, -2, -3},
    };
    for (const Case& c : cases)
    {
        TuningControl tuning;
        TuningControl::TParameterInfo info = Info(c.type);
        info.StepExponent = c.step;
        info.PrecisionExponent = c.precision;
        tuning.GetRoot().AddLeaf({"P"}, info, {1.0f});
        const TuningControl::CLeaf& leaf = Leaf(tuning, {"P"});
        EXPECT_EQ(leaf.Info.StepExponent, c.expectedStep) << "type " << c.type;
        EXPECT_EQ(leaf.Info.PrecisionExponent, c.expectedPrecision) << "type " << c.type;
    }
}

TEST(TuningTree, RedeclaringReplacesValuesAndKeepsFlags)
{
    TuningControl tuning;
    tuning.GetParameter("A.V", 1.0f);
    TuningControl::CLeaf& leaf = Leaf(tuning, {"A", "V"});
    leaf.Expanded = true;

    TuningControl::TParameterInfo vector;
    vector.IsVector = true;
    tuning.GetRoot().AddLeaf({"A", "V"}, vector, {4.0f, 5.0f, 6.0f});
    ASSERT_EQ(leaf.Values.size(), 3u);
    EXPECT_EQ(leaf.Values[2].Value, 6.0f);
    EXPECT_TRUE(leaf.Expanded);
    EXPECT_TRUE(leaf.Used);
    EXPECT_TRUE(leaf.Info.IsVector);

    // No more values than before: the first entry stays where it was.
    TuningControl::TValue* firstOfThree = &leaf.Values[0];
    tuning.GetRoot().AddLeaf({"A", "V"}, vector, {7.0f, 8.0f});
    EXPECT_EQ(&leaf.Values[0], firstOfThree);
    EXPECT_EQ(firstOfThree->Value, 7.0f);
    EXPECT_EQ(firstOfThree->DeclaredValue, 7.0f);
}

TEST(TuningTree, AssignShowsLabelOfMatchingValue)
{
    TuningControl tuning;
    TuningControl::TParameterInfo info;
    info.Labels = {{"Off", 0.0f}, {"On", 1.0f}};
    tuning.GetRoot().AddLeaf({"Mode"}, info, {1.0f, 0.5f});
    const TuningControl::CLeaf& leaf = Leaf(tuning, {"Mode"});
    EXPECT_TRUE(leaf.Values[0].ShowLabel);
    EXPECT_FALSE(leaf.Values[1].ShowLabel);
}

TEST(TuningTree, BranchRelativeParameters)
{
    TuningControl tuning;
    TuningControl::CBranch& captions = tuning.GetRoot().AddBranch({"Captions"});

    TuningControl::TValue& size = captions.GetParameter("Font.Size", 12.0f);
    EXPECT_EQ(size.Value, 12.0f);
    EXPECT_EQ(size.DeclaredValue, 12.0f);
    EXPECT_TRUE(tuning.HasParameter("Captions.Font.Size"));
    EXPECT_TRUE(captions.HasParameter("Font.Size"));
    EXPECT_FALSE(captions.HasParameter("Captions.Font.Size"));

    // A missing parameter set below a branch is created but not used.
    captions.SetParameter("Colour", 3.0f);
    EXPECT_FALSE(Leaf(tuning, {"Captions", "Colour"}).Used);
    EXPECT_EQ(Leaf(tuning, {"Captions", "Colour"}).Values[0].Value, 3.0f);
    captions.SetParameter("Colour", 4.0f);
    EXPECT_TRUE(Leaf(tuning, {"Captions", "Colour"}).Used);
    EXPECT_EQ(Leaf(tuning, {"Captions", "Colour"}).Values[0].Value, 4.0f);

    EXPECT_TRUE(TuningControl::CBranch::HasParameter(tuning.GetRoot().FindBranch({"Captions"}), "Colour"));
    EXPECT_FALSE(TuningControl::CBranch::HasParameter(tuning.GetRoot().FindBranch({"Nothing"}), "Colour"));
}

TEST(TuningTree, BranchStateFollowsItsChildren)
{
    TuningControl tuning;
    TuningControl::CBranch& root = tuning.GetRoot();
    TuningControl::CBranch& empty = root.AddBranch({"Empty"});
    EXPECT_TRUE(empty.IsCommented());
    EXPECT_FALSE(empty.IsVisible());
    EXPECT_FALSE(empty.IsUsed());

    root.SetParameter("A.B", 1.0f); // not used
    root.SetParameter("A.C", 1.0f);
    TuningControl::CBranch& a = *root.FindBranch({"A"});
    EXPECT_FALSE(a.IsCommented());
    EXPECT_TRUE(a.IsVisible());
    EXPECT_FALSE(a.IsUsed());
    tuning.GetParameter("A.C", 0.0f);
    EXPECT_TRUE(a.IsUsed());

    a.SetShown(false);
    EXPECT_FALSE(a.IsVisible());
    a.SetShown(true);
    root.CommentAll();
    EXPECT_TRUE(a.IsCommented());
    EXPECT_FALSE(a.IsVisible());
    // The root is never commented and always visible and used.
    EXPECT_FALSE(root.IsCommented());
    EXPECT_TRUE(root.IsVisible());
    EXPECT_TRUE(root.IsUsed());
}

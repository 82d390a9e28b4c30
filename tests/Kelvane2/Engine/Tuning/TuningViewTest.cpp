#include "TextureText.h"
#include "TuningBranch.h"
#include "TuningControl.h"
#include "TuningLeaf.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace
{
TuningControl::TParameterInfo Vector()
{
    TuningControl::TParameterInfo info;
    info.IsVector = true;
    return info;
}

// Root (expanded) with branches Fog {Density, Hidden.X (commented)} and Gone.Y
// (commented), leaf Speed and list Colour.
void BuildTree(TuningControl& tuning)
{
    TuningControl::CBranch& root = tuning.GetRoot();
    tuning.GetParameter("Fog.Density", 0.02f);
    TuningControl::TParameterInfo commented;
    commented.Commented = true;
    root.AddLeaf({"Fog", "Hidden", "X"}, commented, {1.0f});
    root.AddLeaf({"Gone", "Y"}, commented, {1.0f});
    tuning.GetParameter("Speed", 1.0f);
    root.AddLeaf({"Colour"}, Vector(), {0.1f, 0.2f, 0.3f});
    root.SetExpanded(true);
}
}

TEST(TuningView, FreshTreeShowsOnlyTheRoot)
{
    TuningControl tuning;
    EXPECT_EQ(tuning.GetRoot().GetLineCount(), 1);
    tuning.SelectedRow = 5;
    tuning.UpdateSelection();
    EXPECT_EQ(tuning.SelectedRow, 0);
    EXPECT_EQ(tuning.SelectedNode, &tuning.GetRoot());
    EXPECT_EQ(tuning.SelectedValueIndex, -1);
    EXPECT_EQ(tuning.SelectedName, "");
    EXPECT_TRUE(tuning.GetRoot().Selected);
}

TEST(TuningView, RowsListVisibleBranchesBeforeLeaves)
{
    TuningControl tuning;
    BuildTree(tuning);
    TuningControl::CBranch& root = tuning.GetRoot();
    // root, Fog (closed), Speed, Colour (closed list)
    EXPECT_EQ(root.GetLineCount(), 4);

    struct Row
    {
        int row;
        TuningControl::CNode* node;
        int valueIndex;
        std::string name;
    };
    TuningControl::CLeaf* colour = root.FindLeaf({"Colour"});
    colour->SetExpanded(true);
    root.FindBranch({"Fog"})->SetExpanded(true);
    // root, Fog, Fog.Density, Speed, Colour, [0], [1], [2]; Fog.Hidden has only a commented leaf.
    EXPECT_EQ(root.GetLineCount(), 8);
    const Row rows[] = {
        {0, &root, -1, ""},
        {1, root.FindBranch({"Fog"}), -1, "Fog"},
        {2, root.FindLeaf({"Fog", "Density"}), 0, "Fog.Density"},
        {3, root.FindLeaf({"Speed"}), 0, "Speed"},
        {4, colour, -1, "Colour"},
        {7, colour, 2, "Colour"},
        {8, nullptr, 0, ""},
        {-1, nullptr, 0, ""},
    };
    for (const Row& r : rows)
    {
        const TuningControl::TLineNode line = root.GetLineNode(r.row, "");
        EXPECT_EQ(line.Node, r.node) << "row " << r.row;
        EXPECT_EQ(line.ValueIndex, r.valueIndex) << "row " << r.row;
        EXPECT_EQ(line.FullName, r.name) << "row " << r.row;
    }
}

TEST(TuningView, LineOfPathFindsRowsAndHiddenNodes)
{
    TuningControl tuning;
    BuildTree(tuning);
    TuningControl::CBranch& root = tuning.GetRoot();
    root.FindBranch({"Fog"})->SetExpanded(true);
    struct Case
    {
        std::vector<std::string> path;
        int row;
    };
    const Case cases[] = {
        {{}, 0},
        {{"Fog"}, 1},
        {{"Fog", "Density"}, 2},
        {{"Speed"}, 3},
        {{"Colour"}, 4},
        {{"Gone"}, INT_MIN},
        {{"Gone", "Y"}, INT_MIN},
        {{"Nothing", "Here"}, INT_MIN},
        {{"Nothing"}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(root.GetLineOfPath(c.path), c.row) << testing::PrintToString(c.path);
    // Deeper down the row of the visible branches on the way is added to it.
    EXPECT_LT(root.GetLineOfPath({"Fog", "Hidden"}), -1000000);
}

TEST(TuningView, SelectPathOpensTheWayAndSelectsTheRow)
{
    TuningControl tuning;
    BuildTree(tuning);
    TuningControl::CBranch& root = tuning.GetRoot();

    tuning.SelectPath({"Fog", "Density"});
    EXPECT_TRUE(root.FindBranch({"Fog"})->Expanded);
    EXPECT_EQ(tuning.SelectedRow, 2);
    EXPECT_EQ(tuning.SelectedName, "Fog.Density");
    TuningControl::CLeaf* density = root.FindLeaf({"Fog", "Density"});
    EXPECT_TRUE(density->Selected);
    EXPECT_EQ(density->SelectedValue, 0);

    root.FindLeaf({"Colour"})->SetExpanded(true);
    tuning.SelectedRow = 6;
    tuning.UpdateSelection();
    TuningControl::CLeaf* colour = root.FindLeaf({"Colour"});
    EXPECT_FALSE(density->Selected);
    EXPECT_TRUE(colour->Selected);
    EXPECT_EQ(colour->SelectedValue, 1);
    EXPECT_EQ(tuning.SelectedValueIndex, 1);

    // A hidden node's row is the smallest int, which selects the root.
    tuning.SelectPath({"Fog", "Hidden", "X"});
    EXPECT_TRUE(root.FindBranch({"Fog", "Hidden"})->Expanded);
    EXPECT_EQ(tuning.SelectedRow, 0);
    EXPECT_EQ(tuning.SelectedNode, &root);
    EXPECT_FALSE(colour->Selected);

    root.ClearSelection();
    EXPECT_FALSE(root.Selected);
}

TEST(TuningView, SelectingABranchLeavesItAsItIs)
{
    TuningControl tuning;
    BuildTree(tuning);
    TuningControl::CBranch& fog = *tuning.GetRoot().FindBranch({"Fog"});

    tuning.SelectPath({"Fog"});
    EXPECT_FALSE(fog.Expanded);
    EXPECT_EQ(tuning.SelectedRow, 1);
    EXPECT_EQ(tuning.SelectedNode, &fog);
    EXPECT_TRUE(fog.Selected);

    // Only the branches on the way to the selected one open.
    tuning.SelectPath({"Fog", "Hidden"});
    EXPECT_TRUE(fog.Expanded);
    EXPECT_FALSE(tuning.GetRoot().FindBranch({"Fog", "Hidden"})->Expanded);
}

TEST(TuningView, ValueTexts)
{
    struct Case
    {
        TuningControl::TParameterType type;
        float value;
        std::string text;
    };
    const Case cases[] = {
        {TuningControl::Float, 0.5f, "0.5"},       {TuningControl::Float, 0.02f, "0.02"},
        {TuningControl::Float, 0.00001f, "1e-05"}, {TuningControl::Float, 1234567.0f, "1.23457e+06"},
        {TuningControl::Int, -1.7f, "-1"},         {TuningControl::Int, 3e10f, "2147483647"},
        {TuningControl::Bool, 0.2f, "true"},       {TuningControl::Bool, 0.0f, "false"},
    };
    for (const Case& c : cases)
    {
        TuningControl::TParameterInfo info;
        info.Type = c.type;
        TuningControl::TValue value;
        value.Info = &info;
        value.Value = c.value;
        EXPECT_EQ(value.ToString(), c.text);
    }
}

TEST(TuningView, LabelsAndTextReplaceTheNumber)
{
    TuningControl::TParameterInfo info;
    info.Labels = {{"Off", 0.0f}, {"On", 1.0f}};
    TuningControl::TValue value;
    value.Info = &info;
    value.ShowLabel = true;

    value.Value = 1.000004f;
    EXPECT_EQ(value.FindLabel(), 1);
    EXPECT_EQ(value.ToString(), "On");
    value.Value = 1.00001f;
    EXPECT_EQ(value.FindLabel(), -1);
    EXPECT_EQ(value.ToString(), "--Undefined--");

    value.Text = "custom";
    EXPECT_EQ(value.ToString(), "custom");
}

TEST(TuningView, DrawQueuesTheTextOfRowsInTheWindow)
{
    TuningControl tuning;
    TuningControl::CBranch& root = tuning.GetRoot();
    TuningControl::TParameterInfo density;
    density.StepExponent = -3;
    density.HasMin = density.HasMax = true;
    density.Max = 1.0f;
    root.AddLeaf({"Fog", "Density"}, density, {0.02f});
    TuningControl::TParameterInfo flag;
    flag.Type = TuningControl::Bool;
    root.AddLeaf({"On"}, flag, {1.0f});
    root.AddLeaf({"List"}, Vector(), {1.0f, 2.0f});
    root.SetExpanded(true);
    root.FindBranch({"Fog"})->SetExpanded(true);
    root.FindLeaf({"List"})->SetExpanded(true);

    // Rows: "- " | "- Fog" | "Density = " "0.02" " " "(..)" | "On = " "true" " " |
    //       "- List " "(..)" | "[0] = " "1" | "[1] = " "2"
    const int rowLengths[] = {2, 5, 19, 10, 11, 7, 7};
    struct Case
    {
        int firstRow;
        int window;
        int characters;
    };
    const Case cases[] = {{0, 10, 61}, {2, 1, 34}, {6, 0, 7}, {20, 3, 0}};
    for (const Case& c : cases)
    {
        TextureText text(nullptr);
        TuningControl::TViewLayout layout;
        layout.RowWindow = c.window;
        root.Draw(text, layout, 0, 0, "", c.firstRow, true);
        EXPECT_EQ(text.GetQueuedCharacters(), c.characters) << "first row " << c.firstRow;
        int expected = 0;
        for (int row = 0; row < 7; ++row)
            expected += std::abs(row - c.firstRow) <= c.window ? rowLengths[row] : 0;
        EXPECT_EQ(expected, c.characters);
    }

    // The selected row shows its step and bounds when details are asked for:
    // "(0.001 [0 - 1])" instead of "(..)".
    tuning.SelectPath({"Fog", "Density"});
    for (bool detail : {false, true})
    {
        TextureText text(nullptr);
        TuningControl::TViewLayout layout;
        layout.RowWindow = 0;
        root.Draw(text, layout, 0, 0, "", 2, detail);
        EXPECT_EQ(text.GetQueuedCharacters(), detail ? 30 : 19);
    }

    // A transparent colour queues nothing of its pieces (unless highlighted).
    root.ClearSelection();
    TextureText text(nullptr);
    TuningControl::TViewLayout layout;
    layout.RowWindow = 10;
    layout.DetailColour[3] = 0.0f;
    layout.BranchColour[3] = 0.0f;
    root.Draw(text, layout, 0, 0, "", 0, false);
    EXPECT_EQ(text.GetQueuedCharacters(), 61 - 2 - 5 - 4 - 4);

    // Texts are UTF-8 and reach the text object as characters: "Grüße" is five.
    root.FindLeaf({"On"})->Values[0].Text = "Grüße";
    TextureText row(nullptr);
    layout.RowWindow = 0;
    root.Draw(row, layout, 0, 0, "", 3, false);
    EXPECT_EQ(row.GetQueuedCharacters(), 5 + 5 + 1);
}

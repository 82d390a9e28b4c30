#pragma once

#include "TuningNode.h"
#include "TuningValueList.h"

#include <vector>

class TuningArena;

// A parameter of the tuning tree: its description and one or more values.
// Branches make their parameters in the tree's arena.
class TuningControl::CLeaf final : public TuningControl::CNode
{
public:
    explicit CLeaf(TuningArena& arena);

    bool IsLeaf() const override;
    int GetLineCount() const override;
    TLineNode GetLineNode(int row, const std::string& fullName) override;
    void Draw(TextureText& text, const TViewLayout& layout, int row, int depth, const std::string& name, int firstRow,
              bool detail) const override;
    void SaveValues(FILE* file, std::string path) const override;
    void SaveExpanded(FILE* file, std::string path) const override;
    bool IsCommented() const override;
    bool IsVisible() const override;
    bool IsUsed() const override;
    void CommentAll() override;
    void SetShown(bool shown) override;

    // Replaces the description and the values; the values are stored unclamped.
    void Assign(const TParameterInfo& info, const std::vector<float>& values);
    static void ClampValue(TValue& value);
    // Stores the parameter's value (its first entry) and clamps it.
    void SetValue(float value);
    // The program read the parameter: it is used and no longer commented.
    void MarkUsed();

    bool Shown = true;
    bool Used = false;
    TParameterInfo Info;
    TuningValueList Values;
    int32_t SelectedValue = 0;

private:
    // The "(...)" details of a row: the step and bounds when shown in detail.
    std::string DetailText(bool detailed) const;
};

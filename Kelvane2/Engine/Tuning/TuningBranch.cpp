#include "TuningBranch.h"

#include "TuningLeafFinder.h"
#include "TuningRowPainter.h"

#include <climits>
#include <memory>

TuningControl::CBranch::CBranch(bool isRoot)
    : m_OwnArena(std::make_unique<TuningArena>())
    , BranchTable(*m_OwnArena)
    , LeafTable(*m_OwnArena)
    , IsRoot(isRoot)
{
}

TuningControl::CBranch::CBranch(TuningArena& arena)
    : BranchTable(arena)
    , LeafTable(arena)
    , IsRoot(false)
{
}

template <typename Visit>
void TuningControl::CBranch::ForEachChild(Visit visit) const
{
    // Branches first, then parameters; visit returns true to stop.
    for (const auto& entry : BranchTable)
        if (visit(entry.Name, static_cast<CNode&>(entry.Node())))
            return;
    for (const auto& entry : LeafTable)
        if (visit(entry.Name, static_cast<CNode&>(entry.Node())))
            return;
}

bool TuningControl::CBranch::IsLeaf() const
{
    return false;
}

int TuningControl::CBranch::GetLineCount() const
{
    if (!IsVisible())
        return 0;
    int count = 1;
    if (Expanded)
        ForEachChild([&count](std::string_view, CNode& child) {
            count += child.GetLineCount();
            return false;
        });
    return count;
}

TuningControl::TLineNode TuningControl::CBranch::GetLineNode(int row, const std::string& fullName)
{
    if (row == 0)
        return TLineNode{this, -1, fullName};
    TLineNode found;
    int start = 1;
    ForEachChild([&](std::string_view name, CNode& child) {
        const int count = child.GetLineCount();
        if (row >= start && row < start + count)
        {
            found = child.GetLineNode(row - start, ChildName(fullName, name));
            return true;
        }
        start += count;
        return false;
    });
    return found;
}

void TuningControl::CBranch::Draw(TextureText& text, const TViewLayout& layout, int row, int depth,
                                  const std::string& name, int firstRow, bool detail) const
{
    if (!IsVisible())
        return;
    TuningRowPainter painter(text, layout, row, firstRow, depth, Selected);
    painter.Write((Expanded ? "- " : "+ ") + name, layout.BranchColour);
    if (!Expanded)
        return;
    int childRow = row + 1;
    ForEachChild([&](std::string_view childName, CNode& child) {
        child.Draw(text, layout, childRow, depth + 1, std::string(childName), firstRow, detail);
        childRow += child.GetLineCount();
        return false;
    });
}

void TuningControl::CBranch::SaveValues(FILE* file, std::string path) const
{
    ForEachChild([&](std::string_view name, CNode& child) {
        child.SaveValues(file, ChildName(path, name));
        return false;
    });
}

void TuningControl::CBranch::SaveExpanded(FILE* file, std::string path) const
{
    if (Expanded && !path.empty())
        std::fprintf(file, "%%%s \n", path.c_str());
    ForEachChild([&](std::string_view name, CNode& child) {
        child.SaveExpanded(file, ChildName(path, name));
        return false;
    });
}

template <typename Test>
bool TuningControl::CBranch::AnyChild(Test test) const
{
    bool any = false;
    ForEachChild([&](std::string_view, CNode& child) {
        any = test(child);
        return any;
    });
    return any;
}

bool TuningControl::CBranch::IsCommented() const
{
    // A branch without children counts as commented.
    return !IsRoot && !AnyChild([](const CNode& child) { return !child.IsCommented(); });
}

bool TuningControl::CBranch::IsVisible() const
{
    return IsRoot || AnyChild([](const CNode& child) { return child.IsVisible(); });
}

bool TuningControl::CBranch::IsUsed() const
{
    return IsRoot || AnyChild([](const CNode& child) { return child.IsUsed(); });
}

void TuningControl::CBranch::CommentAll()
{
    ForEachChild([](std::string_view, CNode& child) {
        child.CommentAll();
        return false;
    });
}

void TuningControl::CBranch::SetShown(bool shown)
{
    ForEachChild([shown](std::string_view, CNode& child) {
        child.SetShown(shown);
        return false;
    });
}

TuningControl::CLeaf* TuningControl::CBranch::FindLeaf(const TPath& components)
{
    return FindLeaf(components.begin(), components.end());
}

template <typename Step>
TuningControl::CLeaf* TuningControl::CBranch::FindLeaf(Step first, Step last)
{
    if (first == last)
        return nullptr;
    if (last - first == 1)
        return LeafTable.Find(*first);
    CBranch* child = BranchTable.Find(*first);
    return child ? child->FindLeaf(first + 1, last) : nullptr;
}

TuningControl::CBranch* TuningControl::CBranch::FindBranch(const TPath& components)
{
    return FindBranch(components.begin(), components.end());
}

template <typename Step>
TuningControl::CBranch* TuningControl::CBranch::FindBranch(Step first, Step last)
{
    if (first == last)
        return this;
    CBranch* child = BranchTable.Find(*first);
    return child ? child->FindBranch(first + 1, last) : nullptr;
}

TuningControl::CBranch& TuningControl::CBranch::AddBranch(const TPath& components)
{
    return AddBranch(components.begin(), components.end());
}

template <typename Step>
TuningControl::CBranch& TuningControl::CBranch::AddBranch(Step first, Step last)
{
    if (first == last)
        return *this;
    CBranch& child = BranchTable.FindOrAdd(*first);
    return child.AddBranch(first + 1, last);
}

void TuningControl::CBranch::AddLeaf(const TPath& components, const TParameterInfo& info,
                                     const std::vector<float>& values)
{
    if (components.empty())
        return;
    bool added = false;
    AddBranch(components.begin(), components.end() - 1).FindOrAddLeaf(components.back(), added).Assign(info, values);
}

TuningControl::CLeaf& TuningControl::CBranch::FindOrAddLeaf(std::string_view name, bool& added)
{
    return LeafTable.FindOrAdd(name, &added);
}

TuningControl::TValue& TuningControl::CBranch::GetParameter(const std::string& name, float defaultValue)
{
    TPath components;
    CLeafFinder::SplitName(name, components);
    CLeaf* leaf = FindLeaf(components);
    if (!leaf)
    {
        AddLeaf(components, TParameterInfo(), {defaultValue});
        leaf = FindLeaf(components);
    }
    leaf->MarkUsed();
    return leaf->Values.front();
}

bool TuningControl::CBranch::HasParameter(const std::string& name)
{
    TPath components;
    CLeafFinder::SplitName(name, components);
    return FindLeaf(components) != nullptr;
}

bool TuningControl::CBranch::HasParameter(CBranch* branch, const std::string& name)
{
    return branch && branch->HasParameter(name);
}

void TuningControl::CBranch::SetParameter(const std::string& name, float value)
{
    TPath components;
    CLeafFinder::SplitName(name, components);
    if (CLeaf* leaf = FindLeaf(components))
    {
        leaf->MarkUsed();
        leaf->SetValue(value);
    }
    else
    {
        // Created but not used: the writer comments it out until something reads it.
        AddLeaf(components, TParameterInfo(), {value});
    }
}

void TuningControl::CBranch::ExpandPath(const TPath& components)
{
    ExpandPath(components.begin(), components.end());
}

void TuningControl::CBranch::ExpandPath(TStep first, TStep last)
{
    if (first == last)
        return;
    if (CBranch* child = BranchTable.Find(*first))
    {
        child->SetExpanded(true);
        child->ExpandPath(first + 1, last);
    }
}

int TuningControl::CBranch::GetLineOfPath(const TPath& components) const
{
    return GetLineOfPath(components.begin(), components.end());
}

int TuningControl::CBranch::GetLineOfPath(TStep first, TStep last) const
{
    if (first == last)
        return 0;
    int sum = 0;
    for (const auto& entry : BranchTable)
    {
        if (entry.Name == *first)
            return entry.Node().IsVisible() ? entry.Node().GetLineOfPath(first + 1, last) + sum + 1 : INT_MIN;
        sum += entry.Node().GetLineCount();
    }
    if (last - first > 1)
        return INT_MIN;
    for (const auto& entry : LeafTable)
    {
        if (entry.Name == *first)
            return entry.Node().IsVisible() ? sum + 1 : INT_MIN;
        sum += entry.Node().GetLineCount();
    }
    return 0;
}

void TuningControl::CBranch::ClearSelection()
{
    Selected = false;
    for (const auto& entry : BranchTable)
        entry.Node().ClearSelection();
    for (const auto& entry : LeafTable)
        entry.Node().Selected = false;
}

template TuningControl::CLeaf* TuningControl::CBranch::FindLeaf(TPath::const_iterator, TPath::const_iterator);
template TuningControl::CLeaf* TuningControl::CBranch::FindLeaf(TViewPath::const_iterator, TViewPath::const_iterator);
template TuningControl::CBranch* TuningControl::CBranch::FindBranch(TPath::const_iterator, TPath::const_iterator);
template TuningControl::CBranch* TuningControl::CBranch::FindBranch(TViewPath::const_iterator,
                                                                    TViewPath::const_iterator);
template TuningControl::CBranch& TuningControl::CBranch::AddBranch(TPath::const_iterator, TPath::const_iterator);
template TuningControl::CBranch& TuningControl::CBranch::AddBranch(TViewPath::const_iterator,
                                                                   TViewPath::const_iterator);

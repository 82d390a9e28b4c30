#include "TuningControl.h"

#include "TuningBranch.h"
#include "TuningLeafFinder.h"
#include "TuningLineReader.h"
#include "TuningLinkRunner.h"
#include "TuningLog.h"
#include "TuningStructLoader.h"
#include "util.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <regex>
#include <string_view>

namespace
{
// A link's call with its values: at once, or handed to the tree's runner,
// which makes it later unless the link is removed meanwhile.
template <typename Record, std::size_t N>
void RunLink(const TuningControl& tuning, const std::shared_ptr<Record>& link, const std::array<float, N>& values)
{
    const bool handed = HandToTuningLinkRunner(tuning, [link, values]() {
        if (link->Linked)
            std::apply(link->Callable, values);
    });
    if (!handed)
        std::apply(link->Callable, values);
}
}

TuningControl::TuningControl()
    : m_Root(new CBranch(true)), m_Loader(new CStructLoader(*m_Root)), m_Finder(new CLeafFinder(*m_Root))
{
}

TuningControl::~TuningControl()
{
    // A later tree at the same address starts without a runner.
    SetTuningLinkRunner(*this, nullptr);
}

TuningControl::CLeaf& TuningControl::ResolveForUse(const std::string& name)
{
    CLeaf& leaf = m_Finder->FindLeaf(name, false);
    leaf.MarkUsed();
    return leaf;
}

bool TuningControl::HasParameter(const std::string& name)
{
    return m_Finder->Find(name) != nullptr;
}

TuningControl::TValue& TuningControl::GetParameter(const std::string& name, float defaultValue)
{
    const bool existed = m_Finder->Find(name) != nullptr;
    CLeaf& leaf = ResolveForUse(name);
    if (!existed)
        leaf.SetValue(defaultValue);
    return leaf.Values.front();
}

TuningControl::TValue& TuningControl::GetParameterRecord(const std::string& name)
{
    return ResolveForUse(name).Values.front();
}

void TuningControl::SetParameter(const std::string& name, float value)
{
    ResolveForUse(name).SetValue(value);
    CallParameterLinks(name, value);
}

void TuningControl::RefreshParameter(const std::string& name)
{
    CLeaf& leaf = ResolveForUse(name);
    if (ChangeHandler)
    {
        const float stored = leaf.Values.front().Value;
        float changed = stored;
        ChangeHandler->OnChange(this, name, &changed);
        if (std::fabs(changed - stored) > 1.1920929e-7f)
            leaf.SetValue(changed);
    }
    CallLinksWithValue(name, leaf.Values.front().Value);
}

void TuningControl::CallParameterLinks(const std::string& name, float value)
{
    float changed = value;
    if (ChangeHandler)
        ChangeHandler->OnChange(this, name, &changed);
    CallLinksWithValue(name, changed);
}

template <std::size_t N, typename Call>
void TuningControl::ForEachLink(const std::string& name, const Call& call)
{
    const auto range = std::get<N - 1>(m_Links).equal_range(name);
    if (range.first == range.second)
        return;
    // Callbacks may add and remove links: the round calls the links of the name
    // as it starts, each only while it is still linked, and holds each record
    // while it runs.
    std::vector<std::shared_ptr<TLinkRecord<N>>> links;
    for (auto link = range.first; link != range.second; ++link)
        links.push_back(link->second);
    for (const std::shared_ptr<TLinkRecord<N>>& link : links)
        if (link->Linked)
            call(link);
}

void TuningControl::CallLinksWithValue(const std::string& name, float value)
{
    ForEachLink<1>(name, [this, value](const std::shared_ptr<TLinkRecord<1>>& link) {
        RunLink(*this, link, std::array<float, 1>{value});
    });
    CallLinks<2>(name);
    CallLinks<3>(name);
    CallLinks<4>(name);
    CallLinks<5>(name);
}

template <std::size_t N>
void TuningControl::CallLinks(const std::string& name)
{
    // Multi-value links see the stored values of all their names.
    ForEachLink<N>(name, [this](const std::shared_ptr<TLinkRecord<N>>& link) {
        std::array<float, N> values;
        for (std::size_t i = 0; i < N; ++i)
            values[i] = ResolveForUse(link->Names[i]).Values.front().Value;
        RunLink(*this, link, values);
    });
}

template <std::size_t N>
TuningControl::TLinkId<N> TuningControl::AddLink(const std::array<std::string, N>& names,
                                                  const TLinkCallable<N>& callable)
{
    const auto record = std::make_shared<TLinkRecord<N>>();
    record->Callable = callable;
    record->Names = names;
    TLinkId<N> id;
    id.reserve(N);
    for (const std::string& name : names)
        id.push_back(std::get<N - 1>(m_Links).emplace(name, record));

    std::array<CLeaf*, N> leaves;
    for (std::size_t i = N; i-- > 0;)
        leaves[i] = &ResolveForUse(names[i]);
    std::array<float, N> values;
    for (std::size_t i = 0; i < N; ++i)
        values[i] = leaves[i]->Values.front().Value;
    std::apply(record->Callable, values);
    return id;
}

TuningControl::TLinkId<1> TuningControl::AddParameterLink(const std::string& name, const TLinkCallable<1>& callable)
{
    return AddLink<1>({name}, callable);
}

TuningControl::TLinkId<2> TuningControl::AddParameterLink(const std::string& name1, const std::string& name2,
                                                          const TLinkCallable<2>& callable)
{
    return AddLink<2>({name1, name2}, callable);
}

TuningControl::TLinkId<3> TuningControl::AddParameterLink(const std::string& name1, const std::string& name2,
                                                          const std::string& name3, const TLinkCallable<3>& callable)
{
    return AddLink<3>({name1, name2, name3}, callable);
}

TuningControl::TLinkId<4> TuningControl::AddParameterLink(const std::string& name1, const std::string& name2,
                                                          const std::string& name3, const std::string& name4,
                                                          const TLinkCallable<4>& callable)
{
    return AddLink<4>({name1, name2, name3, name4}, callable);
}

TuningControl::TLinkId<5> TuningControl::AddParameterLink(const std::string& name1, const std::string& name2,
                                                          const std::string& name3, const std::string& name4,
                                                          const std::string& name5, const TLinkCallable<5>& callable)
{
    return AddLink<5>({name1, name2, name3, name4, name5}, callable);
}

bool TuningControl::Load(const std::string& fileName)
{
    TuningLineReader reader(fileName);
    if (!reader.HasData())
    {
        TuningLog(FormatString("No file data for %s", fileName.c_str()));
        return false;
    }
    bool accepted = true;
    std::string_view line;
    while (reader.NextLine(line))
    {
        if (!m_Loader->Load(line, KeepCommentMarks))
        {
            TuningLog(FormatString("Parameter declaration error in '%s'", std::string(line).c_str()));
            accepted = false;
        }
    }
    FinishLoad();
    TuningLog(FormatString("TuntingControl: %u", static_cast<unsigned>(m_Root->BranchTable.Size())));
    return accepted && !reader.Failed();
}

bool TuningControl::LoadMatching(const std::string& fileName, const std::vector<std::string>& patterns)
{
    if (fileName.empty())
        return false;
    TuningLineReader reader(fileName);
    if (!reader.HasData())
        return false;

    std::string pattern;
    for (const std::string& p : patterns)
        pattern += "(" + p + ")|";
    const size_t lastBar = pattern.rfind('|');
    if (lastBar != std::string::npos)
        pattern.erase(lastBar);
    const std::regex matcher = MakeTextRegex(pattern);

    bool accepted = true;
    std::string_view line;
    while (reader.NextLine(line))
    {
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (!std::regex_match(line.begin(), line.end(), matcher))
            continue;
        if (!m_Loader->Load(line, KeepCommentMarks))
        {
            accepted = false;
            continue;
        }
        // The links of the parameter the line declared see its new value at once.
        if (!m_Loader->StatementName().empty())
            RefreshParameter(m_Loader->StatementName());
    }
    FinishLoad();
    return accepted && !reader.Failed();
}

void TuningControl::FinishLoad()
{
    m_Root->SetExpanded(true);
    SelectPath(m_Loader->Selection());
}

void TuningControl::SelectPath(const std::vector<std::string>& components)
{
    if (!components.empty())
    {
        m_Root->ExpandPath(std::vector<std::string>(components.begin(), components.end() - 1));
        SelectedRow = m_Root->GetLineOfPath(components);
    }
    UpdateSelection();
}

void TuningControl::UpdateSelection()
{
    // Only this marks a node selected, the one it keeps in SelectedNode, and
    // nodes never go: clearing that one clears the whole tree without
    // visiting every node.
    if (SelectedNode)
        SelectedNode->Selected = false;
    SelectedRow = std::max(0, std::min(SelectedRow, m_Root->GetLineCount() - 1));
    const TLineNode line = m_Root->GetLineNode(SelectedRow, std::string());
    SelectedNode = line.Node;
    SelectedValueIndex = line.ValueIndex;
    SelectedName = line.FullName;
    if (!SelectedNode)
        return;
    SelectedNode->Selected = true;
    if (SelectedNode->IsLeaf())
        static_cast<CLeaf*>(SelectedNode)->SelectedValue = line.ValueIndex;
}

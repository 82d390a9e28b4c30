#include "TuningStructLoader.h"

#include "TruncateToInt.h"
#include "TuningBranch.h"
#include "TuningLog.h"
#include "TuningValuesGrammar.h"
#include "util.h"

#include <cmath>

TuningControl::CStructLoader::CStructLoader(CBranch& root)
    : m_Root(root), m_Grammar(new TuningValuesGrammar(*this))
{
}

TuningControl::CStructLoader::~CStructLoader() = default;

bool TuningControl::CStructLoader::Load(std::string_view line, TLoadMode mode)
{
    m_StatementPath.clear();
    if (line.empty() || line[0] == '\n' || line[0] == '\r')
        return true;
    m_Mode = mode;
    ResetStatement();
    return m_Grammar->Parse(line);
}

void TuningControl::CStructLoader::ResetStatement()
{
    m_Info.Reset();
    m_Values.clear();
    m_Path.clear();
    m_Parent = nullptr;
}

void TuningControl::CStructLoader::OnCommentMark()
{
    if (m_Mode != IgnoreCommentMarks)
        m_Info.Commented = true;
}

void TuningControl::CStructLoader::OnExpandMark()
{
    m_Path.clear();
    m_Info.IsVector = false;
}

void TuningControl::CStructLoader::OnComponent(const char* first, const char* last)
{
    m_Path.emplace_back(first, static_cast<size_t>(last - first));
}

void TuningControl::CStructLoader::OnStatementPath()
{
    // Statements mostly add to branches that exist: the parameter's place in
    // its branch is fetched from memory while the rest of the line is read.
    m_Parent = m_Path.size() == 1 ? &m_Root : FindBranchOfPath(m_Path.size() - 1);
    m_NameHash = TuningNodeTable<CLeaf>::HashOf(m_Path.back());
    if (m_Parent)
        m_Parent->LeafTable.Prefetch(m_NameHash);
}

TuningControl::CBranch* TuningControl::CStructLoader::FindBranchOfPath(size_t count)
{
    m_ParentPath = PathText(count);
    m_ParentHash = TuningBranchPaths::HashOf(m_ParentPath);
    CBranch* branch = m_Paths.Find(m_ParentPath, m_ParentHash);
    if (!branch && (branch = m_Root.FindBranch(m_Path.cbegin(), m_Path.cbegin() + count)))
        m_Paths.Add(m_ParentPath, m_ParentHash, *branch);
    return branch;
}

std::string_view TuningControl::CStructLoader::PathText(size_t count)
{
    // The components stand in the line with one dot between each two,
    // unless the line has spaces around its dots.
    const std::string_view first = m_Path.front();
    const std::string_view last = m_Path[count - 1];
    const std::string_view span(first.data(), static_cast<size_t>(last.data() + last.size() - first.data()));
    size_t joinedSize = count - 1;
    for (size_t i = 0; i < count; ++i)
        joinedSize += m_Path[i].size();
    if (span.size() == joinedSize)
        return span;
    m_JoinedPath.clear();
    AppendJoined(m_Path.cbegin(), m_Path.cbegin() + count, m_JoinedPath);
    return m_JoinedPath;
}

void TuningControl::CStructLoader::AppendJoined(CBranch::TViewPath::const_iterator first,
                                                CBranch::TViewPath::const_iterator last, std::string& text)
{
    for (auto component = first; component != last; ++component)
    {
        if (component != first)
            text += '.';
        text += *component;
    }
}

void TuningControl::CStructLoader::OnVectorMark()
{
    m_Info.IsVector = true;
}

void TuningControl::CStructLoader::OnValue(double value)
{
    if (!m_Values.empty() && !m_Info.IsVector)
    {
        TuningLog("Ошибка файла настроек: невекторный параметр содержит более одного значения.");
        m_Values.clear();
    }
    m_Values.push_back(static_cast<float>(value));
}

void TuningControl::CStructLoader::OnStep(double step)
{
    const float x = static_cast<float>(step);
    m_Info.StepExponent = x >= 1e-7f ? TruncateToInt(std::log10(x)) : 0;
}

void TuningControl::CStructLoader::OnMin(double value)
{
    m_Info.Min = static_cast<float>(value);
    m_Info.HasMin = true;
}

void TuningControl::CStructLoader::OnMax(double value)
{
    m_Info.Max = static_cast<float>(value);
    m_Info.HasMax = true;
}

void TuningControl::CStructLoader::OnTypeName(const char* first, const char* last)
{
    const std::string_view name(first, static_cast<size_t>(last - first));
    if (name == "bool")
        m_Info.Type = Bool;
    else if (name == "int")
        m_Info.Type = Int;
    else
    {
        if (name != "float")
            TuningLog(FormatString("Ошибка файла настроек: неизвестный тип параметра: %s", std::string(name).c_str()));
        m_Info.Type = Float;
    }
}

void TuningControl::CStructLoader::OnPrecision(int exponent)
{
    m_Info.PrecisionExponent = exponent;
}

void TuningControl::CStructLoader::OnLabelName(const char* first, const char* last)
{
    m_LabelName.assign(first, last);
}

void TuningControl::CStructLoader::OnLabelValue(double value)
{
    m_Info.Labels.push_back(TLabel{m_LabelName, static_cast<float>(value)});
}

std::string TuningControl::CStructLoader::StatementName() const
{
    std::string name;
    AppendJoined(m_StatementPath.cbegin(), m_StatementPath.cend(), name);
    return name;
}

void TuningControl::CStructLoader::OnStatementEnd()
{
    if (!m_Path.empty())
    {
        if (m_Mode == SkipCommented)
        {
            // A commented statement declares nothing new: look before adding.
            if (const CLeaf* existing = m_Parent ? m_Parent->LeafTable.Find(m_Path.back(), m_NameHash) : nullptr)
                m_Info.Commented = existing->IsCommented();
            bool added = false;
            if (!m_Info.Commented)
                StatementBranch().LeafTable.FindOrAdd(m_Path.back(), m_NameHash, &added).Assign(m_Info, m_Values);
        }
        else
        {
            // Always applied: the parameter is found or made in its branch.
            bool added = false;
            CLeaf& leaf = StatementBranch().LeafTable.FindOrAdd(m_Path.back(), m_NameHash, &added);
            // A parameter the program already read stays uncommented whatever the file says.
            if (!added)
                m_Info.Commented = leaf.IsCommented();
            leaf.Assign(m_Info, m_Values);
        }
    }
    // Kept for StatementName; the swap keeps both vectors' storage for the
    // next lines. The next line starts with a reset statement (Load).
    m_StatementPath.swap(m_Path);
}

TuningControl::CBranch& TuningControl::CStructLoader::StatementBranch()
{
    // The branch was looked for when the path was read; a missing one is made now.
    if (!m_Parent)
    {
        m_Parent = &m_Root.AddBranch(m_Path.cbegin(), m_Path.cend() - 1);
        m_Paths.Add(m_ParentPath, m_ParentHash, *m_Parent);
    }
    return *m_Parent;
}

void TuningControl::CStructLoader::OnExpandedEnd()
{
    CNode* node = m_Info.IsVector ? static_cast<CNode*>(m_Root.FindLeaf(m_Path.cbegin(), m_Path.cend()))
                                  : FindBranchOfPath(m_Path.size());
    if (node)
        node->SetExpanded(true);
}

void TuningControl::CStructLoader::OnSelectionEnd()
{
    m_Selection.assign(m_Path.begin(), m_Path.end());
}

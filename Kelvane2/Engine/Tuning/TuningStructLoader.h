#pragma once

#include "TuningBranch.h"
#include "TuningBranchPaths.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TuningValuesGrammar;

// Reads the lines of a values file into the tree, one line per call. The
// grammar calls the On... operations as it reads each token of a line.
class TuningControl::CStructLoader
{
public:
    explicit CStructLoader(CBranch& root);
    ~CStructLoader();
    CStructLoader(const CStructLoader&) = delete;
    CStructLoader& operator=(const CStructLoader&) = delete;

    // Parses and applies one line; true when the line was accepted.
    bool Load(std::string_view line, TLoadMode mode);

    // The path of the last selection line of any file read so far.
    const std::vector<std::string>& Selection() const { return m_Selection; }
    // The dotted name the last line declared, or empty when it was no statement.
    // Read it before the line's text goes.
    std::string StatementName() const;

    void OnCommentMark();
    void OnExpandMark();
    void OnComponent(const char* first, const char* last);
    // The path of a statement is read; its values follow.
    void OnStatementPath();
    void OnVectorMark();
    void OnValue(double value);
    void OnStep(double step);
    void OnMin(double value);
    void OnMax(double value);
    void OnTypeName(const char* first, const char* last);
    void OnPrecision(int exponent);
    void OnLabelName(const char* first, const char* last);
    void OnLabelValue(double value);
    void OnStatementEnd();
    void OnExpandedEnd();
    void OnSelectionEnd();

private:
    void ResetStatement();
    // The branch of the statement's parameter, made when missing.
    CBranch& StatementBranch();
    // The existing branch of the first count (one or more) components of
    // the path, found through m_Paths, or null; its path and hash are left
    // in m_ParentPath and m_ParentHash.
    CBranch* FindBranchOfPath(size_t count);
    // The dotted text of the first count components: a view into the line,
    // or into m_JoinedPath.
    std::string_view PathText(size_t count);
    // Appends the components first..last to text, with a dot between each two.
    static void AppendJoined(CBranch::TViewPath::const_iterator first, CBranch::TViewPath::const_iterator last,
                             std::string& text);

    CBranch& m_Root;
    TLoadMode m_Mode = KeepCommentMarks;
    TParameterInfo m_Info;
    std::vector<float> m_Values;
    // Views into the line being read.
    CBranch::TViewPath m_Path;
    // The existing branch of the statement's parameter, or null.
    CBranch* m_Parent = nullptr;
    // The dotted path of that branch and its hash in m_Paths; set for paths
    // of two or more components (and by expanded-node lines).
    std::string_view m_ParentPath;
    uint32_t m_ParentHash = 0;
    std::string m_JoinedPath;
    TuningBranchPaths m_Paths;
    // The hash of the parameter's name in its branch's index.
    uint32_t m_NameHash = 0;
    std::string m_LabelName;
    std::vector<std::string> m_Selection;
    // The path of the last line's statement; empty when it was none.
    CBranch::TViewPath m_StatementPath;
    std::unique_ptr<TuningValuesGrammar> m_Grammar;
};

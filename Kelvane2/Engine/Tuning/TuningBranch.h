#pragma once

#include "TuningLeaf.h"
#include "TuningNode.h"
#include "TuningNodeTable.h"

#include <string>
#include <vector>

// A branch of the tuning tree: child branches and parameters by name.
class TuningControl::CBranch final : public TuningControl::CNode
{
public:
    using TPath = std::vector<std::string>;

    explicit CBranch(bool isRoot = false);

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

    // The parameter named by the components below this branch, or null.
    CLeaf* FindLeaf(const TPath& components);
    // The branch at that path below this one (this one for no components), or null.
    CBranch* FindBranch(const TPath& components);
    CBranch& AddBranch(const TPath& components);
    CBranch& AddBranch(const TPath& components, size_t count);
    // Creates what is missing of the path and (re)declares the parameter.
    void AddLeaf(const TPath& components, const TParameterInfo& info, const std::vector<float>& values);
    // The parameter of that name in this branch, created (without values)
    // when missing; added tells which.
    CLeaf& FindOrAddLeaf(const std::string& name, bool& added);

    // Parameters by dotted names relative to this branch; links are not called.
    TValue& GetParameter(const std::string& name, float defaultValue);
    bool HasParameter(const std::string& name);
    // As above, and false for no branch (the result of a failed FindBranch).
    static bool HasParameter(CBranch* branch, const std::string& name);
    void SetParameter(const std::string& name, float value);

    void ExpandPath(const TPath& components);
    // Row of the named node relative to this branch; INT32_MIN when it is hidden.
    int GetLineOfPath(const TPath& components) const;
    void ClearSelection();

    TuningNodeTable<CBranch> BranchTable;
    TuningNodeTable<CLeaf> LeafTable;
    bool IsRoot;

private:
    using TStep = TPath::const_iterator;

    CLeaf* FindLeaf(TStep first, TStep last);
    CBranch* FindBranch(TStep first, TStep last);
    CBranch& AddBranch(TStep first, TStep last);
    void ExpandPath(TStep first, TStep last);
    int GetLineOfPath(TStep first, TStep last) const;
    template <typename Visit>
    void ForEachChild(Visit visit) const;
    template <typename Test>
    bool AnyChild(Test test) const;
};

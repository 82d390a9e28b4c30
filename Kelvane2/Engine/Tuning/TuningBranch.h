#pragma once

#include "TuningArena.h"
#include "TuningLeaf.h"
#include "TuningNode.h"
#include "TuningNodeTable.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// A branch of the tuning tree: child branches and parameters by name. A
// branch made on its own (the root of a tree) owns the arena that all the
// nodes below it live in; the branches below are made in it.
class TuningControl::CBranch final : public TuningControl::CNode
{
public:
    using TPath = std::vector<std::string>;
    // Paths as the values-file reader has them: views into the line it reads.
    using TViewPath = std::vector<std::string_view>;

    explicit CBranch(bool isRoot = false);
    // A branch below another, in its tree's arena.
    explicit CBranch(TuningArena& arena);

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
    // Creates what is missing of the path and (re)declares the parameter.
    void AddLeaf(const TPath& components, const TParameterInfo& info, const std::vector<float>& values);
    // The parameter of that name in this branch, created (without values)
    // when missing; added tells which.
    CLeaf& FindOrAddLeaf(std::string_view name, bool& added);

    // As above, for the components first..last of a path (a TPath or a TViewPath).
    template <typename Step>
    CLeaf* FindLeaf(Step first, Step last);
    template <typename Step>
    CBranch* FindBranch(Step first, Step last);
    template <typename Step>
    CBranch& AddBranch(Step first, Step last);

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

private:
    // Made before the tables and gone after them.
    std::unique_ptr<TuningArena> m_OwnArena;

public:
    TuningNodeTable<CBranch> BranchTable;
    TuningNodeTable<CLeaf> LeafTable;
    bool IsRoot;

private:
    using TStep = TPath::const_iterator;

    void ExpandPath(TStep first, TStep last);
    int GetLineOfPath(TStep first, TStep last) const;
    template <typename Visit>
    void ForEachChild(Visit visit) const;
    template <typename Test>
    bool AnyChild(Test test) const;
};

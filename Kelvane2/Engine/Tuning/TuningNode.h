#pragma once

#include "TuningControl.h"

#include <cstdio>
#include <string>
#include <string_view>

// A node of the tuning tree: a branch or a parameter. Nodes live inside their
// parent and are never deleted through this base.
class TuningControl::CNode
{
public:
    virtual bool IsLeaf() const = 0;
    virtual void SetExpanded(bool expanded);
    virtual bool IsExpanded() const;

    // Rows of the node and its visible descendants in the view.
    virtual int GetLineCount() const = 0;
    // The node showing a row relative to this node.
    virtual TLineNode GetLineNode(int row, const std::string& fullName) = 0;
    virtual void Draw(TextureText& text, const TViewLayout& layout, int row, int depth, const std::string& name,
                      int firstRow, bool detail) const = 0;

    // Write the node's values-file lines under its dotted path.
    virtual void SaveValues(FILE* file, std::string path) const = 0;
    virtual void SaveExpanded(FILE* file, std::string path) const = 0;

    virtual bool IsCommented() const = 0;
    virtual bool IsVisible() const = 0;
    virtual bool IsUsed() const = 0;
    virtual void CommentAll() = 0;
    virtual void SetShown(bool shown) = 0;

    bool Expanded = false;
    bool Selected = false;

protected:
    CNode() = default;
    ~CNode() = default;

    // The dotted name of a child below a node of this full name.
    static std::string ChildName(const std::string& parentName, std::string_view childName);
};

#pragma once

#include "TuningControl.h"

#include <string>
#include <vector>

// Resolves dotted parameter names from the root, creating what is missing.
class TuningControl::CLeafFinder
{
public:
    explicit CLeafFinder(CBranch& root);

    // Replaces the component list by the name's components; always true.
    bool Split(const std::string& name);
    CLeaf& FindLeaf(const std::string& name, bool isVector);
    // The existing parameter of that name, or null; creates nothing.
    CLeaf* Find(const std::string& name);

    // Splits at every "." and keeps empty components ("" is one empty component).
    static void SplitName(const std::string& name, std::vector<std::string>& components);

private:
    CBranch& m_Root;
    std::vector<std::string> m_Components;
};

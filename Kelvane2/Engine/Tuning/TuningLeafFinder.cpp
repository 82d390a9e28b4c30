#include "TuningLeafFinder.h"

#include "TuningBranch.h"

#include <boost/algorithm/string/split.hpp>

TuningControl::CLeafFinder::CLeafFinder(CBranch& root)
    : m_Root(root)
{
}

void TuningControl::CLeafFinder::SplitName(const std::string& name, std::vector<std::string>& components)
{
    boost::algorithm::split(components, name, [](char c) { return c == '.'; });
}

bool TuningControl::CLeafFinder::Split(const std::string& name)
{
    m_Components.clear();
    SplitName(name, m_Components);
    return !m_Components.empty();
}

TuningControl::CLeaf* TuningControl::CLeafFinder::Find(const std::string& name)
{
    Split(name);
    return m_Root.FindLeaf(m_Components);
}

TuningControl::CLeaf& TuningControl::CLeafFinder::FindLeaf(const std::string& name, bool isVector)
{
    if (CLeaf* leaf = Find(name))
        return *leaf;

    TParameterInfo info;
    info.Reset();
    info.IsVector = isVector;
    m_Root.AddLeaf(m_Components, info, {0.0f});
    return *m_Root.FindLeaf(m_Components);
}

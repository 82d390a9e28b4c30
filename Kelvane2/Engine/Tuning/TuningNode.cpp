#include "TuningNode.h"

void TuningControl::CNode::SetExpanded(bool expanded)
{
    Expanded = expanded;
}

bool TuningControl::CNode::IsExpanded() const
{
    return Expanded;
}

std::string TuningControl::CNode::ChildName(const std::string& parentName, std::string_view childName)
{
    std::string name;
    name.reserve(parentName.size() + 1 + childName.size());
    if (!parentName.empty())
        name.append(parentName).append(1, '.');
    return name.append(childName);
}

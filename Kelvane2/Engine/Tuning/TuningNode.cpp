#include "TuningNode.h"

void TuningControl::CNode::SetExpanded(bool expanded)
{
    Expanded = expanded;
}

bool TuningControl::CNode::IsExpanded() const
{
    return Expanded;
}

std::string TuningControl::CNode::ChildName(const std::string& parentName, const std::string& childName)
{
    return parentName.empty() ? childName : parentName + "." + childName;
}

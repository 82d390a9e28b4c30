#include "Common/Modifiers/NodeModifierSet.h"

#include <algorithm>

NodeModifierSet::~NodeModifierSet()
{
    for (const std::unique_ptr<ObjectModifier>& modifier : m_Modifiers)
    {
        m_List.erase(std::remove_if(m_List.begin(), m_List.end(),
                                    [&](const auto& entry) { return entry.second == modifier.get(); }),
                     m_List.end());
    }
}

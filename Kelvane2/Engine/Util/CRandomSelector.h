#pragma once

#include "RandomGenerators.h"

#include <algorithm>
#include <vector>

// Picks items at random so that every item comes up about equally often and
// the last pick does not repeat while another item is free. Add keeps the
// members in step (a new item gets a use count of 0 and the last pick goes
// back to -1); an owner that fills the members itself does the same, and
// clears and refills m_Exclusions before a choice. Draws come from the
// program-wide generator. One thread at a time.
template <typename T>
class CRandomSelector
{
public:
    std::vector<T> m_Items;
    std::vector<int> m_UseCounts; // parallel to m_Items
    int m_LastIndex = -1;         // -1: nothing picked since the last Add
    std::vector<int> m_Exclusions;

    // Appends an item, not used yet; the next pick is free to take any item.
    void Add(const T& item)
    {
        m_Items.push_back(item);
        m_UseCounts.push_back(0);
        m_LastIndex = -1;
    }

    // The indices not excluded whose use count is the smallest among those not
    // excluded, ascending. A fresh list per call, so selectors never share state.
    std::vector<int> GetLeastUsedIndices() const
    {
        std::vector<int> least;
        int smallest = 0;
        for (int i = 0; i < static_cast<int>(m_UseCounts.size()); ++i)
        {
            if (IsExcluded(i))
                continue;
            if (least.empty() || m_UseCounts[i] < smallest)
            {
                least.clear();
                smallest = m_UseCounts[i];
            }
            if (m_UseCounts[i] == smallest)
                least.push_back(i);
        }
        return least;
    }

    // The pick, without counting it. With every item excluded the pick is
    // uniform over all items; with no items m_LastIndex comes back unchanged.
    int PickIndex()
    {
        if (m_Items.empty())
            return m_LastIndex;
        m_Exclusions.push_back(m_LastIndex);
        const std::vector<int> candidates = GetLeastUsedIndices();
        m_Exclusions.pop_back();
        const int itemCount = static_cast<int>(m_Items.size());
        m_LastIndex = candidates.empty() ? RandomInt(0, itemCount - 1)
                                         : candidates[RandomInt(0, static_cast<int>(candidates.size()) - 1)];
        return m_LastIndex;
    }

    // The pick, counted (without items: m_LastIndex, nothing counted).
    int NextIndex()
    {
        const int index = PickIndex();
        if (index >= 0 && index < static_cast<int>(m_UseCounts.size()))
            ++m_UseCounts[index];
        return index;
    }

    // The item of the counted pick; without items one shared empty item
    // (an empty string, a null pointer), which the caller leaves as it is.
    const T& Next()
    {
        static const T kNoItem{};
        const int index = NextIndex();
        return index >= 0 && index < static_cast<int>(m_Items.size()) ? m_Items[index] : kNoItem;
    }

private:
    bool IsExcluded(int index) const
    {
        return std::find(m_Exclusions.begin(), m_Exclusions.end(), index) != m_Exclusions.end();
    }
};

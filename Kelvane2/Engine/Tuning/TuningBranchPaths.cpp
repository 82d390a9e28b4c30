#include "TuningBranchPaths.h"

#include <cstring>
#include <new>

namespace
{
constexpr std::size_t kFirstSlots = 64;
}

void TuningBranchPaths::Add(std::string_view path, uint32_t hash, TuningControl::CBranch& branch)
{
    // At most half the slots are taken.
    if (2 * (m_Count + 1) > m_Mask + 1 || !m_Slots)
        Grow();
    char* const text = static_cast<char*>(m_Arena.Allocate(path.size(), 1));
    path.copy(text, path.size());
    m_Slots[Probe(path, hash)] = TSlot{hash, static_cast<uint32_t>(path.size()), text, &branch};
    ++m_Count;
}

void TuningBranchPaths::Grow()
{
    const std::size_t count = m_Slots ? 2 * (m_Mask + 1) : kFirstSlots;
    TSlot* const slots = m_Arena.AllocateArray<TSlot>(count);
    std::memset(static_cast<void*>(slots), 0, count * sizeof(TSlot));
    const std::size_t mask = count - 1;
    for (std::size_t i = 0; m_Slots && i <= m_Mask; ++i)
    {
        const TSlot& slot = m_Slots[i];
        if (!slot.Branch)
            continue;
        std::size_t at = slot.Hash & mask;
        while (slots[at].Branch)
            at = (at + 1) & mask;
        slots[at] = slot;
    }
    // The old slots stay with the arena: the index grows a few times in a tree's life.
    m_Slots = slots;
    m_Mask = mask;
}

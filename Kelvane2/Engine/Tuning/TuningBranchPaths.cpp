#include "TuningBranchPaths.h"

#include "TuningNodeTable.h"

#include <cstring>
#include <new>

namespace
{
constexpr std::size_t kFirstSlots = 64;
}

uint32_t TuningBranchPaths::HashOf(TStep first, TStep last)
{
    // The components' own hashes, mixed in order.
    constexpr uint64_t kMultiplier = 0x9e3779b97f4a7c15ull;
    uint64_t hash = static_cast<uint64_t>(last - first);
    for (; first != last; ++first)
    {
        hash = (hash + TuningNodeTable<TuningControl::CBranch>::HashOf(*first)) * kMultiplier;
        hash ^= hash >> 29;
    }
    return static_cast<uint32_t>(hash >> 32);
}

bool TuningBranchPaths::Matches(const TSlot& slot, TStep first, TStep last)
{
    const char* text = slot.Text;
    const char* const end = text + slot.Length;
    for (TStep step = first; step != last; ++step)
    {
        if (step != first && (text == end || *text++ != '.'))
            return false;
        if (static_cast<std::size_t>(end - text) < step->size() || std::memcmp(text, step->data(), step->size()) != 0)
            return false;
        text += step->size();
    }
    return text == end;
}

void TuningBranchPaths::Add(TStep first, TStep last, uint32_t hash, TuningControl::CBranch& branch)
{
    // At most half the slots are taken.
    if (2 * (m_Count + 1) > m_Mask + 1 || !m_Slots)
        Grow();
    std::size_t length = static_cast<std::size_t>(last - first) - 1;
    for (TStep step = first; step != last; ++step)
        length += step->size();
    char* const text = static_cast<char*>(m_Arena.Allocate(length, 1));
    char* at = text;
    for (TStep step = first; step != last; ++step)
    {
        if (step != first)
            *at++ = '.';
        at = std::copy(step->begin(), step->end(), at);
    }
    m_Slots[Probe(first, last, hash)] = TSlot{hash, static_cast<uint32_t>(length), text, &branch};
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

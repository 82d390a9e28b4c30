#pragma once

#include "TuningArena.h"
#include "TuningBranch.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// The branches that a values file's statements name, by their whole path: a
// statement finds its branch with one lookup in one small index instead of a
// lookup in each branch on the way, whose slots and names lie among the
// tree's nodes. Only a cache: a path it does not know is looked up in the
// tree and then added. Branches never move or go while their tree lives, so
// what it holds stays true.
class TuningBranchPaths
{
public:
    using TStep = TuningControl::CBranch::TViewPath::const_iterator;

    TuningBranchPaths() = default;
    TuningBranchPaths(const TuningBranchPaths&) = delete;
    TuningBranchPaths& operator=(const TuningBranchPaths&) = delete;

    // The hash the index files the path of the components first..last under.
    static uint32_t HashOf(TStep first, TStep last);

    // The branch of that path and hash, or null when the index does not know it.
    TuningControl::CBranch* Find(TStep first, TStep last, uint32_t hash) const
    {
        if (m_Count == 0)
            return nullptr;
        return m_Slots[Probe(first, last, hash)].Branch;
    }
    // Files the branch under its path (one the index does not know yet).
    void Add(TStep first, TStep last, uint32_t hash, TuningControl::CBranch& branch);

private:
    struct TSlot
    {
        uint32_t Hash;
        uint32_t Length;
        // The path's components joined with ".", in the arena; null for a free slot.
        const char* Text;
        TuningControl::CBranch* Branch;
    };

    // The slot of the path, or the free slot where it belongs.
    std::size_t Probe(TStep first, TStep last, uint32_t hash) const
    {
        for (std::size_t at = hash & m_Mask;; at = (at + 1) & m_Mask)
        {
            const TSlot& slot = m_Slots[at];
            if (!slot.Branch || (slot.Hash == hash && Matches(slot, first, last)))
                return at;
        }
    }
    static bool Matches(const TSlot& slot, TStep first, TStep last);
    void Grow();

    TuningArena m_Arena;
    TSlot* m_Slots = nullptr;
    std::size_t m_Mask = 0;
    std::size_t m_Count = 0;
};

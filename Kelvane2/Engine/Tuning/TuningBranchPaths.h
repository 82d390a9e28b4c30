#pragma once

#include "TuningArena.h"
#include "TuningBranch.h"
#include "TuningNodeTable.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

// The branches that a values file's statements name, by their whole dotted
// path: a statement finds its branch with one lookup in one small index
// instead of a lookup in each branch on the way, whose slots and names lie
// among the tree's nodes. Only a cache: a path it does not know is looked up
// in the tree and then added. Branches never move or go while their tree
// lives, so what it holds stays true.
class TuningBranchPaths
{
public:
    TuningBranchPaths() = default;
    TuningBranchPaths(const TuningBranchPaths&) = delete;
    TuningBranchPaths& operator=(const TuningBranchPaths&) = delete;

    // The hash the index files a dotted path under.
    static uint32_t HashOf(std::string_view path) { return TuningNodeTable<TuningControl::CBranch>::HashOf(path); }

    // The branch of that path and hash, or null when the index does not know it.
    TuningControl::CBranch* Find(std::string_view path, uint32_t hash) const
    {
        if (m_Count == 0)
            return nullptr;
        return m_Slots[Probe(path, hash)].Branch;
    }
    // Files the branch under its path (one the index does not know yet).
    void Add(std::string_view path, uint32_t hash, TuningControl::CBranch& branch);

private:
    struct TSlot
    {
        uint32_t Hash;
        uint32_t Length;
        // The path's text, in the arena; null for a free slot.
        const char* Text;
        TuningControl::CBranch* Branch;
    };

    // The slot of the path, or the free slot where it belongs.
    std::size_t Probe(std::string_view path, uint32_t hash) const
    {
        for (std::size_t at = hash & m_Mask;; at = (at + 1) & m_Mask)
        {
            const TSlot& slot = m_Slots[at];
            if (!slot.Branch || (slot.Hash == hash && slot.Length == path.size() &&
                                 std::memcmp(slot.Text, path.data(), path.size()) == 0))
                return at;
        }
    }
    void Grow();

    TuningArena m_Arena;
    TSlot* m_Slots = nullptr;
    std::size_t m_Mask = 0;
    std::size_t m_Count = 0;
};

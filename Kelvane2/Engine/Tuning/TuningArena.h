#pragma once

#include "TuningMemoryPoison.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The memory of one tuning tree: its nodes, their names, the values of list
// parameters and the branches' indexes. Parts are handed out one after
// another from chunks of the process's TuningChunkCache and are never freed
// on their own: everything goes back at once, with the arena, when the tree
// goes. A part too large for a chunk gets a block of its own, freed then too.
//
// Used by one thread at a time, as its tree is.
class TuningArena
{
public:
    TuningArena() = default;
    ~TuningArena();
    TuningArena(const TuningArena&) = delete;
    TuningArena& operator=(const TuningArena&) = delete;

    // Size bytes at a multiple of align (a power of two, at most
    // alignof(std::max_align_t)), valid until the arena goes.
    void* Allocate(std::size_t size, std::size_t align)
    {
        const std::uintptr_t at = (m_At + align - 1) & ~static_cast<std::uintptr_t>(align - 1);
        if (m_At == 0 || at > m_End || size > m_End - at)
            return AllocateInNewChunk(size, align);
        m_At = at + size;
        UnpoisonTuningMemory(reinterpret_cast<void*>(at), size);
        // A tree's memory is written in order, as it comes, and was last
        // touched when the previous tree went: the lines a little ahead are
        // fetched while the caller fills this part. (A prefetch never
        // faults, also past the chunk's end.)
        __builtin_prefetch(reinterpret_cast<const void*>(m_At + kPrefetchDistance), 1);
        return reinterpret_cast<void*>(at);
    }

    // Room for count objects of T, not constructed.
    template <typename T>
    T* AllocateArray(std::size_t count)
    {
        return static_cast<T*>(Allocate(sizeof(T) * count, alignof(T)));
    }

    // Room of 2^exponent bytes (at least 8), aligned as Allocate's:
    // one that was recycled when there is one. For parts that are replaced
    // by larger ones as they grow, such as a branch's index.
    void* AllocateRecyclable(unsigned exponent);
    // Room from AllocateRecyclable that its user no longer needs; the next
    // request of that size gets it.
    void Recycle(void* room, unsigned exponent);

private:
    static constexpr std::uintptr_t kPrefetchDistance = 512;

    void* AllocateInNewChunk(std::size_t size, std::size_t align);

    // The free part of the current chunk, as addresses (0 before the first).
    std::uintptr_t m_At = 0;
    std::uintptr_t m_End = 0;
    std::vector<void*> m_Chunks;
    std::vector<void*> m_LargeBlocks;
    // Recycled rooms by exponent, each linked to the next through its first bytes.
    static constexpr unsigned kRecycledSizes = 64;
    void* m_Recycled[kRecycledSizes] = {};
};

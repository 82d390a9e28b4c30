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
    void* Allocate(std::size_t size, std::size_t align) { return AllocateIn(m_Parts, size, align); }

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

    // The free part of a current chunk, as addresses (0 before the first).
    struct TFreeRoom
    {
        std::uintptr_t At = 0;
        std::uintptr_t End = 0;
    };

    void* AllocateIn(TFreeRoom& room, std::size_t size, std::size_t align)
    {
        const std::uintptr_t at = (room.At + align - 1) & ~static_cast<std::uintptr_t>(align - 1);
        if (room.At == 0 || at > room.End || size > room.End - at)
            return AllocateInNewChunk(room, size, align);
        room.At = at + size;
        UnpoisonTuningMemory(reinterpret_cast<void*>(at), size);
        // A tree's memory is written in order, as it comes, and was last
        // touched when the previous tree went: the lines a little ahead are
        // fetched while the caller fills this part. (A prefetch never
        // faults, also past the chunk's end.)
        __builtin_prefetch(reinterpret_cast<const void*>(room.At + kPrefetchDistance), 1);
        return reinterpret_cast<void*>(at);
    }
    void* AllocateInNewChunk(TFreeRoom& room, std::size_t size, std::size_t align);

    // Nodes, names and values one after another; the branches' indexes in
    // chunks of their own, so that the indexes a file's lines look up lie
    // close together (few pages) instead of spread among the nodes.
    TFreeRoom m_Parts;
    TFreeRoom m_Indexes;
    std::vector<void*> m_Chunks;
    std::vector<void*> m_LargeBlocks;
    // Recycled rooms by exponent, each linked to the next through its first bytes.
    static constexpr unsigned kRecycledSizes = 64;
    void* m_Recycled[kRecycledSizes] = {};
};

#include "TuningArena.h"

#include "TuningChunkCache.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace
{
// Parts above this size get a block of their own, so that a chunk is never
// left mostly empty for one of them.
constexpr std::size_t kLargestInChunk = TuningChunkCache::kChunkBytes / 4;
}

TuningArena::~TuningArena()
{
    for (void* block : m_LargeBlocks)
        std::free(block);
    if (!m_Chunks.empty())
        TuningChunkCache::Instance().GiveBack(m_Chunks);
}

void* TuningArena::AllocateInNewChunk(TFreeRoom& room, std::size_t size, std::size_t align)
{
    // Each list gets its place before the memory, so that none is lost when either fails.
    if (size > kLargestInChunk)
    {
        m_LargeBlocks.push_back(nullptr);
        // malloc aligns for every type the arena is asked to align for.
        m_LargeBlocks.back() = std::malloc(size);
        if (!m_LargeBlocks.back())
        {
            m_LargeBlocks.pop_back();
            throw std::bad_alloc();
        }
        return m_LargeBlocks.back();
    }
    m_Chunks.push_back(nullptr);
    try
    {
        m_Chunks.back() = TuningChunkCache::Instance().Take();
    }
    catch (...)
    {
        m_Chunks.pop_back();
        throw;
    }
    room.At = reinterpret_cast<std::uintptr_t>(m_Chunks.back());
    room.End = room.At + TuningChunkCache::kChunkBytes;
    return AllocateIn(room, size, align);
}

void* TuningArena::AllocateRecyclable(unsigned exponent)
{
    void*& recycled = m_Recycled[exponent];
    if (!recycled)
        return AllocateIn(m_Indexes, std::size_t(1) << exponent, alignof(std::max_align_t));
    void* const room = recycled;
    UnpoisonTuningMemory(room, std::size_t(1) << exponent);
    std::memcpy(&recycled, room, sizeof(void*));
    return room;
}

void TuningArena::Recycle(void* room, unsigned exponent)
{
    void*& recycled = m_Recycled[exponent];
    std::memcpy(room, &recycled, sizeof(void*));
    recycled = room;
    PoisonTuningMemory(room, std::size_t(1) << exponent);
}

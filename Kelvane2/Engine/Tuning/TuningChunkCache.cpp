#include "TuningChunkCache.h"

#include "TuningMemoryPoison.h"

#include <algorithm>
#include <cstdlib>
#include <new>

TuningChunkCache& TuningChunkCache::Instance()
{
    // Never destroyed: a tree that goes after the statics (one held by a
    // static, or on a thread still running at exit) still gives its chunks back.
    static TuningChunkCache* const cache = new TuningChunkCache();
    return *cache;
}

TuningChunkCache::TuningChunkCache()
{
    m_Chunks.reserve(kMaxCachedBytes / kChunkBytes);
}

void* TuningChunkCache::Take()
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (!m_Chunks.empty())
        {
            void* const chunk = m_Chunks.back();
            m_Chunks.pop_back();
            return chunk;
        }
    }
    void* const chunk = std::malloc(kChunkBytes);
    if (!chunk)
        throw std::bad_alloc();
    // A new chunk is closed until the tree hands out its parts, as a cached one is.
    PoisonTuningMemory(chunk, kChunkBytes);
    return chunk;
}

void TuningChunkCache::GiveBack(const std::vector<void*>& chunks) noexcept
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Limit = std::max(m_Limit, std::min(chunks.size(), kMaxCachedBytes / kChunkBytes));
    for (void* chunk : chunks)
    {
        if (m_Chunks.size() < m_Limit)
        {
            // Within the room reserved at the start: no allocation. A tree that
            // kept a pointer into its freed memory faults under the address
            // sanitizer instead of reading the next tree's.
            PoisonTuningMemory(chunk, kChunkBytes);
            m_Chunks.push_back(chunk);
        }
        else
        {
            UnpoisonTuningMemory(chunk, kChunkBytes);
            std::free(chunk);
        }
    }
}

std::size_t TuningChunkCache::CachedChunks() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Chunks.size();
}

void TuningChunkCache::Clear()
{
    // The list keeps its reserved room for the trees that follow.
    std::lock_guard<std::mutex> lock(m_Mutex);
    for (void* chunk : m_Chunks)
    {
        UnpoisonTuningMemory(chunk, kChunkBytes);
        std::free(chunk);
    }
    m_Chunks.clear();
    m_Limit = 0;
}

#pragma once

#include <cstddef>
#include <mutex>
#include <vector>

// The process's store of the memory chunks that tuning trees are made of.
// A tree takes its chunks here and gives them all back when it goes, and the
// next tree, usually the next scene's values file, takes the same warm
// chunks: the pages stay mapped and filled between loads whatever the C
// library would do with a tree's worth of freed memory.
//
// Bounded: it keeps no more chunks than the largest tree given back so far
// used, and never more than kMaxCachedBytes; the rest goes back to the C
// library at once. Idle, it holds those chunks and nothing else.
//
// Thread-safe: trees on any threads take and give back chunks.
class TuningChunkCache
{
public:
    static constexpr std::size_t kChunkBytes = 64 * 1024;
    static constexpr std::size_t kMaxCachedBytes = 32 * 1024 * 1024;

    static TuningChunkCache& Instance();

    // A chunk of kChunkBytes, aligned for any type: a cached one when there is one.
    void* Take();
    // The chunks of one tree, all of them; the cache keeps what its bound
    // allows. Called as a tree goes, so it never throws: the room for the
    // bound's worth of chunks is taken when the cache is made.
    void GiveBack(const std::vector<void*>& chunks) noexcept;

    std::size_t CachedChunks() const;
    // Gives every cached chunk back to the C library and forgets the largest
    // tree, as at start.
    void Clear();

    TuningChunkCache(const TuningChunkCache&) = delete;
    TuningChunkCache& operator=(const TuningChunkCache&) = delete;

private:
    TuningChunkCache();

    mutable std::mutex m_Mutex;
    std::vector<void*> m_Chunks;
    // Chunks of the largest tree given back so far, within the byte bound.
    std::size_t m_Limit = 0;
};

#pragma once

#include <cstddef>

// Under the address sanitizer, marks memory of a tree's chunks as closed
// (poisoned) or open; in other builds they do nothing.
#if defined(__SANITIZE_ADDRESS__)
#define LM_TUNING_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LM_TUNING_ASAN 1
#endif
#endif

#ifdef LM_TUNING_ASAN
#include <sanitizer/asan_interface.h>
inline void PoisonTuningMemory(const void* at, std::size_t size)
{
    ASAN_POISON_MEMORY_REGION(at, size);
}
inline void UnpoisonTuningMemory(const void* at, std::size_t size)
{
    ASAN_UNPOISON_MEMORY_REGION(at, size);
}
#else
inline void PoisonTuningMemory(const void*, std::size_t) {}
inline void UnpoisonTuningMemory(const void*, std::size_t) {}
#endif

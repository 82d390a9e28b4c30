#include "AllocationCounter.h"

#include <atomic>
#include <cstddef>

// The program's own malloc, calloc and realloc stand in front of the C
// library's (the dynamic linker binds every library's calls to the program's
// definitions first) and count before they hand on.
extern "C" void* __libc_malloc(size_t size);
extern "C" void* __libc_calloc(size_t count, size_t size);
extern "C" void* __libc_realloc(void* block, size_t size);

namespace
{
std::atomic<uint64_t> s_Allocations{0};
}

extern "C" void* malloc(size_t size)
{
    s_Allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}

extern "C" void* calloc(size_t count, size_t size)
{
    s_Allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(count, size);
}

extern "C" void* realloc(void* block, size_t size)
{
    s_Allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(block, size);
}

uint64_t AllocationCounter::Count()
{
    return s_Allocations.load(std::memory_order_relaxed);
}

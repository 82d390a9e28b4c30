#pragma once

#include <cstdint>

// Counts the heap allocations of the whole process (malloc, calloc and
// realloc, from every thread and library, the engine's allocators included),
// so that a benchmark can report allocations per iteration.
namespace AllocationCounter
{
uint64_t Count();
}

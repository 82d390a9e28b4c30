#include "Rand15.h"

#include <atomic>
#include <cstdint>

namespace
{
std::atomic<std::uint32_t> g_State{1};

std::uint32_t Advance(std::uint32_t state)
{
    return state * 214013u + 2531011u;
}
}

void SeedRand15(unsigned int seed)
{
    g_State.store(seed);
}

int Rand15()
{
    std::uint32_t state = g_State.load();
    std::uint32_t next = Advance(state);
    while (!g_State.compare_exchange_weak(state, next))
        next = Advance(state);
    return static_cast<int>((next >> 16) & 0x7fffu);
}

#include "GlowVisibilityMask.h"

namespace
{
const uint32_t kReservedBits = 0xFF;
const int kFirstFreeBit = 8;
const int kBitCount = 32;
}

std::atomic<uint32_t> GlowVisibilityMask{kReservedBits};

uint32_t TakeGlowVisibilityFlag()
{
    uint32_t used = GlowVisibilityMask.load();
    for (;;)
    {
        int bit = kFirstFreeBit;
        while (bit < kBitCount && (used & (1u << bit)))
            ++bit;
        if (bit == kBitCount)
            return 0;
        const uint32_t flag = 1u << bit;
        if (GlowVisibilityMask.compare_exchange_weak(used, used | flag))
            return flag;
    }
}

void ReleaseGlowVisibilityFlags(uint32_t flags)
{
    const uint32_t bits = flags & ~kReservedBits;
    uint32_t used = GlowVisibilityMask.load();
    while ((used & bits) == bits && bits != 0)
    {
        if (GlowVisibilityMask.compare_exchange_weak(used, used & ~bits))
            return;
    }
}

void ReleaseAllGlowVisibilityFlags()
{
    GlowVisibilityMask &= kReservedBits;
}

#pragma once

#include <atomic>
#include <cstdint>

// Visibility-flag bits in use, process-wide. Bits 0 to 7 are reserved for the
// engine (ordinary objects, the screen quad, loading screen); glows and other
// private passes take one bit each from 8 to 31.
extern std::atomic<uint32_t> GlowVisibilityMask;

// Takes the lowest free bit from 8 to 31 and returns its flag (1 << bit), or 0
// when every one of them is taken.
uint32_t TakeGlowVisibilityFlag();

// Gives back the bits above 7 of flags, but only when all of them are still taken.
void ReleaseGlowVisibilityFlags(uint32_t flags);

// Gives back bits 8 to 31 (the end of a scene application).
void ReleaseAllGlowVisibilityFlags();

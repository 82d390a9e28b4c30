#pragma once

// The program's stand-in for the C library generator that the design draws
// from (srand/rand with values 0 to 32767): one process-wide linear
// congruential generator with 15-bit results, safe to call from any thread.

constexpr int RAND15_MAX = 32767;

// Restarts the sequence; the same seed always gives the same sequence.
void SeedRand15(unsigned int seed);

// The next value, 0 to RAND15_MAX.
int Rand15();

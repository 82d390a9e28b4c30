#pragma once

#include <cstdint>
#include <random>
#include <vector>

namespace Finnavar3D
{
// A value below n (n ≥ 1) from 32-bit draws of the generator: a draw r is
// taken when r / n < 4294967295 / n or 4294967295 % n is n − 1 (else the
// next one is drawn), and gives r % n.
uint32_t DrawBelow(uint32_t n, std::mt19937& generator);

// Shuffles in place: for i = 1 to size − 1, k = DrawBelow(i + 1) and entries
// i and k swap places when they differ. The same generator state always
// gives the same order.
void DrawShuffle(std::vector<int>& values, std::mt19937& generator);
}

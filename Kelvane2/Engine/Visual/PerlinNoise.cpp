#include "PerlinNoise.h"

#include <array>
#include <cmath>

namespace
{
// The reference permutation of the improved-noise algorithm.
constexpr std::array<int, 256> kPermutation = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103, 30,  69,  142,
    8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,  197, 62,  94,  252, 219, 203,
    117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136, 171, 168, 68,  175, 74,  165,
    71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122, 60,  211, 133, 230, 220, 105, 92,  41,
    55,  46,  245, 40,  244, 102, 143, 54,  65,  25,  63,  161, 1,   216, 80,  73,  209, 76,  132, 187, 208, 89,
    18,  169, 200, 196, 135, 130, 116, 188, 159, 86,  164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250,
    124, 123, 5,   202, 38,  147, 118, 126, 255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,  182, 189,
    28,  42,  223, 183, 170, 213, 119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,
    129, 22,  39,  253, 19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,
    242, 193, 238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,
    181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,  222, 114,
    67,  29,  24,  72,  243, 141, 128, 195, 78,  66,  215, 61,  156, 180};

// The permutation twice over, so that no hash index needs wrapping. Built at
// compile time: complete before any thread can read it.
constexpr std::array<int, 512> MakeDoubledTable()
{
    std::array<int, 512> table{};
    for (int i = 0; i < 512; ++i)
        table[i] = kPermutation[i & 255];
    return table;
}
constexpr std::array<int, 512> kTable = MakeDoubledTable();

double Fade(double t)
{
    return t * t * t * (t * (t * 6 - 15) + 10);
}

double Lerp(double t, double a, double b)
{
    return a + t * (b - a);
}

// The twelve edge directions of the cube (four of them twice), by the low
// four bits of the hash.
struct Direction
{
    double x, y, z;
};
constexpr Direction kDirections[16] = {{1, 1, 0},  {-1, 1, 0}, {1, -1, 0}, {-1, -1, 0}, {1, 0, 1},  {-1, 0, 1},
                                       {1, 0, -1}, {-1, 0, -1}, {0, 1, 1},  {0, -1, 1},  {0, 1, -1}, {0, -1, -1},
                                       {1, 1, 0},  {0, -1, 1}, {-1, 1, 0}, {0, -1, -1}};

// The dot product of the offset with the edge direction the hash picks. Read
// from a table: the hash is random, so choosing the terms by branches mostly
// guesses wrong. The factors are 1, -1 or 0, so every sum is exact.
double Gradient(int hash, double x, double y, double z)
{
    const Direction& direction = kDirections[hash & 15];
    return direction.x * x + direction.y * y + direction.z * z;
}
}

PerlinNoiseColumn::PerlinNoiseColumn(double x, double y)
{
    const double floorX = std::floor(x);
    const double floorY = std::floor(y);
    // The low eight bits of the cell, so negative coordinates wrap around.
    const int X = static_cast<int>(static_cast<long long>(floorX) & 255);
    const int Y = static_cast<int>(static_cast<long long>(floorY) & 255);
    m_X = x - floorX;
    m_Y = y - floorY;
    m_U = Fade(m_X);
    m_V = Fade(m_Y);
    const int A = kTable[X] + Y;
    const int B = kTable[X + 1] + Y;
    m_CornerHashes = {kTable[A], kTable[B], kTable[A + 1], kTable[B + 1]};
}

double PerlinNoiseColumn::At(double z) const
{
    const double floorZ = std::floor(z);
    const int Z = static_cast<int>(static_cast<long long>(floorZ) & 255);
    z -= floorZ;
    const double w = Fade(z);
    const double x = m_X;
    const double y = m_Y;
    const double u = m_U;
    const double v = m_V;

    const int AA = m_CornerHashes[0] + Z;
    const int BA = m_CornerHashes[1] + Z;
    const int AB = m_CornerHashes[2] + Z;
    const int BB = m_CornerHashes[3] + Z;

    // Each blend takes the near corners' value and, unless its weight is 0
    // (a whole coordinate, as on the planes the scenes sample), the far
    // corners'. A weight of 0 gives the near value exactly, so the far
    // corners are not computed at all.
    const auto alongX = [&](int nearHash, int farHash, double dy, double dz) {
        const double nearValue = Gradient(kTable[nearHash], x, dy, dz);
        return u == 0.0 ? nearValue : Lerp(u, nearValue, Gradient(kTable[farHash], x - 1, dy, dz));
    };
    const auto alongY = [&](int nearA, int nearB, int farA, int farB, double dz) {
        const double nearValue = alongX(nearA, nearB, y, dz);
        return v == 0.0 ? nearValue : Lerp(v, nearValue, alongX(farA, farB, y - 1, dz));
    };
    const double nearValue = alongY(AA, BA, AB, BB, z);
    return w == 0.0 ? nearValue : Lerp(w, nearValue, alongY(AA + 1, BA + 1, AB + 1, BB + 1, z - 1));
}

double PerlinNoise(double x, double y, double z)
{
    return PerlinNoiseColumn(x, y).At(z);
}

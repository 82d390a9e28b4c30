#pragma once

// The vector sums the kit writers shape their meshes with, on three floats.
#include <array>
#include <cmath>

namespace KitVectors
{
constexpr float kPi = 3.14159265f;

// a + b * scale.
inline std::array<float, 3> Add(const std::array<float, 3>& a, const std::array<float, 3>& b, float scale = 1.0f)
{
    return {a[0] + b[0] * scale, a[1] + b[1] * scale, a[2] + b[2] * scale};
}

inline std::array<float, 3> Sub(const std::array<float, 3>& a, const std::array<float, 3>& b)
{
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}

inline std::array<float, 3> Cross(const std::array<float, 3>& a, const std::array<float, 3>& b)
{
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

inline float Dot(const std::array<float, 3>& a, const std::array<float, 3>& b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

// Of unit length; a zero vector stays as it is.
inline std::array<float, 3> Normalised(const std::array<float, 3>& v)
{
    const float length = std::sqrt(Dot(v, v));
    return length > 0.0f ? std::array<float, 3>{v[0] / length, v[1] / length, v[2] / length} : v;
}
}

#pragma once

#include <array>

// The engine's one improved-gradient-noise field: smooth values in [-1, 1]
// over 3D space, repeating every 256 units along each axis, 0 at every point
// of whole coordinates. There is no seed: callers decorrelate their channels
// by offsetting or swapping the coordinates they pass. Pure and allocation
// free; any thread may call it.
double PerlinNoise(double x, double y, double z);

// The field's period along every axis.
constexpr double kPerlinNoisePeriod = 256.0;

// The field along the line through (x, y) parallel to the z axis: what of a
// look-up depends on x and y alone is worked out once, for a caller that
// samples one such line many times (a particle drifting by noise over its
// life). At(z) is PerlinNoise(x, y, z) to the last bit.
class PerlinNoiseColumn
{
public:
    PerlinNoiseColumn(double x, double y);
    // The line through the origin.
    PerlinNoiseColumn()
        : PerlinNoiseColumn(0.0, 0.0)
    {
    }

    double At(double z) const;

private:
    // x and y within their cell, and their fade weights.
    double m_X = 0.0;
    double m_Y = 0.0;
    double m_U = 0.0;
    double m_V = 0.0;
    // The hashes of the cell's four corner columns, (0, 0), (1, 0), (0, 1)
    // and (1, 1), before the z cell is added.
    std::array<int, 4> m_CornerHashes = {};
};

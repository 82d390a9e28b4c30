#pragma once

// The engine's one improved-gradient-noise field: smooth values in [-1, 1]
// over 3D space, repeating every 256 units along each axis, 0 at every point
// of whole coordinates. There is no seed: callers decorrelate their channels
// by offsetting or swapping the coordinates they pass. Pure and allocation
// free; any thread may call it.
double PerlinNoise(double x, double y, double z);

// The field's period along every axis.
constexpr double kPerlinNoisePeriod = 256.0;

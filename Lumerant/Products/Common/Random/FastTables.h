#pragma once

// Table look-ups for per-particle and per-vertex loops: one multiplication,
// one truncation, one modulo and one read per call. Each table is built once
// on its first call (safely from any thread) and only read afterwards.

// One-dimensional noise in [-1, 1], repeating every 100 units of x, with a
// step of 0.005. Its slice through the noise field is drawn once per process
// from the program-wide generator.
float FastNoise1D(float x);

// sin(0.999 x) and cos(0.999 x) to table precision: the period is 6280 / 999.
float FastSin(float x);
float FastCos(float x);

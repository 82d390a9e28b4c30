#pragma once

// What the particle systems share about time: how many particles a stretch
// of time brings, and the whole fixed steps it holds.
namespace ParticleEmission
{
// Intervals shorter than this are drawn as this, so that time always runs
// out: appear times of 0 do not keep a system emitting for ever.
constexpr float kShortestInterval = 1e-6f;

// The particles due in dt seconds. accumulated is the time gathered since the
// last birth, interval the wait for the next one. While accumulated + dt does
// not pass the interval it is only gathered; otherwise particles are born one
// interval after another (each drawing the next interval from [from, to))
// until the gathered time passes accumulated + dt or limit particles are
// born, and the time left over is dropped.
int Count(float& accumulated, float& interval, float dt, float appearFrom, float appearTo, int limit);

// Adds dt to accumulated and takes from it the whole steps of step seconds it
// holds (a hair short of a whole step counts as one: float sums must not lose
// a step); answers their number, accumulated keeps the rest.
long TakeSteps(float& accumulated, float dt, float step);
}

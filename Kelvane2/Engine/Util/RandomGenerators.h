#pragma once

#include "SharedRandomEngine.h"

// The program-wide random generators. The shared one starts with the default
// seed 5489 and is reseeded by each scene application's initialisation; the
// other three get one value of the system's random device at first use.
SharedRandomEngine& SharedRandom();
SharedRandomEngine& CameraInteractionRandom();
SharedRandomEngine& TownTrafficRandom();
SharedRandomEngine& HeadRotationRandom();

// A value from a to b (b excluded when they differ) with 24-bit resolution,
// drawn from the shared generator.
float RandomFloat(float a, float b);

// A whole number from a to b, both included, drawn from the shared generator
// the way std::uniform_int_distribution draws.
int RandomInt(int a, int b);

// A normally distributed value (mean 0, standard deviation 1) from two draws
// of the shared generator (Box-Muller).
float RandomGaussian();

#pragma once

// Engines, horns, trains and fireworks.
#include "Synth.h"

class MachineSounds
{
public:
    // A running engine: firing pulses at firingHz with their harmonics, rough, loops.
    static Synth::Samples Engine(Synth& synth, double firingHz, double seconds);
    // A car horn: two reedy notes a third apart.
    static Synth::Samples Horn(Synth& synth, double hz, double seconds);
    // A train: the rhythm of wheels over rail joints over a rumble, loops.
    static Synth::Samples Train(Synth& synth, double seconds);
    // A rocket going up: a falling whistle over the hiss of its flame.
    static Synth::Samples FireworkLaunch(Synth& synth, double seconds);
    // The burst: a bang, its echo and a crackling tail (more crackle with a higher sparkle).
    static Synth::Samples FireworkBurst(Synth& synth, double seconds, double sparkle);
};

#pragma once

// People: skis, a crowd's murmur, and voices that laugh, moan,
// cackle and hiss in a night scene.
#include "Synth.h"

class HumanSounds
{
public:
    // A ski gliding: a swish of noise whose band rises and falls.
    static Synth::Samples Skis(Synth& synth, double seconds);
    // Many voices talking at once, loops.
    static Synth::Samples Crowd(Synth& synth, double seconds);
    // Syllables of a laugh or cackle: pitch ("ha" at hz), quick repeats.
    static Synth::Samples Laugh(Synth& synth, double hz, double seconds);
    // A long moan sliding down (a ghost, a skeleton), around hz.
    static Synth::Samples Moan(Synth& synth, double hz, double seconds);
    // A hiss: breath through teeth (or a spider), noise high up.
    static Synth::Samples Hiss(Synth& synth, double seconds);
};

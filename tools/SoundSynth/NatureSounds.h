#pragma once

// Water, fire and wind, made from shaped noise. Loops (flowing water,
// fire, wind, rain, surf) run on from their end into their start; the others
// are one-shot sounds.
#include "Synth.h"

class NatureSounds
{
public:
    // A stream: noise in the band of running water, its strength swelling
    // slowly, with a patter of small drops. rush (0 to 1) moves it from a
    // brook towards a waterfall: wider band, steadier, louder low end.
    static Synth::Samples Water(Synth& synth, double seconds, double rush);
    // One drop: a short resonant chirp whose pitch rises as the bubble closes.
    static Synth::Samples Drop(Synth& synth, double hz);
    // Something falling into water: a burst of spray and a few drops.
    static Synth::Samples Splash(Synth& synth, double seconds);
    // Bubbles rising through water (also a cauldron's boil at a low pitch).
    static Synth::Samples Bubbles(Synth& synth, double seconds, double lowestHz);
    // Surf: a wave rising and falling on the shore, loops when seconds is the swell.
    static Synth::Samples Surf(Synth& synth, double seconds);
    // A fire: low rumble under sparse crackles (short noise bursts).
    static Synth::Samples Fire(Synth& synth, double seconds, double cracklesPerSecond);
    // Wind: noise in a band that drifts, with gusts.
    static Synth::Samples Wind(Synth& synth, double seconds);
    // A slow random swell between floor and 1 (sum of slow sines of random phase).
    static Synth::Samples Swell(Synth& synth, size_t frames, double slowestHz, double floor);
};

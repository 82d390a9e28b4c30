#pragma once

// Things struck: bells and chimes (inharmonic partials with long decays),
// clock ticks and wood (a click exciting a body's resonances), doors and keys.
#include "Synth.h"

#include <vector>

class StruckSounds
{
public:
    // One bell stroke: the partials of a cast bell (hum, prime, minor third,
    // fifth, nominal and above), each decaying at its own rate, over a strike.
    static Synth::Samples Bell(Synth& synth, double hz, double seconds);
    // A tune rung on bells: notes as semitones above hz, one every interval.
    static Synth::Samples Chime(Synth& synth, double hz, const std::vector<int>& notes, double interval, double seconds);
    // A peal of bells of several pitches, rung at random, that loops.
    static Synth::Samples Peal(Synth& synth, double hz, double seconds);
    // One tick of a clock's escapement, seconds long.
    static Synth::Samples Tick(Synth& synth, double seconds, bool tock = false);
    // A clock's tick and tock (every half second) over seconds, as a loop when
    // seconds is a whole number of beats.
    static Synth::Samples Ticks(Synth& synth, double seconds, double beat = 0.5);
    // Turning gears: ratchet clicks over a low grinding, loops.
    static Synth::Samples Gears(Synth& synth, double seconds);
    // Knocks on wood: count hits, interval apart, body resonance at hz
    // (a woodpecker drums, a hand knocks on a door).
    static Synth::Samples Knocks(Synth& synth, int count, double interval, double hz, double seconds);
    // An axe into a log: a thud and a split.
    static Synth::Samples Chop(Synth& synth, double seconds);
    // A door: hinge creak, then a thud when shut is set.
    static Synth::Samples Door(Synth& synth, double seconds, bool shut);
    // A bunch of keys jingling.
    static Synth::Samples Keys(Synth& synth, double seconds);
    // A flap of a flip clock's card falling.
    static Synth::Samples Flip(Synth& synth, double seconds);

private:
    // A decaying resonance excited by a click.
    static Synth::Samples Hit(Synth& synth, double hz, double q, double seconds);
};

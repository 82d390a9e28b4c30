#pragma once

// Birds, insects and beasts. Birdsong is made of frequency-swept whistles;
// the calls of larger animals (and of the uncanny voices of a night scene)
// are a pitched, rough voice shaped by formants, as a throat shapes it.
#include "Synth.h"

#include <array>

class AnimalCalls
{
public:
    // The shape of one voiced call.
    struct Voice
    {
        Voice() = default;
        Voice(double seconds, double startHz, double peakHz, double endHz, const std::array<double, 3>& formants,
              double roughness, double breath, double vibratoHz = 0.0)
            : seconds(seconds), startHz(startHz), peakHz(peakHz), endHz(endHz),
              formants{formants[0], formants[1], formants[2]}, roughness(roughness), breath(breath), vibratoHz(vibratoHz)
        {
        }

        double seconds = 0.5;
        double startHz = 300.0; // pitch at the start, at the peak (a third of the way) and at the end
        double peakHz = 350.0;
        double endHz = 250.0;
        double formants[3] = {700.0, 1200.0, 2500.0};
        double roughness = 0.05; // random pitch jitter, as a fraction of the pitch
        double breath = 0.1;     // noise beside the voice
        double vibratoHz = 0.0;
    };
    static Synth::Samples Call(Synth& synth, const Voice& voice);

    // A songbird's phrase; species picks the song (chirps, trills, warbles).
    static Synth::Samples Bird(Synth& synth, int species, double seconds);
    // A chorus of birds that loops.
    static Synth::Samples Birds(Synth& synth, double seconds);
    // The cuckoo's two falling notes ("cu-ckoo"), calls of them over seconds.
    static Synth::Samples Cuckoo(Synth& synth, double seconds);
    // A cricket's chirps: trains of pulses of a high tone.
    static Synth::Samples Cricket(Synth& synth, int kind, double seconds);
    // Frogs by a lake at night: croaks of many pitches, loops.
    static Synth::Samples Frogs(Synth& synth, double seconds);
    static Synth::Samples Owl(Synth& synth);
    static Synth::Samples Raven(Synth& synth, double seconds);
    static Synth::Samples WolfHowl(Synth& synth, double seconds);
    static Synth::Samples WolfGrowl(Synth& synth, double seconds);
    // Barks a quarter second apart; count of them (0: as many as fit).
    static Synth::Samples Dog(Synth& synth, int count, double seconds);
    // Quacks (or, lower, a goose's honks) around hz.
    static Synth::Samples Duck(Synth& synth, double hz, double seconds);
    // A hen's clucks, short and throaty.
    static Synth::Samples Hen(Synth& synth, double seconds);
    // A rooster's crow: a rising, held and falling rasping call.
    static Synth::Samples Rooster(Synth& synth, double seconds);
    // Whistles and click trains.
    static Synth::Samples Dolphin(Synth& synth, double seconds);
    // Wing beats of a bird taking off.
    static Synth::Samples Wings(Synth& synth, double seconds);
};

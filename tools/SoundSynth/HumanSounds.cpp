#include "HumanSounds.h"

#include "AnimalCalls.h"
#include "Biquad.h"
#include "NatureSounds.h"

#include <cmath>

namespace
{
// The formants of a few vowels (a, e, i, o, u).
const double kVowels[5][3] = {
    {800.0, 1200.0, 2500.0}, {500.0, 1800.0, 2500.0}, {300.0, 2200.0, 3000.0}, {500.0, 900.0, 2400.0}, {350.0, 800.0, 2300.0}};

AnimalCalls::Voice Syllable(Synth& synth, double hz, double seconds)
{
    const double start = hz * synth.Uniform(0.9, 1.1);
    const double peak = start * synth.Uniform(1.0, 1.2);
    const double end = start * synth.Uniform(0.8, 1.0);
    const auto& vowel = kVowels[static_cast<int>(synth.Uniform(0.0, 5.0))];
    return {seconds, start, peak, end, {vowel[0], vowel[1], vowel[2]}, 0.05, 0.3};
}
}

Synth::Samples HumanSounds::Skis(Synth& synth, double seconds)
{
    Synth::Samples swish = synth.NoiseOf(seconds);
    Biquad band = Biquad::BandPass(1500.0, 2.0);
    for (size_t i = 0; i < swish.size(); ++i)
    {
        const double t = static_cast<double>(i) / static_cast<double>(swish.size());
        if (i % 64 == 0)
            band.Retune(Biquad::BandPass(1000.0 + 2000.0 * std::sin(M_PI * t), 2.0));
        swish[i] = band.Process(swish[i]) * static_cast<float>(std::sin(M_PI * t));
    }
    Synth::Normalise(swish);
    Synth::Fade(swish);
    return swish;
}

Synth::Samples HumanSounds::Crowd(Synth& synth, double seconds)
{
    Synth::Samples crowd(Synth::Frames(seconds), 0.0f);
    const int syllables = static_cast<int>(40.0 * seconds);
    for (int n = 0; n < syllables; ++n)
    {
        const double hz = synth.Uniform(0.0, 1.0) < 0.5 ? synth.Uniform(100.0, 150.0) : synth.Uniform(180.0, 260.0);
        const Synth::Samples syllable = AnimalCalls::Call(synth, Syllable(synth, hz, synth.Uniform(0.1, 0.25)));
        const auto at = static_cast<size_t>(synth.Uniform(0.0, static_cast<double>(crowd.size())));
        Synth::Mix(crowd, syllable, at, static_cast<float>(synth.Uniform(0.1, 0.5)), true);
    }
    Synth::Normalise(crowd);
    return crowd;
}

Synth::Samples HumanSounds::Laugh(Synth& synth, double hz, double seconds)
{
    Synth::Samples laugh(Synth::Frames(seconds), 0.0f);
    double pitch = hz;
    synth.Repeat(seconds, {0.12, 0.16, 0.16}, [&](double at, int n) {
        // "Ha-ha-ha" sliding down, each third syllable jumping up or down.
        const AnimalCalls::Voice syllable = Syllable(synth, pitch * (1.0 + 0.15 * (n % 3 - 1)), 0.12);
        const AnimalCalls::Voice ha(0.12, syllable.startHz, syllable.peakHz, syllable.endHz, {800.0, 1200.0, 2500.0}, 0.1,
                                    0.6);
        Synth::Mix(laugh, AnimalCalls::Call(synth, ha), Synth::Frames(at), 1.0f);
        pitch *= 0.96;
    });
    Synth::Normalise(laugh);
    Synth::Fade(laugh);
    return laugh;
}

Synth::Samples HumanSounds::Moan(Synth& synth, double hz, double seconds)
{
    AnimalCalls::Voice moan = Syllable(synth, hz, seconds);
    moan.startHz = hz;
    moan.peakHz = hz * 1.25;
    moan.endHz = hz * 0.7;
    moan.vibratoHz = 4.0;
    moan.breath = 0.4;
    moan.formants[0] = 500.0;
    moan.formants[1] = 850.0;
    moan.formants[2] = 2300.0;
    return AnimalCalls::Call(synth, moan);
}

Synth::Samples HumanSounds::Hiss(Synth& synth, double seconds)
{
    Synth::Samples hiss = synth.NoiseOf(seconds);
    Synth::Filter(hiss, Biquad::HighPass(3000.0));
    const Synth::Samples swell = NatureSounds::Swell(synth, hiss.size(), 3.0, 0.3);
    for (size_t i = 0; i < hiss.size(); ++i)
    {
        const double t = static_cast<double>(i) / static_cast<double>(hiss.size());
        hiss[i] *= swell[i] * static_cast<float>(std::sin(M_PI * std::sqrt(t)));
    }
    Synth::Normalise(hiss);
    Synth::Fade(hiss);
    return hiss;
}

#include "NatureSounds.h"

#include "Biquad.h"

#include <cmath>

namespace
{
// Noise bursts of a few milliseconds, each with its own strength: crackles.
void AddClicks(Synth& synth, Synth::Samples& into, double perSecond, double lowestHz, float strength)
{
    const double seconds = static_cast<double>(into.size()) / Synth::kRate;
    const int count = static_cast<int>(perSecond * seconds);
    for (int n = 0; n < count; ++n)
    {
        Synth::Samples click = synth.NoiseOf(synth.Uniform(0.001, 0.006));
        const double decay = synth.Uniform(300.0, 1200.0);
        for (size_t i = 0; i < click.size(); ++i)
            click[i] *= static_cast<float>(std::exp(-decay * static_cast<double>(i) / Synth::kRate));
        Synth::Filter(click, Biquad::HighPass(synth.Uniform(lowestHz, 2.0 * lowestHz)));
        const auto at = static_cast<size_t>(synth.Uniform(0.0, static_cast<double>(into.size())));
        Synth::Mix(into, click, at, strength * static_cast<float>(synth.Uniform(0.2, 1.0)));
    }
}
}

Synth::Samples NatureSounds::Swell(Synth& synth, size_t frames, double slowestHz, double floor)
{
    double rate[3], phase[3];
    for (int k = 0; k < 3; ++k)
    {
        rate[k] = slowestHz * (1.0 + 1.7 * k) * synth.Uniform(0.8, 1.2);
        phase[k] = synth.Uniform(0.0, 2.0 * M_PI);
    }
    Synth::Samples swell(frames);
    for (size_t i = 0; i < frames; ++i)
    {
        const double t = static_cast<double>(i) / Synth::kRate;
        double sum = 0.0;
        for (int k = 0; k < 3; ++k)
            sum += std::sin(2.0 * M_PI * rate[k] * t + phase[k]) / (k + 1);
        swell[i] = static_cast<float>(floor + (1.0 - floor) * (0.5 + sum / 3.6));
    }
    return swell;
}

Synth::Samples NatureSounds::Drop(Synth& synth, double hz)
{
    const double seconds = 0.02 + 15.0 / hz;
    Synth::Samples drop(Synth::Frames(seconds));
    const double decay = 3.0 / seconds;
    double phase = synth.Uniform(0.0, 1.0);
    for (size_t i = 0; i < drop.size(); ++i)
    {
        const double t = static_cast<double>(i) / Synth::kRate;
        // The bubble's pitch rises by about half as it shrinks.
        phase += hz * (1.0 + t / seconds) / Synth::kRate;
        drop[i] = static_cast<float>(std::sin(2.0 * M_PI * phase) * std::exp(-decay * t));
    }
    Synth::Fade(drop, 0.001);
    return drop;
}

Synth::Samples NatureSounds::Water(Synth& synth, double seconds, double rush)
{
    Synth::Samples water = synth.NoiseOf(seconds + Synth::kSeam);
    Synth::Filter(water, Biquad::HighPass(300.0 - 220.0 * rush));
    Synth::Filter(water, Biquad::LowPass(1800.0 + 3000.0 * rush));
    const Synth::Samples swell = Swell(synth, water.size(), 0.4, 0.35 + 0.5 * rush);
    for (size_t i = 0; i < water.size(); ++i)
        water[i] *= swell[i];
    Synth::Normalise(water, 0.5f);
    const int drops = static_cast<int>((1.0 - rush) * 14.0 * seconds);
    for (int n = 0; n < drops; ++n)
    {
        const auto at = static_cast<size_t>(synth.Uniform(0.0, static_cast<double>(water.size())));
        Synth::Mix(water, Drop(synth, synth.Uniform(500.0, 1400.0)), at, static_cast<float>(synth.Uniform(0.1, 0.3)));
    }
    Synth::Samples loop = Synth::Loop(water, seconds);
    Synth::Normalise(loop);
    return loop;
}

Synth::Samples NatureSounds::Splash(Synth& synth, double seconds)
{
    Synth::Samples splash = synth.NoiseOf(seconds);
    Synth::Filter(splash, Biquad::HighPass(400.0));
    for (size_t i = 0; i < splash.size(); ++i)
        splash[i] *= static_cast<float>(std::exp(-12.0 * static_cast<double>(i) / Synth::kRate));
    for (int n = 0; n < 5; ++n)
    {
        const auto at = Synth::Frames(synth.Uniform(0.02, 0.6 * seconds));
        Synth::Mix(splash, Drop(synth, synth.Uniform(400.0, 1200.0)), at, static_cast<float>(synth.Uniform(0.3, 0.7)));
    }
    Synth::Normalise(splash);
    Synth::Fade(splash);
    return splash;
}

Synth::Samples NatureSounds::Bubbles(Synth& synth, double seconds, double lowestHz)
{
    Synth::Samples bubbles = synth.Rumble(seconds + Synth::kSeam, lowestHz * 4.0, 0.5f);
    const int count = static_cast<int>(12.0 * seconds);
    for (int n = 0; n < count; ++n)
    {
        const auto at = static_cast<size_t>(synth.Uniform(0.0, static_cast<double>(bubbles.size())));
        Synth::Mix(bubbles, Drop(synth, synth.Uniform(lowestHz, 4.0 * lowestHz)), at,
                   static_cast<float>(synth.Uniform(0.1, 0.4)));
    }
    Synth::Samples loop = Synth::Loop(bubbles, seconds);
    Synth::Normalise(loop);
    return loop;
}

Synth::Samples NatureSounds::Surf(Synth& synth, double seconds)
{
    Synth::Samples surf = synth.NoiseOf(seconds);
    Synth::Filter(surf, Biquad::LowPass(2500.0));
    for (size_t i = 0; i < surf.size(); ++i)
    {
        // The wave builds, breaks (the loudest, brightest moment) and washes back.
        const double t = static_cast<double>(i) / static_cast<double>(surf.size());
        const double rise = std::sin(M_PI * t);
        surf[i] *= static_cast<float>(0.15 + 0.85 * rise * rise);
    }
    Synth::Normalise(surf);
    return surf;
}

Synth::Samples NatureSounds::Fire(Synth& synth, double seconds, double cracklesPerSecond)
{
    Synth::Samples fire = synth.NoiseOf(seconds + Synth::kSeam);
    Synth::Filter(fire, Biquad::LowPass(250.0));
    const Synth::Samples swell = Swell(synth, fire.size(), 0.7, 0.4);
    for (size_t i = 0; i < fire.size(); ++i)
        fire[i] *= swell[i];
    Synth::Normalise(fire, 0.3f);
    AddClicks(synth, fire, cracklesPerSecond, 1500.0, 0.9f);
    Synth::Samples loop = Synth::Loop(fire, seconds);
    Synth::Normalise(loop);
    return loop;
}

Synth::Samples NatureSounds::Wind(Synth& synth, double seconds)
{
    Synth::Samples wind = synth.NoiseOf(seconds + Synth::kSeam);
    const Synth::Samples gusts = Swell(synth, wind.size(), 0.15, 0.2);
    Biquad band = Biquad::BandPass(500.0, 1.5);
    for (size_t i = 0; i < wind.size(); ++i)
    {
        // The band rises with the gust, as wind whistles higher when it blows harder.
        if (i % 64 == 0)
            band.Retune(Biquad::BandPass(250.0 + 700.0 * gusts[i], 1.5));
        wind[i] = band.Process(wind[i]) * gusts[i];
    }
    Synth::Samples loop = Synth::Loop(wind, seconds);
    Synth::Normalise(loop);
    return loop;
}

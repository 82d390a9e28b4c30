#include "MachineSounds.h"

#include "Biquad.h"
#include "NatureSounds.h"

#include <algorithm>
#include <cmath>

namespace
{
// A reedy tone: a few harmonics falling off, slightly detuned by drift.
void AddReed(Synth::Samples& into, double hz, double gain, double& phase)
{
    for (float& sample : into)
    {
        phase += hz / Synth::kRate;
        double value = 0.0;
        for (int k = 1; k <= 6; ++k)
            value += std::sin(2.0 * M_PI * k * phase) / k;
        sample += static_cast<float>(gain * value);
    }
}
}

Synth::Samples MachineSounds::Engine(Synth& synth, double firingHz, double seconds)
{
    Synth::Samples engine(Synth::Frames(seconds + Synth::kSeam), 0.0f);
    double phase = 0.0;
    for (float& sample : engine)
    {
        phase += firingHz * (1.0 + 0.02 * synth.Noise()) / Synth::kRate;
        phase -= std::floor(phase);
        // Each firing: a sharp pressure pulse that dies away before the next.
        sample = static_cast<float>(std::exp(-20.0 * phase) - 0.05 + 0.3 * synth.Noise());
    }
    Synth::Filter(engine, Biquad::LowPass(900.0));
    Synth::Filter(engine, Biquad::HighPass(50.0));
    Synth::Samples loop = Synth::Loop(engine, seconds);
    Synth::Normalise(loop);
    return loop;
}

Synth::Samples MachineSounds::Horn(Synth& synth, double hz, double seconds)
{
    Synth::Samples horn(Synth::Frames(seconds), 0.0f);
    double low = synth.Uniform(0.0, 1.0);
    double high = synth.Uniform(0.0, 1.0);
    AddReed(horn, hz, 0.5, low);
    AddReed(horn, hz * 1.26, 0.5, high);
    Synth::Normalise(horn);
    Synth::Fade(horn, 0.01);
    return horn;
}

Synth::Samples MachineSounds::Train(Synth& synth, double seconds)
{
    Synth::Samples train = synth.Rumble(seconds, 400.0, 0.4f);
    // Two bogies over each joint: clack-clack ... clack-clack.
    synth.Repeat(seconds, {0.01, 0.6, 0.6}, [&](double at, int) {
        for (double offset : {0.0, 0.15})
        {
            Synth::Samples clack = synth.NoiseOf(0.05);
            for (size_t i = 0; i < clack.size(); ++i)
                clack[i] *= static_cast<float>(std::exp(-70.0 * static_cast<double>(i) / Synth::kRate));
            Synth::Filter(clack, Biquad::BandPass(synth.Uniform(400.0, 700.0), 2.0));
            Synth::Mix(train, clack, Synth::Frames(at + offset), 3.0f, true);
        }
    });
    Synth::Normalise(train);
    return train;
}

Synth::Samples MachineSounds::FireworkLaunch(Synth& synth, double seconds)
{
    Synth::Samples launch = synth.NoiseOf(seconds);
    Synth::Filter(launch, Biquad::HighPass(1500.0));
    Synth::Normalise(launch, 0.25f);
    double phase = 0.0;
    const double top = synth.Uniform(2500.0, 3200.0);
    for (size_t i = 0; i < launch.size(); ++i)
    {
        const double t = static_cast<double>(i) / static_cast<double>(launch.size());
        phase += top * (1.0 - 0.45 * t) / Synth::kRate;
        launch[i] += static_cast<float>(0.5 * std::sin(2.0 * M_PI * phase));
        launch[i] *= static_cast<float>(std::min(1.0, 10.0 * t) * (1.0 - 0.7 * t));
    }
    Synth::Normalise(launch);
    Synth::Fade(launch);
    return launch;
}

Synth::Samples MachineSounds::FireworkBurst(Synth& synth, double seconds, double sparkle)
{
    Synth::Samples burst = synth.NoiseOf(seconds);
    Synth::Filter(burst, Biquad::LowPass(1500.0));
    for (size_t i = 0; i < burst.size(); ++i)
        burst[i] *= static_cast<float>(std::exp(-9.0 * static_cast<double>(i) / Synth::kRate));
    Synth::Samples echo = burst;
    Synth::Filter(echo, Biquad::LowPass(600.0));
    Synth::Mix(burst, echo, Synth::Frames(0.25 * seconds), 0.3f);
    Synth::Samples tail = NatureSounds::Fire(synth, 0.6 * seconds, 30.0 * sparkle);
    Synth::Filter(tail, Biquad::HighPass(1000.0));
    for (size_t i = 0; i < tail.size(); ++i)
        tail[i] *= static_cast<float>(1.0 - static_cast<double>(i) / static_cast<double>(tail.size()));
    Synth::Normalise(burst);
    Synth::Mix(burst, tail, Synth::Frames(0.3 * seconds), 0.4f);
    Synth::Normalise(burst);
    Synth::Fade(burst);
    return burst;
}

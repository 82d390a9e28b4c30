#include "Synth.h"

#include "Biquad.h"

#include <algorithm>
#include <cmath>

Synth::Synth(uint32_t seed) : m_State(0x9E3779B97F4A7C15ull ^ seed)
{
}

double Synth::Uniform(double low, double high)
{
    // splitmix64: small, and the same on every platform.
    uint64_t z = (m_State += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return low + (high - low) * static_cast<double>(z >> 11) * (1.0 / 9007199254740992.0);
}

float Synth::Noise()
{
    return static_cast<float>(Uniform(-1.0, 1.0));
}

Synth::Samples Synth::NoiseOf(double seconds)
{
    Samples samples(Frames(seconds));
    for (float& sample : samples)
        sample = Noise();
    return samples;
}

Synth::Samples Synth::Rumble(double seconds, double belowHz, float peak)
{
    Samples rumble = NoiseOf(seconds);
    Filter(rumble, Biquad::LowPass(belowHz));
    Normalise(rumble, peak);
    return rumble;
}

void Synth::Repeat(double seconds, const Run& run, const std::function<void(double at, int n)>& place)
{
    int n = 0;
    for (double at = run.first; at + run.length <= seconds && (run.count == 0 || n < run.count); ++n)
    {
        place(at, n);
        at += run.longest > run.shortest ? Uniform(run.shortest, run.longest) : run.shortest;
    }
}

size_t Synth::Frames(double seconds)
{
    return static_cast<size_t>(std::max(0.0, seconds) * kRate);
}

void Synth::Filter(Samples& samples, Biquad filter)
{
    for (float& sample : samples)
        sample = filter.Process(sample);
}

void Synth::Mix(Samples& samples, const Samples& what, size_t at, float gain, bool wrap)
{
    if (samples.empty())
        return;
    for (size_t i = 0; i < what.size(); ++i)
    {
        size_t to = at + i;
        if (to >= samples.size())
        {
            if (!wrap)
                return;
            to %= samples.size();
        }
        samples[to] += gain * what[i];
    }
}

void Synth::Normalise(Samples& samples, float peak)
{
    float loudest = 0.0f;
    for (float sample : samples)
        loudest = std::max(loudest, std::fabs(sample));
    if (loudest > 0.0f)
    {
        for (float& sample : samples)
            sample *= peak / loudest;
    }
}

void Synth::Fade(Samples& samples, double seconds)
{
    const size_t frames = std::min(Frames(seconds), samples.size() / 2);
    for (size_t i = 0; i < frames; ++i)
    {
        const float gain = static_cast<float>(i) / static_cast<float>(frames);
        samples[i] *= gain;
        samples[samples.size() - 1 - i] *= gain;
    }
}

Synth::Samples Synth::Loop(Samples samples, double seconds)
{
    const size_t length = std::min(Frames(seconds), samples.size());
    const size_t overlap = samples.size() - length;
    for (size_t i = 0; i < overlap && i < length; ++i)
    {
        // Equal-power: uncorrelated noise keeps its loudness across the seam.
        const double t = static_cast<double>(i) / static_cast<double>(overlap);
        samples[i] = static_cast<float>(samples[i] * std::sin(0.5 * M_PI * t) +
                                        samples[length + i] * std::cos(0.5 * M_PI * t));
    }
    samples.resize(length);
    return samples;
}

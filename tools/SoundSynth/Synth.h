#pragma once

// The common ground of the kit sounds: a seeded random source (the same seed
// writes the same samples on every build) and the buffer work every recipe
// shares. Samples are mono floats at kRate.
#include <cstddef>
#include <cstdint>
#include <vector>

class Biquad;

class Synth
{
public:
    static constexpr int kRate = 44100;
    using Samples = std::vector<float>;

    explicit Synth(uint32_t seed);

    // Uniform in [low, high).
    double Uniform(double low = 0.0, double high = 1.0);
    // White noise in [-1, 1).
    float Noise();
    Samples NoiseOf(double seconds);

    static size_t Frames(double seconds);
    static void Filter(Samples& samples, Biquad filter);
    // Mixes what into samples from frame at on, scaled by gain; what runs past
    // the end wraps round to the start when wrap is set (a loop's tail), else is cut.
    static void Mix(Samples& samples, const Samples& what, size_t at, float gain, bool wrap = false);
    // Peak scaled to peak (silence stays silent).
    static void Normalise(Samples& samples, float peak = 0.7f);
    // Short fades in and out so that a one-shot sound starts and stops without a click.
    static void Fade(Samples& samples, double seconds = 0.005);
    // A loop of the given length from samples rendered longer: what lies past
    // the length is cross-faded into the start, so the end runs on into the
    // start without a step.
    static Samples Loop(Samples samples, double seconds);

private:
    uint64_t m_State;
};

#pragma once

// The common ground of the kit sounds: a seeded random source (the same seed
// writes the same samples on every build) and the buffer work every recipe
// shares. Samples are mono floats at kRate.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

class Biquad;

class Synth
{
public:
    static constexpr int kRate = 44100;
    using Samples = std::vector<float>;

    // The spacing of a run of like sounds (caws, barks, ticks): each is length
    // seconds long, the first starts at first and each next one a step later,
    // drawn in [shortest, longest) (a fixed step, nothing drawn, when they are
    // equal); count of them at the most (0: as many as fit).
    struct Run
    {
        double length;
        double shortest;
        double longest;
        int count = 0;
        double first = 0.0;
    };

    explicit Synth(uint32_t seed);

    // Uniform in [low, high).
    double Uniform(double low = 0.0, double high = 1.0);
    // White noise in [-1, 1).
    float Noise();
    Samples NoiseOf(double seconds);
    // Noise below belowHz with its peak at peak: the low bed of rumble or
    // grinding under clacks, clicks and bubbles.
    Samples Rumble(double seconds, double belowHz, float peak);
    // Calls place(at, n) for the n-th sound of the run, which starts at at, while
    // one still fits in seconds; place makes the sound and mixes it in. The step
    // after a sound is drawn once place has made it.
    void Repeat(double seconds, const Run& run, const std::function<void(double at, int n)>& place);

    static size_t Frames(double seconds);
    static void Filter(Samples& samples, Biquad filter);
    // Mixes what into samples from frame at on, scaled by gain; what runs past
    // the end wraps round to the start when wrap is set (a loop's tail), else is cut.
    static void Mix(Samples& samples, const Samples& what, size_t at, float gain, bool wrap = false);
    // Peak scaled to peak (silence stays silent).
    static void Normalise(Samples& samples, float peak = 0.7f);
    // Short fades in and out so that a one-shot sound starts and stops without a click.
    static void Fade(Samples& samples, double seconds = 0.005);
    // How much longer than its loop a loop's recipe renders, for the seam's
    // cross-fade.
    static constexpr double kSeam = 0.25;
    // A loop of the given length from samples rendered longer: what lies past
    // the length is cross-faded into the start, so the end runs on into the
    // start without a step.
    static Samples Loop(Samples samples, double seconds);

private:
    uint64_t m_State;
};

#include "StruckSounds.h"

#include "AnimalCalls.h"
#include "Biquad.h"

#include <algorithm>
#include <cmath>

Synth::Samples StruckSounds::Hit(Synth& synth, double hz, double q, double seconds)
{
    Synth::Samples hit(Synth::Frames(seconds), 0.0f);
    const size_t click = Synth::Frames(0.002);
    for (size_t i = 0; i < click && i < hit.size(); ++i)
        hit[i] = synth.Noise() * (1.0f - static_cast<float>(i) / static_cast<float>(click));
    Synth::Samples body = hit;
    Synth::Filter(body, Biquad::BandPass(hz, q));
    Synth::Normalise(body, 1.0f);
    Synth::Mix(hit, body, 0, 1.0f);
    Synth::Fade(hit, 0.001);
    return hit;
}

Synth::Samples StruckSounds::Bell(Synth& synth, double hz, double seconds)
{
    // Partials of a tuned bell relative to its strike note, with their strength
    // and how long each rings; the higher ones die first.
    struct Partial
    {
        double ratio, strength, decay;
    };
    const Partial partials[] = {{0.5, 0.4, 1.0},  {1.0, 0.5, 1.6},  {1.19, 0.45, 2.2}, {1.5, 0.35, 2.6},
                                {2.0, 0.45, 3.0}, {2.52, 0.3, 4.0}, {2.66, 0.3, 4.5},  {3.01, 0.3, 5.0},
                                {4.17, 0.25, 6.0}, {5.43, 0.2, 8.0}};
    Synth::Samples bell(Synth::Frames(seconds), 0.0f);
    for (const Partial& partial : partials)
    {
        const double phase = synth.Uniform(0.0, 2.0 * M_PI);
        const double f = hz * partial.ratio * synth.Uniform(0.998, 1.002);
        for (size_t i = 0; i < bell.size(); ++i)
        {
            const double t = static_cast<double>(i) / Synth::kRate;
            bell[i] += static_cast<float>(partial.strength * std::exp(-partial.decay * t / std::max(1.0, seconds / 2.0)) *
                                          std::sin(2.0 * M_PI * f * t + phase));
        }
    }
    // The clapper's strike: a click and a short metallic shimmer high up.
    Synth::Mix(bell, Hit(synth, 3.0 * hz, 3.0, 0.03), 0, 0.5f);
    Synth::Samples shimmer = synth.NoiseOf(std::min(seconds, 0.3));
    Synth::Filter(shimmer, Biquad::BandPass(4.0 * hz, 1.5));
    for (size_t i = 0; i < shimmer.size(); ++i)
        shimmer[i] *= static_cast<float>(std::exp(-15.0 * static_cast<double>(i) / Synth::kRate));
    Synth::Mix(bell, shimmer, 0, 1.0f);
    Synth::Normalise(bell);
    Synth::Fade(bell);
    return bell;
}

Synth::Samples StruckSounds::Chime(Synth& synth, double hz, const std::vector<int>& notes, double interval, double seconds)
{
    Synth::Samples chime(Synth::Frames(seconds), 0.0f);
    for (size_t n = 0; n < notes.size(); ++n)
    {
        const double at = static_cast<double>(n) * interval;
        if (at >= seconds)
            break;
        const double note = hz * std::pow(2.0, notes[n] / 12.0);
        Synth::Mix(chime, Bell(synth, note, std::min(seconds - at, 4.0 * interval)), Synth::Frames(at), 1.0f);
    }
    Synth::Normalise(chime);
    Synth::Fade(chime);
    return chime;
}

Synth::Samples StruckSounds::Peal(Synth& synth, double hz, double seconds)
{
    Synth::Samples peal(Synth::Frames(seconds), 0.0f);
    const int scale[] = {0, 2, 4, 5, 7, 9};
    for (double at = 0.0; at < seconds; at += 0.4)
    {
        const double note = hz * std::pow(2.0, scale[static_cast<int>(synth.Uniform(0.0, 6.0))] / 12.0);
        Synth::Mix(peal, Bell(synth, note, 1.5), Synth::Frames(at), 1.0f, true);
    }
    Synth::Normalise(peal);
    return peal;
}

Synth::Samples StruckSounds::Ticks(Synth& synth, double seconds, double beat)
{
    Synth::Samples ticks(Synth::Frames(seconds), 0.0f);
    // A tick and a tock: the escapement strikes two pallets of a little different ring.
    synth.Repeat(seconds, {0.01, beat, beat}, [&](double at, int n) {
        Synth::Mix(ticks, Tick(synth, 0.04, n % 2 == 1), Synth::Frames(at), 1.0f, true);
    });
    Synth::Normalise(ticks);
    return ticks;
}

Synth::Samples StruckSounds::Tick(Synth& synth, double seconds, bool tock)
{
    const double body = tock ? 1900.0 : 2400.0;
    Synth::Samples tick = Hit(synth, body, 5.0, seconds);
    Synth::Mix(tick, Hit(synth, body * 1.6, 6.0, seconds), 0, 0.7f);
    Synth::Mix(tick, Hit(synth, body * 2.3, 8.0, seconds), 0, 0.5f);
    Synth::Normalise(tick);
    return tick;
}

Synth::Samples StruckSounds::Gears(Synth& synth, double seconds)
{
    Synth::Samples gears = synth.Rumble(seconds, 300.0, 0.3f);
    synth.Repeat(seconds, {0.01, 0.125, 0.125}, [&](double at, int) {
        Synth::Mix(gears, Hit(synth, synth.Uniform(1200.0, 1600.0), 6.0, 0.03), Synth::Frames(at), 0.6f, true);
    });
    Synth::Normalise(gears);
    return gears;
}

Synth::Samples StruckSounds::Knocks(Synth& synth, int count, double interval, double hz, double seconds)
{
    Synth::Samples knocks(Synth::Frames(seconds), 0.0f);
    for (int n = 0; n < count; ++n)
    {
        Synth::Samples knock = Hit(synth, hz * synth.Uniform(0.95, 1.05), 2.0, 0.06);
        Synth::Mix(knock, Hit(synth, hz * 1.6, 3.0, 0.04), 0, 0.7f);
        Synth::Mix(knock, Hit(synth, hz * 2.7, 4.0, 0.03), 0, 0.5f);
        Synth::Mix(knocks, knock, Synth::Frames(n * interval), static_cast<float>(synth.Uniform(0.7, 1.0)));
    }
    Synth::Fade(knocks, 0.001);
    Synth::Normalise(knocks);
    return knocks;
}

Synth::Samples StruckSounds::Chop(Synth& synth, double seconds)
{
    Synth::Samples chop(Synth::Frames(seconds), 0.0f);
    Synth::Mix(chop, Hit(synth, 180.0, 3.0, 0.12), 0, 1.0f);
    Synth::Samples split = synth.NoiseOf(0.08);
    Synth::Filter(split, Biquad::HighPass(1500.0));
    for (size_t i = 0; i < split.size(); ++i)
        split[i] *= static_cast<float>(std::exp(-60.0 * static_cast<double>(i) / Synth::kRate));
    Synth::Mix(chop, split, Synth::Frames(0.01), 0.6f);
    Synth::Fade(chop, 0.001);
    Synth::Normalise(chop);
    return chop;
}

Synth::Samples StruckSounds::Door(Synth& synth, double seconds, bool shut)
{
    const double hz = synth.Uniform(90.0, 130.0);
    // Rough: a hinge sticks and slips.
    const AnimalCalls::Voice creak(shut ? 0.6 * seconds : seconds, hz, hz * 1.8, hz * 1.3, {800.0, 1600.0, 3100.0}, 0.35,
                                   0.2);
    Synth::Samples door(Synth::Frames(seconds), 0.0f);
    Synth::Mix(door, AnimalCalls::Call(synth, creak), 0, shut ? 0.4f : 1.0f);
    if (shut)
        Synth::Mix(door, Hit(synth, 120.0, 2.0, 0.3 * seconds), Synth::Frames(0.65 * seconds), 1.0f);
    Synth::Normalise(door);
    Synth::Fade(door);
    return door;
}

Synth::Samples StruckSounds::Keys(Synth& synth, double seconds)
{
    Synth::Samples keys(Synth::Frames(seconds), 0.0f);
    const int hits = static_cast<int>(40.0 * seconds);
    for (int n = 0; n < hits; ++n)
    {
        const double hz = synth.Uniform(3000.0, 8000.0);
        Synth::Samples ping = Hit(synth, hz, 40.0, 0.05);
        Synth::Mix(ping, Hit(synth, hz * 1.73, 40.0, 0.04), 0, 0.5f);
        Synth::Mix(keys, ping, Synth::Frames(synth.Uniform(0.0, 0.8 * seconds)), static_cast<float>(synth.Uniform(0.3, 1.0)));
    }
    Synth::Normalise(keys);
    Synth::Fade(keys);
    return keys;
}

Synth::Samples StruckSounds::Flip(Synth& synth, double seconds)
{
    Synth::Samples flip(Synth::Frames(seconds), 0.0f);
    Synth::Samples flutter = synth.NoiseOf(0.6 * seconds);
    Synth::Filter(flutter, Biquad::BandPass(2500.0, 1.0));
    Synth::Mix(flip, flutter, 0, 0.2f);
    Synth::Mix(flip, Hit(synth, 1800.0, 5.0, 0.05), Synth::Frames(0.6 * seconds), 1.0f);
    Synth::Normalise(flip);
    Synth::Fade(flip);
    return flip;
}

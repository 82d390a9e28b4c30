#include "AnimalCalls.h"

#include "Biquad.h"

#include <algorithm>
#include <cmath>

namespace
{
// A whistle swept from one pitch to another with a smooth rise and fall,
// with a little of its octave: one element of birdsong.
Synth::Samples Whistle(double seconds, double fromHz, double toHz, double octave)
{
    Synth::Samples whistle(Synth::Frames(seconds));
    double phase = 0.0;
    for (size_t i = 0; i < whistle.size(); ++i)
    {
        const double t = static_cast<double>(i) / static_cast<double>(whistle.size());
        phase += (fromHz + (toHz - fromHz) * t) / Synth::kRate;
        const double envelope = std::sin(M_PI * t);
        whistle[i] = static_cast<float>(envelope * (std::sin(2.0 * M_PI * phase) +
                                                    octave * std::sin(4.0 * M_PI * phase)));
    }
    return whistle;
}

double Pitch(const AnimalCalls::Voice& voice, double t)
{
    return t < 1.0 / 3.0 ? voice.startHz + (voice.peakHz - voice.startHz) * 3.0 * t
                         : voice.peakHz + (voice.endHz - voice.peakHz) * (t - 1.0 / 3.0) * 1.5;
}
}

Synth::Samples AnimalCalls::Call(Synth& synth, const Voice& voice)
{
    Synth::Samples source(Synth::Frames(voice.seconds));
    double phase = 0.0;
    double jitter = 0.0;
    for (size_t i = 0; i < source.size(); ++i)
    {
        const double t = static_cast<double>(i) / static_cast<double>(source.size());
        if (i % 128 == 0)
            jitter = voice.roughness * synth.Uniform(-1.0, 1.0);
        const double vibrato = 0.03 * std::sin(2.0 * M_PI * voice.vibratoHz * t * voice.seconds);
        phase += Pitch(voice, t) * (1.0 + jitter + vibrato) / Synth::kRate;
        phase -= std::floor(phase);
        // A glottal pulse train: a sawtooth, rich in harmonics for the formants to shape.
        source[i] = static_cast<float>(1.0 - 2.0 * phase + voice.breath * synth.Noise());
    }
    Synth::Samples call(source.size(), 0.0f);
    const double gains[3] = {1.0, 0.8, 0.5};
    for (int k = 0; k < 3; ++k)
    {
        Synth::Samples band = source;
        Synth::Filter(band, Biquad::BandPass(voice.formants[k], 2.0));
        Synth::Mix(call, band, 0, static_cast<float>(gains[k]));
    }
    for (size_t i = 0; i < call.size(); ++i)
    {
        const double t = static_cast<double>(i) / static_cast<double>(call.size());
        call[i] *= static_cast<float>(std::min(1.0, 12.0 * t) * std::min(1.0, 4.0 * (1.0 - t)));
    }
    Synth::Normalise(call);
    Synth::Fade(call);
    return call;
}

Synth::Samples AnimalCalls::Bird(Synth& synth, int species, double seconds)
{
    Synth::Samples song(Synth::Frames(seconds), 0.0f);
    const double base = 2200.0 + 350.0 * (species % 5);
    const double first = synth.Uniform(0.0, 0.05);
    switch (species % 3)
    {
    case 0: // chirps: quick falling sweeps in a run
        synth.Repeat(seconds, {0.08, 0.1, 0.16, 0, first}, [&](double at, int) {
            const double low = base * synth.Uniform(0.8, 1.0);
            const double length = synth.Uniform(0.04, 0.07);
            Synth::Mix(song, Whistle(length, base * 1.6, low, 0.2), Synth::Frames(at), 1.0f);
        });
        break;
    case 1: // a trill: many short up-down notes, the pitch wandering
    {
        double hz = base;
        synth.Repeat(seconds, {0.03, 0.035, 0.035, 0, first}, [&](double at, int) {
            Synth::Mix(song, Whistle(0.03, hz, hz * 1.3, 0.15), Synth::Frames(at), 1.0f);
            hz *= synth.Uniform(0.97, 1.03);
        });
        break;
    }
    default: // a warble: longer notes sliding up and down
        synth.Repeat(seconds, {0.15, 0.17, 0.17, 0, first}, [&](double at, int n) {
            const double from = base * synth.Uniform(0.8, 1.2);
            Synth::Mix(song, Whistle(0.15, from, n % 2 == 0 ? from * 1.4 : from * 0.7, 0.25), Synth::Frames(at), 1.0f);
        });
        break;
    }
    Synth::Normalise(song);
    Synth::Fade(song);
    return song;
}

Synth::Samples AnimalCalls::Birds(Synth& synth, double seconds)
{
    Synth::Samples chorus(Synth::Frames(seconds), 0.0f);
    const int songs = static_cast<int>(3.0 * seconds);
    for (int n = 0; n < songs; ++n)
    {
        const Synth::Samples song = Bird(synth, static_cast<int>(synth.Uniform(0.0, 15.0)), synth.Uniform(0.3, 0.8));
        // The chorus wraps round: a song cut by the end goes on at the start.
        const auto at = static_cast<size_t>(synth.Uniform(0.0, static_cast<double>(chorus.size())));
        Synth::Mix(chorus, song, at, static_cast<float>(synth.Uniform(0.2, 0.8)), true);
    }
    Synth::Normalise(chorus);
    return chorus;
}

Synth::Samples AnimalCalls::Cuckoo(Synth& synth, double seconds)
{
    Synth::Samples calls(Synth::Frames(seconds), 0.0f);
    const double high = synth.Uniform(640.0, 720.0);
    // A hollow note: the octave above carries as much as the note itself.
    const Voice cu(0.2, high * 1.06, high, high * 0.94, {2.0 * high, 3.0 * high, 2500.0}, 0.01, 0.5);
    // The second note falls about a major third, and is longer.
    const Voice ckoo(0.3, high * 0.84, high * 0.8, high * 0.74, {2.0 * high * 0.8, 3.0 * high * 0.8, 2500.0}, 0.01, 0.5);
    synth.Repeat(seconds, {0.55, 0.9, 0.9}, [&](double at, int) {
        Synth::Mix(calls, Call(synth, cu), Synth::Frames(at), 1.0f);
        Synth::Mix(calls, Call(synth, ckoo), Synth::Frames(at + 0.25), 1.0f);
    });
    Synth::Normalise(calls);
    return calls;
}

Synth::Samples AnimalCalls::Cricket(Synth& synth, int kind, double seconds)
{
    Synth::Samples chirps(Synth::Frames(seconds), 0.0f);
    const double hz = 4000.0 + 250.0 * (kind % 6);
    const int pulses = 3 + kind % 3;
    synth.Repeat(seconds, {pulses * 0.03, 0.25, 0.4, 0, synth.Uniform(0.0, 0.05)}, [&](double at, int) {
        for (int p = 0; p < pulses; ++p)
        {
            // Each pulse of the wing's file-and-scraper sweeps down a little.
            const double pulseHz = hz * synth.Uniform(0.97, 1.03);
            Synth::Mix(chirps, Whistle(0.018, pulseHz * 1.04, pulseHz * 0.96, 0.3), Synth::Frames(at + p * 0.03), 1.0f);
        }
    });
    Synth::Samples hiss = synth.NoiseOf(seconds);
    Synth::Filter(hiss, Biquad::BandPass(hz, 2.0));
    Synth::Mix(chirps, hiss, 0, 0.05f);
    Synth::Normalise(chirps);
    Synth::Fade(chirps);
    return chirps;
}

Synth::Samples AnimalCalls::Frogs(Synth& synth, double seconds)
{
    Synth::Samples pond(Synth::Frames(seconds), 0.0f);
    const int croaks = static_cast<int>(5.0 * seconds);
    for (int n = 0; n < croaks; ++n)
    {
        const double length = synth.Uniform(0.15, 0.3);
        const double hz = synth.Uniform(120.0, 300.0);
        const Voice croak(length, hz, hz * 1.1, hz * 0.9, {500.0, 1100.0, 2000.0}, 0.2, 0.2);
        const auto at = static_cast<size_t>(synth.Uniform(0.0, static_cast<double>(pond.size())));
        Synth::Mix(pond, Call(synth, croak), at, static_cast<float>(synth.Uniform(0.3, 1.0)), true);
    }
    Synth::Normalise(pond);
    return pond;
}

Synth::Samples AnimalCalls::Owl(Synth& synth)
{
    Synth::Samples hoots(Synth::Frames(1.6), 0.0f);
    const double hz = synth.Uniform(330.0, 400.0);
    // A long hoo, a pause, and two short ones a little lower.
    for (const double at : {0.0, 0.55, 0.8})
    {
        const double pitch = at == 0.0 ? hz : hz * (0.9 + 0.05 * at);
        const Voice hoo(at == 0.0 ? 0.45 : 0.22, pitch * 0.8, pitch, pitch * 0.75, {2.0 * pitch, 3.0 * pitch, 5.0 * pitch},
                        0.03, 0.8);
        Synth::Mix(hoots, Call(synth, hoo), Synth::Frames(at), 1.0f);
    }
    Synth::Normalise(hoots);
    return hoots;
}

Synth::Samples AnimalCalls::Raven(Synth& synth, double seconds)
{
    Synth::Samples caws(Synth::Frames(seconds), 0.0f);
    synth.Repeat(seconds, {0.35, 0.45, 0.7}, [&](double at, int) {
        const double hz = synth.Uniform(380.0, 460.0);
        // Rough: the rasp.
        const Voice caw(0.35, hz, hz * 1.15, hz * 0.8, {1000.0, 1700.0, 2800.0}, 0.3, 0.5);
        Synth::Mix(caws, Call(synth, caw), Synth::Frames(at), 1.0f);
    });
    Synth::Normalise(caws);
    return caws;
}

Synth::Samples AnimalCalls::WolfHowl(Synth& synth, double seconds)
{
    const double hz = synth.Uniform(280.0, 340.0);
    return Call(synth, {seconds, hz, hz * 1.7, hz * 1.1, {1000.0, 1500.0, 2800.0}, 0.01, 0.15, 5.0});
}

Synth::Samples AnimalCalls::WolfGrowl(Synth& synth, double seconds)
{
    const double hz = synth.Uniform(70.0, 90.0);
    return Call(synth, {seconds, hz, hz * 1.2, hz * 0.9, {450.0, 900.0, 1700.0}, 0.4, 0.6});
}

Synth::Samples AnimalCalls::Dog(Synth& synth, int count, double seconds)
{
    Synth::Samples barks(Synth::Frames(seconds), 0.0f);
    const double hz = synth.Uniform(380.0, 520.0);
    const Voice bark(0.14, hz * 1.2, hz * 1.3, hz * 0.7, {900.0, 1500.0, 2600.0}, 0.2, 0.5);
    synth.Repeat(seconds, {0.14, 0.22, 0.3, count},
                 [&](double at, int) { Synth::Mix(barks, Call(synth, bark), Synth::Frames(at), 1.0f); });
    Synth::Normalise(barks);
    return barks;
}

Synth::Samples AnimalCalls::Duck(Synth& synth, double hz, double seconds)
{
    Synth::Samples quacks(Synth::Frames(seconds), 0.0f);
    synth.Repeat(seconds, {0.2, 0.25, 0.35}, [&](double at, int) {
        const double start = hz * synth.Uniform(0.9, 1.1);
        // Nasal: the energy high up.
        const Voice quack(0.2, start, start * 1.05, start * 0.8, {1300.0, 2400.0, 3400.0}, 0.15, 0.3);
        Synth::Mix(quacks, Call(synth, quack), Synth::Frames(at), 1.0f);
    });
    Synth::Normalise(quacks);
    return quacks;
}

Synth::Samples AnimalCalls::Hen(Synth& synth, double seconds)
{
    Synth::Samples clucks(Synth::Frames(seconds), 0.0f);
    synth.Repeat(seconds, {0.08, 0.12, 0.2}, [&](double at, int) {
        const double hz = synth.Uniform(350.0, 450.0);
        const Voice cluck(0.08, hz, hz * 1.2, hz * 0.8, {800.0, 1800.0, 3000.0}, 0.2, 0.4);
        const auto gain = static_cast<float>(synth.Uniform(0.6, 1.0));
        Synth::Mix(clucks, Call(synth, cluck), Synth::Frames(at), gain);
    });
    Synth::Normalise(clucks);
    return clucks;
}

Synth::Samples AnimalCalls::Rooster(Synth& synth, double seconds)
{
    const double hz = synth.Uniform(450.0, 520.0);
    return Call(synth, {seconds, hz, hz * 1.4, hz * 0.9, {1100.0, 2000.0, 3200.0}, 0.25, 0.4});
}

Synth::Samples AnimalCalls::Dolphin(Synth& synth, double seconds)
{
    Synth::Samples call(Synth::Frames(seconds), 0.0f);
    const double whistleSeconds = 0.6 * seconds;
    const double low = synth.Uniform(6000.0, 9000.0);
    Synth::Samples whistle(Synth::Frames(whistleSeconds));
    double phase = 0.0;
    for (size_t i = 0; i < whistle.size(); ++i)
    {
        // A whistle that rises and dips, as a signature whistle does.
        const double t = static_cast<double>(i) / static_cast<double>(whistle.size());
        phase += low * (1.0 + 0.5 * t + 0.15 * std::sin(2.0 * M_PI * 2.0 * t)) / Synth::kRate;
        whistle[i] = static_cast<float>(std::sin(M_PI * t) * std::sin(2.0 * M_PI * phase));
    }
    Synth::Mix(call, whistle, 0, 0.6f);
    synth.Repeat(seconds, {0.01, 0.008, 0.02, 0, whistleSeconds},
                 [&](double at, int) { Synth::Mix(call, synth.NoiseOf(0.001), Synth::Frames(at), 0.8f); });
    Synth::Normalise(call);
    Synth::Fade(call);
    return call;
}

Synth::Samples AnimalCalls::Wings(Synth& synth, double seconds)
{
    Synth::Samples flight = synth.NoiseOf(seconds);
    Synth::Filter(flight, Biquad::BandPass(600.0, 0.8));
    for (size_t i = 0; i < flight.size(); ++i)
    {
        const double t = static_cast<double>(i) / Synth::kRate;
        // Beats that slow and fade as the bird flies off.
        const double beat = std::pow(std::fabs(std::sin(M_PI * 5.0 * t * (1.0 - 0.2 * t / seconds))), 4.0);
        flight[i] *= static_cast<float>(beat * (1.0 - 0.8 * t / seconds));
    }
    Synth::Normalise(flight);
    Synth::Fade(flight);
    return flight;
}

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
    double at = synth.Uniform(0.0, 0.05);
    switch (species % 3)
    {
    case 0: // chirps: quick falling sweeps in a run
        for (; at + 0.08 < seconds; at += synth.Uniform(0.1, 0.16))
            Synth::Mix(song, Whistle(synth.Uniform(0.04, 0.07), base * 1.6, base * synth.Uniform(0.8, 1.0), 0.2),
                       Synth::Frames(at), 1.0f);
        break;
    case 1: // a trill: many short up-down notes, the pitch wandering
        for (double hz = base; at + 0.03 < seconds; at += 0.035, hz *= synth.Uniform(0.97, 1.03))
            Synth::Mix(song, Whistle(0.03, hz, hz * 1.3, 0.15), Synth::Frames(at), 1.0f);
        break;
    default: // a warble: longer notes sliding up and down
        for (bool up = true; at + 0.15 < seconds; at += 0.17, up = !up)
        {
            const double from = base * synth.Uniform(0.8, 1.2);
            Synth::Mix(song, Whistle(0.15, from, up ? from * 1.4 : from * 0.7, 0.25), Synth::Frames(at), 1.0f);
        }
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
    for (double at = 0.0; at + 0.55 <= seconds; at += 0.9)
    {
        Voice cu;
        cu.seconds = 0.2;
        cu.startHz = high * 1.06;
        cu.peakHz = high;
        cu.endHz = high * 0.94;
        // A hollow note: the octave above carries as much as the note itself.
        cu.formants[0] = 2.0 * high;
        cu.formants[1] = 3.0 * high;
        cu.formants[2] = 2500.0;
        cu.roughness = 0.01;
        cu.breath = 0.5;
        Voice ckoo = cu;
        // The second note falls about a major third, and is longer.
        ckoo.seconds = 0.3;
        ckoo.startHz = high * 0.84;
        ckoo.peakHz = high * 0.8;
        ckoo.endHz = high * 0.74;
        ckoo.formants[0] *= 0.8;
        ckoo.formants[1] *= 0.8;
        Synth::Mix(calls, Call(synth, cu), Synth::Frames(at), 1.0f);
        Synth::Mix(calls, Call(synth, ckoo), Synth::Frames(at + 0.25), 1.0f);
    }
    Synth::Normalise(calls);
    return calls;
}

Synth::Samples AnimalCalls::Cricket(Synth& synth, int kind, double seconds)
{
    Synth::Samples chirps(Synth::Frames(seconds), 0.0f);
    const double hz = 4000.0 + 250.0 * (kind % 6);
    const int pulses = 3 + kind % 3;
    for (double at = synth.Uniform(0.0, 0.05); at + pulses * 0.03 < seconds; at += synth.Uniform(0.25, 0.4))
    {
        for (int p = 0; p < pulses; ++p)
        {
            // Each pulse of the wing's file-and-scraper sweeps down a little.
            const double pulseHz = hz * synth.Uniform(0.97, 1.03);
            Synth::Mix(chirps, Whistle(0.018, pulseHz * 1.04, pulseHz * 0.96, 0.3), Synth::Frames(at + p * 0.03), 1.0f);
        }
    }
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
        Voice croak;
        croak.seconds = synth.Uniform(0.15, 0.3);
        croak.startHz = synth.Uniform(120.0, 300.0);
        croak.peakHz = croak.startHz * 1.1;
        croak.endHz = croak.startHz * 0.9;
        croak.formants[0] = 500.0;
        croak.formants[1] = 1100.0;
        croak.formants[2] = 2000.0;
        croak.roughness = 0.2;
        croak.breath = 0.2;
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
        Voice hoo;
        hoo.seconds = at == 0.0 ? 0.45 : 0.22;
        hoo.startHz = pitch * 0.8;
        hoo.peakHz = pitch;
        hoo.endHz = pitch * 0.75;
        hoo.formants[0] = 2.0 * pitch;
        hoo.formants[1] = 3.0 * pitch;
        hoo.formants[2] = 5.0 * pitch;
        hoo.roughness = 0.03;
        hoo.breath = 0.8;
        Synth::Mix(hoots, Call(synth, hoo), Synth::Frames(at), 1.0f);
    }
    Synth::Normalise(hoots);
    return hoots;
}

Synth::Samples AnimalCalls::Raven(Synth& synth, double seconds)
{
    Synth::Samples caws(Synth::Frames(seconds), 0.0f);
    for (double at = 0.0; at + 0.35 <= seconds; at += synth.Uniform(0.45, 0.7))
    {
        Voice caw;
        caw.seconds = 0.35;
        caw.startHz = synth.Uniform(380.0, 460.0);
        caw.peakHz = caw.startHz * 1.15;
        caw.endHz = caw.startHz * 0.8;
        caw.formants[0] = 1000.0;
        caw.formants[1] = 1700.0;
        caw.formants[2] = 2800.0;
        caw.roughness = 0.3; // the rasp
        caw.breath = 0.5;
        Synth::Mix(caws, Call(synth, caw), Synth::Frames(at), 1.0f);
    }
    Synth::Normalise(caws);
    return caws;
}

Synth::Samples AnimalCalls::WolfHowl(Synth& synth, double seconds)
{
    Voice howl;
    howl.seconds = seconds;
    howl.startHz = synth.Uniform(280.0, 340.0);
    howl.peakHz = howl.startHz * 1.7;
    howl.endHz = howl.startHz * 1.1;
    howl.formants[0] = 1000.0;
    howl.formants[1] = 1500.0;
    howl.formants[2] = 2800.0;
    howl.roughness = 0.01;
    howl.breath = 0.15;
    howl.vibratoHz = 5.0;
    return Call(synth, howl);
}

Synth::Samples AnimalCalls::WolfGrowl(Synth& synth, double seconds)
{
    Voice growl;
    growl.seconds = seconds;
    growl.startHz = synth.Uniform(70.0, 90.0);
    growl.peakHz = growl.startHz * 1.2;
    growl.endHz = growl.startHz * 0.9;
    growl.formants[0] = 450.0;
    growl.formants[1] = 900.0;
    growl.formants[2] = 1700.0;
    growl.roughness = 0.4;
    growl.breath = 0.6;
    return Call(synth, growl);
}

Synth::Samples AnimalCalls::Dog(Synth& synth, int count, double seconds)
{
    Synth::Samples barks(Synth::Frames(seconds), 0.0f);
    const double hz = synth.Uniform(380.0, 520.0);
    int n = 0;
    for (double at = 0.0; at + 0.14 <= seconds && (count == 0 || n < count); at += synth.Uniform(0.22, 0.3), ++n)
    {
        Voice bark;
        bark.seconds = 0.14;
        bark.startHz = hz * 1.2;
        bark.peakHz = hz * 1.3;
        bark.endHz = hz * 0.7;
        bark.formants[0] = 900.0;
        bark.formants[1] = 1500.0;
        bark.formants[2] = 2600.0;
        bark.roughness = 0.2;
        bark.breath = 0.5;
        Synth::Mix(barks, Call(synth, bark), Synth::Frames(at), 1.0f);
    }
    Synth::Normalise(barks);
    return barks;
}

Synth::Samples AnimalCalls::Duck(Synth& synth, double hz, double seconds)
{
    Synth::Samples quacks(Synth::Frames(seconds), 0.0f);
    for (double at = 0.0; at + 0.2 <= seconds; at += synth.Uniform(0.25, 0.35))
    {
        Voice quack;
        quack.seconds = 0.2;
        quack.startHz = hz * synth.Uniform(0.9, 1.1);
        quack.peakHz = quack.startHz * 1.05;
        quack.endHz = quack.startHz * 0.8;
        // Nasal: the energy high up.
        quack.formants[0] = 1300.0;
        quack.formants[1] = 2400.0;
        quack.formants[2] = 3400.0;
        quack.roughness = 0.15;
        quack.breath = 0.3;
        Synth::Mix(quacks, Call(synth, quack), Synth::Frames(at), 1.0f);
    }
    Synth::Normalise(quacks);
    return quacks;
}

Synth::Samples AnimalCalls::Hen(Synth& synth, double seconds)
{
    Synth::Samples clucks(Synth::Frames(seconds), 0.0f);
    for (double at = 0.0; at + 0.08 <= seconds; at += synth.Uniform(0.12, 0.2))
    {
        Voice cluck;
        cluck.seconds = 0.08;
        cluck.startHz = synth.Uniform(350.0, 450.0);
        cluck.peakHz = cluck.startHz * 1.2;
        cluck.endHz = cluck.startHz * 0.8;
        cluck.formants[0] = 800.0;
        cluck.formants[1] = 1800.0;
        cluck.formants[2] = 3000.0;
        cluck.roughness = 0.2;
        cluck.breath = 0.4;
        Synth::Mix(clucks, Call(synth, cluck), Synth::Frames(at), static_cast<float>(synth.Uniform(0.6, 1.0)));
    }
    Synth::Normalise(clucks);
    return clucks;
}

Synth::Samples AnimalCalls::Rooster(Synth& synth, double seconds)
{
    Voice crow;
    crow.seconds = seconds;
    crow.startHz = synth.Uniform(450.0, 520.0);
    crow.peakHz = crow.startHz * 1.4;
    crow.endHz = crow.startHz * 0.9;
    crow.formants[0] = 1100.0;
    crow.formants[1] = 2000.0;
    crow.formants[2] = 3200.0;
    crow.roughness = 0.25;
    crow.breath = 0.4;
    return Call(synth, crow);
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
    for (double at = whistleSeconds; at < seconds - 0.01; at += synth.Uniform(0.008, 0.02))
    {
        Synth::Samples click = synth.NoiseOf(0.001);
        Synth::Mix(call, click, Synth::Frames(at), 0.8f);
    }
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

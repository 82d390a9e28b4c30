#include "MusicPieces.h"

#include "StruckSounds.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
enum class Voice
{
    Pluck,
    Pad,
    Bass
};

double Hz(int semitonesFromA4)
{
    return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0);
}

// One note of a simple instrument: harmonics under an envelope.
Synth::Samples Note(Voice voice, double hz, double seconds)
{
    Synth::Samples note(Synth::Frames(seconds));
    const int harmonics = voice == Voice::Pad ? 4 : 6;
    for (size_t i = 0; i < note.size(); ++i)
    {
        const double t = static_cast<double>(i) / Synth::kRate;
        const double u = t / seconds;
        double envelope = 0.0;
        switch (voice)
        {
        case Voice::Pluck:
            envelope = std::min(1.0, t / 0.005) * std::exp(-4.0 * t);
            break;
        case Voice::Pad:
            envelope = std::min(1.0, u / 0.2) * std::min(1.0, (1.0 - u) / 0.3);
            break;
        case Voice::Bass:
            envelope = std::min(1.0, t / 0.01) * std::exp(-2.0 * t);
            break;
        }
        double value = 0.0;
        for (int k = 1; k <= harmonics; ++k)
        {
            // A plucked string loses its upper harmonics first.
            const double fade = voice == Voice::Pluck ? std::exp(-3.0 * k * t) : 1.0;
            value += fade * std::sin(2.0 * M_PI * k * hz * t) / (k * k);
        }
        note[i] = static_cast<float>(envelope * value);
    }
    Synth::Fade(note, 0.003);
    return note;
}

struct Harmony
{
    std::vector<int> scale;                // semitones above the key's root
    std::vector<std::vector<int>> chords; // one chord a bar, semitones above the root
};

Harmony HarmonyOf(MusicPieces::Mood mood)
{
    switch (mood)
    {
    case MusicPieces::Mood::Calm:
    case MusicPieces::Mood::Festive:
        return {{0, 2, 4, 5, 7, 9, 11}, {{0, 4, 7}, {9, 12, 16}, {5, 9, 12}, {7, 11, 14}}};
    case MusicPieces::Mood::Night:
        return {{0, 2, 3, 5, 7, 8, 10}, {{0, 3, 7}, {8, 12, 15}, {3, 7, 10}, {10, 14, 17}}};
    case MusicPieces::Mood::Eerie:
        return {{0, 1, 3, 5, 6, 8, 10}, {{0, 3, 7}, {1, 5, 8}, {0, 3, 6}, {-1, 2, 5}}};
    case MusicPieces::Mood::Sea:
        break;
    }
    return {{0, 2, 4, 7, 9}, {{0, 4, 7, 11}, {5, 9, 12, 16}, {2, 5, 9, 12}, {7, 11, 14, 17}}};
}

// A carol's melody: notes (semitones above the key's root) and lengths in
// beats, and its chord roots one per bar.
struct Tune
{
    std::vector<int> notes;
    std::vector<double> beats;
    int beatsPerBar;
    std::vector<int> chordRoots;
    bool minor;
};

Tune TuneOf(MusicPieces::Carol carol)
{
    switch (carol)
    {
    case MusicPieces::Carol::JingleBells:
        return {{4, 4, 4, 4, 4, 4, 4, 7, 0, 2, 4, 5, 5, 5, 5, 5, 4, 4, 4, 4, 4, 2, 2, 4, 2, 7},
                {1, 1, 2, 1, 1, 2, 1, 1, 1.5, 0.5, 4, 1, 1, 1.5, 0.5, 1, 1, 1, 0.5, 0.5, 1, 1, 1, 1, 2, 2},
                4,
                {0, 0, 0, 0, 5, 0, 2, 7},
                false};
    case MusicPieces::Carol::DeckTheHalls:
        return {{7, 5, 4, 2, 0, 2, 4, 0, 2, 4, 5, 2, 4, 2, 0, -1, 0},
                {1.5, 0.5, 1, 1, 1, 1, 1, 1, 0.5, 0.5, 0.5, 0.5, 1.5, 0.5, 1, 1, 4},
                4,
                {0, 0, 7, 0, 0},
                false};
    case MusicPieces::Carol::WeWishYouAMerryChristmas:
        return {{-5, 0, 0, 2, 0, -1, -3, -3, -3, 2, 2, 4, 2, 0, -1, -5, -5, 4, 4, 5, 4, 2, 0, -3, -5, -5, -3, 2, -1, 0},
                {1, 1, 0.5, 0.5, 0.5, 0.5, 1, 1, 1, 1, 0.5, 0.5, 0.5, 0.5, 1, 1, 1, 1, 0.5, 0.5, 0.5, 0.5, 1, 1, 0.5, 0.5,
                 1, 1, 1, 3},
                3,
                {7, 0, 9, 2, 7, 4, 5, 7, 0, 0},
                false};
    case MusicPieces::Carol::CarolOfTheBells:
        break;
    }
    // The four-note ostinato, four times, then the line climbing over it.
    Tune tune{{}, {}, 3, {0, 0, 0, 0, 0, 0, 0, 0}, true};
    for (int bar = 0; bar < 8; ++bar)
    {
        const int lift = bar < 4 ? 0 : (bar - 3) * 2;
        for (int note : {3, 2, 3, 0})
            tune.notes.push_back(note + lift);
        for (double beat : {1.0, 0.5, 0.5, 1.0})
            tune.beats.push_back(beat);
    }
    return tune;
}
}

Synth::Samples MusicPieces::Piece(Synth& synth, Mood mood, double seconds)
{
    const Harmony harmony = HarmonyOf(mood);
    const int root = -12 + static_cast<int>(synth.Uniform(0.0, 7.0)); // a key from A3 up to D#4
    const double bar = seconds / 4.0;
    const int steps = mood == Mood::Festive ? 8 : mood == Mood::Eerie ? 2 : 4;
    const double step = bar / steps;
    Synth::Samples piece(Synth::Frames(seconds), 0.0f);
    int degree = 7; // the melody starts an octave above the root
    for (int b = 0; b < 4; ++b)
    {
        const std::vector<int>& chord = harmony.chords[static_cast<size_t>(b)];
        const size_t at = Synth::Frames(b * bar);
        for (int note : chord)
            Synth::Mix(piece, Note(Voice::Pad, Hz(root + note), bar * 1.1), at, 0.12f, true);
        Synth::Mix(piece, Note(Voice::Bass, Hz(root + chord[0] - 12), bar * 0.5), at, 0.4f, true);
        Synth::Mix(piece, Note(Voice::Bass, Hz(root + chord[2] - 12), bar * 0.5), at + Synth::Frames(bar * 0.5), 0.3f, true);
        for (int s = 0; s < steps; ++s)
        {
            if (s > 0 && synth.Uniform() < 0.2)
                continue; // a rest
            // A walk on the scale that falls on a chord tone at each bar's start.
            degree += static_cast<int>(synth.Uniform(-2.0, 3.0));
            degree = std::max(4, std::min(12, degree));
            const size_t count = harmony.scale.size();
            int note = 12 * (degree / static_cast<int>(count)) + harmony.scale[static_cast<size_t>(degree) % count];
            if (s == 0)
                note = chord[static_cast<size_t>(degree) % chord.size()] + 12;
            const size_t when = at + Synth::Frames(s * step);
            if (mood == Mood::Festive && s % 2 == 0)
                Synth::Mix(piece, StruckSounds::Bell(synth, Hz(root + note), 2.0 * step), when, 0.25f, true);
            else
                Synth::Mix(piece, Note(Voice::Pluck, Hz(root + note), 2.5 * step), when, 0.5f, true);
        }
    }
    Synth::Normalise(piece);
    return piece;
}

Synth::Samples MusicPieces::Song(Synth& synth, Carol carol, double beatSeconds)
{
    const Tune tune = TuneOf(carol);
    double beats = 0.0;
    for (double b : tune.beats)
        beats += b;
    const int root = -9; // C4
    Synth::Samples song(Synth::Frames(beats * beatSeconds + 0.5), 0.0f);
    double at = 0.0;
    for (size_t n = 0; n < tune.notes.size(); ++n)
    {
        const double hz = Hz(root + tune.notes[n]);
        const size_t when = Synth::Frames(at * beatSeconds);
        if (carol == Carol::CarolOfTheBells)
            Synth::Mix(song, StruckSounds::Bell(synth, hz, tune.beats[n] * beatSeconds + 0.4), when, 0.6f);
        else
            Synth::Mix(song, Note(Voice::Pluck, hz, tune.beats[n] * beatSeconds + 0.2), when, 0.6f);
        at += tune.beats[n];
    }
    const double bar = tune.beatsPerBar * beatSeconds;
    for (size_t b = 0; b < tune.chordRoots.size() && b * bar < beats * beatSeconds; ++b)
    {
        const int chord = root - 12 + tune.chordRoots[b];
        for (int note : {0, tune.minor ? 3 : 4, 7})
            Synth::Mix(song, Note(Voice::Pad, Hz(chord + note), bar), Synth::Frames(b * bar), 0.15f);
        Synth::Mix(song, Note(Voice::Bass, Hz(chord - 12), bar), Synth::Frames(b * bar), 0.4f);
    }
    Synth::Normalise(song);
    Synth::Fade(song, 0.05);
    return song;
}

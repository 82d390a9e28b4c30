#pragma once

// Music: a melody over chords and a bass line, in a scene's mood, rendered
// round a circle so that the piece loops without a seam; and a few carols.
#include "Synth.h"

class MusicPieces
{
public:
    enum class Mood
    {
        Calm,    // major, slow, soft plucked melody
        Festive, // major, brisk, bells in the melody
        Night,   // minor, slow
        Eerie,   // minor with a flattened second, sparse
        Sea      // major seventh chords, wide and slow
    };
    enum class Carol
    {
        JingleBells,
        DeckTheHalls,
        WeWishYouAMerryChristmas,
        CarolOfTheBells
    };

    // Four bars of four beats filling seconds; the melody is drawn from the seed.
    static Synth::Samples Piece(Synth& synth, Mood mood, double seconds);
    // The opening of the carol, its melody over its chords, a beat of beatSeconds.
    static Synth::Samples Song(Synth& synth, Carol carol, double beatSeconds);
};

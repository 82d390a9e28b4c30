#pragma once

#include <cstdint>
#include <vector>

// What a scene's frame holds, so that a frame of a scene not yet drawn or
// still black is never kept as its picture.
class FrameContent
{
public:
    // A frame that shows something spreads one of its colour channels over
    // more than this (of 255) between its darkest and its brightest pixel.
    static constexpr int kLeastSpread = 16;

    // Whether a frame (red, green, blue, alpha bytes) shows more than one
    // flat colour: a black, blank or single-colour frame does not, nor one
    // without a whole pixel.
    static bool ShowsAPicture(const std::vector<uint8_t>& pixels);
};

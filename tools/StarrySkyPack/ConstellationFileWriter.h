#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// One constellation of a "constellations.bin": its name, two figure sets
// (strips of 0-based star indices into the "stars.bin" written beside it)
// and its boundary corners (right ascension, declination in degrees).
struct FigureConstellation
{
    std::string name;
    std::vector<std::vector<uint32_t>> linesA;
    std::vector<std::vector<uint32_t>> linesB;
    std::vector<std::pair<float, float>> boundary;
};

namespace ConstellationFileWriter
{
// The file's little-endian bytes: the count, then per constellation the
// name's length and bytes, set A and set B (strip count, per strip the
// index count and indices) and the boundary (count, float pairs).
std::vector<uint8_t> Bytes(const std::vector<FigureConstellation>& constellations);
// Writes the file; false when it cannot be written.
bool Write(const std::string& path, const std::vector<FigureConstellation>& constellations);
// count constellations over a catalogue of starCount stars, each with a
// figure of a few strips and a round boundary of corners points; the same
// for every call.
std::vector<FigureConstellation> SpreadConstellations(size_t count, size_t corners, size_t starCount);
}

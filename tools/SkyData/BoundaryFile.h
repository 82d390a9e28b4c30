#pragma once

#include <istream>
#include <string>
#include <utility>
#include <vector>

// The reader of the sky atlas's constellation boundaries ("cbounds.dat"):
// per constellation a line ":<name>" and then its ring of corners, one a
// line as right ascension in hours (J2000), declination in degrees and a
// flag that is not read; the ring ends back on its first corner.
class BoundaryFile
{
public:
    using Ring = std::vector<std::pair<float, float>>;
    using Boundary = std::pair<std::string, Ring>;

    // The rings in file order, corners as right ascension in degrees
    // [0, 360) and declination, the closing repeat of the first corner left
    // out. Throws std::runtime_error naming the line for a corner outside any
    // ring or one that is not three numbers.
    static std::vector<Boundary> Read(std::istream& text);
};

#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <utility>
#include <vector>

// The reader of the sky atlas's constellation figures ("clines.dat"): a
// text of several sky cultures, each begun by a line "C <culture>"; within
// one, a comment line "# <name>" names the figure its next lines draw, a
// line "M <HD number>" starts a new strip at that star and "D <HD number>"
// (or "d") carries the strip on to it. Other comment and blank lines are
// skipped.
class FigureFile
{
public:
    using Strips = std::vector<std::vector<uint32_t>>;
    using Figure = std::pair<std::string, Strips>;

    // The figures of one culture in file order (a figure named twice keeps
    // both). Throws std::runtime_error naming the line for a line of another
    // kind, a number that is not one, or a strip carried on before it began.
    static std::vector<Figure> Read(std::istream& text, const std::string& culture);
};

#pragma once

#include <map>
#include <string>
#include <vector>

namespace Lotavane3D
{
// What a catalogue entry's "scene" option makes of the pond host: one of the
// four editions, each with a pond of its own, or the lite pond.
struct PondEdition
{
    int pondNumber = 0;     // 0: the lite pond
    std::string keyPrefix;  // "Lotavane_<Edition>" or "LotavaneLite"
    std::string dragonfliesKey; // editions only
    std::string causticKey;     // lite only
    // The koi skins the edition's fish take: seven shared ones, then three
    // of its pond's own; none in the lite pond.
    std::vector<int> fishSkins;

    bool IsLite() const { return pondNumber <= 0; }
};

// The edition the options name ("scene" 1 to 4); the lite pond for any other
// value, a value that is not a whole number, or none.
PondEdition EditionOf(const std::map<std::string, std::string>& options);

// The row of a pond table of rowCount rows that a "PondNumber" option
// chooses (its value modulo the row count; row 0 when it is missing or not a
// whole number), or -1 when the table has no row.
int PondRowOf(size_t rowCount, const std::string& pondNumber);

// A whole 32-bit number that fills the text, or 0.
int ParseWholeNumber(const std::string& text);
}

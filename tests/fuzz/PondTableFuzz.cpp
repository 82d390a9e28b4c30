// Pond tables ("pond_scenes.txt"): whatever the lines hold, a table with rows
// chooses one for any pond number, and every row has the four columns a pond
// reads; an empty table chooses none.
#include "FuzzFolder.h"

#include <Lotavane/Lotavane/LotavaneEditions.h>

#include <util.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzFolder::WithResourceFile("pond_scenes.txt").Write("pond_scenes.txt", data, size);
    const auto table = LoadTableFromFile("pond_scenes.txt", "[\t ]+", 4);
    // The first line's text serves as the pond number too, whatever it holds.
    const std::string text(reinterpret_cast<const char*>(data), size);
    const int row = Lotavane3D::PondRowOf(table.size(), text.substr(0, text.find('\n')));
    if (table.empty() ? row != -1 : row < 0 || static_cast<size_t>(row) >= table.size() || table[row].size() < 4)
        std::abort();
    return 0;
}

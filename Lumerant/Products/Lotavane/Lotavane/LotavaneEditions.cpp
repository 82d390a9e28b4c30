#include "Lotavane/Lotavane/LotavaneEditions.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cstdint>

namespace Lotavane3D
{
namespace
{
struct EditionRow
{
    const char* id;
    int pondNumber;
    std::array<int, 3> pondSkins;
};

constexpr std::array<EditionRow, 4> kEditions = {{
    {"brevaine", 2, {7, 9, 14}},
    {"osmelle", 4, {3, 12, 18}},
    {"dalquen", 6, {4, 5, 13}},
    {"tessiry", 5, {6, 8, 19}},
}};

constexpr std::array<int, 7> kSharedSkins = {1, 2, 11, 15, 10, 16, 17};
}

int ParseWholeNumber(const std::string& text)
{
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [last, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && last == end ? value : 0;
}

PondEdition EditionOf(const std::map<std::string, std::string>& options)
{
    const auto option = options.find("scene");
    const int row = option == options.end() ? 0 : ParseWholeNumber(option->second);
    PondEdition edition;
    if (row > 0 && row <= static_cast<int>(kEditions.size()))
    {
        std::string name = kEditions[row - 1].id;
        name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
        edition.pondNumber = kEditions[row - 1].pondNumber;
        edition.keyPrefix = "Lotavane_" + name;
        edition.dragonfliesKey = edition.keyPrefix + "_Dragonflies";
        edition.fishSkins.assign(kSharedSkins.begin(), kSharedSkins.end());
        const std::array<int, 3>& own = kEditions[row - 1].pondSkins;
        edition.fishSkins.insert(edition.fishSkins.end(), own.begin(), own.end());
    }
    else
    {
        edition.keyPrefix = "LotavaneLite";
        edition.causticKey = edition.keyPrefix + "_Caustic";
    }
    return edition;
}

int PondRowOf(size_t rowCount, const std::string& pondNumber)
{
    if (rowCount == 0)
        return -1;
    const uint64_t rows = rowCount;
    const int64_t number = ParseWholeNumber(pondNumber);
    return static_cast<int>((100 * rows + static_cast<uint64_t>(number)) % rows);
}
}

#include "Orbelline/Scene/OrbellineMapKind.h"

#include <iterator>

namespace Orbelline3D
{
const char* const kVariantSuffixPattern = "_([GPNL]?)([A-Z][a-z]{3})?(_[Nn]ormal|_[Ll]ightmap|)";
const size_t kLongestVariantName = 1024;

namespace
{
struct Named
{
    const char* name;
    const char* code;
};

// Indexed by kind.
const Named kMaps[] = {{"", ""}, {"Physical", "G"}, {"Political", "P"}, {"Vegetation", "N"}, {"Languages", "L"}};

const Named kModes[] = {{"Faunelle", "Fnle"}, {"Marvessa", "Mrvs"}, {"Florique", "Flrq"}, {"Civitane", "Cvtn"}};
const char* const kDefaultModeCode = "Ondr";
}

int GetMapKind(const std::string& mapName)
{
    for (int kind = kMapPhysical; kind < static_cast<int>(std::size(kMaps)); ++kind)
        if (mapName == kMaps[kind].name)
            return kind;
    return kMapNone;
}

std::string GetMapLetter(int mapKind)
{
    return mapKind > kMapNone && mapKind < static_cast<int>(std::size(kMaps)) ? kMaps[mapKind].code : "";
}

std::string GetModeCode(const std::string& modeName)
{
    for (const Named& mode : kModes)
        if (modeName == mode.name)
            return mode.code;
    return kDefaultModeCode;
}
}

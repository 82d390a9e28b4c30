#pragma once

#include <cstddef>
#include <string>

namespace Orbelline3D
{
// The globe's maps: which picture the continents wear. A texture's variant
// for a map carries the map's letter after the stem ("Africa_P.png").
enum OrbellineMapKind
{
    kMapNone = 0,
    kMapPhysical = 1,
    kMapPolitical = 2,
    kMapVegetation = 3,
    kMapLanguages = 4,
};

// The kind of a map name, compared exactly: "Physical", "Political",
// "Vegetation", "Languages"; any other name is 0.
int GetMapKind(const std::string& mapName);

// The map letter of a kind ("G", "P", "N", "L"; "" for 0).
std::string GetMapLetter(int mapKind);

// The four-letter code of an edition's mode that its textures' variants
// carry ("Faunelle" is "Fnle"); any other mode is "Ondr".
std::string GetModeCode(const std::string& modeName);

// The variant part of a texture name after its stem: "_", an optional map
// letter (group 1), an optional mode code (group 2) and an optional normal-
// or light-map suffix (group 3).
extern const char* const kVariantSuffixPattern;

// Texture names longer than this are never taken for variants: names come
// from scene packs, the standard library's matcher recurses per character,
// and no real file name comes near it.
extern const size_t kLongestVariantName;
}

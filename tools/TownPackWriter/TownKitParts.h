#pragma once

#include <SceneFileBuilder.h>

#include <array>
#include <string>
#include <vector>

// What the towns' kits write alike: their houses, camera flights, tree cards
// and their sounds as tones.
namespace TownKitParts
{
// A house standing in place: walls of the wall material under a roof slab
// that overhangs them by overhang, with a narrower slab on top; the roof is
// "<name>_roof", hung on the house.
void AddHouse(SceneFileBuilder& builder, const std::string& name, const SceneFileBuilder::Matrix& place, float width,
              float depth, float height, const std::string& wallMaterial, const std::string& roofMaterial,
              float overhang);

// A material's name and flat colour.
struct Colour
{
    const char* name;
    float r, g, b;
};

// A camera gliding in a straight line over 20 s with its view held on a point.
struct Flight
{
    std::array<float, 3> from;
    std::array<float, 3> to;
    std::array<float, 3> target;
};

// The flights as "Camera_01_01", "Camera_02_01", ... in order.
void AddFlights(SceneFileBuilder& builder, const std::vector<Flight>& flights);

// Upright tree cards "Tree_Imposter_<nn>_Atlas" on a grid: x from -300 to 300
// by the step, one row at each y; every third card on atlas B when wanted.
bool WriteTreeCards(const std::string& path, float step, const std::vector<float>& rows, bool atlasB);
}

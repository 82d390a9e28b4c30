#pragma once

#include <functional>
#include <string>

class SceneFileBuilder;

// The lake village Verdancy's kit: Hathercombe's village on "Verdancy.SSS"
// with the bay as a lake of "SimpleWater", wet stone (the church and school
// squares, a brick path, a stone bridge over the pond, the quay wall and the
// lighthouse pier: the six wet materials, "River_wall_wet 01" without a bump
// map), a spruce of "Spruce_Twig01", the shadow environment picture
// "Environment_shadow.dds", and two yachts ("Yacht01" under "Dummy_Yacht01",
// "Yacht02" under "Dummy_Yacht02", each a hull with its mast and a sail: two
// sub-entities) with their routes ("Yacht01_a" .. "_c", "Yacht02_a" .. "_d")
// and material sets "Yacht_L1 01" .. "Yacht_R2 07" ("Yacht_R2 08" is
// missing), the music "aurelis.ogg" and the village's values with the yachts'
// and the wet stone's.
namespace VerdancyKit
{
bool Write(const std::string& folder);

// The lake village on the scene file named, with what a variant adds to its
// scene; values are Values() with the variant's lines after them.
bool WriteLakeVillage(const std::string& folder, const std::string& sceneFile,
                      const std::function<void(SceneFileBuilder&)>& extras, const std::string& values);

// The village's values file, for tests that write a variant.
const std::string& Values();
}

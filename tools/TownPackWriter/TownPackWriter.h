#pragma once

#include <SceneFileBuilder.h>

#include <set>
#include <string>

// The towns' traffic test kit, written into one folder laid out as hosted
// content:
//   TrafficTest.SSS   a Z-up town on a green ground: the road network as 44
//                     chains of 2 to 4 point nodes "Instance<n>#Car_path_01"
//                     .. "_44" (n from 1 along the chain; every segment
//                     starts where the segments before it end) under asphalt
//                     ribbons; the template vehicles of TownVehicles (kept
//                     below the ground); the parking places
//                     "Car_static_position_01_1" .. "_3" and
//                     "Bus_static_position_1"; the crosswalks "Crosswalk_01"
//                     (two lines, across 03 and 28), "_02" (across 11), "_03"
//                     (across 26) and "_04" (across 34), each line a pair of
//                     nodes "<crosswalk>_<nn>_in" and "_out" with zebra
//                     stripes between; the lights "Traffic_light_01" with
//                     its lamps "_red", "_yellow", "_green" and
//                     "Pedestrian_light_01" with "_green", "_red"; the sun
//                     "Sun01" and the camera "Camera01" over the first crosswalk of
//                     the town;
//   TrafficTest.lua   a scene script whose every frame sends
//                     "Crosswalk occupied: Crosswalk_01_01_in";
//   SystemsTest.SSS   the town systems' square (TownSystemsScene.h);
//   Textures/         one colour picture per material ("Town_<colour>.png"),
//                     the halo glow "Light_halo01.png" and the tree atlases.
namespace TownPack
{
struct TrafficSceneOptions
{
    // Segments (1 .. 44) whose point nodes are left out.
    std::set<int> missingSegments;
};

// The 44 point chains of the road network, with the asphalt ribbons under
// them as the entity roadsName (material "Town/asphalt").
void AddRoadNetwork(SceneFileBuilder& builder, const TrafficSceneOptions& options, const std::string& roadsName);
// "Car_static_position_01_1" .. "_3" beside segment 02 and
// "Bus_static_position_1" beside segment 26, facing along the road.
void AddParking(SceneFileBuilder& builder);
// The crosswalks "Crosswalk_01" (two lines) .. "_04" with their zebra
// stripes, the traffic light "Traffic_light_01" and "Pedestrian_light_01".
void AddCrossings(SceneFileBuilder& builder);
// One picture a colour of the vehicles, roads and lamps ("Town_<colour>.png").
bool WriteColourPictures(const std::string& folder);
bool WriteTrafficScene(const std::string& path, const TrafficSceneOptions& options = TrafficSceneOptions());
// The whole kit into the folder; false when a file cannot be written.
bool Write(const std::string& folder);
}

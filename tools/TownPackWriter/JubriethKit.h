#pragma once

#include <string>

// The seaside town Jubrieth, written into one folder laid out as hosted
// content:
//   Jubrieth.SSS          the town on the road network of the traffic kit
//                         ("Road_01"): houses along the streets with a shop
//                         window "Shop_glass01", the clock tower with its
//                         hands "Clock_Arrow_hour_01" and "Clock_Arrow_min_01"
//                         and its sound dummy "Dummy_sound_clock_01", a
//                         windmill whose sails turn on "Mill_rotor01", street
//                         lamps with halo markers "Halo_A_01".. and a halo
//                         billboard, the traffic-light billboard
//                         "bb2_traffic_01", the barrier arm "Lift_Barrier_01_01",
//                         the parking places, the sea "Water_01" (with a
//                         "Bump" unit) off the quay with its sea bed
//                         "Underwater_seabed01" and a buoy seen only in the
//                         reflection "Abovewater_buoy01", and the waterfall
//                         "Waterfall_01" down the cliff with its foams and
//                         spray emitter "Emitter01_*";
//   Cameras.SSS           three flying cameras "Camera_01_01" .. "Camera_03_01";
//   Vehicles.SSS          the traffic's templates with a shadow, head-light
//                         lamps and beams each;
//   Vehicles_add.SSS      a second sedan, "Sedan_02";
//   Imposters.SSS         tree cards on the two atlases;
//   Skybox.SSS            an evening sky; WaterReflections.SSS its mirror
//                         "Reflection_Skybox01" and a house;
//   Sounds/               the horns, engines, chimes and clock gears;
//   Textures/             the colour pictures, the glow, the atlases and the
//                         environment and specular textures.
// The text files, values and materials are staged from resources/Jubrieth.
namespace JubriethKit
{
bool Write(const std::string& folder);
}

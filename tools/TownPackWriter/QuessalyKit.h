#pragma once

#include <string>

// The snowy town Quessaly at night, written into one folder laid out as
// hosted content:
//   Quessaly.SSS    the town on the road network of the traffic kit
//                   ("Road_01") under snow, with its crosswalks and traffic
//                   light; dark houses with lit windows along the streets;
//                   the shop "Shop_01" whose sliding door
//                   "Store_slide_door_01_01"/"_02" opens onto the first
//                   crosswalk; the square's Christmas tree with the music
//                   dummies "Dummy_music_christmastree_01" and
//                   "Dummy_music_center_01"; the ice rink "IceRink_01"; a
//                   glittering snowfield; the railway "Railway_01" (its
//                   material has an "EnvAlpha" unit) with its station; the
//                   harbour with the mirroring sea "Water_01" and the
//                   yachts "Dummy_Yacht01"/"02"; the sky
//                   gradient "Skygradient_01", the moon "Moon_01" and its
//                   glow "Moon_glow_01"; the blob "Unit_shadow_01" and the
//                   ground that receives the shadows "Unit_walk_shadow_01";
//                   the look targets "UnitTarget_0<n>" and the sound dummies
//                   (waterfalls, river, ambience, three seashore points);
//   Cameras.SSS     three cameras "Camera_01_01" .. "Camera_03_01" and the
//                   orthographic "Camera_shadow" over the crosswalk;
//   Vehicles.SSS    the traffic's templates and a parked "Firetruck_01";
//   Lights.SSS      grouped lamps "Light_<group>_<nn>" (road, sidewalk,
//                   center, icerink, window, lantern, the helipad, the
//                   station and the tunnel), "Light_Foo" and "Starlight Sun";
//   Imposters.SSS   snowy fir cards; Garlands.SSS the garland bulbs;
//   Units.SSS       the walk surfaces "Unit_walk_01" (the crosswalk),
//                   "Unit_walk_park_01", "_helipad_01", "_station_01".."_06",
//                   each with its navigation grid "<surface>.bin"; two
//                   skinned walkers on the main surface (each with a head
//                   bone "<walker>_head" below the body's, a
//                   "<walker>_viewdirection_dummy01" below it and a pelvis
//                   node), one on each enclosed surface but stations 3 to 5,
//                   and two skaters;
//   Skybox.SSS      the night; stars.bin the stars;
//   Sounds/, Textures/ the music, carols and ambience as tones; pictures.
// The text files, scripts, values and materials are staged from
// resources/Quessaly.
namespace QuessalyKit
{
bool Write(const std::string& folder);
}

#pragma once

#include <string>

// The monument scenes' content kit, written into one folder for the four hosts:
//   Ostrevane.SSS, Solavine.SSS   the landscape by day: ground ("Object01",
//                                 "Object02" on "Lightmap", "Object03" on the
//                                 tiled rock), temple, obelisk ("Material"),
//                                 standing stones, the mountains "Mountain01"
//                                 and "Mountain02", the day's dome
//                                 "SkyGradient", the sun "Sun_bilboard" at
//                                 "Dummy_sun01" and the cameras;
//   Duskaran.SSS, umbrastone.SSS  the landscape by night: the glow
//                                 "Skygradient01", the suns "bb_Sun01" and
//                                 "bb_Sun02" and the falling star
//                                 "FallingStar01" below "Dummy_FallingStar01"
//                                 below "Dummy_FallingStar_center01";
//   Skybox2048.SSS                the sky box "Skybox01";
//   Space.SSS, planets.SSS        the space spheres and "PLANET_Moon";
//   stars.bin                     the star catalogue;
//   Backgrounds.txt               the mountains (one of them named twice);
//   <scene>_values.txt            each scene's values;
//   Textures/, Sounds/music01.ogg the pictures and the music.
namespace MonumentsKit
{
bool Write(const std::string& folder);
}

#pragma once

#include <string>

// The fireside's kit, written into one folder laid out as the scene's
// resources ("Resources/Emberlow/"), Z up and the camera looking along +Y:
//   braziel_main.SSS         the hearth and its own low surround
//                            (Arc_hearth, Grid_hearth, Back_hearth), the
//                            back log Log01_back, the ember chunks
//                            Carbons01_chunks (these two and the surround
//                            take the ambient flicker), the
//                            glowing logs Log_lava01..04 and ember bed
//                            Carbons_lava01, the flame sprites Flamesmall01..03
//                            and Flamebig01..03, the sprites bb_Ember01 and
//                            bb2_Glow01, Boundbox01, the particle places
//                            Dummy_sparcle01 and Dummy_smoke01..03, the haze's
//                            corners Dummy01 and Dummy02 and its profile
//                            Airplane01, the cameras Camera01 and Camera01_rt;
//   braziel_lite.SSS         the same with fewer logs and flames;
//   braziel_nocamera.SSS     the main pack without Camera01;
//   braziel_parts01..03.SSS  the surround styles Rustic, Traditional and
//                            Victorian (ArcNN, GridNN, BackNN);
//   values.txt               every tuning value of the scene;
//   Textures/                walls, wood, embers, lava, flame frames, the
//                            particles' "Fireparticle.png" and "Smoke.dds";
//   Sounds/                  the fire loop "fire_loop01.ogg" and the nine
//                            crackles "crackles-<n>_01.ogg" (bursts of crackling).
// The scene's materials are hand-written (resources/Emberlow/Materials).
namespace BrazielKit
{
// The haze's grid, as values.txt sets it.
constexpr int kHazeColumns = 16;
constexpr int kHazeRows = 10;

bool Write(const std::string& folder);
}

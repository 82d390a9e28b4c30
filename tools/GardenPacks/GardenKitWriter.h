#pragma once

#include <string>

// The gardens' kit, written into one folder laid out as hosted content:
//   Shirenza.SSS        the pagoda garden seen from the pond's left bank:
//                       lawn, the pond "Water01" (its material has a "Bump"
//                       unit) over its bed, the waterfall "Waterfall01"
//                       (material "Waterfall01_Rocks") with its foams
//                       "WaterfallFoam01"/"02" down the rock walls
//                       "Stonewall01" and "Stone_wall02", two pagodas (eaves
//                       "Pagoda01_Pagoda02" cut out of their texture), the red
//                       bridge "Bridge01" arching over the pond from the gate
//                       "Gate01", stepping stones, pines, flowering cherries,
//                       a raked-gravel court with rocks, lanterns, the sound
//                       node "Dummy_sound_waterfall01", the sun and the camera;
//   Petalune.SSS        the same pond in autumn, seen from its right bank:
//                       maples in red and gold on leaf-strewn grass, the shade
//                       boxes "Shadow_Box1", "Shadow_box2", "Shadow_Box03",
//                       the leaf-fall nodes "Leaffall_Pond01"/"02" and
//                       "Leaffall_01", the leaves "Leaf_Pond7", "Leaf_Path1",
//                       "Leaf_Tessaline01"/"02", the stream's ends
//                       "Leafstream_start01"/"02", "Leafstream_end01", the
//                       pavilion "Pavilion01" with the bench and its mirror
//                       copy "Bench_reflect", and the leaf carpet's material
//                       "Landscape_leaves 01";
//   Glaciara.SSS        the pond in glittering snow (materials
//                       "Bump_..._SnowSparkles..." on the bump-lit template)
//                       among snow-laden firs, snow on the rock walls, drifts,
//                       a snowman, and the low sun's node "bb_Sun01" in view;
//   Glimmerholt.SSS     the snowy garden among its firs at night, seen over
//                       the pond: glittering snow, five
//                       stone lanterns (one on a rock in the pond) and four
//                       candles on the near bank
//                       with their flames "bb_Candle_flame01".."04"
//                       (material "Glimmerholt/CandleFlame", a flipbook of
//                       "Candle_flame_0.png".."_3.png");
//   Space.SSS, planets.SSS, stars.bin  its starry sky: the space spheres,
//                       the moon and the star catalogue ("Star01.dds" in Textures/);
//   PointLights.bin     its lamps: "Lanterns" in the lanterns, "RimLights" round the pond;
//   Fish01.SSS          the fish templates "Fish01" and "Fish02";
//   Skybox2048.SSS      the framework's sky box "Skybox01" under the gardens' sky;
//   <Scene>_values.txt  each garden's values;
//   UnderwaterObjects.txt, AbovewaterObjects.txt;
//   Textures/           the scene's pictures, "Flares/Flare01.png".."Flare09.png" and "Environment.dds" (the
//                       water's "bump.dds" and "EnvironmentWater.dds" are the base's);
//   Sounds/             "music01.ogg", "ambient01.ogg", "river_flow_mono.ogg", "river.ogg".
// Z is up; the garden lies in front of the camera along +Y.
namespace GardenKit
{
// Where the pond's surface lies and its centre.
constexpr float kPondLevel = -700.0f;
constexpr float kPondCentreY = 8000.0f;
// Where the waterfall's sound sits.
constexpr float kWaterfallX = 0.0f;
constexpr float kWaterfallY = 11800.0f;

bool Write(const std::string& folder);
}

#pragma once

#include <string>

// The Tickerand kit: an open pendulum clock in a wooden case, written into
// one folder laid out as hosted content:
//   clock.sss, clock_silver.sss   the clock in gold and in silver: the case,
//                                 the back plate "Plata_back01", wheels
//                                 "Wheel01".."Wheel07" (with the shadows
//                                 "Wheel_shad01", "Wheel_shad03"),
//                                 "Wheel_small03", the globe "Globedisk01",
//                                 the escape wheel and anchor
//                                 "Wheel_center_g01", "Wheel_center_g02" and
//                                 the pendulum "Dummy01" (looping node
//                                 animations, one swing a second), the dial
//                                 with "Cifra01".."Cifra12" and their glow
//                                 "Cifra_glow01"..12, the twelve hand nodes,
//                                 the centre pin and its occluder "Pin_occ",
//                                 the glints "bb_Lamp", "bb2_Lamp", the
//                                 editor's "Boundbox01" and "Camera01";
//   clocklite.sss                 the same clock in silver with fewer wheels
//                                 and no glints, globe or case columns;
//   values.txt                    the wheels' speeds and steps, the glow's scroll;
//   Textures/                     the pictures of ClockTextures;
//   Sounds/bell.ogg, music.ogg, pendulum.ogg   a stroke, the melody and the tick.
// The clock's face lies in the XZ plane (Z up) around the origin, seen by
// "Camera01" from -Y; the family's own materials ("Tickerand_Diffuse-Alpha")
// come from resources/Tickerand.
namespace TickerandKit
{
enum class Variant
{
    Gold,
    Silver,
    Lite,
};

struct SceneOptions
{
    // Without it the scene shows the clock from its default pose.
    bool withCamera = true;
};

// The sounds' sounding seconds, each followed by silence: a bell's stroke, the
// melody (a quarter chime rung on bells) and the pendulum's tick.
constexpr double kStrokeSeconds = 0.25;
constexpr double kMelodySeconds = 0.9;
constexpr double kTickSeconds = 0.03;
// The tick sound's whole length, silence included.
constexpr double kTickFileSeconds = 0.9;

// "clock.sss", "clock_silver.sss" or "clocklite.sss".
const char* SceneFileOf(Variant variant);
// One scene file; false when it cannot be written.
bool WriteScene(const std::string& path, Variant variant, const SceneOptions& options = SceneOptions());
// The whole kit into the folder; false when a file cannot be written.
bool Write(const std::string& folder);
}

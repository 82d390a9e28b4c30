#pragma once

#include <string>

// The Fobrique kit: an open pocket watch lying face up in shallow water on
// sand, written into one folder laid out as hosted content:
//   thefobrique.SSS      the watch in the XY plane (Z up, 12 o'clock at +Y)
//                        around the origin: the open lid, the silver case,
//                        the dial ring with its date and weekday sub-dials
//                        and moon window, the movement in its centre with
//                        "Cogwheel_01", the other wheels and "Balancewheel_01",
//                        the twelve hand nodes, the glass "W_glass01", the
//                        water "Water01" above it, the controlled camera
//                        "MainCamera01", two viewpoints "Camera01_01",
//                        "Camera01_02" with their targets, and the caustic's
//                        "Camera_projection01";
//   values.txt           the water, camera, gears and sounds;
//   abovewater.txt       the entities above the water (none are refracted);
//   ColorRamp.txt        the colour ramps of the two-texture materials;
//   Textures/            the pictures, "Environment.dds" and "Specular.dds";
//   Sounds/              "Oxbelt-2009-05-26.ogg", "Oxbelt-ambient2.ogg" and
//                        "Oxbelt-clockticks2.ogg" (music, bubbles, ticking).
namespace FobriqueKit
{
struct SceneOptions
{
    // Without them the clock has no hour hand, the scene no controlled camera.
    bool withHourHand = true;
    bool withMainCamera = true;
};

bool WriteScene(const std::string& path, const SceneOptions& options = SceneOptions());
// The whole kit into the folder; false when a file cannot be written.
bool Write(const std::string& folder);
}

#pragma once

#include <string>

// The open sea's content kit, written into one folder laid out as hosted content:
//   Units.SSS                 the dolphin "Dolphin01" (DolphinFigure: skinned,
//                             with its body, head, jaw and fin bones), the
//                             skins "Dolphin 01" .. "Dolphin 03", the caustic
//                             frames "Ray 01" (its "Diffuse" unit animated),
//                             the dynamic camera "Camera01" and the static
//                             "Camera02" (z up), and "Camera_Cylinder01", the
//                             hidden cylinder around "Camera01" that the
//                             units swim around;
//   Textures/Dolphin_01..03.png  the skins: a dark back, a pale belly, eyes;
//   Textures/Ray_00..07.png      the caustic network, frame by frame;
//   Sounds/                   "Delf_f(ogg).ogg" (music), "ambient01.ogg"
//                             (bubbles), the calls "Dolphin1_1..8.ogg" and
//                             the group's samples "Dolphin2_1..6_5.ogg";
// with the open water (OceanKit.h) and the floor (FloorKit.h).
// The unit template and the fader are hand-written (resources/Marivelle).
namespace MarivelleKit
{
// Where the dynamic camera stands and what it looks at.
constexpr float kCameraDistance = 420.0f;
constexpr float kCameraHeight = 40.0f;
constexpr int kSkinCount = 3;
constexpr int kRayFrames = 8;

bool Write(const std::string& folder);
}

#pragma once

#include <string>

// The underwater scene's content kit, written into one folder laid out as hosted content:
//   Ocean.SSS        "Ocean01", the surface overhead ("Ocean": "Diffuse",
//                    "Bump", "Environment", "Specular"); "bb_Ray01", a shaft
//                    of light; "Ray 01", the 32 "Diffuse" frames of the
//                    caustics; the dynamic "Camera01" and static "Camera02",
//                    "Camera_caustic_projection01" looking down and the hidden
//                    "Camera_Cylinder01" and "02" around the two cameras;
//   Units.SSS        the small fish that schools and companions are made of:
//                    the school models "Herring01", "Scomber01", "Fish01"
//                    (SchoolFish; "Herring 01", "Scomber 01", "Scomber 02")
//                    and the skinned "Finnavarucker01" and "Pilotfish01"
//                    (CompanionFigure);
//   Bottom_*.SSS/txt the four seabeds with their values: sand dunes, a reef
//                    with a sunken plane, a wreck, the open deep; rocks
//                    "Rock01".. with hidden obstacle shapes
//                    "CylinderObstacle01".., "SphereObstacle01"..; kelp
//                    fronds "Seaweed01".. that sway as leaves; a seagrass
//                    meadow "Grass_Surface01" grown from "Grass_Sample01"
//                    ("Textures/Grass_Surface01_01.jpg" its density);
//   Shark_*.SSS/txt  the six species, each "Shark01" .. "Shark03" (SharkFigure)
//                    in the species' colours ("Shark 01", "Eyes 01") with its values;
//   BottomSSS.txt, SharkSSS.txt, CausticObjects.txt and the caustic lists,
//   Leaves.txt (the fronds), mipmaps.txt (groups "Seabed" and "Fish"), values.txt;
//   Textures/        skins, seabeds, surface, caustic frames, plankton speck;
//   Sounds/          "Shark_loop.ogg" (music) and "ambient01.ogg" (bubbles).
// The hand-written materials are staged beside them from resources/Finnavar.
namespace FinnavarKit
{
// The species in the rows of "SharkSSS.txt".
constexpr int kSpeciesCount = 6;
constexpr int kSeabedCount = 4;
constexpr int kCausticFrames = 32;
// Height of the seabed's plain and of the surface.
constexpr float kSeabedHeight = -230.0f;
constexpr float kSurfaceHeight = 120.0f;

bool Write(const std::string& folder);
}

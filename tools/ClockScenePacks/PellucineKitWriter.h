#pragma once

#include <string>

// The Pellucine kit: the desk and its six clock faces, one scene file each,
// written into one folder laid out as hosted content:
//   Pellucine.SSS                  the desk: its concrete block, rail, beam,
//       wires and bolts ("Base_..."), the brick wall, the camera "Camera01"
//       with its targets "Dummy_cam_target01".."03" and two lights;
//   values.txt                     the blocks' slides and the ambient light;
//   Pellucine_LED.SSS, _LCD, _TFT, _Scope, _Tube, _Flip
//       each face's three blocks "Dummy_hour_<K>01", "Dummy_min_<K>01" and
//       "Dummy_sec_<K>01" side by side (hour left), each with a light and
//       the face's housing, digits and marks inside; the digit nodes show a
//       cell of a strip of the ten digits (LED, LCD, TFT, scope), ten
//       bodies per tube, or the flip cards' panels with their flap
//       animations ("<node>_anim");
//   Materials/Pellucine.material   the faces' materials on the programs of
//       resources/Pellucine ("LED_dial 01", "Tube 01", ...);
//   Textures/                      the digit strips, marks and housings.
// The faces stand in the XZ plane (Z up) around the origin, seen from -Y.
namespace PellucineKit
{
// The face kinds, as their scene files and nodes name them.
const char* const kFaceKinds[] = {"LED", "LCD", "TFT", "Scope", "Tube", "Flip"};

// "Pellucine_<kind>.SSS".
std::string SceneFileOf(const std::string& kind);
// One face's scene file; false when it cannot be written.
bool WriteFace(const std::string& path, const std::string& kind);
// The whole kit (desk, faces, values) into the folder; false when a file cannot be written.
bool Write(const std::string& folder);
}

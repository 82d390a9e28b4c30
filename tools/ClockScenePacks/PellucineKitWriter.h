#pragma once

#include <string>

// The Pellucine kit: the desk and its six clock faces, one scene file each,
// written into one folder laid out as hosted content:
//   Pellucine.SSS                  the desk: its concrete block, rail, beam,
//       wires and bolts ("Base_..."), the brick wall, the camera "Camera01"
//       with its targets "Dummy_cam_target01".."03" (the second under a
//       parent node) and two lights; its brick, metal, plastic and "Spec_"
//       materials are the file's own, made by the loader;
//   values.txt                     the blocks' slides, the camera's drift
//       and zoom, the tube glow and glass, the light specular band, the
//       flip kerning and the ambient light;
//   mipmaps.txt                    the desk's mip-map bias group;
//   Sounds/                        the music "Veltrane.ogg", the blocks'
//       "clockmoving1.ogg" and the flaps' "flipclock1.ogg";
//   Pellucine_LED.SSS, _LCD, _TFT, _Scope, _Tube, _Flip
//       each face's three blocks "Dummy_hour_<K>01", "Dummy_min_<K>01" and
//       "Dummy_sec_<K>01" side by side (hour left), each with a light and
//       the face's housing, digits and marks inside; the digit nodes show a
//       cell of a strip of the ten digits (LED, LCD, TFT, scope), ten
//       bodies per tube behind the glass "Glass bulb 01" with the wire grid
//       "Tube_bulb_grid" and under a "Glass cover 01", or the flip cards'
//       panels with their flap animations ("<node>_anim");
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

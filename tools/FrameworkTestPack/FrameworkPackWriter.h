#pragma once

#include <string>

// The scene-framework test pack, written into one folder:
//   FrameworkTest.SSS  flying cameras, billboards, twelve ray
//                      billboards, grass source objects, lights, a shadow box,
//                      a butterfly dummy with its body, a water cube-map object, a caster,
//                      a receiver and an orthographic shadow camera;
//   Skybox2048.SSS     "Skybox01", a box around the origin far beyond the
//                      scene camera's far distance;
//   values.txt         the values the framework's tests start from;
//   FrameworkTest.material  a receiver material with a named technique.
// The scene camera of the engine sits at the origin looking along +Y (Z up);
// everything visible lies in front of it.
namespace FrameworkPack
{
// Half the side of the skybox.
constexpr float kSkyboxHalfSide = 200000.0f;
// Where the ray billboards stand: x from -kRaySpread to +kRaySpread, at y = kRayDistance.
constexpr float kRayDistance = 8000.0f;
constexpr float kRaySpread = 3000.0f;

bool Write(const std::string& folder);
// Only the sky box, which scene kits take over as their "Skybox2048.SSS".
bool WriteSkybox(const std::string& path);
}

#pragma once

#include <string>

// The globe's airplanes: "planes.SSS" (the plane models with their contrail
// emitters and lights), their textures, the contrail "Planes_contrail.dds",
// the target zones "PlaneZones.txt" and the planes' values, appended to the
// globe's values file.
namespace PlanePacks
{
bool Write(const std::string& folder);
}

#pragma once

#include <string>

// The globe's lighting content: the material templates of the day-night,
// scattering, night-light and height-reduced variants, the ocean's six
// materials, the clouds' material, the atmosphere shell and the scene
// materials the shading test pack wears (Materials/OrbellineLighting.material,
// drawn by the staged OrbellineLit, OrbellineAtmosphere and OrbellineClouds
// programs); the cloud sphere "clouds.SSS"; the continents' day and light
// maps, the sea's bump layers, the poles' alpha and the cloud map.
namespace GlobeShadingKit
{
bool Write(const std::string& folder);
// The test pack "GlobeShadingTest.SSS": the objects whose variants the
// lighting builds, the ocean and an atmosphere shell.
bool WriteTestPack(const std::string& path);
}

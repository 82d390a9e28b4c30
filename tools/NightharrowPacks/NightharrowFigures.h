#pragma once

#include <SceneFileBuilder.h>

#include <string>

// The haunted garden's figures and what moves or sounds: the nine pumpkins
// with their inner lights and halos, the scarecrow, the wolves, spiders,
// skeletons, witches and imps with their bones, the doors that swing or
// bang, the lighthouse and the warehouse, and the places of the looping
// sounds. The walking units (a witch, an imp and a fat spider) are a scene
// of their own.
namespace NightharrowFigures
{
// Adds the garden's figures to the garden scene.
void AddToGarden(SceneFileBuilder& builder);
// Writes the units' scene; false when it cannot be written.
bool WriteUnits(const std::string& path);
}

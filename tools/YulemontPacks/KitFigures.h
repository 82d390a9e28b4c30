#pragma once

#include <SceneFileBuilder.h>

#include <string>

// The village's animated characters, skinned so that their bones play the
// animations the scene starts: the deer (frames 0-36 standing and breathing,
// 37-96 grazing), the sleigh that circles the village (frames 0-500) and the
// walkers of the units' scene (frames 0-24 one stride of each leg).
namespace KitFigures
{
// A deer standing at x, y, turned by heading (radians), named Deer_<nn> with
// its root bone Deer<nn>_rigPelvis.
void AddDeer(SceneFileBuilder& builder, int number, float x, float y, float heading);
// The sleigh "Brask_01" on its root bone "Brask_01_Bip01", going round a
// circle of radius about (x, y).
void AddSleigh(SceneFileBuilder& builder, float x, float y, float radius);
// A walker "Unit<nn>" (facing -y, as units walk) on its dummy "Unit<nn>_Dummy"
// at x, y, its pelvis bone "Unit<nn>_Bip01" swinging the legs; coat names
// the material. With a lantern, a rigid "Unit<nn>_lantern" hangs at its side.
void AddWalker(SceneFileBuilder& builder, int number, float x, float y, const std::string& coat, bool lantern);
}

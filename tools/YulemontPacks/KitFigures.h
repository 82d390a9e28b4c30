#pragma once

#include <SceneFileBuilder.h>

#include <string>

// The village's animated characters, skinned so that their bones play the
// animations the scene starts: the deer (frames 0-36 standing and breathing,
// 37-96 grazing) and the sleigh that circles the village (frames 0-500).
namespace KitFigures
{
// A deer standing at x, y, turned by heading (radians), named Deer_<nn> with
// its root bone Deer<nn>_rigPelvis.
void AddDeer(SceneFileBuilder& builder, int number, float x, float y, float heading);
// The sleigh "Brask_01" on its root bone "Brask_01_Bip01", going round a
// circle of radius about (x, y).
void AddSleigh(SceneFileBuilder& builder, float x, float y, float radius);
}

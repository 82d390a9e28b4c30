#pragma once

#include <ImageFiles.h>
#include <SceneFileBuilder.h>
#include <WoodlandPictures.h>

#include <string>

// What the cottages' scene files share: the lake material and the cottage,
// lamp, dog and boat materials, the water quad, the cottage cameras, the
// shared values, and the picture helpers.
namespace CottageKitParts
{
// The values every cottage's values file starts with.
extern const char* const kSharedValues;

// A level quad of the water material facing the sky.
void AddWater(SceneFileBuilder& builder, const std::string& name, float x, float y, float halfX, float halfY);
void AddSharedMaterials(SceneFileBuilder& builder);
// The cottage cameras: groups 1 to 4 of two positions each, a recorded flight
// and the main camera, looking from the lake's near side at the cottage.
void AddCottageCameras(SceneFileBuilder& builder);

template <class Colour>
bool Picture(const std::string& path, int width, int height, Colour colour)
{
    return WritePng(path, WoodlandPictures::Painted(width, height, colour));
}

// A plain colour with a little grain.
inline WoodlandPictures::Rgba Flat(float r, float g, float b, float u, float v, float grain = 0.15f)
{
    const float k = 1.0f - grain + grain * WoodlandPictures::Grain(u, v);
    return WoodlandPictures::Rgba{r * k, g * k, b * k, 1};
}
}

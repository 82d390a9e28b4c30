#pragma once

#include <string>

// The pictures of the woodland pieces (WoodlandPieces::AddMaterials names
// them), written into a kit's "Textures" folder: grass, path, water, bark,
// autumn oak leaves, bush, distant hills, lamp, halo, mist, leaf, sun ray,
// bullfinch, squirrel, deer, heather and the evening sky.
namespace WoodlandPictures
{
bool Write(const std::string& folder);
}

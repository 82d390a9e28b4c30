#pragma once

#include <string>

// Finds an image file for the texture name among the resource groups: the base
// name with each compressed-texture extension the render system supports, then
// ".tga", ".png", ".jpg". The first one found is made known to the texture
// manager and written to resolved; true. Without a match, or for a name without
// extension, resolved is the name itself; false.
bool LookUpTexture(const std::string& name, std::string& resolved);

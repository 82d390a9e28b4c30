#pragma once

#include <string>

// The pictures of the globe's navigation aids: the mark's ring ("mark.png")
// and the info pointer's band ("InfoPointer.png"), into the kit's textures.
namespace NavigationImages
{
bool Write(const std::string& textures);
}

#pragma once

#include <string>

// One folder or archive of a resource group.
struct ResourceLocation
{
    std::string name;
    // The 3D engine's archive type ("FileSystem", "Zip").
    std::string type;
    bool recursive = false;
};

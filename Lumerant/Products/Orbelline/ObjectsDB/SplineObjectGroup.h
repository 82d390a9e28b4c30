#pragma once

#include <cstdint>
#include <string>

namespace Orbelline3D
{
// One group of caption splines, kept in one scene file; the globe scene
// fills in the caption object and the font it makes for it.
struct SplineObjectGroup
{
    void* captionObject = nullptr;
    // The scene file (without extension) that holds the group's splines.
    std::string sss;
    std::string name;
    // The name prefix of the group's splines.
    std::string prefix;
    int32_t typeID = 0;
    void* font = nullptr;
    bool italic = false;
    bool createHelpers = false;
};
}

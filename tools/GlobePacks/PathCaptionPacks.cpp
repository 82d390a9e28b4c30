#include "PathCaptionPacks.h"

#include <SceneFileBuilder.h>

namespace PathCaptionPacks
{
namespace
{
struct Dummy
{
    const char* name;
    float x, y, z;
};

// Straight runs off the globe's surface along the axes, so that each
// caption's path is easy to tell: a lake on +X, its namesake on +Y, the
// current on -X and, numbered 2 and 10, on -Y, the last name on +Z.
const Dummy kDummies[] = {
    {"Dummy_Lake01_1", 1000, 0, 0},
    {"Dummy_Lake01_2", 1000, 100, 0},
    {"Dummy_Lake01_3", 1000, 200, 0},
    {"Dummy_Lake02_1", 0, 1000, 0},
    {"Dummy_Lake02_2", 0, 1000, 100},
    // A single dummy is no path: no caption.
    {"Dummy_Lake03_1", 0, 0, -1000},
    {"Dummy_Gulf_Stream01_1", -1000, 0, 0},
    {"Dummy_Gulf_Stream01_2", -1000, 0, 150},
    {"Dummy_Gulf_Stream02_2", 0, -1000, 0},
    {"Dummy_Gulf_Stream02_10", 0, -1000, 300},
    {"Dummy_Lac d'Eau01_1", 0, 0, 1000},
    {"Dummy_Lac d'Eau01_2", 100, 0, 1000},
    {"Dummy", 10, 0, 0},
    {"Dummy_Lake", 20, 0, 0},
    {"Dummy_Lake_1", 30, 0, 0},
    {"MyDummy_Lake01_1", 40, 0, 0},
};
}

bool WriteLakesTest(const std::string& path)
{
    SceneFileBuilder builder;
    for (const Dummy& dummy : kDummies)
        builder.AddNode(dummy.name, "", SceneFileBuilder::Translation(dummy.x, dummy.y, dummy.z));
    return builder.Write(path);
}
}

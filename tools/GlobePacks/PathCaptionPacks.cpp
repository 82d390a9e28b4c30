#include "PathCaptionPacks.h"

#include "OrbellinePackWriter.h"

#include <SceneFileBuilder.h>

#include <cstdio>
#include <initializer_list>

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

namespace
{
struct LatLong
{
    float latitude;
    float longitude;
};

// One caption's curve: the dummies "Dummy_<name>01_<k>" at the points, in order.
struct Curve
{
    const char* name;
    std::initializer_list<LatLong> points;
};

// Above the land's relief, below the clouds.
constexpr float kCaptionHeight = 60.0f;

bool WriteCurves(const std::string& path, std::initializer_list<Curve> curves)
{
    SceneFileBuilder builder;
    for (const Curve& curve : curves)
    {
        int k = 0;
        for (const LatLong& point : curve.points)
        {
            char name[96];
            std::snprintf(name, sizeof(name), "Dummy_%s01_%d", curve.name, ++k);
            const auto at = OrbellinePack::Surface(point.latitude, point.longitude, kCaptionHeight);
            builder.AddNode(name, "", SceneFileBuilder::Translation(at[0], at[1], at[2]));
        }
    }
    return builder.Write(path);
}
}

bool WriteSplineGroups(const std::string& folder)
{
    // Names of a group's prefix are looked up with it ("SS_Black Sea");
    // names with an underscore as they stand.
    return WriteCurves(folder + "/Seas.SSS", {{"Black Sea", {{43.5f, 29.5f}, {43.0f, 33.0f}, {43.2f, 36.5f},
                                                             {42.5f, 40.0f}}}}) &&
           WriteCurves(folder + "/Peninsulas.SSS",
                       {{"Kamchatka", {{51.5f, 157.0f}, {54.5f, 158.5f}, {57.5f, 160.5f}, {60.0f, 163.0f}}}}) &&
           WriteCurves(folder + "/Rivers.SSS",
                       {{"SPL_Rhine_1", {{47.6f, 7.6f}, {49.0f, 8.3f}, {50.4f, 7.6f}, {51.8f, 6.2f}}}}) &&
           WriteCurves(folder + "/Lines.SSS",
                       {{"HG_Equator", {{0.0f, -40.0f}, {0.0f, -30.0f}, {0.0f, -20.0f}, {0.0f, -10.0f}}}}) &&
           WriteCurves(folder + "/Lakes.SSS",
                       {{"Lake", {{46.2f, 6.1f}, {46.45f, 6.6f}, {46.4f, 6.9f}}},
                        {"Gulf_Stream", {{30.0f, -79.0f}, {35.0f, -73.0f}, {38.5f, -63.0f}, {41.5f, -50.0f}}}});
}

bool WriteLakesTest(const std::string& path)
{
    SceneFileBuilder builder;
    for (const Dummy& dummy : kDummies)
        builder.AddNode(dummy.name, "", SceneFileBuilder::Translation(dummy.x, dummy.y, dummy.z));
    return builder.Write(path);
}
}

#include "GlobeKitWriter.h"

#include <ImageFiles.h>
#include <QuadMesh.h>
#include <SceneFileBuilder.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace
{
using F = SceneFileBuilder;

const float kPi = 3.14159265358979f;

// Continents as blobs on the day map: centre longitude and latitude (degrees)
// and radius (degrees), rough stand-ins for the real ones.
struct Landmass
{
    float longitude;
    float latitude;
    float radius;
};
const Landmass kLandmasses[] = {
    {20, 50, 18},   {60, 55, 25},  {100, 60, 22}, {100, 35, 20}, {80, 22, 10},  // Europe and Asia
    {20, 10, 20},   {25, -15, 16}, {35, 5, 12},                                 // Africa
    {-100, 50, 24}, {-95, 30, 14}, {-120, 62, 16}, {-45, 72, 12},               // North America, Greenland
    {-60, -12, 18}, {-65, -35, 10},                                             // South America
    {135, -25, 15},                                                             // Australia
};

// How far inside land a point of the map lies: 1 well inside, 0 at sea.
float LandAt(float longitude, float latitude)
{
    float land = 0.0f;
    for (const Landmass& mass : kLandmasses)
    {
        float dx = std::fabs(longitude - mass.longitude);
        dx = std::min(dx, 360.0f - dx) * std::cos(latitude * kPi / 180.0f);
        const float dy = latitude - mass.latitude;
        const float distance = std::sqrt(dx * dx + dy * dy) / mass.radius;
        land = std::max(land, std::clamp((1.2f - distance) * 4.0f, 0.0f, 1.0f));
    }
    return land;
}

// The day map, equirectangular: u east from -180, v from the north pole.
// Deep blue oceans, green and ochre land, white polar caps.
bool WriteDayMap(const std::string& path)
{
    RgbaImage image = BlankImage(512, 256, 0);
    for (int y = 0; y < image.height; ++y)
    {
        const float latitude = 90.0f - (static_cast<float>(y) + 0.5f) * 180.0f / static_cast<float>(image.height);
        for (int x = 0; x < image.width; ++x)
        {
            const float longitude = (static_cast<float>(x) + 0.5f) * 360.0f / static_cast<float>(image.width) - 180.0f;
            const float land = LandAt(longitude, latitude);
            // Drier towards the tropics' deserts.
            const float dry = std::clamp(1.0f - std::fabs(std::fabs(latitude) - 22.0f) / 12.0f, 0.0f, 1.0f);
            float r = 0.05f + land * (0.20f + 0.45f * dry);
            float g = 0.18f + land * (0.30f + 0.15f * dry);
            float b = 0.45f - land * 0.33f;
            if (std::fabs(latitude) > 72.0f)
                r = g = b = 0.92f;
            PutPixel(image, x, y, r, g, b);
        }
    }
    return WritePng(path, image);
}

// The stars behind the globe: sparse points of several brightnesses on black.
bool WriteStars(const std::string& path)
{
    RgbaImage image = BlankImage(256, 256, 0);
    uint32_t seed = 12345u;
    const auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) & 0x7FFF;
    };
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            PutPixel(image, x, y, 0.0f, 0.0f, 0.02f);
    for (int star = 0; star < 300; ++star)
    {
        const int x = static_cast<int>(next() % 256);
        const int y = static_cast<int>(next() % 256);
        const float brightness = 0.3f + static_cast<float>(next() % 70) / 100.0f;
        PutPixel(image, x, y, brightness, brightness, brightness * 0.95f + 0.05f);
    }
    return WritePng(path, image);
}

void AddGlobe(SceneFileBuilder& builder)
{
    QuadMesh globe;
    globe.AddSphere(GlobeKit::kGlobeRadius, 24, 48);
    globe.AddTo(builder, "Globe", "OrbellineLite/Globe");
}

bool WriteGlobePack(const std::string& path)
{
    SceneFileBuilder builder;
    AddGlobe(builder);
    return builder.Write(path);
}

// The test globe: the globe and a marker standing on it at 0 N 0 E, under a
// node of its own.
bool WriteTestGlobePack(const std::string& path)
{
    SceneFileBuilder builder;
    AddGlobe(builder);
    builder.AddNode("Markers", "", F::Identity());
    QuadMesh marker;
    marker.AddBox({0, 0, 0}, {20, 20, 20});
    marker.AddTo(builder, "Marker_Greenwich", "OrbellineLite/Marker",
                 F::Translation(GlobeKit::kGlobeRadius + 20, 0, 0), "Markers");
    return builder.Write(path);
}

bool MakeFolders(const std::string& folder, std::initializer_list<const char*> subfolders)
{
    std::error_code error;
    for (const char* sub : subfolders)
        std::filesystem::create_directories(folder + "/" + sub, error);
    return !error;
}
}

namespace GlobeKit
{
bool Write(const std::string& folder)
{
    return MakeFolders(folder, {"Materials", "Textures/Space"}) && WriteGlobePack(folder + "/Globe.SSS") &&
           WriteDayMap(folder + "/Textures/GlobeDay.png") && WriteStars(folder + "/Textures/Space/Stars.png");
}

bool WriteTestContent(const std::string& folder)
{
    // The globe's materials and textures come from the globe's content.
    return WriteTestGlobePack(folder + "/TestGlobe.SSS");
}
}

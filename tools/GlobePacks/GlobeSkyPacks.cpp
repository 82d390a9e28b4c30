#include "GlobeSkyPacks.h"

#include "OrbellinePackWriter.h"

#include <ImageFiles.h>
#include <QuadMesh.h>
#include <SceneFileBuilder.h>

#include <algorithm>
#include <cmath>

namespace GlobeSkyPacks
{
namespace
{
using F = SceneFileBuilder;

// A round sprite of the colour: opaque in the middle, fading to the rim
// (sharper with a higher power).
RgbaImage Glow(int size, float r, float g, float b, float power)
{
    RgbaImage image = BlankImage(size, size, 0);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
        {
            const float dx = (static_cast<float>(x) + 0.5f) / static_cast<float>(size) * 2.0f - 1.0f;
            const float dy = (static_cast<float>(y) + 0.5f) / static_cast<float>(size) * 2.0f - 1.0f;
            const float fade = std::pow(std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f), power);
            PutPixel(image, x, y, r, g, b, fade);
        }
    return image;
}

// The halo around the globe: clear inside the globe's outline, brightest
// just outside it, fading into space. The globe fills kInner of the quad.
RgbaImage Halo(int size)
{
    const float kInner = 0.87f;
    // The inner glow rises to the bright ring over several texels: a step
    // there shows as a staircase round the ring once the picture is enlarged.
    const float kRise = 0.08f;
    RgbaImage image = BlankImage(size, size, 0);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
        {
            const float dx = (static_cast<float>(x) + 0.5f) / static_cast<float>(size) * 2.0f - 1.0f;
            const float dy = (static_cast<float>(y) + 0.5f) / static_cast<float>(size) * 2.0f - 1.0f;
            const float d = std::sqrt(dx * dx + dy * dy);
            const float glow = 0.35f * std::min(d, kInner - kRise) / kInner;
            const float alpha = d < kInner ? glow + (1.0f - glow) * std::clamp((d - kInner + kRise) / kRise, 0.0f, 1.0f)
                                           : std::clamp(1.0f - (d - kInner) / (1.0f - kInner), 0.0f, 1.0f);
            PutPixel(image, x, y, 0.45f, 0.70f, 1.0f, alpha);
        }
    return image;
}

// The two quads of a billboard facing -y, side half the given size.
bool WriteBillboardPack(const std::string& path, const std::string& name, const std::string& material,
                        const std::string& texture, float half)
{
    SceneFileBuilder builder;
    builder.AddMaterial(material, {{"DiffuseAlpha", {texture}}});
    QuadMesh quad;
    quad.AddQuad({0, 0, 0}, {half, 0, 0}, {0, 0, half});
    quad.AddTo(builder, name, material);
    return builder.Write(path);
}

// Space spheres are boxes seen from inside; the scene scales them far out.
bool WriteSpacePack(const std::string& path, std::initializer_list<const char*> names)
{
    SceneFileBuilder builder;
    builder.AddMaterial("Stars", {{"Diffuse", {"Stars.png"}}});
    QuadMesh box;
    box.AddBox(500.0f, true);
    for (const char* name : names)
        box.AddTo(builder, name, "Stars");
    return builder.Write(path);
}

// Red in the zoom maps' equirectangular layout: u = (longitude + 180) / 360,
// v = (90 - latitude) / 180.
bool WriteBaseZoomMap(const std::string& path)
{
    // Three bands of latitude: the poles zone 0, the middle latitudes zone 1, the tropics zone 2.
    RgbaImage image = BlankImage(kZoomMapWidth, kZoomMapHeight, 0);
    for (int y = 0; y < kZoomMapHeight; ++y)
    {
        const float latitude = 90.0f - (static_cast<float>(y) + 0.5f) * 180.0f / kZoomMapHeight;
        const float red = std::fabs(latitude) > 60.0f ? 0.0f : std::fabs(latitude) > 25.0f ? 0.5f : 1.0f;
        for (int x = 0; x < kZoomMapWidth; ++x)
            PutPixel(image, x, y, red, 0, 0);
    }
    return WriteTarga(path, image);
}

// Zone 2 (the closest zoom) on each place's pixel and its eight neighbours,
// zone 1 on the ring around them, where no place's zone 2 lies.
bool WriteModeZoomMap(const std::string& path, const std::vector<GlobeSurfaceShapes::LatLon>& places)
{
    std::vector<float> red(kZoomMapWidth * kZoomMapHeight, 0.0f);
    for (const GlobeSurfaceShapes::LatLon& place : places)
    {
        const int x = static_cast<int>((place.longitude + 180.0f) / 360.0f * kZoomMapWidth);
        const int y = static_cast<int>((90.0f - place.latitude) / 180.0f * kZoomMapHeight);
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
            {
                const int row = y + dy;
                if (row < 0 || row >= kZoomMapHeight)
                    continue;
                // Longitude wraps round the date line.
                const int column = (x + dx + kZoomMapWidth) % kZoomMapWidth;
                const float zone = std::abs(dx) <= 1 && std::abs(dy) <= 1 ? 1.0f : 0.5f;
                float& pixel = red[static_cast<size_t>(row * kZoomMapWidth + column)];
                pixel = std::max(pixel, zone);
            }
    }
    RgbaImage image = BlankImage(kZoomMapWidth, kZoomMapHeight, 0);
    for (int y = 0; y < kZoomMapHeight; ++y)
        for (int x = 0; x < kZoomMapWidth; ++x)
            PutPixel(image, x, y, red[static_cast<size_t>(y * kZoomMapWidth + x)], 0, 0);
    return WriteTarga(path, image);
}
}

bool WritePacks(const std::string& folder)
{
    const float globe = OrbellinePack::kRadius;
    return WriteBillboardPack(folder + "/atmosphere.SSS", "bb2_Atmosphere01", "Atmosphere halo", "Halo.png",
                              globe / 0.87f) &&
           WriteSpacePack(folder + "/space.SSS", {"Space01", "Space02", "Space03"}) &&
           WriteSpacePack(folder + "/space_low.SSS", {"Space_low01"});
}

bool WriteTextures(const std::string& folder, const std::vector<ModeZoomMap>& modeZoomMaps)
{
    bool written = WritePng(folder + "/Halo.png", Halo(128)) &&
                   WriteTarga(folder + "/Points01.tga", Glow(32, 1.0f, 1.0f, 1.0f, 0.8f)) &&
                   WriteTarga(folder + "/Points02.tga", Glow(32, 1.0f, 0.85f, 0.4f, 0.8f)) &&
                   WriteBaseZoomMap(folder + "/OrbellineBaseZoomMap.tga");
    for (const ModeZoomMap& map : modeZoomMaps)
        written = written && WriteModeZoomMap(folder + "/ZoomMap-" + map.mode + ".tga", map.places);
    return written;
}
}

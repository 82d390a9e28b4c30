#include "GrassPacks.h"

#include <ImageFiles.h>
#include <SceneFileBuilder.h>
#include <ShapeMesh.h>

#include <cmath>

namespace GrassPacks
{
namespace
{
// Just above the globe's surface.
constexpr float kSurfaceRadius = 18610.0f;

// The point of the globe at yaw (about +Z, from -Y) and pitch (toward +Z).
ShapeMesh::Vec GrassPacksOnGlobe(float yaw, float pitch, float radius)
{
    return {radius * std::cos(pitch) * std::sin(yaw), -radius * std::cos(pitch) * std::cos(yaw),
            radius * std::sin(pitch)};
}

// A patch of the globe over the yaw and pitch ranges, facing outward; u runs
// along the yaw, v along the pitch.
ShapeMesh GrassPacksPatch(float yaw0, float yaw1, float pitch0, float pitch1)
{
    constexpr int kSteps = 8;
    ShapeMesh mesh;
    for (int j = 0; j <= kSteps; ++j)
        for (int i = 0; i <= kSteps; ++i)
        {
            const float u = float(i) / kSteps;
            const float v = float(j) / kSteps;
            const ShapeMesh::Vec p =
                GrassPacksOnGlobe(yaw0 + u * (yaw1 - yaw0), pitch0 + v * (pitch1 - pitch0), kSurfaceRadius);
            const ShapeMesh::Vec n = {p[0] / kSurfaceRadius, p[1] / kSurfaceRadius, p[2] / kSurfaceRadius};
            mesh.AddVertex(p, n, u, v);
        }
    for (int j = 0; j < kSteps; ++j)
        for (int i = 0; i < kSteps; ++i)
        {
            const uint32_t a = j * (kSteps + 1) + i;
            const ShapeMesh::Vec centre = GrassPacksOnGlobe(yaw0 + (i + 0.5f) / kSteps * (yaw1 - yaw0),
                                                  pitch0 + (j + 0.5f) / kSteps * (pitch1 - pitch0), 1.0f);
            mesh.AddQuad(a, a + 1, a + kSteps + 2, a + kSteps + 1, centre);
        }
    return mesh;
}

// A tuft of three crossed blades standing along +Z, 1 unit high.
ShapeMesh Tuft()
{
    ShapeMesh mesh;
    for (int k = 0; k < 3; ++k)
    {
        const float angle = 1.0471976f * k;
        const float dx = 0.15f * std::cos(angle), dy = 0.15f * std::sin(angle);
        const ShapeMesh::Vec side = {-dy / 0.15f, dx / 0.15f, 0.0f};
        const uint32_t a = mesh.AddVertex({-dx, -dy, 0.0f}, side, 0.0f, 1.0f);
        const uint32_t b = mesh.AddVertex({dx, dy, 0.0f}, side, 1.0f, 1.0f);
        const uint32_t c = mesh.AddVertex({dx * 0.3f, dy * 0.3f, 1.0f}, side, 1.0f, 0.0f);
        const uint32_t d = mesh.AddVertex({-dx * 0.3f, -dy * 0.3f, 1.0f}, side, 0.0f, 0.0f);
        mesh.AddQuad(a, b, c, d, side);
    }
    return mesh;
}

// Dense grass on the left half (u below 0.5), none on the right.
RgbaImage HalfDensity()
{
    RgbaImage image = BlankImage(64, 64, 0);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            PutPixel(image, x, y, x < 32 ? 1.0f : 0.0f, x < 32 ? 1.0f : 0.0f, x < 32 ? 1.0f : 0.0f);
    return image;
}

// Light from the top of the region to a shade at its bottom.
RgbaImage GrassPacksLightmap(float warmth)
{
    RgbaImage image = BlankImage(32, 32, 0);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
        {
            const float light = 0.5f + 0.5f * (1.0f - y / 31.0f);
            PutPixel(image, x, y, light * warmth, light, light * 0.6f);
        }
    return image;
}

// Green blades, lighter at their tips, clear between them.
RgbaImage Blade()
{
    RgbaImage image = BlankImage(32, 32, 0);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
        {
            const float tip = 1.0f - y / 31.0f;
            const bool blade = std::abs(x - 16) < 3 + 10 * (1.0f - tip) || (x % 8) < 2;
            PutPixel(image, x, y, 0.2f + 0.3f * tip, 0.5f + 0.4f * tip, 0.1f, blade ? 1.0f : 0.0f);
        }
    return image;
}
}

bool Write(const std::string& folder)
{
    const std::string textures = folder + "/Textures/";
    if (!WritePng(textures + "GrassBlade.png", Blade()) || !WritePng(textures + "GrassDensity.png", HalfDensity()) ||
        !WritePng(textures + "GrassLightmap_SAM.png", GrassPacksLightmap(0.9f)) ||
        !WritePng(textures + "GrassLightmap_NAM.png", GrassPacksLightmap(0.7f)))
        return false;

    SceneFileBuilder builder;
    builder.AddMaterial("GrassBlade", {{"Diffuse", {"GrassBlade.png"}}});
    for (const char* region : {"SAM", "NAM"})
        builder.AddMaterial(std::string("GrassSurface_") + region,
                            {{"Diffuse", {"GrassDensity.png"}}, {"Light", {std::string("GrassLightmap_") + region + ".png"}, 1}});
    Tuft().AddTo(builder, "Grass_sample01_01", "GrassBlade");
    GrassPacksPatch(-0.3f, 0.1f, -0.4f, -0.1f).AddTo(builder, "Grass_surface_SAM", "GrassSurface_SAM");
    GrassPacksPatch(0.2f, 0.6f, 0.2f, 0.5f).AddTo(builder, "Grass_surface_NAM", "GrassSurface_NAM");
    return builder.Write(folder + "/GrassTest.SSS");
}

bool WriteModePacks(const std::string& folder)
{
    const std::string textures = folder + "/Textures/";
    RgbaImage dense = BlankImage(64, 64, 255);
    if (!WritePng(textures + "GrassDensityFull.png", dense) ||
        !WritePng(textures + "GrassLightmap_AFR.png", GrassPacksLightmap(1.0f)))
        return false;
    // Longitude and latitude ranges (radians) of the regions' grasslands.
    const struct
    {
        const char* code;
        float yaw0, yaw1, pitch0, pitch1;
    } regions[] = {
        {"SAM", -1.13f, -0.80f, -0.42f, -0.05f},
        {"NAM", -1.85f, -1.50f, 0.62f, 0.92f},
        {"AFR", 0.24f, 0.56f, -0.30f, 0.10f},
    };
    for (const char* pack : {"grass.SSS", "grass_faunelle.SSS", "grass_people.SSS"})
    {
        SceneFileBuilder builder;
        builder.AddMaterial("GrassBlade", {{"Diffuse", {"GrassBlade.png"}}});
        Tuft().AddTo(builder, "Grass_sample01_01", "GrassBlade");
        for (const auto& region : regions)
        {
            const std::string material = std::string("GrassRegion_") + region.code;
            builder.AddMaterial(material, {{"Diffuse", {"GrassDensityFull.png"}},
                                           {"Light", {std::string("GrassLightmap_") + region.code + ".png"}, 1}});
            GrassPacksPatch(region.yaw0, region.yaw1, region.pitch0, region.pitch1)
                .AddTo(builder, std::string("Grass_surface_") + region.code, material);
        }
        if (!builder.Write(folder + "/" + pack))
            return false;
    }
    return true;
}
}

#include "SolarSystemPacks.h"

#include <ImageFiles.h>
#include <JpegFile.h>
#include <KitVectors.h>
#include <QuadMesh.h>
#include <SceneFileBuilder.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace SolarSystemPacks
{
namespace
{
using F = SceneFileBuilder;
using KitVectors::kPi;

// A node frame turned by angle about the y axis and moved to (x, y, z).
F::Matrix TurnedAboutY(float angle, float x, float y, float z)
{
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return {c, 0, -s, 0, 0, 1, 0, 0, s, 0, c, 0, x, y, z, 1};
}

// The sun faces the camera along its node's y axis: its quads lie in the
// node's x-z plane and face +y.
bool WriteSunPack(const std::string& path)
{
    SceneFileBuilder builder;
    builder.AddMaterial("SunDisc", {{"Diffuse", {"Sun.jpg"}}});
    builder.AddMaterial("SunRay", {{"Diffuse", {"SunRays.jpg"}}});
    QuadMesh disc;
    disc.AddQuad({0, 0, 0}, {-kSunHalfSize, 0, 0}, {0, 0, kSunHalfSize});
    disc.AddTo(builder, "bb2_Sun01", "SunDisc");

    // Each ray reaches out along its node's z axis from the rim, which the
    // scene stretches; the node stands on the rim in the ray's direction.
    QuadMesh ray;
    const float length = 2.5f * kRayDistance;
    ray.AddQuad({0, 0, length * 0.5f}, {-kRayDistance * 0.35f, 0, 0}, {0, 0, length * 0.5f});
    for (int k = 1; k <= kRayCount; ++k)
    {
        const float angle = 2.0f * kPi * static_cast<float>(k - 1) / kRayCount + 0.2f;
        char name[16];
        std::snprintf(name, sizeof(name), "Sunray01_%02d", k);
        ray.AddTo(builder, name, "SunRay",
                  TurnedAboutY(angle, kRayDistance * std::sin(angle), 0.0f, kRayDistance * std::cos(angle)),
                  "bb2_Sun01");
    }
    QuadMesh test;
    test.AddBox({0, 0, 0}, {1000, 1000, 1000});
    test.AddTo(builder, "SunTestEntity", "SunDisc");
    return builder.Write(path);
}

struct Body
{
    const char* name;
    // Radius in the body node's units (the scene scales by 100000 x size).
    float radius;
    float r, g, b;
    bool rings;
};

// Sized to be seen from the globe, not to scale.
const Body kBodies[] = {
    {"Moon", 13.0f, 0.78f, 0.77f, 0.74f, false},   {"Mercury", 3.0f, 0.62f, 0.57f, 0.52f, false},
    {"Venus", 5.0f, 0.95f, 0.88f, 0.68f, false},   {"Mars", 4.0f, 0.85f, 0.42f, 0.26f, false},
    {"Jupiter", 8.0f, 0.88f, 0.74f, 0.58f, false}, {"Saturn", 7.0f, 0.92f, 0.82f, 0.58f, true},
    {"Uranus", 4.0f, 0.62f, 0.85f, 0.90f, true},   {"Neptune", 4.0f, 0.35f, 0.50f, 0.92f, false},
    {"Pluto", 2.0f, 0.75f, 0.68f, 0.60f, false},
};

// A ring of quads around the body's z axis, tilted about x.
void AddRing(QuadMesh& mesh, float inner, float outer, float tilt)
{
    const int segments = 36;
    const float middle = (inner + outer) * 0.5f;
    const float halfWidth = (outer - inner) * 0.5f;
    const float halfArc = kPi * outer / segments;
    for (int i = 0; i < segments; ++i)
    {
        const float a = 2.0f * kPi * (static_cast<float>(i) + 0.5f) / segments;
        const auto tilted = [tilt](float x, float y) {
            return QuadMesh::Vec{x, y * std::cos(tilt), y * std::sin(tilt)};
        };
        mesh.AddQuad(tilted(middle * std::cos(a), middle * std::sin(a)),
                     tilted(halfWidth * std::cos(a), halfWidth * std::sin(a)),
                     tilted(-halfArc * std::sin(a), halfArc * std::cos(a)));
    }
}

bool WritePlanetsPack(const std::string& path)
{
    SceneFileBuilder builder;
    for (const Body& body : kBodies)
    {
        const std::string material = std::string("SkyBody") + body.name;
        builder.AddMaterial(material, {{"Diffuse", {std::string(body.name) + ".png"}}});
        QuadMesh mesh;
        mesh.AddSphere(body.radius, 12, 24);
        if (body.rings)
            AddRing(mesh, body.radius * 1.3f, body.radius * 2.2f, 0.45f);
        mesh.AddTo(builder, std::string("PLANET_") + body.name, material);
    }
    return builder.Write(path);
}

// A flat colour with darker bands, so that a turning body shows it.
bool WriteBodyTexture(const std::string& path, const Body& body)
{
    RgbaImage image = BlankImage(32, 16, 0);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
        {
            const float shade = (y / 3) % 2 == 0 ? 1.0f : 0.82f;
            PutPixel(image, x, y, body.r * shade, body.g * shade, body.b * shade);
        }
    return WritePng(path, image);
}

// Distance from the picture's centre, 0 there and 1 at the middle of an edge.
float Radius(int x, int y, int size)
{
    const float dx = (static_cast<float>(x) + 0.5f) / size * 2.0f - 1.0f;
    const float dy = (static_cast<float>(y) + 0.5f) / size * 2.0f - 1.0f;
    return std::sqrt(dx * dx + dy * dy);
}

// The sun on black: a white-yellow disc inside a fading corona.
RgbaImage SunPicture(int size)
{
    RgbaImage image = BlankImage(size, size, 255);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
        {
            const float d = Radius(x, y, size);
            const float disc = std::clamp((0.36f - d) / 0.04f, 0.0f, 1.0f);
            const float corona = std::pow(std::clamp(1.0f - d, 0.0f, 1.0f), 2.5f);
            const float light = std::max(disc, corona);
            PutPixel(image, x, y, light, light * (0.92f + 0.08f * disc), light * (0.65f + 0.35f * disc));
        }
    return image;
}

// Four rays side by side: bright at the root (v = 1 - the ray's near end
// lies at its node) fading to the tip, each of its own width.
RgbaImage RaysPicture(int width, int height)
{
    RgbaImage image = BlankImage(width, height, 255);
    const int quarter = width / 4;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const int ray = x / quarter;
            const float across = std::fabs((static_cast<float>(x % quarter) + 0.5f) / quarter * 2.0f - 1.0f);
            const float along = (static_cast<float>(y) + 0.5f) / height;
            const float width01 = 0.35f + 0.15f * static_cast<float>(ray);
            const float light =
                std::clamp(1.0f - across / width01, 0.0f, 1.0f) * std::pow(std::clamp(along, 0.0f, 1.0f), 1.5f);
            PutPixel(image, x, y, light, light * 0.9f, light * 0.7f);
        }
    return image;
}

// Flare i on black: discs, rings and soft glows in turn, each tinted.
RgbaImage FlarePicture(int i, int size)
{
    const float tints[][3] = {{1.0f, 0.9f, 0.7f}, {0.6f, 0.8f, 1.0f}, {0.7f, 1.0f, 0.7f},
                              {1.0f, 0.6f, 0.5f}, {0.9f, 0.7f, 1.0f}};
    const float* tint = tints[i % 5];
    RgbaImage image = BlankImage(size, size, 255);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
        {
            const float d = Radius(x, y, size);
            float light = 0.0f;
            switch (i % 3)
            {
            case 0: // a soft glow
                light = std::pow(std::clamp(1.0f - d, 0.0f, 1.0f), 2.0f);
                break;
            case 1: // a ring
                light = std::clamp(1.0f - std::fabs(d - 0.75f) / 0.12f, 0.0f, 1.0f) * 0.8f;
                break;
            default: // a flat disc with a soft edge
                light = std::clamp((0.7f - d) / 0.1f, 0.0f, 1.0f) * 0.45f;
                break;
            }
            PutPixel(image, x, y, light * tint[0], light * tint[1], light * tint[2]);
        }
    return image;
}
}

bool Write(const std::string& folder)
{
    const std::string textures = folder + "/Textures";
    std::filesystem::create_directories(textures);
    bool written = WriteSunPack(folder + "/sun.SSS") && WritePlanetsPack(folder + "/planets.SSS") &&
                   WriteJpeg(textures + "/Sun.jpg", SunPicture(128)) &&
                   WriteJpeg(textures + "/SunRays.jpg", RaysPicture(128, 64));
    for (const Body& body : kBodies)
        written = written && WriteBodyTexture(textures + "/" + body.name + ".png", body);
    for (int i = 0; i < kFlareCount && written; ++i)
    {
        char name[32];
        std::snprintf(name, sizeof(name), "/Flare%02d.jpg", i);
        written = WriteJpeg(textures + name, FlarePicture(i, 64));
    }
    return written;
}
}

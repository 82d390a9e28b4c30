#include "OceanKit.h"

#include <KitText.h>
#include <KitVectors.h>

#include <ImageFiles.h>
#include <QuadMesh.h>
#include <SchoolFish.h>
#include <SceneFileBuilder.h>
#include <ShapeMesh.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>

namespace
{
using namespace KitVectors;
using F = SceneFileBuilder;
using Vec = std::array<float, 3>;
using KitVectors::kPi;

using KitText::Numbered;

// The surface: a grid facing down, toward the water below it.
ShapeMesh Surface()
{
    constexpr int kCells = 24;
    ShapeMesh grid;
    const float half = MarivelleKit::kSurfaceSide / 2.0f;
    for (int j = 0; j <= kCells; ++j)
    {
        for (int i = 0; i <= kCells; ++i)
        {
            const float u = static_cast<float>(i) / kCells;
            const float v = static_cast<float>(j) / kCells;
            grid.AddVertex({-half + u * 2.0f * half, -half + v * 2.0f * half, 0.0f}, {0, 0, -1}, u, v);
        }
    }
    for (int j = 0; j < kCells; ++j)
    {
        for (int i = 0; i < kCells; ++i)
        {
            const uint32_t a = static_cast<uint32_t>(j * (kCells + 1) + i);
            grid.AddQuad(a, a + 1, a + kCells + 2, a + kCells + 1, {0, 0, -1});
        }
    }
    return grid;
}

// A shaft of light: a tall quad hanging from the surface, its texture running
// from the top (v 0) down.
QuadMesh Shaft()
{
    QuadMesh shaft;
    shaft.AddQuad({0.0f, 0.0f, -230.0f}, {22.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 230.0f});
    return shaft;
}

bool OceanKitWriteScene(const std::string& path)
{
    using namespace MarivelleKit;
    SceneFileBuilder builder;
    builder.AddMaterial("Ocean", {{"Diffuse", {"MarivelleWaterSky.png"}}});
    builder.AddMaterial("Fish 01", {{"Diffuse", {"MarivelleFish01.png"}}, {"Bump", {"MarivelleFishBump.png"}}});
    builder.AddMaterial("Fish 02", {{"Diffuse", {"MarivelleFish02.png"}}, {"Bump", {"MarivelleFishBump.png"}}});
    F::TextureMapSpec rays{"Diffuse", {}};
    for (int frame = 0; frame < 8; ++frame)
        rays.textures.push_back(Numbered("Ray_%02d.png", frame));
    builder.AddMaterial("Sun Ray 01", {rays});

    Surface().AddTo(builder, "Ocean01", "Ocean", F::Translation(0.0f, 0.0f, kSurfaceHeight));
    Shaft().AddTo(builder, "bb_Ray01", "Sun Ray 01", F::Translation(0.0f, 300.0f, kSurfaceHeight));
    SchoolFish::Add(builder, "Fish01", "Fish 01", F::ScaledTranslation(6.0f, -60.0f, 200.0f, 0.0f));
    SchoolFish::Add(builder, "Fish02", "Fish 02", F::ScaledTranslation(6.0f, 60.0f, 200.0f, 0.0f));
    // Straight down from over the water: right +x, up +y, backward +z.
    builder.AddCamera("Camera_caustic_projection01", "",
                      {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0.0f, 0.0f, kSurfaceHeight + 200.0f, 1},
                      F::Orthographic(800.0f, 800.0f, 1.0f, 2000.0f));
    ScenePack::Light& sunlight = builder.AddLight("Sunlight01", "", ScenePack::Light::DIRECTIONAL,
                                                  F::LookingAt({200.0f, -150.0f, kSurfaceHeight}, {0.0f, 0.0f, 0.0f}));
    for (ScenePack::Color* colour : {sunlight.mutable_diffuse(), sunlight.mutable_specular()})
    {
        colour->set_r(0.75f);
        colour->set_g(0.9f);
        colour->set_b(1.0f);
    }
    sunlight.set_range(100000.0f);
    sunlight.set_attenconst(1.0f);
    Prism(40.0f, 300.0f).AddTo(builder, "Camera_Cylinder02", "Marivelle/Hidden",
                               F::Translation(kStaticEye[0], kStaticEye[1], kStaticEye[2]));
    return builder.Write(path);
}

}

namespace MarivelleKit
{
bool WriteImage(const std::string& path, int size, Painter paint)
{
    RgbaImage image = BlankImage(size, size, 0);
    for (int y = 0; y < size; ++y)
    {
        for (int x = 0; x < size; ++x)
        {
            const std::array<float, 4> colour =
                paint((static_cast<float>(x) + 0.5f) / size, (static_cast<float>(y) + 0.5f) / size);
            PutPixel(image, x, y, colour[0], colour[1], colour[2], colour[3]);
        }
    }
    const bool targa = path.size() > 4 && path.compare(path.size() - 4, 4, ".tga") == 0;
    return targa ? WriteTarga(path, image) : WritePng(path, image);
}

QuadMesh Prism(float radius, float height)
{
    QuadMesh prism;
    const float side = radius * std::tan(kPi / 8.0f);
    for (int i = 0; i < 8; ++i)
    {
        const float angle = 2.0f * kPi * static_cast<float>(i) / 8.0f;
        const QuadMesh::Vec out = {std::cos(angle), std::sin(angle), 0.0f};
        prism.AddQuad({out[0] * radius, out[1] * radius, 0.0f}, {-out[1] * side, out[0] * side, 0.0f},
                      {0.0f, 0.0f, height / 2.0f});
    }
    return prism;
}
}

namespace
{
using MarivelleKit::WriteImage;

// The light of the sky through the surface: pale, brighter in soft patches.
std::array<float, 4> Sky(float u, float v)
{
    const float patches = 0.5f + 0.25f * std::sin(2.0f * kPi * (3.0f * u + std::sin(2.0f * kPi * v))) +
                          0.25f * std::sin(2.0f * kPi * (2.0f * v + 0.5f * std::sin(2.0f * kPi * 2.0f * u)));
    return {0.55f + 0.3f * patches, 0.8f + 0.15f * patches, 0.92f + 0.08f * patches, 1.0f};
}

// Tiling ripples as a normal map: the slopes of a few crossing waves.
std::array<float, 4> Ripples(float u, float v)
{
    const float waves[][3] = {{3.0f, 1.0f, 0.0f}, {-1.0f, 4.0f, 1.3f}, {5.0f, -3.0f, 2.1f}, {2.0f, 6.0f, 0.7f}};
    float dx = 0.0f;
    float dy = 0.0f;
    for (const auto& wave : waves)
    {
        const float slope = std::cos(2.0f * kPi * (wave[0] * u + wave[1] * v) + wave[2]) * 0.25f;
        dx += slope * wave[0] / 6.0f;
        dy += slope * wave[1] / 6.0f;
    }
    const Vec normal = Normalised({-dx, -dy, 1.0f});
    return {normal[0] * 0.5f + 0.5f, normal[1] * 0.5f + 0.5f, normal[2] * 0.5f + 0.5f, 1.0f};
}

// A fish's skin, u around from the back (0) to the belly (0.5), v from the
// snout: a dark back, silver flanks and belly, an eye, and for the second
// kind a yellow band along the flank.
std::array<float, 4> Skin(float u, float v, bool banded)
{
    const float belly = 0.5f - 0.5f * std::cos(2.0f * kPi * u);
    const float silver = std::clamp((belly - 0.35f) * 4.0f, 0.0f, 1.0f);
    std::array<float, 4> colour = {0.12f + 0.7f * silver, 0.22f + 0.65f * silver, 0.35f + 0.58f * silver, 1.0f};
    if (banded && std::fabs(belly - 0.42f) < 0.07f)
        colour = {0.95f, 0.8f, 0.2f, 1.0f};
    for (const float side : {0.25f, 0.75f})
    {
        const float du = (u - side) / 0.05f;
        const float dv = (v - 0.12f) / 0.035f;
        if (du * du + dv * dv < 1.0f)
            colour = {0.05f, 0.05f, 0.05f, 1.0f};
    }
    return colour;
}

// A speck of plankton: a soft round glow.
std::array<float, 4> Speck(float u, float v)
{
    const float d = std::hypot(u - 0.5f, v - 0.5f) * 2.0f;
    const float glow = std::clamp(1.0f - d, 0.0f, 1.0f);
    return {1.0f, 1.0f, 1.0f, glow * glow};
}
}

namespace MarivelleKit
{
bool WriteOcean(const std::string& folder)
{
    bool written = OceanKitWriteScene(folder + "/Ocean.SSS");
    written = written && WriteImage(folder + "/Textures/MarivelleWaterSky.png", 128, Sky);
    written = written && WriteImage(folder + "/Textures/MarivelleWaterBump.png", 128, Ripples);
    // The water's deep and glints as its material leaves them.
    written = written && WriteImage(folder + "/Textures/MarivelleWaterEven.png", 4,
                                    [](float, float) { return std::array<float, 4>{0.5f, 0.5f, 0.5f, 1.0f}; });
    written = written && WriteImage(folder + "/Textures/MarivelleFishBump.png", 4,
                                    [](float, float) { return std::array<float, 4>{0.5f, 0.5f, 1.0f, 1.0f}; });
    written = written && WriteImage(folder + "/Textures/MarivelleFish01.png", 64,
                                    [](float u, float v) { return Skin(u, v, false); });
    written = written && WriteImage(folder + "/Textures/MarivelleFish02.png", 64,
                                    [](float u, float v) { return Skin(u, v, true); });
    written = written && WriteImage(folder + "/Textures/Plankton01.tga", 32, Speck);
    std::ofstream mipmaps(folder + "/mipmaps.txt");
    mipmaps << "[Fish]\nFish0[12]\n[Surface]\nOcean01\n";
    return written && static_cast<bool>(mipmaps);
}
}

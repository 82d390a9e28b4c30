#include "BrannowayKit.h"

#include "VerdancyKit.h"
#include "VillagePictures.h"

#include <KitText.h>
#include <KitVectors.h>
#include <SceneFileBuilder.h>
#include <ShapeMesh.h>
#include <SnowKitPieces.h>

#include <cmath>
#include <string>

namespace
{
using F = SceneFileBuilder;
using KitText::Numbered;
using SnowKitPieces::Grain;
using SnowKitPieces::Picture;
using SnowKitPieces::Rgba;
using Vec = ShapeMesh::Vec;

using KitVectors::kPi;

// A flat heart of the size in the xz plane, seen from -y and from +y.
ShapeMesh Heart(float size)
{
    ShapeMesh heart;
    constexpr int kSteps = 24;
    for (float side : {-1.0f, 1.0f})
    {
        const Vec out{0, side, 0};
        const uint32_t centre = heart.AddVertex({0, side, 0}, out, 0.5f, 0.5f);
        uint32_t previous = 0;
        for (int i = 0; i <= kSteps; ++i)
        {
            const float t = 2.0f * kPi * static_cast<float>(i) / kSteps;
            const float x = 16.0f * std::pow(std::sin(t), 3.0f);
            const float z = 13.0f * std::cos(t) - 5.0f * std::cos(2 * t) - 2.0f * std::cos(3 * t) - std::cos(4 * t);
            const uint32_t point = heart.AddVertex({x * size / 32.0f, side, (z + 2.0f) * size / 32.0f}, out,
                                                   0.5f + x / 34.0f, 0.5f - z / 34.0f);
            if (i > 0)
                heart.AddTriangle(centre, previous, point, out);
            previous = point;
        }
    }
    return heart;
}

// A ribbon strung from one point to another, sagging in the middle, both faces.
ShapeMesh Ribbon(float fromX, float toX, float y, float z)
{
    ShapeMesh ribbon;
    constexpr int kSegments = 8;
    for (float side : {-1.0f, 1.0f})
    {
        const Vec out{0, side, 0};
        uint32_t top = 0;
        uint32_t bottom = 0;
        for (int i = 0; i <= kSegments; ++i)
        {
            const float f = static_cast<float>(i) / kSegments;
            const float x = fromX + (toX - fromX) * f;
            const float sag = 60.0f * std::sin(kPi * f);
            const uint32_t newTop = ribbon.AddVertex({x, y + side, z - sag}, out, f * 8.0f, 0);
            const uint32_t newBottom = ribbon.AddVertex({x, y + side, z - sag - 18.0f}, out, f * 8.0f, 1);
            if (i > 0)
                ribbon.AddQuad(top, newTop, newBottom, bottom, out);
            top = newTop;
            bottom = newBottom;
        }
    }
    return ribbon;
}

void AddDecorations(F& builder)
{
    builder.AddMaterial("Hearts 01", {{"DiffuseAlpha", {"heart.png"}}});
    builder.AddMaterial("Ribbons 01", {{"DiffuseAlpha", {"ribbon.png"}}});
    builder.AddMaterial("Hearts_Ribbons 01", {{"DiffuseAlpha", {"heart_bow.png"}}});
    // On the fronts of the bank, the post office, the school and the church.
    const float fronts[4][2] = {{-600, 668}, {500, 668}, {1700, 693}, {-1800, 643}};
    for (int i = 0; i < 4; ++i)
        Heart(110.0f).AddTo(builder, Numbered("Hearts%02d", i + 1), "Hearts 01",
                            F::Translation(fronts[i][0], fronts[i][1], 260));
    Ribbon(-850, 800, 660, 340).AddTo(builder, "Ribbons01", "Ribbons 01");
    Ribbon(1350, 2100, 685, 360).AddTo(builder, "Ribbons02", "Ribbons 01");
    Heart(200.0f).AddTo(builder, "Hearts_Ribbons01", "Hearts_Ribbons 01", F::Translation(-2350, 540, 430));
}

const std::string kNightValues = "Ambient.r 0.32\n"
                                 "Ambient.g 0.34\n"
                                 "Ambient.b 0.48\n";

// Snow on the ground and the roofs, warm windows, the night sky and its mirror.
bool WriteWinterPictures(const std::string& folder)
{
    const std::string textures = folder + "/Textures/";
    const auto grain = [](float base, float u, float v, float amount) {
        return base + amount * (Grain(std::floor(u * 64.0f), std::floor(v * 64.0f)) - 0.5f);
    };
    bool ok = Picture(textures + "grass.png", 64, 64, [&](float u, float v) {
        const float g = grain(0.9f, u, v, 0.08f);
        return Rgba{g, g, std::min(1.0f, g + 0.05f), 1};
    });
    ok = ok && Picture(textures + "roof.png", 64, 64, [&](float u, float v) {
        const bool row = std::fmod(v * 12.0f, 1.0f) < 0.1f;
        const float g = row ? 0.7f : grain(0.95f, u, v, 0.05f);
        return Rgba{g, g, g, 1};
    });
    ok = ok && Picture(textures + "window.png", 32, 32, [](float u, float v) {
        const bool bar = std::fabs(u - 0.5f) < 0.05f || std::fabs(v - 0.5f) < 0.05f || u < 0.08f || u > 0.92f ||
                         v < 0.08f || v > 0.92f;
        return bar ? Rgba{0.3f, 0.2f, 0.1f, 1} : Rgba{1.0f, 0.8f, 0.4f, 0.9f};
    });
    ok = ok && VillagePictures::Plain(textures + "sky.png", {0.06f, 0.08f, 0.2f, 0.8f});
    ok = ok && Picture(textures + "hills.png", 128, 64, [](float u, float v) {
        const float ridge = 0.45f + 0.15f * std::sin(u * 9.0f) + 0.08f * std::sin(u * 23.0f + 1.0f);
        return v > ridge && v < 0.9f ? Rgba{0.7f, 0.72f, 0.8f, 1} : Rgba{0.06f, 0.08f, 0.2f, 1};
    });
    ok = ok && Picture(textures + "heart.png", 16, 16, [](float u, float v) {
        return Rgba{0.85f - 0.2f * v, 0.08f, 0.15f + 0.1f * u, 1};
    });
    // Red and white stripes across: unfiltered they stay crisp.
    ok = ok && Picture(textures + "ribbon.png", 8, 8, [](float u, float) {
        return std::fmod(u * 4.0f, 1.0f) < 0.5f ? Rgba{0.9f, 0.1f, 0.15f, 1} : Rgba{1, 0.95f, 0.95f, 1};
    });
    ok = ok && Picture(textures + "heart_bow.png", 32, 32, [](float u, float v) {
        const bool bow = std::fabs(u - 0.5f) < 0.08f || std::fabs(v - 0.45f) < 0.08f;
        return bow ? Rgba{1.0f, 0.85f, 0.3f, 1} : Rgba{0.85f, 0.1f, 0.2f, 1};
    });
    // The lake, the glass and the wet stone mirror the night: panoramas from
    // the zenith down, the snowy shore below the horizon.
    const auto night = [](float, float v) {
        return v < 0.5f ? Rgba{0.04f + 0.1f * v, 0.06f + 0.1f * v, 0.16f + 0.14f * v, 1} : Rgba{0.2f, 0.21f, 0.28f, 1};
    };
    ok = ok && VillagePictures::Dds(folder + "/Environment.dds", 32, night);
    ok = ok && VillagePictures::Dds(folder + "/Environment_shadow.dds", 64, night);
    return ok;
}
}

namespace BrannowayKit
{
const std::string& Values()
{
    static const std::string values = VerdancyKit::Values() + kNightValues;
    return values;
}

bool Write(const std::string& folder)
{
    return VerdancyKit::WriteLakeVillage(folder, "brannoway.SSS", AddDecorations, kNightValues) &&
           WriteWinterPictures(folder);
}
}

#include "WoodlandPictures.h"

#include "WoodlandPieces.h"

#include <ImageFiles.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace
{
using WoodlandPictures::Grain;
using WoodlandPictures::Rgba;

template <class Colour>
bool WoodlandPicturesPicture(const std::string& path, int width, int height, Colour colour)
{
    return WritePng(path, WoodlandPictures::Painted(width, height, colour));
}
}

float WoodlandPictures::Grain(float u, float v)
{
    const float s = std::sin(u * 127.1f + v * 311.7f) * 43758.547f;
    return s - std::floor(s);
}

float WoodlandPictures::SmoothGrain(float u, float v, int cells)
{
    const float x = u * static_cast<float>(cells);
    const float y = v * static_cast<float>(cells);
    const float fx = x - std::floor(x);
    const float fy = y - std::floor(y);
    const int i = static_cast<int>(std::floor(x));
    const int j = static_cast<int>(std::floor(y));
    // The lattice wraps, so that the picture repeats without a seam.
    const auto at = [cells](int a, int b) {
        return Grain(static_cast<float>((a % cells + cells) % cells), static_cast<float>((b % cells + cells) % cells));
    };
    const float sx = fx * fx * (3.0f - 2.0f * fx);
    const float sy = fy * fy * (3.0f - 2.0f * fy);
    const float top = at(i, j) + (at(i + 1, j) - at(i, j)) * sx;
    const float bottom = at(i, j + 1) + (at(i + 1, j + 1) - at(i, j + 1)) * sx;
    return top + (bottom - top) * sy;
}

bool WoodlandPictures::Write(const std::string& folder)
{
    const auto at = [&folder](const char* name) { return folder + "/" + name; };
    bool ok = WoodlandPicturesPicture(at("grass.png"), 64, 64, [](float u, float v) {
        const float g = 0.8f + 0.2f * Grain(u, v);
        return Rgba{0.3f * g, 0.45f * g, 0.16f * g, 1};
    });
    ok = ok && WoodlandPicturesPicture(at("path.png"), 32, 32, [](float u, float v) {
        const float g = 0.8f + 0.2f * Grain(u, v);
        return Rgba{0.5f * g, 0.4f * g, 0.27f * g, 1};
    });
    ok = ok && WoodlandPicturesPicture(at("water.png"), 32, 32, [](float u, float v) {
        const float ripple = 0.05f * std::sin(v * 40.0f + 3.0f * Grain(u, 0));
        return Rgba{0.25f + ripple, 0.4f + ripple, 0.5f + ripple, 1};
    });
    ok = ok && WoodlandPicturesPicture(at("bark.png"), 32, 64, [](float u, float v) {
        const float furrow = std::fabs(std::sin(u * 25.0f + 2.0f * Grain(0, v)));
        const float g = 0.6f + 0.4f * furrow;
        return Rgba{0.3f * g, 0.22f * g, 0.15f * g, 1};
    });
    // Oak leaves: overlapping leaves in clumps, lit on the clumps' tops and dark in the gaps between
    // them, green with the first yellowing of autumn here and there.
    ok = ok && WoodlandPicturesPicture(at("oak_leaves.png"), 128, 128, [](float u, float v) {
        const float clumps = SmoothGrain(u, v, 6);
        const float leaves = SmoothGrain(u, v, 24);
        const float light = std::clamp(0.25f + 0.7f * clumps + 0.45f * (leaves - 0.5f) + 0.15f * Grain(u, v), 0.1f, 1.0f);
        const float yellowing = std::clamp((SmoothGrain(u, v, 3) - 0.6f) * 2.5f, 0.0f, 0.6f);
        const Rgba green{0.16f, 0.36f, 0.08f, 1};
        const Rgba gold{0.42f, 0.4f, 0.1f, 1};
        Rgba c;
        for (int i = 0; i < 3; ++i)
            c[i] = (green[i] + (gold[i] - green[i]) * yellowing) * light * 1.6f;
        c[3] = 1;
        return c;
    });
    ok = ok && WoodlandPicturesPicture(at("bush.png"), 32, 32, [](float u, float v) {
        const float g = 0.7f + 0.3f * Grain(u, v);
        return Rgba{0.2f * g, 0.35f * g, 0.12f * g, 1};
    });
    // Blue-green hills, darker towards their feet. The band is cut along the ridge; above it the picture
    // holds the ridge's colour, so that no other colour bleeds into the hills' outline.
    ok = ok && WoodlandPicturesPicture(at("panorama.png"), 256, 64, [](float u, float v) {
        const float ridge = WoodlandPieces::HillsRidge(u);
        const float depth = std::max(0.0f, (v - ridge) / (1.0f - ridge));
        return Rgba{0.3f - 0.1f * depth, 0.42f - 0.12f * depth, 0.45f - 0.2f * depth, 1};
    });
    ok = ok && WoodlandPicturesPicture(at("lamp.png"), 16, 16, [](float, float v) {
        return v < 0.2f ? Rgba{1.0f, 0.85f, 0.5f, 1} : Rgba{0.12f, 0.12f, 0.12f, 1};
    });
    ok = ok && WoodlandPicturesPicture(at("halo.png"), 32, 32, [](float u, float v) {
        const float a = Spot(u, v);
        return Rgba{1.0f, 0.8f, 0.45f, a * a};
    });
    ok = ok && WoodlandPicturesPicture(at("mist.png"), 64, 16, [](float u, float v) {
        const float a = 0.35f * std::sin(v * 3.14159f) * (0.7f + 0.3f * Grain(u, 0));
        return Rgba{0.9f, 0.9f, 0.92f, a};
    });
    ok = ok && WoodlandPicturesPicture(at("leaf.png"), 16, 16, [](float u, float v) {
        return Rgba{0.85f, 0.45f + 0.2f * Grain(u, v), 0.1f, 1};
    });
    ok = ok && WoodlandPicturesPicture(at("ray.png"), 16, 64, [](float u, float v) {
        const float across = std::sin(u * 3.14159f);
        return Rgba{1.0f, 0.95f, 0.8f, 0.5f * across * (1.0f - v)};
    });
    // A bullfinch: black cap, grey back, red breast.
    ok = ok && WoodlandPicturesPicture(at("bullfinch.png"), 16, 16, [](float, float v) {
        if (v < 0.25f)
            return Rgba{0.05f, 0.05f, 0.05f, 1};
        return v < 0.55f ? Rgba{0.45f, 0.45f, 0.5f, 1} : Rgba{0.85f, 0.25f, 0.15f, 1};
    });
    ok = ok && WoodlandPicturesPicture(at("squirrel.png"), 16, 16, [](float u, float v) {
        return Rgba{0.7f + 0.1f * Grain(u, v), 0.35f, 0.12f, 1};
    });
    ok = ok && WoodlandPicturesPicture(at("deer.png"), 16, 16, [](float u, float v) {
        const float g = 0.85f + 0.15f * Grain(u, v);
        return Rgba{0.55f * g, 0.36f * g, 0.2f * g, 1};
    });
    // Heather: green shoots dotted with purple bloom.
    ok = ok && WoodlandPicturesPicture(at("heather.png"), 256, 256, [](float u, float v) {
        const float bloom = Grain(std::floor(u * 128.0f), std::floor(v * 128.0f));
        const float g = 0.8f + 0.2f * Grain(u, v);
        return bloom > 0.7f ? Rgba{0.55f * g, 0.3f * g, 0.5f * g, 1} : Rgba{0.28f * g, 0.38f * g, 0.17f * g, 1};
    });
    // Evening sky: deep blue above, warm near the horizon.
    ok = ok && WoodlandPicturesPicture(at("sky.png"), 64, 64, [](float, float v) {
        return Rgba{0.35f + 0.6f * v, 0.5f + 0.35f * v, 0.85f - 0.15f * v, 1};
    });
    // The same sky at half the light, for a scene whose glow adds the sky once more.
    ok = ok && WoodlandPicturesPicture(at("sky_glow.png"), 64, 64, [](float, float v) {
        return Rgba{0.18f + 0.3f * v, 0.25f + 0.18f * v, 0.45f - 0.08f * v, 1};
    });
    return ok;
}

float WoodlandPictures::Spot(float u, float v)
{
    const float du = (u - 0.5f) * 2.0f;
    const float dv = (v - 0.5f) * 2.0f;
    return std::max(0.0f, 1.0f - std::sqrt(du * du + dv * dv));
}

WoodlandPictures::Rgba WoodlandPictures::FlameFrame(int f, int frames, float u, float v)
{
    const float phase = 2.0f * 3.14159265f * static_cast<float>(f) / static_cast<float>(frames);
    const float lean = 0.06f * std::sin(phase);
    const float height = 0.85f + 0.1f * std::sin(phase * 2.0f + 1.0f);
    const float y = 1.0f - v;
    const float width = 0.28f * std::sqrt(std::max(0.0f, y / height)) * std::max(0.0f, 1.0f - y / height) * 2.2f;
    const float dx = std::fabs(u - 0.5f - lean * y);
    const float inside = width > 0.0f ? std::clamp(1.0f - dx / width, 0.0f, 1.0f) : 0.0f;
    const float core = std::clamp(1.0f - y * 1.6f, 0.0f, 1.0f);
    return Rgba{inside, inside * (0.55f + 0.4f * core), inside * 0.25f * core, inside};
}

namespace
{
Rgba GlowAt(float u, float v, float r, float g, float b)
{
    const float du = u - 0.5f, dv = v - 0.5f;
    const float a = std::max(0.0f, 1.0f - 2.0f * std::sqrt(du * du + dv * dv));
    return Rgba{r * a, g * a, b * a, a * a};
}
}

RgbaImage WoodlandPictures::Glow(int size, float r, float g, float b)
{
    return Painted(size, size, [r, g, b](float u, float v) { return GlowAt(u, v, r, g, b); });
}

RgbaImage WoodlandPictures::GlowAtlas(int size, float r, float g, float b)
{
    return Painted(size, size, [r, g, b](float u, float v) {
        return GlowAt(std::fmod(u * 2.0f, 1.0f), std::fmod(v * 2.0f, 1.0f), r, g, b);
    });
}

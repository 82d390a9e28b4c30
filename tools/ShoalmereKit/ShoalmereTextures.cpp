#include "ShoalmereTextures.h"

#include <DdsWriter.h>
#include <ImageFiles.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

namespace ShoalmereTextures
{
namespace
{
constexpr float kTwoPi = 6.2831853f;

struct Colour
{
    float r, g, b, a;
};

Colour Mix(const Colour& a, const Colour& b, float t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

float Clamp01(float value)
{
    return std::clamp(value, 0.0f, 1.0f);
}

float Smooth(float edge0, float edge1, float x)
{
    const float t = Clamp01((x - edge0) / (edge1 - edge0));
    return t * t * (3.0f - 2.0f * t);
}

float Hash(int x, int y, int seed)
{
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                 static_cast<uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>(h ^ (h >> 16)) / 4294967295.0f;
}

// Value noise in [0, 1] that repeats every period cells along x and y.
float Noise(float x, float y, int period, int seed)
{
    const int x0 = static_cast<int>(std::floor(x));
    const int y0 = static_cast<int>(std::floor(y));
    const float fx = Smooth(0.0f, 1.0f, x - static_cast<float>(x0));
    const float fy = Smooth(0.0f, 1.0f, y - static_cast<float>(y0));
    const auto at = [&](int cx, int cy) {
        return Hash(((cx % period) + period) % period, ((cy % period) + period) % period, seed);
    };
    const float top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * fx;
    const float bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * fx;
    return top + (bottom - top) * fy;
}

// Octaves of tileable noise over the unit square (u, v in [0, 1)), in [0, 1].
float Fbm(float u, float v, int cells, int octaves, int seed)
{
    float sum = 0.0f;
    float weight = 0.5f;
    float total = 0.0f;
    for (int octave = 0; octave < octaves; ++octave)
    {
        sum += weight * Noise(u * float(cells), v * float(cells), cells, seed + octave);
        total += weight;
        weight *= 0.5f;
        cells *= 2;
    }
    return sum / total;
}

using Painter = std::function<Colour(float u, float v)>;

RgbaImage Paint(int width, int height, const Painter& painter)
{
    RgbaImage image;
    image.width = width;
    image.height = height;
    image.pixels.resize(static_cast<size_t>(width * height * 4));
    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            const Colour c = painter((float(x) + 0.5f) / float(width), (float(y) + 0.5f) / float(height));
            uint8_t* pixel = &image.pixels[static_cast<size_t>((y * width + x) * 4)];
            pixel[0] = static_cast<uint8_t>(255.0f * Clamp01(c.r) + 0.5f);
            pixel[1] = static_cast<uint8_t>(255.0f * Clamp01(c.g) + 0.5f);
            pixel[2] = static_cast<uint8_t>(255.0f * Clamp01(c.b) + 0.5f);
            pixel[3] = static_cast<uint8_t>(255.0f * Clamp01(c.a) + 0.5f);
        }
    }
    return image;
}

// A normal map of a tileable height field h(u, v) (rows from the top).
Painter NormalsOf(const std::function<float(float, float)>& height, float steepness)
{
    return [height, steepness](float u, float v) {
        const float e = 1.0f / 128.0f;
        const float dx = (height(u + e, v) - height(u - e, v)) * steepness;
        const float dy = (height(u, v + e) - height(u, v - e)) * steepness;
        const float length = std::sqrt(dx * dx + dy * dy + 1.0f);
        return Colour{0.5f - 0.5f * dx / length, 0.5f + 0.5f * dy / length, 0.5f + 0.5f / length, 1.0f};
    };
}

Colour Sand(float u, float v)
{
    const float grain = Fbm(u, v, 8, 4, 11);
    const float ripples = 0.5f + 0.5f * std::sin(kTwoPi * (6.0f * v + 1.5f * Fbm(u, v, 4, 2, 5)));
    const float speck = Hash(int(u * 256.0f), int(v * 256.0f), 3) > 0.97f ? -0.12f : 0.0f;
    const float light = 0.82f + 0.22f * grain + 0.05f * ripples + speck;
    return {0.93f * light, 0.82f * light, 0.62f * light, 1.0f};
}

Colour Seabed(float u, float v)
{
    const float patches = Smooth(0.45f, 0.7f, Fbm(u, v, 4, 4, 21));
    const Colour sand{0.72f, 0.70f, 0.52f, 1.0f};
    const Colour weed{0.30f, 0.40f, 0.26f, 1.0f};
    const float grain = 0.9f + 0.2f * Fbm(u, v, 16, 2, 7);
    Colour c = Mix(sand, weed, patches * 0.8f);
    return {c.r * grain, c.g * grain, c.b * grain, 1.0f};
}

// Bright lines where three travelling waves cross; repeats over the square and over the frames.
Painter CausticFrame(int frame)
{
    const float t = kTwoPi * float(frame) / float(kCausticFrames);
    return [t](float u, float v) {
        const float a = std::sin(kTwoPi * (2.0f * u + 1.0f * v) + t);
        const float b = std::sin(kTwoPi * (-1.0f * u + 3.0f * v) + 2.0f * t + 1.0f);
        const float c = std::sin(kTwoPi * (3.0f * u - 2.0f * v) - t + 2.0f);
        const float lines = std::pow(Clamp01(1.0f - std::fabs(a + b + c) / 1.2f), 3.0f);
        return Colour{lines, lines, lines, 1.0f};
    };
}

float WaterHeight(float u, float v, float t)
{
    return 0.5f * std::sin(kTwoPi * (3.0f * u + 2.0f * v) + t) + 0.3f * std::sin(kTwoPi * (-2.0f * u + 5.0f * v) - t) +
           0.2f * std::sin(kTwoPi * (7.0f * u + 1.0f * v) + 2.0f * t);
}

// A soft white blob with a lacy edge; each seed gives another outline.
Painter FoamBlob(int seed)
{
    return [seed](float u, float v) {
        const float dx = u - 0.5f;
        const float dy = v - 0.5f;
        const float radius = std::sqrt(dx * dx + dy * dy) * 2.0f;
        const float lace = Fbm(u, v, 6, 3, seed);
        const float alpha = Smooth(1.0f, 0.55f, radius + 0.35f * (lace - 0.5f)) * Smooth(0.25f, 0.55f, lace + 0.2f);
        return Colour{0.97f, 0.98f, 1.0f, alpha};
    };
}

Colour FoamLace(float u, float v)
{
    const float cells = Fbm(u, v, 8, 3, 31);
    const float lace = Smooth(0.42f, 0.5f, cells) * Smooth(0.62f, 0.54f, cells);
    return {1.0f, 1.0f, 1.0f, 0.3f + 0.7f * lace};
}

// Breaks the lace into patches of thicker and thinner foam.
Colour FoamMask(float u, float v)
{
    const float patches = 0.45f + 0.55f * Smooth(0.3f, 0.7f, Fbm(u, v, 4, 2, 41));
    return {patches, patches, patches, patches};
}

Colour Sky(float u, float v)
{
    const Colour top{0.22f, 0.44f, 0.80f, 1.0f};
    const Colour horizon{0.80f, 0.88f, 0.95f, 1.0f};
    Colour c = Mix(top, horizon, std::pow(v, 1.6f));
    const float clouds = Smooth(0.55f, 0.75f, Fbm(u, v * 0.5f, 8, 5, 51)) * Smooth(0.15f, 0.45f, v) * Smooth(0.95f, 0.7f, v);
    return Mix(c, Colour{1.0f, 1.0f, 1.0f, 1.0f}, clouds * 0.85f);
}

Colour Sun(float u, float v)
{
    const float dx = u - 0.5f;
    const float dy = v - 0.5f;
    const float r = std::sqrt(dx * dx + dy * dy) * 2.0f;
    const float core = Smooth(0.25f, 0.15f, r);
    const float glow = std::pow(Clamp01(1.0f - r), 2.5f);
    return {1.0f, 0.97f, 0.85f, Clamp01(core + 0.6f * glow)};
}

Colour Bark(float u, float v)
{
    const float rings = 0.5f + 0.5f * std::sin(kTwoPi * 14.0f * v + 2.0f * Fbm(u, v, 4, 2, 61));
    const float light = 0.75f + 0.25f * Fbm(u, v, 8, 3, 62) - 0.2f * rings;
    return {0.55f * light, 0.42f * light, 0.28f * light, 1.0f};
}

// A frond along u: a midrib with leaflets slanting out to both sides, shorter toward the tip.
Colour PalmLeaf(float u, float v)
{
    const float side = std::fabs(v - 0.5f) * 2.0f;
    const float reach = 0.95f * (1.0f - u * u * 0.8f) * Smooth(0.0f, 0.08f, u);
    const float leaflet = 0.5f + 0.5f * std::sin(kTwoPi * (26.0f * u - 3.0f * side));
    const float alpha = side < 0.06f ? 1.0f : (side < reach && leaflet > 0.35f ? 1.0f : 0.0f);
    const float shade = 0.75f + 0.25f * side + 0.1f * Fbm(u, v, 8, 2, 71);
    return {0.20f * shade, 0.52f * shade, 0.16f * shade, alpha};
}

Colour Grass(float u, float v)
{
    const float blade = 0.5f + 0.5f * std::sin(kTwoPi * 9.0f * u + 3.0f * Fbm(u, 0.0f, 4, 1, 81));
    const float height = 0.25f + 0.7f * Hash(int(u * 18.0f), 0, 82);
    const float alpha = blade > 0.55f && (1.0f - v) < height ? 1.0f : 0.0f;
    const float shade = 0.6f + 0.4f * (1.0f - v);
    return {0.55f * shade, 0.62f * shade, 0.32f * shade, alpha};
}

Colour Driftwood(float u, float v)
{
    const float streak = Fbm(u * 0.25f, v, 16, 3, 91);
    const float light = 0.65f + 0.35f * streak;
    return {0.62f * light, 0.56f * light, 0.48f * light, 1.0f};
}

// Ridges fanning out from the hinge at u = 0.5, v = 1.
Colour Shell(float u, float v)
{
    const float angle = std::atan2(u - 0.5f, 1.0f - v);
    const float ridge = 0.5f + 0.5f * std::cos(angle * 18.0f);
    const float light = 0.8f + 0.2f * ridge;
    return {0.98f * light, 0.80f * light, 0.72f * light, 1.0f};
}

Colour Glass(float u, float v)
{
    const float glint = Smooth(0.3f, 0.1f, std::fabs(u - 0.3f));
    return {0.20f + 0.5f * glint, 0.55f + 0.4f * glint, 0.30f + 0.4f * glint, 0.55f};
}

// 0.5 leaves the sand as it is under the doubled modulation; less darkens it.
Colour SandShadow(float u, float v)
{
    const float dx = (u - 0.5f) * 2.0f;
    const float dy = (v - 0.5f) * 2.0f;
    const float angle = std::atan2(dy, dx);
    const float fronds = 0.65f + 0.35f * std::cos(angle * 7.0f);
    const float r = std::sqrt(dx * dx + dy * dy);
    const float shadow = Smooth(fronds, fronds * 0.6f, r) * (0.7f + 0.3f * Fbm(u, v, 8, 2, 101));
    const float value = 0.5f - 0.2f * shadow;
    return {value, value, value, 1.0f};
}

Colour Flat(float, float)
{
    return {0.5f, 0.5f, 1.0f, 1.0f};
}

bool WritePicture(const std::string& path, int width, int height, const Painter& painter)
{
    return WritePng(path, Paint(width, height, painter));
}

bool WriteEnvironment(const std::string& path)
{
    const RgbaImage image = Paint(64, 64, [](float u, float v) { return Sky(u, 0.3f + 0.7f * v); });
    return DdsWriter::Write2D(path, 64, 64, image.pixels);
}
}

bool Write(const std::string& folder)
{
    const std::string at = folder + "/";
    struct Picture
    {
        const char* name;
        int width;
        int height;
        Painter painter;
    };
    const Picture pictures[] = {
        {"Sand.png", 256, 256, Sand},
        {"SandBump.png", 16, 16, Flat},
        {"Seabed.png", 128, 128, Seabed},
        {"WaterDiffuse.png", 16, 16, [](float, float) { return Colour{0.10f, 0.45f, 0.50f, 1.0f}; }},
        {"Foam01.png", 64, 64, FoamBlob(111)},
        {"Foam02.png", 64, 64, FoamBlob(222)},
        {"FoamPiece.png", 32, 32, FoamBlob(333)},
        {"FoamLace.png", 128, 128, FoamLace},
        {"FoamMask.png", 64, 64, FoamMask},
        {"Sky.png", 256, 128, Sky},
        {"Sun.png", 64, 64, Sun},
        {"PalmBark.png", 64, 128, Bark},
        {"PalmLeaf.png", 128, 64, PalmLeaf},
        {"Grass.png", 64, 64, Grass},
        {"Driftwood.png", 64, 64, Driftwood},
        {"Shell.png", 64, 64, Shell},
        {"ShellBump.png", 16, 16, Flat},
        {"Glass.png", 32, 32, Glass},
        {"SandShadow.png", 64, 64, SandShadow},
    };
    for (const Picture& picture : pictures)
    {
        if (!WritePicture(at + picture.name, picture.width, picture.height, picture.painter))
            return false;
    }
    for (int frame = 0; frame < kCausticFrames; ++frame)
    {
        if (!WritePicture(at + "Caustic_" + std::to_string(frame) + ".png", 64, 64, CausticFrame(frame)))
            return false;
    }
    for (int frame = 0; frame < kWaterBumpFrames; ++frame)
    {
        const float t = kTwoPi * float(frame) / float(kWaterBumpFrames);
        const auto height = [t](float u, float v) { return WaterHeight(u, v, t); };
        if (!WritePicture(at + "WaterBump_" + std::to_string(frame) + ".png", 64, 64, NormalsOf(height, 2.0f)))
            return false;
    }
    return WriteEnvironment(at + "Environment.dds");
}
}

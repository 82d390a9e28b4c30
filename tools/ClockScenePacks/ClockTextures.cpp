#include "ClockTextures.h"

#include "SevenSegments.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace ClockTextures
{
const Metal kGold = {{0.72f, 0.53f, 0.22f}, {1.0f, 0.88f, 0.55f}};
const Metal kSilver = {{0.62f, 0.64f, 0.68f}, {0.97f, 0.98f, 1.0f}};
const Metal kBlueSteel = {{0.16f, 0.22f, 0.42f}, {0.5f, 0.62f, 0.9f}};

namespace
{
const float kPi = 3.14159265f;

float Clamp01(float value)
{
    return std::clamp(value, 0.0f, 1.0f);
}

// A picture filled pixel by pixel from coordinates -1..1 (x right, y up).
RgbaImage Draw(int width, int height, const std::function<std::array<float, 4>(float, float)>& pixel)
{
    RgbaImage image;
    image.width = width;
    image.height = height;
    image.pixels.resize(static_cast<size_t>(width * height * 4));
    for (int row = 0; row < height; ++row)
    {
        for (int column = 0; column < width; ++column)
        {
            const float x = (static_cast<float>(column) + 0.5f) / static_cast<float>(width) * 2.0f - 1.0f;
            const float y = 1.0f - (static_cast<float>(row) + 0.5f) / static_cast<float>(height) * 2.0f;
            const std::array<float, 4> value = pixel(x, y);
            uint8_t* out = &image.pixels[static_cast<size_t>((row * width + column) * 4)];
            for (int channel = 0; channel < 4; ++channel)
                out[channel] = static_cast<uint8_t>(std::lround(Clamp01(value[static_cast<size_t>(channel)]) * 255.0f));
        }
    }
    return image;
}

float Hash(int x, int y)
{
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xFFFF) / 65535.0f;
}

// Smooth value noise of period `period` cells in both directions.
float Noise(float x, float y, int period)
{
    const int x0 = static_cast<int>(std::floor(x));
    const int y0 = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(x0);
    const float fy = y - static_cast<float>(y0);
    const auto cell = [period](int a, int b) {
        return Hash(((a % period) + period) % period, ((b % period) + period) % period);
    };
    const float sx = fx * fx * (3.0f - 2.0f * fx);
    const float sy = fy * fy * (3.0f - 2.0f * fy);
    const float top = cell(x0, y0) + (cell(x0 + 1, y0) - cell(x0, y0)) * sx;
    const float bottom = cell(x0, y0 + 1) + (cell(x0 + 1, y0 + 1) - cell(x0, y0 + 1)) * sx;
    return top + (bottom - top) * sy;
}

// Four octaves of noise over -1..1, tiling.
float Fractal(float x, float y, int cells)
{
    float sum = 0.0f;
    float weight = 0.5f;
    for (int octave = 0; octave < 4; ++octave)
    {
        const int period = cells << octave;
        sum += weight * Noise((x + 1.0f) * 0.5f * static_cast<float>(period), (y + 1.0f) * 0.5f * static_cast<float>(period),
                              period);
        weight *= 0.5f;
    }
    return sum / 0.9375f;
}

std::array<float, 4> Opaque(const Colour& colour, float shade)
{
    return {colour[0] * shade, colour[1] * shade, colour[2] * shade, 1.0f};
}

std::array<float, 4> MetalAt(const Metal& metal, float light)
{
    const float t = Clamp01(light);
    return {metal.base[0] + (metal.light[0] - metal.base[0]) * t, metal.base[1] + (metal.light[1] - metal.base[1]) * t,
            metal.base[2] + (metal.light[2] - metal.base[2]) * t, 1.0f};
}

// Light from the top left across a surface: 0 dark to 1 bright.
float Sheen(float x, float y)
{
    return 0.5f + 0.35f * (y - x) * 0.5f;
}

// The strokes of a Roman numeral in an em box one high, and its width.
struct Stroke
{
    float x0, y0, x1, y1;
};

float AddGlyph(char glyph, float x, std::vector<Stroke>& strokes)
{
    switch (glyph)
    {
    case 'I':
        strokes.push_back({x + 0.09f, 0.0f, x + 0.09f, 1.0f});
        strokes.push_back({x - 0.02f, 0.0f, x + 0.2f, 0.0f});
        strokes.push_back({x - 0.02f, 1.0f, x + 0.2f, 1.0f});
        return 0.18f;
    case 'V':
        strokes.push_back({x + 0.02f, 1.0f, x + 0.3f, 0.0f});
        strokes.push_back({x + 0.3f, 0.0f, x + 0.58f, 1.0f});
        strokes.push_back({x - 0.06f, 1.0f, x + 0.12f, 1.0f});
        strokes.push_back({x + 0.48f, 1.0f, x + 0.66f, 1.0f});
        return 0.6f;
    default: // 'X'
        strokes.push_back({x + 0.02f, 1.0f, x + 0.58f, 0.0f});
        strokes.push_back({x + 0.02f, 0.0f, x + 0.58f, 1.0f});
        strokes.push_back({x - 0.06f, 1.0f, x + 0.14f, 1.0f});
        strokes.push_back({x + 0.46f, 1.0f, x + 0.66f, 1.0f});
        strokes.push_back({x - 0.06f, 0.0f, x + 0.14f, 0.0f});
        strokes.push_back({x + 0.46f, 0.0f, x + 0.66f, 0.0f});
        return 0.6f;
    }
}

const char* const kNumerals[] = {"I", "II", "III", "IIII", "V", "VI", "VII", "VIII", "IX", "X", "XI", "XII"};

float DistanceToStroke(float x, float y, const Stroke& stroke)
{
    const float dx = stroke.x1 - stroke.x0;
    const float dy = stroke.y1 - stroke.y0;
    const float lengthSquared = dx * dx + dy * dy;
    const float t = lengthSquared > 0.0f ? Clamp01(((x - stroke.x0) * dx + (y - stroke.y0) * dy) / lengthSquared) : 0.0f;
    const float px = stroke.x0 + t * dx - x;
    const float py = stroke.y0 + t * dy - y;
    return std::sqrt(px * px + py * py);
}
}

RgbaImage Wood(int size, const Colour& tint)
{
    return Draw(size, size, [&tint](float x, float y) {
        // Growth rings bent by slow noise, fine streaks along them.
        const float rings = 0.5f + 0.5f * std::sin((y * 12.0f + Fractal(x, y, 2) * 2.5f) * kPi);
        const float streaks = Fractal(x, y * 8.0f, 32);
        return Opaque(tint, 0.6f + 0.22f * rings * rings + 0.25f * (streaks - 0.5f));
    });
}

RgbaImage Column(int width, int height, const Colour& tint)
{
    return Draw(width, height, [&tint](float x, float y) {
        // A cylinder lit from the left, its rings every eighth of its height.
        const float across = std::sqrt(std::max(0.0f, 1.0f - x * x));
        const float light = 0.35f + 0.65f * across * (0.75f - 0.25f * x);
        const float ring = std::fmod(y + 1.0f, 0.25f) < 0.02f ? 0.6f : 1.0f;
        return Opaque(tint, light * ring * (0.85f + 0.15f * Fractal(x, y * 4.0f, 8)));
    });
}

RgbaImage Plate(int size, const Metal& metal)
{
    return Draw(size, size, [&metal](float x, float y) {
        const float radius = std::sqrt(x * x + y * y);
        const float angle = std::atan2(y, x);
        // Engine turning: rings whose radius waves with the angle.
        const float rings = 0.5f + 0.5f * std::sin((radius * 40.0f + 0.35f * std::sin(angle * 12.0f)) * kPi);
        return MetalAt(metal, Sheen(x, y) * 0.8f + rings * 0.25f - 0.1f);
    });
}

RgbaImage Wheel(int size, const Metal& metal)
{
    return Draw(size, size, [&metal](float x, float y) {
        const float radius = std::sqrt(x * x + y * y);
        const float circles = 0.5f + 0.5f * std::sin(radius * 70.0f);
        float light = Sheen(x, y) + circles * 0.15f;
        if (radius > 0.82f)
            light += 0.25f;
        if (radius < 0.22f)
            light -= 0.2f;
        return MetalAt(metal, light);
    });
}

RgbaImage Hand(int size, const Metal& metal)
{
    return Draw(size, size, [&metal](float x, float y) {
        // A ridge along the middle: bright on its left flank.
        const float ridge = x < 0.0f ? 0.9f : 0.45f;
        return MetalAt(metal, ridge - std::fabs(x) * 0.3f + y * 0.1f);
    });
}

RgbaImage Dial(int size, const Colour& enamel, const Colour& track, float inner, float outer)
{
    return Draw(size, size, [&](float x, float y) {
        const float radius = std::sqrt(x * x + y * y);
        const float angle = std::atan2(x, y);
        const float band = (radius - inner) / (outer - inner);
        std::array<float, 4> colour = Opaque(enamel, 0.85f + 0.3f * Fractal(x, y, 32) * 0.5f);
        // The minute track near the outer edge: two circles and a tick a minute, longer every five.
        const float minute = angle / (2.0f * kPi) * 60.0f;
        const float offTick = std::fabs(minute - std::round(minute));
        const bool fiveMinutes = static_cast<int>(std::lround(minute + 60.0f)) % 5 == 0;
        const bool circle = std::fabs(band - 0.8f) < 0.02f || std::fabs(band - 0.95f) < 0.02f;
        const bool tick = band > (fiveMinutes ? 0.72f : 0.8f) && band < 0.95f && offTick < (fiveMinutes ? 0.16f : 0.08f);
        const bool edge = band < 0.04f || band > 0.99f;
        if (circle || tick || edge)
            colour = Opaque(track, 1.0f);
        return colour;
    });
}

RgbaImage DialLight(int size)
{
    return Draw(size, size, [](float x, float y) {
        const float light = 0.75f + 0.25f * (y - x) * 0.5f;
        return std::array<float, 4>{light, light, light, 1.0f};
    });
}

RgbaImage Numeral(int size, int number, float height, bool glow)
{
    std::vector<Stroke> strokes;
    float width = 0.0f;
    for (const char* glyph = kNumerals[(number - 1) % 12]; *glyph; ++glyph)
        width += AddGlyph(*glyph, width, strokes) + 0.12f;
    width -= 0.12f;
    const float scale = 2.0f * height;
    return Draw(size, size, [&](float x, float y) {
        const float emX = x / scale + width * 0.5f;
        const float emY = y / scale + 0.5f;
        float distance = 10.0f;
        for (const Stroke& stroke : strokes)
            distance = std::min(distance, DistanceToStroke(emX, emY, stroke));
        const float value = glow ? std::exp(-(distance * distance) / 0.035f)
                                 : Clamp01((0.075f - distance) / 0.025f + 0.5f);
        return std::array<float, 4>{value, value, value, 1.0f};
    });
}

RgbaImage Glow(int size, const Colour& colour)
{
    return Draw(size, size, [&colour](float x, float y) {
        const float flicker = 0.55f + 0.45f * Fractal(x, y, 4);
        return Opaque(colour, flicker);
    });
}

RgbaImage Globe(int size)
{
    return Draw(size, size, [](float x, float y) {
        const float land = Fractal(x, y, 4);
        const float light = 0.6f + 0.4f * Sheen(x, y);
        if (land > 0.55f)
            return Opaque({0.35f, 0.55f, 0.25f}, light * (0.8f + 0.4f * (land - 0.55f)));
        return Opaque({0.12f, 0.3f, 0.62f}, light * (0.8f + 0.3f * land));
    });
}

RgbaImage Glint(int size)
{
    return Draw(size, size, [](float x, float y) {
        const float radius = std::sqrt(x * x + y * y);
        const float core = std::exp(-radius * radius * 18.0f);
        const float rays = std::exp(-std::fabs(x) * 30.0f) * std::exp(-std::fabs(y) * 3.0f) +
                           std::exp(-std::fabs(y) * 30.0f) * std::exp(-std::fabs(x) * 3.0f);
        const float alpha = Clamp01(core + rays * 0.6f);
        return std::array<float, 4>{1.0f, 0.95f, 0.85f, alpha};
    });
}

RgbaImage Flat(int size, const Colour& colour)
{
    return Draw(size, size, [&colour](float, float) { return Opaque(colour, 1.0f); });
}

namespace
{
// 1 inside a stroke of the half width, fading over a pixel's size at the edge.
float Cover(float distance, float halfWidth, float pixel)
{
    return Clamp01((halfWidth - distance) / pixel + 0.5f);
}
}

RgbaImage DigitStrip(int width, int height, float thickness, float slant, float ghost)
{
    const float cellWidth = 2.0f / 10.0f;
    // A segment's gap at each end, so that the segments stand apart.
    const float gap = thickness * 0.6f;
    const float pixel = 2.0f / static_cast<float>(height) * 1.1f;
    return Draw(width, height, [=](float x, float y) -> std::array<float, 4> {
        const float shifted = (x + 1.0f) / cellWidth;
        const int digit = std::min(9, static_cast<int>(shifted));
        // The cell's box: 1.4 wide, 2.2 high, the figure leaning with the slant.
        const float boxY = y * 1.1f;
        const float boxX = (shifted - static_cast<float>(digit) - 0.5f) * 1.4f * (static_cast<float>(width) / 10.0f) /
                               (static_cast<float>(height) / 1.1f) -
                           boxY * slant;
        float lit = 0.0f;
        float off = 0.0f;
        for (int segment = 0; segment < 7; ++segment)
        {
            const SevenSegments::Segment& s = SevenSegments::Segments()[static_cast<size_t>(segment)];
            const float length = std::hypot(s.to[0] - s.from[0], s.to[1] - s.from[1]);
            const float ux = (s.to[0] - s.from[0]) / length * gap;
            const float uy = (s.to[1] - s.from[1]) / length * gap;
            const float cover = Cover(DistanceToStroke(boxX, boxY, {s.from[0] + ux, s.from[1] + uy, s.to[0] - ux,
                                                                   s.to[1] - uy}),
                                      thickness * 0.5f, pixel);
            float& layer = SevenSegments::Lit(digit, segment) ? lit : off;
            layer = std::max(layer, cover);
        }
        return {1.0f, 1.0f, 1.0f, std::max(lit, off * ghost)};
    });
}


RgbaImage Colon(int size)
{
    const float pixel = 2.0f / static_cast<float>(size);
    return Draw(size, size, [pixel](float x, float y) -> std::array<float, 4> {
        const float cover = std::max(Cover(std::hypot(x, y - 0.45f), 0.2f, pixel),
                                     Cover(std::hypot(x, y + 0.45f), 0.2f, pixel));
        return {1.0f, 1.0f, 1.0f, cover};
    });
}

RgbaImage Panel(int size, const Colour& top, const Colour& bottom, const Colour& rim, float rimWidth)
{
    return Draw(size, size, [=](float x, float y) -> std::array<float, 4> {
        const float edge = 1.0f - std::max(std::abs(x), std::abs(y));
        if (edge < rimWidth)
        {
            // The rim is lit from above: its upper half lighter.
            const float light = y > -x ? 1.15f : 0.75f;
            return Opaque({rim[0] * light, rim[1] * light, rim[2] * light}, 1.0f);
        }
        const float t = (y + 1.0f) * 0.5f;
        return Opaque({bottom[0] + (top[0] - bottom[0]) * t, bottom[1] + (top[1] - bottom[1]) * t,
                       bottom[2] + (top[2] - bottom[2]) * t},
                      1.0f);
    });
}

bool WritePicture(const std::string& folder, const std::string& name, const RgbaImage& image)
{
    return WritePng(folder + "/Textures/" + name, image);
}
}

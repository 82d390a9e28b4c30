#include "KitTextures.h"

#include <algorithm>
#include <cmath>

namespace KitTextures
{
namespace
{
const float kPi = 3.14159265f;

float Hash(int x, int y, int seed)
{
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                 static_cast<uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xFFFF) / 65535.0f;
}

// Smooth noise of a period in cells, repeating over the picture.
float Noise(float x, float y, int period, int seed)
{
    const int x0 = static_cast<int>(std::floor(x));
    const int y0 = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(x0);
    const float fy = y - static_cast<float>(y0);
    const auto at = [&](int i, int j) {
        return Hash(((i % period) + period) % period, ((j % period) + period) % period, seed);
    };
    const float sx = fx * fx * (3 - 2 * fx);
    const float sy = fy * fy * (3 - 2 * fy);
    const float top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
    const float bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
    return top + (bottom - top) * sy;
}

// Noise of several octaves over the picture (u, v in 0..1), in 0..1.
float Fractal(float u, float v, int cells, int seed, int octaves = 4)
{
    float sum = 0.0f;
    float weight = 0.5f;
    float total = 0.0f;
    for (int octave = 0; octave < octaves; ++octave)
    {
        const int period = cells << octave;
        sum += weight * Noise(u * static_cast<float>(period), v * static_cast<float>(period), period, seed + octave);
        total += weight;
        weight *= 0.5f;
    }
    return sum / total;
}

float Channel(uint32_t colour, int shift)
{
    return static_cast<float>((colour >> shift) & 0xFF) / 255.0f;
}

// The colour scaled by a shade.
void PutShaded(RgbaImage& image, int x, int y, uint32_t colour, float shade, float a = 1.0f)
{
    PutPixel(image, x, y, Channel(colour, 16) * shade, Channel(colour, 8) * shade, Channel(colour, 0) * shade, a);
}
}

RgbaImage Bricks(int size, uint32_t brick, uint32_t mortar, int rows)
{
    RgbaImage image = BlankImage(size, size, 255);
    const float rowHeight = static_cast<float>(size) / static_cast<float>(rows);
    const float brickWidth = rowHeight * 2.0f;
    for (int y = 0; y < size; ++y)
    {
        const int row = static_cast<int>(static_cast<float>(y) / rowHeight);
        const float inRow = std::fmod(static_cast<float>(y), rowHeight);
        for (int x = 0; x < size; ++x)
        {
            const float shifted = static_cast<float>(x) + (row % 2) * brickWidth * 0.5f;
            const int column = static_cast<int>(shifted / brickWidth);
            const float inBrick = std::fmod(shifted, brickWidth);
            const float u = static_cast<float>(x) / static_cast<float>(size);
            const float v = static_cast<float>(y) / static_cast<float>(size);
            const float grain = Fractal(u, v, 8, 11);
            if (inRow < rowHeight * 0.12f || inBrick < rowHeight * 0.12f)
                PutShaded(image, x, y, mortar, 0.8f + 0.3f * grain);
            else
                PutShaded(image, x, y, brick, 0.65f + 0.25f * Hash(column, row, 5) + 0.3f * grain);
        }
    }
    return image;
}

RgbaImage Stones(int size, uint32_t stone, uint32_t mortar)
{
    RgbaImage image = BlankImage(size, size, 255);
    const int cells = 5;
    for (int y = 0; y < size; ++y)
    {
        for (int x = 0; x < size; ++x)
        {
            const float u = static_cast<float>(x) / static_cast<float>(size) * cells;
            const float v = static_cast<float>(y) / static_cast<float>(size) * cells;
            // The two nearest stone centres of a jittered grid; mortar where they are about as near.
            float nearest = 10.0f;
            float second = 10.0f;
            int owner = 0;
            for (int j = -1; j <= 1; ++j)
            {
                for (int i = -1; i <= 1; ++i)
                {
                    const int cx = static_cast<int>(std::floor(u)) + i;
                    const int cy = static_cast<int>(std::floor(v)) + j;
                    const int wx = ((cx % cells) + cells) % cells;
                    const int wy = ((cy % cells) + cells) % cells;
                    const float px = static_cast<float>(cx) + 0.2f + 0.6f * Hash(wx, wy, 1);
                    const float py = static_cast<float>(cy) + 0.2f + 0.6f * Hash(wx, wy, 2);
                    const float d = std::hypot(u - px, v - py);
                    if (d < nearest)
                    {
                        second = nearest;
                        nearest = d;
                        owner = wx * 31 + wy;
                    }
                    else if (d < second)
                    {
                        second = d;
                    }
                }
            }
            const float grain = Fractal(u / cells, v / cells, 8, 21);
            if (second - nearest < 0.08f)
                PutShaded(image, x, y, mortar, 0.7f + 0.3f * grain);
            else
                PutShaded(image, x, y, stone,
                          0.6f + 0.3f * Hash(owner, 3, 4) + 0.25f * grain - 0.25f * nearest);
        }
    }
    return image;
}

RgbaImage Tiles(int size, uint32_t tile, uint32_t grout, int count)
{
    RgbaImage image = BlankImage(size, size, 255);
    const float cell = static_cast<float>(size) / static_cast<float>(count);
    for (int y = 0; y < size; ++y)
    {
        for (int x = 0; x < size; ++x)
        {
            const float cx = std::fmod(static_cast<float>(x), cell) / cell;
            const float cy = std::fmod(static_cast<float>(y), cell) / cell;
            const float u = static_cast<float>(x) / static_cast<float>(size);
            const float v = static_cast<float>(y) / static_cast<float>(size);
            if (cx < 0.06f || cy < 0.06f)
            {
                PutShaded(image, x, y, grout, 0.9f);
                continue;
            }
            // A glaze lighter towards one corner, with a bevel at the rim.
            const float glaze = 0.75f + 0.3f * (1.0f - cx) * (1.0f - cy) + 0.1f * Fractal(u, v, 4, 31);
            const float bevel = (cx < 0.12f || cy < 0.12f) ? 1.2f : (cx > 0.94f || cy > 0.94f) ? 0.7f : 1.0f;
            PutShaded(image, x, y, tile, glaze * bevel);
        }
    }
    return image;
}

RgbaImage Grained(int size, uint32_t colour, float grain)
{
    RgbaImage image = BlankImage(size, size, 255);
    for (int y = 0; y < size; ++y)
    {
        for (int x = 0; x < size; ++x)
        {
            const float u = static_cast<float>(x) / static_cast<float>(size);
            const float v = static_cast<float>(y) / static_cast<float>(size);
            const float rings = 0.5f + 0.5f * std::sin((u * 6.0f + Fractal(u, v, 4, 41) * 3.0f) * 2.0f * kPi);
            const float shade = 0.7f + 0.25f * Fractal(u, v, 8, 43) + grain * 0.3f * rings;
            PutShaded(image, x, y, colour, shade);
        }
    }
    return image;
}

RgbaImage Charcoal(int size, float cracks, int seed)
{
    RgbaImage image = BlankImage(size, size, 255);
    for (int y = 0; y < size; ++y)
    {
        for (int x = 0; x < size; ++x)
        {
            const float u = static_cast<float>(x) / static_cast<float>(size);
            const float v = static_cast<float>(y) / static_cast<float>(size);
            // Charred bark in blocks: the cracks run between them.
            const float ridge = std::fabs(Fractal(u, v, 4, seed) - 0.5f) * 2.0f;
            const float across = std::fabs(std::sin((v * 8.0f + Fractal(u, v, 2, seed + 7)) * kPi));
            const float crack = std::min(ridge, across * 0.8f);
            const float open = std::clamp((cracks * 0.25f - crack) / 0.12f, 0.0f, 1.0f);
            const float shade = 0.12f + 0.18f * Fractal(u, v, 8, seed + 3);
            PutPixel(image, x, y, shade * 1.1f, shade * 0.9f, shade * 0.8f, 1.0f - open);
        }
    }
    return image;
}

RgbaImage Lava(int size)
{
    RgbaImage image = BlankImage(size, size, 255);
    for (int y = 0; y < size; ++y)
    {
        for (int x = 0; x < size; ++x)
        {
            const float u = static_cast<float>(x) / static_cast<float>(size);
            const float v = static_cast<float>(y) / static_cast<float>(size);
            const float heat = Fractal(u, v, 4, 51) * 0.7f + Fractal(u, v, 16, 57, 2) * 0.3f;
            const float t = std::clamp((heat - 0.3f) / 0.5f, 0.0f, 1.0f);
            PutPixel(image, x, y, 0.55f + 0.45f * t, 0.12f + 0.65f * t * t, 0.02f + 0.3f * t * t * t);
        }
    }
    return image;
}

RgbaImage Screen(int size, int pattern)
{
    RgbaImage image = BlankImage(size, size, 255);
    for (int y = 0; y < size; ++y)
    {
        for (int x = 0; x < size; ++x)
        {
            const float u = static_cast<float>(x) / static_cast<float>(size);
            const float v = static_cast<float>(y) / static_cast<float>(size);
            bool bar = v < 0.08f || v > 0.92f || u < 0.03f || u > 0.97f;
            if (pattern == 1)
                bar = bar || std::fmod(u * 12.0f, 1.0f) < 0.22f;
            else if (pattern == 2)
                bar = bar || std::fabs(std::fmod(u * 24.0f + v * 12.0f, 1.0f) - 0.5f) > 0.42f ||
                      std::fabs(std::fmod(u * 24.0f - v * 12.0f + 100.0f, 1.0f) - 0.5f) > 0.42f;
            else
                bar = bar || std::fmod(u * 8.0f, 1.0f) < 0.12f ||
                      std::fabs(std::hypot(std::fmod(u * 8.0f, 1.0f) - 0.5f, (v - 0.62f) * 2.0f) - 0.42f) < 0.06f;
            PutPixel(image, x, y, 1.0f, 1.0f, 1.0f, bar ? 1.0f : 0.0f);
        }
    }
    return image;
}

RgbaImage Flame(int frame, bool wide)
{
    const int width = 64;
    const int height = 128;
    RgbaImage image = BlankImage(width, height, 255);
    const float sway = 0.07f * std::sin(static_cast<float>(frame) * 1.7f + (wide ? 1.0f : 0.0f));
    for (int y = 0; y < height; ++y)
    {
        // up: 0 at the base (bottom row), 1 at the top.
        const float up = 1.0f - static_cast<float>(y) / static_cast<float>(height - 1);
        for (int x = 0; x < width; ++x)
        {
            const float across = static_cast<float>(x) / static_cast<float>(width - 1) * 2.0f - 1.0f;
            const float flicker = Fractal(static_cast<float>(x) / width, up * 0.5f + frame * 0.25f, 4, 61 + frame, 3);
            const float centre = sway * up * up + (flicker - 0.5f) * 0.25f * up;
            const float widthAt = (wide ? 0.95f : 0.75f) * std::sqrt(std::max(0.0f, 1.0f - up)) *
                                  std::min(1.0f, up * 6.0f + 0.35f);
            const float d = std::fabs(across - centre) / std::max(widthAt, 0.01f);
            const float heat = std::clamp((1.0f - d) * (1.15f - up) * (0.75f + 0.5f * flicker), 0.0f, 1.0f);
            PutPixel(image, x, y, 0.6f + 0.4f * std::sqrt(heat), 0.15f + 0.85f * heat, 0.05f + 0.6f * heat * heat * heat,
                std::min(1.0f, heat * 1.6f));
        }
    }
    return image;
}

RgbaImage Glow(int size, uint32_t colour, float sharpness)
{
    RgbaImage image = BlankImage(size, size, 255);
    for (int y = 0; y < size; ++y)
    {
        for (int x = 0; x < size; ++x)
        {
            const float dx = (static_cast<float>(x) + 0.5f) / static_cast<float>(size) * 2.0f - 1.0f;
            const float dy = (static_cast<float>(y) + 0.5f) / static_cast<float>(size) * 2.0f - 1.0f;
            const float fall = std::pow(std::clamp(1.0f - std::hypot(dx, dy), 0.0f, 1.0f), sharpness);
            PutPixel(image, x, y, Channel(colour, 16), Channel(colour, 8), Channel(colour, 0), fall);
        }
    }
    return image;
}
}

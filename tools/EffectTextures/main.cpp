// Draws the scene effects' textures into the folder given on the command line.

#include <ImageFiles.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

namespace
{
uint8_t Byte(float value)
{
    return static_cast<uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Each pixel from a function of its centre in [0, 1] x [0, 1] giving red, green, blue, alpha.
RgbaImage Draw(int width, int height, const std::function<void(float, float, float*)>& shade)
{
    RgbaImage image{width, height, {}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            float rgba[4];
            shade((static_cast<float>(x) + 0.5f) / static_cast<float>(width),
                  (static_cast<float>(y) + 0.5f) / static_cast<float>(height), rgba);
            for (float value : rgba)
                image.pixels.push_back(Byte(value));
        }
    return image;
}

// 1 at the centre of a cell of radius 0.5 falling smoothly to 0 at its rim.
float Disc(float u, float v, float sharpness)
{
    const float r = std::min(1.0f, 2.0f * std::hypot(u - 0.5f, v - 0.5f));
    return std::pow(1.0f - r * r, sharpness);
}

// Four flakes in a 2 x 2 atlas: a soft dot, a sharper dot, a six-armed star and a ring.
RgbaImage SnowFlakes()
{
    return Draw(128, 128, [](float u, float v, float* rgba) {
        const int cell = (u >= 0.5f ? 2 : 0) + (v >= 0.5f ? 1 : 0);
        const float cu = std::fmod(u, 0.5f) * 2.0f;
        const float cv = std::fmod(v, 0.5f) * 2.0f;
        float alpha = Disc(cu, cv, 1.0f + static_cast<float>(cell));
        if (cell == 2)
            alpha *= 0.6f + 0.4f * std::fabs(std::cos(3.0f * std::atan2(cv - 0.5f, cu - 0.5f)));
        rgba[0] = rgba[1] = rgba[2] = 1.0f;
        rgba[3] = alpha;
    });
}

// Snow tints over the scene from one side to the other.
RgbaImage SnowColours(float r, float g, float b)
{
    return Draw(32, 32, [=](float u, float v, float* rgba) {
        const float light = 0.7f + 0.3f * u;
        rgba[0] = r * light;
        rgba[1] = g * light;
        rgba[2] = b * (0.8f + 0.2f * v);
        rgba[3] = 1.0f;
    });
}

RgbaImage WaterDrop()
{
    return Draw(32, 32, [](float u, float v, float* rgba) {
        rgba[0] = 0.85f;
        rgba[1] = 0.93f;
        rgba[2] = 1.0f;
        rgba[3] = Disc(u, v, 2.0f);
    });
}

// A warm lamp: a bright core in a wide glow.
RgbaImage Led()
{
    return Draw(32, 32, [](float u, float v, float* rgba) {
        const float core = Disc(u, v, 8.0f);
        rgba[0] = 1.0f;
        rgba[1] = 0.85f + 0.15f * core;
        rgba[2] = 0.5f + 0.5f * core;
        rgba[3] = std::max(core, 0.6f * Disc(u, v, 2.0f));
    });
}
}

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: EffectTextures <folder>\n");
        return 2;
    }
    const std::string folder = std::string(argv[1]) + "/";
    const bool written = WriteTarga(folder + "SnowParticle.tga", SnowFlakes()) &&
                         WriteTarga(folder + "Snowcolors01.tga", SnowColours(1.0f, 1.0f, 1.0f)) &&
                         WriteTarga(folder + "Snowcolors02.tga", SnowColours(0.8f, 0.9f, 1.0f)) &&
                         WriteTarga(folder + "Snowcolors03.tga", SnowColours(1.0f, 0.95f, 0.85f)) &&
                         WriteTarga(folder + "WaterParticle.tga", WaterDrop()) &&
                         WritePng(folder + "Led01.png", Led());
    if (!written)
    {
        std::fprintf(stderr, "EffectTextures: can't write into %s\n", argv[1]);
        return 1;
    }
    return 0;
}

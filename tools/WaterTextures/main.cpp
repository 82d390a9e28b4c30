// Writes the water textures into a folder: "bump.dds", a tiling normal map
// of crossing waves (the normal's x, y, z mapped to 0..255), and
// "EnvironmentWater.dds", a cube map of a sky over a dark ground for a Z-up
// scene.
#include <DdsWriter.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace
{
constexpr float kPi = 3.14159265f;

uint8_t Byte(float unit)
{
    return static_cast<uint8_t>(std::clamp(unit, 0.0f, 1.0f) * 255.0f + 0.5f);
}

std::vector<uint8_t> BumpMap(uint32_t side)
{
    // Whole wave counts across the side, so that the map tiles.
    const float waves[][3] = {{3, 1, 0.5f}, {-2, 4, 0.3f}, {5, -3, 0.2f}, {1, 7, 0.15f}};
    std::vector<uint8_t> rgba;
    for (uint32_t y = 0; y < side; ++y)
    {
        for (uint32_t x = 0; x < side; ++x)
        {
            float dx = 0.0f;
            float dy = 0.0f;
            for (const auto& wave : waves)
            {
                const float phase = 2.0f * kPi * (wave[0] * x + wave[1] * y) / side;
                dx += wave[2] * wave[0] * std::cos(phase) * 0.1f;
                dy += wave[2] * wave[1] * std::cos(phase) * 0.1f;
            }
            const float length = std::sqrt(dx * dx + dy * dy + 1.0f);
            rgba.insert(rgba.end(), {Byte(-dx / length * 0.5f + 0.5f), Byte(-dy / length * 0.5f + 0.5f),
                                     Byte(1.0f / length * 0.5f + 0.5f), 255});
        }
    }
    return rgba;
}

// The direction of a cube-map texel (GL face layout) in the Z-up world.
void FaceDirection(int face, float s, float t, float out[3])
{
    const float table[6][3] = {{1, -t, -s}, {-1, -t, s}, {s, 1, t}, {s, -1, -t}, {s, -t, 1}, {-s, -t, -1}};
    const float length = std::sqrt(1.0f + s * s + t * t);
    for (int i = 0; i < 3; ++i)
        out[i] = table[face][i] / length;
}

std::vector<std::vector<uint8_t>> Environment(uint32_t side)
{
    std::vector<std::vector<uint8_t>> faces(6);
    for (int face = 0; face < 6; ++face)
    {
        for (uint32_t y = 0; y < side; ++y)
        {
            for (uint32_t x = 0; x < side; ++x)
            {
                float d[3];
                FaceDirection(face, (x + 0.5f) / side * 2.0f - 1.0f, (y + 0.5f) / side * 2.0f - 1.0f, d);
                const float up = d[2];
                float r = 0.18f, g = 0.22f, b = 0.16f;
                if (up >= 0.0f)
                {
                    r = 0.75f + (0.25f - 0.75f) * up;
                    g = 0.85f + (0.45f - 0.85f) * up;
                    b = 0.95f + (0.80f - 0.95f) * up;
                }
                faces[face].insert(faces[face].end(), {Byte(r), Byte(g), Byte(b), 255});
            }
        }
    }
    return faces;
}
}

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: WaterTextures <folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    const uint32_t bumpSide = 256;
    const uint32_t cubeSide = 64;
    if (!DdsWriter::Write2D(folder + "/bump.dds", bumpSide, bumpSide, BumpMap(bumpSide)) ||
        !DdsWriter::WriteCube(folder + "/EnvironmentWater.dds", cubeSide, Environment(cubeSide)))
    {
        std::fprintf(stderr, "WaterTextures: can't write into %s\n", folder.c_str());
        return 1;
    }
    return 0;
}

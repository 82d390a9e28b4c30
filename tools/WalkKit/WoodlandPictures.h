#pragma once

#include <ImageFiles.h>

#include <array>
#include <string>

// The pictures of the woodland pieces (WoodlandPieces::AddMaterials names
// them), written into a kit's "Textures" folder: grass, path, water, bark,
// autumn oak leaves, bush, distant hills, lamp, halo, mist, leaf, sun ray,
// bullfinch, squirrel, deer, heather and the evening sky.
namespace WoodlandPictures
{
bool Write(const std::string& folder);
}

// What the kits paint their pictures with.
namespace WoodlandPictures
{
using Rgba = std::array<float, 4>;

// A picture filled by colour(u, v) (red, green, blue, alpha in 0..1), u and v in 0..1 across and down.
template <class Colour>
RgbaImage Painted(int width, int height, Colour colour)
{
    RgbaImage image = BlankImage(width, height, 255);
    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            const Rgba c = colour(static_cast<float>(x) / static_cast<float>(width),
                                  static_cast<float>(y) / static_cast<float>(height));
            PutPixel(image, x, y, c[0], c[1], c[2], c[3]);
        }
    }
    return image;
}

// A small repeatable noise in 0..1.
float Grain(float u, float v);
// A smooth noise in 0..1 over a lattice of cells × cells across the picture, repeating at its edges.
float SmoothGrain(float u, float v, int cells);

// A soft round spot: 1 at the centre, 0 at the edge of the picture.
float Spot(float u, float v);
// A glow picture of that colour, bright at its middle and clear at its rim (halos, steam, fireflies).
RgbaImage Glow(int size, float r, float g, float b);
// Four such glows, one in each quarter: a particle picture whatever quarter
// of it a particle draws.
RgbaImage GlowAtlas(int size, float r, float g, float b);

// Frame f of frames of a candle flame's flipbook: a teardrop that leans and
// stretches a little from frame to frame.
Rgba FlameFrame(int f, int frames, float u, float v);
}

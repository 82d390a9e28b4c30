#pragma once

#include <ImageFiles.h>

#include <cstdint>

// The fireside's pictures, drawn from value noise: the surround's walls and
// stones, the wood, the embers and their cracks, the lava, the flame frames
// and the particles. Every one repeats seamlessly where it is tiled.
namespace KitTextures
{
// Rows of bricks in mortar; colours as 0xRRGGBB.
RgbaImage Bricks(int size, uint32_t brick, uint32_t mortar, int rows);
// Irregular stones in mortar.
RgbaImage Stones(int size, uint32_t stone, uint32_t mortar);
// Square tiles with a glaze.
RgbaImage Tiles(int size, uint32_t tile, uint32_t grout, int count);
// Grained wood, or metal with a faint sheen (grain 0).
RgbaImage Grained(int size, uint32_t colour, float grain);
// Charred wood whose alpha falls where it cracks (the lava shows there).
RgbaImage Charcoal(int size, float cracks, int seed);
// Molten, moving orange and yellow.
RgbaImage Lava(int size);
// A fire screen's pattern: alpha 255 on its bars, 0 between them (1 bars, 2 mesh, 3 scrolls).
RgbaImage Screen(int size, int pattern);
// A flame, frame of four; wide for the big flames.
RgbaImage Flame(int frame, bool wide);
// A soft round glow of the colour, alpha falling to the rim.
RgbaImage Glow(int size, uint32_t colour, float sharpness);
}

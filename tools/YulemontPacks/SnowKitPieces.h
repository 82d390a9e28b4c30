#pragma once

#include <ImageFiles.h>
#include <QuadMesh.h>

#include <array>
#include <string>
#include <vector>

class SceneFileBuilder;

// What the villages' kit writers draw alike: pictures by formula, the clock
// dial, the waving flag, the villager's hand at the door, the walkers' field
// with its surface file, the night sky and the walkers' step to and fro along
// their ways.
namespace SnowKitPieces
{
using Rgba = std::array<float, 4>;

// A small repeatable grain in 0..1.
float Grain(float u, float v);

// A picture filled by colour(u, v), u and v in 0..1 of each side; a ".tga"
// name writes Targa, any other PNG.
template <class Colour>
bool Picture(const std::string& path, int width, int height, Colour colour)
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
    return path.size() > 4 && path.substr(path.size() - 4) == ".tga" ? WriteTarga(path, image) : WritePng(path, image);
}

// A clock's dial: a cream face with twelve dark ticks and a dark rim.
bool WriteClockFace(const std::string& path);

// A flag on its pole standing at (x, y): the pole "Flagpole01" ("Post 01")
// and the cloth "Flag01" ("Flag 01"), whose morph "Animation" bends the free
// edge back by bend per unit of length and straightens it again.
void AddWavingFlag(SceneFileBuilder& builder, float x, float y, float bend);

// Where the first villager's right hand stands at a frame of its animation.
struct HandKey
{
    int frame;
    float y;
    float z;
};

// The first villager's right hand "Unit_m01_Bip01 R Hand" on "Unit01_Dummy",
// keyed at 30 frames a second and played over frames 0..lastFrame.
void AddDoorHand(SceneFileBuilder& builder, const std::vector<HandKey>& keys, int lastFrame);

// The walkers' flat field: columns x rows square cells from (left, bottom).
struct WalkGrid
{
    float left;
    float bottom;
    float cell;
    int columns;
    int rows;
};

QuadMesh WalkField(const WalkGrid& grid);

// The field's surface file: a flat grid tied to the field's mesh by its hash.
bool WriteWalkSurface(const std::string& path, const WalkGrid& grid);

// The night over a village: a box of the given half side seen from inside,
// in material wearing picture, drawn behind everything.
bool WriteNightSky(const std::string& path, const std::string& material, const std::string& picture, float halfSide);

// The Lua step of a unit going to and fro between the ends of its entry in
// the script's Ways table ({unit =, from =, to =, ...}).
extern const char* const kToAndFroWalk;

// The script's InitLuaEventManager: the door "Door01" swings open and shut
// and the first villager's hand lifts the keys and knocks, over and over;
// their animations carry the door, key and knocking sounds.
extern const char* const kPlayDoorAndHand;
}

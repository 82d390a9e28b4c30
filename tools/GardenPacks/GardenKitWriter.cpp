#include "GardenKitWriter.h"

#include <DdsWriter.h>
#include <FrameworkPackWriter.h>
#include <ImageFiles.h>
#include <LightPlacementWriter.h>
#include <QuadMesh.h>
#include <SceneFileBuilder.h>
#include <ShapeMesh.h>
#include <ShapePieces.h>
#include <WoodlandPieces.h>
#include <KitSounds.h>
#include <StarCatalogueWriter.h>
#include <StarTextureWriter.h>
#include <StarrySkySceneWriter.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

namespace
{
using F = SceneFileBuilder;
using Colour = std::array<float, 3>;
using GardenKit::kPondCentreY;
using GardenKit::kPondLevel;

constexpr float kGround = -800.0f;
constexpr float kPondHalfX = 4200.0f;
constexpr float kPondHalfY = 2400.0f;
constexpr float kPondBed = -1500.0f;

// A node frame scaled per axis and moved.
F::Matrix Scaled(float sx, float sy, float sz, float x, float y, float z)
{
    return {sx, 0, 0, 0, 0, sy, 0, 0, 0, 0, sz, 0, x, y, z, 1};
}

// A cheap repeatable noise in [0, 1) for the pictures.
float Hash(int x, int y, int salt)
{
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                 static_cast<uint32_t>(salt) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xFFFF) / 65536.0f;
}

// Noise that varies smoothly between the whole-numbered points of (x, y), each with a value of Hash; it repeats
// every 8 along x.
float SmoothNoise(float x, float y, int salt)
{
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    const auto at = [salt](int ix, int iy) { return Hash(((ix % 8) + 8) % 8, iy, salt); };
    const float sx = fx * fx * (3.0f - 2.0f * fx), sy = fy * fy * (3.0f - 2.0f * fy);
    const float top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
    const float bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
    return top + (bottom - top) * sy;
}

// A picture whose pixel colour the function gives for (u, v) in [0, 1).
RgbaImage Paint(int size, const std::function<std::array<float, 4>(float, float, int, int)>& colour)
{
    RgbaImage image = BlankImage(size, size, 0);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
        {
            const std::array<float, 4> c = colour((x + 0.5f) / size, (y + 0.5f) / size, x, y);
            PutPixel(image, x, y, c[0], c[1], c[2], c[3]);
        }
    return image;
}

// A base colour speckled by noise of that strength.
RgbaImage Speckled(const Colour& base, float strength, int salt)
{
    return Paint(64, [&](float, float, int x, int y) {
        const float n = 1.0f + (Hash(x, y, salt) - 0.5f) * 2.0f * strength;
        return std::array<float, 4>{base[0] * n, base[1] * n, base[2] * n, 1.0f};
    });
}

struct Picture
{
    const char* file;
    RgbaImage image;
};

std::vector<Picture> Pictures()
{
    std::vector<Picture> pictures;
    pictures.push_back({"Grass.png", Speckled({0.30f, 0.55f, 0.20f}, 0.25f, 1)});
    pictures.push_back({"Stone.png", Speckled({0.52f, 0.50f, 0.47f}, 0.3f, 2)});
    pictures.push_back({"PondBed.png", Speckled({0.35f, 0.30f, 0.20f}, 0.3f, 3)});
    pictures.push_back({"Water.png", Speckled({0.15f, 0.35f, 0.45f}, 0.1f, 4)});
    // Gentle ripples as a normal map: x and y slopes around a flat blue.
    pictures.push_back({"WaterBump.png", Paint(64, [](float u, float v, int, int) {
                            const float sx = 0.5f + 0.2f * std::sin(u * 6.2831853f * 4.0f + v * 3.0f);
                            const float sy = 0.5f + 0.2f * std::cos(v * 6.2831853f * 3.0f + u * 2.0f);
                            return std::array<float, 4>{sx, sy, 1.0f, 1.0f};
                        })});
    pictures.push_back({"Foam.png", Paint(64, [](float, float, int x, int y) {
                            const float n = Hash(x, y, 5);
                            return std::array<float, 4>{0.95f, 0.97f, 1.0f, 0.35f + 0.6f * n};
                        })});
    // Red lacquered posts between white plaster.
    pictures.push_back({"PagodaWall.png", Paint(64, [](float u, float, int, int) {
                            const bool post = std::fmod(u * 4.0f, 1.0f) < 0.2f;
                            return post ? std::array<float, 4>{0.70f, 0.12f, 0.08f, 1.0f}
                                        : std::array<float, 4>{0.92f, 0.88f, 0.80f, 1.0f};
                        })});
    // Dark tiles in rows, the eaves' edge scalloped (alpha cut at 127).
    pictures.push_back({"PagodaRoof.png", Paint(64, [](float u, float v, int, int) {
                            const float row = std::fmod(v * 8.0f, 1.0f);
                            const float shade = 0.22f + 0.1f * row;
                            const float edge = 0.92f + 0.06f * std::sin(u * 6.2831853f * 8.0f);
                            return std::array<float, 4>{shade, shade * 1.05f, shade * 1.2f, v < edge ? 1.0f : 0.0f};
                        })});
    pictures.push_back({"Maple.png", Speckled({0.80f, 0.32f, 0.10f}, 0.35f, 10)});
    // A maple leaf's outline, cut out by alpha.
    pictures.push_back({"Leaf.png", Paint(32, [](float u, float v, int, int) {
                            const float x = u * 2.0f - 1.0f, y = v * 2.0f - 1.0f;
                            const float r = std::sqrt(x * x + y * y);
                            const float lobes = 0.75f + 0.2f * std::cos(std::atan2(y, x) * 5.0f);
                            return std::array<float, 4>{0.85f, 0.30f + 0.2f * u, 0.08f, r < lobes ? 1.0f : 0.0f};
                        })});
    // Fallen leaves from red to gold scattered over the ground, one to a cell of a grid; between them the
    // picture is cut away.
    pictures.push_back({"LeafCarpet.png", Paint(128, [](float u, float v, int, int) {
                            constexpr float kCells = 12.0f;
                            const int cx = static_cast<int>(u * kCells), cy = static_cast<int>(v * kCells);
                            const float x = (u * kCells - cx - 0.3f - 0.4f * Hash(cx, cy, 31)) / 0.4f;
                            const float y = (v * kCells - cy - 0.3f - 0.4f * Hash(cx, cy, 32)) / 0.4f;
                            const float lobes = 0.75f + 0.2f * std::cos(std::atan2(y, x) * 5.0f);
                            const float tone = Hash(cx, cy, 33);
                            return std::array<float, 4>{0.85f - 0.15f * tone, 0.2f + 0.5f * tone, 0.06f,
                                                        std::sqrt(x * x + y * y) < lobes ? 1.0f : 0.0f};
                        })});
    // The winter sun: a white-gold disc in a glow that fades out at the picture's rim.
    pictures.push_back({"Sun.png", Paint(64, [](float u, float v, int, int) {
                            const float r = std::sqrt((u - 0.5f) * (u - 0.5f) + (v - 0.5f) * (v - 0.5f)) * 2.0f;
                            if (r < 0.3f)
                                return std::array<float, 4>{1.0f, 0.98f, 0.9f, 1.0f};
                            const float glow = std::clamp((1.0f - r) / 0.7f, 0.0f, 1.0f);
                            return std::array<float, 4>{1.0f, 0.92f, 0.75f, 0.85f * glow * glow};
                        })});
    // Lit snow; its alpha lets a little of the sky (the environment map) into it.
    pictures.push_back({"Snow.png", Paint(64, [](float, float, int x, int y) {
                            const float n = 1.0f + (Hash(x, y, 11) - 0.5f) * 0.1f;
                            return std::array<float, 4>{0.93f * n, 0.95f * n, 1.0f * n, 0.2f};
                        })});
    pictures.push_back({"SnowLight.png", Speckled({1.0f, 1.0f, 1.0f}, 0.0f, 12)});
    // Fine grains for the glitter: small random slopes (the lawn stretches
    // the picture far, where steep ones would streak the snow).
    pictures.push_back({"SnowBump.png", Paint(64, [](float, float, int x, int y) {
                            return std::array<float, 4>{0.5f + (Hash(x, y, 13) - 0.5f) * 0.2f,
                                                        0.5f + (Hash(x, y, 14) - 0.5f) * 0.2f, 1.0f, 1.0f};
                        })});
    // The sky round the garden, from the top of a side of the sky box (v 0)
    // down to its horizon (v 0.5): deep blue overhead, pale at the horizon,
    // and below it the haze in which the far ground fades.
    // Soft clouds drift in the upper part, so that a turning sky shows.
    pictures.push_back({"Sky.png", Paint(128, [](float u, float v, int, int) {
                            const float up = std::clamp(1.0f - 2.0f * v, 0.0f, 1.0f);
                            const float t = std::sqrt(up);
                            const float cloud = std::clamp((SmoothNoise(u * 8.0f, v * 10.0f, 21) - 0.55f) * 3.0f, 0.0f, 1.0f) *
                                                std::clamp((up - 0.15f) * 4.0f, 0.0f, 1.0f) * 0.8f;
                            const std::array<float, 3> sky{0.86f - 0.46f * t, 0.90f - 0.32f * t, 0.95f - 0.07f * t};
                            return std::array<float, 4>{sky[0] + (0.97f - sky[0]) * cloud,
                                                        sky[1] + (0.97f - sky[1]) * cloud,
                                                        sky[2] + (0.98f - sky[2]) * cloud, 1.0f};
                        })});
    pictures.push_back({"Bark.png", Speckled({0.35f, 0.24f, 0.15f}, 0.25f, 6)});
    // Pale gravel raked into rows.
    pictures.push_back({"Gravel.png", Paint(64, [](float, float v, int x, int y) {
                            const float rake = 0.06f * std::sin(v * 6.2831853f * 8.0f);
                            const float n = 0.8f + rake + (Hash(x, y, 17) - 0.5f) * 0.12f;
                            return std::array<float, 4>{n, n * 0.98f, n * 0.93f, 1.0f};
                        })});
    pictures.push_back({"Lacquer.png", Speckled({0.78f, 0.14f, 0.08f}, 0.08f, 18)});
    pictures.push_back({"DarkWood.png", Speckled({0.16f, 0.12f, 0.10f}, 0.15f, 19)});
    pictures.push_back({"Blossom.png", Speckled({0.98f, 0.74f, 0.82f}, 0.18f, 20)});
    pictures.push_back({"Pine.png", Speckled({0.10f, 0.30f, 0.15f}, 0.35f, 22)});
    pictures.push_back({"MapleGold.png", Speckled({0.93f, 0.66f, 0.12f}, 0.3f, 23)});
    pictures.push_back({"MapleRed.png", Speckled({0.70f, 0.09f, 0.05f}, 0.3f, 24)});
    // Autumn grass, yellowing.
    pictures.push_back({"AutumnGrass.png", Speckled({0.45f, 0.50f, 0.20f}, 0.3f, 25)});
    // Boards along u with dark seams.
    pictures.push_back({"Wood.png", Paint(64, [](float, float v, int x, int y) {
                            const float n = (std::fmod(v * 6.0f, 1.0f) < 0.08f ? 0.55f : 1.0f) *
                                            (1.0f + (Hash(x / 8, y, 27) - 0.5f) * 0.2f);
                            return std::array<float, 4>{0.55f * n, 0.37f * n, 0.21f * n, 1.0f};
                        })});
    // Fir needles with snow lying on them in patches.
    pictures.push_back({"FirSnow.png", Paint(64, [](float u, float v, int x, int y) {
                            const float snow = SmoothNoise(u * 8.0f, v * 6.0f, 28) + (Hash(x, y, 29) - 0.5f) * 0.2f;
                            if (snow > 0.55f)
                                return std::array<float, 4>{0.90f, 0.93f, 0.97f, 1.0f};
                            const float n = 1.0f + (Hash(x, y, 30) - 0.5f) * 0.4f;
                            return std::array<float, 4>{0.10f * n, 0.27f * n, 0.16f * n, 1.0f};
                        })});
    pictures.push_back({"Foliage.png", Speckled({0.18f, 0.42f, 0.16f}, 0.35f, 7)});
    pictures.push_back({"Lantern.png", Speckled({0.60f, 0.58f, 0.55f}, 0.2f, 8)});
    pictures.push_back({"FishGold.png", Paint(32, [](float u, float v, int, int) {
                            const bool patch = std::sin(u * 9.0f) * std::cos(v * 7.0f) > 0.2f;
                            return patch ? std::array<float, 4>{1.0f, 1.0f, 0.95f, 1.0f}
                                         : std::array<float, 4>{1.0f, 0.45f, 0.08f, 1.0f};
                        })});
    pictures.push_back({"FishWhite.png", Paint(32, [](float u, float, int, int) {
                            const bool patch = std::sin(u * 13.0f) > 0.5f;
                            return patch ? std::array<float, 4>{0.85f, 0.15f, 0.1f, 1.0f}
                                         : std::array<float, 4>{0.96f, 0.96f, 0.92f, 1.0f};
                        })});
    return pictures;
}

// How a garden is lit: the sun's colour and the light map laid over its
// lawn, stones, trees and lanterns (none by day: they show their textures
// as they are). The lanterns' lit boxes ("Pagoda01_Wall") keep their light.
struct GardenLight
{
    Colour sun;
    const char* lightMap;
};
constexpr GardenLight kDaylight{{1.0f, 0.95f, 0.85f}, ""};
// A low, pale winter sun.
constexpr GardenLight kWinterLight{{0.85f, 0.82f, 0.75f}, ""};
// A pale blue moon over a dark garden.
constexpr GardenLight kMoonlight{{0.30f, 0.36f, 0.55f}, "NightLight.png"};

// A material of one picture under the garden's light map, if it has one.
void AddLitMaterial(SceneFileBuilder& builder, const std::string& name, const std::string& texture,
                    const GardenLight& light)
{
    if (*light.lightMap)
        builder.AddMaterial(name, {{"Diffuse", {texture}}, {"Light", {light.lightMap}}});
    else
        builder.AddMaterial(name, {{"Diffuse", {texture}}});
}

void AddMaterials(SceneFileBuilder& builder, const GardenLight& light)
{
    const std::pair<const char*, const char*> plain[] = {
        {"Grass01", "Grass.png"}, {"Stone01", "Stone.png"},     {"PondBed01", "PondBed.png"},
        {"Bark01", "Bark.png"},   {"Foliage01", "Foliage.png"}, {"Lantern01", "Lantern.png"},
    };
    for (const auto& [name, texture] : plain)
        AddLitMaterial(builder, name, texture, light);
    builder.AddMaterial("Pagoda01_Wall", {{"Diffuse", {"PagodaWall.png"}}});
    builder.AddMaterial("Pagoda01_Pagoda02", {{"DiffuseAlpha", {"PagodaRoof.png"}}});
    builder.AddMaterial("Water01", {{"Diffuse", {"Water.png"}}, {"Bump", {"WaterBump.png"}}});
    builder.AddMaterial("Waterfall01_Rocks", {{"Diffuse", {"Water.png"}}, {"Bump", {"WaterBump.png"}}});
    builder.AddMaterial("WaterfallFoam01", {{"DiffuseAlpha", {"Foam.png"}}});
}

void AddBox(SceneFileBuilder& builder, const std::string& name, const std::string& material, const QuadMesh::Vec& centre,
            const QuadMesh::Vec& half)
{
    QuadMesh box;
    box.AddBox({0, 0, 0}, half);
    box.AddTo(builder, name, material, F::Translation(centre[0], centre[1], centre[2]));
}

// The lawn around the pond: four strips leave the pond's hole open.
void AddGround(SceneFileBuilder& builder, const std::string& lawnMaterial)
{
    // Out to the camera's far distance, so that the ground meets the sky.
    const float x0 = -90000.0f, x1 = 90000.0f, y0 = -10000.0f, y1 = 95000.0f;
    const float px0 = -kPondHalfX, px1 = kPondHalfX, py0 = kPondCentreY - kPondHalfY, py1 = kPondCentreY + kPondHalfY;
    QuadMesh lawn;
    auto strip = [&lawn](float ax, float ay, float bx, float by) {
        lawn.AddQuad({(ax + bx) / 2, (ay + by) / 2, kGround}, {(bx - ax) / 2, 0, 0}, {0, (by - ay) / 2, 0});
    };
    strip(x0, y0, x1, py0);
    strip(x0, py1, x1, y1);
    strip(x0, py0, px0, py1);
    strip(px1, py0, x1, py1);
    lawn.AddTo(builder, "Lawn01", lawnMaterial);

    // The pond's surface over its bed, inside a rim of stones.
    // The water's material culls back faces (the other materials draw both
    // sides): its quad runs the other way round so that it faces the sky.
    QuadMesh water;
    water.AddQuad({0, kPondCentreY, kPondLevel}, {-kPondHalfX, 0, 0}, {0, kPondHalfY, 0});
    water.AddTo(builder, "Water01", "Water01");
    QuadMesh bed;
    bed.AddQuad({0, kPondCentreY, kPondBed}, {kPondHalfX, 0, 0}, {0, kPondHalfY, 0});
    bed.AddTo(builder, "PondBed01", "PondBed01");
    QuadMesh banks;
    const float depth = (kGround - kPondBed) / 2;
    const float mid = (kGround + kPondBed) / 2;
    banks.AddQuad({0, py0, mid}, {kPondHalfX, 0, 0}, {0, 0, depth});
    banks.AddQuad({0, py1, mid}, {-kPondHalfX, 0, 0}, {0, 0, depth});
    banks.AddQuad({px0, kPondCentreY, mid}, {0, kPondHalfY, 0}, {0, 0, depth});
    banks.AddQuad({px1, kPondCentreY, mid}, {0, -kPondHalfY, 0}, {0, 0, depth});
    banks.AddTo(builder, "PondBanks01", "Stone01");
    for (int i = 0; i < 14; ++i)
    {
        const float t = static_cast<float>(i) / 14.0f * 6.2831853f;
        AddBox(builder, "RimStone" + std::to_string(i + 1), "Stone01",
               {std::cos(t) * (kPondHalfX + 250), kPondCentreY + std::sin(t) * (kPondHalfY + 250), kGround + 60},
               {260 + 60 * Hash(i, 1, 9), 200 + 50 * Hash(i, 2, 9), 110});
    }
}

// Water falls from a gap in the rock walls behind the pond onto the water.
void AddWaterfall(SceneFileBuilder& builder)
{
    const float y = GardenKit::kWaterfallY;
    // The side walls frame the gap; the back wall behind it shows through the falling water.
    AddBox(builder, "Stonewall01", "Stone01", {-2100, y + 300, 400}, {1500, 500, 1200});
    AddBox(builder, "Stone_wall02", "Stone01", {0, y + 900, 300}, {3600, 150, 1300});
    AddBox(builder, "Stonewall03", "Stone01", {2100, y + 300, 250}, {1500, 500, 1050});
    AddBox(builder, "WaterfallLip01", "Stone01", {0, y + 500, 1450}, {700, 500, 150});
    QuadMesh fall;
    fall.AddQuad({0, y, (1300 + kPondLevel) / 2}, {600, 0, 0}, {0, 0, (1300 - kPondLevel) / 2});
    fall.AddTo(builder, "Waterfall01", "Waterfall01_Rocks");
    QuadMesh foam;
    foam.AddQuad({0, y - 500, kPondLevel + 15}, {900, 0, 0}, {0, 500, 0});
    foam.AddTo(builder, "WaterfallFoam01", "WaterfallFoam01");
    QuadMesh spray;
    spray.AddQuad({0, y - 60, kPondLevel + 250}, {750, 0, 0}, {0, 0, 250});
    spray.AddTo(builder, "WaterfallFoam02", "WaterfallFoam01");
    builder.AddNode("Dummy_sound_waterfall01", "", F::Translation(GardenKit::kWaterfallX, y, kPondLevel));
}

// A pagoda of storeys with wide eaves.
void AddPagoda(SceneFileBuilder& builder, const std::string& name, float x, float y, int storeys)
{
    float z = kGround;
    for (int s = 0; s < storeys; ++s)
    {
        const float half = 700.0f - 110.0f * s;
        const std::string storey = name + "_Storey" + std::to_string(s + 1);
        AddBox(builder, storey, "Pagoda01_Wall", {x, y, z + 350}, {half, half, 350});
        QuadMesh eaves;
        const float eave = half + 450.0f;
        const float top = z + 700;
        // Four sloping roof faces from the eave line up to a small top.
        eaves.AddQuad({x, y - eave / 2 - half / 4, top + 120}, {eave, 0, 0}, {0, eave / 2 - half / 4, 150});
        eaves.AddQuad({x, y + eave / 2 + half / 4, top + 120}, {-eave, 0, 0}, {0, -(eave / 2 - half / 4), 150});
        eaves.AddQuad({x - eave / 2 - half / 4, y, top + 120}, {0, -eave, 0}, {eave / 2 - half / 4, 0, 150});
        eaves.AddQuad({x + eave / 2 + half / 4, y, top + 120}, {0, eave, 0}, {-(eave / 2 - half / 4), 0, 150});
        eaves.AddTo(builder, name + "_Roof" + std::to_string(s + 1), "Pagoda01_Pagoda02");
        z = top + 270;
    }
    AddBox(builder, name + "_Spire", "Lantern01", {x, y, z + 300}, {60, 60, 300});
}

// A broadleaf tree: "<name>_Trunk" and its round crown "<name>_Crown" of the crown's material.
void AddTree(SceneFileBuilder& builder, const std::string& name, float x, float y, float size,
             const std::string& crownMaterial)
{
    AddBox(builder, name + "_Trunk", "Bark01", {x, y, kGround + 900 * size}, {110 * size, 110 * size, 900 * size});
    QuadMesh crown;
    crown.AddSphere(1.0f, 6, 8);
    crown.AddTo(builder, name + "_Crown", crownMaterial,
                Scaled(1100 * size, 1100 * size, 800 * size, x, y, kGround + 2100 * size));
}

// A garden pine: a tall trunk under flat cushions of needles, "<name>_Pad1".."4".
void AddPine(SceneFileBuilder& builder, const std::string& name, float x, float y, float size)
{
    AddBox(builder, name + "_Trunk", "Bark01", {x, y, kGround + 1000 * size}, {90 * size, 90 * size, 1000 * size});
    const std::array<float, 4> pads[] = {
        {0, 0, 2000, 950}, {-700, 250, 1450, 700}, {650, -200, 1150, 650}, {100, 100, 2500, 550}};
    QuadMesh pad;
    pad.AddSphere(1.0f, 5, 8);
    for (size_t i = 0; i < std::size(pads); ++i)
    {
        const auto& [dx, dy, z, r] = pads[i];
        pad.AddTo(builder, name + "_Pad" + std::to_string(i + 1), "Pine01",
                  Scaled(r * size, r * size, 0.4f * r * size, x + dx * size, y + dy * size, kGround + z * size));
    }
}

void AddLantern(SceneFileBuilder& builder, int number, float x, float y)
{
    const std::string id = "Lantern" + std::to_string(number);
    AddBox(builder, id + "_Base", "Lantern01", {x, y, kGround + 120}, {180, 180, 120});
    AddBox(builder, id + "_Post", "Lantern01", {x, y, kGround + 450}, {70, 70, 220});
    AddBox(builder, id + "_Light", "Pagoda01_Wall", {x, y, kGround + 780}, {150, 150, 120});
    AddBox(builder, id + "_Cap", "Stone01", {x, y, kGround + 950}, {240, 240, 50});
}

// Where a garden's camera stands and what it looks at.
struct GardenView
{
    std::array<float, 3> eye;
    std::array<float, 3> target;
};
// Straight over the pond at the waterfall.
constexpr GardenView kPondView{{0, -2500, 2600}, {0, 8500, -900}};

void AddSunAndCamera(SceneFileBuilder& builder, const Colour& colour, const GardenView& view)
{
    ScenePack::Light& sun =
        builder.AddLight("Sun01", "", ScenePack::Light::DIRECTIONAL, F::LookingAt({6000, -4000, 9000}, {0, 8000, 0}));
    sun.mutable_diffuse()->set_r(colour[0]);
    sun.mutable_diffuse()->set_g(colour[1]);
    sun.mutable_diffuse()->set_b(colour[2]);
    builder.AddCamera("Camera01_01", "", F::LookingAt(view.eye, view.target),
                      F::Perspective(0.8f, 16.0f / 9.0f, 100.0f, 100000.0f));
}

// What every garden has: the lawn and the pond, the waterfall, the sun and the camera; each garden plants its own.
void AddGardenFrame(SceneFileBuilder& builder, const GardenView& view, const std::string& lawnMaterial = "Grass01",
                    const GardenLight& light = kDaylight)
{
    AddMaterials(builder, light);
    AddGround(builder, lawnMaterial);
    AddWaterfall(builder);
    AddSunAndCamera(builder, light.sun, view);
}

// A lacquered bridge arching across the pond from (x, y0) to (x, y1): its deck, "rise" high in the middle,
// with posts and a handrail on both sides, one node.
void AddArchedBridge(SceneFileBuilder& builder, const std::string& name, float x, float y0, float y1, float rise)
{
    constexpr int kSteps = 12;
    constexpr float kHalfWidth = 380.0f, kDeck = 90.0f, kRail = 420.0f;
    ShapeMesh bridge;
    const auto height = [&](int i) {
        return kGround + kDeck + rise * std::sin(3.14159265f * static_cast<float>(i) / kSteps);
    };
    const auto along = [&](int i) { return y0 + (y1 - y0) * static_cast<float>(i) / kSteps; };
    for (int i = 0; i < kSteps; ++i)
    {
        const float ya = along(i), yb = along(i + 1), za = height(i), zb = height(i + 1);
        const float u0 = static_cast<float>(i) / kSteps, u1 = static_cast<float>(i + 1) / kSteps;
        const auto v = [&bridge](float px, float py, float pz, float u, float w) {
            return bridge.AddVertex({px, py, pz}, {0, 0, 1}, u, w);
        };
        // The deck's walking face and its underside.
        bridge.AddQuad(v(x - kHalfWidth, ya, za, u0, 0), v(x + kHalfWidth, ya, za, u0, 1),
                       v(x + kHalfWidth, yb, zb, u1, 1), v(x - kHalfWidth, yb, zb, u1, 0), {0, 0, 1});
        bridge.AddQuad(v(x - kHalfWidth, ya, za - kDeck, u0, 0), v(x + kHalfWidth, ya, za - kDeck, u0, 1),
                       v(x + kHalfWidth, yb, zb - kDeck, u1, 1), v(x - kHalfWidth, yb, zb - kDeck, u1, 0), {0, 0, -1});
        for (const float side : {-1.0f, 1.0f})
        {
            const float sx = x + side * kHalfWidth;
            // The deck's edge and the handrail above it.
            bridge.AddQuad(v(sx, ya, za - kDeck, u0, 1), v(sx, yb, zb - kDeck, u1, 1), v(sx, yb, zb, u1, 0),
                           v(sx, ya, za, u0, 0), {side, 0, 0});
            bridge.AddQuad(v(sx, ya, za + kRail - 70, u0, 1), v(sx, yb, zb + kRail - 70, u1, 1),
                           v(sx, yb, zb + kRail, u1, 0), v(sx, ya, za + kRail, u0, 0), {side, 0, 0});
            if (i % 2 == 0)
                bridge.AddBox({sx, ya, za + kRail / 2}, {35, 35, kRail / 2});
        }
    }
    for (const float side : {-1.0f, 1.0f})
        bridge.AddBox({x + side * kHalfWidth, y1, height(kSteps) + kRail / 2}, {35, 35, kRail / 2});
    bridge.ComputeNormals();
    bridge.AddTo(builder, name, "Lacquer01");
}

// A gate of two red posts under a black top beam, across the y axis at (x, y).
void AddGate(SceneFileBuilder& builder, const std::string& name, float x, float y, float size)
{
    QuadMesh frame;
    for (const float side : {-1.0f, 1.0f})
        frame.AddBox({x + side * 900 * size, y, kGround + 1250 * size}, {90 * size, 90 * size, 1250 * size});
    frame.AddBox({x, y, kGround + 1950 * size}, {1150 * size, 60 * size, 70 * size});
    frame.AddBox({x, y, kGround + 2420 * size}, {1200 * size, 80 * size, 60 * size});
    frame.AddTo(builder, name + "_Posts", "Lacquer01");
    QuadMesh top;
    top.AddBox({x, y, kGround + 2560 * size}, {1450 * size, 130 * size, 80 * size});
    top.AddTo(builder, name + "_Top", "DarkWood01");
}

// The pagoda garden, seen from its left bank: a red bridge arches over the pond from a gate, stepping stones
// cross its other half, pines and flowering cherries stand round it and a raked-gravel court lies to the right.
bool WriteShirenza(const std::string& path)
{
    SceneFileBuilder builder;
    AddGardenFrame(builder, {{-8000, 1000, 2300}, {1500, 9000, -600}});
    for (const auto& [name, texture] : {std::pair{"Lacquer01", "Lacquer.png"}, std::pair{"DarkWood01", "DarkWood.png"},
                                        std::pair{"Blossom01", "Blossom.png"}, std::pair{"Pine01", "Pine.png"},
                                        std::pair{"Gravel01", "Gravel.png"}})
        AddLitMaterial(builder, name, texture, kDaylight);
    AddPagoda(builder, "Pagoda01", 6800, 11500, 3);
    AddPagoda(builder, "Pagoda02", -3000, 15500, 2);
    AddArchedBridge(builder, "Bridge01", -1600, 4900, 11100, 900);
    AddGate(builder, "Gate01", -1600, 4200, 1.0f);
    for (int i = 0; i < 5; ++i)
        AddBox(builder, "SteppingStone" + std::to_string(i + 1), "Stone01",
               {700.0f + 450.0f * i, 6200.0f + 900.0f * i, kPondLevel + 40}, {260, 220, 90});
    AddLantern(builder, 1, -5200, 5200);
    AddLantern(builder, 2, 4700, 4800);
    AddPine(builder, "Pine1", -5600, 9200, 1.1f);
    AddPine(builder, "Pine2", 3600, 2600, 0.9f);
    AddPine(builder, "Pine3", -9500, 12500, 1.3f);
    AddTree(builder, "Cherry1", 10500, 8000, 1.1f, "Blossom01");
    AddTree(builder, "Cherry2", -11000, 6000, 0.9f, "Blossom01");
    AddTree(builder, "Cherry3", 4000, 17000, 1.3f, "Blossom01");
    // The court of raked gravel with its three rocks.
    QuadMesh court;
    court.AddQuad({9000, 3500, kGround + 8}, {3500, 0, 0}, {0, 2500, 0});
    court.AddTo(builder, "GravelCourt01", "Gravel01");
    // Each rock's place and half sides.
    const std::array<float, 5> rocks[] = {
        {8000, 3000, 420, 300, 260}, {10200, 4300, 300, 240, 180}, {9300, 2100, 220, 180, 120}};
    for (size_t i = 0; i < std::size(rocks); ++i)
        AddBox(builder, "CourtRock" + std::to_string(i + 1), "Stone01",
               {rocks[i][0], rocks[i][1], kGround + rocks[i][4] * 0.6f}, {rocks[i][2], rocks[i][3], rocks[i][4]});
    return builder.Write(path);
}

// A flat leaf on a node of its own name, lying in the XZ plane (the stream lays it flat).
void AddLeaf(SceneFileBuilder& builder, const std::string& name, const std::string& material, float x, float y, float z)
{
    QuadMesh leaf;
    leaf.AddQuad({0, 0, 0}, {60, 0, 0}, {0, 0, 80});
    leaf.AddQuad({0, 0, 0}, {-60, 0, 0}, {0, 0, 80});
    leaf.AddTo(builder, name, material, F::Translation(x, y, z));
}

// A wooden pavilion open on all sides: its floor, four posts, a roof and a bench inside (with the bench's copy
// that shows only in the water).
void AddPavilion(SceneFileBuilder& builder, const std::string& name, float x, float y)
{
    AddBox(builder, name + "_Floor", "Wood01", {x, y, kGround + 60}, {1500, 1150, 60});
    QuadMesh posts;
    for (const float sx : {-1.0f, 1.0f})
        for (const float sy : {-1.0f, 1.0f})
            posts.AddBox({x + sx * 1350, y + sy * 1000, kGround + 1100}, {80, 80, 1000});
    posts.AddTo(builder, name + "_Posts", "DarkWood01");
    ShapePieces::Roof(builder, name + "_Roof", "DarkWood01", {x, y, kGround + 2080}, 1800, 1450, 900);
    for (const char* bench : {"Bench01", "Bench_reflect"})
        AddBox(builder, bench, "Wood01", {x, y + 500, kGround + 380}, {900, 260, 50});
}

// Maples in autumn round the pond, seen from its right bank: shaded corners under the two that lean over the
// water, falling leaves, a stream of leaves across it and a pavilion on the near bank.
bool WritePetalune(const std::string& path)
{
    SceneFileBuilder builder;
    AddGardenFrame(builder, {{10000, -1000, 1800}, {-2500, 9000, -400}}, "Grass02");
    for (const auto& [name, texture] : {std::pair{"Grass02", "AutumnGrass.png"}, std::pair{"Maple01", "Maple.png"},
                                        std::pair{"Maple02", "MapleGold.png"}, std::pair{"Maple03", "MapleRed.png"},
                                        std::pair{"Wood01", "Wood.png"}, std::pair{"DarkWood01", "DarkWood.png"}})
        AddLitMaterial(builder, name, texture, kDaylight);
    builder.AddMaterial("Leaf01", {{"DiffuseAlpha", {"Leaf.png"}}});
    builder.AddMaterial("Landscape_leaves 01", {{"DiffuseAlpha", {"LeafCarpet.png"}}});
    // Two maples over the pond's corners, the boxes below them their shade; more maples in red and gold round it.
    AddTree(builder, "Maple1", -3800, kPondCentreY + 2500, 1.3f, "Maple01");
    AddTree(builder, "Maple2", 4200, kPondCentreY - 2700, 1.15f, "Maple03");
    AddTree(builder, "Maple3", -9500, 5500, 1.2f, "Maple02");
    AddTree(builder, "Maple4", 10000, 10000, 1.1f, "Maple01");
    AddTree(builder, "Maple5", -6500, 15500, 1.4f, "Maple03");
    AddTree(builder, "Maple6", 5500, 16500, 1.2f, "Maple02");
    AddTree(builder, "Maple7", -12500, 11000, 1.0f, "Maple01");
    AddBox(builder, "Shadow_Box1", "Stone01", {-2800, kPondCentreY + 1400, kPondLevel}, {1400, 1000, 900});
    AddBox(builder, "Shadow_box2", "Stone01", {3000, kPondCentreY - 1500, kPondLevel}, {1200, 900, 900});
    AddBox(builder, "Shadow_Box03", "Stone01", {-9000, 5000, kGround}, {1500, 1500, 900});
    // Fallen-leaf carpets under the maples; they draw over the lawn without writing depth.
    QuadMesh carpet;
    carpet.AddQuad({-4500, kPondCentreY + 3300, kGround + 4}, {2400, 0, 0}, {0, 900, 0});
    carpet.AddQuad({6000, kPondCentreY - 3300, kGround + 4}, {1900, 0, 0}, {0, 900, 0});
    carpet.AddQuad({-9500, 5500, kGround + 4}, {1600, 0, 0}, {0, 1400, 0});
    carpet.AddTo(builder, "Landscape_leaves01", "Landscape_leaves 01");
    AddPavilion(builder, "Pavilion01", -6800, 3800);
    // Where the leaves fall: over the pond (one area of two nodes) and the models.
    builder.AddNode("Leaffall_Pond01", "", F::Translation(-3000, kPondCentreY + 1200, kGround + 2200));
    builder.AddNode("Leaffall_Pond02", "", F::Translation(3500, kPondCentreY - 1800, kGround + 2000));
    builder.AddNode("Leaffall_01", "", F::Translation(0, 4000, kGround + 2000));
    AddLeaf(builder, "Leaf_Pond7", "Leaf01", -3000, kPondCentreY + 1200, kGround + 2200);
    AddLeaf(builder, "Leaf_Path1", "Leaf01", 0, 3500, kGround + 10);
    // The stream carries leaves from below the waterfall to the near bank.
    AddLeaf(builder, "Leaf_Tessaline01", "Leaf01", 0, 0, -20000);
    AddLeaf(builder, "Leaf_Tessaline02", "Leaf01", 200, 0, -20000);
    builder.AddNode("Leafstream_start01", "", F::Translation(-700, GardenKit::kWaterfallY - 900, kPondLevel));
    builder.AddNode("Leafstream_start02", "", F::Translation(700, GardenKit::kWaterfallY - 900, kPondLevel));
    builder.AddNode("Leafstream_end01", "", F::Translation(-600, kPondCentreY - kPondHalfY + 200, kPondLevel));
    return builder.Write(path);
}

// The garden under snow on the bump-lit template ("Bump_Snow_SnowSparkles01"), which glitters.
// The snow mirrors a little of its environment map (the sky by day; the
// night's light map stands in for it at night).
// Snow-laden firs stand round the garden.
void AddSnowyGardenFrame(SceneFileBuilder& builder, const GardenView& view, const GardenLight& light)
{
    const char* const snowLight = *light.lightMap ? light.lightMap : "SnowLight.png";
    builder.AddMaterial("Bump_Snow_SnowSparkles01", {{"Diffuse", {"Snow.png"}},
                                                     {"Light", {snowLight}},
                                                     {"Bump", {"SnowBump.png"}},
                                                     {"EnvAlpha", {*light.lightMap ? light.lightMap : "Sky.png"}}});
    AddGardenFrame(builder, view, "Bump_Snow_SnowSparkles01", light);
    AddLitMaterial(builder, "FirSnow01", "FirSnow.png", light);
    const std::array<float, 3> firs[] = {{-11000, 7000, 8.0f},  {10500, 8000, 7.0f},  {-4500, 16000, 9.5f},
                                         {4800, 17500, 8.5f},   {-8000, 13000, 7.0f}, {8500, 13500, 9.0f},
                                         {-14000, 11000, 9.0f}, {14000, 4000, 7.5f},  {1000, 21000, 10.0f}};
    for (size_t i = 0; i < std::size(firs); ++i)
        WoodlandPieces::AddFir(builder, "Fir" + std::to_string(i + 1), firs[i][0], firs[i][1], firs[i][2],
                               "FirSnow01", kGround);
}

// The garden under snow that glitters, seen toward the low winter sun and its flares: snow lies on the rock
// walls, in drifts and on the firs, and a snowman stands by the pond.
bool WriteGlaciara(const std::string& path)
{
    SceneFileBuilder builder;
    AddSnowyGardenFrame(builder, {{-3500, -2000, 2000}, {3000, 10000, -400}}, kWinterLight);
    QuadMesh caps;
    const float y = GardenKit::kWaterfallY;
    caps.AddBox({-2100, y + 300, 1680}, {1580, 580, 100});
    caps.AddBox({0, y + 900, 1680}, {3680, 230, 100});
    caps.AddBox({2100, y + 300, 1380}, {1580, 580, 100});
    caps.AddTo(builder, "SnowCap01", "Bump_Snow_SnowSparkles01");
    // The snowman: three balls of snow, a carrot nose and coal eyes, facing the camera (along -x -y).
    QuadMesh ball;
    ball.AddSphere(1.0f, 6, 10);
    const std::array<float, 2> balls[] = {{420, 420}, {300, 1060}, {210, 1500}};
    const float sx = 3600, sy = 3400, fx = -0.8f, fy = -0.6f;
    for (size_t i = 0; i < std::size(balls); ++i)
        ball.AddTo(builder, "Snowman1_Ball" + std::to_string(i + 1), "Bump_Snow_SnowSparkles01",
                   Scaled(balls[i][0], balls[i][0], balls[i][0], sx, sy, kGround + balls[i][1]));
    AddLitMaterial(builder, "Carrot01", "Maple.png", kWinterLight);
    AddLitMaterial(builder, "Coal01", "DarkWood.png", kWinterLight);
    AddBox(builder, "Snowman1_Nose", "Carrot01", {sx + fx * 250, sy + fy * 250, kGround + 1490}, {45, 45, 40});
    QuadMesh eyes;
    for (const float side : {-1.0f, 1.0f})
        eyes.AddBox({sx + fx * 190 - fy * side * 80, sy + fy * 190 + fx * side * 80, kGround + 1580}, {28, 28, 28});
    eyes.AddTo(builder, "Snowman1_Eyes", "Coal01");
    QuadMesh drift;
    for (int i = 0; i < 4; ++i)
        drift.AddBox({-9000.0f + 6000.0f * i, 20000.0f + 1500.0f * (i % 2), kGround}, {1800, 900, 250});
    drift.AddTo(builder, "SnowDrifts01", "Bump_Snow_SnowSparkles01");
    // The low sun just above the far horizon, in the picture, where its flares show.
    // Its glowing disc is a card that the billboard node turns to the camera, unlit and blended over the sky.
    builder.AddMaterial("Sun01", {{"DiffuseAlpha", {"Sun.png"}}});
    QuadMesh sun;
    sun.AddBillboardCard({0, 0, 0}, 4200, 4200);
    sun.AddTo(builder, "bb_Sun01", "Sun01", F::Translation(9000, 90000, 7000));
    return builder.Write(path);
}

// Tall candles along the pond's near bank, their flames toward the camera.
constexpr float kCandleXs[] = {-2600.0f, -900.0f, 900.0f, 2600.0f};
constexpr float kCandleY = 5100.0f;
constexpr float kCandleTop = kGround + 500.0f;
// The night garden's stone lanterns, each with a lamp inside; the last
// stands on a rock in the pond, in the middle of the view.
constexpr std::array<float, 2> kLanternSpots[] = {{-5200, 5200}, {5300, 5600}, {-7600, 9500}, {7800, 10500}, {0, 7950}};

// The lamps of the night garden: one in each stone lantern and a string of
// small lights around the pond's rim.
std::vector<LightPlacementWriter::Record> GlimmerholtLamps()
{
    LightPlacementWriter::Record lanterns{"Lanterns", "LampGlow.png", {}, {}};
    for (const auto& spot : kLanternSpots)
    {
        // In front of the lantern's lit box, toward the camera.
        lanterns.positions.push_back({spot[0], spot[1] - 200, kGround + 780});
        lanterns.directions.push_back({0, -1, 0});
    }
    LightPlacementWriter::Record rim{"RimLights", "RimGlow.png", {}, {}};
    for (int i = 0; i < 28; ++i)
    {
        const float t = static_cast<float>(i) / 28.0f * 6.2831853f;
        rim.positions.push_back(
            {std::cos(t) * (kPondHalfX + 500), kPondCentreY + std::sin(t) * (kPondHalfY + 500), kGround + 200});
        rim.directions.push_back({0, 0, 1});
    }
    return {lanterns, rim};
}

// The garden on a snowy night: the snow glitters, lanterns and a string of
// lights glow round the pond, candles burn on its near bank.
bool WriteGlimmerholt(const std::string& path)
{
    SceneFileBuilder builder;
    AddSnowyGardenFrame(builder, kPondView, kMoonlight);
    for (size_t i = 0; i < std::size(kLanternSpots); ++i)
        AddLantern(builder, static_cast<int>(i + 1), kLanternSpots[i][0], kLanternSpots[i][1]);
    AddBox(builder, "LanternRock01", "Stone01", {0, 7950, kPondLevel}, {420, 360, 130});
    builder.AddMaterial("Candle01", {{"Diffuse", {"Candle.png"}}});
    for (size_t i = 0; i < std::size(kCandleXs); ++i)
    {
        const std::string id = "0" + std::to_string(i + 1);
        AddBox(builder, "Candle" + id, "Candle01", {kCandleXs[i], kCandleY, (kGround + kCandleTop) / 2},
               {90, 90, (kCandleTop - kGround) / 2});
        // The flame's card faces the camera; its material plays the flame's flipbook.
        QuadMesh flame;
        flame.AddQuad({0, 0, 0}, {90, 0, 0}, {0, 0, 150});
        flame.AddTo(builder, "bb_Candle_flame" + id, "Glimmerholt/CandleFlame",
                    F::Translation(kCandleXs[i], kCandleY - 100, kCandleTop + 150));
    }
    return builder.Write(path);
}

// A fish of the pond: a stretched body, a tail and two fins.
void AddFish(SceneFileBuilder& builder, const std::string& name, const std::string& material)
{
    builder.AddMaterial(material, {{"Diffuse", {material == "Fish01_Skin" ? "FishGold.png" : "FishWhite.png"}}});
    QuadMesh fish;
    fish.AddSphere(1.0f, 5, 8);
    // The body spans x in [-1, 1]; the tail trails it.
    QuadMesh tail;
    tail.AddQuad({-1.25f, 0, 0}, {0.3f, 0, 0}, {0, 0, 0.45f});
    tail.AddQuad({-1.25f, 0, 0}, {-0.3f, 0, 0}, {0, 0, 0.45f});
    fish.vertices.insert(fish.vertices.end(), tail.vertices.begin(), tail.vertices.end());
    for (uint32_t index : tail.indices)
        fish.indices.push_back(index + static_cast<uint32_t>(fish.count));
    fish.count += tail.count;
    fish.AddTo(builder, name, material, Scaled(140, 45, 40, 0, 0, kPondLevel - 300));
}

// The framework's sky box "Skybox01" under the gardens' sky.
bool WriteSkybox(const std::string& path)
{
    SceneFileBuilder builder;
    builder.AddMaterial("GardenSky", {{"Diffuse", {"Sky.png"}}});
    QuadMesh box;
    box.AddBox(FrameworkPack::kSkyboxHalfSide, true);
    box.AddTo(builder, "Skybox01", "GardenSky");
    return builder.Write(path);
}

bool WriteFishPack(const std::string& path)
{
    SceneFileBuilder builder;
    AddFish(builder, "Fish01", "Fish01_Skin");
    AddFish(builder, "Fish02", "Fish02_Skin");
    return builder.Write(path);
}

bool WriteText(const std::string& path, const std::string& text)
{
    std::ofstream file(path, std::ios::binary);
    file << text;
    return static_cast<bool>(file);
}

bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

// What every garden's values file starts with.
const char* const kCommonValues = "Sounds.Ambient.MaxVolume 60\n"
                                  "Sounds.Waterfall.MinDistance 500\n"
                                  "Sounds.Waterfall.MaxDistance 20000\n"
                                  "Water.ReflectionTexture.Hi.Width 512\n"
                                  "Water.RefractionTexture.Hi.Width 512\n"
                                  "Water.DepthTexture.Hi.Width 256\n"
                                  "Water.Reflection.Color.R 0.8\nWater.Reflection.Color.G 0.85\n"
                                  "Water.Reflection.Color.B 0.9\nWater.Reflection.FresnelPow 2\n"
                                  "Water.Refraction.ShadeColor.R 0.75\nWater.Refraction.ShadeColor.G 0.9\n"
                                  "Water.Refraction.ShadeColor.B 0.85\nWater.Refraction.FogColor.R 0.1\n"
                                  "Water.Refraction.FogColor.G 0.3\nWater.Refraction.FogColor.B 0.35\n"
                                  "Water.Refraction.Attenuation 0.15\n"
                                  "Waterfall.RefractIntensity 0.2\n"
                                  "Waterfall.DepthAttenuation 0.002\n"
                                  "Waterfall.RefractDepthColor.r 0.55\nWaterfall.RefractDepthColor.g 0.7\n"
                                  "Waterfall.RefractDepthColor.b 0.8\n"
                                  "Waterfall.FresnelPow 2\nWaterfall.MinReflect 0.3\nWaterfall.ReflectFactor 0.6\n"
                                  "Waterfall.FoamSpeed 0.5\nWaterfall.BumpSpeed 0.6\nWaterfall.BumpStrength 0.4\n";

// The ambient light of a garden by day and of the night garden.
const char* const kDayAmbient = "Ambient.r 0.55\nAmbient.g 0.55\nAmbient.b 0.55\n";
const char* const kWinterAmbient = "Ambient.r 0.3\nAmbient.g 0.33\nAmbient.b 0.42\n";
const char* const kNightAmbient = "Ambient.r 0.12\nAmbient.g 0.14\nAmbient.b 0.22\n";

// Petalune's shade, leaf falls and leaf stream.
const char* const kPetaluneValues = "ShadowVolumes.MinFactor_01 0.35\nShadowVolumes.FadeTime_01 1.5\n"
                                    "Leaffalls.Pond.Max.NumLeaves 12\nLeaffalls.Pond.Med.NumLeaves 8\n"
                                    "Leaffalls.Pond.Min.NumLeaves 4\nLeaffalls.Pond.AreaRadius 900\n"
                                    "Leaffalls.Pond.BaseFallDirection.x 0.2\nLeaffalls.Pond.BaseFallDirection.y 0\n"
                                    "Leaffalls.Pond.BaseFallDirection.z -1\nLeaffalls.Pond.MinSpeed 150\n"
                                    "Leaffalls.Pond.MaxSpeed 250\nLeaffalls.Pond.Scale 1\n"
                                    "LeavesFlow.LeavesPerSecond 1.5\nLeavesFlow.MoveSpeed 120\nLeavesFlow.Scale 1\n"
                                    "LeavesFlow.PositionNoise.Strength 150\nLeavesFlow.PositionNoise.Scale 0.004\n";

// The sun's nine flares, small and faint, spread toward the screen's centre.
std::string FlareValues()
{
    std::string values = "LensFlares.ShowTime 0.5\nLensFlares.HideTime 0.5\n"
                         "LensFlares.HideAngleMin 30\nLensFlares.HideAngleMax 60\n";
    for (int i = 1; i <= 9; ++i)
    {
        char prefix[32];
        std::snprintf(prefix, sizeof prefix, "LensFlares.Flare%02d.", i);
        const std::string p = prefix;
        values += p + "Size " + std::to_string(0.04f + 0.02f * (i % 3)) + "\n";
        values += p + "Position " + std::to_string(0.1f * i) + "\n";
        values += p + "Alpha 0.4\n";
    }
    return values;
}

// The schools of a garden with fish.
std::string FishValues()
{
    std::string values = "Boids.NumGroups 5\n";
    // Each school keeps to its own part of the pond, below the surface.
    const float xs[] = {-2400.0f, 0.0f, 2400.0f, -1200.0f, 1200.0f, 0.0f, 0.0f};
    for (int g = 1; g <= 7; ++g)
    {
        char prefix[32];
        std::snprintf(prefix, sizeof prefix, "Boids.FishGroup%02d.", g);
        const std::string p = prefix;
        values += p + "NumBoids_5 6\n";
        values += p + "AreaPosition.x " + std::to_string(xs[g - 1]) + "\n";
        values += p + "AreaPosition.y " + std::to_string(kPondCentreY + (g % 2 ? -600.0f : 600.0f)) + "\n";
        values += p + "AreaPosition.z " + std::to_string(kPondLevel - 350.0f) + "\n";
        values += p + "AreaDimension.x 1800\n" + p + "AreaDimension.y 1400\n" + p + "AreaDimension.z 250\n";
        values += p + "SetToAll.ScaleMin 1.2\n" + p + "SetToAll.ScaleMax 2\n";
    }
    return values;
}

// The night garden's sky, snow and lamps.
const char* const kGlimmerholtValues = "StarrySky.SpeedUpFactor 0\n"
                                       "StarrySky.GeoLocation.Latitude 60\nStarrySky.GeoLocation.Longitude 10\n"
                                       "Snowfall.WindowWidth 9000\nSnowfall.TopLevel 3500\nSnowfall.BottomLevel -800\n"
                                       "Snowfall.NumParticlePerSecond 1500\nSnowfall.ParticleStartSizeFrom 6\n"
                                       "Snowfall.ParticleStartSizeTo 12\nSnowfall.ParticleMoveSpeedFrom 150\n"
                                       "Snowfall.ParticleMoveSpeedTo 250\nSnowfall.ParticleLifeTimeFrom 25\n"
                                       "Snowfall.ParticleLifeTimeTo 30\nSnowfall.ParticleStartTransparenceTime 1\n"
                                       // Small flakes that grow with distance so that the far ones still show;
                                       // none in the box just in front of the camera, where a flake would
                                       // cover a good part of the picture.
                                       "Snowfall.Effect.ParticleSizeNear 1\nSnowfall.Effect.ParticleSizeFar 4\n"
                                       "Snowfall.Obstacle.MinCorner.x -3000\nSnowfall.Obstacle.MinCorner.y -4600\n"
                                       "Snowfall.Obstacle.MinCorner.z -1000\nSnowfall.Obstacle.MaxCorner.x 3000\n"
                                       "Snowfall.Obstacle.MaxCorner.y -1200\nSnowfall.Obstacle.MaxCorner.z 4000\n"
                                       "ParticleLights.ParticleSize 260\nParticleLights.Color.r 1\n"
                                       "ParticleLights.Color.g 0.9\nParticleLights.Color.b 0.75\n"
                                       "Flames.FPS_From 6\nFlames.FPS_To 9\n";

bool WriteSounds(const std::string& folder)
{
    return KitSounds::Write(folder + "/Sounds", {{"music01.ogg", KitSound::MusicCalm, 8.0},
                                                 {"ambient01.ogg", KitSound::Woodland, 4.0},
                                                 {"river_flow_mono.ogg", KitSound::Waterfall, 4.0},
                                                 {"river.ogg", KitSound::Waterfall, 4.0}});
}

// A round glow of that colour, bright in the middle and fading to black at
// its rim (the lamps add their sprites' colour to the picture).
RgbaImage Glow(const Colour& colour)
{
    return Paint(32, [colour](float u, float v, int, int) {
        const float r = std::min(1.0f, std::sqrt((u - 0.5f) * (u - 0.5f) + (v - 0.5f) * (v - 0.5f)) * 2.0f);
        const float a = (1.0f - r) * (1.0f - r);
        return std::array<float, 4>{colour[0] * a, colour[1] * a, colour[2] * a, a};
    });
}

// A teardrop flame whose tip leans a little differently in each frame.
RgbaImage FlameFrame(int frame)
{
    const float lean = 0.12f * std::sin(static_cast<float>(frame) * 1.7f);
    return Paint(32, [lean](float u, float v, int, int) {
        const float up = 1.0f - v;
        const float width = 0.45f * std::sqrt(std::max(0.0f, 1.0f - up)) * std::min(1.0f, up * 4.0f + 0.3f);
        const float across = std::fabs(u - 0.5f - lean * up) / std::max(width, 0.01f);
        const float heat = std::clamp(1.0f - across, 0.0f, 1.0f) * std::clamp(1.2f - up, 0.0f, 1.0f);
        return std::array<float, 4>{heat, heat * heat * 0.85f, heat * heat * heat * 0.35f, heat};
    });
}

// The night garden's pictures: its light map, the candles' flipbook and wax, the lamps' glows and the stars.
bool WriteNightTextures(const std::string& folder)
{
    for (int frame = 0; frame < 4; ++frame)
        if (!WritePng(folder + "Candle_flame_" + std::to_string(frame) + ".png", FlameFrame(frame)))
            return false;
    return WritePng(folder + "NightLight.png", Speckled({0.28f, 0.32f, 0.48f}, 0.0f, 16)) &&
           WritePng(folder + "Candle.png", Speckled({0.95f, 0.90f, 0.78f}, 0.05f, 15)) &&
           WritePng(folder + "LampGlow.png", Glow({1.0f, 0.75f, 0.4f})) &&
           WritePng(folder + "RimGlow.png", Glow({0.7f, 0.85f, 1.0f})) && StarTextureWriter::Write(folder + "Star01.dds");
}

bool WriteTextures(const std::string& folder)
{
    for (const Picture& picture : Pictures())
        if (!WritePng(folder + "/Textures/" + picture.file, picture.image))
            return false;
    // The sky the water shows at grazing angles: blue above, pale at the horizon.
    const RgbaImage environment = Paint(64, [](float, float v, int, int) {
        return std::array<float, 4>{0.45f + 0.4f * v, 0.6f + 0.3f * v, 0.9f, 1.0f};
    });
    // The flares: soft rings and discs tinted from gold to violet.
    for (int i = 1; i <= 9; ++i)
    {
        const float ring = (i % 3 == 0) ? 0.8f : 0.0f;
        const RgbaImage flare = Paint(64, [i, ring](float u, float v, int, int) {
            const float r = std::sqrt((u - 0.5f) * (u - 0.5f) + (v - 0.5f) * (v - 0.5f)) * 2.0f;
            const float shape = ring > 0.0f ? std::max(0.0f, 1.0f - std::fabs(r - ring) * 8.0f) : std::max(0.0f, 1.0f - r);
            const float t = static_cast<float>(i) / 9.0f;
            return std::array<float, 4>{1.0f - 0.4f * t, 0.85f - 0.4f * t, 0.5f + 0.5f * t, shape};
        });
        char name[64];
        std::snprintf(name, sizeof name, "/Textures/Flares/Flare%02d.png", i);
        if (!WritePng(folder + name, flare))
            return false;
    }
    return DdsWriter::Write2D(folder + "/Textures/Environment.dds", 64, 64, environment.pixels) &&
           WriteNightTextures(folder + "/Textures/");
}
}

namespace GardenKit
{
bool Write(const std::string& folder)
{
    std::error_code error;
    for (const char* sub : {"Textures", "Textures/Flares", "Sounds"})
        std::filesystem::create_directories(folder + "/" + sub, error);
    return WriteShirenza(folder + "/Shirenza.SSS") && WriteFishPack(folder + "/Fish01.SSS") &&
           WriteSkybox(folder + "/Skybox2048.SSS") &&
           WriteText(folder + "/Shirenza_values.txt", std::string(kDayAmbient) + kCommonValues + "Skybox.RotationAngle 0.3\n") &&
           WritePetalune(folder + "/Petalune.SSS") &&
           WriteGlaciara(folder + "/Glaciara.SSS") &&
           WriteText(folder + "/Glaciara_values.txt", std::string(kWinterAmbient) + kCommonValues + FishValues() + FlareValues()) &&
           WriteText(folder + "/Petalune_values.txt", std::string(kDayAmbient) + kCommonValues + FishValues() + kPetaluneValues) &&
           WriteGlimmerholt(folder + "/Glimmerholt.SSS") &&
           WriteText(folder + "/Glimmerholt_values.txt", std::string(kNightAmbient) + kCommonValues + FishValues() + kGlimmerholtValues) &&
           StarrySkySceneWriter::WriteSpace(folder + "/Space.SSS") &&
           StarrySkySceneWriter::WritePlanets(folder + "/planets.SSS") &&
           StarCatalogueWriter::Write(folder + "/stars.bin", StarCatalogueWriter::SpreadStars(3000, -1.0f, 6.0f)) &&
           WriteBytes(folder + "/PointLights.bin", LightPlacementWriter::Write(GlimmerholtLamps())) &&
           WriteText(folder + "/UnderwaterObjects.txt", "PondBed01\nPondBanks01\nSteppingStone\\d+\n") &&
           WriteText(folder + "/AbovewaterObjects.txt",
                     "Stonewall0\\d\nStone_wall02\nWaterfall.*\nPagoda0\\d_.*\nLantern\\d_.*\nRimStone\\d+\n"
                     "Maple\\d_.*\nBench_reflect\nCandle0\\d\nLanternRock01\nBridge\\d+\nGate\\d+_.*\nPine\\d_.*\n"
                     "Cherry\\d_.*\nPavilion\\d+_.*\nFir\\d+\nSnowCap\\d+\nSnowman\\d_.*\n") &&
           WriteTextures(folder) && WriteSounds(folder);
}
}

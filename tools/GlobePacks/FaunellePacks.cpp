#include "FaunellePacks.h"

#include "OrbellinePackWriter.h"

#include <ImageFiles.h>
#include <KitText.h>
#include <KitVectors.h>
#include <SceneFileBuilder.h>
#include <ShapeMesh.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace FaunellePacks
{
namespace
{
using F = SceneFileBuilder;
using Vec = ShapeMesh::Vec;
using namespace KitVectors;

using KitVectors::kPi;
constexpr int kFaunellePacksLevels = 3;
// The models stand larger than life, so that a bear shows from the orbit.
constexpr float kModelScale = 2.2f;

// A node's frame standing on the globe at a place: +z up from the ground,
// +x along the heading (degrees from east toward north), lifted by height,
// its model scaled.
F::Matrix GroundFrame(float latitude, float longitude, float heading, float height = 0.0f, float scale = 1.0f)
{
    const Vec position = OrbellinePack::Surface(latitude, longitude, height);
    const Vec up = Normalised(position);
    // At a pole "east" is taken from longitude 0's meridian.
    const Vec east = std::fabs(latitude) > 89.0f ? Vec{1, 0, 0} : Normalised(Cross({0, 0, 1}, up));
    const Vec north = Cross(up, east);
    const float turn = heading * kPi / 180.0f;
    const Vec forward = Add(Vec{east[0] * std::cos(turn), east[1] * std::cos(turn), east[2] * std::cos(turn)}, north,
                            std::sin(turn));
    const Vec side = Cross(up, forward);
    F::Matrix matrix = F::Identity();
    for (int k = 0; k < 3; ++k)
    {
        matrix[k] = forward[k] * scale;
        matrix[4 + k] = side[k] * scale;
        matrix[8 + k] = up[k] * scale;
        matrix[12 + k] = position[k];
    }
    return matrix;
}

// An ellipsoid of bands around the z axis, capped with fans at its poles.
void AddEllipsoid(ShapeMesh& mesh, const Vec& centre, const Vec& radii, int bands, int segments)
{
    const auto point = [&](float polar, float around, Vec& normal) {
        const Vec unit{std::sin(polar) * std::cos(around), std::sin(polar) * std::sin(around), std::cos(polar)};
        normal = Normalised({unit[0] / radii[0], unit[1] / radii[1], unit[2] / radii[2]});
        return Vec{centre[0] + unit[0] * radii[0], centre[1] + unit[1] * radii[1], centre[2] + unit[2] * radii[2]};
    };
    Vec normal;
    const uint32_t top = mesh.AddVertex(point(0.0f, 0.0f, normal), normal, 0.5f, 0.0f);
    const uint32_t bottom = mesh.AddVertex(point(kPi, 0.0f, normal), normal, 0.5f, 1.0f);
    std::vector<uint32_t> rings;
    for (int band = 1; band < bands; ++band)
        for (int segment = 0; segment < segments; ++segment)
        {
            const float u = static_cast<float>(segment) / static_cast<float>(segments);
            const float v = static_cast<float>(band) / static_cast<float>(bands);
            rings.push_back(mesh.AddVertex(point(kPi * v, 2.0f * kPi * u, normal), normal, u, v));
        }
    const auto at = [&](int band, int segment) { return rings[(band - 1) * segments + segment % segments]; };
    const auto outward = [&](uint32_t a, uint32_t b) {
        return Sub(Add(mesh.Vertices()[a].position, mesh.Vertices()[b].position), Add(centre, centre));
    };
    for (int segment = 0; segment < segments; ++segment)
    {
        mesh.AddTriangle(top, at(1, segment), at(1, segment + 1), outward(at(1, segment), at(1, segment + 1)));
        mesh.AddTriangle(bottom, at(bands - 1, segment), at(bands - 1, segment + 1),
                         outward(at(bands - 1, segment), at(bands - 1, segment + 1)));
        for (int band = 1; band + 1 < bands; ++band)
            mesh.AddQuad(at(band, segment), at(band, segment + 1), at(band + 1, segment + 1), at(band + 1, segment),
                         outward(at(band, segment), at(band + 1, segment + 1)));
    }
}

// A tapered branch of the sides from one point to another, closed at its tip.
void AddBranch(ShapeMesh& mesh, const Vec& from, const Vec& to, float baseRadius, float tipRadius, int sides)
{
    const Vec along = Normalised(Sub(to, from));
    const Vec across = Normalised(Cross(std::fabs(along[2]) > 0.9f ? Vec{1, 0, 0} : Vec{0, 0, 1}, along));
    const Vec other = Cross(along, across);
    std::vector<uint32_t> base;
    std::vector<uint32_t> tip;
    for (int side = 0; side < sides; ++side)
    {
        const float angle = 2.0f * kPi * static_cast<float>(side) / static_cast<float>(sides);
        const Vec out = Add(Vec{across[0] * std::cos(angle), across[1] * std::cos(angle), across[2] * std::cos(angle)},
                            other, std::sin(angle));
        const float u = static_cast<float>(side) / static_cast<float>(sides);
        base.push_back(mesh.AddVertex(Add(from, out, baseRadius), out, u, 1.0f));
        tip.push_back(mesh.AddVertex(Add(to, out, tipRadius), out, u, 0.0f));
    }
    for (int side = 0; side < sides; ++side)
    {
        const int next = (side + 1) % sides;
        const Vec out = Sub(mesh.Vertices()[tip[side]].position, to);
        const Vec outNext = Sub(mesh.Vertices()[tip[next]].position, to);
        mesh.AddQuad(base[side], base[next], tip[next], tip[side], Add(out, outNext));
    }
    const uint32_t end = mesh.AddVertex(Add(to, along, tipRadius), along, 0.5f, 0.0f);
    for (int side = 0; side < sides; ++side)
        mesh.AddTriangle(tip[side], tip[(side + 1) % sides], end, along);
}

// A brown bear on all fours, 1,100 long, its head toward +x, its feet on
// z = 0: the finest level has a rounded body with a shoulder hump, a round
// head with ears, a snout, four legs and a tail; the next boxes of the
// same parts without ears and tail; the coarsest a body, a head and two
// leg pairs.
ShapeMesh Bear(int level)
{
    ShapeMesh mesh;
    if (level == 0)
    {
        AddEllipsoid(mesh, {0, 0, 430}, {480, 230, 210}, 6, 10);
        AddEllipsoid(mesh, {220, 0, 560}, {180, 150, 120}, 4, 6);
        AddEllipsoid(mesh, {540, 0, 560}, {140, 120, 120}, 4, 8);
        mesh.AddBox({690, 0, 520}, {70, 60, 50});
        mesh.AddBox({760, 0, 530}, {10, 30, 25});
        for (const float side : {-1.0f, 1.0f})
            mesh.AddBox({520, side * 95, 680}, {30, 30, 35});
        for (const float x : {-300.0f, 290.0f})
            for (const float side : {-1.0f, 1.0f})
                mesh.AddBox({x, side * 140, 170}, {75, 70, 170});
        mesh.AddBox({-500, 0, 470}, {40, 35, 35});
    }
    else if (level == 1)
    {
        mesh.AddBox({0, 0, 440}, {460, 220, 200});
        mesh.AddBox({540, 0, 560}, {140, 120, 120});
        mesh.AddBox({700, 0, 520}, {70, 60, 50});
        for (const float x : {-300.0f, 290.0f})
            for (const float side : {-1.0f, 1.0f})
                mesh.AddBox({x, side * 140, 170}, {75, 70, 170});
    }
    else
    {
        mesh.AddBox({0, 0, 440}, {460, 220, 200});
        mesh.AddBox({580, 0, 540}, {180, 120, 120});
        for (const float x : {-300.0f, 290.0f})
            mesh.AddBox({x, 0, 170}, {75, 210, 170});
    }
    return mesh;
}

// Branching coral on a low mound, about 700 high and 900 across: the finest
// level has seven branches, each forking once; the next the seven branches
// alone; the coarsest three of them.
ShapeMesh Coral(int level)
{
    ShapeMesh mesh;
    AddEllipsoid(mesh, {0, 0, 40}, {450, 450, 110}, level == 0 ? 4 : 2, level == 0 ? 10 : 6);
    const int branches = level == 2 ? 3 : 7;
    for (int branch = 0; branch < branches; ++branch)
    {
        const float angle = 2.0f * kPi * static_cast<float>(branch) / static_cast<float>(branches) + 0.4f;
        const float lean = 0.35f + 0.15f * static_cast<float>(branch % 3);
        const float height = 520.0f + 90.0f * static_cast<float>((branch * 5) % 4);
        const Vec base{120.0f * std::cos(angle), 120.0f * std::sin(angle), 60.0f};
        const Vec tip = Add(base, Vec{std::cos(angle) * lean, std::sin(angle) * lean, 1.0f}, height);
        AddBranch(mesh, base, tip, 55.0f, 25.0f, level == 0 ? 5 : 4);
        if (level == 0)
        {
            const Vec fork = Add(base, Sub(tip, base), 0.5f);
            const Vec twig = Add(fork, Vec{-std::sin(angle), std::cos(angle), 1.2f}, 220.0f);
            AddBranch(mesh, fork, twig, 35.0f, 18.0f, 4);
        }
    }
    return mesh;
}

struct FaunellePacksPlace
{
    float latitude;
    float longitude;
    float heading;
};

// Bears over the continents, the first few in East Africa where the mode's
// tour begins.
const FaunellePacksPlace kBears[] = {{0, 31, 20},     {-7, 34, 200},  {3, 38, 110},   {-14, 27, 300}, {50, -100, 40},
                        {60, -118, 160}, {42, -96, 250}, {56, 60, 90},   {62, 98, 300},  {36, 102, 10},
                        {50, 22, 130},   {-10, -58, 70}, {-24, 132, 180}, {12, 16, 220}};
// Reefs in the warm seas, the Great Barrier Reef off Queensland's coast.
const FaunellePacksPlace kReefs[] = {{-6, 44, 0},     {-4, 55, 40},   {-16, 43.5f, 80}, {-18.3f, 147.7f, 10},
                                     {14, -72, 60},   {10, 128, 120}, {-20, 72, 200},   {2, -28, 300},
                                     {-22, -140, 30}, {-9, 48, 150},  {20, -62, 250}};

// The pick helpers: a flat patch around each animal, plant or reef that the
// objects database knows under the name without its digits.
struct FaunellePacksHelper
{
    const char* name;
    FaunellePacksPlace place;
    float radius;
};
const FaunellePacksHelper kHelpers[] = {{"HA_Brown Bear01", {0, 31, 0}, 900},
                           {"HA_Brown Bear02", {50, -100, 0}, 900},
                           {"HPLT_Baobab01", {-12, 33, 0}, 1200},
                           {"HCRL_Great Barrier Reef01", {-18.3f, 147.7f, 0}, 1500},
                           {"HCRL_Seychelles Reefs01", {-4, 55, 0}, 1200}};

ShapeMesh FaunellePacksPatch(float radius)
{
    ShapeMesh mesh;
    const Vec up{0, 0, 1};
    const uint32_t middle = mesh.AddVertex({0, 0, 15}, up, 0.5f, 0.5f);
    constexpr int kRim = 8;
    std::vector<uint32_t> rim;
    for (int k = 0; k < kRim; ++k)
    {
        const float angle = 2.0f * kPi * static_cast<float>(k) / kRim;
        rim.push_back(mesh.AddVertex({radius * std::cos(angle), radius * std::sin(angle), 15}, up,
                                     0.5f + 0.5f * std::cos(angle), 0.5f - 0.5f * std::sin(angle)));
    }
    for (int k = 0; k < kRim; ++k)
        mesh.AddTriangle(middle, rim[k], rim[(k + 1) % kRim], up);
    return mesh;
}

// Every placed object in each of its levels, named "<stem><nn>_LOD<level>".
void AddLevels(F& builder, const char* format, const FaunellePacksPlace* places, size_t count,
               const std::string& material, const std::function<ShapeMesh(int)>& shape)
{
    std::vector<ShapeMesh> levels;
    for (int level = 0; level < kFaunellePacksLevels; ++level)
        levels.push_back(shape(level));
    for (size_t index = 0; index < count; ++index)
    {
        const FaunellePacksPlace& place = places[index];
        const std::string stem = KitText::Numbered(format, static_cast<int>(index) + 1);
        for (int level = 0; level < kFaunellePacksLevels; ++level)
            levels[level].AddTo(builder, stem + "_LOD" + std::to_string(level), material,
                                GroundFrame(place.latitude, place.longitude, place.heading, 0.0f, kModelScale));
    }
}

bool WriteFaunellePack(const std::string& path)
{
    F builder;
    builder.AddMaterial("Animal", {{"Diffuse", {"BearFur.png"}}});
    builder.AddMaterial("Coral", {{"Diffuse", {"Coral.png"}}});
    builder.AddMaterial("PickHelper", {{"Diffuse", {"PickHelper.png"}}});
    AddLevels(builder, "Faunelle_Bear%02d", kBears, std::size(kBears), "Animal", Bear);
    AddLevels(builder, "Coralreefs_%02d", kReefs, std::size(kReefs), "Coral", Coral);
    for (const FaunellePacksHelper& helper : kHelpers)
        FaunellePacksPatch(helper.radius * kModelScale).AddTo(builder, helper.name, "PickHelper",
                                   GroundFrame(helper.place.latitude, helper.place.longitude, 0.0f));
    // A group's marker without a mesh of its own: nothing to merge or to turn.
    builder.AddNode("Faunelle_Herd01_LOD0", "", GroundFrame(-2, 35, 0));
    return builder.Write(path);
}

// A letter of thick strokes standing on z = 0, 1,600 high, read from +y
// (the side a turning letter shows the camera), so its x runs to -x.
void AddStroke(ShapeMesh& mesh, float x0, float z0, float x1, float z1)
{
    constexpr float kHalfWidth = 130.0f;
    constexpr float kHalfDepth = 60.0f;
    const Vec from{-x0, 0, z0};
    const Vec to{-x1, 0, z1};
    const Vec across = Normalised(Cross(Sub(to, from), {0, 1, 0}));
    const Vec corners[4] = {Add(from, across, -kHalfWidth), Add(from, across, kHalfWidth), Add(to, across, kHalfWidth),
                            Add(to, across, -kHalfWidth)};
    uint32_t front[4];
    uint32_t back[4];
    for (int k = 0; k < 4; ++k)
    {
        const float u = k == 1 || k == 2 ? 1.0f : 0.0f;
        const float v = k < 2 ? 1.0f : 0.0f;
        front[k] = mesh.AddVertex(Add(corners[k], {0, 1, 0}, kHalfDepth), {0, 1, 0}, u, v);
        back[k] = mesh.AddVertex(Add(corners[k], {0, 1, 0}, -kHalfDepth), {0, -1, 0}, u, v);
    }
    mesh.AddQuad(front[0], front[1], front[2], front[3], {0, 1, 0});
    mesh.AddQuad(back[0], back[1], back[2], back[3], {0, -1, 0});
    for (int k = 0; k < 4; ++k)
    {
        const int next = (k + 1) % 4;
        const Vec middle = Add(Add(corners[k], corners[next]), Add(from, to), -1.0f);
        mesh.AddQuad(front[k], front[next], back[next], back[k], middle);
    }
}

ShapeMesh LetterN()
{
    ShapeMesh mesh;
    AddStroke(mesh, -450, 0, -450, 1600);
    AddStroke(mesh, 450, 0, 450, 1600);
    AddStroke(mesh, -450, 1600, 450, 0);
    return mesh;
}

ShapeMesh LetterS()
{
    ShapeMesh mesh;
    AddStroke(mesh, -450, 1470, 450, 1470);
    AddStroke(mesh, -450, 800, -450, 1470);
    AddStroke(mesh, -450, 800, 450, 800);
    AddStroke(mesh, 450, 130, 450, 800);
    AddStroke(mesh, -450, 130, 450, 130);
    return mesh;
}

bool WriteLettersPack(const std::string& path)
{
    F builder;
    builder.AddMaterial("PoleLetters", {{"Diffuse", {"PoleLetters.png"}}});
    LetterN().AddTo(builder, "bb_N_letter01", "PoleLetters", GroundFrame(90, 0, 0, 400));
    // The south pole's letter stands on its own ground: its up is -z.
    F::Matrix south = F::Translation(0, 0, -OrbellinePack::kRadius - 400.0f);
    south[5] = -1.0f;
    south[10] = -1.0f;
    LetterS().AddTo(builder, "bb_S_letter01", "PoleLetters", south);
    return builder.Write(path);
}

// A colour with a grain of its own, so that the models do not look flat.
bool WriteGrained(const std::string& path, float r, float g, float b, float grain)
{
    RgbaImage image = BlankImage(32, 32, 255);
    uint32_t seed = 7u;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
        {
            seed = seed * 1103515245u + 12345u;
            const float shade = 1.0f + grain * (static_cast<float>((seed >> 16) & 0xFF) / 255.0f - 0.5f);
            PutPixel(image, x, y, r * shade, g * shade, b * shade);
        }
    return WritePng(path, image);
}

// Far enough for the tour's view to show the finest bears below it and the
// coarser ones toward the globe's rim; the lit modes' fog of the models as
// far out as the simple lighting's.
const char* const kFaunellePacksValues = "Faunelle.LOD.1.Distance 45000\nFaunelle.LOD.2.Distance 60000\n"
                            "Fog.Scattering.Faunelle.MinStart 65000\nFog.Scattering.Faunelle.MinEnd 195000\n"
                            "Fog.Scattering.Faunelle.MidStart 70000\nFog.Scattering.Faunelle.MidEnd 210000\n"
                            "Fog.Scattering.Faunelle.MaxStart 75000\nFog.Scattering.Faunelle.MaxEnd 225000\n";
}

bool Write(const std::string& folder)
{
    const std::string textures = folder + "/Textures/";
    std::ofstream values(folder + "/Faunelle.txt", std::ios::binary | std::ios::app);
    values << kFaunellePacksValues;
    return static_cast<bool>(values) && WriteGrained(textures + "BearFur.png", 0.45f, 0.28f, 0.14f, 0.35f) &&
           WriteGrained(textures + "Coral.png", 0.98f, 0.45f, 0.40f, 0.25f) &&
           WriteGrained(textures + "PickHelper.png", 0.5f, 0.5f, 0.5f, 0.0f) &&
           WriteGrained(textures + "PoleLetters.png", 1.0f, 0.92f, 0.55f, 0.1f) &&
           WriteFaunellePack(folder + "/faunelle_LOD.SSS") && WriteLettersPack(folder + "/poles_letters.SSS");
}
}

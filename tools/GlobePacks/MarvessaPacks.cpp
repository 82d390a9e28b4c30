#include "MarvessaPacks.h"

#include "GlobeSurfaceShapes.h"

#include <ImageFiles.h>
#include <KitText.h>
#include <KitVectors.h>
#include <ShapeMesh.h>

#include <cmath>
#include <fstream>

namespace MarvessaPacks
{
namespace
{
using Vec = std::array<float, 3>;
using F = SceneFileBuilder;
using GlobeSurfaceShapes::AddRibbon;
using GlobeSurfaceShapes::LatLon;
using GlobeSurfaceShapes::SurfaceFrame;
using namespace KitVectors;

using KitVectors::kPi;

// A solid of six four-cornered faces: the bottom and top corners go round
// in the same order. Every face has its own corners, its normal and the
// whole texture.
void AddSolid(ShapeMesh& mesh, const std::array<Vec, 4>& bottom, const std::array<Vec, 4>& top)
{
    Vec middle{0, 0, 0};
    for (int k = 0; k < 4; ++k)
        middle = Add(Add(middle, bottom[k], 0.125f), top[k], 0.125f);
    const auto face = [&](const Vec& a, const Vec& b, const Vec& c, const Vec& d) {
        const Vec centre = Add(Add(Add(Add(Vec{0, 0, 0}, a, 0.25f), b, 0.25f), c, 0.25f), d, 0.25f);
        const Vec outward = Normalised(Sub(centre, middle));
        const uint32_t i = mesh.AddVertex(a, outward, 0, 1), j = mesh.AddVertex(b, outward, 1, 1),
                       k = mesh.AddVertex(c, outward, 1, 0), l = mesh.AddVertex(d, outward, 0, 0);
        mesh.AddQuad(i, j, k, l, outward);
    };
    face(bottom[3], bottom[2], bottom[1], bottom[0]);
    face(top[0], top[1], top[2], top[3]);
    for (int k = 0; k < 4; ++k)
        face(bottom[k], bottom[(k + 1) % 4], top[(k + 1) % 4], top[k]);
}

// A square solid standing on (x, y) from z0 to z1, narrowing from half
// side h0 to h1.
void AddFrustum(ShapeMesh& mesh, float x, float y, float z0, float z1, float h0, float h1)
{
    const auto ring = [&](float z, float h) {
        return std::array<Vec, 4>{Vec{x - h, y - h, z}, Vec{x + h, y - h, z}, Vec{x + h, y + h, z}, Vec{x - h, y + h, z}};
    };
    AddSolid(mesh, ring(z0, h0), ring(z1, h1));
}

void AddBlock(ShapeMesh& mesh, const Vec& centre, const Vec& half)
{
    const float x = centre[0], y = centre[1];
    const auto ring = [&](float z) {
        return std::array<Vec, 4>{Vec{x - half[0], y - half[1], z}, Vec{x + half[0], y - half[1], z},
                                  Vec{x + half[0], y + half[1], z}, Vec{x - half[0], y + half[1], z}};
    };
    AddSolid(mesh, ring(centre[2] - half[2]), ring(centre[2] + half[2]));
}

// A square bar of half side half from one point to another.
void AddBar(ShapeMesh& mesh, const Vec& from, const Vec& to, float half)
{
    const Vec along = Normalised(Sub(to, from));
    const Vec other = std::fabs(along[2]) < 0.9f ? Vec{0, 0, 1} : Vec{1, 0, 0};
    const Vec a = Normalised(Cross(along, other));
    const Vec b = Cross(along, a);
    const auto ring = [&](const Vec& at) {
        return std::array<Vec, 4>{Add(Add(at, a, -half), b, -half), Add(Add(at, a, half), b, -half),
                                  Add(Add(at, a, half), b, half), Add(Add(at, a, -half), b, half)};
    };
    AddSolid(mesh, ring(from), ring(to));
}

ScenePack::GeomObject& MarvessaPacksPlace(F& builder, const ShapeMesh& mesh, const std::string& name,
                                          const std::string& material, const F::Matrix& frame,
                                          const std::string& parent = std::string())
{
    return mesh.AddTo(builder, name, material, frame, parent);
}

// The landmarks stand far larger than life, so that the tour, which sees
// the globe from thousands of kilometres, shows what they are.
constexpr float kLandmarkScale = 3.0f;

// A landmark's frame at a place: the surface frame at the height (in the
// landmark's own units), scaled up.
F::Matrix MarvessaPacksStanding(const LatLon& at, float height = 0.0f)
{
    F::Matrix frame = SurfaceFrame(at, height * kLandmarkScale);
    for (int k = 0; k < 12; ++k)
        if (k % 4 != 3)
            frame[k] *= kLandmarkScale;
    return frame;
}

// ---- Paris, Dubai, New York, Rome ----------------------------------------

const LatLon kParis{48.858f, 2.294f};
const LatLon kDubai{25.197f, 55.274f};
const LatLon kNewYork{40.689f, -74.044f};
const LatLon kRome{41.890f, 12.492f};

// The Eiffel tower: four legs leaning in under the first platform, the
// middle stage, the second platform and the spire.
ShapeMesh EiffelTower()
{
    ShapeMesh tower;
    for (const float sx : {-1.0f, 1.0f})
        for (const float sy : {-1.0f, 1.0f})
            AddBar(tower, {sx * 260, sy * 260, 0}, {sx * 110, sy * 110, 390}, 42);
    // The arches' beams between the legs.
    for (const float s : {-1.0f, 1.0f})
    {
        AddBar(tower, {-200, s * 200, 240}, {200, s * 200, 240}, 14);
        AddBar(tower, {s * 200, -200, 240}, {s * 200, 200, 240}, 14);
    }
    AddBlock(tower, {0, 0, 400}, {190, 190, 18});
    AddFrustum(tower, 0, 0, 418, 770, 125, 55);
    AddBlock(tower, {0, 0, 780}, {78, 78, 12});
    AddFrustum(tower, 0, 0, 792, 1150, 50, 12);
    AddBlock(tower, {0, 0, 1170}, {16, 16, 20});
    AddBar(tower, {0, 0, 1190}, {0, 0, 1280}, 4);
    return tower;
}

ShapeMesh EiffelTowerFar()
{
    ShapeMesh tower;
    AddFrustum(tower, 0, 0, 0, 400, 260, 120);
    AddFrustum(tower, 0, 0, 400, 1200, 120, 10);
    return tower;
}

// A stepped glass skyscraper with its spire.
ShapeMesh GlassTower()
{
    ShapeMesh tower;
    AddFrustum(tower, 0, 0, 0, 520, 120, 95);
    AddFrustum(tower, 0, 0, 520, 920, 85, 55);
    AddFrustum(tower, 0, 0, 920, 1260, 50, 24);
    AddFrustum(tower, 0, 0, 1260, 1520, 20, 2);
    return tower;
}

// The statue's robed figure with its crown, raised torch and tablet.
ShapeMesh Statue()
{
    ShapeMesh statue;
    AddFrustum(statue, 0, 0, 240, 590, 62, 30);
    AddBlock(statue, {0, 0, 615}, {26, 26, 26});
    for (int k = 0; k < 5; ++k)
    {
        const float angle = -0.9f + 0.45f * static_cast<float>(k);
        AddBar(statue, {0, 0, 640}, {std::sin(angle) * 45, -std::cos(angle) * 10, 640 + std::cos(angle) * 40}, 4);
    }
    AddBar(statue, {35, 0, 540}, {75, 0, 790}, 13);
    AddFrustum(statue, 75, 0, 790, 830, 10, 24);
    AddBlock(statue, {-48, -18, 450}, {12, 26, 48});
    return statue;
}

ShapeMesh Pedestal()
{
    ShapeMesh pedestal;
    AddFrustum(pedestal, 0, 0, 0, 90, 150, 130);
    AddFrustum(pedestal, 0, 0, 90, 240, 90, 72);
    return pedestal;
}

// The Colosseum: an elliptical wall of segments, each showing its arches.
ShapeMesh Colosseum()
{
    ShapeMesh ring;
    const int segments = 28;
    const auto at = [](float angle, float rx, float ry, float z) {
        return Vec{std::cos(angle) * rx, std::sin(angle) * ry, z};
    };
    for (int k = 0; k < segments; ++k)
    {
        const float a0 = 2.0f * kPi * static_cast<float>(k) / segments;
        const float a1 = 2.0f * kPi * static_cast<float>(k + 1) / segments;
        // One end of the ellipse stands lower: the ruined side.
        const float high = k < segments / 3 ? 110.0f : 160.0f;
        AddSolid(ring, {at(a0, 270, 220, 0), at(a1, 270, 220, 0), at(a1, 220, 170, 0), at(a0, 220, 170, 0)},
                 {at(a0, 270, 220, high), at(a1, 270, 220, high), at(a1, 220, 170, high), at(a0, 220, 170, high)});
    }
    return ring;
}

// A plain box around a landmark that the picker turns into its pick object.
ShapeMesh MarvessaPacksHelper(float half, float high)
{
    ShapeMesh helper;
    AddBlock(helper, {0, 0, high * 0.5f}, {half, half, high * 0.5f});
    return helper;
}

void AddLandmarks(F& builder)
{
    MarvessaPacksPlace(builder, EiffelTower(), "Build_Tower01_LOD0", "Build_Iron 01", MarvessaPacksStanding(kParis));
    MarvessaPacksPlace(builder, EiffelTowerFar(), "Build_Tower01_LOD1", "Build_Iron 01", MarvessaPacksStanding(kParis));
    MarvessaPacksPlace(builder, MarvessaPacksHelper(280, 1250), "HB_Eiffel01", "Build_Stone 01",
                       MarvessaPacksStanding(kParis));
    // The Eiffel tower's route helper leads the picker to HB_Eiffel01.
    MarvessaPacksPlace(builder, MarvessaPacksHelper(120, 200), "HB_Eiffel_route", "Build_Stone 01",
                       MarvessaPacksStanding({48.9f, 2.35f}));

    MarvessaPacksPlace(builder, GlassTower(), "Build_Glass01_LOD0", "Build_Glass 01", MarvessaPacksStanding(kDubai));

    MarvessaPacksPlace(builder, Pedestal(), "Build_StatuePedestal01", "Build_Stone 01",
                       MarvessaPacksStanding(kNewYork));
    MarvessaPacksPlace(builder, Statue(), "Build_Statue01", "Build_Copper 01", MarvessaPacksStanding(kNewYork));
    MarvessaPacksPlace(builder, MarvessaPacksHelper(160, 850), "AS_Statue", "Build_Stone 01",
                       MarvessaPacksStanding(kNewYork));

    MarvessaPacksPlace(builder, Colosseum(), "Build_Colosseum01", "Build_Colosseum 01", MarvessaPacksStanding(kRome));
    MarvessaPacksPlace(builder, MarvessaPacksHelper(280, 170), "HB_Colosseum", "Build_Stone 01",
                       MarvessaPacksStanding(kRome));
}

// ---- Las Vegas --------------------------------------------------------------

const LatLon kLasVegas{36.113f, -115.174f};

// A row of water jets, the middle ones the highest.
ShapeMesh Fountain()
{
    ShapeMesh jets;
    for (int k = -3; k <= 3; ++k)
    {
        const float x = 70.0f * static_cast<float>(k);
        AddFrustum(jets, x, 0, 0, 360.0f - 45.0f * std::fabs(static_cast<float>(k)), 20, 4);
    }
    return jets;
}

// The foam on the lake under the jets: a flat ellipse, its texture fading
// toward the rim.
ShapeMesh Foam()
{
    ShapeMesh foam;
    const Vec up{0, 0, 1};
    const uint32_t centre = foam.AddVertex({0, 0, 4}, up, 0.5f, 0.5f);
    const int sides = 20;
    for (int k = 0; k <= sides; ++k)
    {
        const float angle = 2.0f * kPi * static_cast<float>(k) / sides;
        foam.AddVertex({std::cos(angle) * 300, std::sin(angle) * 120, 4}, up, 0.5f + 0.5f * std::cos(angle),
                       0.5f + 0.5f * std::sin(angle));
        if (k > 0)
            foam.AddTriangle(centre, centre + static_cast<uint32_t>(k), centre + static_cast<uint32_t>(k) + 1, up);
    }
    return foam;
}

void AddFountain(F& builder)
{
    MarvessaPacksPlace(builder, Fountain(), "Build_Las Vegas_fountain01", "Build_Water 01",
                       MarvessaPacksStanding(kLasVegas));
    MarvessaPacksPlace(builder, Foam(), "Build_Foam01", "Build_Foam 01", MarvessaPacksStanding(kLasVegas));
    // The buildings' bare group node: no building itself.
    builder.AddNode("Build", "", MarvessaPacksStanding(kLasVegas));
}

// ---- London -----------------------------------------------------------------

const LatLon kLondon{51.503f, -0.120f};
constexpr float kWheelRadius = 400.0f;
constexpr float kHubHeight = 470.0f;
constexpr int kCabins = 12;

// The wheel in its own frame: it turns about its y axis (its axle, toward
// the north), its rim in the x-z plane around the hub at the origin.
ShapeMesh Wheel()
{
    ShapeMesh wheel;
    const int rim = 32;
    const auto onRim = [](int k, float radius) {
        const float angle = 2.0f * kPi * static_cast<float>(k) / rim;
        return Vec{std::cos(angle) * radius, 0, std::sin(angle) * radius};
    };
    for (int k = 0; k < rim; ++k)
        AddBar(wheel, onRim(k, kWheelRadius), onRim(k + 1, kWheelRadius), 12);
    for (int k = 0; k < rim; k += 2)
        AddBar(wheel, {0, 0, 0}, onRim(k, kWheelRadius), 4);
    AddBlock(wheel, {0, 0, 0}, {30, 45, 30});
    return wheel;
}

// A cabin hanging below its pivot on the rim.
ShapeMesh Cabin()
{
    ShapeMesh cabin;
    AddBar(cabin, {0, 0, 0}, {0, 0, -18}, 4);
    AddBlock(cabin, {0, 0, -42}, {24, 30, 24});
    return cabin;
}

// The two A-frames that hold the axle.
ShapeMesh WheelStand()
{
    ShapeMesh stand;
    for (const float y : {-60.0f, 60.0f})
    {
        AddBar(stand, {-230, y * 1.5f, 0}, {0, y, kHubHeight}, 14);
        AddBar(stand, {230, y * 1.5f, 0}, {0, y, kHubHeight}, 14);
    }
    return stand;
}

void AddWheel(F& builder)
{
    MarvessaPacksPlace(builder, WheelStand(), "Build_WheelStand01", "Build_Steel 01", MarvessaPacksStanding(kLondon));
    MarvessaPacksPlace(builder, Wheel(), "Rotation_Wheel01", "Rotation_Steel 01",
                       MarvessaPacksStanding(kLondon, kHubHeight));
    const ShapeMesh cabin = Cabin();
    for (int k = 0; k < kCabins; ++k)
    {
        const float angle = 2.0f * kPi * static_cast<float>(k) / kCabins;
        MarvessaPacksPlace(
            builder, cabin, KitText::Numbered("Rotation_Wheel01_ferriswheelcab%02d", k + 1), "Rotation_Cabin 01",
            F::Translation(std::cos(angle) * kWheelRadius, 0, std::sin(angle) * kWheelRadius), "Rotation_Wheel01");
    }
}

// ---- Texas ------------------------------------------------------------------

const LatLon kTexas{31.990f, -102.080f};
constexpr float kPivotHeight = 300.0f;

// The pump's base, its Samson post up to the beam's pivot and its motor.
ShapeMesh PumpBase()
{
    ShapeMesh base;
    AddBlock(base, {0, 0, 12}, {260, 70, 12});
    for (const float sx : {-1.0f, 1.0f})
        for (const float sy : {-1.0f, 1.0f})
            AddBar(base, {sx * 70, sy * 60, 24}, {0, sy * 12, kPivotHeight - 10}, 10);
    AddBlock(base, {-200, 0, 75}, {45, 45, 50});
    return base;
}

// The walking beam with the horse head at its front and the counterweight
// behind, in the pivot's frame.
ShapeMesh PumpArm()
{
    ShapeMesh arm;
    AddBar(arm, {-230, 0, 0}, {250, 0, 0}, 16);
    AddBlock(arm, {275, 0, -30}, {28, 22, 75});
    AddBlock(arm, {-210, 0, -50}, {34, 34, 40});
    AddBar(arm, {300, 0, -105}, {300, 0, -290}, 4);
    return arm;
}

// The beam's pivot node: it nods about its y axis, 4 s a stroke.
F::Matrix Nodding(float angle)
{
    F::Matrix matrix = F::Translation(0, 0, kPivotHeight);
    matrix[0] = std::cos(angle);
    matrix[2] = -std::sin(angle);
    matrix[8] = std::sin(angle);
    matrix[10] = std::cos(angle);
    return matrix;
}

void AddPump(F& builder)
{
    MarvessaPacksPlace(builder, PumpBase(), "Pump_Dummy01_Texas", "Pump_Iron 01", MarvessaPacksStanding(kTexas));
    ScenePack::GeomObject& pivot = builder.AddNode("Pump_Arm_Texas", "Pump_Dummy01_Texas", Nodding(0.0f));
    const float angles[] = {0.25f, 0.0f, -0.25f, 0.0f};
    for (int k = 0; k < 4; ++k)
        F::AddFrame(*pivot.mutable_object(), 1000 * (k + 1), Nodding(angles[k]));
    // The stroke repeats over the whole range the mode plays.
    pivot.mutable_object()->set_animtimeend(0xFFFFFFFFu);
    MarvessaPacksPlace(builder, PumpArm(), "Pump_Arm_Texas_anim", "Pump_Yellow 01", F::Identity(), "Pump_Arm_Texas");
}

// ---- Routes -----------------------------------------------------------------

// Each through its real towns, round Lake Baikal: the Baikal-Amur Mainline
// by Nizhneangarsk at its northern end, the Trans-Siberian Railway past its
// southern end to Ulan-Ude; the Silk Road north of the Taklamakan by Turpan
// and Kucha, and from Aleppo over Anatolia (Gaziantep, Konya, Ankara) rather
// than across the Gulf of Iskenderun.
const std::vector<LatLon> kRoute66 = {{41.88f, -87.63f},  {38.63f, -90.20f},  {37.09f, -94.51f}, {35.47f, -97.52f},
                                      {35.22f, -101.83f}, {35.08f, -106.65f}, {35.20f, -111.65f},
                                      {34.90f, -114.60f}, {34.05f, -118.24f}};
const std::vector<LatLon> kBaikalAmur = {{55.94f, 98.00f},  {56.79f, 105.77f}, {55.79f, 109.55f},
                                         {56.20f, 114.00f}, {55.15f, 124.72f}, {52.10f, 133.00f},
                                         {50.55f, 137.01f}, {48.97f, 140.28f}};
const std::vector<LatLon> kTransSiberian = {
    {55.75f, 37.62f}, {56.84f, 60.61f},  {54.99f, 73.37f},  {55.01f, 82.93f},  {56.01f, 92.87f},  {52.29f, 104.28f},
    {51.60f, 103.30f}, {51.25f, 105.00f}, {51.83f, 107.58f}, {52.03f, 113.50f}, {48.48f, 135.08f}, {43.12f, 131.89f}};
const std::vector<LatLon> kSilkRoad = {{34.34f, 108.94f}, {36.06f, 103.83f}, {40.14f, 94.66f}, {42.95f, 89.18f},
                                       {41.72f, 82.96f},  {39.47f, 75.99f},  {39.65f, 66.96f}, {37.66f, 62.19f},
                                       {33.31f, 44.37f},  {36.20f, 36.16f},  {37.07f, 37.38f}, {37.87f, 32.48f},
                                       {39.93f, 32.85f},  {41.01f, 28.98f}};
const std::vector<LatLon> kBermuda = {{25.76f, -80.19f}, {32.30f, -64.78f}, {18.47f, -66.11f}, {25.76f, -80.19f}};

void AddRoutes(F& builder)
{
    AddRibbon(builder, "Build_Route 66", "Build_Road 01", kRoute66, 130.0f, 12.0f);
    AddRibbon(builder, "Build_Baikal-Amur Mainline", "Build_Rail 01", kBaikalAmur, 130.0f, 12.0f);
    AddRibbon(builder, "Build_Trans-Siberian Railway", "Build_Rail 01", kTransSiberian, 130.0f, 12.0f);
    AddRibbon(builder, "Route_Silk Road", "Route_Line 01", kSilkRoad, 150.0f, 14.0f);
    AddRibbon(builder, "Build_Bermudatriangle", "Route_Line 01", kBermuda, 130.0f, 14.0f);
}

bool WriteBuildings(const std::string& path)
{
    F builder;
    builder.AddMaterial("Build_Iron 01", {{"Diffuse", {"MarvessaIron.png"}}});
    builder.AddMaterial("Build_Stone 01", {{"Diffuse", {"MarvessaStone.png"}}});
    builder.AddMaterial("Build_Copper 01", {{"Diffuse", {"MarvessaCopper.png"}}});
    builder.AddMaterial("Build_Colosseum 01", {{"Diffuse", {"MarvessaArches.png"}}});
    builder.AddMaterial("Build_Steel 01", {{"Diffuse", {"MarvessaSteel.png"}}});
    builder.AddMaterial("Build_Glass 01", {{"DiffuseAlpha", {"MarvessaGlass.png"}}});
    builder.AddMaterial("Build_Water 01", {{"DiffuseAlpha", {"MarvessaWater.png"}}});
    builder.AddMaterial("Build_Foam 01", {{"DiffuseAlpha", {"MarvessaFoam.png"}}});
    builder.AddMaterial("Rotation_Steel 01", {{"Diffuse", {"MarvessaSteel.png"}}});
    builder.AddMaterial("Rotation_Cabin 01", {{"Diffuse", {"MarvessaCabin.png"}}});
    builder.AddMaterial("Pump_Iron 01", {{"Diffuse", {"MarvessaPumpIron.png"}}});
    builder.AddMaterial("Pump_Yellow 01", {{"Diffuse", {"MarvessaPumpYellow.png"}}});
    // The named routes' dashes come from an alpha map of their second texture set.
    builder.AddMaterial("Build_Road 01", {{"Diffuse", {"MarvessaRoad.png"}}, {"Alpha", {"MarvessaDashes.png"}, 1}});
    builder.AddMaterial("Build_Rail 01", {{"Diffuse", {"MarvessaRail.png"}}, {"Alpha", {"MarvessaDashes.png"}, 1}});
    builder.AddMaterial("Route_Line 01", {{"DiffuseAlpha", {"MarvessaLine.png"}}});
    AddLandmarks(builder);
    AddFountain(builder);
    AddWheel(builder);
    AddPump(builder);
    AddRoutes(builder);
    return builder.Write(path);
}

// ---- Textures and values ----------------------------------------------------

using Rgba = std::array<float, 4>;

// An image of the size, each pixel the colour paint gives for (x, y).
template <typename Paint>
RgbaImage Painted(int width, int height, Paint paint)
{
    RgbaImage image = BlankImage(width, height, 255);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const Rgba colour = paint(x, y);
            PutPixel(image, x, y, colour[0], colour[1], colour[2], colour[3]);
        }
    return image;
}

RgbaImage Flat(float r, float g, float b, float a = 1.0f)
{
    return Painted(4, 4, [=](int, int) { return Rgba{r, g, b, a}; });
}

// The tower's iron: a lattice of darker diagonals.
RgbaImage Lattice()
{
    return Painted(32, 32, [](int x, int y) {
        const float shade = (x + y) % 8 < 2 || (x - y + 32) % 8 < 2 ? 0.32f : 0.55f;
        return Rgba{shade, shade * 0.72f, shade * 0.5f, 1.0f};
    });
}

// Three tiers of dark arches in the Colosseum's travertine.
RgbaImage Arches()
{
    return Painted(32, 48, [](int x, int y) {
        const int tier = y % 16;
        const int column = x % 16;
        const float shade = tier >= 4 && tier <= 13 && column >= 4 && column <= 11 ? 0.25f : 0.85f;
        return Rgba{shade, shade * 0.9f, shade * 0.72f, 1.0f};
    });
}

// Glass floors: blue, half clear, with brighter floor lines.
RgbaImage Glass()
{
    return Painted(8, 32, [](int, int y) {
        return y % 4 == 0 ? Rgba{0.85f, 0.95f, 0.98f, 0.8f} : Rgba{0.45f, 0.72f, 0.98f, 0.5f};
    });
}

// White fading from the middle out.
RgbaImage Fade()
{
    return Painted(32, 32, [](int x, int y) {
        const float dx = (static_cast<float>(x) + 0.5f) / 16.0f - 1.0f;
        const float dy = (static_cast<float>(y) + 0.5f) / 16.0f - 1.0f;
        const float edge = std::max(0.0f, 1.0f - std::sqrt(dx * dx + dy * dy));
        return Rgba{1.0f, 1.0f, 1.0f, std::min(1.0f, 1.35f * edge)};
    });
}

// A route across its width (u): the side colour with the middle one down
// its middle, its edges half clear.
RgbaImage Across(const Vec& side, const Vec& middle, float middleWidth)
{
    return Painted(16, 4, [=](int x, int) {
        const float u = std::fabs((static_cast<float>(x) + 0.5f) / 8.0f - 1.0f);
        const Vec& colour = u < middleWidth ? middle : side;
        return Rgba{colour[0], colour[1], colour[2], u > 0.8f ? 0.5f : 1.0f};
    });
}

RgbaImage Dashes()
{
    return Painted(4, 16, [](int, int y) { return Rgba{1.0f, 1.0f, 1.0f, y < 11 ? 1.0f : 0.3f}; });
}

// Red below, white above.
RgbaImage CabinPaint()
{
    return Painted(4, 8, [](int, int y) {
        return y < 4 ? Rgba{0.85f, 0.15f, 0.15f, 1.0f} : Rgba{0.95f, 0.95f, 0.95f, 1.0f};
    });
}

bool MarvessaPacksWriteTextures(const std::string& folder)
{
    const std::pair<const char*, RgbaImage> images[] = {
        {"MarvessaIron.png", Lattice()},
        {"MarvessaStone.png", Flat(0.86f, 0.8f, 0.66f)},
        {"MarvessaCopper.png", Flat(0.42f, 0.72f, 0.62f)},
        {"MarvessaArches.png", Arches()},
        {"MarvessaSteel.png", Flat(0.93f, 0.93f, 0.96f)},
        {"MarvessaGlass.png", Glass()},
        {"MarvessaWater.png", Flat(0.8f, 0.92f, 1.0f, 0.8f)},
        {"MarvessaFoam.png", Fade()},
        {"MarvessaCabin.png", CabinPaint()},
        {"MarvessaPumpIron.png", Flat(0.28f, 0.28f, 0.3f)},
        {"MarvessaPumpYellow.png", Flat(0.95f, 0.72f, 0.1f)},
        {"MarvessaRoad.png", Across({0.3f, 0.3f, 0.32f}, {0.98f, 0.85f, 0.2f}, 0.15f)},
        {"MarvessaRail.png", Across({0.5f, 0.33f, 0.2f}, {0.2f, 0.2f, 0.22f}, 0.5f)},
        {"MarvessaDashes.png", Dashes()},
        {"MarvessaLine.png", Across({1.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f}, 1.0f)},
    };
    for (const auto& [name, image] : images)
        if (!WritePng(folder + "/" + name, image))
            return false;
    return true;
}

// The wheel turns once a minute and its cabins turn back so that they keep
// hanging; the fountain's jets rise and fall; the routes' colours and their
// shade.
std::string Values()
{
    std::string text = "Rotation.Rotation_Wheel01Speed 0.105\n";
    for (int k = 1; k <= kCabins; ++k)
        text += KitText::Numbered("Rotation.Rotation_Wheel01_ferriswheelcab%02dSpeed -0.105\n", k);
    text += "Noise.Fountain.Freq.x 0.7\nNoise.Fountain.Freq.y 0.7\nNoise.Fountain.Freq.z 1.3\n"
            "Noise.Fountain.Scale.x 0.001\nNoise.Fountain.Scale.y 0.001\nNoise.Fountain.Scale.z 0.001\n"
            "Noise.Fountain.Strength.x 0.05\nNoise.Fountain.Strength.y 0.05\nNoise.Fountain.Strength.z 0.4\n"
            "Routes.Route_Silk_Road.r 0.98\nRoutes.Route_Silk_Road.g 0.78\nRoutes.Route_Silk_Road.b 0.3\n"
            "Routes.Build_Bermudatriangle.r 0.3\nRoutes.Build_Bermudatriangle.g 0.7\n"
            "Routes.Build_Bermudatriangle.b 1.0\nRoutes.Build_Bermudatriangle.a 0.85\n"
            "Atmosphere.Lighting.RoutesShadeColor.r 0.1\nAtmosphere.Lighting.RoutesShadeColor.g 0.1\n"
            "Atmosphere.Lighting.RoutesShadeColor.b 0.25\nAtmosphere.Lighting.RoutesShadeStrength 0.6\n";
    return text;
}

bool AppendText(const std::string& path, const std::string& text)
{
    std::ofstream file(path, std::ios::binary | std::ios::app);
    file << text;
    return static_cast<bool>(file);
}
}

std::vector<LatLon> LandmarkPlaces()
{
    return {kParis, kDubai, kNewYork, kRome, kLasVegas, kLondon, kTexas};
}

bool Write(const std::string& folder)
{
    return WriteBuildings(folder + "/buildings_LOD.SSS") && MarvessaPacksWriteTextures(folder + "/Textures") &&
           AppendText(folder + "/values.txt", Values());
}
}

#include "FinnavarKitWriter.h"

#include "CompanionFigure.h"
#include "SharkFigure.h"

#include <KitVectors.h>

#include <ImageFiles.h>
#include <QuadMesh.h>
#include <SceneFileBuilder.h>
#include <SchoolFish.h>
#include <ShapeMesh.h>
#include <KitSounds.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace
{
using namespace FinnavarKit;
using F = SceneFileBuilder;
using Colour = std::array<float, 3>;
using KitVectors::kPi;
constexpr float kSeabedSide = 3200.0f;
constexpr int kSeabedCells = 32;

std::string Numbered(const char* format, int number)
{
    char text[96];
    std::snprintf(text, sizeof(text), format, number);
    return text;
}

// A species: its files' stem, the colours of its back and belly, and how fast it swims.
struct Species
{
    const char* stem;
    Colour back;
    Colour belly;
    float stripes;
    float speed;
};

// In the order of "SharkSSS.txt": bull, tiger, great white, hammerhead, sand, blue.
const Species kSpecies[kSpeciesCount] = {
    {"Bull", {0.44f, 0.44f, 0.40f}, {0.90f, 0.89f, 0.84f}, 0.0f, 30.0f},
    {"Tiger", {0.46f, 0.40f, 0.26f}, {0.88f, 0.85f, 0.74f}, 1.0f, 28.0f},
    {"GreatWhite", {0.30f, 0.34f, 0.40f}, {0.96f, 0.96f, 0.96f}, 0.0f, 34.0f},
    {"Hammerhead", {0.36f, 0.44f, 0.44f}, {0.86f, 0.88f, 0.86f}, 0.0f, 30.0f},
    {"Sand", {0.64f, 0.54f, 0.38f}, {0.92f, 0.88f, 0.78f}, 0.0f, 24.0f},
    {"Blue", {0.12f, 0.28f, 0.66f}, {0.93f, 0.95f, 0.98f}, 0.0f, 36.0f},
};

// An upright rock: its place on the floor (x, y), half its width and its height.
struct Column
{
    float x, y, halfWidth, height;
};

// A seabed: its files' stem, its sand colour, the height of its relief, its
// two rock columns and its boulder (x, y, radius), the middles of its two
// kelp clumps and the fronds in each, the corner of its seagrass meadow, and
// what lies on it (a wreck's object and material and its place, or nothing).
struct Seabed
{
    const char* stem;
    Colour sand;
    std::function<float(float x, float y)> relief;
    Column columns[2];
    std::array<float, 3> boulder;
    std::array<float, 2> clumps[2];
    int frondsPerClump;
    std::array<float, 2> meadow;
    const char* wreck;
    const char* wreckMaterial;
    std::array<float, 3> wreckPlace;
};

// Each edition's floor in front of the cameras (which look toward the origin
// from about y = -430): the open deep a bare dark plain with one far pillar;
// the dunes pale and rippled with low outcrops; the reef shallow and ringed
// with tall pinnacles and kelp around the sunken plane; the wreck on grey mud
// between two stumps.
const Seabed kSeabeds[kSeabedCount] = {
    {"Pelagrine", {0.16f, 0.22f, 0.26f}, [](float x, float y) { return 30.0f * std::sin(x * 0.002f) * std::cos(y * 0.0015f); },
     {{-520.0f, 620.0f, 14.0f, 40.0f}, {600.0f, 900.0f, 30.0f, 150.0f}}, {-700.0f, 900.0f, 30.0f},
     {{-380.0f, 380.0f}, {420.0f, 640.0f}}, 2, {-700.0f, 300.0f}, "", "", {0.0f, 0.0f, 0.0f}},
    {"Dunefloor", {0.78f, 0.70f, 0.52f},
     [](float x, float y) { return 45.0f * std::sin(x * 0.006f + 0.8f * std::sin(y * 0.003f)); },
     {{-160.0f, 150.0f, 40.0f, 18.0f}, {250.0f, 260.0f, 55.0f, 24.0f}}, {60.0f, 520.0f, 26.0f},
     {{-300.0f, -60.0f}, {330.0f, 120.0f}}, 2, {-150.0f, 380.0f}, "", "", {0.0f, 0.0f, 0.0f}},
    {"Skyrest", {0.70f, 0.62f, 0.54f}, [](float x, float y) { return 25.0f * std::cos(x * 0.004f) + 20.0f * std::sin(y * 0.005f); },
     {{-230.0f, 200.0f, 26.0f, 130.0f}, {280.0f, 300.0f, 34.0f, 160.0f}}, {-60.0f, 420.0f, 60.0f},
     {{-150.0f, 40.0f}, {150.0f, 90.0f}}, 5, {-420.0f, -40.0f}, "Plane_Douglas01", "Plane_Douglas 01",
     {30.0f, 150.0f, 1.6f}},
    {"Hullmire", {0.44f, 0.42f, 0.36f}, [](float x, float y) { return 18.0f * std::sin(x * 0.003f + y * 0.002f); },
     {{-330.0f, 120.0f, 20.0f, 45.0f}, {340.0f, 420.0f, 24.0f, 55.0f}}, {-120.0f, 560.0f, 40.0f},
     {{-260.0f, 260.0f}, {260.0f, 40.0f}}, 3, {200.0f, -120.0f}, "Uboat01", "Uboat 01", {-20.0f, 200.0f, 1.8f}},
};

// The bump map of surfaces that show no relief of their own.
const F::TextureMapSpec kFlatBump{"Bump", {"FinnavarFishBump.png"}};

bool WriteText(const std::string& path, const std::string& text)
{
    std::ofstream file(path, std::ios::binary);
    file << text;
    return static_cast<bool>(file);
}

using Painter = std::function<Colour(float u, float v)>;

bool WritePicture(const std::string& path, int size, const Painter& paint)
{
    RgbaImage image = BlankImage(size, size, 255);
    for (int y = 0; y < size; ++y)
    {
        for (int x = 0; x < size; ++x)
        {
            const Colour c = paint((static_cast<float>(x) + 0.5f) / size, (static_cast<float>(y) + 0.5f) / size);
            PutPixel(image, x, y, c[0], c[1], c[2], 1.0f);
        }
    }
    const bool targa = path.size() > 4 && path.compare(path.size() - 4, 4, ".tga") == 0;
    return targa ? WriteTarga(path, image) : WritePng(path, image);
}

Colour Mix(const Colour& a, const Colour& b, float t)
{
    return {a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, a[2] + (b[2] - a[2]) * t};
}

// A shark's skin: u around the body (0 the back, 0.5 the belly), v along it
// from the snout; a sharp line between back and belly, gill slits, a dark
// band at the very end for the eyes.
Painter Skin(const Species& species)
{
    return [species](float u, float v) {
        if (v > 0.985f)
            return Colour{0.04f, 0.04f, 0.05f};
        const float down = 0.5f - 0.5f * std::cos(2.0f * kPi * u);
        const float pale = std::clamp((down - 0.55f) * 12.0f + 0.5f, 0.0f, 1.0f);
        Colour colour = Mix(species.back, species.belly, pale);
        if (species.stripes > 0.0f && pale < 0.5f && std::sin(v * 90.0f) > 0.55f)
            colour = Mix(colour, {0.12f, 0.10f, 0.08f}, 0.6f);
        const bool gills = v > 0.2f && v < 0.27f && std::fabs(std::sin(v * 2.0f * kPi * 35.0f)) > 0.8f &&
                           (std::fabs(u - 0.3f) < 0.04f || std::fabs(u - 0.7f) < 0.04f);
        const float shade = gills ? 0.55f : 1.0f;
        return Colour{colour[0] * shade, colour[1] * shade, colour[2] * shade};
    };
}

// Sand with ripples and darker patches.
Painter Sand(const Colour& sand)
{
    return [sand](float u, float v) {
        const float ripple = 0.5f + 0.5f * std::sin(2.0f * kPi * (12.0f * u + 2.0f * std::sin(2.0f * kPi * v)));
        const float patch = 0.5f + 0.5f * std::sin(2.0f * kPi * (3.0f * v + std::cos(2.0f * kPi * 2.0f * u)));
        const float shade = 0.82f + 0.12f * ripple - 0.12f * patch;
        return Colour{sand[0] * shade, sand[1] * shade, sand[2] * shade};
    };
}

// One frame of the caustic network: bright lines that wander with the frame.
Painter Caustics(int frame)
{
    const float phase = 2.0f * kPi * static_cast<float>(frame) / kCausticFrames;
    return [phase](float u, float v) {
        const float across = std::fabs(std::sin(2.0f * kPi * (2.0f * u + 0.18f * std::sin(2.0f * kPi * v + phase))));
        const float along = std::fabs(std::sin(2.0f * kPi * (2.0f * v + 0.18f * std::sin(2.0f * kPi * u - phase))));
        const float light = std::clamp(std::pow(1.0f - across, 6.0f) + std::pow(1.0f - along, 6.0f), 0.0f, 1.0f);
        return Colour{light, light, light};
    };
}

// A plain of cells with the seabed's relief, its texture repeating eight times.
ShapeMesh Ground(const Seabed& seabed)
{
    ShapeMesh ground;
    const float cell = kSeabedSide / kSeabedCells;
    for (int j = 0; j <= kSeabedCells; ++j)
    {
        for (int i = 0; i <= kSeabedCells; ++i)
        {
            const float x = -kSeabedSide / 2.0f + cell * static_cast<float>(i);
            const float y = -kSeabedSide / 2.0f + cell * static_cast<float>(j);
            ground.AddVertex({x, y, seabed.relief(x, y)}, {0, 0, 1}, 8.0f * i / kSeabedCells,
                             8.0f * j / kSeabedCells);
        }
    }
    for (int j = 0; j < kSeabedCells; ++j)
    {
        for (int i = 0; i < kSeabedCells; ++i)
        {
            const uint32_t a = static_cast<uint32_t>(j * (kSeabedCells + 1) + i);
            ground.AddQuad(a, a + 1, a + kSeabedCells + 2, a + kSeabedCells + 1, {0, 0, 1});
        }
    }
    ground.ComputeNormals();
    return ground;
}

bool WriteSeabed(const std::string& folder, const Seabed& seabed, int row)
{
    SceneFileBuilder builder;
    const std::string material = std::string("Seabed ") + seabed.stem;
    // Two texture units: the scene turns the seabed into a caustic object.
    builder.AddMaterial(material, {{"Diffuse", {std::string("FinnavarSand") + seabed.stem + ".png"}}, kFlatBump});
    builder.AddMaterial("Rock 01", {{"Diffuse", {"FinnavarRock.png"}}});
    Ground(seabed).AddTo(builder, std::string("Seabed") + seabed.stem, material,
                         F::Translation(0.0f, 0.0f, kSeabedHeight));
    // Rocks the sharks and schools swim around: upright columns and a
    // boulder, each with the hidden obstacle shape of its size.
    for (size_t n = 0; n < std::size(seabed.columns); ++n)
    {
        const Column& column = seabed.columns[n];
        QuadMesh rock;
        rock.AddBox({0.0f, 0.0f, column.height / 2.0f}, {column.halfWidth, column.halfWidth * 0.8f, column.height / 2.0f});
        const F::Matrix place =
            F::Translation(column.x, column.y, kSeabedHeight + seabed.relief(column.x, column.y));
        rock.AddTo(builder, Numbered("Rock%02d", static_cast<int>(n) + 1), "Rock 01", place);
        rock.AddTo(builder, Numbered("CylinderObstacle%02d", static_cast<int>(n) + 1), "Marivelle/Hidden", place);
    }
    const auto& [boulderX, boulderY, boulderRadius] = seabed.boulder;
    QuadMesh boulder;
    boulder.AddSphere(boulderRadius, 5, 8);
    const F::Matrix boulderPlace =
        F::Translation(boulderX, boulderY, kSeabedHeight + seabed.relief(boulderX, boulderY) + boulderRadius * 0.25f);
    boulder.AddTo(builder, "Rock03", "Rock 01", boulderPlace);
    boulder.AddTo(builder, "SphereObstacle01", "Marivelle/Hidden", boulderPlace);
    // Kelp fronds standing up from the floor in two clumps, around each
    // clump's middle.
    builder.AddMaterial("Seaweed 01", {{"Diffuse", {"FinnavarSeaweed.png"}}});
    int frondNumber = 0;
    for (const auto& [clumpX, clumpY] : seabed.clumps)
    {
        for (int n = 0; n < seabed.frondsPerClump; ++n, ++frondNumber)
        {
            const float around = 2.4f * static_cast<float>(n);
            const float x = clumpX + 28.0f * std::cos(around) * static_cast<float>(n % 2 + 1) * 0.7f;
            const float y = clumpY + 28.0f * std::sin(around) * static_cast<float>(n % 2 + 1) * 0.7f;
            const float turn = 0.7f * static_cast<float>(frondNumber);
            const float height = 70.0f + 18.0f * static_cast<float>(frondNumber % 3);
            QuadMesh frond;
            frond.AddQuad({0.0f, 0.0f, 0.0f}, {8.0f * std::cos(turn), 8.0f * std::sin(turn), 0.0f}, {0.0f, 0.0f, height});
            frond.AddTo(builder, Numbered("Seaweed%02d", frondNumber + 1), "Seaweed 01",
                        F::Translation(x, y, kSeabedHeight + seabed.relief(x, y)));
        }
    }
    // A seagrass meadow on a patch of floor: the patch, the blade it grows
    // from (hidden by the scene) and the meadow's density map.
    const auto& [meadowX, meadowY] = seabed.meadow;
    builder.AddMaterial("Seagrass 01", {{"Diffuse", {"FinnavarSeagrass.png"}}});
    QuadMesh meadow;
    meadow.AddQuad({0.0f, 0.0f, 0.0f}, {360.0f, 0.0f, 0.0f}, {0.0f, 260.0f, 0.0f});
    meadow.AddTo(builder, "Grass_Surface01", "Seabed " + std::string(seabed.stem),
                 F::Translation(meadowX, meadowY, kSeabedHeight + seabed.relief(meadowX, meadowY) + 4.0f));
    QuadMesh blade;
    blade.AddQuad({-3.0f, 0.0f, 0.0f}, {6.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 24.0f});
    blade.AddTo(builder, "Grass_Sample01", "Seagrass 01", F::Translation(meadowX, meadowY, kSeabedHeight));
    if (seabed.wreck[0] != '\0')
    {
        builder.AddMaterial(seabed.wreckMaterial, {{"Diffuse", {"FinnavarRust.png"}}, kFlatBump});
        QuadMesh wreck;
        const bool plane = std::string(seabed.wreck).rfind("Plane", 0) == 0;
        if (plane)
        {
            wreck.AddBox({0.0f, 0.0f, 8.0f}, {7.0f, 45.0f, 7.0f});
            wreck.AddBox({0.0f, -8.0f, 10.0f}, {70.0f, 9.0f, 1.5f});
            wreck.AddBox({0.0f, 40.0f, 14.0f}, {1.5f, 6.0f, 10.0f});
        }
        else
        {
            wreck.AddBox({0.0f, 0.0f, 12.0f}, {11.0f, 75.0f, 11.0f});
            wreck.AddBox({0.0f, -10.0f, 30.0f}, {5.0f, 12.0f, 9.0f});
        }
        // Larger than life, so that it stands out from the cameras' distance.
        const auto& [wreckX, wreckY, wreckSize] = seabed.wreckPlace;
        wreck.AddTo(builder, seabed.wreck, seabed.wreckMaterial,
                    F::ScaledTranslation(wreckSize, wreckX, wreckY, kSeabedHeight + seabed.relief(wreckX, wreckY) + 5.0f));
    }
    bool written = builder.Write(folder + "/Bottom_" + seabed.stem + ".SSS");
    written = written && WritePicture(folder + "/Textures/FinnavarSand" + seabed.stem + ".png", 128, Sand(seabed.sand));
    // The seabed's values: a calmer pace, which the species' own values override.
    char values[192];
    std::snprintf(values, sizeof(values),
                  "Marivelles.Speeds.NormalSpeed 20\nChangeSSS.BottomRow %d\n"
                  "Grass.Generation.Grass_Surface01.Grass_Sample01 1\n",
                  row);
    return written && WriteText(folder + "/Bottom_" + seabed.stem + ".txt", values);
}

bool WriteSpecies(const std::string& folder, const Species& species)
{
    SceneFileBuilder builder;
    builder.AddMaterial("Shark 01", {{"Diffuse", {std::string("FinnavarShark") + species.stem + ".png"}}});
    builder.AddMaterial("Eyes 01", {{"Diffuse", {std::string("FinnavarShark") + species.stem + ".png"}}});
    for (int k = 1; k <= 3; ++k)
        SharkFigure::Add(builder, Numbered("Shark%02d", k), "Shark 01", "Eyes 01",
                         F::Translation(-120.0f + 120.0f * static_cast<float>(k - 1), 0.0f, -100.0f));
    bool written = builder.Write(folder + "/Shark_" + species.stem + ".SSS");
    written = written && WritePicture(folder + "/Textures/FinnavarShark" + species.stem + ".png", 128, Skin(species));
    char values[512];
    std::snprintf(values, sizeof(values),
                  "Marivelles.Speeds.NormalSpeed %.1f\nMarivelles.Speeds.m_MaxSpeed %.1f\nMarivelles.Speeds.m_MinSpeed %.1f\n",
                  species.speed, species.speed * 1.6f, species.speed * 0.5f);
    return written && WriteText(folder + "/Shark_" + std::string(species.stem) + ".txt", values);
}

// The small fish: the school models (herring, mackerel and the first
// numbered school), the remora and the pilot fish, side by side above the
// sharks (the scene hides them and draws clones and schools).
bool WriteUnits(const std::string& path)
{
    SceneFileBuilder builder;
    for (const char* name : {"Scomber 01", "Scomber 02"})
        builder.AddMaterial(name, {{"Diffuse", {"FinnavarScomber.png"}}, {"Bump", {"FinnavarFishBump.png"}}});
    builder.AddMaterial("Herring 01", {{"Diffuse", {"FinnavarHerring.png"}}, {"Bump", {"FinnavarFishBump.png"}}});
    SchoolFish::Add(builder, "Herring01", "Herring 01", F::Translation(-40.0f, 200.0f, -120.0f));
    SchoolFish::Add(builder, "Scomber01", "Scomber 02", F::Translation(-20.0f, 200.0f, -120.0f));
    SchoolFish::Add(builder, "Fish01", "Herring 01", F::Translation(0.0f, 200.0f, -120.0f));
    CompanionFigure::Add(builder, "Finnavarucker01", "Scomber 01", 7.0f, CompanionFigure::Build::Flat,
                         F::Translation(20.0f, 200.0f, -120.0f));
    CompanionFigure::Add(builder, "Pilotfish01", "Scomber 01", 6.0f, CompanionFigure::Build::Deep,
                         F::Translation(40.0f, 200.0f, -120.0f));
    return builder.Write(path);
}

bool WriteOcean(const std::string& path)
{
    SceneFileBuilder builder;
    // The deep and the glints start even; the seabed rows bring their own.
    builder.AddMaterial("Ocean", {{"Diffuse", {"FinnavarSurface.png"}},
                                  {"Bump", {"FinnavarSurfaceBump.png"}},
                                  {"Environment", {"MarivelleWaterEven.png"}},
                                  {"Specular", {"MarivelleWaterEven.png"}}});
    F::TextureMapSpec rays{"Diffuse", {}};
    for (int frame = 0; frame < kCausticFrames; ++frame)
        rays.textures.push_back(Numbered("caustic_texture_%02d.png", frame));
    builder.AddMaterial("Ray 01", {rays});

    QuadMesh surface;
    surface.AddQuad({0.0f, 0.0f, 0.0f}, {3000.0f, 0.0f, 0.0f}, {0.0f, -3000.0f, 0.0f});
    surface.AddTo(builder, "Ocean01", "Ocean", F::Translation(0.0f, 0.0f, kSurfaceHeight));
    QuadMesh shaft;
    shaft.AddQuad({0.0f, 0.0f, -160.0f}, {20.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 160.0f});
    shaft.AddTo(builder, "bb_Ray01", "Ray 01", F::Translation(0.0f, 300.0f, kSurfaceHeight));

    // The sun high above the surface, reaching every depth.
    ScenePack::Light& sun = builder.AddLight("Omni01", "", ScenePack::Light::POINT, F::Translation(0.0f, 0.0f, 3000.0f));
    for (ScenePack::Color* colour : {sun.mutable_diffuse(), sun.mutable_specular()})
    {
        colour->set_r(1.0f);
        colour->set_g(1.0f);
        colour->set_b(1.0f);
    }
    sun.set_range(100000.0f);
    sun.set_attenconst(1.0f);

    const std::array<float, 3> dynamicEye = {0.0f, -430.0f, -95.0f};
    const std::array<float, 3> staticEye = {300.0f, -330.0f, -40.0f};
    builder.AddCamera("Camera01", "", F::LookingAt(dynamicEye, {0.0f, 0.0f, -100.0f}),
                      F::Perspective(0.9f, 16.0f / 9.0f, 1.0f, 5000.0f));
    builder.AddCamera("Camera02", "", F::LookingAt(staticEye, {0.0f, 0.0f, -110.0f}),
                      F::Perspective(0.9f, 16.0f / 9.0f, 1.0f, 5000.0f));
    builder.AddCamera("Camera_caustic_projection01", "",
                      {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0.0f, 0.0f, kSurfaceHeight + 100.0f, 1},
                      F::Orthographic(900.0f, 900.0f, 1.0f, 2000.0f));
    for (const auto& [name, eye] : {std::pair{"Camera_Cylinder01", dynamicEye}, std::pair{"Camera_Cylinder02", staticEye}})
    {
        QuadMesh cylinder;
        cylinder.AddBox({0.0f, 0.0f, 0.0f}, {35.0f, 35.0f, 150.0f});
        cylinder.AddTo(builder, name, "Marivelle/Hidden", F::Translation(eye[0], eye[1], eye[2]));
    }
    return builder.Write(path);
}

std::string Values()
{
    return "BackgroundColor.r 0.02\nBackgroundColor.g 0.22\nBackgroundColor.b 0.30\n"
           "Fog.ColorR 0.0076\nFog.ColorG 0.28\nFog.ColorB 0.36\n"
           "Camera.Aspect_5_4.FOVScale 1.15\nCamera.Aspect_4_3.FOVScale 1.1\n"
           "Camera.Aspect_16_10.FOVScale 1.04\nCamera.Aspect_16_9.FOVScale 1\n"
           "Camera.BlackTime 2\nChangeSSS.BlackScreenTime 2\n"
           // The sharks keep to the water in front of both cameras, close
           // enough to fill a good part of the picture as they pass.
           "Marivelles.Area.Dimension.x 460\nMarivelles.Area.Dimension.y 380\nMarivelles.Area.Dimension.z 160\n"
           "Marivelles.Area.Position.y -110\nMarivelles.Area.Position.z -110\n"
           "Marivelles.Parameters.ScaleMin 1.5\nMarivelles.Parameters.ScaleMax 1.9\n"
           "Marivelles.PlaneNoise.StrZ 8\nMarivelles.PlaneNoise.Scale 0.004\n"
           "Marivelles.Parameters.Anim.AnimationSpeed 0.6\nMarivelles.Parameters.Anim.PositionFactor 0.3\n"
           "Marivelles.Parameters.Anim.SinFactor 0.3\nMarivelles.Parameters.Anim.Attenuation 5\n"
           // Each shark hunts on its own: no shark takes the heading of those
           // near it (which made them swim side by side in step), they only
           // keep apart.
           "Marivelles.Boids.SetToAll.CollisionCheckRadius 60\nMarivelles.Boids.SetToAll.FlockDirectionCheckRadius 0\n"
           // The sharks swim in the planes of their levels: their headings stay level.
           "Marivelles.Boids.SetToAll.ZAxizMovementFactor 0.9\n"
           "Marivelles.Parts.Mouth.JawMaxAngle 15\nMarivelles.Parts.Mouth.JawMinAngle 5\n"
           // Specks sink through a 400-unit cube around the camera, each living
           // a few seconds and fading in and out, a few hundred at a time.
           "Plankton.ParticleLifeTimeFrom 3\nPlankton.ParticleLifeTimeTo 5\n"
           "Plankton.ParticleStartTransparenceTime 0.5\nPlankton.ParticleEndTransparenceTime 0.5\n"
           "Plankton.ParticleMaxTransparence 0.8\n"
           "Plankton.ParticleAppearTimeFrom 0.004\nPlankton.ParticleAppearTimeTo 0.008\n"
           "Plankton.ParticleStartSizeFrom 0.6\nPlankton.ParticleStartSizeTo 1.4\n"
           "Plankton.ParticleMoveSpeedFrom 3\nPlankton.ParticleMoveSpeedTo 6\n"
           "Plankton.WindowWidth 400\nPlankton.EmitterAreaRadius 200\nPlankton.EmitterDispersionRadius 0.5\n"
           "Plankton.ParticleMinHideDistance 5\nPlankton.ParticleMaxHideDistance 300\n"
           // The schools swim at the sharks' depth in front of the cameras.
           "Boids.Herring01.AreaPosition.z -90\nBoids.Herring01.AreaDimension.x 500\nBoids.Herring01.AreaDimension.y 400\n"
           "Boids.Herring01.SetToAll.Speed 25\nBoids.Herring01.SetToAll.ScaleMin 2\nBoids.Herring01.SetToAll.ScaleMax 3\n"
           "Boids.Herring01.SetToAll.Acceleration.MinSpeed 18\nBoids.Herring01.SetToAll.Acceleration.MaxSpeed 34\n"
           "Boids.Scomber01.AreaPosition.z -120\nBoids.Scomber01.AreaPosition.x 120\n"
           "Boids.Scomber01.AreaDimension.x 400\nBoids.Scomber01.AreaDimension.y 400\nBoids.Scomber01.SetToAll.Speed 30\n"
           "Boids.Scomber01.SetToAll.Acceleration.MinSpeed 22\nBoids.Scomber01.SetToAll.Acceleration.MaxSpeed 40\n"
           "Boids.Fish01.AreaPosition.z -60\nBoids.Fish01.AreaPosition.x -150\nBoids.Fish01.NumBoids 20\n"
           "Boids.Fish01.SetToAll.ScaleMin 2\nBoids.Fish01.SetToAll.ScaleMax 3\n"
           // Fish climb and dive a little; undamped, their alignment stands whole schools on end.
           "Boids.Herring01.SetToAll.ZAxizMovementFactor 0.95\nBoids.Scomber01.SetToAll.ZAxizMovementFactor 0.95\n"
           "Boids.Fish01.SetToAll.ZAxizMovementFactor 0.95\n"
           "PilotFish.Boids.SetToAll.ScaleMin 0.8\nPilotFish.Boids.SetToAll.ScaleMax 1.1\n"
           "PilotFish.Boids.SetToAll.Speed 30\n"
           "SharkFish.Finnavarucker01.Num.max 2\nSharkFish.Finnavarucker01.Noise.strX 0.2\n"
           "SharkFish.Finnavarucker01.Noise.strY 0.2\nSharkFish.Finnavarucker01.Noise.strZ 0.2\n"
           "MipMapBiases.Seabed -0.5\n"
           // Caustics cast down from the light shafts, brightest near the
           // surface and gone at the bottom of the deep.
           "Caustic.ProjectionWidth 360\nCaustic.ProjectionHeight 360\n"
           "Caustic.TexCoordMove.x 0.05\nCaustic.TexCoordMove.y 0.05\n"
           "Caustic.MinBrightnessHeight -420\nCaustic.MaxBrightnessHeight 60\n"
           // Blue-green water that swallows the distance, a little thicker near the floor.
           "Fog.Density 0.0011\nFog.LinearStart 100\nFog.LinearEnd 1800\n"
           "Fog.Depth.StartDepth -100\nFog.Depth.EndDepth -260\n"
           "Fog.Depth.StartFactor 1\nFog.Depth.EndFactor 1.15\n"
           "Ambient.r 0.25\nAmbient.g 0.35\nAmbient.b 0.4\n"
           "Ambient.Bottom.r 0.3\nAmbient.Bottom.g 0.42\nAmbient.Bottom.b 0.45\n"
           "Ambient.Grass.r 0.45\nAmbient.Grass.g 0.65\nAmbient.Grass.b 0.6\n"
           "Ambient.Leaves.Seaweed.r 0.5\nAmbient.Leaves.Seaweed.g 0.7\nAmbient.Leaves.Seaweed.b 0.65\n"
           "Ambient.Plankton.r 0.7\nAmbient.Plankton.g 0.9\nAmbient.Plankton.b 0.9\n"
           "Ambient.Water.r 0.1\nAmbient.Water.g 0.35\nAmbient.Water.b 0.42\n"
           "Light.Omni01.Color.r 0.55\nLight.Omni01.Color.g 0.62\nLight.Omni01.Color.b 0.62\n";
}
}

namespace FinnavarKit
{
bool Write(const std::string& folder)
{
    std::error_code error;
    std::filesystem::create_directories(folder + "/Textures", error);
    std::filesystem::create_directories(folder + "/Sounds", error);
    bool written = WriteOcean(folder + "/Ocean.SSS") && WriteUnits(folder + "/Units.SSS");
    std::string bottomList;
    std::string causticList;
    for (int row = 0; row < kSeabedCount && written; ++row)
    {
        const Seabed& seabed = kSeabeds[row];
        written = WriteSeabed(folder, seabed, row);
        bottomList += std::string("Bottom_") + seabed.stem + ".SSS\tBottom_" + seabed.stem +
                      ".txt\tFinnavarSurface.png\tFinnavarSurfaceBump.png\n";
        const std::string caustics = std::string("Caustics_") + seabed.stem + ".txt";
        causticList += caustics + "\n";
        std::string objects = std::string("Seabed") + seabed.stem + "\n";
        if (seabed.wreck[0] != '\0')
            objects += std::string(seabed.wreck) + "\n";
        written = written && WriteText(folder + "/" + caustics, objects);
    }
    std::string sharkList;
    for (int row = 0; row < kSpeciesCount && written; ++row)
    {
        written = WriteSpecies(folder, kSpecies[row]);
        sharkList += std::string("Shark_") + kSpecies[row].stem + ".SSS\tShark_" + kSpecies[row].stem + ".txt\n";
    }
    // Every line of a list is a row, an empty last one too: the lists end without a line feed.
    for (std::string* list : {&bottomList, &causticList, &sharkList})
        list->pop_back();
    written = written && WriteText(folder + "/BottomSSS.txt", bottomList) &&
              WriteText(folder + "/SharkSSS.txt", sharkList) && WriteText(folder + "/CausticObjects.txt", causticList) &&
              WriteText(folder + "/values.txt", Values()) &&
              // Sharper sand and rocks on every seabed, the school models' skins.
              WriteText(folder + "/mipmaps.txt", "[Seabed]\nSeabed.*\nRock.*\n[Fish]\n"
                                                 "Herring01\nScomber01\nFish01\n") &&
              WriteText(folder + "/Leaves.txt", "[Seaweed]\nSeaweed.*\n");
    // The music loop and the bubbling of the water.
    written = written && KitSounds::Write(folder + "/Sounds", {{"Shark_loop.ogg", KitSound::MusicNight, 8.0},
                                                               {"ambient01.ogg", KitSound::Bubbles, 4.0}});
    for (int frame = 0; frame < kCausticFrames && written; ++frame)
        written = WritePicture(folder + Numbered("/Textures/caustic_texture_%02d.png", frame), 32, Caustics(frame));
    // Mackerel: a blue-green back with dark wavy bars over a silver belly.
    const auto mackerel = [](float u, float v) {
        const float down = 0.5f - 0.5f * std::cos(2.0f * kPi * u);
        const bool bar = down < 0.45f && std::sin(v * 60.0f + 3.0f * std::sin(u * 20.0f)) > 0.3f;
        const Colour back = bar ? Colour{0.05f, 0.12f, 0.14f} : Colour{0.16f, 0.42f, 0.46f};
        return Mix(back, {0.86f, 0.88f, 0.9f}, std::clamp((down - 0.45f) * 6.0f, 0.0f, 1.0f));
    };
    written = written &&
              WritePicture(folder + "/Textures/FinnavarSurface.png", 64,
                           [](float u, float v) {
                               const float light = 0.5f + 0.25f * std::sin(2.0f * kPi * (3.0f * u + std::sin(2.0f * kPi * v)));
                               return Colour{0.5f + 0.3f * light, 0.78f + 0.15f * light, 0.9f + 0.08f * light};
                           }) &&
              // The open sea's water template names its own sky and ripples.
              WritePicture(folder + "/Textures/MarivelleWaterSky.png", 64,
                           [](float u, float v) {
                               const float light = 0.5f + 0.25f * std::sin(2.0f * kPi * (3.0f * u + std::sin(2.0f * kPi * v)));
                               return Colour{0.45f + 0.3f * light, 0.72f + 0.15f * light, 0.86f + 0.1f * light};
                           }) &&
              WritePicture(folder + "/Textures/MarivelleWaterEven.png", 4,
                           [](float, float) { return Colour{0.5f, 0.5f, 0.5f}; }) &&
              WritePicture(folder + "/Textures/MarivelleWaterBump.png", 64,
                           [](float u, float v) {
                               const float slope = 0.5f + 0.3f * std::sin(2.0f * kPi * (3.0f * u + 1.0f * v));
                               return Colour{slope, 1.0f - slope, 1.0f};
                           }) &&
              WritePicture(folder + "/Textures/FinnavarSurfaceBump.png", 64,
                           [](float u, float v) {
                               const float slope = 0.5f + 0.3f * std::sin(2.0f * kPi * (4.0f * u + 2.0f * v));
                               return Colour{slope, 1.0f - slope, 1.0f};
                           }) &&
              WritePicture(folder + "/Textures/FinnavarRock.png", 64,
                           [](float u, float v) {
                               const float grain = 0.5f + 0.5f * std::sin(37.0f * u + 23.0f * v) * std::cos(29.0f * v);
                               return Colour{0.32f + 0.1f * grain, 0.30f + 0.1f * grain, 0.27f + 0.08f * grain};
                           }) &&
              WritePicture(folder + "/Textures/FinnavarRust.png", 64,
                           [](float u, float v) {
                               const float rust = 0.5f + 0.5f * std::sin(17.0f * u) * std::sin(13.0f * v);
                               return Colour{0.36f + 0.2f * rust, 0.24f + 0.08f * rust, 0.16f};
                           }) &&
              WritePicture(folder + "/Textures/FinnavarScomber.png", 64, mackerel) &&
              // The open sea's school template names its own skin, loaded
              // before each school's clone takes the skin of its model.
              WritePicture(folder + "/Textures/MarivelleFish01.png", 64, mackerel) &&
              // Herring: a dark blue back over a bright silver side.
              WritePicture(folder + "/Textures/FinnavarHerring.png", 64,
                           [](float u, float) {
                               const float down = 0.5f - 0.5f * std::cos(2.0f * kPi * u);
                               return Mix({0.12f, 0.22f, 0.36f}, {0.9f, 0.92f, 0.95f},
                                          std::clamp((down - 0.3f) * 5.0f, 0.0f, 1.0f));
                           }) &&
              WritePicture(folder + "/Textures/FinnavarFishBump.png", 16,
                           [](float, float) { return Colour{0.5f, 0.5f, 1.0f}; }) &&
              // The meadow grows everywhere but thins toward one side.
              WritePicture(folder + "/Textures/Grass_Surface01_01.jpg", 32,
                           [](float u, float) { return Colour{1.0f - 0.5f * u, 1.0f - 0.5f * u, 1.0f - 0.5f * u}; }) &&
              WritePicture(folder + "/Textures/FinnavarSeagrass.png", 16,
                           [](float u, float v) { return Colour{0.2f + 0.1f * u, 0.5f - 0.2f * v, 0.18f}; }) &&
              WritePicture(folder + "/Textures/FinnavarSeaweed.png", 32,
                           [](float u, float v) {
                               const float vein = std::fabs(u - 0.5f) < 0.06f ? 0.7f : 1.0f;
                               return Colour{0.16f * vein, (0.42f - 0.12f * v) * vein, 0.12f * vein};
                           }) &&
              WritePicture(folder + "/Textures/Plankton01.tga", 32, [](float u, float v) {
                  const float d = std::min(1.0f, 2.0f * std::hypot(u - 0.5f, v - 0.5f));
                  const float light = 1.0f - d * d;
                  return Colour{light, light, light};
              });
    return written;
}
}

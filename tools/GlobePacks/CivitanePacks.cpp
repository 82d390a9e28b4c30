#include "CivitanePacks.h"

#include "OrbellinePackWriter.h"

#include <ImageFiles.h>
#include <KitVectors.h>
#include <LandMask.h>
#include <SceneFileBuilder.h>
#include <ShapeMesh.h>

#include <cmath>
#include <fstream>
#include <vector>

namespace CivitanePacks
{
namespace
{
using F = SceneFileBuilder;
using Vec = ShapeMesh::Vec;

using KitVectors::kPi;
// A figure is one unit tall in its mesh; this many scene units on the globe,
// so that a crowd shows from the globe's orbit.
constexpr float kFigureScale = 1000.0f;
constexpr int kCivitanePacksLevels = 3;

// The palette's swatches, left to right.
enum Swatch
{
    SkinLight,
    SkinMedium,
    SkinDark,
    Red,
    Blue,
    Yellow,
    Green,
    Orange,
    White,
    Black,
    Saffron,
    Indigo,
    Khaki,
    Denim,
    Bark,
    Straw,
    kSwatches
};

const float kSwatchColours[kSwatches][3] = {
    {0.96f, 0.80f, 0.67f}, {0.80f, 0.58f, 0.40f}, {0.45f, 0.30f, 0.20f}, {0.85f, 0.12f, 0.12f},
    {0.15f, 0.30f, 0.80f}, {0.98f, 0.85f, 0.15f}, {0.10f, 0.60f, 0.25f}, {0.98f, 0.50f, 0.08f},
    {0.95f, 0.95f, 0.92f}, {0.12f, 0.12f, 0.14f}, {0.98f, 0.60f, 0.10f}, {0.20f, 0.15f, 0.50f},
    {0.70f, 0.62f, 0.42f}, {0.25f, 0.35f, 0.60f}, {0.40f, 0.26f, 0.13f}, {0.90f, 0.78f, 0.45f},
};

float SwatchU(Swatch swatch)
{
    return (static_cast<float>(swatch) + 0.5f) / kSwatches;
}

// What the people of a land wear.
struct Dress
{
    Swatch skin;
    Swatch top;
    Swatch legs;
    // kSwatches: bare-headed.
    Swatch hat;
    // Half the hat's width: a cap about the head's, a wide brim more.
    float brim;
    // A robe, a sari or a dress down to the ankles over the legs.
    bool robe;
};

// A crowd at a place with its language's helper over it.
struct Crowd
{
    const char* language;
    float latitude;
    float longitude;
    // Two outfits worn in turn.
    Dress dresses[2];
};

const Crowd kCrowds[] = {
    {"English", 40.0f, -77.0f, {{SkinLight, Blue, Denim, kSwatches, 0, false}, {SkinMedium, Red, Denim, Black, 0.09f, false}}},
    {"Spanish", 19.4f, -99.1f, {{SkinMedium, Red, White, Straw, 0.22f, false}, {SkinMedium, Green, White, Straw, 0.22f, false}}},
    {"Quechua", -13.5f, -72.0f, {{SkinMedium, Red, Black, Bark, 0.12f, false}, {SkinMedium, Orange, Black, Bark, 0.12f, true}}},
    {"Portuguese", -15.8f, -47.9f, {{SkinMedium, Yellow, Blue, kSwatches, 0, false}, {SkinDark, Green, White, kSwatches, 0, false}}},
    {"Hausa", 10.0f, 8.0f, {{SkinDark, Orange, Orange, Green, 0.09f, true}, {SkinDark, Green, Green, Yellow, 0.09f, true}}},
    {"Arabic", 27.0f, 30.0f, {{SkinMedium, White, White, White, 0.09f, true}, {SkinMedium, White, White, Red, 0.09f, true}}},
    {"French", 47.0f, 2.3f, {{SkinLight, Indigo, Black, Black, 0.1f, false}, {SkinLight, White, Blue, kSwatches, 0, false}}},
    {"Russian", 55.8f, 37.6f, {{SkinLight, Black, Black, Bark, 0.1f, false}, {SkinLight, Red, Black, White, 0.1f, true}}},
    {"Hindi", 22.0f, 79.0f, {{SkinMedium, Saffron, Saffron, kSwatches, 0, true}, {SkinMedium, White, White, Orange, 0.09f, false}}},
    {"Chinese", 34.0f, 108.0f, {{SkinLight, Red, Black, kSwatches, 0, false}, {SkinLight, Blue, Blue, Straw, 0.2f, false}}},
    {"Japanese", 36.0f, 138.5f, {{SkinLight, Indigo, Indigo, kSwatches, 0, true}, {SkinLight, Red, Red, kSwatches, 0, true}}},
    {"Australian English", -25.0f, 134.0f, {{SkinLight, Khaki, Khaki, Bark, 0.2f, false}, {SkinLight, Blue, Denim, Bark, 0.2f, false}}},
};

constexpr int kWalkersPerCrowd = 8;

// A person one unit tall standing on z = 0, facing -y, in mid-stride; level
// 0 has legs, arms, head and hat, level 1 keeps one block for the legs and
// one for body and arms, level 2 a body and a head.
ShapeMesh Person(const Dress& dress, int level)
{
    ShapeMesh mesh;
    const float skin = SwatchU(dress.skin), top = SwatchU(dress.top), legs = SwatchU(dress.legs);
    if (level == 0)
    {
        mesh.AddSwatchBox({-0.055f, 0.04f, 0.22f}, {0.045f, 0.05f, 0.22f}, legs, 0.5f);
        mesh.AddSwatchBox({0.055f, -0.04f, 0.22f}, {0.045f, 0.05f, 0.22f}, legs, 0.5f);
        if (dress.robe)
            mesh.AddSwatchBox({0.0f, 0.0f, 0.3f}, {0.13f, 0.1f, 0.25f}, top, 0.5f);
        mesh.AddSwatchBox({0.0f, 0.0f, 0.62f}, {0.13f, 0.08f, 0.17f}, top, 0.5f);
        mesh.AddSwatchBox({-0.175f, -0.04f, 0.6f}, {0.04f, 0.045f, 0.16f}, top, 0.5f);
        mesh.AddSwatchBox({0.175f, 0.04f, 0.6f}, {0.04f, 0.045f, 0.16f}, top, 0.5f);
    }
    else if (level == 1)
    {
        if (dress.robe)
            mesh.AddSwatchBox({0.0f, 0.0f, 0.3f}, {0.13f, 0.1f, 0.3f}, top, 0.5f);
        else
            mesh.AddSwatchBox({0.0f, 0.0f, 0.22f}, {0.1f, 0.06f, 0.22f}, legs, 0.5f);
        mesh.AddSwatchBox({0.0f, 0.0f, 0.62f}, {0.2f, 0.08f, 0.17f}, top, 0.5f);
    }
    else
    {
        mesh.AddSwatchBox({0.0f, 0.0f, 0.4f}, {0.15f, 0.08f, 0.4f}, top, 0.5f);
    }
    mesh.AddSwatchBox({0.0f, 0.0f, 0.88f}, {0.075f, 0.075f, 0.085f}, skin, 0.5f);
    if (dress.hat != kSwatches && level < 2)
        mesh.AddSwatchBox({0.0f, 0.0f, 0.985f}, {dress.brim, dress.brim, 0.02f}, SwatchU(dress.hat), 0.5f);
    return mesh;
}

// An ellipsoid of rings x segments faces about centre, the texture wrapped
// once around it.
ShapeMesh Blob(const Vec& centre, const Vec& radii, int rings, int segments)
{
    ShapeMesh mesh;
    for (int ring = 0; ring <= rings; ++ring)
        for (int segment = 0; segment <= segments; ++segment)
        {
            const float pitch = kPi * (static_cast<float>(ring) / rings - 0.5f);
            const float yaw = 2.0f * kPi * static_cast<float>(segment) / segments;
            const Vec unit = {std::cos(pitch) * std::cos(yaw), std::cos(pitch) * std::sin(yaw), std::sin(pitch)};
            mesh.AddVertex({centre[0] + radii[0] * unit[0], centre[1] + radii[1] * unit[1], centre[2] + radii[2] * unit[2]},
                           unit, static_cast<float>(segment) / segments, static_cast<float>(ring) / rings);
        }
    for (int ring = 0; ring < rings; ++ring)
        for (int segment = 0; segment < segments; ++segment)
        {
            const uint32_t a = ring * (segments + 1) + segment;
            const Vec& outward = mesh.Vertices()[a].normal;
            mesh.AddQuad(a, a + 1, a + segments + 2, a + segments + 1, outward);
        }
    return mesh;
}

// A flat disc of radius facing +z at height, its texture centred on it.
ShapeMesh CivitanePacksDisc(float radius, int segments, float height)
{
    ShapeMesh mesh;
    const uint32_t centre = mesh.AddVertex({0.0f, 0.0f, height}, {0, 0, 1}, 0.5f, 0.5f);
    for (int segment = 0; segment <= segments; ++segment)
    {
        const float angle = 2.0f * kPi * static_cast<float>(segment) / segments;
        mesh.AddVertex({radius * std::cos(angle), radius * std::sin(angle), height}, {0, 0, 1},
                       0.5f + 0.5f * std::cos(angle), 0.5f + 0.5f * std::sin(angle));
        if (segment > 0)
            mesh.AddTriangle(centre, centre + segment, centre + segment + 1, {0, 0, 1});
    }
    return mesh;
}

// A tree's crown on a trunk of the figures' bark swatch, fewer faces each level.
ShapeMesh Crown(int level)
{
    const int rings[kCivitanePacksLevels] = {6, 4, 2};
    const int segments[kCivitanePacksLevels] = {10, 6, 4};
    return Blob({0.0f, 0.0f, 1.15f}, {0.42f, 0.42f, 0.5f}, rings[level], segments[level]);
}

ShapeMesh CivitanePacksTrunk(int level)
{
    ShapeMesh mesh;
    mesh.AddSwatchBox({0.0f, 0.0f, 0.4f}, {0.06f, 0.06f, 0.4f}, SwatchU(Bark), 0.5f);
    if (level == 0)
        mesh.AddSwatchBox({0.12f, 0.0f, 0.75f}, {0.12f, 0.03f, 0.03f}, SwatchU(Bark), 0.5f);
    return mesh;
}

// The frame of an object standing at a place, offset east and north (scene
// units) from it, turned by heading about the place's up and scaled.
// The place the given distances (scene units) east and north of a place.
void MoveBy(float& latitude, float& longitude, float east, float north)
{
    const float radius = OrbellinePack::kRadius;
    latitude += north / radius * 180.0f / kPi;
    longitude += east / (radius * std::cos(latitude * kPi / 180.0f)) * 180.0f / kPi;
}

F::Matrix StandingAt(float latitude, float longitude, float east, float north, float heading, float scale,
                     float height = 0.0f)
{
    MoveBy(latitude, longitude, east, north);
    const Vec position = OrbellinePack::Surface(latitude, longitude, height);
    const Vec up = KitVectors::Normalised(position);
    const Vec eastward = KitVectors::Normalised(KitVectors::Cross({0, 0, 1}, up));
    const Vec northward = KitVectors::Cross(up, eastward);
    const float c = std::cos(heading), s = std::sin(heading);
    const Vec x = KitVectors::Add(KitVectors::Add({0, 0, 0}, eastward, c), northward, s);
    const Vec y = KitVectors::Add(KitVectors::Add({0, 0, 0}, eastward, -s), northward, c);
    return {x[0] * scale, x[1] * scale, x[2] * scale, 0.0f, y[0] * scale, y[1] * scale, y[2] * scale, 0.0f,
            up[0] * scale, up[1] * scale, up[2] * scale, 0.0f, position[0], position[1], position[2], 1.0f};
}

std::string CivitanePacksNumbered(const char* stem, int number, int level)
{
    const std::string digits = (number < 10 ? "0" : "") + std::to_string(number);
    return std::string(stem) + digits + "_LOD" + std::to_string(level);
}

// How far from its crowd's tree a walker at an angle walks: its ring, drawn
// in toward the tree where the ring would stand in the sea (by a narrow
// country's coast or on an island).
float RingOnLand(const Crowd& crowd, float angle, float ring)
{
    const EarthData::LandMask& land = EarthData::LandMask::Earth();
    for (; ring > 0.1f * kFigureScale; ring -= 0.05f * kFigureScale)
    {
        float latitude = crowd.latitude, longitude = crowd.longitude;
        MoveBy(latitude, longitude, ring * std::cos(angle), ring * std::sin(angle));
        if (land.LandAt(longitude, latitude) > 0.5f)
            break;
    }
    return ring;
}

// A crowd walking round its tree, on its shadow: the merged objects.
void AddCrowd(F& builder, const Crowd& crowd, int crowdNumber, int& walkerNumber)
{
    for (int k = 0; k < kWalkersPerCrowd; ++k)
    {
        const float angle = 2.0f * kPi * static_cast<float>(k) / kWalkersPerCrowd;
        const float ring = RingOnLand(crowd, angle, (k % 2 ? 0.95f : 1.3f) * kFigureScale);
        const int number = ++walkerNumber;
        for (int level = 0; level < kCivitanePacksLevels; ++level)
            Person(crowd.dresses[k % 2], level)
                .AddTo(builder, CivitanePacksNumbered("People_Walker", number, level), "PeopleFigures",
                       StandingAt(crowd.latitude, crowd.longitude, ring * std::cos(angle), ring * std::sin(angle),
                                  angle + (k % 2 ? 0.0f : kPi), kFigureScale));
    }
    const F::Matrix centre = StandingAt(crowd.latitude, crowd.longitude, 0.0f, 0.0f, 0.0f, kFigureScale);
    const int segments[kCivitanePacksLevels] = {16, 8, 4};
    for (int level = 0; level < kCivitanePacksLevels; ++level)
    {
        Crown(level).AddTo(builder, CivitanePacksNumbered("People_trees_leaves", crowdNumber, level),
                           level == 0 ? "PeopleTreeCrown" : "PeopleTreeCrownFar", centre);
        CivitanePacksTrunk(level).AddTo(builder, CivitanePacksNumbered("People_trees_trunk", crowdNumber, level),
                                        "PeopleFigures", centre);
        CivitanePacksDisc(1.9f, segments[level], 0.01f)
            .AddTo(builder, CivitanePacksNumbered("People_Shadow", crowdNumber, level), "PeopleShadow", centre);
    }
}

// A park of three trees on a lawn; the crowns carry a lightmap in the second
// texture set. The lawn's vertices are on the globe, so its children's
// frames are the globe's.
void AddPark(F& builder)
{
    constexpr float kLatitude = 42.0f, kLongitude = -73.0f;
    ShapeMesh lawn = CivitanePacksDisc(3.2f, 24, 0.005f);
    lawn.AddTo(builder, "People_Park01", "ParkLawn", StandingAt(kLatitude, kLongitude, 0, 0, 0, kFigureScale));
    const float places[3][2] = {{-0.9f, 0.4f}, {0.8f, 0.7f}, {0.1f, -1.1f}};
    for (int tree = 0; tree < 3; ++tree)
    {
        const F::Matrix frame = StandingAt(kLatitude, kLongitude, places[tree][0] * kFigureScale,
                                           places[tree][1] * kFigureScale, 0.0f, 1.4f * kFigureScale);
        const std::string number = std::to_string(tree + 1);
        ShapeMesh crown = Crown(0);
        std::vector<WriterVertex> vertices = crown.Vertices();
        for (WriterVertex& vertex : vertices)
            vertex.textureSets.push_back(vertex.textureSets.front());
        ScenePack::GeomObject& node = builder.AddNode("Park_trees_leaves0" + number, "People_Park01", frame);
        MeshBytesWriter::AddMeshFrame(node, 0, "ParkCrown", 0x002 | 0x010 | 0x200, vertices, crown.Indices());
        CivitanePacksTrunk(0).AddTo(builder, "Park_trees_trunk0" + number, "PeopleFigures", frame, "People_Park01");
    }
}

// Flat discs over the crowds, found by the picker as their languages.
void AddHelpers(F& builder)
{
    const ShapeMesh disc = CivitanePacksDisc(4.0f, 12, 0.02f);
    for (const Crowd& crowd : kCrowds)
        disc.AddTo(builder, std::string("HPPL_") + crowd.language, "PeopleHelper",
                   StandingAt(crowd.latitude, crowd.longitude, 0, 0, 0, kFigureScale));
}

RgbaImage Palette()
{
    constexpr int kWidth = 8;
    RgbaImage image = BlankImage(kSwatches * kWidth, 8, 0);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < kSwatches * kWidth; ++x)
        {
            const float* colour = kSwatchColours[x / kWidth];
            PutPixel(image, x, y, colour[0], colour[1], colour[2]);
        }
    return image;
}

// Leaves in clumps with gaps between them, lighter at the top.
RgbaImage CivitanePacksLeaves(float red, float green, float blue)
{
    RgbaImage image = BlankImage(64, 64, 0);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
        {
            const float clump = std::sin(x * 0.55f) * std::sin(y * 0.55f) + 0.35f * std::sin((x + y) * 1.3f);
            const float light = 0.75f + 0.25f * (1.0f - y / 63.0f);
            PutPixel(image, x, y, red * light, green * light, blue * light, clump > -0.45f ? 1.0f : 0.0f);
        }
    return image;
}

// Sunlit from one side to a shade on the other.
RgbaImage CivitanePacksLightmap()
{
    RgbaImage image = BlankImage(32, 32, 0);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
        {
            const float light = 0.6f + 0.4f * (x / 31.0f);
            PutPixel(image, x, y, light, light, light * 0.9f);
        }
    return image;
}

RgbaImage Lawn()
{
    RgbaImage image = BlankImage(32, 32, 0);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
        {
            const float stripe = ((x / 4) % 2) ? 1.0f : 0.85f;
            PutPixel(image, x, y, 0.25f * stripe, 0.62f * stripe, 0.2f * stripe);
        }
    return image;
}

// Dark in the middle, clear at the rim.
RgbaImage Shadow()
{
    RgbaImage image = BlankImage(32, 32, 0);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
        {
            const float dx = (x + 0.5f) / 16.0f - 1.0f, dy = (y + 0.5f) / 16.0f - 1.0f;
            const float fade = std::fmax(0.0f, 1.0f - std::sqrt(dx * dx + dy * dy));
            PutPixel(image, x, y, 0.05f, 0.08f, 0.05f, 0.45f * fade);
        }
    return image;
}

bool CivitanePacksWriteTextures(const std::string& textures)
{
    return WritePng(textures + "PeoplePalette.png", Palette()) &&
           WritePng(textures + "PeopleLeaves.png", CivitanePacksLeaves(0.25f, 0.6f, 0.2f)) &&
           WritePng(textures + "PeopleLeavesFar.png", CivitanePacksLeaves(0.22f, 0.5f, 0.18f)) &&
           WritePng(textures + "ParkLeaves.png", CivitanePacksLeaves(0.3f, 0.7f, 0.25f)) &&
           WritePng(textures + "ParkLight.png", CivitanePacksLightmap()) &&
           WritePng(textures + "ParkLawn.png", Lawn()) && WritePng(textures + "PeopleShadow.png", Shadow());
}

bool WritePack(const std::string& path)
{
    F builder;
    builder.AddMaterial("PeopleFigures", {{"Diffuse", {"PeoplePalette.png"}}});
    builder.AddMaterial("PeopleTreeCrown", {{"DiffuseAlpha", {"PeopleLeaves.png"}}});
    builder.AddMaterial("PeopleTreeCrownFar", {{"DiffuseAlpha", {"PeopleLeavesFar.png"}}});
    builder.AddMaterial("ParkCrown", {{"DiffuseAlpha", {"ParkLeaves.png"}}, {"Light", {"ParkLight.png"}, 1}});
    builder.AddMaterial("ParkLawn", {{"Diffuse", {"ParkLawn.png"}}});
    builder.AddMaterial("PeopleHelper", {{"Diffuse", {"PeoplePalette.png"}}});
    int walkers = 0;
    int crowdNumber = 0;
    for (const Crowd& crowd : kCrowds)
        AddCrowd(builder, crowd, ++crowdNumber, walkers);
    AddPark(builder);
    AddHelpers(builder);
    return builder.Write(path);
}

// The people's fog from the middle distance on, and their levels of detail
// from the middle zoom's distance.
const char* const kCivitanePacksValues = R"(Fog.Default.People.MinStart 30000
Fog.Default.People.MinEnd 90000
Fog.Default.People.MidStart 45000
Fog.Default.People.MidEnd 120000
Fog.Default.People.MaxStart 70000
Fog.Default.People.MaxEnd 160000
Fog.Scattering.People.MinStart 30000
Fog.Scattering.People.MinEnd 90000
Fog.Scattering.People.MidStart 45000
Fog.Scattering.People.MidEnd 120000
Fog.Scattering.People.MaxStart 70000
Fog.Scattering.People.MaxEnd 160000
People.LOD.1.Distance 46000
People.LOD.2.Distance 60000
)";
}

bool Write(const std::string& folder)
{
    std::ofstream values(folder + "/Civitane.txt", std::ios::binary | std::ios::trunc);
    values << kCivitanePacksValues;
    return static_cast<bool>(values) && CivitanePacksWriteTextures(folder + "/Textures/") &&
           WritePack(folder + "/people_LOD.SSS");
}
}

#include "OrbellinePackWriter.h"

#include "GlobeSurfaceShapes.h"
#include "Landmasses.h"

#include <DotLetters.h>
#include <ImageFiles.h>
#include <KitVectors.h>
#include <SceneFileBuilder.h>
#include <ShapeMesh.h>

#include <array>
#include <cmath>
#include <iterator>
#include <map>

namespace OrbellinePack
{
const char* const kContinentGroups[7] = {"Africa",   "Australia",   "Eurasia", "North_America",
                                         "S_Am_Euro_Islands", "Ocean_Poles", "Crimea"};
const char* const kVariantTags[7] = {"G", "P", "N", "L", "GFnle", "PMrvs", "Ondr"};

std::array<float, 3> Surface(float latitude, float longitude, float height)
{
    constexpr float kDegree = 3.14159265358979f / 180.0f;
    const float lat = latitude * kDegree;
    const float lon = longitude * kDegree;
    const float r = kRadius + height;
    return {std::sin(lon) * std::cos(lat) * r, -std::cos(lon) * std::cos(lat) * r, std::sin(lat) * r};
}

namespace
{
using Vec = std::array<float, 3>;
using Colour = std::array<float, 3>;
using F = SceneFileBuilder;

const float kPi = 3.14159265358979f;

// Physical (relief) and political colours of each group, in kContinentGroups' order.
const Colour kPhysical[] = {{0.62f, 0.55f, 0.30f}, {0.70f, 0.50f, 0.30f}, {0.36f, 0.55f, 0.30f},
                            {0.42f, 0.56f, 0.32f}, {0.30f, 0.56f, 0.30f}, {0.93f, 0.95f, 0.98f},
                            {0.48f, 0.56f, 0.32f}};
const Colour kPolitical[] = {{0.86f, 0.42f, 0.28f}, {0.92f, 0.76f, 0.28f}, {0.80f, 0.58f, 0.78f},
                             {0.52f, 0.78f, 0.42f}, {0.42f, 0.60f, 0.88f}, {0.80f, 0.86f, 0.95f},
                             {0.96f, 0.30f, 0.62f}};

Colour Mix(const Colour& a, const Colour& b, float t)
{
    return {a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, a[2] + (b[2] - a[2]) * t};
}

// The flat colour of a group's variant: the relief and political colours,
// the vegetation greens, the languages' pastels, the modes' shades of them.
Colour VariantColour(int group, const std::string& tag)
{
    const Colour& physical = kPhysical[group];
    const Colour& political = kPolitical[group];
    if (tag == "P")
        return political;
    if (tag == "N")
        return Mix(physical, {0.10f, 0.62f, 0.12f}, 0.6f);
    if (tag == "L")
        return Mix({political[2], political[0], political[1]}, {1, 1, 1}, 0.4f);
    if (tag == "GFnle")
        return Mix(physical, {0.55f, 0.35f, 0.15f}, 0.5f);
    if (tag == "PMrvs")
        return Mix(political, {0.10f, 0.30f, 0.60f}, 0.5f);
    if (tag == "Ondr")
        return Mix(physical, {0.20f, 0.25f, 0.55f}, 0.4f);
    return physical;
}

bool WriteFlat(const std::string& path, const Colour& colour, float alpha = 1.0f)
{
    RgbaImage image = BlankImage(16, 16, 0);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            PutPixel(image, x, y, colour[0], colour[1], colour[2], alpha);
    return WritePng(path, image);
}

// The relief's normal map over the whole globe (u east from -180, v from
// the north pole), red along u and green along v around (0.5, 0.5, 1):
// rolling hills of a few degrees on the land, flat at sea.
bool WriteRelief(const std::string& path)
{
    constexpr int kWidth = 512;
    constexpr int kHeight = 256;
    constexpr float kHill = 8.0f; // degrees from one crest to the next
    constexpr float kSteepness = 0.8f;
    const auto height = [](float longitude, float latitude) {
        return Landmasses::LandAt(longitude, latitude) * std::sin(longitude * 2.0f * kPi / kHill) *
               std::sin(latitude * 2.0f * kPi / kHill);
    };
    const float step = 360.0f / kWidth;
    RgbaImage image = BlankImage(kWidth, kHeight, 0);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
        {
            const float longitude = (static_cast<float>(x) + 0.5f) * step - 180.0f;
            const float latitude = 90.0f - (static_cast<float>(y) + 0.5f) * step;
            // Along u the longitude grows, along v the latitude falls.
            const float du = (height(longitude + step, latitude) - height(longitude - step, latitude)) * kSteepness;
            const float dv = (height(longitude, latitude - step) - height(longitude, latitude + step)) * kSteepness;
            const float length = std::sqrt(du * du + dv * dv + 1.0f);
            PutPixel(image, x, y, 0.5f - 0.5f * du / length, 0.5f - 0.5f * dv / length, 0.5f + 0.5f / length);
        }
    return WritePng(path, image);
}

// An ocean's name across the middle of a clear square, in pale blue
// letters, for a square plate on the sea; its corners, which the globe
// may hide as the plate turns to the camera, stay clear.
bool WriteOceanName(const std::string& path, const char* name)
{
    constexpr int kSize = 256;
    constexpr int kWidth = 176;
    const RgbaImage letters = DotLetters::Lettering(kWidth, kWidth / 7, name);
    RgbaImage image = BlankImage(kSize, kSize, 0);
    const int left = (kSize - letters.width) / 2;
    const int top = (kSize - letters.height) / 2;
    for (int y = 0; y < letters.height; ++y)
        for (int x = 0; x < letters.width; ++x)
        {
            const float alpha = letters.pixels[static_cast<size_t>((y * letters.width + x) * 4 + 3)] / 255.0f;
            PutPixel(image, x + left, y + top, 0.85f, 0.92f, 1.0f, alpha * 0.85f);
        }
    return WritePng(path, image);
}

// The globe's pieces, built tile by tile of a latitude-longitude grid.
class GlobePieces
{
public:
    GlobePieces(int rings, int segments)
        : m_Rings(rings)
        , m_Segments(segments)
    {
    }

    // Adds the tile of the grid to the named piece, height above the surface.
    void AddTile(const std::string& piece, int ring, int segment, float height = 0.0f)
    {
        ShapeMesh& mesh = m_Pieces[piece];
        uint32_t corners[4];
        const int steps[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        for (int corner = 0; corner < 4; ++corner)
        {
            const float u = static_cast<float>(segment + steps[corner][1]) / static_cast<float>(m_Segments);
            const float v = static_cast<float>(ring + steps[corner][0]) / static_cast<float>(m_Rings);
            const Vec position = Surface(90.0f - 180.0f * v, 360.0f * u - 180.0f, height);
            corners[corner] = mesh.AddVertex(position, KitVectors::Normalised(position), u, v);
        }
        const Vec centre = Surface(Latitude(ring), Longitude(segment));
        mesh.AddQuad(corners[0], corners[1], corners[2], corners[3], centre);
    }

    float Latitude(int ring) const
    {
        return 90.0f - 180.0f * (static_cast<float>(ring) + 0.5f) / static_cast<float>(m_Rings);
    }
    float Longitude(int segment) const
    {
        return 360.0f * (static_cast<float>(segment) + 0.5f) / static_cast<float>(m_Segments) - 180.0f;
    }

    int Rings() const { return m_Rings; }
    int Segments() const { return m_Segments; }

    void AddTo(SceneFileBuilder& builder, const std::map<std::string, std::string>& materials) const
    {
        for (const auto& [name, mesh] : m_Pieces)
            mesh.AddTo(builder, name, materials.at(name));
    }

private:
    int m_Rings;
    int m_Segments;
    std::map<std::string, ShapeMesh> m_Pieces;
};

// Crimea's middle: its tile is Crimea at any detail, however coarse.
const float kCrimeaLatitude = 45.0f;
const float kCrimeaLongitude = 34.0f;

// Which piece a tile of the grid belongs to.
std::string PieceAt(float latitude, float longitude, float tileDegrees)
{
    if (std::fabs(latitude - kCrimeaLatitude) <= tileDegrees / 2 &&
        std::fabs(longitude - kCrimeaLongitude) <= tileDegrees / 2)
        return "Continent_Crimea";
    if (latitude > 80.0f)
        return "Arctic01";
    if (latitude < -80.0f)
        return "Antarctic01";
    if (const char* group = Landmasses::GroupAt(longitude, latitude))
        return std::string("Continent_") + group;
    if (latitude < -66.0f || latitude > 76.0f)
        return "Continent_Ocean_Poles";
    return "Ocean01";
}

void AddSurface(SceneFileBuilder& builder, bool low)
{
    GlobePieces pieces(low ? 24 : 48, low ? 48 : 96);
    for (int ring = 0; ring < pieces.Rings(); ++ring)
        for (int segment = 0; segment < pieces.Segments(); ++segment)
        {
            const std::string piece =
                PieceAt(pieces.Latitude(ring), pieces.Longitude(segment), 180.0f / static_cast<float>(pieces.Rings()));
            pieces.AddTile(piece, ring, segment);
            // Over each polar cap lies its pole's pick helper, which the
            // scene turns into the pole's pick object and removes.
            if (piece == "Arctic01")
                pieces.AddTile("Pole_North", ring, segment, 2.0f);
            if (piece == "Antarctic01")
                pieces.AddTile("Pole_South", ring, segment, 2.0f);
            if (piece == "Continent_Crimea")
                pieces.AddTile("Continent_Crimea grey", ring, segment, 8.0f);
            // The map's seam runs along the date line.
            if (segment == 0)
                pieces.AddTile("Seam01", ring, segment, 4.0f);
        }

    std::map<std::string, std::string> materials = {{"Ocean01", "Ocean"}, {"Seam01", "Ocean"},
                                                    {"Arctic01", "Ocean_Poles"}, {"Antarctic01", "Ocean_Poles"},
                                                    {"Pole_North", "Ocean_Poles"}, {"Pole_South", "Ocean_Poles"},
                                                    {"Continent_Crimea grey", "Crimea grey"}};
    for (const char* group : kContinentGroups)
        materials[std::string("Continent_") + group] = group;
    pieces.AddTo(builder, materials);
}

// A flat shape lying on the globe at a place: a square plate or a
// four-pointed star of the size, lifted by height. Its node stands at the
// plate's centre with x toward the east, y toward the north and z up out of
// the globe, so a plate the scene turns to the camera turns in place.
void AddPlate(SceneFileBuilder& builder, const std::string& name, const std::string& material, float latitude,
              float longitude, float size, float height, bool star = false)
{
    const Vec centre = Surface(latitude, longitude, height);
    const Vec up = KitVectors::Normalised(centre);
    // At a pole, "north" is the direction of longitude 0.
    const Vec towardNorth = KitVectors::Sub(Surface(latitude + 1.0f, longitude, height), centre);
    const Vec north = std::fabs(latitude) > 89.0f ? Vec{0, -1, 0} : KitVectors::Normalised(towardNorth);
    const Vec east = KitVectors::Cross(north, up);

    const Vec localUp = {0, 0, 1};
    ShapeMesh mesh;
    const uint32_t middle = mesh.AddVertex({0, 0, 0}, localUp, 0.5f, 0.5f);
    const int points = star ? 8 : 4;
    std::vector<uint32_t> rim;
    for (int point = 0; point < points; ++point)
    {
        const float turn = static_cast<float>(point) / static_cast<float>(points);
        const float angle = 2.0f * kPi * turn + (star ? 0.0f : kPi / 4);
        const float reach = star ? (point % 2 == 0 ? size : size * 0.35f) : size * 1.41421356f;
        const float x = std::cos(angle);
        const float y = std::sin(angle);
        rim.push_back(mesh.AddVertex({x * reach, y * reach, 0}, localUp, 0.5f + 0.5f * x, 0.5f - 0.5f * y));
    }
    for (int point = 0; point < points; ++point)
        mesh.AddTriangle(middle, rim[point], rim[(point + 1) % points], localUp);
    mesh.AddTo(builder, name, material, GlobeSurfaceShapes::Frame(east, north, up, centre));
}

void AddMarkers(SceneFileBuilder& builder)
{
    AddPlate(builder, "Arctic_star01", "Pole star", 90.0f, 0.0f, 900.0f, 60.0f, true);
    AddPlate(builder, "Antarctic_star01", "Pole star", -90.0f, 0.0f, 900.0f, 60.0f, true);

    // City lights that the night side shows.
    const struct
    {
        const char* name;
        float latitude;
        float longitude;
    } lights[] = {{"North_America 01", 40, -90}, {"Africa 01", 6, 8},       {"Eurasia 01", 35, 110},
                  {"Australia 01", -32, 146},    {"Europa 01", 50, 12}};
    for (const auto& light : lights)
        AddPlate(builder, light.name, "Night lights", light.latitude, light.longitude, 700.0f, 20.0f);

    // The oceans' names, turned to the camera by the scene.
    AddPlate(builder, "bb_Atlantic", "Ocean name Atlantic", 25.0f, -40.0f, 1500.0f, 300.0f);
    AddPlate(builder, "bb3_Pacific", "Ocean name Pacific", 0.0f, -150.0f, 1500.0f, 300.0f);
}

void AddMaterials(SceneFileBuilder& builder)
{
    for (const char* group : kContinentGroups)
    {
        const std::string stem = group;
        if (stem == "Africa")
            builder.AddMaterial(stem, {{"Diffuse", {stem + "_G.png"}},
                                       {"Light", {stem + "_G_Lightmap.png"}},
                                       {"Bump", {stem + "_G_Normal.png"}}});
        else
            builder.AddMaterial(stem, {{"Diffuse", {stem + "_G.png"}}});
    }
    // The ocean is a light-mapped material: the water's simple material
    // multiplies its colour by this map.
    builder.AddMaterial("Ocean", {{"Diffuse", {"Ocean.png"}}, {"Light", {"Ocean_Lightmap.png"}}});
    builder.AddMaterial("Crimea grey", {{"Diffuse", {"Crimea_grey.png"}}});
    builder.AddMaterial("Pole star", {{"Diffuse", {"PoleStar.png"}}});
    builder.AddMaterial("Night lights", {{"DiffuseAlpha", {"NightLights.png"}}});
    builder.AddMaterial("Ocean name Atlantic", {{"DiffuseAlpha", {"OceanNameAtlantic.png"}}});
    builder.AddMaterial("Ocean name Pacific", {{"DiffuseAlpha", {"OceanNamePacific.png"}}});
}
}

bool WriteGlobe(const std::string& path, bool low)
{
    SceneFileBuilder builder;
    AddMaterials(builder);
    AddSurface(builder, low);
    AddMarkers(builder);
    return builder.Write(path);
}

bool WriteTextures(const std::string& folder)
{
    bool written = true;
    for (int group = 0; group < static_cast<int>(std::size(kContinentGroups)); ++group)
        for (const char* tag : kVariantTags)
        {
            const std::string name = std::string(kContinentGroups[group]) + "_" + tag + ".png";
            written &= WriteFlat(folder + "/" + name, VariantColour(group, tag));
        }
    // Africa's relief and light maps follow the map too: the hills, full light.
    for (const char* tag : {"G", "P"})
    {
        written &= WriteRelief(folder + "/Africa_" + std::string(tag) + "_Normal.png");
        written &= WriteFlat(folder + "/Africa_" + std::string(tag) + "_Lightmap.png", {1.0f, 1.0f, 1.0f});
    }
    written &= WriteFlat(folder + "/Ocean.png", {0.07f, 0.20f, 0.46f});
    written &= WriteFlat(folder + "/Ocean_Lightmap.png", {1.0f, 1.0f, 1.0f});
    written &= WriteFlat(folder + "/Crimea_grey.png", {0.55f, 0.55f, 0.55f});
    written &= WriteFlat(folder + "/PoleStar.png", {1.0f, 0.85f, 0.35f});
    written &= WriteFlat(folder + "/NightLights.png", {1.0f, 0.82f, 0.45f}, 0.6f);
    written &= WriteOceanName(folder + "/OceanNameAtlantic.png", "ATLANTIC");
    written &= WriteOceanName(folder + "/OceanNamePacific.png", "PACIFIC");
    return written;
}
}

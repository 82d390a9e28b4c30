#include "OrbellinePackWriter.h"

#include "EarthMaps.h"
#include "GlobeSurfaceShapes.h"
#include "Landmasses.h"
#include "MapPng.h"
#include "RegionImage.h"

#include <DotLetters.h>
#include <ImageFiles.h>
#include <KitVectors.h>
#include <SceneFileBuilder.h>
#include <ShapeMesh.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <future>
#include <iterator>
#include <map>
#include <vector>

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
using OrbellinePackWriterColour = std::array<float, 3>;
using F = SceneFileBuilder;

using KitVectors::kPi;

// The political colours of each group, in kContinentGroups' order.
const OrbellinePackWriterColour kPolitical[] = {{0.86f, 0.42f, 0.28f}, {0.92f, 0.76f, 0.28f}, {0.80f, 0.58f, 0.78f},
                             {0.52f, 0.78f, 0.42f}, {0.42f, 0.60f, 0.88f}, {0.80f, 0.86f, 0.95f},
                             {0.96f, 0.30f, 0.62f}};

OrbellinePackWriterColour Mix(const OrbellinePackWriterColour& a, const OrbellinePackWriterColour& b, float t)
{
    return {a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, a[2] + (b[2] - a[2]) * t};
}

// The vegetation map's land: the day map's greens as forest, its browns and
// ochres as bare ground, its ice white.
OrbellinePackWriterColour Vegetation(const OrbellinePackWriterColour& day)
{
    const float mean = (day[0] + day[1] + day[2]) / 3.0f;
    if (mean > 0.75f)
        return day;
    const float green = std::clamp((day[1] - day[0]) * 4.0f + 0.9f - mean * 1.4f, 0.0f, 1.0f);
    return Mix({0.86f, 0.80f, 0.58f}, {0.05f, 0.45f, 0.10f}, green);
}

// The colour of a group's variant at a place: the day map (G), the flat
// political colour on the land (P), the vegetation's greens (N), the
// languages' pastels (L); a mode's variant tints the land of its map.
OrbellinePackWriterColour VariantColour(int group, const std::string& tag, float longitude, float latitude)
{
    const EarthMaps& maps = *EarthMaps::Shared();
    const OrbellinePackWriterColour day = maps.Day(longitude, latitude);
    const float land = Landmasses::LandAt(longitude, latitude);
    const OrbellinePackWriterColour& political = kPolitical[group];
    const char letter = tag[0];
    OrbellinePackWriterColour colour = day;
    if (letter == 'P')
        colour = Mix(day, political, land);
    else if (letter == 'N')
        colour = Mix(day, Vegetation(day), land);
    else if (letter == 'L')
        colour = Mix(day, Mix({political[2], political[0], political[1]}, {1, 1, 1}, 0.4f), land);
    const std::string mode = tag.find_first_of("GPNL") == 0 ? tag.substr(1) : tag;
    if (mode == "Fnle")
        return Mix(colour, {0.55f, 0.35f, 0.15f}, 0.35f * land);
    if (mode == "Mrvs")
        return Mix(colour, {0.10f, 0.30f, 0.60f}, 0.5f * land);
    if (mode == "Ondr")
        return Mix(colour, {0.20f, 0.25f, 0.55f}, 0.3f * land);
    return colour;
}

bool WriteFlat(const std::string& path, const OrbellinePackWriterColour& colour, float alpha = 1.0f)
{
    RgbaImage image = BlankImage(16, 16, 0);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            PutPixel(image, x, y, colour[0], colour[1], colour[2], alpha);
    return WritePng(path, image);
}

// A picture halved in each direction, each pixel the mean of four.
RgbaImage Halved(const RgbaImage& image)
{
    RgbaImage half = BlankImage((image.width + 1) / 2, (image.height + 1) / 2, 0);
    for (int y = 0; y < half.height; ++y)
        for (int x = 0; x < half.width; ++x)
            for (size_t channel = 0; channel < 4; ++channel)
            {
                int sum = 0;
                for (int dy = 0; dy < 2; ++dy)
                    for (int dx = 0; dx < 2; ++dx)
                    {
                        const int from = (std::min(y * 2 + dy, image.height - 1) * image.width +
                                          std::min(x * 2 + dx, image.width - 1)) * 4;
                        sum += image.pixels[static_cast<size_t>(from) + channel];
                    }
                half.pixels[static_cast<size_t>((y * half.width + x) * 4) + channel] = static_cast<uint8_t>(sum / 4);
            }
    return half;
}

// A group's texture: each pixel's colour from its place on the Earth; a
// coarse one at half the atlas's size in each direction (its texture
// coordinates stay those of the atlas).
bool WriteRegion(const std::string& path, const RegionAtlas& atlas,
                 const std::function<OrbellinePackWriterColour(float longitude, float latitude)>& colour,
                 bool coarse = false)
{
    const RgbaImage image = RegionImage::Region(atlas, [&colour](float longitude, float latitude) {
        const OrbellinePackWriterColour c = colour(longitude, latitude);
        return std::array<float, 4>{c[0], c[1], c[2], 1.0f};
    });
    return MapPng::Write(path, coarse ? Halved(image) : image);
}

// The relief's slope at a place: how much the ground rises per unit of
// the map eastward and northward, from the heights a map step apart.
std::array<float, 2> Slope(float longitude, float latitude, float step)
{
    // Heights in metres over a degree's length, made steep enough to show.
    constexpr float kMetresPerDegree = 111000.0f;
    constexpr float kExaggeration = 60.0f;
    const EarthMaps& maps = *EarthMaps::Shared();
    const float across = 2.0f * step * kMetresPerDegree / kExaggeration;
    const float east = (maps.Height(longitude + step, latitude) - maps.Height(longitude - step, latitude)) /
                       (across * std::max(std::cos(latitude * kPi / 180.0f), 0.1f));
    const float north = (maps.Height(longitude, latitude + step) - maps.Height(longitude, latitude - step)) / across;
    return {east, north};
}

// The relief's normal map of a group, red along u and green along v
// around (0.5, 0.5, 1).
bool WriteRelief(const std::string& path, const RegionAtlas& atlas)
{
    const float step = 180.0f / static_cast<float>(atlas.Height());
    return WriteRegion(path, atlas, [step](float longitude, float latitude) {
        const std::array<float, 2> slope = Slope(longitude, latitude, step);
        // Along u the longitude grows, along v the latitude falls.
        const float du = slope[0];
        const float dv = -slope[1];
        const float length = std::sqrt(du * du + dv * dv + 1.0f);
        return OrbellinePackWriterColour{0.5f - 0.5f * du / length, 0.5f - 0.5f * dv / length, 0.5f + 0.5f / length};
    });
}

// The relief's light map of a group: the slopes turned from the light (from
// the north-west, up the map) darker, flat ground in full light.
bool WriteShading(const std::string& path, const RegionAtlas& atlas)
{
    const float step = 180.0f / static_cast<float>(atlas.Height());
    return WriteRegion(path, atlas, [step](float longitude, float latitude) {
        const std::array<float, 2> slope = Slope(longitude, latitude, step);
        const float light = std::clamp(1.0f + 0.5f * (slope[0] - slope[1]), 0.55f, 1.0f);
        return OrbellinePackWriterColour{light, light, light};
    });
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

    // Adds the tile of the grid to the named piece, height above the
    // surface; its texture shows the whole Earth, or the region of the atlas.
    void AddTile(const std::string& piece, int ring, int segment, float height = 0.0f,
                 const RegionAtlas* atlas = nullptr)
    {
        AddPart(piece, ring, segment, {0.0f, 1.0f}, {0.0f, 1.0f}, height, atlas);
    }

    // Adds the part of the tile between the fractions of its width (from its
    // west side) and of its height (from its north side). The part lies in
    // the tile's plane, so that it meets the tile's other parts and its
    // neighbours without gaps.
    void AddPart(const std::string& piece, int ring, int segment, const std::array<float, 2>& across,
                 const std::array<float, 2>& down, float height = 0.0f, const RegionAtlas* atlas = nullptr)
    {
        ShapeMesh& mesh = m_Pieces[piece];
        const float middleLongitude = Longitude(segment);
        int box = 0;
        float turn = 0.0f;
        if (atlas)
        {
            box = std::max(atlas->BoxAt(middleLongitude, Latitude(ring)), 0);
            turn = atlas->Unwrapped(box, middleLongitude) - middleLongitude;
        }
        // The tile's corners, north-west first, row by row, and their texture points.
        Vec tile[2][2];
        std::array<float, 2> texture[2][2];
        for (int row = 0; row < 2; ++row)
            for (int column = 0; column < 2; ++column)
            {
                float u = static_cast<float>(segment + column) / static_cast<float>(m_Segments);
                float v = static_cast<float>(ring + row) / static_cast<float>(m_Rings);
                const float latitude = 90.0f - 180.0f * v;
                const float longitude = 360.0f * u - 180.0f;
                tile[row][column] = Surface(latitude, longitude, height);
                texture[row][column] = atlas ? atlas->Uv(box, longitude + turn, latitude) : std::array<float, 2>{u, v};
            }
        uint32_t corners[4];
        const int steps[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        for (int corner = 0; corner < 4; ++corner)
        {
            const float x = across[steps[corner][1]];
            const float y = down[steps[corner][0]];
            const auto blend = [x, y](const auto& value, size_t i) {
                return (value[0][0][i] * (1 - x) + value[0][1][i] * x) * (1 - y) +
                       (value[1][0][i] * (1 - x) + value[1][1][i] * x) * y;
            };
            const Vec position = {blend(tile, 0), blend(tile, 1), blend(tile, 2)};
            corners[corner] =
                mesh.AddVertex(position, KitVectors::Normalised(position), blend(texture, 0), blend(texture, 1));
        }
        const Vec centre = Surface(Latitude(ring), middleLongitude);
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

// The continent group of most of a tile's land, from a few places across
// it; null when too little of the tile is land.
const char* GroupOfTile(float latitude, float longitude, float tileDegrees)
{
    constexpr int kAcross = 5;
    constexpr int kLandPlaces = 4;
    std::map<std::string, int> counts;
    int land = 0;
    const char* most = nullptr;
    for (int row = 0; row < kAcross; ++row)
        for (int column = 0; column < kAcross; ++column)
        {
            const float down = (static_cast<float>(row) + 0.5f) / kAcross - 0.5f;
            const float right = (static_cast<float>(column) + 0.5f) / kAcross - 0.5f;
            const char* group = Landmasses::GroupAt(longitude + right * tileDegrees, latitude + down * tileDegrees);
            if (!group)
                continue;
            ++land;
            if (++counts[group] > (most ? counts[most] : 0))
                most = group;
        }
    return land >= kLandPlaces ? most : nullptr;
}

// Which piece a tile of the grid belongs to: a tile with some land wears
// its land's group, when the group's texture shows the tile (else the group
// of the region there); the rest of the sea is the ocean's.
std::string PieceAt(float latitude, float longitude, float tileDegrees,
                    const std::map<std::string, RegionAtlas>& atlases)
{
    if (std::fabs(latitude - kCrimeaLatitude) <= tileDegrees / 2 &&
        std::fabs(longitude - kCrimeaLongitude) <= tileDegrees / 2)
        return "Continent_Crimea";
    if (latitude > 80.0f)
        return "Arctic01";
    if (latitude < -80.0f)
        return "Antarctic01";
    const char* group = GroupOfTile(latitude, longitude, tileDegrees);
    if (group && atlases.at(std::string("Continent_") + group).BoxAt(longitude, latitude) < 0)
        group = Landmasses::RegionAt(longitude, latitude);
    if (group)
        return std::string("Continent_") + group;
    if (latitude < -66.0f || latitude > 76.0f)
        return "Continent_Ocean_Poles";
    return "Ocean01";
}

// Whether a piece's tiles are split along the coasts: the continents' are,
// Crimea's stays whole under its grey plate.
bool IsCoastal(const std::string& piece)
{
    return piece.rfind("Continent_", 0) == 0 && piece != "Continent_Crimea";
}

// A continent's tile split along the coasts: each row of a grid of cells over
// the tile (rows alike taken together) goes, run by run, to the continent where its cells are land and to
// the ocean where they are water, so that every sea is the ocean's own
// surface (one water, whatever tile it lies in) and the coasts are the land
// mask's at the cells' size.
void AddCoastalTile(GlobePieces& pieces, const std::string& piece, int ring, int segment, const RegionAtlas& atlas)
{
    constexpr int kCells = 16;
    const float degrees = 180.0f / static_cast<float>(pieces.Rings());
    const float north = pieces.Latitude(ring) + degrees / 2;
    const float west = pieces.Longitude(segment) - degrees / 2;
    bool land[kCells][kCells];
    int landCells = 0;
    for (int row = 0; row < kCells; ++row)
        for (int column = 0; column < kCells; ++column)
        {
            const float latitude = north - degrees * (static_cast<float>(row) + 0.5f) / kCells;
            const float longitude = west + degrees * (static_cast<float>(column) + 0.5f) / kCells;
            land[row][column] = Landmasses::LandAt(longitude, latitude) >= 0.5f;
            landCells += land[row][column] ? 1 : 0;
        }
    if (landCells == 0 || landCells == kCells * kCells)
    {
        pieces.AddTile(landCells ? piece : "Ocean01", ring, segment, 0.0f, landCells ? &atlas : nullptr);
        return;
    }
    const auto fraction = [](int cell) { return static_cast<float>(cell) / kCells; };
    for (int row = 0; row < kCells;)
    {
        int last = row + 1;
        while (last < kCells && std::equal(land[row], land[row] + kCells, land[last]))
            ++last;
        for (int start = 0; start < kCells;)
        {
            int end = start + 1;
            while (end < kCells && land[row][end] == land[row][start])
                ++end;
            const bool isLand = land[row][start];
            pieces.AddPart(isLand ? piece : "Ocean01", ring, segment, {fraction(start), fraction(end)},
                           {fraction(row), fraction(last)}, 0.0f, isLand ? &atlas : nullptr);
            start = end;
        }
        row = last;
    }
}

void AddSurface(SceneFileBuilder& builder, bool low)
{
    std::map<std::string, RegionAtlas> atlases;
    for (const char* group : kContinentGroups)
        atlases.emplace(std::string("Continent_") + group, Landmasses::AtlasOf(group));
    const RegionAtlas& poles = atlases.at("Continent_Ocean_Poles");
    for (const char* piece : {"Arctic01", "Antarctic01", "Pole_North", "Pole_South"})
        atlases.emplace(piece, poles);
    const auto atlasOf = [&atlases](const std::string& piece) {
        const auto found = atlases.find(piece);
        return found == atlases.end() ? nullptr : &found->second;
    };

    GlobePieces pieces(low ? 24 : 48, low ? 48 : 96);
    for (int ring = 0; ring < pieces.Rings(); ++ring)
        for (int segment = 0; segment < pieces.Segments(); ++segment)
        {
            const std::string piece = PieceAt(pieces.Latitude(ring), pieces.Longitude(segment),
                                              180.0f / static_cast<float>(pieces.Rings()), atlases);
            if (IsCoastal(piece))
                AddCoastalTile(pieces, piece, ring, segment, *atlasOf(piece));
            else
                pieces.AddTile(piece, ring, segment, 0.0f, atlasOf(piece));
            // Over each polar cap lies its pole's pick helper, which the
            // scene turns into the pole's pick object and removes.
            if (piece == "Arctic01")
                pieces.AddTile("Pole_North", ring, segment, 2.0f, atlasOf("Pole_North"));
            if (piece == "Antarctic01")
                pieces.AddTile("Pole_South", ring, segment, 2.0f, atlasOf("Pole_South"));
            if (piece == "Continent_Crimea")
                pieces.AddTile("Continent_Crimea grey", ring, segment, 8.0f);
            // The map's seam runs along the date line, under the surface:
            // above it, its plain water would show as a band across the sea.
            if (segment == 0)
                pieces.AddTile("Seam01", ring, segment, -4.0f);
        }

    std::map<std::string, std::string> materials = {{"Ocean01", "Ocean"}, {"Seam01", "Ocean"},
                                                    {"Arctic01", "Ocean_Poles"}, {"Antarctic01", "Ocean_Poles"},
                                                    {"Pole_North", "Ocean_Poles"}, {"Pole_South", "Ocean_Poles"},
                                                    {"Continent_Crimea grey", "Crimea grey"}};
    for (const char* group : kContinentGroups)
        materials[std::string("Continent_") + group] = group;
    pieces.AddTo(builder, materials);
}

// The shapes of the plates on the globe: a square showing its whole
// texture, a four-pointed star, or a square showing the piece of a map of
// the whole Earth that lies under it.
enum class OrbellinePackWriterPlate
{
    Square,
    Star,
    MapPiece,
};

// A flat shape lying on the globe at a place, of the size, lifted by height.
// Its node stands at the plate's centre with x toward the east, y toward the
// north and z up out of the globe, so a plate the scene turns to the camera
// turns in place.
void AddPlate(SceneFileBuilder& builder, const std::string& name, const std::string& material, float latitude,
              float longitude, float size, float height,
              OrbellinePackWriterPlate shape = OrbellinePackWriterPlate::Square)
{
    const Vec centre = Surface(latitude, longitude, height);
    const Vec up = KitVectors::Normalised(centre);
    // At a pole, "north" is the direction of longitude 0.
    const Vec towardNorth = KitVectors::Sub(Surface(latitude + 1.0f, longitude, height), centre);
    const Vec north = std::fabs(latitude) > 89.0f ? Vec{0, -1, 0} : KitVectors::Normalised(towardNorth);
    const Vec east = KitVectors::Cross(north, up);

    // Where a point of the plate (east and north of its centre) shows its texture.
    const auto textureAt = [&](float x, float y) -> std::array<float, 2> {
        if (shape != OrbellinePackWriterPlate::MapPiece)
            return {0.5f + 0.5f * x / size, 0.5f - 0.5f * y / size};
        constexpr float kDegree = 180.0f / 3.14159265358979f;
        const float pointLatitude = latitude + y / kRadius * kDegree;
        const float pointLongitude = longitude + x / (kRadius * std::cos(latitude / kDegree)) * kDegree;
        return {(pointLongitude + 180.0f) / 360.0f, (90.0f - pointLatitude) / 180.0f};
    };
    const bool star = shape == OrbellinePackWriterPlate::Star;
    const Vec localUp = {0, 0, 1};
    ShapeMesh mesh;
    const std::array<float, 2> middleTexture = textureAt(0.0f, 0.0f);
    const uint32_t middle = mesh.AddVertex({0, 0, 0}, localUp, middleTexture[0], middleTexture[1]);
    const int points = star ? 8 : 4;
    std::vector<uint32_t> rim;
    for (int point = 0; point < points; ++point)
    {
        const float turn = static_cast<float>(point) / static_cast<float>(points);
        const float angle = 2.0f * kPi * turn + (star ? 0.0f : kPi / 4);
        const float reach = star ? (point % 2 == 0 ? size : size * 0.35f) : size * 1.41421356f;
        const float x = std::cos(angle) * reach;
        const float y = std::sin(angle) * reach;
        const std::array<float, 2> texture = textureAt(x, y);
        rim.push_back(mesh.AddVertex({x, y, 0}, localUp, texture[0], texture[1]));
    }
    for (int point = 0; point < points; ++point)
        mesh.AddTriangle(middle, rim[point], rim[(point + 1) % points], localUp);
    mesh.AddTo(builder, name, material, GlobeSurfaceShapes::Frame(east, north, up, centre));
}

void AddMarkers(SceneFileBuilder& builder)
{
    AddPlate(builder, "Arctic_star01", "Pole star", 90.0f, 0.0f, 900.0f, 60.0f, OrbellinePackWriterPlate::Star);
    AddPlate(builder, "Antarctic_star01", "Pole star", -90.0f, 0.0f, 900.0f, 60.0f, OrbellinePackWriterPlate::Star);

    // City lights that the night side shows, each plate the lights of the
    // cities under it.
    const struct
    {
        const char* name;
        float latitude;
        float longitude;
    } lights[] = {{"North_America 01", 40, -90}, {"Africa 01", 6, 8},       {"Eurasia 01", 35, 110},
                  {"Australia 01", -32, 146},    {"Europa 01", 50, 12}};
    for (const auto& light : lights)
        AddPlate(builder, light.name, "Night lights", light.latitude, light.longitude, 700.0f, 20.0f,
                 OrbellinePackWriterPlate::MapPiece);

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
    if (!EarthMaps::Shared())
        return false;
    // Each group's textures are painted and compressed on a thread of their own.
    std::vector<std::future<bool>> groups;
    for (int group = 0; group < static_cast<int>(std::size(kContinentGroups)); ++group)
        groups.push_back(std::async(std::launch::async, [group, &folder] {
            const std::string stem = kContinentGroups[group];
            const RegionAtlas atlas = Landmasses::AtlasOf(stem);
            bool painted = true;
            // The modes' variants, seen over the modes' own objects, in less detail.
            for (const std::string tag : kVariantTags)
                painted &= WriteRegion(
                    folder + "/" + stem + "_" + tag + ".png", atlas,
                    [group, tag](float longitude, float latitude) {
                        return VariantColour(group, tag, longitude, latitude);
                    },
                    tag.size() > 1);
            // The city lights the night side shows, found by the stem's first
            // word; the polar caps have none.
            if (stem != "Ocean_Poles")
                painted &= WriteRegion(folder + "/" + stem.substr(0, stem.find('_')) + "_Light.png", atlas,
                                       [](float longitude, float latitude) {
                                           return EarthMaps::Shared()->Lights(longitude, latitude);
                                       });
            return painted;
        }));
    bool written = true;
    for (std::future<bool>& group : groups)
        written &= group.get();
    // Africa's relief, as normal map and as light map, follows the map too.
    const RegionAtlas africa = Landmasses::AtlasOf("Africa");
    for (const char* tag : {"G", "P"})
    {
        written &= WriteRelief(folder + "/Africa_" + std::string(tag) + "_Normal.png", africa);
        written &= WriteShading(folder + "/Africa_" + std::string(tag) + "_Lightmap.png", africa);
    }
    // The ocean shows the whole day map: its tiles hold the islands too.
    written &= MapPng::Write(folder + "/Ocean.png",
                             RegionImage::WholeEarth(2048, 1024, [](float longitude, float latitude) {
                                 const OrbellinePackWriterColour day = EarthMaps::Shared()->Day(longitude, latitude);
                                 return std::array<float, 4>{day[0], day[1], day[2], 1.0f};
                             }));
    written &= WriteFlat(folder + "/Ocean_Lightmap.png", {1.0f, 1.0f, 1.0f});
    written &= WriteFlat(folder + "/Crimea_grey.png", {0.55f, 0.55f, 0.55f});
    written &= WriteFlat(folder + "/PoleStar.png", {1.0f, 0.85f, 0.35f});
    // The night lights' plates: the cities' lights, the rest clear.
    written &= MapPng::Write(folder + "/NightLights.png",
                             RegionImage::WholeEarth(2048, 1024,
                                                     [](float longitude, float latitude) {
                                                         const float light =
                                                             EarthMaps::Shared()->Lights(longitude, latitude)[0];
                                                         return std::array<float, 4>{1.0f, 0.9f, 0.7f, light};
                                                     }),
                             true);
    written &= WriteOceanName(folder + "/OceanNameAtlantic.png", "ATLANTIC");
    written &= WriteOceanName(folder + "/OceanNamePacific.png", "PACIFIC");
    return written;
}
}

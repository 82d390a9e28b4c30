#include "OceanPacks.h"

#include "GlobeSurfaceShapes.h"
#include "OrbellinePackWriter.h"

#include <ImageFiles.h>
#include <KitVectors.h>
#include <MeshBytesWriter.h>
#include <SceneFileBuilder.h>
#include <ShapeMesh.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

namespace OceanPacks
{
namespace
{
using Vec = std::array<float, 3>;
using F = SceneFileBuilder;
using namespace KitVectors;

using KitVectors::kPi;
using GlobeSurfaceShapes::AddRibbon;
using GlobeSurfaceShapes::LatLon;
using GlobeSurfaceShapes::SurfaceFrame;

// The point of the globe at a latitude and longitude (degrees), height above
// the surface; the axes are those of the globe pack.
Vec OceanPacksOnGlobe(const LatLon& at, float height)
{
    const float lat = at.latitude * kPi / 180.0f;
    const float lon = at.longitude * kPi / 180.0f;
    const float r = OrbellinePack::kRadius + height;
    return {std::sin(lon) * std::cos(lat) * r, -std::cos(lon) * std::cos(lat) * r, std::sin(lat) * r};
}

// ---- Currents -------------------------------------------------------------

struct Marker
{
    const char* name;
    LatLon at;
};

// The names' paths: the North Pacific twice (three and four markers), the
// Gulf Stream once, its third marker numbered 10 so that it sorts second.
const Marker kMarkers[] = {
    {"Dummy_North Pacific01_1", {38.0f, 150.0f}},  {"Dummy_North Pacific01_2", {39.5f, 160.0f}},
    {"Dummy_North Pacific01_3", {40.5f, 170.0f}},  {"Dummy_North Pacific02_1", {43.0f, -175.0f}},
    {"Dummy_North Pacific02_2", {43.5f, -165.0f}}, {"Dummy_North Pacific02_3", {44.0f, -155.0f}},
    {"Dummy_North Pacific02_4", {44.0f, -145.0f}}, {"Dummy_Gulf Stream01_1", {33.0f, -77.0f}},
    {"Dummy_Gulf Stream01_10", {36.0f, -72.0f}},   {"Dummy_Gulf Stream01_2", {39.0f, -66.0f}},
};

// The Gulf Stream from the Florida Straits, the Kuroshio from east of Luzon
// through the Tokara Strait south of Kyushu and along Japan's Pacific coast.
const std::vector<LatLon> kGulfStream = {{25.0f, -80.0f}, {30.0f, -79.5f}, {34.0f, -75.5f}, {37.0f, -70.0f},
                                         {39.5f, -63.0f}, {41.0f, -55.0f}, {43.0f, -45.0f}, {46.0f, -35.0f}};
const std::vector<LatLon> kKuroshio = {{18.0f, 124.0f}, {24.0f, 124.5f}, {29.3f, 129.3f}, {34.0f, 138.0f},
                                       {36.5f, 146.0f}, {38.5f, 156.0f}, {40.0f, 168.0f}, {42.0f, -178.0f},
                                       {43.5f, -160.0f}, {44.0f, -140.0f}};

bool WriteCurrents(const std::string& path)
{
    SceneFileBuilder builder;
    // The pick strips' one-texture material first: the ribbons are found by
    // their two. The strips go to the picker, so nothing of it shows.
    builder.AddMaterial("Currents Legend", {{"Diffuse", {"CurrentRibbon.png"}}});
    builder.AddMaterial("Currents Flow", {{"DiffuseAlpha", {"CurrentRibbon.png"}}, {"Diffuse2", {"CurrentStripes.png"}}});
    AddRibbon(builder, "Current_Gulf", "Currents Flow", kGulfStream, 500.0f, 25.0f);
    AddRibbon(builder, "Current_Kuroshio", "Currents Flow", kKuroshio, 500.0f, 25.0f);
    // The currents' pick meshes: narrow strips along their courses.
    AddRibbon(builder, "HCUR_Gulf Stream", "Currents Legend", kGulfStream, 200.0f, 20.0f);
    AddRibbon(builder, "HCUR_North Pacific", "Currents Legend",
              std::vector<LatLon>(kKuroshio.begin() + 4, kKuroshio.end()), 200.0f, 20.0f);
    for (const Marker& marker : kMarkers)
    {
        const Vec at = OceanPacksOnGlobe(marker.at, 60.0f);
        builder.AddNode(marker.name, "", F::Translation(at[0], at[1], at[2]));
    }
    return builder.Write(path);
}

// The ribbon: opaque across its middle, fading at its edges. The stripes:
// soft bright bands along the flow.
bool WriteCurrentTextures(const std::string& folder)
{
    RgbaImage ribbon = BlankImage(32, 8, 0);
    for (int y = 0; y < ribbon.height; ++y)
        for (int x = 0; x < ribbon.width; ++x)
        {
            const float across = std::fabs((static_cast<float>(x) + 0.5f) / 16.0f - 1.0f);
            PutPixel(ribbon, x, y, 0.35f, 0.85f, 1.0f, std::clamp(1.6f * (1.0f - across), 0.0f, 0.85f));
        }
    RgbaImage stripes = BlankImage(8, 64, 0);
    for (int y = 0; y < stripes.height; ++y)
    {
        const float band = 0.5f + 0.5f * std::cos(2.0f * kPi * static_cast<float>(y) / 16.0f);
        for (int x = 0; x < stripes.width; ++x)
            PutPixel(stripes, x, y, 1.0f, 1.0f, 1.0f, band * band);
    }
    return WritePng(folder + "/CurrentRibbon.png", ribbon) && WritePng(folder + "/CurrentStripes.png", stripes);
}

// ---- Ships ----------------------------------------------------------------

// The hull texture's four colour cells, picked by u.
enum class Paint
{
    Hull = 0,
    Deck = 1,
    Funnel = 2,
    IceHull = 3
};

float CellU(Paint paint)
{
    return (static_cast<float>(paint) + 0.5f) / 4.0f;
}

// Parts of one vessel, each in one colour of the hull texture.
class VesselMesh
{
public:
    void AddBox(const Vec& centre, const Vec& half, Paint paint)
    {
        ShapeMesh part;
        part.AddBox(centre, half);
        Append(part, paint);
    }

    // The bow: a wedge in front of the hull's box, its tip at the front.
    void AddBow(float halfWidth, float front, float length, float bottom, float top, Paint paint)
    {
        ShapeMesh part;
        const Vec left{-halfWidth, front, 0}, right{halfWidth, front, 0}, tip{0, front + length, 0};
        const auto at = [](const Vec& p, float z) { return Vec{p[0], p[1], z}; };
        const Vec corners[6] = {at(left, bottom), at(right, bottom), at(tip, bottom),
                                at(left, top),    at(right, top),    at(tip, top)};
        uint32_t v[6];
        for (int k = 0; k < 6; ++k)
            v[k] = part.AddVertex(corners[k], {0, 0, 1}, 0.5f, 0.5f);
        part.AddTriangle(v[3], v[4], v[5], {0, 0, 1});
        part.AddTriangle(v[0], v[1], v[2], {0, 0, -1});
        part.AddQuad(v[1], v[2], v[5], v[4], {1, 1, 0});
        part.AddQuad(v[2], v[0], v[3], v[5], {-1, 1, 0});
        part.ComputeNormals();
        Append(part, paint);
    }

    void AddTo(F& builder, const std::string& name, const std::string& material, const F::Matrix& matrix,
               const std::string& parent = std::string()) const
    {
        ScenePack::GeomObject& object = builder.AddNode(name, parent, matrix);
        MeshBytesWriter::AddMeshFrame(object, 0, material, ShapeMesh::kVertexFormat, m_Vertices, m_Indices);
    }

private:
    void Append(const ShapeMesh& part, Paint paint)
    {
        const uint32_t base = static_cast<uint32_t>(m_Vertices.size());
        for (WriterVertex vertex : part.Vertices())
        {
            vertex.textureSets = {{CellU(paint), 0.5f}};
            m_Vertices.push_back(vertex);
        }
        for (uint32_t index : part.Indices())
            m_Indices.push_back(base + index);
    }

    std::vector<WriterVertex> m_Vertices;
    std::vector<uint32_t> m_Indices;
};

// A vessel in its own frame: the bow along +y, up along +z, the waterline at
// z = 0. A cargo ship has a long deck with containers and the bridge aft; an
// icebreaker is shorter and broader, red, with its bridge amidships.
VesselMesh Vessel(bool icebreaker)
{
    VesselMesh mesh;
    const float halfLength = icebreaker ? 160.0f : 220.0f;
    const float halfWidth = icebreaker ? 55.0f : 45.0f;
    const Paint hull = icebreaker ? Paint::IceHull : Paint::Hull;
    mesh.AddBox({0, 0, 15}, {halfWidth, halfLength, 25}, hull);
    mesh.AddBow(halfWidth, halfLength, icebreaker ? 60.0f : 90.0f, -10.0f, 40.0f, hull);
    const float bridge = icebreaker ? 0.0f : -halfLength + 50.0f;
    mesh.AddBox({0, bridge, 70}, {halfWidth * 0.8f, 35, 30}, Paint::Deck);
    mesh.AddBox({0, bridge - 20.0f, 115}, {12, 12, 20}, Paint::Funnel);
    if (!icebreaker)
        for (int row = 0; row < 4; ++row)
            mesh.AddBox({0, -60.0f + 60.0f * static_cast<float>(row), 52}, {halfWidth * 0.8f, 25, 12},
                        row % 2 == 0 ? Paint::Funnel : Paint::Deck);
    return mesh;
}

// The wake behind a vessel: a trapezoid on the water widening astern, its
// foam texture repeated along it (v runs toward the stern).
void AddWake(F& builder, const std::string& name, const std::string& parent, float stern)
{
    ShapeMesh wake;
    const Vec up{0, 0, 1};
    const uint32_t a = wake.AddVertex({-40, stern, 2}, up, 0, 0);
    const uint32_t b = wake.AddVertex({40, stern, 2}, up, 1, 0);
    const uint32_t c = wake.AddVertex({160, stern - 700.0f, 2}, up, 1, 3);
    const uint32_t d = wake.AddVertex({-160, stern - 700.0f, 2}, up, 0, 3);
    wake.AddQuad(a, b, c, d, up);
    wake.AddTo(builder, name, "Ship_Waves 01", F::Identity(), parent);
}

struct OceanPacksRoute
{
    const char* prefix;
    std::vector<LatLon> points;
};

// Two ship routes (the North Atlantic, five points; the Indian Ocean, four)
// and the icebreaker's round Novaya Zemlya: from the Barents Sea through the
// Kara Gate into the Kara Sea and back round the islands' northern cape.
const OceanPacksRoute kRoutes[] = {
    {"Ship_Route01", {{40.0f, -50.0f}, {46.0f, -32.0f}, {36.0f, -18.0f}, {28.0f, -38.0f}, {32.0f, -60.0f}}},
    {"Ship_Route02", {{-8.0f, 62.0f}, {-18.0f, 84.0f}, {-32.0f, 72.0f}, {-22.0f, 52.0f}}},
    {"Icebreaker_Route01",
     {{72.0f, 30.0f}, {70.2f, 50.0f}, {70.4f, 58.2f}, {73.5f, 66.0f}, {77.2f, 70.0f}, {77.3f, 58.0f}}},
};

bool WriteShips(const std::string& path)
{
    SceneFileBuilder builder;
    builder.AddMaterial("Ship_Hull 01", {{"Diffuse", {"ShipHull.png"}}});
    builder.AddMaterial("Ship_Waves 01", {{"DiffuseAlpha", {"ShipWaves.png"}}});
    const VesselMesh ship = Vessel(false);
    const VesselMesh icebreaker = Vessel(true);
    // Ship03 is missing: Ship04 is no ship of the layer.
    const std::pair<const char*, LatLon> ships[] = {
        {"Ship01", {40.0f, -50.0f}}, {"Ship02", {-8.0f, 62.0f}}, {"Ship04", {0.0f, -25.0f}}};
    for (const auto& [name, at] : ships)
    {
        ship.AddTo(builder, name, "Ship_Hull 01", SurfaceFrame(at));
        AddWake(builder, std::string("ShipWaves") + (name + 4), name, -220.0f);
    }
    ShapeMesh helper;
    helper.AddBox({0, 0, 40}, {60, 300, 60});
    helper.AddTo(builder, "HV_Ship01", "Ship_Hull 01", F::Identity(), "Ship01");
    icebreaker.AddTo(builder, "Icebreaker01", "Ship_Hull 01", SurfaceFrame({72.0f, 30.0f}));
    AddWake(builder, "ShipWavesIce01", "Icebreaker01", -160.0f);

    for (const OceanPacksRoute& route : kRoutes)
        for (size_t k = 0; k < route.points.size(); ++k)
        {
            char name[64];
            std::snprintf(name, sizeof(name), "%s_%02zu", route.prefix, k + 1);
            const Vec at = OceanPacksOnGlobe(route.points[k], 0.0f);
            builder.AddNode(name, "", F::Translation(at[0], at[1], at[2]));
        }
    return builder.Write(path);
}

// The hull's colour cells (dark blue hull, white deck and bridge, red
// funnels and containers, the icebreaker's red) and the wake's foam: white
// streaks fading astern and toward the edges.
bool WriteShipTextures(const std::string& folder)
{
    RgbaImage hull = BlankImage(4, 1, 255);
    PutPixel(hull, 0, 0, 0.12f, 0.16f, 0.32f);
    PutPixel(hull, 1, 0, 0.95f, 0.95f, 0.92f);
    PutPixel(hull, 2, 0, 0.80f, 0.18f, 0.12f);
    PutPixel(hull, 3, 0, 0.85f, 0.10f, 0.08f);
    RgbaImage foam = BlankImage(32, 64, 0);
    for (int y = 0; y < foam.height; ++y)
        for (int x = 0; x < foam.width; ++x)
        {
            const float across = std::fabs((static_cast<float>(x) + 0.5f) / 16.0f - 1.0f);
            const float streak = 0.5f + 0.5f * std::sin(static_cast<float>(y) * 0.6f + across * 9.0f);
            PutPixel(foam, x, y, 1.0f, 1.0f, 1.0f, (1.0f - across) * (0.35f + 0.5f * streak));
        }
    return WritePng(folder + "/ShipHull.png", hull) && WritePng(folder + "/ShipWaves.png", foam);
}
}

bool Write(const std::string& folder)
{
    return WriteCurrents(folder + "/currents.SSS") && WriteShips(folder + "/ships.SSS") &&
           WriteCurrentTextures(folder + "/Textures") && WriteShipTextures(folder + "/Textures");
}
}

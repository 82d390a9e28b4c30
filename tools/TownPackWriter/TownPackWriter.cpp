#include "TownPackWriter.h"

#include "TownSystemsScene.h"
#include "TownVehicles.h"

#include <ImageFiles.h>
#include <KitVectors.h>
#include <QuadMesh.h>
#include <SceneFileBuilder.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <vector>

namespace
{
using F = SceneFileBuilder;
using Vec = std::array<float, 3>;
using namespace KitVectors;

constexpr float kRoadHalfWidth = 3.5f;

// Where each segment runs, from the end of the segments before it to the
// start of those after it, in the ground plane.
struct SegmentLine
{
    int number;
    float x0, y0, x1, y1;
};

const SegmentLine kSegments[] = {
    {1, -326, -232, -270, -210}, {2, -119, -114, -60, -28},   {3, -60, -28, 19, 59},      {4, 19, 59, 57, 112},
    {5, -119, -114, -59, -144},  {6, 187, 52, 137, 72},       {7, -150, -37, -108, -67},  {8, -108, -67, -60, -28},
    {9, -199, -183, -119, -114}, {10, -270, -210, -246, -194}, {11, 97, 123, 152, 209},    {12, 152, 209, 225, 239},
    {13, 220, 328, 198, 272},    {14, 156, 281, 145, 337},    {15, 318, 225, 260, 216},   {16, 260, 216, 194, 196},
    {17, 225, 239, 271, 277},    {18, 260, 216, 225, 239},    {19, 198, 272, 156, 281},   {20, 152, 209, 156, 281},
    {21, 198, 272, 194, 196},    {22, 194, 196, 130, 121},    {23, 57, 112, 24, 152},     {24, 130, 121, 57, 112},
    {25, 130, 121, 102, 37},     {26, 102, 37, 52, -45},      {27, 137, 72, 97, 123},     {28, 19, 59, 97, 123},
    {29, 137, 72, 102, 37},      {30, 52, -45, -25, -103},    {31, 52, -45, 90, -80},     {32, -25, -103, -104, -136},
    {33, -25, -103, -59, -144},  {34, -104, -136, -172, -201}, {35, -108, -67, -104, -136}, {36, -172, -201, -188, -272},
    {37, -246, -194, -303, -182}, {38, -172, -201, -246, -194}, {39, -59, -144, -34, -192},  {40, -258, -304, -224, -256},
    {41, -188, -272, -189, -329}, {42, -224, -256, -188, -272}, {43, -270, -210, -199, -183}, {44, -224, -256, -199, -183},
};

const SegmentLine& Segment(int number)
{
    return kSegments[number - 1];
}

std::string Numbered(const char* format, int a, int b = 0)
{
    char text[96];
    std::snprintf(text, sizeof(text), format, a, b);
    return text;
}

// The point at a fraction along a segment.
Vec At(const SegmentLine& s, float t)
{
    return {s.x0 + (s.x1 - s.x0) * t, s.y0 + (s.y1 - s.y0) * t, 0.0f};
}

Vec Along(const SegmentLine& s)
{
    return Normalised({s.x1 - s.x0, s.y1 - s.y0, 0.0f});
}

// To the left of the direction of travel.
Vec Left(const SegmentLine& s)
{
    const Vec d = Along(s);
    return {-d[1], d[0], 0.0f};
}

// A frame at a point, turned about +z to face along direction.
F::Matrix TownPackWriterFacing(const Vec& point, const Vec& direction)
{
    const Vec x = Normalised(direction);
    return {x[0], x[1], 0, 0, -x[1], x[0], 0, 0, 0, 0, 1, 0, point[0], point[1], point[2], 1};
}

void AddNetworkTo(F& builder, const TownPack::TrafficSceneOptions& options, const std::string& roadsName)
{
    QuadMesh roads;
    for (const SegmentLine& s : kSegments)
    {
        // Two to four points: the ends and evenly spaced ones between.
        const int count = 2 + s.number % 3;
        if (!options.missingSegments.count(s.number))
        {
            for (int i = 0; i < count; ++i)
            {
                const Vec p = At(s, static_cast<float>(i) / static_cast<float>(count - 1));
                builder.AddNode(Numbered("Instance%d#Car_path_%02d", i + 1, s.number), "",
                                F::Translation(p[0], p[1], p[2]));
            }
        }
        const Vec middle = At(s, 0.5f);
        const float length = std::hypot(s.x1 - s.x0, s.y1 - s.y0);
        // A little longer than the segment, so that the joins close.
        roads.AddQuad({middle[0], middle[1], 0.02f}, Add({0, 0, 0}, Along(s), length / 2 + kRoadHalfWidth),
                      Add({0, 0, 0}, Left(s), kRoadHalfWidth));
    }
    roads.AddTo(builder, roadsName, "Town/asphalt");
}

// A crossing line across a segment at a fraction of it: from the in-node on
// its left to the out-node on its right, zebra stripes between.
void AddCrossingLine(F& builder, const std::string& crosswalk, int line, int segment, float t)
{
    const SegmentLine& s = Segment(segment);
    const Vec centre = At(s, t);
    const Vec left = Left(s);
    const Vec in = Add(centre, left, kRoadHalfWidth + 1.0f);
    const Vec out = Add(centre, left, -kRoadHalfWidth - 1.0f);
    builder.AddNode(Numbered((crosswalk + "_%02d_in").c_str(), line), "", F::Translation(in[0], in[1], 0.0f));
    builder.AddNode(Numbered((crosswalk + "_%02d_out").c_str(), line), "", F::Translation(out[0], out[1], 0.0f));
    QuadMesh stripes;
    for (int i = -3; i <= 3; ++i)
    {
        const Vec c = Add(centre, left, static_cast<float>(i));
        stripes.AddQuad({c[0], c[1], 0.04f}, Add({0, 0, 0}, Along(s), 1.5f), Add({0, 0, 0}, left, 0.3f));
    }
    stripes.AddTo(builder, Numbered((crosswalk + "_%02d_stripes").c_str(), line), "Town/stripes");
}

void AddCrosswalks(F& builder)
{
    AddCrossingLine(builder, "Crosswalk_01", 1, 3, 0.3f);
    AddCrossingLine(builder, "Crosswalk_01", 2, 28, 0.5f);
    AddCrossingLine(builder, "Crosswalk_02", 1, 11, 0.5f);
    AddCrossingLine(builder, "Crosswalk_03", 1, 26, 0.5f);
    AddCrossingLine(builder, "Crosswalk_04", 1, 34, 0.5f);
}

// A lamp box of a colour as a child of a light's node.
void TownPackWriterAddLamp(F& builder, const std::string& light, const std::string& colour, float height)
{
    QuadMesh lamp;
    lamp.AddBox({0, 0, height}, {0.25f, 0.25f, 0.25f});
    lamp.AddTo(builder, light + "_" + colour, "Town/lamp_" + colour, F::Identity(), light);
}

void TownPackWriterAddLights(F& builder)
{
    // Beside the first crosswalk, on the right of the road.
    const SegmentLine& s = Segment(3);
    const Vec base = Add(At(s, 0.22f), Left(s), -kRoadHalfWidth - 1.5f);
    QuadMesh pole;
    pole.AddBox({0, 0, 2.5f}, {0.12f, 0.12f, 2.5f});
    pole.AddTo(builder, "Traffic_light_01", "Town/pole", F::Translation(base[0], base[1], 0));
    TownPackWriterAddLamp(builder, "Traffic_light_01", "red", 5.4f);
    TownPackWriterAddLamp(builder, "Traffic_light_01", "yellow", 4.85f);
    TownPackWriterAddLamp(builder, "Traffic_light_01", "green", 4.3f);

    const Vec walk = Add(At(s, 0.36f), Left(s), kRoadHalfWidth + 1.5f);
    QuadMesh post;
    post.AddBox({0, 0, 1.4f}, {0.1f, 0.1f, 1.4f});
    post.AddTo(builder, "Pedestrian_light_01", "Town/pole", F::Translation(walk[0], walk[1], 0));
    TownPackWriterAddLamp(builder, "Pedestrian_light_01", "green", 2.6f);
    TownPackWriterAddLamp(builder, "Pedestrian_light_01", "red", 3.1f);
}

void AddParkingTo(F& builder)
{
    const SegmentLine& street = Segment(2);
    for (int i = 1; i <= 3; ++i)
    {
        const Vec place = Add(At(street, 0.2f + 0.2f * static_cast<float>(i)), Left(street), -kRoadHalfWidth - 1.6f);
        builder.AddNode(Numbered("Car_static_position_01_%d", i), "", TownPackWriterFacing(place, Along(street)));
    }
    const SegmentLine& avenue = Segment(26);
    const Vec stop = Add(At(avenue, 0.7f), Left(avenue), -kRoadHalfWidth - 2.0f);
    builder.AddNode("Bus_static_position_1", "", TownPackWriterFacing(stop, Along(avenue)));
}

void AddVehicles(F& builder)
{
    TownVehicles::AddMaterials(builder);
    float x = 0.0f;
    for (const TownVehicles::Template& vehicle : TownVehicles::Templates())
    {
        // Out of sight below the ground; the traffic clones them onto the roads.
        TownVehicles::AddVehicle(builder, vehicle, F::Translation(x, 0.0f, -1000.0f));
        x += 15.0f;
    }
}

// One picture of a colour; the asphalt and grass a little mottled.
bool WriteColour(const std::string& path, const std::array<float, 3>& rgb, float mottle)
{
    RgbaImage image = BlankImage(16, 16, 255);
    for (int y = 0; y < image.height; ++y)
    {
        for (int x = 0; x < image.width; ++x)
        {
            const float shade = 1.0f + mottle * std::sin(static_cast<float>(x * 7 + y * 13));
            PutPixel(image, x, y, rgb[0] * shade, rgb[1] * shade, rgb[2] * shade);
        }
    }
    return WritePng(path, image);
}

bool WriteColoursTo(const std::string& folder)
{
    std::map<std::string, std::array<float, 3>> colours = {
        {"glass", {0.12f, 0.16f, 0.2f}},     {"tyre", {0.08f, 0.08f, 0.08f}},     {"lamp_red", {1.0f, 0.1f, 0.08f}},
        {"lamp_blue", {0.1f, 0.25f, 1.0f}},  {"lamp_yellow", {1.0f, 0.8f, 0.1f}}, {"lamp_green", {0.1f, 0.95f, 0.3f}},
        {"asphalt", {0.3f, 0.3f, 0.32f}},    {"grass", {0.3f, 0.55f, 0.22f}},     {"stripes", {0.95f, 0.95f, 0.92f}},
        {"pole", {0.35f, 0.37f, 0.4f}},
    };
    for (const TownVehicles::Template& vehicle : TownVehicles::Templates())
        colours[vehicle.name] = {vehicle.red, vehicle.green, vehicle.blue};
    for (const std::string& name : TownVehicles::ColourNames())
    {
        const float mottle = name == "asphalt" || name == "grass" ? 0.08f : 0.0f;
        if (!WriteColour(folder + "/Town_" + name + ".png", colours.at(name), mottle))
            return false;
    }
    return true;
}

bool WriteScript(const std::string& path)
{
    std::ofstream file(path, std::ios::binary);
    file << "-- Claims the first crossing line of the first crosswalk every frame.\n"
            "function Proxy:Init() end\n"
            "function Manager:Init() end\n"
            "function Proxy:Render()\n"
            "  Proxy:SendMessage(\"Crosswalk occupied: Crosswalk_01_01_in\")\n"
            "end\n";
    return static_cast<bool>(file);
}
}

namespace TownPack
{
void AddRoadNetwork(SceneFileBuilder& builder, const TrafficSceneOptions& options, const std::string& roadsName)
{
    AddNetworkTo(builder, options, roadsName);
}

void AddParking(SceneFileBuilder& builder)
{
    AddParkingTo(builder);
}

void AddCrossings(SceneFileBuilder& builder)
{
    AddCrosswalks(builder);
    TownPackWriterAddLights(builder);
}

bool WriteColourPictures(const std::string& folder)
{
    return WriteColoursTo(folder);
}

bool WriteTrafficScene(const std::string& path, const TrafficSceneOptions& options)
{
    F builder;
    AddRoadNetwork(builder, options, "Roads");
    QuadMesh ground;
    ground.AddQuad({0, 0, 0}, {420, 0, 0}, {0, 420, 0});
    ground.AddTo(builder, "Ground", "Town/grass");
    AddCrossings(builder);
    AddParkingTo(builder);
    AddVehicles(builder);
    builder.AddLight("Sun01", "", ScenePack::Light::DIRECTIONAL, F::LookingAt({120, -160, 200}, {0, 0, 0}));
    builder.AddCamera("Camera01", "", F::LookingAt({-10, -85, 32}, {-50, -25, 0}),
                      F::Perspective(0.9f, 16.0f / 9.0f, 0.5f, 2000.0f));
    return builder.Write(path);
}

bool Write(const std::string& folder)
{
    std::error_code error;
    std::filesystem::create_directories(folder + "/Textures", error);
    return WriteTrafficScene(folder + "/TrafficTest.SSS") && WriteScript(folder + "/TrafficTest.lua") &&
           WriteColoursTo(folder + "/Textures") && TownSystemsScene::Write(folder + "/SystemsTest.SSS") &&
           TownSystemsScene::WriteTextures(folder + "/Textures");
}
}

#include "PlanePacks.h"

#include <DdsWriter.h>
#include <ImageFiles.h>
#include <QuadMesh.h>
#include <SceneFileBuilder.h>

#include <cmath>
#include <fstream>

namespace PlanePacks
{
namespace
{
using F = SceneFileBuilder;

// The models and the group each belongs to: Plane_Europe (one underscore)
// stands apart and joins no group.
const char* const kPlanes[] = {"Plane_Europe_01", "Plane_Europe_02", "Plane_North_Atlantic_03", "Plane_unique_01",
                               "Plane_Europe"};

// An airliner seen from above: +Z is its nose, +Y its top; wings, tail fin
// and stabiliser of flat boxes, an engine under each wing.
QuadMesh Airliner()
{
    QuadMesh mesh;
    mesh.AddBox({0, 0, 0}, {11, 11, 90});
    mesh.AddBox({0, -2, 10}, {90, 2.5f, 16});
    mesh.AddBox({0, 24, -76}, {2, 16, 12});
    mesh.AddBox({0, 6, -80}, {32, 2, 8});
    mesh.AddBox({-38, -9, 16}, {5, 5, 12});
    mesh.AddBox({38, -9, 16}, {5, 5, 12});
    return mesh;
}

// A small upward-facing quad for a light billboard.
QuadMesh LightQuad()
{
    QuadMesh mesh;
    mesh.AddQuad({0, 0, 0}, {-6, 0, 0}, {0, 0, 6});
    return mesh;
}

void AddPlane(SceneFileBuilder& builder, const std::string& name, float x)
{
    Airliner().AddTo(builder, name, "PlaneLivery", F::Translation(x, 0, 0));
    const std::string suffix = name.substr(5);
    builder.AddNode("Dummy_L" + suffix, name, F::Translation(-38, -9, 4));
    builder.AddNode("Dummy_R" + suffix, name, F::Translation(38, -9, 4));
    const QuadMesh light = LightQuad();
    light.AddTo(builder, "bb2_RedLight01" + suffix, "PlaneRedLight", F::Translation(-90, 1, 10), name);
    light.AddTo(builder, "bb2_WhiteLight01" + suffix, "PlaneWhiteLight", F::Translation(0, 12, -86), name);
    light.AddTo(builder, "bbWingLight" + suffix, "PlaneWingLight", F::Translation(90, 1, 10), name);
    light.AddTo(builder, "WingLight" + suffix, "PlaneWingLight", F::Translation(0, -12, 0), name);
}

bool WritePlanesPack(const std::string& path)
{
    SceneFileBuilder builder;
    builder.AddMaterial("PlaneLivery", {{"Diffuse", {"PlaneLivery.png"}}});
    builder.AddMaterial("PlaneRedLight", {{"Diffuse", {"PlaneRedLight.png"}}});
    builder.AddMaterial("PlaneWhiteLight", {{"Diffuse", {"PlaneWhiteLight.png"}}});
    builder.AddMaterial("PlaneWingLight", {{"Diffuse", {"PlaneWingLight.png"}}});
    float x = 0.0f;
    for (const char* name : kPlanes)
        AddPlane(builder, name, x += 400.0f);
    return builder.Write(path);
}

// Twelve liveries one above the other: white with a coloured cheat line.
bool WriteLivery(const std::string& path)
{
    const int width = 32;
    const int rowHeight = 8;
    RgbaImage image = BlankImage(width, 12 * rowHeight, 255);
    for (int row = 0; row < 12; ++row)
        for (int y = 0; y < rowHeight; ++y)
            for (int x = 0; x < width; ++x)
            {
                const bool stripe = y >= 3 && y <= 4;
                const float hue = static_cast<float>(row) / 12.0f;
                PutPixel(image, x, row * rowHeight + y, stripe ? 0.2f + 0.6f * hue : 0.95f, stripe ? 0.3f : 0.95f,
                         stripe ? 0.8f - 0.5f * hue : 0.97f);
            }
    return WritePng(path, image);
}

// A round glow of the colour, opaque in the middle.
bool WriteGlow(const std::string& path, float r, float g, float b)
{
    const int size = 16;
    RgbaImage image = BlankImage(size, size, 0);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
        {
            const float dx = (static_cast<float>(x) + 0.5f) / size * 2.0f - 1.0f;
            const float dy = (static_cast<float>(y) + 0.5f) / size * 2.0f - 1.0f;
            const float glow = std::max(0.0f, 1.0f - std::sqrt(dx * dx + dy * dy));
            PutPixel(image, x, y, r, g, b, glow);
        }
    return WritePng(path, image);
}

// A soft white strip: opaque along its middle (v = 0.5), clear at its edges,
// with puffs along its length.
bool WriteContrail(const std::string& path)
{
    const uint32_t width = 64;
    const uint32_t height = 16;
    std::vector<uint8_t> rgba;
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x)
        {
            const float v = (static_cast<float>(y) + 0.5f) / height;
            const float across = std::sin(3.14159265f * v);
            const float puffs = 0.8f + 0.2f * std::sin(static_cast<float>(x) * 0.7f);
            const auto alpha = static_cast<uint8_t>(255.0f * across * across * puffs);
            rgba.insert(rgba.end(), {250, 250, 255, alpha});
        }
    return DdsWriter::Write2D(path, width, height, rgba);
}

// A dozen airport regions (longitude, latitude and side of the south-western
// corner, degrees), each around its city with land at its middle, and where
// planes go from each.
const char* const kZones = "Z:\tLondon\n-1.5\t51\t1.5\n1\t2\t4\t5\t6\t7\t8\t11\n"
                           "Z:\tParis\n1.5\t48.2\t1.5\n0\t2\t3\t4\t6\t8\t9\t11\n"
                           "Z:\tFrankfurt\n8\t49.5\t1.5\n0\t1\t3\t5\t6\t8\t9\t10\n"
                           "Z:\tMadrid\n-4.5\t40\t1.5\n0\t1\t2\t4\t6\t11\n"
                           "Z:\tRome\n12\t41.5\t1.5\n0\t1\t2\t3\t5\t8\n"
                           "Z:\tMoscow\n37\t55.5\t1.5\n0\t2\t4\t8\t9\t10\n"
                           "Z:\tNew York\n-75\t40.2\t1.5\n0\t1\t2\t3\t7\t11\n"
                           "Z:\tChicago\n-89\t41\t1.5\n0\t6\t10\t11\n"
                           "Z:\tDubai\n55\t24.8\t1.5\n0\t1\t2\t5\t9\t10\n"
                           "Z:\tDelhi\n76.8\t28.2\t1.5\n1\t2\t5\t8\t10\n"
                           "Z:\tTokyo\n139.5\t35.3\t1.5\n2\t5\t7\t8\t9\n"
                           "Z:\tSao Paulo\n-47\t-24\t1.5\n0\t1\t3\t6\t7\n";

// Flight and contrail values; the per-group ones widen the kit's contrails
// so that they show from the globe's orbit.
const char* const kPlanePacksValues = "Airplane.Radius.Low 18850\nAirplane.Radius.High 18950\n"
                            "Airplane.Speed.Low 0.35\nAirplane.Speed.High 0.5\nAirplane.AngleSpeed 6\n"
                            "Airplane.TraceTCSpeed 1\nAirplane.TraceTCParam 1\nAirplane.TraceAlpha 0.85\n"
                            "Airplane.TraceNoiseFrequency 0.5\nAirplane.TraceNoiseStrenght 15\n"
                            "Airplane.Europe.TraceBaseWidth 45\nAirplane.North_Atlantic.TraceBaseWidth 45\n"
                            "Airplane.unique.TraceBaseWidth 45\n"
                            "Atmosphere.NightLight.BorderlineStart -0.1\nAtmosphere.NightLight.BorderlineWidth 0.2\n";

bool PlanePacksWriteText(const std::string& path, const char* text, std::ios::openmode mode)
{
    std::ofstream file(path, std::ios::binary | mode);
    file << text;
    return static_cast<bool>(file);
}
}

bool Write(const std::string& folder)
{
    return WritePlanesPack(folder + "/planes.SSS") && WriteLivery(folder + "/Textures/PlaneLivery.png") &&
           WriteGlow(folder + "/Textures/PlaneRedLight.png", 1.0f, 0.15f, 0.1f) &&
           WriteGlow(folder + "/Textures/PlaneWhiteLight.png", 1.0f, 1.0f, 1.0f) &&
           WriteGlow(folder + "/Textures/PlaneWingLight.png", 1.0f, 0.9f, 0.6f) &&
           WriteContrail(folder + "/Textures/Planes_contrail.dds") &&
           PlanePacksWriteText(folder + "/PlaneZones.txt", kZones, std::ios::trunc) &&
           PlanePacksWriteText(folder + "/values.txt", kPlanePacksValues, std::ios::app);
}
}

#include "FennmarchKit.h"

#include "PrimrellKit.h"
#include "WoodlandPictures.h"
#include "WoodlandPieces.h"
#include "WoodlandUnits.h"

#include <DdsWriter.h>
#include <ImageFiles.h>
#include <KitText.h>
#include <QuadMesh.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <functional>

namespace
{
using F = SceneFileBuilder;
using KitText::Numbered;
using Rgb = std::array<float, 3>;

const struct
{
    const char* material;
    Rgb colour;
} kRabbits[] = {{"Rabbit_blue", {0.35f, 0.5f, 0.95f}},   {"Rabbit_green", {0.35f, 0.85f, 0.35f}},
                {"Rabbit_orange", {1.0f, 0.6f, 0.2f}},   {"Rabbit_pink", {1.0f, 0.55f, 0.75f}},
                {"Rabbit_velvet", {0.6f, 0.3f, 0.75f}},  {"Rabbit_yellow", {1.0f, 0.9f, 0.3f}}};
constexpr int kChicks = 2;

// Where unit n of count hops from, in a ring around the meadow's middle.
std::array<float, 2> Home(int n, int count, float radius)
{
    const float a = 6.2831853f * static_cast<float>(n) / static_cast<float>(count);
    return {FennmarchKit::kMeadowX + radius * std::cos(a), FennmarchKit::kMeadowY + radius * std::sin(a)};
}

bool FennmarchKitWriteScene(const std::string& path)
{
    F builder;
    PrimrellKit::AddStream(builder);
    // The meadow the rabbits hop on, with the twin the pack brings for its shadows.
    QuadMesh meadow;
    meadow.AddQuad({FennmarchKit::kMeadowX, FennmarchKit::kMeadowY, 2}, {700, 0, 0}, {0, 900, 0});
    meadow.AddTo(builder, "Meadow01", "Grass 01");
    meadow.AddTo(builder, "Meadow01_shadow", "Grass 01");
    // Well in front of the band of sky (at 10500), which is opaque: the halo,
    // tilted towards the walker, must not reach behind it.
    builder.AddNode("Dummy_sun01", "", F::Translation(3200, 9000, 4000));
    // Far above the meadow (the shadows' near clip is 10000): the sun's slant and straight down.
    const std::array<float, 3> middle = {FennmarchKit::kMeadowX, FennmarchKit::kMeadowY, 0};
    builder.AddCamera("Camera_DirectShadow", "",
                      F::LookingAt({FennmarchKit::kMeadowX + 2500, FennmarchKit::kMeadowY + 5000, 13000}, middle),
                      F::Perspective(0.15f, 1.0f, 10000.0f, 2000000.0f));
    builder.AddCamera("Camera_AmbientShadow", "",
                      F::LookingAt({FennmarchKit::kMeadowX, FennmarchKit::kMeadowY - 600, 15000}, middle),
                      F::Perspective(0.15f, 1.0f, 10000.0f, 2000000.0f));
    return builder.Write(path);
}

ShapeMesh Chick()
{
    ShapeMesh chick;
    chick.AddBox({0, 0, 12}, {11, 9, 10});
    chick.AddBox({9, 0, 28}, {7, 7, 7});
    chick.AddBox({18, 0, 28}, {3, 2, 2});
    return chick;
}

bool FennmarchKitWriteRabbits(const std::string& path)
{
    F builder;
    int n = 0;
    for (const auto& rabbit : kRabbits)
    {
        builder.AddMaterial(rabbit.material, {{"Diffuse", {std::string(rabbit.material) + ".png"}}});
        const auto [x, y] = Home(n, 6, 450.0f);
        AddRigidFigure(builder, Numbered("Rabbit%02d", ++n), rabbit.material, SittingRabbit(), x, y, 0);
    }
    return builder.Write(path);
}

bool WriteChicks(const std::string& path)
{
    F builder;
    builder.AddMaterial("Chick 01", {{"Diffuse", {"Rabbit_yellow.png"}}});
    for (int n = 0; n < kChicks; ++n)
    {
        const auto [x, y] = Home(n, kChicks, 150.0f);
        AddRigidFigure(builder, Numbered("Chick%02d", n + 1), "Chick 01", Chick(), x, y, 0);
    }
    return builder.Write(path);
}

bool FennmarchKitWriteUnits(const std::string& path)
{
    F builder;
    PrimrellKit::Meadow().AddTo(builder);
    return builder.Write(path);
}

// Every rabbit and chick hops between its home and the meadow's middle.
std::string FennmarchKitUnitsScript()
{
    std::string script = "-- Rabbits and chicks hop about the meadow.\n"
                         + PrimrellKit::Meadow().ScriptLines() +
                         "BirdLinkDummys = {}\n"
                         "function Proxy:Init() end\n"
                         "function Proxy:Render() end\n"
                         "Homes = {}\n"
                         "function Manager:Init()\n";
    const auto add = [&script](const std::string& name, int n, int count, float radius, int speed) {
        const auto [x, y] = Home(n, count, radius);
        script += "    Homes[\"" + name + "_Dummy\"] = {" + std::to_string(x) + ", " + std::to_string(y) + "}\n"
                  "    self:AddUnit(\"" + name + "_Dummy\", \"" + name + "\", \"" + name + "\", \"Hop\"):SetSpeed(" +
                  std::to_string(speed) + ")\n";
    };
    for (int n = 0; n < 6; ++n)
        add(Numbered("Rabbit%02d", n + 1), n, 6, 450.0f, 120);
    for (int n = 0; n < kChicks; ++n)
        add(Numbered("Chick%02d", n + 1), n, kChicks, 150.0f, 50);
    script += "end\n"
              "function Unit:Hop()\n"
              "    local home = Homes[self:GetRootDummyName()]\n" +
              HopBetweenSpots("{ home, { " + std::to_string(FennmarchKit::kMeadowX) + ", " +
                                std::to_string(FennmarchKit::kMeadowY) + " } }") +
              "end\n";
    return script;
}

const char* const kFennmarchKitValues = "Scene.SceneSize 12000\n"
                            "Sun.AlphaFactor 0.9\n"
                            "Sun.Size 1600\n"
                            "Sun.AngleSpeed 0.05\n"
                            "Sun.HaloSize 4200\n"
                            "Sun.HaloAngleSpeed -0.03\n"
                            "Shadow.Texture.Width 256\n"
                            "Shadow.Texture.Height 256\n"
                            "Shadow.Blur.ResultTextureSize 128\n"
                            "Shadow.DirectShadows.CameraFov 9\n"
                            "Shadow.DirectShadows.AspectRatio 1\n"
                            "Shadow.DirectShadows.Color.R 0.15\n"
                            "Shadow.DirectShadows.Color.G 0.15\n"
                            "Shadow.DirectShadows.Color.B 0.2\n"
                            "Shadow.AmbientShadows.CameraFov 8\n"
                            "Shadow.AmbientShadows.AspectRatio 1\n"
                            "Shadow.AmbientShadows.Color.R 0.35\n"
                            "Shadow.AmbientShadows.Color.G 0.35\n"
                            "Shadow.AmbientShadows.Color.B 0.4\n"
                            "Shadow.DirectShadows.Blur.IterNum 2\n"
                            "Shadow.DirectShadows.Blur.StepNum 8\n"
                            "Shadow.DirectShadows.Blur.Disp 0.004\n"
                            "Shadow.AmbientShadows.Blur.IterNum 2\n"
                            "Shadow.AmbientShadows.Blur.StepNum 8\n"
                            "Shadow.AmbientShadows.Blur.Disp 0.008\n";

// A fixed-function material no scene object uses: the scene takes lights from it.
const char* const kFixedMaterial = "// Lit by the fixed pipeline, without programs.\n"
                                   "material Fence_plain\n"
                                   "{\n"
                                   "    technique\n"
                                   "    {\n"
                                   "        pass\n"
                                   "        {\n"
                                   "            diffuse 0.45 0.35 0.25\n"
                                   "        }\n"
                                   "    }\n"
                                   "}\n";

bool WriteDds(const std::string& path, int side, const std::function<std::array<float, 4>(float, float)>& colour)
{
    std::vector<uint8_t> rgba;
    for (int y = 0; y < side; ++y)
    {
        for (int x = 0; x < side; ++x)
        {
            const auto c = colour((x + 0.5f) / side, (y + 0.5f) / side);
            for (float channel : c)
                rgba.push_back(static_cast<uint8_t>(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
        }
    }
    return DdsWriter::Write2D(path, side, side, rgba);
}

// A soft disc of the given radius (in picture halves) and fall-off.
float Disc(float u, float v, float radius, float softness)
{
    const float d = std::sqrt((u - 0.5f) * (u - 0.5f) + (v - 0.5f) * (v - 0.5f)) * 2.0f;
    return std::clamp((radius - d) / softness, 0.0f, 1.0f);
}

bool FennmarchKitWritePictures(const std::string& folder)
{
    bool ok = WoodlandPictures::Write(folder);
    for (const auto& rabbit : kRabbits)
    {
        RgbaImage fur = BlankImage(16, 16, 255);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
            {
                const float shade = 0.85f + 0.15f * static_cast<float>((x * 7 + y * 3) % 5) / 4.0f;
                PutPixel(fur, x, y, rabbit.colour[0] * shade, rabbit.colour[1] * shade, rabbit.colour[2] * shade);
            }
        ok = ok && WritePng(folder + "/" + rabbit.material + ".png", fur);
    }
    return ok &&
           WriteDds(folder + "/Sun.dds", 64, [](float u, float v) {
               const float a = Disc(u, v, 0.8f, 0.2f);
               return std::array<float, 4>{1.0f, 0.95f, 0.8f, a};
           }) &&
           WriteDds(folder + "/Sun_halo01.dds", 64, [](float u, float v) {
               const float a = Disc(u, v, 1.0f, 1.0f) * 0.6f;
               return std::array<float, 4>{1.0f, 0.85f, 0.6f, a};
           }) &&
           // The units' colours: warm light on the upper half, cooler below.
           WriteDds(folder + "/Unitcolors01.dds", 16, [](float, float v) {
               return v < 0.5f ? std::array<float, 4>{1.0f, 0.97f, 0.9f, 1.0f}
                               : std::array<float, 4>{0.9f, 0.92f, 1.0f, 1.0f};
           });
}
}

bool FennmarchKit::Write(const std::string& folder)
{
    std::error_code error;
    for (const char* sub : {"Textures", "Sounds", "Materials"})
        std::filesystem::create_directories(folder + "/" + sub, error);
    return FennmarchKitWriteScene(folder + "/Fennmarch.SSS") &&
           FennmarchKitWriteRabbits(folder + "/fennmarch_rabbit.SSS") &&
           WriteChicks(folder + "/fennmarch_chicks.SSS") && FennmarchKitWriteUnits(folder + "/units.SSS") &&
           WoodlandPieces::WriteSkybox(folder + "/Skybox2048.SSS") &&
           KitText::WriteText(folder + "/Units.lua", FennmarchKitUnitsScript()) &&
           PrimrellKit::Meadow().WriteSurface(folder + "/UnitSurface.bin") &&
           KitText::WriteText(folder + "/Underwater.txt", "Stone_underwater\\d+\n") &&
           KitText::WriteText(folder + "/Backgrounds.txt", "Background\\d+\nPanorama\\d+\n") &&
           KitText::WriteText(folder + "/Shadowed.txt", "Ground01\nMeadow01\n") &&
           KitText::WriteText(folder + "/Materials/Fennmarch.material", kFixedMaterial) &&
           KitText::WriteText(folder + "/values.txt", std::string(kFennmarchKitValues) + PrimrellKit::kStreamValues) &&
           FennmarchKitWritePictures(folder + "/Textures") && PrimrellKit::WriteSounds(folder + "/Sounds");
}

#include "FixtureAlphaKitWriter.h"

#include <ImageFiles.h>
#include <QuadMesh.h>
#include <SceneFileBuilder.h>
#include <SoundFiles.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <stdexcept>

namespace
{
using F = SceneFileBuilder;

// A box of the scene: half sides and the height of its centre, on the tower's axis.
void AddTowerPart(SceneFileBuilder& builder, const std::string& name, const std::string& material,
                  const QuadMesh::Vec& half, float height)
{
    QuadMesh box;
    box.AddBox({0, 0, 0}, half);
    box.AddTo(builder, name, material, F::Translation(0, FixtureAlphaKit::kLampDistance, height));
}

bool WriteScene(const std::string& path)
{
    using FixtureAlphaKit::kLampDistance;
    SceneFileBuilder builder;
    QuadMesh sky;
    sky.AddQuad({0, 0, 0}, {20000, 0, 0}, {0, 0, 9000});
    sky.AddTo(builder, "Sky", "FixtureAlpha/Sky", F::Translation(0, 20000, 3000));
    QuadMesh sea;
    sea.AddQuad({0, 0, 0}, {24000, 0, 0}, {0, 9500, 0});
    sea.AddTo(builder, "Sea", "FixtureAlpha/Sea", F::Translation(0, 10500, -1400));
    // The lighthouse: a white tower with a red band, the gallery, the lamp
    // room at the camera's height, the roof and its cap.
    AddTowerPart(builder, "Tower", "FixtureAlpha/Tower", {140, 140, 600}, -800);
    AddTowerPart(builder, "Band", "FixtureAlpha/Red", {146, 146, 110}, -750);
    AddTowerPart(builder, "Gallery", "FixtureAlpha/Iron", {230, 230, 25}, -185);
    AddTowerPart(builder, "Beacon", "FixtureAlpha/Lamp", {170, 170, 130}, 0);
    AddTowerPart(builder, "Roof", "FixtureAlpha/Red", {210, 210, 40}, 170);
    AddTowerPart(builder, "Cap", "FixtureAlpha/Iron", {90, 90, 40}, 250);
    QuadMesh halo;
    halo.AddQuad({0, 0, 0}, {600, 0, 0}, {0, 0, 600});
    halo.AddTo(builder, "Halo", "FixtureAlpha/Halo", F::Translation(0, kLampDistance - 300, 0));

    ScenePack::Light& light =
        builder.AddLight("LampLight", "", ScenePack::Light::POINT, F::Translation(0, kLampDistance, 0));
    light.mutable_diffuse()->set_r(1.0f);
    light.mutable_diffuse()->set_g(0.8f);
    light.mutable_diffuse()->set_b(0.5f);
    light.set_range(3000.0f);
    light.set_attenconst(1.0f);
    return builder.Write(path);
}

// A flame frame: bright at the bottom, fading upward, its tip flickering
// from frame to frame.
bool WriteFlame(const std::string& path, int frame)
{
    RgbaImage image;
    image.width = 16;
    image.height = 64;
    image.pixels.resize(static_cast<size_t>(image.width * image.height * 4));
    const float tip = 0.55f + 0.1f * static_cast<float>(frame % 2) + 0.05f * static_cast<float>(frame / 2);
    for (int y = 0; y < image.height; ++y)
    {
        const float up = 1.0f - static_cast<float>(y) / static_cast<float>(image.height - 1);
        for (int x = 0; x < image.width; ++x)
        {
            const float across = std::fabs(static_cast<float>(x) / (image.width - 1) * 2.0f - 1.0f);
            const float heat = std::clamp(1.0f - up / tip - across * 0.5f, 0.0f, 1.0f);
            uint8_t* pixel = &image.pixels[static_cast<size_t>((y * image.width + x) * 4)];
            pixel[0] = static_cast<uint8_t>(255 * heat);
            pixel[1] = static_cast<uint8_t>(200 * heat * heat);
            pixel[2] = static_cast<uint8_t>(80 * heat * heat * heat);
            pixel[3] = 255;
        }
    }
    return WritePng(path, image);
}

bool WriteHorn(const std::string& path)
{
    SoundFiles::Tone horn;
    horn.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    horn.frequency = FixtureAlphaKit::kHornFrequency;
    horn.toneSeconds = 1.5;
    horn.silenceSeconds = 0.5;
    try
    {
        SoundFiles::Write(path, horn);
        return true;
    }
    catch (const std::runtime_error&)
    {
        return false;
    }
}
}

namespace FixtureAlphaKit
{
bool Write(const std::string& folder)
{
    std::error_code error;
    for (const char* sub : {"Textures", "Sounds"})
        std::filesystem::create_directories(folder + "/" + sub, error);
    bool written = WriteScene(folder + "/FixtureAlpha.SSS") && WriteHorn(folder + "/Sounds/Horn.ogg");
    for (int frame = 0; frame < 4 && written; ++frame)
        written = WriteFlame(folder + "/Textures/Flame_" + std::to_string(frame) + ".png", frame);
    return written;
}
}

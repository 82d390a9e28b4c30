#include "MarivelleKitWriter.h"

#include <KitText.h>
#include <KitVectors.h>

#include "DolphinFigure.h"
#include "FloorKit.h"
#include "OceanKit.h"

#include <ImageFiles.h>
#include <QuadMesh.h>
#include <SceneFileBuilder.h>
#include <KitSounds.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>

namespace
{
using namespace KitVectors;
using F = SceneFileBuilder;
using Vec = std::array<float, 3>;
using KitVectors::kPi;

using KitText::Numbered;

// A camera at eye looking at target with world +z up: its columns are its
// right, up and backward axes.
F::Matrix LookingAt(const Vec& eye, const Vec& target)
{
    const Vec forward = Normalised({target[0] - eye[0], target[1] - eye[1], target[2] - eye[2]});
    const Vec right = Normalised(Cross(forward, {0, 0, 1}));
    const Vec up = Cross(right, forward);
    return {right[0],    right[1],    right[2],    0, up[0],  up[1],  up[2],  0,
            -forward[0], -forward[1], -forward[2], 0, eye[0], eye[1], eye[2], 1};
}

bool MarivelleKitWriterWriteScene(const std::string& path)
{
    using namespace MarivelleKit;
    SceneFileBuilder builder;
    for (int skin = 1; skin <= kSkinCount; ++skin)
        builder.AddMaterial(Numbered("Dolphin %02d", skin), {{"Diffuse", {Numbered("Dolphin_%02d.png", skin)}}});
    F::TextureMapSpec rays{"Diffuse", {}};
    for (int frame = 0; frame < kRayFrames; ++frame)
        rays.textures.push_back(Numbered("Ray_%02d.png", frame));
    builder.AddMaterial("Ray 01", {rays});

    DolphinFigure::Add(builder, "Dolphin01", "Dolphin 01", F::Identity());

    const Vec dynamicEye = {0.0f, -kCameraDistance, kCameraHeight};
    builder.AddCamera("Camera01", "", LookingAt(dynamicEye, {0.0f, 0.0f, kCameraHeight}),
                      F::Perspective(1.0f, 16.0f / 9.0f, 1.0f, 4000.0f));
    builder.AddCamera("Camera02", "", LookingAt(kStaticEye, {0.0f, 0.0f, 20.0f}),
                      F::Perspective(0.9f, 16.0f / 9.0f, 1.0f, 4000.0f));
    Prism(40.0f, 300.0f).AddTo(builder, "Camera_Cylinder01", "Marivelle/Hidden",
                               F::Translation(dynamicEye[0], dynamicEye[1], dynamicEye[2]));
    return builder.Write(path);
}

// A skin: u runs around the body (0 the back, 0.5 the belly), v along it
// from the snout. Back and belly colours, a pale flank blaze, dark eyes and mouth line.
bool WriteSkin(const std::string& path, const std::array<float, 3>& back, const std::array<float, 3>& belly)
{
    RgbaImage image;
    image.width = 128;
    image.height = 128;
    image.pixels.resize(static_cast<size_t>(image.width * image.height * 4));
    for (int y = 0; y < image.height; ++y)
    {
        const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(image.height);
        for (int x = 0; x < image.width; ++x)
        {
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(image.width);
            // 0 on the back, 1 on the belly, with a soft boundary low on the flank.
            const float down = 0.5f - 0.5f * std::cos(2.0f * kPi * u);
            const float boundary = 0.62f + 0.08f * std::sin(v * 9.0f);
            const float pale = std::clamp((down - boundary) * 6.0f + 0.5f, 0.0f, 1.0f);
            float shade = 1.0f;
            // Eyes on both sides, behind the mouth's corner.
            for (float side : {0.25f, 0.75f})
            {
                const float du = (u - side) / 0.022f;
                const float dv = (v - 0.2f) / 0.018f;
                if (du * du + dv * dv < 1.0f)
                    shade = 0.15f;
            }
            // The mouth line along the beak's sides.
            if (v < 0.14f && (std::fabs(u - 0.25f) < 0.012f || std::fabs(u - 0.75f) < 0.012f))
                shade = 0.35f;
            uint8_t* pixel = &image.pixels[static_cast<size_t>((y * image.width + x) * 4)];
            for (int c = 0; c < 3; ++c)
                pixel[c] = static_cast<uint8_t>(255.0f * shade * (back[c] + (belly[c] - back[c]) * pale));
            pixel[3] = 255;
        }
    }
    return WritePng(path, image);
}

// A frame of the caustic network: bright wandering lines that tile, moving with the frame.
bool WriteRays(const std::string& path, int frame)
{
    RgbaImage image;
    image.width = 64;
    image.height = 64;
    image.pixels.resize(static_cast<size_t>(image.width * image.height * 4));
    const float phase = 2.0f * kPi * static_cast<float>(frame) / static_cast<float>(MarivelleKit::kRayFrames);
    for (int y = 0; y < image.height; ++y)
    {
        const float v = static_cast<float>(y) / static_cast<float>(image.height);
        for (int x = 0; x < image.width; ++x)
        {
            const float u = static_cast<float>(x) / static_cast<float>(image.width);
            const float across = std::fabs(std::sin(2.0f * kPi * (2.0f * u + 0.18f * std::sin(2.0f * kPi * v + phase))));
            const float along = std::fabs(std::sin(2.0f * kPi * (2.0f * v + 0.18f * std::sin(2.0f * kPi * u - phase))));
            const float light = std::pow(1.0f - across, 6.0f) + std::pow(1.0f - along, 6.0f);
            const uint8_t value = static_cast<uint8_t>(255.0f * std::clamp(light, 0.0f, 1.0f));
            uint8_t* pixel = &image.pixels[static_cast<size_t>((y * image.width + x) * 4)];
            pixel[0] = pixel[1] = pixel[2] = value;
            pixel[3] = 255;
        }
    }
    return WritePng(path, image);
}

// The sea's music and its bubbles as loops; the dolphins' whistles and click
// trains, each file its own.
bool WriteSounds(const std::string& folder)
{
    std::vector<KitSoundFile> sounds = {{"Delf_f(ogg).ogg", KitSound::MusicSea, 8.0},
                                        {"ambient01.ogg", KitSound::Bubbles, 4.0}};
    for (int n = 1; n <= 8; ++n)
        sounds.push_back({Numbered("Dolphin1_%d.ogg", n), KitSound::Dolphin, 0.6});
    // The group's families and how many samples each has.
    const int families[][2] = {{2, 3}, {3, 1}, {4, 2}, {5, 3}, {6, 5}};
    for (const auto& [family, count] : families)
    {
        for (int n = 1; n <= count; ++n)
        {
            char name[64];
            std::snprintf(name, sizeof(name), "Dolphin%d_%d.ogg", family, n);
            sounds.push_back({name, KitSound::Dolphin, 0.6});
        }
    }
    return KitSounds::Write(folder, sounds);
}
}

namespace MarivelleKit
{
bool Write(const std::string& folder)
{
    std::error_code error;
    std::filesystem::create_directories(folder + "/Textures", error);
    std::filesystem::create_directories(folder + "/Sounds", error);
    bool written = MarivelleKitWriterWriteScene(folder + "/Units.SSS");
    const std::array<float, 3> backs[kSkinCount] = {{0.30f, 0.36f, 0.43f}, {0.22f, 0.26f, 0.31f}, {0.38f, 0.40f, 0.42f}};
    const std::array<float, 3> bellies[kSkinCount] = {{0.86f, 0.88f, 0.90f}, {0.78f, 0.80f, 0.84f}, {0.92f, 0.88f, 0.84f}};
    for (int skin = 0; skin < kSkinCount && written; ++skin)
        written = WriteSkin(folder + Numbered("/Textures/Dolphin_%02d.png", skin + 1), backs[skin], bellies[skin]);
    for (int frame = 0; frame < kRayFrames && written; ++frame)
        written = WriteRays(folder + Numbered("/Textures/Ray_%02d.png", frame), frame);
    return written && WriteOcean(folder) && WriteFloor(folder) && WriteSounds(folder + "/Sounds");
}
}

#include "BrazielKitWriter.h"

#include "KitShapes.h"
#include "KitTextures.h"

#include <DdsWriter.h>
#include <ImageFiles.h>
#include <SceneFileBuilder.h>
#include <KitSounds.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

namespace
{
using F = SceneFileBuilder;
using Vec = KitShape::Vec;

// The eye in front of the fire and above it, and the point it looks at.
const Vec kEye = {0, -300, 108};
const Vec kTarget = {0, 20, 58};
const float kFieldOfView = 0.87f; // about 50 degrees
const float kAspect = 16.0f / 9.0f;

// The room's wall, in which the fireplace opens, and its floor.
const float kWallY = -22.0f;
const float kWallHalfWidth = 340.0f;
const float kWallTop = 330.0f;

// One surround: the room's wall with the fireplace's pillars, lintel and
// mantel (Arc), its fire screen (Grid) and the firebox inside (Back).
struct Surround
{
    std::string suffix;
    float halfWidth;
    float height;
    std::string wallTexture;
    std::string fireboxTexture;
    std::string screenTexture;
    std::string screenPattern;
    // Textures per 100 units on the walls.
    float wallTiling;
};

const Surround kHearth = {"_hearth", 125, 130, "wall_stone.png", "firebox_brick.png", "iron.png",
                          "screen_1.png", 1.0f};
const Surround kStyles[] = {
    {"01", 150, 175, "wall_stone.png", "firebox_stone.png", "iron.png", "screen_1.png", 0.8f},
    {"02", 140, 165, "wall_brick.png", "firebox_brick.png", "brass.png", "screen_2.png", 1.0f},
    {"03", 130, 160, "wall_tile.png", "firebox_iron.png", "brass.png", "screen_3.png", 1.4f},
};

F::Matrix LookAt(const Vec& eye, const Vec& target)
{
    Vec forward = {target[0] - eye[0], target[1] - eye[1], target[2] - eye[2]};
    const float length = std::sqrt(forward[0] * forward[0] + forward[1] * forward[1] + forward[2] * forward[2]);
    for (float& c : forward)
        c /= length;
    // Right = forward x up(Z), then up = right x forward.
    Vec right = {forward[1], -forward[0], 0};
    const float rightLength = std::sqrt(right[0] * right[0] + right[1] * right[1]);
    right = {right[0] / rightLength, right[1] / rightLength, 0};
    const Vec up = {right[1] * forward[2] - right[2] * forward[1], right[2] * forward[0] - right[0] * forward[2],
                    right[0] * forward[1] - right[1] * forward[0]};
    // Columns: right, up, back (the camera looks along its -Z), position.
    return {right[0], right[1], right[2], 0, up[0], up[1], up[2], 0, -forward[0], -forward[1], -forward[2], 0,
            eye[0], eye[1], eye[2], 1};
}

void SetAmbient(ScenePack::Material& material, float level)
{
    material.mutable_ambient()->set_r(level);
    material.mutable_ambient()->set_g(level);
    material.mutable_ambient()->set_b(level);
}

void AddTextured(SceneFileBuilder& builder, const std::string& name, const std::string& texture, float ambient = 1.0f)
{
    SetAmbient(builder.AddMaterial(name, {{"Diffuse", {texture}}}), ambient);
}

void AddSurround(SceneFileBuilder& builder, const Surround& s)
{
    AddTextured(builder, "Wall" + s.suffix, s.wallTexture);
    AddTextured(builder, "Firebox" + s.suffix, s.fireboxTexture);
    SetAmbient(builder.AddMaterial("Screen" + s.suffix, {{"Diffuse", {s.screenTexture}}, {"Alpha", {s.screenPattern}}}),
               1.0f);

    const float w = s.halfWidth;
    const float h = s.height;
    const float tile = 100.0f / s.wallTiling;
    KitShape arc;
    const float sideWidth = (kWallHalfWidth - w) / 2;
    const float wallHalfHeight = kWallTop / 2;
    arc.AddQuad({-w - sideWidth, kWallY, wallHalfHeight}, {sideWidth, 0, 0}, {0, 0, wallHalfHeight},
                2 * sideWidth / tile, kWallTop / tile);
    arc.AddQuad({w + sideWidth, kWallY, wallHalfHeight}, {sideWidth, 0, 0}, {0, 0, wallHalfHeight},
                2 * sideWidth / tile, kWallTop / tile);
    arc.AddQuad({0, kWallY, (h + kWallTop) / 2}, {w, 0, 0}, {0, 0, (kWallTop - h) / 2}, 2 * w / tile,
                (kWallTop - h) / tile);
    arc.AddBox({-w - 36, kWallY - 20, 0}, {-w, kWallY, h}, tile);
    arc.AddBox({w, kWallY - 20, 0}, {w + 36, kWallY, h}, tile);
    arc.AddBox({-w - 36, kWallY - 20, h}, {w + 36, kWallY, h + 34}, tile);
    arc.AddBox({-w - 62, kWallY - 38, h + 34}, {w + 62, kWallY + 4, h + 46}, tile);
    arc.AddTo(builder, "Arc" + s.suffix, "Wall" + s.suffix);

    // The firebox: its back, its two cheeks narrowing towards it, and its roof.
    const float backY = 85.0f;
    const float inner = w - 30.0f;
    KitShape back;
    back.AddQuad({0, backY, h / 2}, {inner, 0, 0}, {0, 0, h / 2}, 2 * inner / tile, h / tile);
    for (float side : {-1.0f, 1.0f})
    {
        const Vec front = {side * w, kWallY, 0};
        const Vec rear = {side * inner, backY, 0};
        const Vec half = {(rear[0] - front[0]) / 2, (rear[1] - front[1]) / 2, 0};
        const float length = 2 * std::sqrt(half[0] * half[0] + half[1] * half[1]);
        back.AddPolygon({front, {front[0], front[1], h}, {rear[0], rear[1], h}, rear},
                        {{0, h / tile}, {0, 0}, {length / tile, 0}, {length / tile, h / tile}},
                        {-side * (rear[1] - front[1]), side * (rear[0] - front[0]), 0});
    }
    back.AddPolygon({{-w, kWallY, h}, {-inner, backY, h}, {inner, backY, h}, {w, kWallY, h}},
                    {{0, 0}, {0, 1}, {2, 1}, {2, 0}}, {0, 0, -1});
    back.AddTo(builder, "Back" + s.suffix, "Firebox" + s.suffix);

    KitShape grid;
    grid.AddQuad({0, -62, 14}, {w - 25, 0, 0}, {0, 0, 14});
    grid.AddTo(builder, "Grid" + s.suffix, "Screen" + s.suffix);
}

// A flame sprite standing on its node, facing the camera; its node is the
// flame's foot, so that it grows upward.
void AddFlame(SceneFileBuilder& builder, const std::string& name, const std::string& material, const Vec& foot,
              float width, float height)
{
    KitShape flame;
    flame.AddQuad({0, 0, height / 2}, {width / 2, 0, 0}, {0, 0, height / 2});
    flame.AddTo(builder, name, material, F::Translation(foot[0], foot[1], foot[2]));
}

// A sprite that turns its local +Y towards the camera.
void AddSprite(SceneFileBuilder& builder, const std::string& name, const std::string& material, const Vec& at,
               float size)
{
    KitShape sprite;
    sprite.AddQuad({0, 0, 0}, {-size / 2, 0, 0}, {0, 0, size / 2});
    sprite.AddTo(builder, name, material, F::Translation(at[0], at[1], at[2]));
}

void AddFlameMaterials(SceneFileBuilder& builder, const char* kind, const char* frames, int count)
{
    for (int i = 1; i <= count; ++i)
    {
        std::vector<std::string> textures;
        for (int frame = 0; frame < 4; ++frame)
            textures.push_back(std::string(frames) + std::to_string((frame + i) % 4) + ".png");
        char name[32];
        std::snprintf(name, sizeof(name), "%s %02d", kind, i);
        builder.AddMaterial(name, {{"DiffuseAlpha", textures, 0, (2 << 2) | (2 << 4)}});
    }
}

// The haze's profile: a grid of the haze's size, stored row by row from the
// top down (the scene reads it upside down), whose height is low where the
// air shimmers most (low over the middle of the fire) and high at the rim.
void AddHazeProfile(SceneFileBuilder& builder)
{
    std::vector<WriterVertex> vertices;
    const int columns = BrazielKit::kHazeColumns;
    const int rows = BrazielKit::kHazeRows;
    for (int row = 0; row < rows; ++row)
    {
        // The grid's row counted from the bottom.
        const float up = static_cast<float>(rows - 1 - row) / static_cast<float>(rows - 1);
        for (int column = 0; column < columns; ++column)
        {
            const float across = static_cast<float>(column) / static_cast<float>(columns - 1);
            const float weight = std::sin(3.14159265f * across) * std::sin(3.14159265f * std::sqrt(up)) *
                                 (1.0f - 0.4f * up);
            WriterVertex vertex;
            vertex.position = {-110 + 220 * across, 100.0f * (1.0f - weight), 20 + 180 * up};
            vertex.normal = {0, -1, 0};
            vertex.textureSets = {{across, up}};
            vertices.push_back(vertex);
        }
    }
    std::vector<uint32_t> indices;
    for (uint32_t row = 0; row + 1 < static_cast<uint32_t>(rows); ++row)
    {
        for (uint32_t column = 0; column + 1 < static_cast<uint32_t>(columns); ++column)
        {
            const uint32_t a = row * columns + column;
            const uint32_t b = a + columns;
            indices.insert(indices.end(), {a, a + 1, b + 1, a, b + 1, b});
        }
    }
    AddTextured(builder, "Haze profile", "white.png");
    ScenePack::GeomObject& profile = builder.AddNode("Airplane01", "");
    MeshBytesWriter::AddMeshFrame(profile, 0, "Haze profile", KitShape::kVertexFormat, vertices, indices);
}

void AddFire(SceneFileBuilder& builder, bool lite)
{
    AddTextured(builder, "Bark", "bark.png", 0.7f);
    AddTextured(builder, "Charred", "charcoal_4.png", 0.55f);
    for (int i = 1; i <= 4; ++i)
        builder.AddMaterial("Log_lava 0" + std::to_string(i),
                            {{"Diffuse", {"lava.png"}}, {"Diffuse2", {"charcoal_" + std::to_string(i) + ".png"}}});
    builder.AddMaterial("Carbons_lava 01", {{"Diffuse", {"lava.png"}}, {"Diffuse2", {"embers.png"}}});

    if (!lite)
    {
        KitShape backLog;
        backLog.AddLog({-80, 52, 13}, {82, 46, 13}, 13);
        backLog.AddTo(builder, "Log01_back", "Bark");
    }
    const struct
    {
        Vec from, to;
        float radius;
    } logs[] = {{{-72, -6, 9}, {40, -22, 9}, 9.5f},
                {{-30, 24, 9}, {78, 4, 9}, 9.0f},
                {{-52, 36, 12}, {18, -30, 30}, 8.0f},
                {{50, 38, 12}, {-14, -28, 31}, 8.0f}};
    for (int i = 0; i < 4; ++i)
    {
        KitShape log;
        log.AddLog(logs[i].from, logs[i].to, logs[i].radius);
        log.AddTo(builder, "Log_lava0" + std::to_string(i + 1), "Log_lava 0" + std::to_string(i + 1));
    }
    KitShape bed;
    bed.AddMound({0, 12, 0}, 88, 4);
    bed.AddTo(builder, "Carbons_lava01", "Carbons_lava 01");
    if (!lite)
    {
        KitShape chunks;
        const float spots[][4] = {{-60, -18, 5, 6}, {-38, 30, 4, 5}, {62, -10, 6, 5}, {48, 30, 5, 4},
                                  {-8, -30, 4, 4},  {20, 44, 6, 5}, {-72, 12, 4, 5}, {74, 18, 5, 4}};
        for (const auto& spot : spots)
            chunks.AddBox({spot[0] - spot[2], spot[1] - spot[3], 3}, {spot[0] + spot[2], spot[1] + spot[3], 3 + spot[3]},
                          20);
        chunks.AddTo(builder, "Carbons01_chunks", "Charred");
    }

    AddFlameMaterials(builder, "Flamesmall", "flame_small_", 3);
    AddFlameMaterials(builder, "Flamebig", "flame_big_", 3);
    const int smallCount = lite ? 2 : 3;
    const int bigCount = lite ? 1 : 3;
    const Vec smallFeet[] = {{-42, -8, 12}, {4, 6, 26}, {40, -4, 14}};
    const Vec bigFeet[] = {{-12, -2, 14}, {14, 8, 18}, {30, -10, 12}};
    for (int i = 0; i < smallCount; ++i)
        AddFlame(builder, "Flamesmall0" + std::to_string(i + 1), "Flamesmall 0" + std::to_string(i + 1), smallFeet[i],
                 42, 80);
    for (int i = 0; i < bigCount; ++i)
        AddFlame(builder, "Flamebig0" + std::to_string(i + 1), "Flamebig 0" + std::to_string(i + 1), bigFeet[i], 76,
                 150);

    builder.AddMaterial("Ember glow", {{"DiffuseAlpha", {"ember_sprite.png"}}});
    builder.AddMaterial("Fire glow", {{"DiffuseAlpha", {"glow.png"}}});
    AddSprite(builder, "bb_Ember01", "Ember glow", {18, -14, 8}, 16);
    AddSprite(builder, "bb2_Glow01", "Fire glow", {0, 10, 46}, 150);

    builder.AddNode("Dummy_sparcle01", "", F::Translation(0, 6, 14));
    builder.AddNode("Dummy_smoke01", "", F::Translation(0, 8, 8));
    builder.AddNode("Dummy_smoke02", "", F::Translation(-40, 14, 8));
    builder.AddNode("Dummy_smoke03", "", F::Translation(36, -6, 8));
}

bool WriteMainPack(const std::string& path, bool lite, bool sceneCamera)
{
    SceneFileBuilder builder;
    const F::Matrix view = LookAt(kEye, kTarget);
    const F::Matrix projection = F::Perspective(kFieldOfView, kAspect, 10, 3000);
    if (sceneCamera)
        builder.AddCamera("Camera01", "", view, projection);
    // The haze's camera sees what the scene's camera sees.
    builder.AddCamera("Camera01_rt", "", view, projection);

    AddTextured(builder, "Hearth stone", "hearth.png", 0.5f);
    KitShape floor;
    floor.AddBox({-kWallHalfWidth, -260, -12}, {kWallHalfWidth, 100, 0}, 90);
    floor.AddTo(builder, "Hearth01", "Hearth stone");
    AddSurround(builder, kHearth);
    AddFire(builder, lite);

    AddTextured(builder, "Boundbox", "white.png");
    KitShape bounds;
    bounds.AddBox({-110, -40, 0}, {110, 70, 140}, 100);
    bounds.AddTo(builder, "Boundbox01", "Boundbox");

    builder.AddNode("Dummy01", "", F::Translation(-110, -8, 20));
    builder.AddNode("Dummy02", "", F::Translation(110, -8, 200));
    AddHazeProfile(builder);
    return builder.Write(path);
}

bool WriteStylePack(const std::string& path, const Surround& style)
{
    SceneFileBuilder builder;
    AddSurround(builder, style);
    return builder.Write(path);
}

bool WriteText(const std::string& path, const std::string& text)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    return static_cast<bool>(file);
}

// Every value the scene reads: the flames, the three particle kinds and
// their bursts, the lava, the flicker, the haze and the camera.
const char* const kValues = R"(TFactorR 255
TFactorG 226
TFactorB 190
Camera.DefaultWidth 16
Camera.MaxWidthDisplacement 0
Ambient.NoiseFreq 2.5
Ambient.NoiseAmp 0.4
Ambient.NoiseStart 0.8
Lava.MixerTex1AnimX 0.015
Lava.MixerTex1AnimY 0.04
Lava.MixerTex2AnimX -0.025
Lava.MixerTex2AnimY 0.03
Log_lava.01.AnimX 0
Log_lava.01.AnimY 0.02
Log_lava.02.AnimX 0.01
Log_lava.02.AnimY 0.015
Log_lava.03.AnimX 0
Log_lava.03.AnimY -0.02
Log_lava.04.AnimX -0.01
Log_lava.04.AnimY 0.02
Carbons_lava.01.AnimX 0.01
Carbons_lava.01.AnimY 0.01
AirRefraction.Width 16
AirRefraction.Height 10
Flames.Small.LifeTimeMin 0.5
Flames.Small.LifeTimeMax 1.3
Flames.Small.ShowTimeMin 0.25
Flames.Small.ShowTimeMax 0.5
Flames.Small.HideTimeMin 0.35
Flames.Small.HideTimeMax 0.7
Flames.Small.MapAnimationFPSMin 8
Flames.Small.MapAnimationFPSMax 14
Flames.Small.NumSimultaneousFlamesMin 2
Flames.Small.NumSimultaneousFlamesMax 3
Flames.Small.ScalingNoiseAmplitude 0.15
Flames.Small.ScalingNoiseFrequency 1.3
Flames.Small.StartScale 0.4
Flames.Small.RotationNoiseFrequency 0.9
Flames.Small.RotationNoiseScale 0
Flames.Small.RotationNoiseSeed 3
Flames.Small.RotationNoiseAmplitudeX 0
Flames.Small.RotationNoiseAmplitudeY 0.14
Flames.Small.RotationNoiseAmplitudeZ 0
Flames.Big.LifeTimeMin 0.9
Flames.Big.LifeTimeMax 1.9
Flames.Big.ShowTimeMin 0.35
Flames.Big.ShowTimeMax 0.7
Flames.Big.HideTimeMin 0.5
Flames.Big.HideTimeMax 1
Flames.Big.MapAnimationFPSMin 10
Flames.Big.MapAnimationFPSMax 16
Flames.Big.NumSimultaneousFlamesMin 2
Flames.Big.NumSimultaneousFlamesMax 2
Flames.Big.ScalingNoiseAmplitude 0.12
Flames.Big.ScalingNoiseFrequency 0.9
Flames.Big.StartScale 0.5
Flames.Big.RotationNoiseFrequency 0.7
Flames.Big.RotationNoiseScale 0
Flames.Big.RotationNoiseSeed 11
Flames.Big.RotationNoiseAmplitudeX 0
Flames.Big.RotationNoiseAmplitudeY 0.08
Flames.Big.RotationNoiseAmplitudeZ 0
Particles.Fire1.LiveTime 1.1
Particles.Fire1.NoiseLiveTime 0.3
Particles.Fire1.BirthTime 0.2
Particles.Fire1.HideTime 0.4
Particles.Fire1.ReduceinTime 1
Particles.Fire1.ParticlesPerSecond 24
Particles.Fire1.NoiseParticlesPerSecond 6
Particles.Fire1.ParticleSize 16
Particles.Fire1.NoiseParticleSize 5
Particles.Fire1.StartVelX 0
Particles.Fire1.StartVelY 0
Particles.Fire1.StartVelZ 45
Particles.Fire1.NoiseStartVelX 8
Particles.Fire1.NoiseStartVelY 4
Particles.Fire1.NoiseStartVelZ 10
Particles.Fire1.GravityX 0
Particles.Fire1.GravityY 0
Particles.Fire1.GravityZ 12
Particles.Fire1.NoiseStartPosX 45
Particles.Fire1.NoiseStartPosY 14
Particles.Fire1.NoiseStartPosZ 3
Particles.Fire1.PerlinNoiseAmplitudeX 6
Particles.Fire1.PerlinNoiseAmplitudeY 2
Particles.Fire1.PerlinNoiseAmplitudeZ 3
Particles.Fire1.PerlinNoiseFreqX 0.001
Particles.Fire1.PerlinNoiseFreqY 0.001
Particles.Fire1.PerlinNoiseFreqZ 0.0015
Particles.Sparkle1.LiveTime 1.6
Particles.Sparkle1.NoiseLiveTime 0.4
Particles.Sparkle1.BirthTime 0.1
Particles.Sparkle1.HideTime 0.6
Particles.Sparkle1.ReduceinTime 1
Particles.Sparkle1.ParticlesPerSecond 12
Particles.Sparkle1.NoiseParticlesPerSecond 4
Particles.Sparkle1.ParticleSize 4
Particles.Sparkle1.NoiseParticleSize 1.5
Particles.Sparkle1.StartVelX 0
Particles.Sparkle1.StartVelY 0
Particles.Sparkle1.StartVelZ 70
Particles.Sparkle1.NoiseStartVelX 20
Particles.Sparkle1.NoiseStartVelY 10
Particles.Sparkle1.NoiseStartVelZ 25
Particles.Sparkle1.GravityX 0
Particles.Sparkle1.GravityY 0
Particles.Sparkle1.GravityZ -8
Particles.Sparkle1.NoiseStartPosX 20
Particles.Sparkle1.NoiseStartPosY 10
Particles.Sparkle1.NoiseStartPosZ 2
Particles.Sparkle1.PerlinNoiseAmplitudeX 10
Particles.Sparkle1.PerlinNoiseAmplitudeY 5
Particles.Sparkle1.PerlinNoiseAmplitudeZ 4
Particles.Sparkle1.PerlinNoiseFreqX 0.0015
Particles.Sparkle1.PerlinNoiseFreqY 0.0015
Particles.Sparkle1.PerlinNoiseFreqZ 0.001
Particles.Sparkle1.NoiseAngleVelMin -2
Particles.Sparkle1.NoiseAngleVelMax 2
Particles.Crack.LiveTime 0.9
Particles.Crack.NoiseLiveTime 0.3
Particles.Crack.BirthTime 0.05
Particles.Crack.HideTime 0.3
Particles.Crack.ReduceinTime 1
Particles.Crack.ParticleSize 5
Particles.Crack.NoiseParticleSize 2
Particles.Crack.StartPosX 0
Particles.Crack.StartPosY 4
Particles.Crack.StartPosZ 16
Particles.Crack.NoiseStartPosX 10
Particles.Crack.NoiseStartPosY 5
Particles.Crack.NoiseStartPosZ 2
Particles.Crack.StartVelX 0
Particles.Crack.StartVelY 0
Particles.Crack.StartVelZ 90
Particles.Crack.NoiseStartVelX 60
Particles.Crack.NoiseStartVelY 30
Particles.Crack.NoiseStartVelZ 40
Particles.Crack.GravityX 0
Particles.Crack.GravityY 0
Particles.Crack.GravityZ -150
Particles.Crack.NoiseGravityX 0
Particles.Crack.NoiseGravityY 0
Particles.Crack.NoiseGravityZ 20
Particles.Crack.PerlinNoiseAmplitudeX 2
Particles.Crack.PerlinNoiseAmplitudeY 2
Particles.Crack.PerlinNoiseAmplitudeZ 2
Particles.Crack.PerlinNoiseFreqX 0.002
Particles.Crack.PerlinNoiseFreqY 0.002
Particles.Crack.PerlinNoiseFreqZ 0.002
Particles.Crack.NumParticlesMin 6
Particles.Crack.NumParticlesMax 16
Cracks.1.TimeMin 3
Cracks.1.TimeMax 8
Cracks.2.TimeMin 5
Cracks.2.TimeMax 12
Cracks.3.TimeMin 7
Cracks.3.TimeMax 15
Smoke.TimeMin 2
Smoke.TimeMax 6
Smoke.ChangeTimeMin 1
Smoke.ChangeTimeMax 2
Smoke.ChangeTimeFactor 1.5
)";

bool WritePictures(const std::string& textures)
{
    namespace T = KitTextures;
    const std::pair<std::string, std::function<RgbaImage()>> pictures[] = {
        {"hearth.png", [] { return T::Stones(128, 0x8a8580, 0x4a4541); }},
        {"wall_stone.png", [] { return T::Stones(256, 0x9a8b78, 0x564c42); }},
        {"wall_brick.png", [] { return T::Bricks(256, 0xa4503a, 0xc8b8a0, 8); }},
        {"wall_tile.png", [] { return T::Tiles(256, 0x2f5a48, 0x1a1a18, 4); }},
        {"firebox_stone.png", [] { return T::Stones(128, 0x5e554c, 0x2a2420); }},
        {"firebox_brick.png", [] { return T::Bricks(128, 0x7a3a2a, 0x4a3a30, 8); }},
        {"firebox_iron.png", [] { return T::Grained(128, 0x3a3634, 0.0f); }},
        {"iron.png", [] { return T::Grained(64, 0x2c2a28, 0.0f); }},
        {"brass.png", [] { return T::Grained(64, 0xc8a048, 0.0f); }},
        {"bark.png", [] { return T::Grained(128, 0x5a4030, 1.0f); }},
        {"charcoal_1.png", [] { return T::Charcoal(128, 0.55f, 71); }},
        {"charcoal_2.png", [] { return T::Charcoal(128, 0.65f, 73); }},
        {"charcoal_3.png", [] { return T::Charcoal(128, 0.5f, 79); }},
        {"charcoal_4.png", [] { return T::Charcoal(128, 0.6f, 83); }},
        {"embers.png", [] { return T::Charcoal(128, 1.2f, 89); }},
        {"lava.png", [] { return T::Lava(128); }},
        {"screen_1.png", [] { return T::Screen(128, 1); }},
        {"screen_2.png", [] { return T::Screen(128, 2); }},
        {"screen_3.png", [] { return T::Screen(128, 3); }},
        {"Fireparticle.png", [] { return T::Glow(32, 0xff9a40, 1.6f); }},
        {"glow.png", [] { return T::Glow(64, 0xff7a20, 2.5f); }},
        {"ember_sprite.png", [] { return T::Glow(32, 0xffb060, 1.2f); }},
        {"white.png", [] { return T::Glow(4, 0xffffff, 0.0f); }},
    };
    for (const auto& [name, draw] : pictures)
    {
        if (!WritePng(textures + "/" + name, draw()))
            return false;
    }
    for (int frame = 0; frame < 4; ++frame)
    {
        if (!WritePng(textures + "/flame_small_" + std::to_string(frame) + ".png", T::Flame(frame, false)) ||
            !WritePng(textures + "/flame_big_" + std::to_string(frame) + ".png", T::Flame(frame, true)))
            return false;
    }
    const RgbaImage spark = T::Glow(32, 0xfff0c0, 2.0f);
    return DdsWriter::Write2D(textures + "/Smoke.dds", 32, 32, spark.pixels);
}

// The fire's loop, and nine bursts of crackles of its logs.
bool WriteSounds(const std::string& sounds)
{
    std::vector<KitSoundFile> files = {{"fire_loop01.ogg", KitSound::Fire, 4.0}};
    for (int n = 1; n <= 9; ++n)
        files.push_back({"crackles-" + std::to_string(n) + "_01.ogg", KitSound::Crackle, 0.3});
    return KitSounds::Write(sounds, files);
}
}

namespace BrazielKit
{
bool Write(const std::string& folder)
{
    std::error_code error;
    for (const char* sub : {"Textures", "Sounds"})
        std::filesystem::create_directories(folder + "/" + sub, error);
    bool written = WriteMainPack(folder + "/braziel_main.SSS", false, true) &&
                   WriteMainPack(folder + "/braziel_lite.SSS", true, true) &&
                   WriteMainPack(folder + "/braziel_nocamera.SSS", false, false) &&
                   WriteText(folder + "/values.txt", kValues);
    for (int style = 0; style < 3 && written; ++style)
        written = WriteStylePack(folder + "/braziel_parts0" + std::to_string(style + 1) + ".SSS", kStyles[style]);
    return written && WritePictures(folder + "/Textures") && WriteSounds(folder + "/Sounds");
}
}

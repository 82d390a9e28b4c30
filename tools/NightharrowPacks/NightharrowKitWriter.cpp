#include "NightharrowKitWriter.h"

#include "NightharrowFigures.h"
#include "NightharrowShapes.h"

#include <DdsWriter.h>
#include <ImageFiles.h>
#include <KitText.h>
#include <QuadMesh.h>
#include <QuadPieces.h>
#include <SceneFileBuilder.h>
#include <KitSounds.h>
#include <SurfaceFileWriter.h>
#include <StarCatalogueWriter.h>
#include <StarTextureWriter.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
using F = SceneFileBuilder;
using NightharrowShapes::Vec;

// The river runs along x between these banks; its water lies a little below the grass.
constexpr float kRiverNear = 3000.0f;
constexpr float kRiverFar = 4500.0f;
constexpr float kWaterLevel = -30.0f;
// The upper stream falls over the cliff at the river's far bank.
constexpr float kCliffHeight = 900.0f;
constexpr float kFallLeft = 1500.0f;
constexpr float kFallRight = 2700.0f;

using QuadPieces::Box;
using QuadPieces::Card;
using QuadPieces::Sheet;

void AddLight(SceneFileBuilder& builder, const std::string& name, ScenePack::Light::Type type, const Vec& at,
              float r, float g, float b, float range)
{
    ScenePack::Light& light = builder.AddLight(name, "", type, F::LookingAt(at, {at[0], at[1], at[2] - 1000.0f}));
    light.mutable_diffuse()->set_r(r);
    light.mutable_diffuse()->set_g(g);
    light.mutable_diffuse()->set_b(b);
    light.set_range(range);
    light.set_attenconst(1.0f);
}

void AddGround(SceneFileBuilder& builder)
{
    Sheet(builder, "Ground_near01", "Nightharrow/Grass", {0, 0, 0}, 14000, kRiverNear);
    Sheet(builder, "Ground_far01", "Nightharrow/Grass", {0, 12000, 0}, 14000, 12000 - kRiverFar);
    Box(builder, "Bank_near01", "Nightharrow/Earth", {0, kRiverNear, -150}, {14000, 60, 150});
    Box(builder, "Bank_far01", "Nightharrow/Earth", {0, kRiverFar, -150}, {14000, 60, 150});
    // The cliff the upper stream falls from, in two halves beside its channel.
    Box(builder, "Cliff_left01", "Nightharrow/Rock", {-1000, 6500, kCliffHeight / 2}, {2500, 2000, kCliffHeight / 2});
    Box(builder, "Cliff_right01", "Nightharrow/Rock", {5500, 6500, kCliffHeight / 2}, {2800, 2000, kCliffHeight / 2});
    for (int stone = 0; stone < 4; ++stone)
    {
        const float x = -5200.0f + 700.0f * static_cast<float>(stone);
        Box(builder, "Gravestone0" + std::to_string(stone + 1), "Nightharrow/Rock",
            {x, 900.0f + 250.0f * static_cast<float>(stone % 2), 220}, {130, 40, 220});
    }
    for (int tree = 0; tree < 5; ++tree)
    {
        const float x = -9000.0f + 4200.0f * static_cast<float>(tree);
        const std::string number = "0" + std::to_string(tree + 1);
        Box(builder, "Tree_trunk" + number, "Nightharrow/Bark", {x, 9000, 500}, {90, 90, 500});
        NightharrowShapes::Cone(700, 2200, 7).AddTo(builder, "Tree_crown" + number, "Nightharrow/Pine",
                                                    F::Translation(x, 9000, 800));
    }
}

void AddRiver(SceneFileBuilder& builder)
{
    const float middle = (kRiverNear + kRiverFar) / 2;
    const float half = (kRiverFar - kRiverNear) / 2;
    // The water's own material culls back faces: its sheet winds counter-clockwise seen from above.
    // Its ripples tile once across the river and as often along it as keeps them square.
    const float length = 14000.0f;
    QuadMesh water;
    water.AddQuad({0, 0, 0}, {0, half, 0}, {length, 0, 0}, {1, length / half});
    water.AddTo(builder, "Water_low01", "Nightharrow/River", F::Translation(0, middle, kWaterLevel));
    Sheet(builder, "Underwater_low01", "Nightharrow/RiverBed", {0, middle, -300}, 14000, half);
    Box(builder, "Chest_underwater01", "Nightharrow/Wood", {-600, middle + 200, -240}, {160, 100, 70});
    // The upper stream, its bed, the fall and the foam around it.
    const float fallMiddle = (kFallLeft + kFallRight) / 2;
    const float fallHalf = (kFallRight - kFallLeft) / 2;
    Sheet(builder, "Water_middle01", "Nightharrow/UpperStream", {fallMiddle, 6500, kCliffHeight - 20}, fallHalf, 2000);
    Sheet(builder, "Underwater_middle01", "Nightharrow/RiverBed", {fallMiddle, 6500, kCliffHeight - 160}, fallHalf,
          2000);
    Card(builder, "Waterfall_01", "Nightharrow/Waterfall", {fallMiddle, kRiverFar, (kCliffHeight + kWaterLevel) / 2},
         fallHalf, (kCliffHeight - kWaterLevel) / 2);
    Sheet(builder, "Waterfall_foam01", "Nightharrow/Foam", {fallMiddle, kRiverFar - 250, kWaterLevel + 8},
          fallHalf + 150, 260);
    Sheet(builder, "Water_middle_foam01", "Nightharrow/Foam", {fallMiddle, kRiverFar + 120, kCliffHeight - 12},
          fallHalf, 120);
    Sheet(builder, "Water_middle_foam02", "Nightharrow/Foam", {fallMiddle, 5600, kCliffHeight - 14}, fallHalf * 0.6f,
          200);
}

// Splash emitters at the foot of the fall: emitter 02's second point has
// only one direction node, and the numbering skips 03, so 04 is never read.
void AddEmitters(SceneFileBuilder& builder)
{
    const float z = kWaterLevel + 10;
    const auto point = [&](const std::string& emitter, int index, float x, bool both) {
        const std::string n = "0" + std::to_string(index);
        builder.AddNode(emitter + "_main" + n, "", F::Translation(x, kRiverFar - 100, z));
        builder.AddNode(emitter + "_vector01_" + n, "", F::Translation(x - 100, kRiverFar - 500, z + 350));
        if (both)
            builder.AddNode(emitter + "_vector02_" + n, "", F::Translation(x + 100, kRiverFar - 600, z + 150));
    };
    point("Emitter01", 1, 2100, true);
    point("Emitter02", 1, 1700, true);
    point("Emitter02", 2, 2500, false);
    point("Emitter04", 1, 2300, true);
}

void AddBoat(SceneFileBuilder& builder)
{
    builder.AddNode("Boat01", "", F::Translation(-2200, 3700, kWaterLevel + 40));
    NightharrowShapes::Hull(1400, 520, 220).AddTo(builder, "Boat_hull01", "Nightharrow/Wood", F::Identity(), "Boat01");
    Box(builder, "Boat_bench01", "Nightharrow/Bark", {0, 0, -60}, {40, 240, 12}, "Boat01");
    // Depth only: keeps the river's surface out of the hull. It follows the
    // hull's own outline, so no water is cut away beside it, and lies above
    // the water however the boat rocks.
    NightharrowShapes::HullSection(1400, 520, 220, 10)
        .AddTo(builder, "Boat_waterclip01", "Nightharrow/WaterClip", F::Identity(), "Boat01");
}

void AddHouse(SceneFileBuilder& builder)
{
    Box(builder, "House_walls01", "Nightharrow/Plaster", {-4500, 7000, 700}, {1400, 1000, 700});
    NightharrowShapes::GableRoof(1550, 1150, 900)
        .AddTo(builder, "House_roof01", "Nightharrow/Roof", F::Translation(-4500, 7000, 1400));
    Card(builder, "House_door01", "GlassDoor", {-4500, 5995, 400}, 260, 400);
    Card(builder, "House_window01", "MyGlass", {-5400, 5995, 800}, 220, 200);
    Card(builder, "House_window02", "GlassDoor", {-3600, 5995, 800}, 220, 200);
    // The weather vane on the roof swings by noise.
    builder.AddNode("Sarai_fan03", "", F::Translation(-4500, 7000, 2350));
    Box(builder, "Vane_arrow01", "Nightharrow/Iron", {0, 0, 0}, {260, 15, 40}, "Sarai_fan03");
    // The lamp by the door: a torch on a post, its light red.
    Box(builder, "Torch_post01", "Nightharrow/Bark", {-3900, 5900, 350}, {25, 25, 350});
    Card(builder, "bb_Torch_flame01", "Nightharrow/TorchFlame", {-3900, 5890, 820}, 70, 120);
    AddLight(builder, "Light_red_01", ScenePack::Light::POINT, {-3900, 5700, 900}, 1.0f, 0.45f, 0.15f, 4000);
    AddLight(builder, "Light_red", ScenePack::Light::POINT, {-4500, 6800, 700}, 0.8f, 0.2f, 0.1f, 2000);
}

void AddWindmill(SceneFileBuilder& builder)
{
    Box(builder, "Mill_tower01", "Nightharrow/Plaster", {6000, 7800, kCliffHeight + 900}, {450, 450, 900});
    NightharrowShapes::Cone(640, 800, 6).AddTo(builder, "Mill_cap01", "Nightharrow/Roof",
                                               F::Translation(6000, 7800, kCliffHeight + 1800));
    // The rotor turns about its local -z, which faces the cameras.
    builder.AddNode("Rotor01", "", NightharrowShapes::Facing({6000, 7300, kCliffHeight + 1500}, {0, 1, 0}));
    for (int blade = 0; blade < 4; ++blade)
    {
        QuadMesh sail;
        const float a = 1.5707963f * static_cast<float>(blade);
        const float c = std::cos(a);
        const float s = std::sin(a);
        sail.AddQuad({c * 520, s * 520, 0}, {c * 480, s * 480, 0}, {-s * 90, c * 90, 0});
        sail.AddTo(builder, "Rotor_blade0" + std::to_string(blade + 1), "Nightharrow/Sail", F::Identity(), "Rotor01");
    }
}

void AddLanterns(SceneFileBuilder& builder)
{
    // Lantern dummies 01, 02 and 04: only the first two swing.
    const struct
    {
        const char* number;
        float x;
        float y;
    } lanterns[] = {{"01", -800, 1300}, {"02", 900, 2100}, {"04", -2600, 2500}};
    for (const auto& lantern : lanterns)
    {
        const std::string n = lantern.number;
        Box(builder, std::string("Lantern_post") + n, "Nightharrow/Bark", {lantern.x, lantern.y, 450}, {25, 25, 450});
        Box(builder, std::string("Lantern_arm") + n, "Nightharrow/Bark", {lantern.x + 120, lantern.y, 880},
            {140, 15, 15});
        const std::string dummy = "Lantern_noise_dummy_" + n;
        builder.AddNode(dummy, "", F::Translation(lantern.x + 240, lantern.y, 860));
        Box(builder, "Lantern_frame" + n, "Nightharrow/Iron", {0, 0, -30}, {60, 60, 12}, dummy);
        Box(builder, "Lantern_glass" + n, "Lamp01", {0, 0, -120}, {50, 50, 80}, dummy);
    }
    Card(builder, "bb_Candle_flame01", "Nightharrow/CandleFlame", {0, -55, -120}, 25, 45,
         "Lantern_noise_dummy_01");
    Card(builder, "bb2_Lamp_halo01", "Nightharrow/LampHalo", {1140, 2040, 740}, 260, 260);
}

void AddGarden(SceneFileBuilder& builder)
{
    // The witches' cauldron with its billowing brew and the steam's dummy above it.
    NightharrowShapes::Bowl(320, 380, 12).AddTo(builder, "Cauldron01", "Nightharrow/Iron",
                                                F::Translation(-2000, 1100, 420));
    NightharrowShapes::Grid(280, 8).AddTo(builder, "Liquid_cauldron01", "Nightharrow/Brew",
                                          F::Translation(-2000, 1100, 380));
    builder.AddNode("Dummy_cauldron01", "", F::Translation(-2000, 1100, 420));
    for (int leg = 0; leg < 3; ++leg)
    {
        const float a = 2.0943951f * static_cast<float>(leg);
        Box(builder, "Cauldron_leg0" + std::to_string(leg + 1), "Nightharrow/Iron",
            {-2000 + 260 * std::cos(a), 1100 + 260 * std::sin(a), 150}, {18, 18, 150});
    }
    // The wolves keep the moon's light to themselves.
    AddLight(builder, "Light_wolf_moon_01", ScenePack::Light::POINT, {2400, 900, 1500}, 0.6f, 0.7f, 1.0f, 3000);
    for (int firefly = 1; firefly <= 3; ++firefly)
        builder.AddNode("Dummy_Firefly0" + std::to_string(firefly), "",
                        F::Translation(-1500.0f + 1500.0f * static_cast<float>(firefly), 2400, 300));
    ScenePack::Light& starlight = builder.AddLight("Starlight Sun", "", ScenePack::Light::DIRECTIONAL,
                                                   F::LookingAt({-8000, 45000, 14000}, {0, 0, 0}));
    starlight.mutable_diffuse()->set_r(0.3f);
    starlight.mutable_diffuse()->set_g(0.35f);
    starlight.mutable_diffuse()->set_b(0.5f);
}

bool WriteGarden(const std::string& path)
{
    SceneFileBuilder builder;
    AddGround(builder);
    AddRiver(builder);
    AddEmitters(builder);
    AddBoat(builder);
    AddHouse(builder);
    AddWindmill(builder);
    AddLanterns(builder);
    AddGarden(builder);
    NightharrowFigures::AddToGarden(builder);
    return builder.Write(path);
}

// Twelve still views along the garden: "Camera<nn>_s_15", fifteen seconds each.
bool WriteCameras(const std::string& path)
{
    const Vec views[12][2] = {
        {{0, -3500, 900}, {-500, 4000, 600}},      {{2600, -600, 500}, {2600, 1800, 500}},
        {{-2000, -900, 800}, {-2000, 1100, 350}},  {{-4500, 2500, 900}, {-4500, 6000, 700}},
        {{2100, 1500, 500}, {2100, 4500, 500}},    {{-2200, 1200, 600}, {-2200, 3700, 0}},
        {{6000, 2000, 1400}, {6000, 7300, 2400}},  {{-800, 300, 900}, {-500, 1300, 750}},
        {{0, -1500, 2600}, {0, 5000, 200}},        {{-6000, -800, 700}, {-4000, 5000, 900}},
        {{400, -200, 300}, {0, 650, 120}},         {{4500, -1800, 1200}, {1500, 4500, 500}},
    };
    SceneFileBuilder builder;
    for (int index = 0; index < 12; ++index)
    {
        char name[24];
        std::snprintf(name, sizeof(name), "Camera%02d_s_15", index + 1);
        builder.AddCamera(name, "", F::LookingAt(views[index][0], views[index][1]),
                          F::Perspective(0.9f, 16.0f / 9.0f, 10.0f, 120000.0f));
    }
    return builder.Write(path);
}

bool WriteSky(const std::string& path)
{
    SceneFileBuilder builder;
    QuadMesh dome;
    dome.AddSphere(60000, 8, 12);
    dome.AddTo(builder, "Skybox01", "Nightharrow/Night");
    QuadMesh gradient;
    gradient.AddSphere(55000, 8, 12);
    gradient.AddTo(builder, "Skygradient_01", "Nightharrow/SkyGradient");
    Card(builder, "Moon_01", "Nightharrow/Moon", {-9000, 45000, 16000}, 1500, 1500);
    Card(builder, "Moon_glow_01", "Nightharrow/MoonGlow", {-9000, 44900, 16000}, 450, 450);
    return builder.Write(path);
}

// What only the water shows: the sky and the house mirrored.
bool WriteReflections(const std::string& path)
{
    SceneFileBuilder builder;
    QuadMesh sky;
    sky.AddSphere(50000, 6, 10);
    sky.AddTo(builder, "Reflection_Skybox01", "Nightharrow/ReflectionSky");
    Box(builder, "Reflection_House01", "Nightharrow/Plaster", {-4500, 7000, 700}, {1400, 1000, 700});
    return builder.Write(path);
}

// A sprite of size, its alpha (and colour) shaped by the function of the
// offset from its centre in -1..1.
template <class Shape>
RgbaImage Sprite(int width, int height, Shape shape)
{
    RgbaImage image = BlankImage(width, height, 0);
    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(width) * 2.0f - 1.0f;
            const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(height) * 2.0f - 1.0f;
            const std::array<float, 4> c = shape(u, v);
            PutPixel(image, x, y, c[0], c[1], c[2], c[3]);
        }
    }
    return image;
}

float Soft(float distance)
{
    const float t = std::clamp(1.0f - distance, 0.0f, 1.0f);
    return t * t;
}

// A teardrop flame whose tip leans from frame to frame.
RgbaImage FlameFrame(int frame)
{
    const float lean = 0.12f * std::sin(static_cast<float>(frame) * 1.7f);
    return Sprite(32, 64, [lean](float u, float v) -> std::array<float, 4> {
        const float up = (1.0f - v) * 0.5f;
        const float width = 0.9f * std::sqrt(std::max(0.0f, 1.0f - up)) * std::min(1.0f, up * 4.0f + 0.3f);
        const float across = std::fabs(u - lean * up * 2.0f) / std::max(width, 0.01f);
        const float heat = Soft(across) * std::clamp(1.2f - up, 0.0f, 1.0f);
        return {heat, heat * heat * 0.8f, heat * heat * heat * 0.3f, heat};
    });
}

// A figure's picture: its colour with a faint weave.
RgbaImage Cloth(float r, float g, float b)
{
    return Sprite(16, 16, [r, g, b](float u, float v) -> std::array<float, 4> {
        const float weave = 0.85f + 0.15f * std::sin(u * 20.0f) * std::sin(v * 20.0f);
        return {r * weave, g * weave, b * weave, 1.0f};
    });
}

bool WriteTextures(const std::string& folder)
{
    bool written = true;
    const struct
    {
        const char* file;
        float r, g, b;
    } pictures[] = {
        {"WitchRobe.png", 0.35f, 0.2f, 0.45f}, {"ImpSkin.png", 0.75f, 0.15f, 0.1f}, {"SpiderSkin.png", 0.12f, 0.08f, 0.08f},
        {"WolfFur.png", 0.5f, 0.5f, 0.55f},    {"Bone.png", 0.9f, 0.88f, 0.78f},    {"DoorWood.png", 0.42f, 0.27f, 0.14f},
        {"Sack.png", 0.55f, 0.42f, 0.25f},     {"Straw.png", 0.85f, 0.72f, 0.35f},  {"Hat.png", 0.15f, 0.12f, 0.1f},
    };
    for (const auto& picture : pictures)
        written = written && WritePng(folder + "/" + picture.file, Cloth(picture.r, picture.g, picture.b));
    for (int frame = 0; frame < 4; ++frame)
        written = written && WritePng(folder + "/Flame_" + std::to_string(frame) + ".png", FlameFrame(frame));
    const auto glow = [](float r, float g, float b) {
        return [r, g, b](float u, float v) -> std::array<float, 4> {
            const float a = Soft(std::sqrt(u * u + v * v));
            return {r * a, g * a, b * a, a};
        };
    };
    written = written && WritePng(folder + "/Halo.png", Sprite(64, 64, glow(1.0f, 0.7f, 0.35f)));
    written = written && WriteTarga(folder + "/Firefly.tga", Sprite(16, 16, glow(0.8f, 1.0f, 0.4f)));
    // The steam draws one quarter of its picture per puff: a puff in each.
    const auto steamPuff = glow(0.7f, 0.8f, 0.7f);
    written = written && WriteTarga(folder + "/SteamParticle.tga", Sprite(64, 64, [steamPuff](float u, float v) {
                            return steamPuff(std::fmod((u + 1.0f) * 2.0f, 2.0f) - 1.0f,
                                             std::fmod((v + 1.0f) * 2.0f, 2.0f) - 1.0f);
                        }));
    written = written && WritePng(folder + "/Foam.png", Sprite(64, 64, [](float u, float v) -> std::array<float, 4> {
                            const float ripple = 0.5f + 0.5f * std::sin(u * 9.0f + std::cos(v * 7.0f) * 3.0f);
                            return {0.9f, 0.95f, 1.0f, 0.35f + 0.5f * ripple};
                        }));
    // The river mirrors a night: deep blue, a little lighter towards the horizon.
    const uint32_t side = 32;
    std::vector<std::vector<uint8_t>> faces(6);
    for (size_t face = 0; face < faces.size(); ++face)
    {
        for (uint32_t y = 0; y < side; ++y)
        {
            const float height = face == 4 ? 0.0f : face == 5 ? 1.0f : static_cast<float>(y) / side;
            for (uint32_t x = 0; x < side; ++x)
                faces[face].insert(faces[face].end(), {static_cast<uint8_t>(10 + 20 * height),
                                                       static_cast<uint8_t>(14 + 26 * height),
                                                       static_cast<uint8_t>(40 + 50 * height), 255});
        }
    }
    return written && DdsWriter::WriteCube(folder + "/Environment_low01.dds", side, faces) &&
           StarTextureWriter::Write(folder + "/Star01.dds");
}

// The night's sounds: eerie music, its wind, water, wolves, witches at their
// cauldron, the pumpkins' voices, spiders, the scarecrow, doors and skeletons.
bool WriteSounds(const std::string& folder)
{
    const struct
    {
        const char* file;
        int count; // 0: one file of that name; else files numbered 1 to count
        KitSound sound;
        // Loops and the door that two doors share last longer than a cry.
        double seconds;
    } groups[] = {
        {"music01.ogg", 0, KitSound::MusicEerie, 8.0},
        {"Ambient_01.ogg", 0, KitSound::NightAir, 4.0},
        {"river_flow_mono.ogg", 0, KitSound::River, 4.0},
        {"Waterfall2020.ogg", 0, KitSound::Waterfall, 4.0},
        {"Wolf_howl_%02d_mono.ogg", 2, KitSound::WolfHowl, 2.5},
        {"Wolf_growl_%02d_mono.ogg", 1, KitSound::WolfGrowl, 1.0},
        {"Witches_01_mono.ogg", 0, KitSound::Cackle, 2.0},
        {"Pumpkin_evil_%02d_mono.ogg", 2, KitSound::Moan, 1.0},
        {"Pumpkin_evil_laugh_%02d_mono.ogg", 2, KitSound::Laugh, 1.0},
        {"Pumpkin_fright_%02d_mono.ogg", 3, KitSound::Cackle, 0.8},
        {"Pumpkin_growl_%02d_01_mono.ogg", 2, KitSound::Growl, 0.8},
        {"Pumpkin_funny_%02d_mono.ogg", 3, KitSound::Laugh, 0.8},
        {"Spider_hiss_%02d_mono.ogg", 3, KitSound::Hiss, 0.6},
        {"Spider_cave_01_mono.ogg", 0, KitSound::Wind, 4.0},
        {"Scarecrow_%02d_mono.ogg", 1, KitSound::DoorSwing, 1.0},
        {"Door_swing_01_mono.ogg", 0, KitSound::DoorSwing, 4.0},
        {"Door_bang_%02d_mono.ogg", 1, KitSound::DoorBang, 0.8},
        {"skeleton%02d.ogg", 8, KitSound::Moan, 1.0},
    };
    std::vector<KitSoundFile> files;
    for (const auto& group : groups)
    {
        if (group.count == 0)
            files.push_back({group.file, group.sound, group.seconds});
        for (int n = 1; n <= group.count; ++n)
            files.push_back({KitText::Numbered(group.file, n), group.sound, group.seconds, n});
    }
    return KitSounds::Write(folder, files);
}

// The ground the units walk: a flat grid of 200-unit cells over the near
// bank, saved for a surface without an object (the hash of none).
bool WriteUnitSurface(const std::string& path)
{
    SurfaceFileWriter surface(SurfaceFileWriter::GridHeader(0xAAAAAAAAu, 0xBBBBBBBBu, 0xCCCCCCCCu, -3000.0f, -400.0f, 200.0f, 200.0f, 31, 15));
    for (int row = 0; row < 15; ++row)
        for (int column = 0; column < 31; ++column)
            surface.AddNode(row, column, 0.0f);
    return surface.Save(path);
}
}

namespace NightharrowKit
{
bool Write(const std::string& folder)
{
    std::error_code error;
    std::filesystem::create_directories(folder + "/Textures", error);
    std::filesystem::create_directories(folder + "/Sounds", error);
    return WriteGarden(folder + "/Nightharrow.SSS") && WriteCameras(folder + "/Cameras.SSS") &&
           WriteSky(folder + "/Skybox.SSS") && WriteReflections(folder + "/WaterReflections.SSS") &&
           StarCatalogueWriter::Write(folder + "/stars.bin", StarCatalogueWriter::SpreadStars(3000, -1.0f, 6.0f)) &&
           WriteTextures(folder + "/Textures") && NightharrowFigures::WriteUnits(folder + "/units.SSS") &&
           WriteUnitSurface(folder + "/UnitSurface.bin") && WriteSounds(folder + "/Sounds");
}
}

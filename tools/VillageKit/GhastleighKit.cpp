#include "GhastleighKit.h"

#include "HathercombeKit.h"
#include "VillagePictures.h"

#include <KitText.h>
#include <QuadMesh.h>
#include <RavenFigure.h>
#include <RigFigure.h>
#include <SceneFileBuilder.h>
#include <SnowKitPieces.h>
#include <KitSounds.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace
{
using F = SceneFileBuilder;
using KitText::Numbered;
using SnowKitPieces::Grain;
using SnowKitPieces::Picture;
using SnowKitPieces::Rgba;
using VillagePictures::Plain;
using Vec = QuadMesh::Vec;

constexpr float kPi = 3.14159265f;
constexpr int kFlameFrames = 8;
constexpr int kLamps = 10;
// The night sky's colour, and the ambient light that darkens the backdrop hills against it.
constexpr Rgba kNightSky{0.03f, 0.05f, 0.12f, 1.0f};
constexpr float kAmbient[3] = {0.3f, 0.3f, 0.42f};

QuadMesh Box(const Vec& centre, const Vec& half)
{
    QuadMesh box;
    box.AddBox(centre, half);
    return box;
}

// A flat card facing the viewer (-y), its foot at the node.
QuadMesh Card(float width, float height)
{
    QuadMesh card;
    card.AddQuad({0, 0, height * 0.5f}, {width * 0.5f, 0, 0}, {0, 0, height * 0.5f});
    return card;
}

// The same for a billboard's node: facing +y, the side that the node turns to the camera.
QuadMesh BillboardCard(float width, float height)
{
    QuadMesh card;
    card.AddBillboardCard({0, 0, height * 0.5f}, width * 0.5f, height * 0.5f);
    return card;
}

QuadMesh Ball(float radius)
{
    QuadMesh ball;
    ball.AddSphere(radius, 6, 10);
    return ball;
}

// The flipbook of a flame: "flame_0.png" ... in order.
std::vector<std::string> FlameFrames()
{
    std::vector<std::string> frames;
    for (int i = 0; i < kFlameFrames; ++i)
        frames.push_back(Numbered("flame_%d.png", i));
    return frames;
}

void SetColour(ScenePack::Color& colour, float r, float g, float b)
{
    colour.set_r(r);
    colour.set_g(g);
    colour.set_b(b);
}

// Moonlight over the village's plain materials: the lamps, the moon, the
// lit panes, the backdrop and the bats (which take the ambient light) keep their own colour.
void ShadeForTheNight(F& builder)
{
    for (ScenePack::Material& material : *builder.GetScene().mutable_material())
    {
        const std::string& name = material.name();
        bool own = false;
        for (const char* prefix : {"Lamp_glass", "Sun", "Window", "Glass", "Back", "Bat"})
            own = own || name.rfind(prefix, 0) == 0;
        if (!own)
            SetColour(*material.mutable_diffuse(), 0.4f, 0.42f, 0.6f);
    }
    // The sun of the harbour village is the moon here: a faint blue light from it.
    for (ScenePack::Light& light : *builder.GetScene().mutable_light())
        SetColour(*light.mutable_diffuse(), 0.15f, 0.17f, 0.3f);
}

void AddMaterials(F& builder)
{
    // Billboards turn their back (+y) to the camera: the flame cards show both faces.
    for (const char* flame : {"Flame 01", "Flame big 01", "Candle flame 01"})
        builder.AddMaterial(flame, {{"DiffuseAlpha", FlameFrames()}}).set_twosided(true);
    builder.AddMaterial("Lantern 01", {{"Diffuse", {"lamp.png"}}});
    builder.AddMaterial("Lamp pool 01", {{"DiffuseAlpha", {"lamp_pool.png"}}});
    builder.AddMaterial("Pumpkin 01", {{"Diffuse", {"pumpkin.png"}}});
    // The raven takes the ambient light: its colour lifts it back to a blue-black sheen.
    SetColour(*builder.AddMaterial("Raven 01", {{"Diffuse", {"raven.png"}}}).mutable_diffuse(), 2.0f, 2.0f, 2.4f);
    // The moonlight shades the timber, stones, ropes and leaves.
    const auto moonlit = [&builder](const std::string& name, const std::string& picture) {
        SetColour(*builder.AddMaterial(name, {{"Diffuse", {picture}}}).mutable_diffuse(), 0.45f, 0.45f, 0.6f);
    };
    moonlit("Rope 01", "rope.png");
    moonlit("Timber 01", "timber.png");
    moonlit("Gravestone 01", "gravestone.png");
    moonlit("Autumn leaves 01", "autumn_leaves.png");
    moonlit("Iron 02", "iron.png");
}

// The street's ten lamps: a post, a lantern, the point light "Lamp_<n>" and its pool of light on the ground.
void AddLamps(F& builder)
{
    for (int i = 0; i < kLamps; ++i)
    {
        const float x = -2700.0f + 600.0f * static_cast<float>(i);
        const float y = 60.0f;
        Box({0, 0, 140}, {7, 7, 140}).AddTo(builder, Numbered("Lamp_post%02d", i + 1), "Iron 02",
                                            F::Translation(x, y, 0));
        Box({0, 0, 0}, {16, 16, 22}).AddTo(builder, Numbered("Lantern_glass%02d", i + 1), "Lantern 01",
                                           F::Translation(x, y, 300));
        QuadMesh pool;
        pool.AddQuad({0, 0, 0}, {300, 0, 0}, {0, 300, 0});
        pool.AddTo(builder, Numbered("Lamp_pool%02d", i + 1), "Lamp pool 01", F::Translation(x, y + 40, 3));
        ScenePack::Light& lamp =
            builder.AddLight(Numbered("Lamp_%d", i + 1), "", ScenePack::Light::POINT, F::Translation(x, y, 320));
        lamp.mutable_diffuse()->set_r(1.0f);
        lamp.mutable_diffuse()->set_g(0.72f);
        lamp.mutable_diffuse()->set_b(0.4f);
        lamp.set_range(1400.0f);
        lamp.set_attenconst(1.0f);
        lamp.set_attenlinear(0.0005f);
    }
}

// Jack-o'-lanterns by the doors and along the street.
void AddPumpkins(F& builder)
{
    const float spots[][2] = {{-700, 600}, {380, 600}, {1450, 640}, {-2950, 310}, {2750, 310}, {-150, -80}};
    int number = 1;
    for (const auto& spot : spots)
        Ball(48).AddTo(builder, Numbered("Pumpkin%02d", number++), "Pumpkin 01",
                       F::Translation(spot[0], spot[1], 44));
}

// Gravestones on the green before the church, one with a candle flame that
// is a billboard and no flipbook flame ("bb2_Flame01"), and a flame card on
// the church steps whose name does not begin with "bb_Flame" ("Flame_bb01").
void AddGraves(F& builder)
{
    for (int i = 0; i < 5; ++i)
    {
        const float x = -1250.0f + 150.0f * static_cast<float>(i);
        const float lean = 0.06f * static_cast<float>((i % 3) - 1);
        F::Matrix pose = F::Translation(x, -480.0f - 60.0f * static_cast<float>(i % 2), 0);
        pose[0] = std::cos(lean);
        pose[2] = std::sin(lean);
        pose[8] = -std::sin(lean);
        pose[10] = std::cos(lean);
        QuadMesh stone = Box({0, 0, 60}, {35, 8, 60});
        stone.AddBox({0, 0, 125}, {22, 8, 8});
        stone.AddTo(builder, Numbered("Gravestone%02d", i + 1), "Gravestone 01", pose);
    }
    BillboardCard(14, 26).AddTo(builder, "bb2_Flame01", "Candle flame 01", F::Translation(-950, -490, 185));
    Card(40, 70).AddTo(builder, "Flame_bb01", "Flame 01", F::Translation(-1800, 600, 0));
}

// A torch on a post by the path and a bonfire of logs on the green: the two flipbook flames.
void AddFires(F& builder)
{
    Box({0, 0, 120}, {8, 8, 120}).AddTo(builder, "Torch_post01", "Timber 01", F::Translation(-150, -2050, 0));
    BillboardCard(60, 110).AddTo(builder, "bb_Flame01", "Flame 01", F::Translation(-150, -2060, 235));
    QuadMesh logs;
    for (int i = 0; i < 4; ++i)
    {
        const float a = kPi * 0.25f * static_cast<float>(i);
        logs.AddBox({60 * std::cos(a), 60 * std::sin(a), 15}, {70 * std::fabs(std::cos(a)) + 12, 70 * std::fabs(std::sin(a)) + 12, 12});
    }
    logs.AddTo(builder, "Bonfire_logs01", "Timber 01", F::Translation(-450, -1750, 0));
    BillboardCard(260, 340).AddTo(builder, "bb_Flame_big", "Flame big 01", F::Translation(-450, -1770, 10));
}

// A rope that hangs from its node: the node's own z axis lies level
// (toward the viewer), so a turn about it swings the rope to either side.
F::Matrix Hanging(float x, float y, float z)
{
    return {1, 0, 0, 0, 0, 0, 1, 0, 0, -1, 0, 0, x, y, z, 1};
}

QuadMesh Rope(float length, bool noose)
{
    QuadMesh rope = Box({0, -length * 0.5f, 0}, {3, length * 0.5f, 3});
    if (noose)
    {
        // The loop at its end, in the rope's own plane (local x and y).
        rope.AddBox({-22, -length - 25, 0}, {3, 25, 3});
        rope.AddBox({22, -length - 25, 0}, {3, 25, 3});
        rope.AddBox({0, -length - 50, 0}, {25, 3, 3});
    }
    return rope;
}

// The gallows on the green with its swinging noose "Rope_01" (a child of the
// root), and the well whose bucket rope "Rope_02" hangs under the well.
void AddRopes(F& builder)
{
    Box({0, 0, 260}, {14, 14, 260}).AddTo(builder, "Gallows01", "Timber 01", F::Translation(500, -2200, 0));
    Box({-100, 0, 0}, {115, 12, 12}).AddTo(builder, "Gallows_beam01", "Timber 01", F::Translation(500, -2200, 508));
    Box({-30, 0, -30}, {40, 8, 8}).AddTo(builder, "Gallows_brace01", "Timber 01", F::Translation(500, -2200, 500));
    Rope(190, true).AddTo(builder, "Rope_01", "Rope 01", Hanging(410, -2200, 496));

    builder.AddNode("Well01", "", F::Translation(950, -1500, 0));
    QuadMesh well = Box({0, 0, 45}, {70, 70, 45});
    well.AddBox({-62, 0, 130}, {6, 6, 90});
    well.AddBox({62, 0, 130}, {6, 6, 90});
    well.AddTo(builder, "Well_stones01", "Gravestone 01", F::Identity(), "Well01");
    Box({0, 0, 0}, {80, 50, 6}).AddTo(builder, "Well_roof01", "Timber 01", F::Translation(0, 0, 226), "Well01");
    Box({0, 0, 0}, {60, 5, 5}).AddTo(builder, "Well_axle01", "Timber 01", F::Translation(0, 0, 190), "Well01");
    Rope(120, false).AddTo(builder, "Rope_02", "Rope 01", Hanging(0, 0, 188), "Well01");
}

// The raven on its post, seen side-on (its beak toward +x), at 1.8 times its own size. 180 frames: a croak with the head thrown up and the
// wings lifted (0-55), two pecks (55-115), a look round and a stretch of the
// wings (115-180); the clips begin and end in the same rest pose.
void AddRaven(F& builder)
{
    using namespace GhastleighKit;
    Box({0, 0, kPerchZ * 0.5f}, {11, 11, kPerchZ * 0.5f}).AddTo(builder, "Raven_post01", "Timber 01",
                                                                F::Translation(kRavenX, kRavenY, 0));
    builder.AddNode("Raven_Dummy01", "", F::Translation(kRavenX, kRavenY, kPerchZ + 40));
    const float s = 1.8f;
    // Raven space: x across, y up, z the beak; here y goes up the world's z and z along the world's x.
    const F::Matrix pose = {0, s, 0, 0, 0, 0, s, 0, s, 0, 0, 0, kRavenX, kRavenY, kPerchZ + 3 * s, 1};
    ScenePack::GeomObject& raven = builder.AddNode("Raven01", "", pose);
    const struct
    {
        int frame;
        float spread, lift, dip, turn;
    } keys[] = {{0, 0, 0, 0, 0},    {12, 0.5f, 1, -0.6f, 0}, {22, 0.6f, -1, -0.6f, 0}, {32, 0.5f, 1, -0.6f, 0},
                {44, 0, 0, -0.3f, 0}, {55, 0, 0, 0, 0},      {68, 0, 0, 1, 0},         {78, 0, 0, 0.1f, 0},
                {90, 0, 0, 1, 0},   {115, 0, 0, 0, 0},       {130, 0, 0, 0, 1},        {145, 0, 0, 0, -1},
                {160, 1, 0.5f, 0, 0}, {170, 0.4f, 0, 0, 0},  {180, 0, 0, 0, 0}};
    for (const auto& key : keys)
    {
        const QuadMesh body = RavenFigure::Pose(key.spread, key.lift, key.dip, key.turn);
        builder.AddMesh(raven, key.frame == 0 ? "Raven 01" : "", QuadMesh::kVertexFormat, body.vertices, body.count,
                        body.indices, RigFigure::Ms(key.frame));
    }
}

// The autumn bush by the path, the dogs' places by the two far houses and the birds' dummy over the roofs.
void AddPlaces(F& builder)
{
    Ball(100).AddTo(builder, "Tree_leaves01", "Autumn leaves 01", F::Translation(-850, -2050, 80));
    builder.AddNode("Dummy_dog01", "", F::Translation(-2900, 350, 0));
    builder.AddNode("Dummy_dog02", "", F::Translation(2900, 350, 0));
    builder.AddNode("Dummy_birdsound01", "", F::Translation(0, 600, 900));
}

void AddHaunting(F& builder)
{
    ShadeForTheNight(builder);
    AddMaterials(builder);
    AddLamps(builder);
    AddPumpkins(builder);
    AddGraves(builder);
    AddFires(builder);
    AddRopes(builder);
    AddRaven(builder);
    AddPlaces(builder);
}

const std::string kNightValues = "Ambient.r 0.3\n"
                                 "Ambient.g 0.3\n"
                                 "Ambient.b 0.42\n"
                                 "Fog.ColorR 0.03\n"
                                 "Fog.ColorG 0.05\n"
                                 "Fog.ColorB 0.12\n"
                                 "Light.Color.R 0.15\n"
                                 "Light.Color.G 0.17\n"
                                 "Light.Color.B 0.3\n"
                                 "Light.Lamp.Range 1400\n"
                                 "Light.Lamp.AttenConst 1\n"
                                 "Light.Lamp.AttenLinear 0.0005\n"
                                 "Light.Lamp.AttenQuad 0\n"
                                 "Light.Lamp.Color.R 1\n"
                                 "Light.Lamp.Color.G 0.72\n"
                                 "Light.Lamp.Color.B 0.4\n"
                                 "RopeRotation.Frequency 0.6\n"
                                 "RopeRotation.Strength 0.25\n"
                                 "RavenAnimation.WaitFrom 1\n"
                                 "RavenAnimation.WaitTo 4\n"
                                 "Glow.Width 256\n"
                                 "Glow.Height 256\n"
                                 "Glow.BlurSize 128\n"
                                 "Glow.TotalBlur 4\n"
                                 "Glow.NumAdds 2\n"
                                 "Sounds.Dogs.MinDist 300\n"
                                 "Sounds.Dogs.MaxDist 6000\n"
                                 "Sounds.Dogs.MinTime 6\n"
                                 "Sounds.Dogs.MaxTime 15\n"
                                 "Sounds.Dogs.NumSimultaneousSounds 1\n"
                                 "Sounds.Birds.MinDist 200\n"
                                 "Sounds.Birds.MaxDist 4000\n"
                                 "Sounds.Birds.MinLoop 1\n"
                                 "Sounds.Birds.MaxLoop 3\n"
                                 "Sounds.Birds.MinTime 4\n"
                                 "Sounds.Birds.MaxTime 10\n"
                                 "Sounds.Birds.NumSimultaneousSounds 2\n"
                                 "Sounds.RavenMinDist 400\n"
                                 "Sounds.RavenMaxDist 6000\n";

// A flame frame: a tongue whose tip sways and whose body breathes from frame to frame.
Rgba FlamePixel(int frame, float u, float v)
{
    const float t = static_cast<float>(frame) / static_cast<float>(kFlameFrames) * 2.0f * kPi;
    const float up = 1.0f - v;
    const float sway = 0.1f * std::sin(t + up * 3.0f) * up;
    const float width = (0.32f + 0.06f * std::sin(t * 2.0f + 1.0f)) * std::sqrt(std::max(0.0f, 1.0f - up)) *
                        std::min(1.0f, up * 5.0f + 0.4f);
    const float across = std::fabs(u - 0.5f - sway) / std::max(width, 0.01f);
    const float heat = std::clamp(1.0f - across, 0.0f, 1.0f) * std::clamp(1.15f - up, 0.0f, 1.0f);
    return Rgba{std::min(1.0f, heat * 1.4f), heat * heat * 0.85f, heat * heat * heat * 0.3f, std::min(1.0f, heat * 1.5f)};
}

// What the night changes of the harbour village's pictures (the sky, the
// moon in the sun's place, the hills' sky) and what Ghastleigh adds.
bool WritePictures(const std::string& folder)
{
    bool ok = true;
    for (int frame = 0; frame < kFlameFrames && ok; ++frame)
        ok = Picture(folder + Numbered("/flame_%d.png", frame), 32, 64,
                     [frame](float u, float v) { return FlamePixel(frame, u, v); });
    const auto star = [](float u, float v) {
        const float g = Grain(std::floor(u * 128.0f), std::floor(v * 128.0f));
        return g > 0.985f ? Rgba{0.9f, 0.9f, 1.0f, 1} : kNightSky;
    };
    ok = ok && Picture(folder + "/night_sky.png", 128, 128, star) && Plain(folder + "/sky.png", kNightSky);
    ok = ok && Picture(folder + "/sun.png", 64, 64, [](float u, float v) {
        const float du = (u - 0.5f) * 2.0f;
        const float dv = (v - 0.5f) * 2.0f;
        const float r = std::sqrt(du * du + dv * dv);
        // The disc of the moon with darker seas, in a faint halo.
        const float sea = Grain(std::floor(u * 6.0f), std::floor(v * 6.0f)) > 0.6f ? 0.8f : 1.0f;
        return r < 0.45f ? Rgba{0.9f * sea, 0.92f * sea, 0.85f * sea, 1}
                         : Rgba{0.5f, 0.55f, 0.7f, std::max(0.0f, 0.6f - r) * 0.8f};
    });
    ok = ok && Plain(folder + "/glint.png", {0.6f, 0.65f, 0.8f, 0.25f});
    // The hills' sky shows the night sky once the ambient light has darkened it.
    ok = ok && Picture(folder + "/hills.png", 128, 64, [](float u, float v) {
        const float ridge = 0.45f + 0.15f * std::sin(u * 9.0f) + 0.08f * std::sin(u * 23.0f + 1.0f);
        return v > ridge && v < 0.9f ? Rgba{0.2f, 0.28f, 0.22f, 1}
                                     : Rgba{kNightSky[0] / kAmbient[0], kNightSky[1] / kAmbient[1],
                                            kNightSky[2] / kAmbient[2], 1};
    });
    ok = ok && Picture(folder + "/lamp_pool.png", 64, 64, [](float u, float v) {
        const float du = (u - 0.5f) * 2.0f;
        const float dv = (v - 0.5f) * 2.0f;
        const float a = std::max(0.0f, 1.0f - std::sqrt(du * du + dv * dv));
        return Rgba{1.0f, 0.75f, 0.4f, a * a * 0.55f};
    });
    // Orange ribs with a carved face all round, lit from within.
    ok = ok && Picture(folder + "/pumpkin.png", 64, 32, [](float u, float v) {
        const float face = std::fmod(u * 4.0f, 1.0f);
        const bool eye = v > 0.35f && v < 0.5f && (std::fabs(face - 0.3f) < 0.08f || std::fabs(face - 0.7f) < 0.08f);
        const bool mouth = v > 0.6f && v < 0.7f && std::fabs(face - 0.5f) < 0.25f;
        if (eye || mouth)
            return Rgba{1.0f, 0.9f, 0.3f, 1};
        const float rib = 0.8f + 0.2f * std::cos(u * 2.0f * kPi * 8.0f);
        return Rgba{0.95f * rib, 0.45f * rib, 0.05f, 1};
    });
    ok = ok && Picture(folder + "/raven.png", 16, 16, [](float u, float v) {
        return Rgba{0.06f, 0.06f, 0.08f + 0.08f * Grain(std::floor(u * 16.0f), std::floor(v * 16.0f)), 1};
    });
    ok = ok && Plain(folder + "/rope.png", {0.75f, 0.65f, 0.45f, 1});
    ok = ok && Picture(folder + "/timber.png", 32, 32, [](float u, float v) {
        const float g = 0.35f + 0.1f * std::sin(u * 40.0f + 3.0f * Grain(0, std::floor(v * 8.0f)));
        return Rgba{g, g * 0.75f, g * 0.5f, 1};
    });
    ok = ok && Picture(folder + "/gravestone.png", 32, 32, [](float u, float v) {
        const float g = 0.5f + 0.25f * (Grain(std::floor(u * 32.0f), std::floor(v * 32.0f)) - 0.5f);
        return Rgba{g, g, g * 1.05f, 1};
    });
    ok = ok && Picture(folder + "/autumn_leaves.png", 32, 32, [](float u, float v) {
        const float g = Grain(std::floor(u * 16.0f), std::floor(v * 16.0f));
        return Rgba{0.6f + 0.3f * g, 0.25f + 0.25f * g, 0.05f, 1};
    });
    return ok;
}

bool WriteSounds(const std::string& folder)
{
    return KitSounds::Write(folder, {{"dogs_1.ogg", KitSound::Dog, 0.8},
                                     {"dogs_3.ogg", KitSound::Dog, 0.8},
                                     {"birds_01.ogg", KitSound::Bird, 0.6, 1},
                                     {"crow.ogg", KitSound::Raven, 0.8}});
}
}

namespace GhastleighKit
{
const std::string& Values()
{
    static const std::string values = HathercombeKit::Values() + kNightValues;
    return values;
}

bool Write(const std::string& folder)
{
    HathercombeKit::Extras extras;
    extras.scene = AddHaunting;
    // The village first; then the night's values, sky, glow list and pictures over the harbour's.
    return HathercombeKit::WriteVillage(folder, "ghastleigh.SSS", extras) &&
           KitText::WriteText(folder + "/values.txt", Values()) &&
           SnowKitPieces::WriteNightSky(folder + "/Skybox2048.SSS", "Night sky 01", "night_sky.png", 40000.0f) &&
           KitText::WriteText(folder + "/glow_objects.txt",
                              "Street_lamp0[12]_glass\nLighthouse_lamp01\nLantern_glass.*\nPumpkin.*\nbb_Flame.*\n") &&
           WritePictures(folder + "/Textures") && WriteSounds(folder);
}
}

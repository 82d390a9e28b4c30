#include "CrowmantleKit.h"

#include "HaymarrowKit.h"
#include "RuddermoorKit.h"
#include "VillageFeatures.h"
#include "VillagePictures.h"
#include "WatermillPieces.h"

#include <HauntedFigures.h>
#include <ImageFiles.h>
#include <KitText.h>
#include <QuadMesh.h>
#include <QuadPieces.h>
#include <RigFigure.h>
#include <SceneFileBuilder.h>
#include <SnowKitPieces.h>
#include <KitSounds.h>
#include <StarCatalogueWriter.h>
#include <StarTextureWriter.h>
#include <WoodlandPictures.h>
#include <TownKitParts.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
using F = SceneFileBuilder;
using KitText::Numbered;
using KitText::WriteText;
using SnowKitPieces::Picture;
using SnowKitPieces::Rgba;
using namespace CrowmantleKit;
namespace Figures = HauntedFigures;

constexpr float kPi = 3.14159265f;
// Night: the unlit pictures in the moon's dim blue.
constexpr Rgba kMoonlight = {0.3f, 0.33f, 0.5f, 1.0f};
constexpr int kFlameFrames = 4;
// The sky dome's radius; the moon stands just inside it.
constexpr float kSkyRadius = 30000.0f;

// A head bone's frame at a place: its look axis (the scene turns it to the
// camera) along the face, towards the cameras (-y).
F::Matrix SkullFrame(const Vec& at)
{
    // Look axis z, side axis x level.
    return {1, 0, 0, 0, 0, 0, 1, 0, 0, -1, 0, 0, at[0], at[1], at[2], 1};
}

F::Matrix WitchHeadFrame(const Vec& at)
{
    // Look axis x; z, whose opposite the scene keeps level, along -x.
    return {0, -1, 0, 0, 0, 0, 1, 0, -1, 0, 0, 0, at[0], at[1], at[2], 1};
}

std::vector<std::string> FlameFrames()
{
    std::vector<std::string> frames;
    for (int frame = 0; frame < kFlameFrames; ++frame)
        frames.push_back(Numbered("flame_%d.png", frame));
    return frames;
}

// The night sky, drawn in the sky's queue without fog or depth: the
// gradient is a dome whose picture fades from clear overhead (the stars show
// through) to the glow over the hills; the moon adds its disc over whatever
// lies behind it. The scene file names a material's texture slots, not its
// blending: the scene takes these two from the kit's script, which it reads
// before it would make them plain textured ones.
std::string SkyMaterial(const std::string& name, const std::string& blending, const std::string& texture)
{
    return "material \"" + name + "\"\n"
           "{\n"
           "    technique\n"
           "    {\n"
           "        pass\n"
           "        {\n"
           "            lighting off\n"
           "            scene_blend " + blending + "\n"
           "            depth_write off\n"
           "            cull_hardware none\n"
           "            fog_override true\n"
           "            vertex_program_ref SceneTemplates/DiffuseVertexProgram {}\n"
           "            fragment_program_ref SceneTemplates/DiffuseFragmentProgram {}\n"
           "            texture_unit Diffuse\n"
           "            {\n"
           "                texture " + texture + "\n"
           "                tex_address_mode clamp\n"
           "            }\n"
           "        }\n"
           "    }\n"
           "}\n";
}

std::string SkyMaterials()
{
    return SkyMaterial("Sky gradient 01", "alpha_blend", "sky_gradient.png") +
           SkyMaterial("Moon 01", "one one_minus_src_colour", "moon.png");
}

void AddMaterials(F& builder)
{
    builder.AddMaterial("Sky gradient 01", {{"Diffuse", {"sky_gradient.png"}}});
    builder.AddMaterial("Moon 01", {{"Diffuse", {"moon.png"}}});
    builder.AddMaterial("Hills 01", {{"Diffuse", {"hills.png"}}});
    builder.AddMaterial("Forest 01", {{"DiffuseAlpha", {"forest.png"}}});
    builder.AddMaterial("Tombstone 01", {{"Diffuse", {"tombstone.png"}}});
    builder.AddMaterial("Earth 01", {{"Diffuse", {"earth.png"}}});
    builder.AddMaterial("Witch 01", {{"Diffuse", {"witch.png"}}});
    builder.AddMaterial("Witch 02", {{"Diffuse", {"witch_green.png"}}});
    builder.AddMaterial("Imp 01", {{"Diffuse", {"imp.png"}}});
    builder.AddMaterial("Bone 01", {{"Diffuse", {"bone.png"}}});
    builder.AddMaterial("Bone 02", {{"Diffuse", {"bone.png"}}});
    builder.AddMaterial("Bone 03", {{"Diffuse", {"bone.png"}}});
    builder.AddMaterial("Bone 04", {{"Diffuse", {"bone.png"}}});
    builder.AddMaterial("Spider 01", {{"Diffuse", {"spider.png"}}});
    builder.AddMaterial("Web 01", {{"DiffuseAlpha", {"web.png"}}});
    builder.AddMaterial("Cook 01", {{"Diffuse", {"apron.png"}}});
    builder.AddMaterial("Skin 01", {{"Diffuse", {"skin.png"}}});
    builder.AddMaterial("Iron 01", {{"Diffuse", {"iron.png"}}});
    builder.AddMaterial("Brew 01", {{"Diffuse", {"brew.png"}}});
    builder.AddMaterial("Post 01", {{"Diffuse", {"iron.png"}}});
    builder.AddMaterial("Flame 01", {{"DiffuseAlpha", FlameFrames()}});
    builder.AddMaterial("Fire 01", {{"DiffuseAlpha", FlameFrames()}});
    builder.AddMaterial("Halo 01", {{"DiffuseAlpha", {"halo.png"}}});
}

// The gradient's dome over everything, the moon low in the east, and the
// hills and woods around the valley, drawn with the sky.
void AddSky(F& builder)
{
    QuadMesh dome;
    dome.AddSphere(kSkyRadius, 8, 16);
    dome.AddTo(builder, "Skygradient01", "Sky gradient 01", F::Translation(0, 0, 0));
    // The moon's card faces the cameras from the north-east sky.
    QuadMesh moon;
    moon.AddQuad({0, 0, 0}, {1400, 0, 0}, {0, 0, 1400});
    moon.AddTo(builder, "Moon_01", "Moon 01", F::Translation(6000, kSkyRadius * 0.85f, 7500));
    QuadMesh hills;
    QuadMesh forest;
    const int pieces = 12;
    for (int i = 0; i < pieces; ++i)
    {
        const float angle = 2.0f * kPi * static_cast<float>(i) / pieces;
        const float next = 2.0f * kPi * static_cast<float>(i + 1) / pieces;
        const float r = kSkyRadius * 0.7f;
        const Vec a = {r * std::cos(angle), r * std::sin(angle), 0};
        const Vec b = {r * std::cos(next), r * std::sin(next), 0};
        const Vec centre = {(a[0] + b[0]) / 2, (a[1] + b[1]) / 2, 0};
        const Vec half = {(b[0] - a[0]) / 2, (b[1] - a[1]) / 2, 0};
        const float height = 2200.0f + 1200.0f * std::sin(3.0f * angle);
        hills.AddQuad({centre[0], centre[1], height / 2}, half, {0, 0, height / 2});
        const float inner = 0.92f;
        forest.AddQuad({centre[0] * inner, centre[1] * inner, 900}, {half[0] * inner, half[1] * inner, 0}, {0, 0, 900});
    }
    hills.AddTo(builder, "Hills_far01", "Hills 01", F::Identity());
    forest.AddTo(builder, "Forest_far01", "Forest 01", F::Identity());
}

// The graveyard west of the meadow: its stones in one mesh, the earth under
// them, and four skeletons. Skeletons 1-3 sway and nod on rigs named
// "<name>_metarig" whose head is "<name>_metarig#spine.004"; the fourth's rig
// has another name, so it neither moves nor turns.
void AddGraveyard(F& builder)
{
    QuadMesh stones;
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < 5; ++i)
        {
            const float x = -3500.0f + 260.0f * static_cast<float>(i) + 60.0f * static_cast<float>(row);
            const float y = 100.0f + 300.0f * static_cast<float>(row);
            stones.AddBox({x, y, 70}, {45, 10, 70});
            stones.AddBox({x, y, 140}, {30, 10, 14});
        }
    stones.AddTo(builder, "Tombstones01", "Tombstone 01", F::Identity());
    QuadPieces::Sheet(builder, "Graveyard_earth01", "Earth 01", {-2900, 0, 2}, 900, 600);
    builder.AddNode("Graveyard", "", F::Identity());
    for (int n = 1; n <= static_cast<int>(kSkeletons.size()); ++n)
    {
        const Vec& at = kSkeletons[n - 1];
        const std::string name = Numbered("Skeleton%02d", n);
        const std::string rig = n < 4 ? name + "_metarig" : name + "_rig";
        RigFigure figure(builder);
        figure.Bone(rig, "Graveyard", F::Translation(at[0], at[1], at[2]));
        figure.Bone(rig + "#spine.004", rig, SkullFrame({0, 0, 170}));
        // A slow sway and a nod over 60 frames, each skeleton its own way.
        const float lean = 0.08f + 0.03f * static_cast<float>(n);
        for (int frame : {0, 20, 40, 60})
        {
            const float phase = static_cast<float>(frame) / 60.0f * 2.0f * kPi;
            figure.Key(rig, frame, Figures::Turned(lean * std::sin(phase), 0.5f * lean * std::sin(2 * phase), at));
            figure.Key(rig + "#spine.004", frame, SkullFrame({0, 0, 170}));
        }
        Figures::SkeletonParts(figure, 0, 1);
        figure.Mesh(name, "Graveyard", Numbered("Bone %02d", n));
    }
}

// A witch or an imp at the cauldron, stirring over 0..60 on her root;
// her head bone's name is the one the scene turns to the camera.
void AddWitch(F& builder, const std::string& name, const std::string& dummy, const std::string& head, const Vec& at,
              bool imp, float s, const std::string& material)
{
    builder.AddNode(dummy, "", F::Identity());
    // The root is a plain node that the script sways; the skin's bones and
    // the mesh hang below it, so that hiding the root hides the whole figure
    // and the mesh follows it without the sway counted twice.
    const std::string root = name + "_Bip01";
    ScenePack::ObjectProperties& keys = *builder.AddNode(root, dummy, F::Translation(at[0], at[1], at[2])).mutable_object();
    keys.clear_matrixframe();
    for (int frame : {0, 30, 60})
        F::AddFrame(keys, RigFigure::Ms(frame), Figures::Turned(0.0f, frame == 30 ? 0.15f : 0.0f, at));
    keys.set_animtimestart(0);
    keys.set_animtimeend(RigFigure::Ms(60));
    RigFigure figure(builder);
    const std::string pelvis = root + " Pelvis";
    figure.Bone(pelvis, root);
    figure.Bone(head, pelvis, WitchHeadFrame({0, 0, 100 * s}));
    figure.Key(head, 0, WitchHeadFrame({0, 0, 100 * s}));
    figure.Key(head, 60, WitchHeadFrame({0, 0, 100 * s}));
    if (imp)
        Figures::ImpParts(figure, s, 0, 1);
    else
        Figures::WitchParts(figure, s, 0, 1);
    figure.Mesh(name, root, material);
}

// The cauldron on its legs with the brew inside, the fire under it and the
// steam dummy on its rim.
void AddCauldron(F& builder)
{
    const Vec& c = kCauldron;
    QuadMesh pot;
    pot.AddSphere(70.0f, 6, 12);
    pot.AddTo(builder, "Cauldron01", "Iron 01", F::Translation(c[0], c[1], 90));
    for (float side : {-1.0f, 1.0f})
        QuadPieces::Box(builder, side < 0 ? "Cauldron_leg01" : "Cauldron_leg02", "Iron 01", {c[0] + side * 50, c[1], 30},
                        {5, 5, 30});
    builder.AddNode("Dummy_cauldron01", "", F::Translation(c[0], c[1], 150));
    QuadMesh brew;
    brew.AddQuad({0, 0, 0}, {58, 0, 0}, {0, 58, 0});
    brew.AddTo(builder, "Liquid_cauldron01", "Brew 01", F::Translation(c[0], c[1], 140));
    QuadPieces::BillboardCard(builder, "bb_Brazier_flame01", "Fire 01", {c[0], c[1] - 75, 40}, 60, 45);
}

// The cook beside the cauldron: apron, arms, head and tall hat on "Cook01".
void AddCook(F& builder)
{
    builder.AddNode("Cook01", "", F::Translation(kCauldron[0] + 260, kCauldron[1] + 40, 0));
    QuadPieces::Box(builder, "Cook01_body", "Cook 01", {0, 0, 70}, {38, 28, 70}, "Cook01");
    QuadPieces::Box(builder, "Cook01_arms", "Cook 01", {0, -10, 110}, {55, 8, 8}, "Cook01");
    QuadPieces::Ball(builder, "Cook01_head", "Skin 01", {0, 0, 165}, 24, "Cook01");
    QuadPieces::Box(builder, "Cook01_hat", "Cook 01", {0, 0, 215}, {20, 20, 28}, "Cook01");
}

// A spider hanging in its web on a hub bone "SpiderNN_armature#SpiderNNHub".
void AddSpider(F& builder, int n, const Vec& at, float r)
{
    const std::string name = Numbered("Spider%02d", n);
    const std::string armature = name + "_armature";
    builder.AddNode(armature, "", F::Translation(at[0], at[1], at[2]));
    RigFigure figure(builder);
    const std::string hub = armature + "#" + name + "Hub";
    figure.Bone(hub, armature);
    for (int frame : {0, 35, 70, 120})
        figure.Key(hub, frame, F::Translation(0, 0, frame == 35 ? -120.0f : (frame == 70 ? 60.0f : 0.0f)));
    Figures::SpiderParts(figure, r, 0);
    figure.Mesh(name, armature, "Spider 01");
    QuadMesh web;
    web.AddQuad({0, 4, 0}, {r * 6, 0, 0}, {0, 0, r * 6});
    web.AddTo(builder, Numbered("Web%02d", n), "Web 01", F::Translation(at[0], at[1], at[2]));
}

// A lantern post by the path: the candle's flame and its halo.
void AddLantern(F& builder, const Vec& at)
{
    QuadPieces::Box(builder, "Lantern_post01", "Post 01", {at[0], at[1], 150}, {8, 8, 150});
    QuadPieces::Box(builder, "Lantern01", "Post 01", {at[0], at[1], 320}, {20, 20, 24});
    QuadPieces::BillboardCard(builder, "bb_Candle_flame01", "Flame 01", {at[0], at[1] - 22, 318}, 10, 18);
    QuadPieces::BillboardCard(builder, "bb2_Lamp_Halo01", "Halo 01", {at[0], at[1] - 26, 320}, 160, 160);
}

void AddPlaces(F& builder)
{
    const struct
    {
        const char* name;
        Vec at;
    } places[] = {{"Dummy_sound_river01", {-1150, 2150, 0}},     {"Dummy_sound_river03", {5000, 1500, 0}},
                  {"Dummy_sound_waterfall01", {1900, 2400, 100}}, {"Dummy_sound_woodpecker01", {-3800, -300, 600}},
                  {"Dummy_sound_birds01", {1200, 7200, 1000}},   {"Dummy_sound_frogs01", {2500, 1200, 0}},
                  {"Dummy_sound_ravens01", {-2900, 300, 600}},   {"Dummy_sound_ravens02", {-3800, 4800, 900}},
                  {"Dummy_sound_owl01", {5600, 4200, 900}},      {"Dummy_sound_owl02", {-4200, -1500, 800}},
                  {"Dummy_sound_wolf01", {9000, 12000, 600}},    {"Dummy_sound_wolf02", {-12000, 9000, 600}},
                  {"Dummy_Firefly01", {1800, 900, 120}},         {"Dummy_Firefly02", {-1800, -600, 150}}};
    for (const auto& place : places)
        builder.AddNode(place.name, "", F::Translation(place.at[0], place.at[1], place.at[2]));
}

void AddCamerasAndLight(F& builder)
{
    const F::Matrix lens = F::Perspective(0.8f, 16.0f / 9.0f, 20.0f, 60000.0f);
    builder.AddCamera(kMillCamera, "", F::LookingAt(kMillEye, kMillTarget), lens);
    builder.AddCamera(kGraveCamera, "", F::LookingAt({-2600, -1500, 300}, {-2900, -150, 150}), lens);
    builder.AddCamera("Camera3_12", "", F::LookingAt({1300, -2300, 400}, {600, -900, 120}), lens);
    builder.AddCamera("Cam_shadow01", "", F::LookingAt({-600, -2600, 3600}, {-200, -900, 0}),
                      F::Perspective(1.0f, 1.4f, 100.0f, 20000.0f));
    ScenePack::Light& moon = builder.AddLight("Omni01", "", ScenePack::Light::POINT, F::Translation(6000, 25000, 7500));
    moon.mutable_diffuse()->set_r(0.5f);
    moon.mutable_diffuse()->set_g(0.55f);
    moon.mutable_diffuse()->set_b(0.8f);
    moon.set_range(80000.0f);
    moon.set_attenconst(1.0f);
}

bool WriteScene(const std::string& path)
{
    F builder;
    WatermillPieces::AddWatermill(builder);
    AddMaterials(builder);
    AddSky(builder);
    AddGraveyard(builder);
    AddWitch(builder, "Unit_witch01", "Unit_witch01_Dummy01", "Unit_witch01_Bip01#Unit_witch01_Bip01 Head",
             {kCauldron[0] - 110, kCauldron[1] + 40, 0}, false, 1.6f, "Witch 01");
    AddWitch(builder, "Unit_witch02", "Unit_witch02_Dummy01", "Unit_witch02_Bip01#Unit_witch02_Bip01 Head",
             {kCauldron[0] + 60, kCauldron[1] + 130, 0}, false, 1.3f, "Witch 02");
    AddWitch(builder, "Unit_imp01", "Unit_imp01_Dummy01", "Unit_imp01_Bip01 Head",
             {kCauldron[0] - 200, kCauldron[1] - 80, 0}, true, 1.2f, "Imp 01");
    AddCauldron(builder);
    AddCook(builder);
    AddSpider(builder, 1, {-1500, -400, 380}, 26);
    AddSpider(builder, 2, {-600, -500, 320}, 22);
    AddLantern(builder, {-700, -700, 0});
    AddPlaces(builder);
    AddCamerasAndLight(builder);
    return builder.Write(path);
}

bool WriteBat(const std::string& path)
{
    F builder;
    builder.AddMaterial("Bat 01", {{"Diffuse", {"bat.png"}}});
    VillageFeatures::AddBat(builder);
    return builder.Write(path);
}

// The witch stirs and the imp dances; the first spider climbs its thread,
// the second has no block and hangs still.
const char* const kUnitAnimations = "[Unit_witch01_Bip01]\n"
                                    "stir:\n"
                                    "animation 0, 60\n"
                                    "wait 1, 2\n"
                                    "goto stir:\n"
                                    "[Unit_witch02_Bip01]\n"
                                    "brew:\n"
                                    "animation 0, 60, 0.7\n"
                                    "wait 2, 3\n"
                                    "goto brew:\n"
                                    "[Unit_imp01_Bip01]\n"
                                    "dance:\n"
                                    "animation 0, 30, 2\n"
                                    "wait 1, 2\n"
                                    "goto dance:\n"
                                    "[Spider01_armature#Spider01Hub]\n"
                                    "climb:\n"
                                    "animation 0, 120\n"
                                    "wait 1, 3\n"
                                    "goto climb:\n";

const char* const kValues = "Ambient.r 0.2\n"
                            "Ambient.g 0.22\n"
                            "Ambient.b 0.35\n"
                            "Light.Range 80000\n"
                            "Light.AttenConst 1\n"
                            "CameraSelector.InitialCameraGroup 1\n"
                            "Fog.Mode 1\n"
                            "Fog.Density 0.00004\n"
                            "Fog.Color.R 0.05\n"
                            "Fog.Color.G 0.06\n"
                            "Fog.Color.B 0.12\n"
                            "Wheel.RotationPeriod -10\n"
                            "Boat.NoiseRotation.Frequency.x 0.15\n"
                            "Boat.NoiseRotation.Strength.x 0.04\n"
                            "Boat.NoiseTranslation.Frequency.z 0.3\n"
                            "Boat.NoiseTranslation.Strength.z 6\n"
                            "Units.People.Speeds.Peasant_woman01 80\n"
                            "Units.People.OrigSpeeds.Peasant_woman01 100\n"
                            "Water.ReflectionTexture.Hi.Width 512\n"
                            "Water.RefractionTexture.Hi.Width 512\n"
                            "Water.DepthTexture.Hi.Width 256\n"
                            "Water.Reflection.Color.R 0.35\n"
                            "Water.Reflection.Color.G 0.4\n"
                            "Water.Reflection.Color.B 0.6\n"
                            "Water.Reflection.FresnelPow 3\n"
                            "Water.Refraction.ShadeColor.R 0.2\n"
                            "Water.Refraction.ShadeColor.G 0.25\n"
                            "Water.Refraction.ShadeColor.B 0.35\n"
                            "Water.Refraction.FogColor.R 0.04\n"
                            "Water.Refraction.FogColor.G 0.06\n"
                            "Water.Refraction.FogColor.B 0.12\n"
                            "Water.Refraction.Attenuation 0.15\n"
                            "Water_middle.RefractIntensity 0.2\n"
                            "Water_middle.FresnelPow 2\n"
                            "Water_middle.MinReflect 0.3\n"
                            "Water_middle.ReflectFactor 0.6\n"
                            "Water_middle.FoamSpeed 0.8\n"
                            "Water_middle.BumpSpeed 0.8\n"
                            "Water_middle.BumpStrength 0.4\n"
                            "Waterfall.RefractIntensity 1.2\n"
                            "Waterfall.FresnelPow 2\n"
                            "Waterfall.MinReflect 0.3\n"
                            "Waterfall.ReflectFactor 0.6\n"
                            "Waterfall.FoamSpeed 1\n"
                            "Waterfall.FoamScale 2\n"
                            "Waterfall.BumpSpeed 0.8\n"
                            "Waterfall.BumpStrength 0.8\n"
                            "Fish.DiffuseColor.r 0.45\n"
                            "Fish.DiffuseColor.g 0.5\n"
                            "Fish.DiffuseColor.b 0.6\n"
                            "Fireflies.GroupSizes.Dummy_Firefly01.x 1600\n"
                            "Fireflies.GroupSizes.Dummy_Firefly01.y 1200\n"
                            "Fireflies.GroupSizes.Dummy_Firefly01.z 300\n"
                            "Boids.AreaPosition.x -1000\n"
                            "Boids.AreaPosition.y 1200\n"
                            "Boids.AreaPosition.z 1400\n"
                            "Boids.AreaDimension.x 3000\n"
                            "Boids.AreaDimension.y 1400\n"
                            "Boids.AreaDimension.z 500\n"
                            "Boids.NumBoids_5 8\n"
                            "Boids.SetToAll.CenterOfMassFactor 0.5\n"
                            "Boids.SetToAll.FlockSpeedFactor 1\n"
                            "Boids.SetToAll.CollisionFactor 1\n"
                            "Boids.SetToAll.CollisionCheckRadius 80\n"
                            "Boids.SetToAll.AreaDimensionsFactor 2\n"
                            "Boids.SetToAll.Speed 400\n"
                            "SkeletonHeads.CameraDistance 2500\n"
                            "WitchHeads.CameraDistance 2500\n"
                            "Sounds.River1.MinDistance 600\n"
                            "Sounds.River1.MaxDistance 500\n"
                            "Sounds.River3.MinDistance 600\n"
                            "Sounds.Waterfall.MinDistance 800\n"
                            "Sounds.Tombstones.MinDistance 600\n"
                            "Sounds.Frogs.MinDistance 500\n"
                            "Sounds.Cauldron.MinDistance 300\n"
                            "Sounds.Torch.MinDistance 200\n"
                            "Sounds.Skeleton.MinDistance 400\n"
                            "Sounds.Raven.MinDistance 800\n"
                            "Sounds.Raven.MinTime 8\n"
                            "Sounds.Raven.MaxTime 20\n"
                            "Sounds.Raven.NumSimultaneousSounds 1\n"
                            "Sounds.Raven.MaxLoopRange 2\n"
                            "Sounds.Owl.MinDistance 800\n"
                            "Sounds.Owl.MinTime 10\n"
                            "Sounds.Owl.MaxTime 25\n"
                            "Sounds.Owl.NumSimultaneousSounds 1\n"
                            "Sounds.Owl.MaxLoopRange 2\n"
                            "Sounds.Wolf.MinDistance 3000\n"
                            "Sounds.Wolf.MinTime 20\n"
                            "Sounds.Wolf.MaxTime 40\n"
                            "Sounds.Wolf.NumSimultaneousSounds 1\n"
                            "Sounds.Wolf.MaxLoopRange 3\n"
                            "Sounds.RolloffFactor 1\n";

bool WritePictures(const std::string& folder)
{
    const auto grain = [](float base, float u, float v, float amount) {
        return base + amount * (SnowKitPieces::Grain(u, v) - 0.5f);
    };
    // Deep blue overhead, a violet glow low over the hills; clear at the top so the stars show.
    bool ok = Picture(folder + "/sky_gradient.png", 8, 64, [](float, float v) {
        const float low = std::clamp((v - 0.35f) / 0.15f, 0.0f, 1.0f);
        return Rgba{0.08f + 0.18f * low, 0.06f + 0.08f * low, 0.2f + 0.12f * low, 0.15f + 0.85f * low};
    });
    ok = ok && Picture(folder + "/moon.png", 64, 64, [](float u, float v) {
        const float du = u - 0.5f, dv = v - 0.5f;
        const float d = std::sqrt(du * du + dv * dv);
        const float disc = d < 0.3f ? 1.0f : 0.0f;
        const float glow = std::max(0.0f, 0.5f - d) * 0.8f;
        const float craters = 0.85f + 0.15f * std::sin(40.0f * u) * std::sin(37.0f * v);
        const float l = disc * craters + glow;
        return Rgba{l * 0.95f, l * 0.95f, l * 0.85f, 1};
    });
    ok = ok && VillagePictures::Plain(folder + "/hills.png", {0.03f, 0.04f, 0.08f, 1});
    ok = ok && Picture(folder + "/forest.png", 64, 32, [](float u, float v) {
        // Ragged fir tops: dark below a jagged line.
        const float tops = 0.55f + 0.3f * std::fabs(std::sin(24.0f * kPi * u));
        return Rgba{0.02f, 0.05f, 0.05f, v < tops ? 1.0f : 0.0f};
    });
    ok = ok && Picture(folder + "/tombstone.png", 16, 16, [&](float u, float v) {
        const float g = grain(0.3f, u, v, 0.1f);
        return Rgba{g, g, g * 1.1f, 1};
    });
    ok = ok && VillagePictures::Plain(folder + "/earth.png", {0.08f, 0.07f, 0.07f, 1});
    ok = ok && VillagePictures::Plain(folder + "/witch.png", {0.12f, 0.06f, 0.18f, 1});
    ok = ok && VillagePictures::Plain(folder + "/witch_green.png", {0.08f, 0.2f, 0.1f, 1});
    ok = ok && VillagePictures::Plain(folder + "/imp.png", {0.45f, 0.12f, 0.08f, 1});
    ok = ok && VillagePictures::Plain(folder + "/bone.png", {0.82f, 0.8f, 0.7f, 1});
    ok = ok && VillagePictures::Plain(folder + "/spider.png", {0.05f, 0.04f, 0.04f, 1});
    ok = ok && Picture(folder + "/web.png", 64, 64, [](float u, float v) {
        const float du = u - 0.5f, dv = v - 0.5f;
        const float ring = std::fabs(std::sin(30.0f * std::sqrt(du * du + dv * dv)));
        const float spoke = std::fabs(std::sin(4.0f * std::atan2(dv, du)));
        const float a = (ring < 0.12f || spoke < 0.06f) ? 0.7f : 0.0f;
        return Rgba{0.8f, 0.8f, 0.85f, a};
    });
    ok = ok && VillagePictures::Plain(folder + "/apron.png", {0.75f, 0.75f, 0.72f, 1});
    ok = ok && VillagePictures::Plain(folder + "/skin.png", {0.55f, 0.42f, 0.36f, 1});
    ok = ok && VillagePictures::Plain(folder + "/iron.png", {0.1f, 0.1f, 0.11f, 1});
    ok = ok && Picture(folder + "/brew.png", 32, 32, [&](float u, float v) {
        return Rgba{0.2f, grain(0.7f, u, v, 0.3f), 0.15f, 1};
    });
    ok = ok && VillagePictures::Plain(folder + "/bat.png", {0.04f, 0.03f, 0.05f, 1});
    for (int frame = 0; frame < kFlameFrames; ++frame)
        ok = ok && WritePng(folder + "/" + Numbered("flame_%d.png", frame),
                            WoodlandPictures::Painted(32, 64, [frame](float u, float v) {
                                return WoodlandPictures::FlameFrame(frame, kFlameFrames, u, v);
                            }));
    return ok && WritePng(folder + "/halo.png", WoodlandPictures::Glow(64, 1.0f, 0.7f, 0.35f)) &&
           WriteTarga(folder + "/SteamParticle.tga", WoodlandPictures::GlowAtlas(64, 0.55f, 0.75f, 0.5f)) &&
           WriteTarga(folder + "/Firefly.tga", WoodlandPictures::Glow(16, 0.8f, 1.0f, 0.4f));
}

bool WriteSounds(const std::string& folder)
{
    std::vector<KitSoundFile> sounds = {
        {"music01.ogg", KitSound::MusicEerie, 8.0},       {"Ambient_01.ogg", KitSound::NightAir, 4.0},
        {"river_flow_mono.ogg", KitSound::River, 4.0},    {"Waterfall_Loop.ogg", KitSound::Waterfall, 4.0},
        {"woodpecker01.ogg", KitSound::Woodpecker, 0.5},  {"cuckoo01.ogg", KitSound::Cuckoo, 0.6},
        {"Graveyard_Wind.ogg", KitSound::Wind, 4.0},      {"FrogsLakeNight.ogg", KitSound::Frogs, 4.0},
        {"cauldron01.ogg", KitSound::Cauldron, 2.0},      {"torch01.ogg", KitSound::Torch, 2.0}};
    for (int i = 1; i <= 8; ++i)
        sounds.push_back({Numbered("skeleton%02d.ogg", i), KitSound::Moan, 1.0, i});
    for (int i = 1; i <= 6; ++i)
    {
        sounds.push_back({Numbered("Raven_%02d.ogg", i), KitSound::Raven, 0.8});
        sounds.push_back({Numbered("Owl_%d.ogg", i), KitSound::Owl, 1.6});
    }
    for (int i = 1; i <= 3; ++i)
        sounds.push_back({Numbered("Wolf_%02d.ogg", i), KitSound::WolfHowl, 2.5});
    return KitSounds::Write(folder, sounds);
}
}

namespace CrowmantleKit
{
const std::string& Values()
{
    // The watermill among the haymeadows' schools swim here too; the night's values win.
    static const std::string values = HaymarrowKit::SchoolValues() + kValues;
    return values;
}

bool Write(const std::string& folder)
{
    std::error_code error;
    std::filesystem::create_directories(folder + "/Textures", error);
    std::filesystem::create_directories(folder + "/Materials", error);
    return WriteScene(folder + "/Crowmantle.SSS") && WriteBat(folder + "/Bat01.SSS") &&
           HaymarrowKit::WriteFish(folder) && RuddermoorKit::WriteWalkers(folder) && RuddermoorKit::WriteWalkSurface(folder) &&
           WriteText(folder + "/values.txt", Values()) && WriteText(folder + "/Materials/Crowmantle.material", SkyMaterials()) &&
           StarCatalogueWriter::Write(folder + "/stars.bin", StarCatalogueWriter::SpreadStars(3000, -1.0f, 6.0f)) &&
           StarTextureWriter::Write(folder + "/Textures/Star01.dds") &&
           WriteText(folder + "/Backgrounds.txt", "Hills_.*\nForest_.*\n") &&
           WriteText(folder + "/UnitAnimations.txt", kUnitAnimations) &&
           WriteText(folder + "/shadowed.txt", "Ground01\nPath01\n") &&
           WriteText(folder + "/Underwater.txt", "Weir01\n") &&
           WriteText(folder + "/UnderwaterObjects_high.txt", "Pond_stone01\n") &&
           WriteText(folder + "/AbovewaterObjects_high.txt", "Mill01.*\nPlateau_.*\n") &&
           WriteText(folder + "/UnderwaterObjects_low.txt", "River_stone01\nUnderwater_low.*\n") &&
           WriteText(folder + "/AbovewaterObjects_low.txt", "Mill01.*\nMill_.*\nWheel.*\nWeir01\nBoat_.*\nPlateau_.*\n") &&
           WatermillPieces::WriteWaterPictures(folder, kMoonlight) && WriteSounds(folder) &&
           WatermillPieces::WriteMillTextures(folder + "/Textures", kMoonlight) && WritePictures(folder + "/Textures");
}
}

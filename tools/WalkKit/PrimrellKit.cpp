#include "PrimrellKit.h"

#include "WoodlandPictures.h"
#include "WoodlandPieces.h"
#include "WoodlandSounds.h"
#include "WoodlandUnits.h"

#include <KitText.h>
#include <QuadMesh.h>
#include <KitSounds.h>

#include <filesystem>

namespace
{
using F = SceneFileBuilder;
using KitText::Numbered;
namespace Pieces = WoodlandPieces;

const UnitMeadow kPrimrellKitMeadow = PrimrellKit::Meadow();
constexpr float kBirdX = -1000.0f;
constexpr float kBirdY = 200.0f;

// The waterfall drops from the rock wall at kFallY onto the stream's head.
constexpr float kPrimrellKitFallY = 2600.0f;
constexpr float kPrimrellKitFallTop = 900.0f;

void PrimrellKitAddMaterials(F& builder)
{
    Pieces::AddMaterials(builder);
    builder.AddMaterial("Spruce_needles 01", {{"DiffuseAlpha", {"bush.png"}}});
    // Blended and not a spruce: it keeps its blending.
    builder.AddMaterial("XSpruce 01", {{"DiffuseAlpha", {"bush.png"}}});
    builder.AddMaterial("Background_sky", {{"Diffuse", {"sky.png"}}});
    builder.AddMaterial("Rock 01", {{"Diffuse", {"path.png"}}});
    builder.AddMaterial("Waterfall 01", {{"Diffuse", {"water.png"}}, {"Bump", {"water.png"}}});
    builder.AddMaterial("Foam 01", {{"DiffuseAlpha", {"mist.png"}}});
    builder.AddMaterial("Underwater 01", {{"Diffuse", {"water.png"}}});
    builder.AddMaterial("Bullfinch wings 01", {{"Diffuse", {"bullfinch.png"}}});
}

// A spruce: a trunk "<name>" and three tiers of needles narrowing upwards.
void AddSpruce(F& builder, const std::string& name, float x, float y, float size, const std::string& needles)
{
    QuadMesh trunk;
    trunk.AddBox({0, 0, 250 * size}, {22 * size, 22 * size, 250 * size});
    trunk.AddTo(builder, name, "Bark 01", F::Translation(x, y, 0));
    const float tiers[3][2] = {{200, 260}, {420, 190}, {620, 110}};
    for (int i = 0; i < 3; ++i)
    {
        QuadMesh tier;
        tier.AddSphere(tiers[i][1] * size, 4, 8);
        F::Matrix at = F::Translation(0, 0, tiers[i][0] * size);
        at[10] = 0.7f;
        tier.AddTo(builder, Numbered((name + "_tier%d").c_str(), i + 1), needles, at, name);
    }
}

void PrimrellKitAddWaterfall(F& builder)
{
    QuadMesh wall;
    wall.AddBox({0, kPrimrellKitFallY + 300, kPrimrellKitFallTop * 0.5f}, {2400, 250, kPrimrellKitFallTop * 0.5f + 60});
    wall.AddTo(builder, "Rock_wall01", "Rock 01");
    // The falling water faces the walker (-y), the foam faces up.
    QuadMesh fall;
    fall.AddQuad({0, kPrimrellKitFallY, kPrimrellKitFallTop * 0.5f}, {260, 0, 0}, {0, 0, kPrimrellKitFallTop * 0.5f});
    fall.AddTo(builder, "Waterfall01", "Waterfall 01");
    QuadMesh foam;
    foam.AddQuad({0, kPrimrellKitFallY - 200, 12}, {420, 0, 0}, {0, 200, 0});
    foam.AddTo(builder, "WaterfallFoam01", "Foam 01");
    // Seen through the falling water: a stone in the pool and the sphere under the stream.
    QuadMesh stone;
    stone.AddBox({0, kPrimrellKitFallY + 20, 60}, {140, 40, 60});
    stone.AddTo(builder, "Stone_underwater01", "Rock 01");
    QuadMesh sphere;
    sphere.AddSphere(300, 4, 8);
    sphere.AddTo(builder, "Sphere_underwater01", "Underwater 01", F::Translation(0, 600, -200));
}
}

void PrimrellKit::AddStream(SceneFileBuilder& builder)
{
    PrimrellKitAddMaterials(builder);
    Pieces::AddGround(builder, "Ground01", "Grass 01", 12000.0f);
    Pieces::AddStrip(builder, "Stream01", "Water 01", {0, kPrimrellKitFallY - 150}, {250, 600}, 360);
    Pieces::AddStrip(builder, "Stream02", "Water 01", {250, 600}, {-300, -3200}, 320);
    Pieces::AddPanorama(builder, "Panorama01", 11000.0f, 2000.0f);
    // The sky behind the distant hills, facing the walker: beyond the panorama, so that the hills stand
    // before it, and wide and high enough to fill the camera's whole view above them.
    QuadMesh backdrop;
    backdrop.AddQuad({0, 11600, 4300}, {15000, 0, 0}, {0, 0, 4300});
    backdrop.AddTo(builder, "Background01", "Background_sky");
    PrimrellKitAddWaterfall(builder);

    const struct
    {
        float x, y, size;
    } spruces[] = {{-700, 1900, 1.2f}, {900, 1600, 1.0f}, {-1300, 600, 1.4f}, {1400, 300, 1.1f},
                   {-600, -600, 0.9f}, {2200, 2200, 1.5f}, {-2300, 2400, 1.6f}};
    for (int i = 0; i < 7; ++i)
        AddSpruce(builder, Numbered("Spruce%02d", i + 1), spruces[i].x, spruces[i].y, spruces[i].size,
                  "Spruce_needles 01");
    Pieces::AddBush(builder, "Bush01", 500, -300, 120);
    QuadMesh sapling;
    sapling.AddSphere(90, 3, 6);
    sapling.AddTo(builder, "Sapling01", "XSpruce 01", F::Translation(-350, -900, 60));

    // The bullfinches' perches on the second spruce, and the birds that sit there with the units off.
    builder.AddNode("Snegir_sit_Dummy01", "", F::Translation(PrimrellKit::kPerchX, PrimrellKit::kPerchY, PrimrellKit::kPerchZ));
    builder.AddNode("Snegir_sit_Dummy02", "",
                    F::Translation(PrimrellKit::kPerchX + 60, PrimrellKit::kPerchY - 40, PrimrellKit::kPerchZ + 40));
    Pieces::AddBullfinch(builder, "Snegir_big01", {PrimrellKit::kPerchX, PrimrellKit::kPerchY, PrimrellKit::kPerchZ});
    Pieces::AddBullfinch(builder, "Snegir_big02",
                         {PrimrellKit::kPerchX + 60, PrimrellKit::kPerchY - 40, PrimrellKit::kPerchZ + 40});
    for (int i = 0; i < 2; ++i)
    {
        QuadMesh wings;
        wings.AddBox({0, 0, 0}, {26, 6, 2});
        wings.AddTo(builder, Numbered("Snegir_big_wings%02d", i + 1), "Bullfinch wings 01",
                    F::Translation(PrimrellKit::kPerchX + 60.0f * i, PrimrellKit::kPerchY - 40.0f * i,
                                   PrimrellKit::kPerchZ + 8 + 40.0f * i));
    }
    Pieces::AddSquirrel(builder, "Squirrel01", {-1250, 650, 0});
    Pieces::AddDeer(builder, "Deer01", 1600, 2600, 2.4f);

    // The water is heard where it flows and falls.
    builder.AddNode("Dummy_sound_river01", "", F::Translation(200, 900, 20));
    builder.AddNode("Dummy_sound_river02", "", F::Translation(-100, -1800, 20));
    builder.AddNode("Dummy_sound_waterfall01", "", F::Translation(0, kPrimrellKitFallY, 300));
    builder.AddNode("Dummy_sound_woodpecker01", "Spruce03", F::Translation(0, -30, 300));
    builder.AddNode("Dummy_sound_birds01", "", F::Translation(-700, 1900, 600));

    Pieces::AddCamera(builder, "Camera01_s_01", {100, -2800, 260}, {0, 2400, 500});
    ScenePack::Light& sun = builder.AddLight("Omni01", "", ScenePack::Light::POINT, F::Translation(-2500, -4000, 7000));
    sun.mutable_diffuse()->set_r(1.0f);
    sun.mutable_diffuse()->set_g(0.96f);
    sun.mutable_diffuse()->set_b(0.88f);
    sun.set_range(40000.0f);
    sun.set_attenconst(1.0f);
}

namespace
{
bool WriteStream(const std::string& path)
{
    F builder;
    PrimrellKit::AddStream(builder);
    return builder.Write(path);
}

bool PrimrellKitWriteUnits(const std::string& path)
{
    F builder;
    builder.AddMaterial("Snegir 01", {{"Diffuse", {"bullfinch.png"}}});
    kPrimrellKitMeadow.AddTo(builder);
    ShapeMesh bird;
    bird.AddBox({0, 0, 22}, {16, 10, 10});
    bird.AddBox({18, 0, 34}, {8, 8, 8});
    bird.AddBox({-22, 0, 24}, {10, 4, 2});
    AddRigidFigure(builder, "Snegir01", "Snegir 01", bird, kBirdX, kBirdY, 0);
    return builder.Write(path);
}

// The bullfinch hops about the meadow and flies off when the scene says
// "Takeoff"; the globals let a reader see what reached the script.
std::string PrimrellKitUnitsScript()
{
    return "-- A bullfinch on the meadow; the scene marks the perches of BirdLinkDummys.\n"
           + kPrimrellKitMeadow.ScriptLines() +
           "CameraChanges = 0\n"
           "Takeoffs = 0\n"
           "CameraChangedSeen = 0\n"
           "BirdLinkDummys = { { Occupied = false }, { Occupied = false } }\n"
           "function Proxy:Init() end\n"
           "function Proxy:Render() end\n"
           "function Proxy:CameraChanged() CameraChanges = CameraChanges + 1 end\n"
           "function Manager:Init()\n"
           "    Bird = self:AddUnit(\"Snegir01_Dummy\", \"Snegir01\", \"Snegir\", \"Hop\")\n"
           "    Bird:SetSpeed(60)\n"
           "end\n"
           "function Unit:Hop()\n"
           "    local spots = { {" + std::to_string(kBirdX) + ", " + std::to_string(kBirdY) + "}, {-1500, -900} }\n"
           "    local spot = 1\n"
           "    while true do\n"
           "        if self:GetVariable(\"Takeoff\") == \"true\" then\n"
           "            Takeoffs = Takeoffs + 1\n"
           "            self:SetSpeed(400)\n"
           "        end\n"
           "        if self:GetVariable(\"CameraChanged\") == \"true\" then CameraChangedSeen = CameraChangedSeen + 1 end\n"
           "        self:FollowPath(spots[spot][1], spots[spot][2], 0)\n"
           "        if self:OnPosition() then spot = 3 - spot end\n"
           "        coroutine.yield()\n"
           "    end\n"
           "end\n";
}

const std::string kPrimrellKitValues = std::string("Units.BirdsScale 1\n"
                                        "Units.BirdsTakeoffDistance 1500\n") +
                            PrimrellKit::kStreamValues;
}

const char* const PrimrellKit::kStreamValues = "Ambient.r 0.6\n"
                            "Ambient.g 0.6\n"
                            "Ambient.b 0.55\n"
                            "Units.Enable 1\n"
                            "Waterfall.RefractIntensity 0.2\n"
                            "Waterfall.DepthAttenuation 0.002\n"
                            "Waterfall.RefractDepthColor.r 0.55\n"
                            "Waterfall.RefractDepthColor.g 0.7\n"
                            "Waterfall.RefractDepthColor.b 0.8\n"
                            "Waterfall.FresnelPow 2\n"
                            "Waterfall.MinReflect 0.3\n"
                            "Waterfall.ReflectFactor 0.6\n"
                            "Waterfall.FoamSpeed 0.5\n"
                            "Waterfall.BumpSpeed 0.6\n"
                            "Waterfall.BumpStrength 0.4\n"
                            "Sounds.Ambient.MaxVolume 35\n"
                            "Sounds.River1.MinDistance 300\n"
                            "Sounds.River1.MaxDistance 6000\n"
                            "Sounds.River2.MinDistance 300\n"
                            "Sounds.River2.MaxDistance 6000\n"
                            "Sounds.Waterfall.MinDistance 600\n"
                            "Sounds.Waterfall.MaxDistance 9000\n"
                            "Sounds.RolloffFactor 0.8\n"
                            "Sounds.Woodpecker.MinDistance 600\n"
                            "Sounds.Woodpecker.MinTime 6\n"
                            "Sounds.Woodpecker.MaxTime 14\n"
                            "Sounds.Woodpecker.NumSimultaneousSounds 1\n"
                            "Sounds.Cuckoo.MinDistance 900\n"
                            "Sounds.Cuckoo.MinTime 10\n"
                            "Sounds.Cuckoo.MaxTime 25\n"
                            "Sounds.Cuckoo.NumSimultaneousSounds 1\n"
                            "Sounds.Cuckoo.MaxLoopRange 3\n";

bool PrimrellKit::WriteSounds(const std::string& folder)
{
    return WoodlandSounds::Write(folder) && KitSounds::Write(folder, {{"ambient_3.ogg", KitSound::Woodland, 4.0},
                                                                      {"wave01.ogg", KitSound::Brook, 4.0},
                                                                      {"river.ogg", KitSound::Waterfall, 4.0}});
}

UnitMeadow PrimrellKit::Meadow()
{
    return UnitMeadow{-1800.0f, -1200.0f, 16, 24, 100.0f};
}

bool PrimrellKit::Write(const std::string& folder)
{
    std::error_code error;
    for (const char* sub : {"Textures", "Sounds"})
        std::filesystem::create_directories(folder + "/" + sub, error);
    return WriteStream(folder + "/Primrell.SSS") && PrimrellKitWriteUnits(folder + "/units.SSS") &&
           Pieces::WriteSkybox(folder + "/Skybox2048.SSS") &&
           KitText::WriteText(folder + "/Units.lua", PrimrellKitUnitsScript()) &&
           kPrimrellKitMeadow.WriteSurface(folder + "/UnitSurface.bin") &&
           KitText::WriteText(folder + "/Underwater.txt", "Stone_underwater\\d+\n") &&
           KitText::WriteText(folder + "/values.txt", kPrimrellKitValues) &&
           WoodlandPictures::Write(folder + "/Textures") && WriteSounds(folder + "/Sounds");
}

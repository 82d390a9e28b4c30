#include "BrightholmKit.h"

#include "HathercombeKit.h"
#include "VillageFeatures.h"

#include <KitText.h>
#include <QuadMesh.h>
#include <QuadPieces.h>
#include <RigFigure.h>
#include <SceneFileBuilder.h>
#include <SnowKitPieces.h>
#include <KitSounds.h>

#include <string>

namespace
{
using F = SceneFileBuilder;
using KitText::Numbered;
using Vec = QuadMesh::Vec;

// The boats' water: the pond.
constexpr SnowKitPieces::WalkGrid kBoatField{-650.0f, -1350.0f, 50.0f, 26, 14};
constexpr float kWaterZ = -8.0f;

using QuadPieces::BoxMesh;

// A seated figure on its root bone "<name>_Bip01" under the parent: a torso
// and a head that lean to and fro over frames 0..24 (rowing, pedalling).
void AddSeatedFigure(F& builder, const std::string& name, const std::string& parent, const Vec& at,
                     const std::string& material)
{
    RigFigure figure(builder);
    const std::string root = name + "_Bip01";
    figure.Bone(root, parent, F::Translation(at[0], at[1], at[2]));
    for (int frame : {0, 12, 24})
        figure.Key(root, frame, F::Translation(at[0], at[1] + (frame == 12 ? 10.0f : 0.0f), at[2]));
    figure.Part(BoxMesh({0, 0, 22}, {12, 8, 22}), 0);
    figure.Part(BoxMesh({0, 0, 52}, {7, 7, 8}), 0);
    figure.Mesh(name, parent, material);
}

void BrightholmKitAddBoat(F& builder, int number, float x, float y)
{
    const std::string dummy = Numbered("Boat%02d_Dummy", number);
    builder.AddNode(dummy, "", F::Translation(x, y, kWaterZ));
    BoxMesh({0, 0, 8}, {24, 60, 10}).AddTo(builder, Numbered("Boat%02d", number), "Boat 01", F::Identity(), dummy);
    BoxMesh({0, 0, 0}, {75, 3, 2})
        .AddTo(builder, Numbered("Veslo%02d", number), "Oar 01", F::Translation(0, 0, 22), dummy);
    AddSeatedFigure(builder, Numbered("Unit_b%02d", number), dummy, {0, 5, 18}, "Rower 01");
}

void AddWaterbike(F& builder, int number, float x, float y)
{
    const std::string dummy = Numbered("Waterbike%02d_Dummy", number);
    builder.AddNode(dummy, "", F::Translation(x, y, kWaterZ));
    QuadMesh hull = BoxMesh({-28, 0, 6}, {10, 55, 8});
    hull.AddBox({28, 0, 6}, {10, 55, 8});
    hull.AddBox({0, 0, 16}, {38, 30, 3});
    hull.AddTo(builder, Numbered("Waterbike%02d", number), "Waterbike 01", F::Identity(), dummy);
    BoxMesh({0, 0, 0}, {20, 6, 6}).AddTo(builder, Numbered("Waterbike_pedal%02d", number), "Oar 01",
                                      F::Translation(0, -30, 22), dummy);
    AddSeatedFigure(builder, Numbered("Unit_w%02d", 2 * number - 1), dummy, {-16, 5, 19}, "Rider 01");
    AddSeatedFigure(builder, Numbered("Unit_w%02d", 2 * number), dummy, {16, 5, 19}, "Rider 02");
}

void AddBoats(F& builder)
{
    builder.AddMaterial("Boat 01", {{"Diffuse", {"hull_blue.png"}}});
    builder.AddMaterial("Oar 01", {{"Diffuse", {"bark.png"}}});
    builder.AddMaterial("Rower 01", {{"Diffuse", {"coat_blue.png"}}});
    builder.AddMaterial("Rider 01", {{"Diffuse", {"coat_red.png"}}});
    builder.AddMaterial("Rider 02", {{"Diffuse", {"straw.png"}}});
    builder.AddMaterial("Waterbike 01", {{"Diffuse", {"awning.png"}}});
    builder.AddMaterial("Boat field 01", {{"Diffuse", {"sea.png"}}});
    builder.AddMaterial("Fontan_flat_water 02", {{"DiffuseAlpha", {"swirl.png"}}});
    const float spots[4][2] = {{-450, -1200}, {400, -1150}, {-300, -800}, {500, -820}};
    for (int i = 0; i < 4; ++i)
        BrightholmKitAddBoat(builder, i + 1, spots[i][0], spots[i][1]);
    AddWaterbike(builder, 1, -100, -1100);
    AddWaterbike(builder, 2, 150, -900);
    SnowKitPieces::WalkField(kBoatField).AddTo(builder, "Unit_w_walk01", "Boat field 01");
    // A second bowl under the first one's rim, its water turning the other way.
    QuadMesh bowl;
    bowl.AddQuad({0, 0, 0}, {0, 40, 0}, {40, 0, 0});
    bowl.AddTo(builder, "Fountain_bowl_water02", "Fontan_flat_water 02",
               F::Translation(VillageFeatures::kFountainX + 120, VillageFeatures::kFountainY, 90));
}

// A duckling following the ducks and the baker's dog Dune on the street.
void AddUnits(F& builder)
{
    builder.AddMaterial("Duckling 01", {{"Diffuse", {"straw.png"}}});
    builder.AddMaterial("Dog 01", {{"Diffuse", {"door.png"}}});
    builder.AddNode("Duckling01_Dummy", "", F::Translation(300, -1250, 0));
    BoxMesh({0, 0, 8}, {6, 10, 6}).AddTo(builder, "Duckling01", "Duckling 01", F::Identity(), "Duckling01_Dummy");
    builder.AddNode("Dune01_Dummy", "", F::Translation(-2000, 200, 0));
    QuadMesh dog = BoxMesh({0, 0, 30}, {12, 35, 12});
    dog.AddBox({0, -38, 45}, {9, 10, 9});
    dog.AddTo(builder, "Dune01", "Dog 01", F::Identity(), "Dune01_Dummy");
}

const char* const kBrightholmKitUnitScript = R"(
table.insert(Ways, {unit = "Duckling01", dummy = "Duckling01_Dummy", mesh = "Duckling01",
                    from = Vector(300, -1250, 0), to = Vector(-300, -950, 0)})
table.insert(Ways, {unit = "Dune01", dummy = "Dune01_Dummy", mesh = "Dune01",
                    from = Vector(-2000, 200, 0), to = Vector(2000, 400, 0)})
)";

const std::string kBoatScript = R"(-- The boats, rowers and water bikes of the pond: each crosses to and fro.
UnitSurface = "Unit_w_walk01"
LoadSurface = true

Ways = {
    {unit = "Boat01", dummy = "Boat01_Dummy", mesh = "Boat01", from = Vector(-450, -1200, 0), to = Vector(450, -1250, 0)},
    {unit = "Boat02", dummy = "Boat02_Dummy", mesh = "Boat02", from = Vector(400, -1150, 0), to = Vector(-400, -700, 0)},
    {unit = "Boat03", dummy = "Boat03_Dummy", mesh = "Boat03", from = Vector(-300, -800, 0), to = Vector(300, -1300, 0)},
    {unit = "Boat04", dummy = "Boat04_Dummy", mesh = "Boat04", from = Vector(500, -820, 0), to = Vector(-550, -900, 0)},
    {unit = "Waterbike01", dummy = "Waterbike01_Dummy", mesh = "Unit_w01", bone = "Unit_w01_Bip01",
     from = Vector(-100, -1100, 0), to = Vector(550, -750, 0)},
    {unit = "Waterbike02", dummy = "Waterbike02_Dummy", mesh = "Unit_w03", bone = "Unit_w03_Bip01",
     from = Vector(150, -900, 0), to = Vector(-550, -1300, 0)},
}

)";

bool WriteMusic(const std::string& path)
{
    return KitSounds::Write(path, KitSound::MusicCalm, 8.0);
}
}

namespace BrightholmKit
{
const std::string& Values()
{
    return HathercombeKit::Values();
}

bool Write(const std::string& folder)
{
    HathercombeKit::Extras extras;
    extras.scene = AddBoats;
    extras.units = AddUnits;
    extras.unitScript = kBrightholmKitUnitScript;
    extras.abovewater = "Boat0[1-4]\nVeslo0[1-4]\nUnit_b0[1-4]\nWaterbike0[12]\nUnit_w0[1-4]\n";
    const std::string textures = folder + "/Textures/";
    return HathercombeKit::WriteVillage(folder, "brightholm.SSS", extras) &&
           SnowKitPieces::Picture(textures + "hull_blue.png", 8, 8,
                                  [](float, float v) {
                                      return v < 0.2f ? SnowKitPieces::Rgba{0.95f, 0.95f, 0.95f, 1}
                                                      : SnowKitPieces::Rgba{0.15f, 0.35f, 0.7f, 1};
                                  }) &&
           KitText::WriteText(folder + "/UnitsBoat.lua",
                              kBoatScript + HathercombeKit::kAddWaysUnits + SnowKitPieces::kToAndFroWalk) &&
           SnowKitPieces::WriteWalkSurface(folder + "/UnitSurfaceBoats.bin", kBoatField) &&
           WriteMusic(folder + "/chronelle_v2.mp3");
}
}

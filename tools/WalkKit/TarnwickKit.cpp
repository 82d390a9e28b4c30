#include "TarnwickKit.h"

#include "WoodlandUnits.h"
#include "WoodlandPictures.h"
#include "WoodlandPieces.h"
#include "WoodlandSounds.h"

#include <KitText.h>
#include <ShapeMesh.h>

#include <filesystem>

namespace
{
using F = SceneFileBuilder;
using KitText::Numbered;
using Vec = ShapeMesh::Vec;
namespace Pieces = WoodlandPieces;

// The meadow the roe walks: its navigation surface covers it in cells of 100.
const UnitMeadow kTarnwickKitMeadow{-1500.0f, -500.0f, 30, 20, 100.0f};

bool WriteValley(const std::string& path)
{
    F builder;
    Pieces::AddMaterials(builder);
    Pieces::AddGround(builder, "Ground01", "Grass 01", 12000.0f);
    // The river runs across the valley just ahead of the walker; the path starts at its far bank.
    Pieces::AddStrip(builder, "River01", "Water 01", {-7000, -1900}, {7000, -1100}, 380);
    Pieces::AddStrip(builder, "Path01", "Path 01", {40, -1250}, {350, 2150}, 240);
    Pieces::AddPanorama(builder, "Panorama01", 11000.0f, 2200.0f);

    const struct
    {
        float x, y, size;
    } oaks[] = {{-900, 300, 1.0f},  {1100, 900, 1.2f},  {-1900, 1500, 1.3f}, {2300, 3000, 1.5f},
                {-600, 3900, 1.6f}, {1600, -700, 0.9f}, {-2700, -400, 1.1f}, {3200, 1200, 1.2f}};
    float crowns[8];
    for (int i = 0; i < 8; ++i)
        crowns[i] = Pieces::AddOak(builder, Numbered("Oak%02d", i + 1), oaks[i].x, oaks[i].y, oaks[i].size);
    Pieces::AddBush(builder, "Bush01", -300, 600, 120);
    Pieces::AddBush(builder, "Bush02", 700, 1500, 150);
    Pieces::AddBush(builder, "Bush03", -1400, 900, 130);

    // Leaves drop from the two nearest oaks; the leaf models hide in their crowns.
    builder.AddNode("Leaffall_Oak01", "", F::Translation(-900, 300, crowns[0]));
    builder.AddNode("Leaffall_Oak02", "", F::Translation(1100, 900, crowns[1]));
    Pieces::AddLeaf(builder, "Leaf_Oak01", {-900, 300, crowns[0]});
    // A beech leaf without any beech to fall from.
    Pieces::AddLeaf(builder, "Leaf_Beech01", {1100, 900, crowns[1]});

    Pieces::AddLamp(builder, "Lamp_post01", "bb2_Lamp_Halo01", 420, -900);
    Pieces::AddMist(builder, "Mist01", 0, 2300, 8000);
    for (int i = 0; i < 3; ++i)
        Pieces::AddRay(builder, Numbered("bb_Ray%02d", i + 1), -1500.0f + 400.0f * i, 2600.0f + 300.0f * i, 1600);

    // The wildlife the units' script would move.
    Pieces::AddBullfinch(builder, "Snegir_big01", {-830, 300, 420});
    Pieces::AddBullfinch(builder, "Snegir_big02", {-790, 270, 425});
    Pieces::AddSquirrel(builder, "Squirrel01", {1030, 850, 0});
    Pieces::AddDeer(builder, "Deer01", -600, 2000, 0.9f);

    // Two woodpeckers knock on Oak03; birds sing in the near oaks; crickets chirp in the meadow.
    builder.AddNode("Dummy_sound_woodpecker01", "Oak03", F::Translation(0, -40, 250));
    builder.AddNode("Dummy_sound_woodpecker02", "Oak03", F::Translation(30, 40, 380));
    builder.AddNode("Dummy_sound_birds01", "", F::Translation(-900, 300, crowns[0]));
    builder.AddNode("Dummy_sound_birds02", "", F::Translation(2300, 3000, crowns[3]));
    builder.AddNode("Dummy_sound_crickets01", "", F::Translation(600, 100, 10));

    Pieces::AddCamera(builder, "Camera01_s_01", {0, -2600, 260}, {0, 2000, 420});
    ScenePack::Light& sun = builder.AddLight("Omni01", "", ScenePack::Light::POINT, F::Translation(-3000, 6000, 6000));
    sun.mutable_diffuse()->set_r(1.0f);
    sun.mutable_diffuse()->set_g(0.92f);
    sun.mutable_diffuse()->set_b(0.8f);
    sun.set_range(40000.0f);
    sun.set_attenconst(1.0f);
    return builder.Write(path);
}

// The roe: a body on one bone under its dummy, which the unit moves.
void AddRoe(F& builder)
{
    ShapeMesh body;
    // Facing +x, the way it walks first.
    body.AddBox({0, 0, 90}, {55, 20, 20});
    for (float sx : {-1.0f, 1.0f})
        for (float sy : {-1.0f, 1.0f})
            body.AddBox({sx * 40.0f, sy * 12.0f, 36}, {5, 5, 36});
    body.AddBox({62, 0, 130}, {10, 8, 32});
    body.AddBox({78, 0, 158}, {18, 9, 9});
    AddRigidFigure(builder, "Roe01", "Roe 01", body, TarnwickKit::kRoeFromX, TarnwickKit::kRoeY, 0);
}


std::string TarnwickKitUnitsScript()
{
    return "-- The roe walks the meadow to and fro; its surface comes from UnitSurface.bin.\n"
           + kTarnwickKitMeadow.ScriptLines() +
           "CameraChanges = 0\n"
           "function Proxy:Init() end\n"
           "function Proxy:Render() end\n"
           "function Proxy:CameraChanged() CameraChanges = CameraChanges + 1 end\n"
           "function Manager:Init()\n"
           "    Roe = self:AddUnit(\"Roe01_Dummy\", \"Roe01\", \"Roe\", \"Walk\")\n"
           "    Roe:SetSpeed(90)\n"
           "end\n"
           "function Unit:Walk()\n"
           "    local ends = {" + std::to_string(TarnwickKit::kRoeToX) + ", " + std::to_string(TarnwickKit::kRoeFromX) + "}\n"
           "    local leg = 1\n"
           "    while true do\n"
           "        self:FollowPath(ends[leg], " + std::to_string(TarnwickKit::kRoeY) + ", 0)\n"
           "        if self:OnPosition() then leg = 3 - leg end\n"
           "        coroutine.yield()\n"
           "    end\n"
           "end\n";
}

}

void TarnwickKit::AddUnitPieces(SceneFileBuilder& builder)
{
    builder.AddMaterial("Roe 01", {{"Diffuse", {"deer.png"}}});
    kTarnwickKitMeadow.AddTo(builder);
    AddRoe(builder);
}

bool TarnwickKit::WriteUnitScript(const std::string& folder)
{
    return KitText::WriteText(folder + "/Units.lua", TarnwickKitUnitsScript()) &&
           kTarnwickKitMeadow.WriteSurface(folder + "/UnitSurface.bin");
}

bool TarnwickKit::WriteUnits(const std::string& folder)
{
    F builder;
    AddUnitPieces(builder);
    return builder.Write(folder + "/units.SSS") && WriteUnitScript(folder);
}

namespace
{
const char* const kTarnwickKitValues = "Ambient.r 0.55\n"
                            "Ambient.g 0.55\n"
                            "Ambient.b 0.5\n"
                            "Units.Enable 1\n"
                            "Glow.Width 128\n"
                            "Glow.Height 128\n"
                            "Glow.BlurSize 64\n"
                            "Glow.TotalBlur 4\n"
                            "Glow.NumAdds 1\n"
                            "Leaffalls.Oak.Max.NumLeaves 12\n"
                            "Leaffalls.Oak.Max.MinInterval 0.3\n"
                            "Leaffalls.Oak.Max.MaxInterval 0.6\n"
                            "Leaffalls.Oak.Max.LeavesTime 4\n"
                            "Leaffalls.Oak.Med.NumLeaves 8\n"
                            "Leaffalls.Oak.Min.NumLeaves 4\n"
                            "Leaffalls.Oak.AreaRadius 250\n"
                            "Leaffalls.Oak.BaseFallDirection.x 0.3\n"
                            "Leaffalls.Oak.BaseFallDirection.y 0\n"
                            "Leaffalls.Oak.BaseFallDirection.z -1\n"
                            "Leaffalls.Oak.MinSpeed 60\n"
                            "Leaffalls.Oak.MaxSpeed 110\n"
                            "Leaffalls.Oak.Scale 2\n"
                            "Sounds.Ambient.MaxVolume 40\n"
                            "Sounds.River.MinDistance 800\n"
                            "Sounds.Crickets.MinDistance 400\n"
                            "Sounds.Crickets.MinTime 0.5\n"
                            "Sounds.Crickets.MaxTime 2\n"
                            "Sounds.Crickets.NumSimultaneousSounds 1\n"
                            "Sounds.Crickets.MaxLoopRange 2\n";
}

bool TarnwickKit::Write(const std::string& folder)
{
    std::error_code error;
    for (const char* sub : {"Textures", "Sounds"})
        std::filesystem::create_directories(folder + "/" + sub, error);
    return WriteValley(folder + "/Tarnwick.SSS") && WriteUnits(folder) &&
           Pieces::WriteSkybox(folder + "/Skybox2048.SSS", "sky_glow.png") &&
           KitText::WriteText(folder + "/values.txt", kTarnwickKitValues + std::string(WoodlandSounds::kBirdValues)) &&
           WoodlandPictures::Write(folder + "/Textures") && WoodlandSounds::Write(folder + "/Sounds");
}

#include "RuddermoorKit.h"

#include "VillagePictures.h"
#include "WatermillPieces.h"

#include <KitFigures.h>
#include <KitText.h>
#include <QuadMesh.h>
#include <QuadPieces.h>
#include <SceneFileBuilder.h>
#include <SnowKitPieces.h>
#include <KitSounds.h>
#include <TownKitParts.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
using F = SceneFileBuilder;
using KitText::Numbered;
using KitText::WriteText;
using QuadPieces::Box;
using SnowKitPieces::Rgba;
using Vec = QuadMesh::Vec;
using namespace WatermillPieces;

constexpr SnowKitPieces::Rgba kDaylight = {1, 1, 1, 1};

// The units' meadow.
constexpr SnowKitPieces::WalkGrid kRuddermoorKitField{-2400.0f, -1800.0f, 200.0f, 24, 10};

void RuddermoorKitAddTree(F& builder, int number, float x, float y, float z)
{
    Box(builder, Numbered("Tree_trunk%02d", number), "Bark 01", {x, y, z + 220}, {30, 30, 220});
    QuadMesh crown;
    crown.AddSphere(300.0f, 5, 8);
    crown.AddTo(builder, Numbered("Tree_crown%02d", number), "Leaves 01", F::Translation(x, y, z + 650));
}

void AddShedAndTrees(F& builder)
{
    // An open shed at the meadow's east end: whoever walks under its roof is in its shade.
    int post = 0;
    for (float x : {1500.0f, 2500.0f})
        for (float y : {-1400.0f, -600.0f})
            Box(builder, Numbered("Shed_post%02d", ++post), "Wood 01", {x, y, 180}, {20, 20, 180});
    Box(builder, "Shed_roof01", "Roof 01", {2000, -1000, 380}, {620, 520, 20});
    Box(builder, "Shadow_box01", "Shadow box 01", {2000, -1000, 180}, {500, 400, 180});
    RuddermoorKitAddTree(builder, 1, -3800, -300, 0);
    RuddermoorKitAddTree(builder, 2, 4200, -2200, 0);
    RuddermoorKitAddTree(builder, 3, 5600, 4200, kPlateauTop);
    RuddermoorKitAddTree(builder, 4, -4200, 4800, kPlateauTop);
    RuddermoorKitAddTree(builder, 5, 1200, 7200, kPlateauTop);
}

void AddSoundPlaces(F& builder)
{
    builder.AddNode("Dummy_sound_river01", "", F::Translation(kWheel[0], kWheel[1], 0));
    builder.AddNode("Dummy_sound_river03", "", F::Translation(5000, 1500, 0));
    builder.AddNode("Dummy_sound_waterfall01", "", F::Translation(1900, kLowFar, 100));
    builder.AddNode("Dummy_sound_woodpecker01", "", F::Translation(-3800, -300, 600));
    builder.AddNode("Dummy_sound_woodpecker02", "", F::Translation(5600, 4200, 900));
    builder.AddNode("Dummy_sound_birds01", "", F::Translation(1200, 7200, 1000));
}

void AddCamerasAndLight(F& builder)
{
    const F::Matrix lens = F::Perspective(0.8f, 16.0f / 9.0f, 20.0f, 60000.0f);
    builder.AddCamera("Camera1_20", "", F::LookingAt({-200, -3200, 900}, {-600, 2200, 300}), lens);
    ScenePack::Camera& flight =
        builder.AddCamera("Camera2_15", "", F::LookingAt({-3400, -1600, 700}, {-1150, 2150, 200}), lens);
    F::AddFrame(*flight.mutable_object(), 15000, F::LookingAt({400, -1400, 700}, {-1150, 2150, 200}));
    flight.mutable_object()->set_animtimestart(0);
    flight.mutable_object()->set_animtimeend(15000);
    builder.AddCamera("Camera3_12", "", F::LookingAt({3000, -1500, 800}, {1900, 2400, 100}), lens);
    // The shadow camera looks down on the meadow from the sun's side.
    builder.AddCamera("Cam_shadow01", "", F::LookingAt({-600, -2600, 3600}, {-200, -900, 0}),
                      F::Perspective(1.0f, 1.4f, 100.0f, 20000.0f));
    ScenePack::Light& sun = builder.AddLight("Omni01", "", ScenePack::Light::POINT, F::Translation(-6000, -9000, 9000));
    sun.mutable_diffuse()->set_r(1.0f);
    sun.mutable_diffuse()->set_g(0.92f);
    sun.mutable_diffuse()->set_b(0.78f);
    sun.set_range(80000.0f);
    sun.set_attenconst(1.0f);
}

bool RuddermoorKitWriteScene(const std::string& path)
{
    F builder;
    RuddermoorKit::AddMillScene(builder);
    return builder.Write(path);
}

// Two women of one name walk the meadow, the first with her broom, the
// second, who runs, with an axe; "units.SSS". They walk without a net, so
// the meadow brings no walking field of its own.
bool RuddermoorKitWriteUnits(const std::string& path)
{
    F builder;
    builder.AddMaterial("Dress 01", {{"Diffuse", {"dress_brown.png"}}});
    builder.AddMaterial("Dress 02", {{"Diffuse", {"dress_green.png"}}});
    builder.AddMaterial("Tool 01", {{"Diffuse", {"wood.png"}}});
    KitFigures::AddWalker(builder, 1, -1800, -1000, "Dress 01", false);
    KitFigures::AddWalker(builder, 2, 1800, -900, "Dress 02", false);
    Box(builder, "Peasant woman01_broom01", "Tool 01", {28, -6, 70}, {4, 4, 80}, "Unit01_Dummy");
    Box(builder, "Axe01", "Tool 01", {30, -6, 80}, {5, 5, 45}, "Unit02_Dummy");
    return builder.Write(path);
}

}

std::string RuddermoorKit::UnitsScript()
{
    return R"(-- The women walk the meadow to and fro, the second at a run, and show
-- again whenever the camera changes.
Ways = {
    {unit = "Walker01", dummy = "Unit01_Dummy", mesh = "Unit01", bone = "Unit01_Bip01", stride = "Walk",
     from = {-1800, -1000, 0}, to = {2000, -1000, 0}},
    {unit = "Walker02", dummy = "Unit02_Dummy", mesh = "Unit02", bone = "Unit02_Bip01", stride = "Run",
     from = {1800, -900, 0}, to = {-2000, -1300, 0}},
}
Walkers = {}
function Proxy:Init() end
function Proxy:Render() end
function Proxy:CameraChanged()
    for _, unit in ipairs(Walkers) do unit:SetVisible(true) end
end
function Manager:Init()
    for _, way in ipairs(Ways) do
        local unit = self:AddUnit(way.dummy, way.mesh, way.unit, "Stride")
        if unit then
            unit:SetVariable("OrigName", "Peasant woman01")
            unit:AddSkeletalAnimation("Walk", way.bone, "", 0, 24)
            unit:AddSkeletalAnimation("Run", way.bone, "", 0, 24)
            unit:ForceSetPosition(way.from[1], way.from[2], way.from[3])
            table.insert(Walkers, unit)
        end
    end
end
function Unit:Stride()
    local way = nil
    for _, candidate in ipairs(Ways) do
        if candidate.unit == self:GetName() then way = candidate end
    end
    self:SetVisible(true)
    self:StartUnblockedAnimation(way.stride, -1, true, false)
    local goals = {way.to, way.from}
    local leg = 1
    while true do
        local goal = goals[leg]
        self:MoveTo(goal[1], goal[2], goal[3])
        if self:OnPosition() then leg = 3 - leg end
        coroutine.yield()
    end
end
)";
}

namespace
{

const char* const kRuddermoorKitValues = "Ambient.r 0.5\n"
                            "Ambient.g 0.5\n"
                            "Ambient.b 0.55\n"
                            "Light.Range 80000\n"
                            "Light.AttenConst 1\n"
                            "CameraSelector.InitialCameraGroup 1\n"
                            "Fog.Color.R 0.72\n"
                            "Fog.Color.G 0.78\n"
                            "Fog.Color.B 0.85\n"
                            "Wheel.RotationPeriod -8\n"
                            "Boat.NoiseRotation.Frequency.x 0.15\n"
                            "Boat.NoiseRotation.Frequency.y 0.2\n"
                            "Boat.NoiseRotation.Frequency.z 0.1\n"
                            "Boat.NoiseRotation.Strength.x 0.04\n"
                            "Boat.NoiseRotation.Strength.y 0.05\n"
                            "Boat.NoiseRotation.Strength.z 0.02\n"
                            "Boat.NoiseTranslation.Frequency.x 0.1\n"
                            "Boat.NoiseTranslation.Frequency.y 0.1\n"
                            "Boat.NoiseTranslation.Frequency.z 0.3\n"
                            "Boat.NoiseTranslation.Strength.x 15\n"
                            "Boat.NoiseTranslation.Strength.y 15\n"
                            "Boat.NoiseTranslation.Strength.z 6\n"
                            "Units.People.Speeds.Peasant_woman01 90\n"
                            "Units.People.OrigSpeeds.Peasant_woman01 100\n"
                            "ShadowVolumes.MinFactor_01 0.5\n"
                            "ShadowVolumes.FadeTime_01 1\n"
                            "ShadowVolumes.MinFactor_02 0.3\n"
                            "ShadowVolumes.FadeTime_02 0.5\n"
                            "Shadow.Texture.Width 512\n"
                            "Shadow.Texture.Height 512\n"
                            "Shadow.CameraFov 1.0\n"
                            "Shadow.AspectRatio 1.4\n"
                            "Shadow.Blur.ResultTextureSize 256\n"
                            "Shadow.Blur.TotalBlur 2\n"
                            "Shadow.Color.R 0.25\n"
                            "Shadow.Color.G 0.25\n"
                            "Shadow.Color.B 0.3\n"
                            "Water.ReflectionTexture.Hi.Width 512\n"
                            "Water.RefractionTexture.Hi.Width 512\n"
                            "Water.DepthTexture.Hi.Width 256\n"
                            "Water.Reflection.Color.R 0.5\n"
                            "Water.Reflection.Color.G 0.66\n"
                            "Water.Reflection.Color.B 0.8\n"
                            "Water.Reflection.FresnelPow 4\n"
                            "Water.Refraction.ShadeColor.R 0.45\n"
                            "Water.Refraction.ShadeColor.G 0.6\n"
                            "Water.Refraction.ShadeColor.B 0.58\n"
                            "Water.Refraction.FogColor.R 0.14\n"
                            "Water.Refraction.FogColor.G 0.3\n"
                            "Water.Refraction.FogColor.B 0.36\n"
                            "Water.Refraction.Attenuation 0.15\n"
                            "Water_middle.RefractIntensity 0.2\n"
                            "Water_middle.DepthAttenuation 0.02\n"
                            "Water_middle.RefractDepthColor.r 0.7\n"
                            "Water_middle.RefractDepthColor.g 0.82\n"
                            "Water_middle.RefractDepthColor.b 0.86\n"
                            "Water_middle.FresnelPow 2\n"
                            "Water_middle.MinReflect 0.3\n"
                            "Water_middle.ReflectFactor 0.6\n"
                            "Water_middle.FoamSpeed 0.8\n"
                            "Water_middle.BumpSpeed 0.8\n"
                            "Water_middle.BumpStrength 0.4\n"
                            "Water_middle.Specular.Power 40\n"
                            "Water_middle.Specular.Level 0.6\n"
                            "Waterfall.RefractIntensity 1.2\n"
                            "Waterfall.DepthAttenuation 0.005\n"
                            "Waterfall.RefractDepthColor.r 0.55\n"
                            "Waterfall.RefractDepthColor.g 0.7\n"
                            "Waterfall.RefractDepthColor.b 0.74\n"
                            "Waterfall.FresnelPow 2\n"
                            "Waterfall.MinReflect 0.3\n"
                            "Waterfall.ReflectFactor 0.6\n"
                            "Waterfall.FoamSpeed 1\n"
                            "Waterfall.FoamScale 2\n"
                            "Waterfall.BumpSpeed 0.8\n"
                            "Waterfall.BumpStrength 0.8\n"
                            "Waterfall.Specular.Power 40\n"
                            "Waterfall.Specular.Level 0.6\n"
                            "Sounds.River1.MinDistance 600\n"
                            "Sounds.River1.MaxDistance 6000\n"
                            "Sounds.River3.MinDistance 600\n"
                            "Sounds.River3.MaxDistance 6000\n"
                            "Sounds.Waterfall.MinDistance 800\n"
                            "Sounds.Waterfall.MaxDistance 8000\n"
                            "Sounds.Woodpecker.MinDistance 500\n"
                            "Sounds.Woodpecker.MinTime 6\n"
                            "Sounds.Woodpecker.MaxTime 15\n"
                            "Sounds.Woodpecker.NumSimultaneousSounds 1\n"
                            "Sounds.Cuckoo.MinDistance 800\n"
                            "Sounds.Cuckoo.MinTime 10\n"
                            "Sounds.Cuckoo.MaxTime 25\n"
                            "Sounds.Cuckoo.NumSimultaneousSounds 1\n"
                            "Sounds.Cuckoo.MaxLoopRange 3\n";

// The splashes of both groups, white with a little of the water's green.
std::string SplashValues()
{
    std::string text;
    for (int group = 1; group <= 2; ++group)
    {
        const std::string prefix = Numbered("WaterParticles%02d.", group);
        text += prefix + "Gravity -900\n" + prefix + "ParticleLifeTimeFrom 0.5\n" + prefix + "ParticleLifeTimeTo 1.0\n" +
                prefix + "ParticleStartSizeFrom 15\n" + prefix + "ParticleStartSizeTo 35\n" + prefix +
                "ParticleMoveSpeedFrom 350\n" + prefix + "ParticleMoveSpeedTo 600\n" + prefix +
                "ParticleStartTransparenceTime 0.1\n" + prefix + "ParticleEndTransparenceTime 0.4\n" + prefix +
                "ParticleMaxTransparence 0.85\n" + prefix + "ParticleAppearTimeFrom 0.002\n" + prefix +
                "ParticleAppearTimeTo 0.008\n" + prefix + "Color1.r 0.92\n" + prefix + "Color1.g 0.96\n" + prefix +
                "Color1.b 0.95\n" + prefix + "Color2.r 0.6\n" + prefix + "Color2.g 0.75\n" + prefix + "Color2.b 0.72\n";
    }
    return text;
}

bool RuddermoorKitWriteSounds(const std::string& folder)
{
    return KitSounds::Write(folder, {{"music01.ogg", KitSound::MusicCalm, 8.0},
                                     {"ambient_3.ogg", KitSound::Woodland, 4.0},
                                     {"river_flow_mono.ogg", KitSound::River, 4.0},
                                     {"Waterfall2020.ogg", KitSound::Waterfall, 4.0},
                                     {"woodpecker01.ogg", KitSound::Woodpecker, 0.5},
                                     {"woodpecker02.ogg", KitSound::Woodpecker, 0.5},
                                     {"woodpecker03.ogg", KitSound::Woodpecker, 0.5},
                                     {"woodpecker04.ogg", KitSound::Woodpecker, 0.5},
                                     {"cuckoo01.ogg", KitSound::Cuckoo, 0.6}});
}
}

namespace RuddermoorKit
{
bool WriteWalkers(const std::string& folder)
{
    return RuddermoorKitWriteUnits(folder + "/units.SSS") && WriteText(folder + "/Units.lua", UnitsScript());
}

bool WriteWalkSurface(const std::string& folder)
{
    return SnowKitPieces::WriteWalkSurface(folder + "/UnitSurface.bin", kRuddermoorKitField);
}

const std::string& Values()
{
    static const std::string values = std::string(kRuddermoorKitValues) + SplashValues();
    return values;
}

void AddMillScene(SceneFileBuilder& builder)
{
    AddWatermill(builder);
    AddShedAndTrees(builder);
    AddSoundPlaces(builder);
    AddCamerasAndLight(builder);
}

bool Write(const std::string& folder)
{
    return RuddermoorKitWriteScene(folder + "/Ruddermoor.SSS") && WriteWalkers(folder) &&
           WriteText(folder + "/values.txt", Values()) && WriteMillFiles(folder);
}

bool WriteMillFiles(const std::string& folder)
{
    std::error_code error;
    std::filesystem::create_directories(folder + "/Textures", error);
    return SnowKitPieces::WriteNightSky(folder + "/Skybox2048.SSS", "Sky 01", "sky.png", 40000.0f) &&
           WriteWalkSurface(folder) && WriteText(folder + "/shadowed.txt", "Ground01\nPath01\nNoSuchReceiver01\n") &&
           WriteText(folder + "/Underwater.txt", "Weir01\n") &&
           WriteText(folder + "/UnderwaterObjects_high.txt", "Pond_stone01\n") &&
           WriteText(folder + "/AbovewaterObjects_high.txt", "Mill01.*\nTree_.*\nPlateau_.*\n") &&
           WriteText(folder + "/UnderwaterObjects_low.txt", "River_stone01\nUnderwater_low.*\n") &&
           WriteText(folder + "/AbovewaterObjects_low.txt",
                     "Mill01.*\nMill_.*\nWheel.*\nWeir01\nBoat_.*\nTree_.*\nPlateau_.*\nShed_.*\n") &&
           WriteWaterPictures(folder, kDaylight) && RuddermoorKitWriteSounds(folder) &&
           WriteMillTextures(folder + "/Textures", kDaylight);
}
}

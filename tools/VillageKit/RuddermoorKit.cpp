#include "RuddermoorKit.h"

#include "VillagePictures.h"

#include <KitFigures.h>
#include <KitText.h>
#include <QuadMesh.h>
#include <QuadPieces.h>
#include <SceneFileBuilder.h>
#include <ShapeMesh.h>
#include <SnowKitPieces.h>
#include <SoundFiles.h>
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
using QuadPieces::Sheet;
using SnowKitPieces::Picture;
using SnowKitPieces::Rgba;
using VillagePictures::Dds;
using VillagePictures::Plain;
using Vec = QuadMesh::Vec;
using namespace RuddermoorKit;

constexpr float kPi = 3.14159265f;
constexpr float kFrameMs = 1000.0f / 30.0f;
constexpr int kLightmapFrames = 16;

// World z is up; the cameras look north (+y) over the meadow to the river,
// which runs east-west below the weir. Behind the weir the plateau holds the
// high water; the mill stands in the river west of the weir with its wheel
// on its east wall, driven by the race from the high water.
constexpr float kPlateauTop = 300.0f;
constexpr float kPondWest = -600.0f;
constexpr float kPondEast = 4600.0f;
constexpr float kPondNear = 2600.0f;
constexpr float kPondFar = 5600.0f;
constexpr float kBed = -260.0f;
const Vec kWheel = {-1150, 2150, 160};
constexpr float kWheelRadius = 430.0f;
constexpr float kWheelHalfWidth = 110.0f;
// The units' meadow.
constexpr SnowKitPieces::WalkGrid kField{-2400.0f, -1800.0f, 200.0f, 24, 10};

// A level sheet that faces the sky (counter-clockwise seen from above), as
// the water material, which culls back faces, needs.
void WaterSheet(F& builder, const std::string& name, const std::string& material, const Vec& centre, float hx, float hy)
{
    QuadMesh sheet;
    sheet.AddQuad({0, 0, 0}, {0, hy, 0}, {hx, 0, 0});
    sheet.AddTo(builder, name, material, F::Translation(centre[0], centre[1], centre[2]));
}

void AddMaterials(F& builder)
{
    builder.AddMaterial("Grass 01", {{"Diffuse", {"grass.png"}}});
    builder.AddMaterial("Path 01", {{"Diffuse", {"path.png"}}});
    builder.AddMaterial("Stone 01", {{"Diffuse", {"stone.png"}}});
    builder.AddMaterial("Mud 01", {{"Diffuse", {"mud.png"}}});
    builder.AddMaterial("Wall 01", {{"Diffuse", {"wall.png"}}});
    builder.AddMaterial("Roof 01", {{"Diffuse", {"thatch.png"}}});
    builder.AddMaterial("Wood 01", {{"Diffuse", {"wood.png"}}});
    builder.AddMaterial("Bark 01", {{"Diffuse", {"bark.png"}}});
    builder.AddMaterial("Leaves 01", {{"Diffuse", {"leaves.png"}}});
    builder.AddMaterial("Water 01", {{"Diffuse", {"water.png"}}});
    builder.AddMaterial("Foam 01", {{"DiffuseAlpha", {"foam.png"}}});
    builder.AddMaterial("Clip 01", {{"Diffuse", {"wood.png"}}});
    builder.AddMaterial("Shadow box 01", {{"Diffuse", {"stone.png"}}});
    // The rim's lightmap is a flipbook of the light around the wheel, the
    // sides' one picture that the scene turns against the wheel.
    std::vector<std::string> frames;
    for (int frame = 0; frame < kLightmapFrames; ++frame)
        frames.push_back(Numbered("wheel_light%02d.png", frame));
    builder.AddMaterial("Wheel 01", {{"Diffuse", {"wood.png"}}, {"Light", frames}, {"NextLightmap", {frames[0]}}});
    builder.AddMaterial("Wheel side 01", {{"Diffuse", {"wheel_side.png"}}, {"Light", {"wheel_side_light.png"}}});
}

void AddGround(F& builder)
{
    // The meadow, the path along the river and the plateau around the high water.
    Sheet(builder, "Ground01", "Grass 01", {0, -4000, 0}, 14000, 4000 + kLowNear);
    Sheet(builder, "Path01", "Path 01", {0, kLowNear - 250, 2}, 6000, 150);
    const float plateauDepth = (16000 - kLowFar) / 2;
    const float westHalf = (kPondWest + 14000) / 2;
    const float eastHalf = (14000 - kPondEast) / 2;
    const float height = (kPlateauTop - kBed) / 2;
    Box(builder, "Plateau_west01", "Grass 01", {kPondWest - westHalf, kLowFar + plateauDepth, kBed + height},
        {westHalf, plateauDepth, height});
    Box(builder, "Plateau_east01", "Grass 01", {kPondEast + eastHalf, kLowFar + plateauDepth, kBed + height},
        {eastHalf, plateauDepth, height});
    const float backHalf = (16000 - kPondFar) / 2;
    Box(builder, "Plateau_back01", "Grass 01", {(kPondWest + kPondEast) / 2, kPondFar + backHalf, kBed + height},
        {(kPondEast - kPondWest) / 2, backHalf, height});
    // The weir: stone from the river bed to the high water's edge.
    Box(builder, "Weir01", "Stone 01", {(kPondWest + kPondEast) / 2, (kLowFar + kPondNear) / 2, kBed + height},
        {(kPondEast - kPondWest) / 2, (kPondNear - kLowFar) / 2, height});
    // The river's bed and the banks; the high water's bed.
    Box(builder, "Bank_near01", "Mud 01", {0, kLowNear, (kBed + 0) / 2}, {14000, 40, (0 - kBed) / 2});
    Sheet(builder, "Underwater_low_Bed01", "Mud 01", {0, (kLowNear + kLowFar) / 2, kBed}, 14000, (kLowFar - kLowNear) / 2);
    Sheet(builder, "Underwater_high_Bed01", "Mud 01", {(kPondWest + kPondEast) / 2, (kPondNear + kPondFar) / 2, 60},
          (kPondEast - kPondWest) / 2, (kPondFar - kPondNear) / 2);
    Box(builder, "River_stone01", "Stone 01", {2200, 1500, -180}, {220, 160, 150});
    Box(builder, "Pond_stone01", "Stone 01", {2000, 4200, 140}, {260, 180, 110});
}

void AddWaters(F& builder)
{
    WaterSheet(builder, "Water_low01", "Water 01", {0, (kLowNear + kLowFar) / 2, kLowWater}, 14000,
               (kLowFar - kLowNear) / 2);
    WaterSheet(builder, "Water_high01", "Water 01", {(kPondWest + kPondEast) / 2, (kPondNear + kPondFar) / 2, kHighWater},
               (kPondEast - kPondWest) / 2, (kPondFar - kPondNear) / 2);
    // Two falls down the weir's face, facing the cameras, far enough before
    // the stone that it shows through them tinted and bent. Their pictures
    // run upwards (v from the foot), so that the bump and the foam, which
    // scroll towards lower v, fall. The foam streaks down each fall just in
    // front of it and spreads over the river at their feet.
    const float face = kLowFar - 150;
    const float fallHalf = (kHighWater - kLowWater) / 2;
    const float fallMiddle = (kHighWater + kLowWater) / 2;
    const float fallCentres[] = {900, 2900};
    const float fallHalfWidths[] = {550, 700};
    QuadMesh foam;
    for (int fall = 0; fall < 2; ++fall)
    {
        QuadMesh sheet;
        sheet.AddQuad({0, 0, 0}, {-fallHalfWidths[fall], 0, 0}, {0, 0, -fallHalf});
        sheet.AddTo(builder, Numbered("Waterfall%02d", fall + 1), "Water 01",
                    F::Translation(fallCentres[fall], face, fallMiddle));
        foam.AddQuad({fallCentres[fall], face - 4, fallMiddle}, {-fallHalfWidths[fall], 0, 0}, {0, 0, -fallHalf});
    }
    foam.AddQuad({1900, kLowFar - 320, kLowWater + 6}, {1900, 0, 0}, {0, 200, 0});
    foam.AddTo(builder, "Waterfall_foam01", "Foam 01", F::Translation(0, 0, 0));
    // The race: from the high water down its wooden trough onto the wheel's back.
    QuadMesh race;
    const float raceNear = kWheel[1] + 120;
    const float raceFar = kPondNear + 300;
    const float raceTop = kHighWater;
    const float raceEnd = kWheel[2] + kWheelRadius - 60;
    const float slope = (raceTop - raceEnd) / 2;
    race.AddQuad({0, 0, 0}, {0, (raceFar - raceNear) / 2, slope}, {kWheelHalfWidth, 0, 0});
    race.AddTo(builder, "Water_middle01", "Water 01",
               F::Translation(kWheel[0], (raceNear + raceFar) / 2, (raceTop + raceEnd) / 2));
    Box(builder, "Race_side01", "Wood 01", {kWheel[0] - kWheelHalfWidth - 20, (raceNear + raceFar) / 2, raceEnd + slope},
        {20, (raceFar - raceNear) / 2, 60});
    Box(builder, "Race_side02", "Wood 01", {kWheel[0] + kWheelHalfWidth + 20, (raceNear + raceFar) / 2, raceEnd + slope},
        {20, (raceFar - raceNear) / 2, 60});
    Sheet(builder, "Underwater_middle01", "Wood 01", {kWheel[0], (raceNear + raceFar) / 2, raceEnd}, kWheelHalfWidth,
          (raceFar - raceNear) / 2);
    Sheet(builder, "Water_middle_foam01", "Foam 01", {kWheel[0], kWheel[1], kLowWater + 8}, 260, 320);
}

// A ring of vertices on a circle in the x-y plane at height z.
uint32_t RingVertex(ShapeMesh& mesh, float angle, float radius, float z, const Vec& normal)
{
    const float x = radius * std::cos(angle);
    const float y = radius * std::sin(angle);
    return mesh.AddVertex({x, y, z}, normal, 0.5f + 0.5f * x / kWheelRadius, 0.5f + 0.5f * y / kWheelRadius);
}

// The wheel turns about its local z, which points east along the axle: its
// rim of paddles on node "Wheel01", and a spoked disc on each face.
void AddWheel(F& builder)
{
    ShapeMesh rim;
    const int paddles = 12;
    for (int i = 0; i < paddles; ++i)
    {
        const float angle = 2.0f * kPi * static_cast<float>(i) / paddles;
        const Vec tangent = {-std::sin(angle), std::cos(angle), 0};
        const uint32_t a = RingVertex(rim, angle, kWheelRadius - 90, -kWheelHalfWidth, tangent);
        const uint32_t b = RingVertex(rim, angle, kWheelRadius + 40, -kWheelHalfWidth, tangent);
        const uint32_t c = RingVertex(rim, angle, kWheelRadius + 40, kWheelHalfWidth, tangent);
        const uint32_t d = RingVertex(rim, angle, kWheelRadius - 90, kWheelHalfWidth, tangent);
        rim.AddQuad(a, b, c, d, tangent);
        // The band between this paddle and the next.
        const float next = 2.0f * kPi * static_cast<float>(i + 1) / paddles;
        const Vec out = {std::cos(angle), std::sin(angle), 0};
        const uint32_t e = RingVertex(rim, angle, kWheelRadius - 90, -kWheelHalfWidth, out);
        const uint32_t f = RingVertex(rim, next, kWheelRadius - 90, -kWheelHalfWidth, out);
        const uint32_t g = RingVertex(rim, next, kWheelRadius - 90, kWheelHalfWidth, out);
        const uint32_t h = RingVertex(rim, angle, kWheelRadius - 90, kWheelHalfWidth, out);
        rim.AddQuad(e, f, g, h, out);
    }
    rim.AddTo(builder, "Wheel01", "Wheel 01", {0, 1, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, kWheel[0], kWheel[1], kWheel[2], 1});
    for (int side = 0; side < 2; ++side)
    {
        const float z = side ? -kWheelHalfWidth : kWheelHalfWidth;
        const Vec normal = {0, 0, side ? -1.0f : 1.0f};
        ShapeMesh disc;
        const uint32_t centre = disc.AddVertex({0, 0, z}, normal, 0.5f, 0.5f);
        const int segments = 24;
        for (int i = 0; i < segments; ++i)
        {
            const float angle = 2.0f * kPi * static_cast<float>(i) / segments;
            const float next = 2.0f * kPi * static_cast<float>(i + 1) / segments;
            disc.AddTriangle(centre, RingVertex(disc, angle, kWheelRadius - 90, z, normal),
                             RingVertex(disc, next, kWheelRadius - 90, z, normal), normal);
        }
        disc.AddTo(builder, Numbered("Wheel_side%02d", side + 1), "Wheel side 01", F::Identity(), "Wheel01");
    }
    // The axle into the mill's wall.
    Box(builder, "Wheel_axle01", "Wood 01", {kWheel[0] - 140, kWheel[1], kWheel[2]}, {160, 30, 30});
}

void AddMill(F& builder)
{
    // The mill stands in the river on the weir's west side; its west half
    // holds the miller's room, where the house box darkens whoever stands in it.
    const Vec place = {-2350, 2700, kBed};
    TownKitParts::AddHouse(builder, "Mill01", F::Translation(place[0], place[1], place[2]), 2000, 1500,
                           1400 - kBed, "Wall 01", "Roof 01", 120);
    QuadPieces::Card(builder, "Mill_door01", "Wood 01", {-2700, 1945, 140}, 150, 200);
    QuadPieces::Card(builder, "Mill_window01", "Wood 01", {-1900, 1945, 700}, 140, 120);
    Box(builder, "House_box01", "Shadow box 01", {-2350, 2700, 400}, {900, 650, 600});
    // Sunk beside the mill: its node's name hides it with what hangs below it.
    builder.AddNode("Mill_underwater01", "", F::Translation(-2100, 1500, -200));
    Box(builder, "Millstone_sunken01", "Stone 01", {0, 0, 0}, {120, 120, 40}, "Mill_underwater01");
}

void AddBoat(F& builder)
{
    builder.AddNode("Boat01", "", F::Translation(1700, 1100, kLowWater + 30));
    Box(builder, "Boat_bottom01", "Wood 01", {0, 0, -60}, {420, 150, 14}, "Boat01");
    Box(builder, "Boat_side01", "Wood 01", {0, -160, 0}, {460, 14, 60}, "Boat01");
    Box(builder, "Boat_side02", "Wood 01", {0, 160, 0}, {460, 14, 60}, "Boat01");
    Box(builder, "Boat_bow01", "Wood 01", {460, 0, 0}, {14, 160, 60}, "Boat01");
    Box(builder, "Boat_stern01", "Wood 01", {-460, 0, 0}, {14, 160, 60}, "Boat01");
    // Depth only: keeps the river's surface out of the hull.
    Sheet(builder, "Boat_waterclip01", "Clip 01", {0, 0, -40}, 440, 150, "Boat01");
}

void AddTree(F& builder, int number, float x, float y, float z)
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
    AddTree(builder, 1, -3800, -300, 0);
    AddTree(builder, 2, 4200, -2200, 0);
    AddTree(builder, 3, 5600, 4200, kPlateauTop);
    AddTree(builder, 4, -4200, 4800, kPlateauTop);
    AddTree(builder, 5, 1200, 7200, kPlateauTop);
}

// Splashes at the wheel (group 01: three points, the third without its
// second direction) and at the falls (02); group 04 is never reached.
void AddEmitters(F& builder)
{
    const auto point = [&builder](const std::string& group, int index, const Vec& at, bool both) {
        const std::string n = Numbered("%02d", index);
        builder.AddNode(group + "_main" + n, "", F::Translation(at[0], at[1], at[2]));
        builder.AddNode(group + "_vector01_" + n, "", F::Translation(at[0] - 80, at[1] - 300, at[2] + 320));
        if (both)
            builder.AddNode(group + "_vector02_" + n, "", F::Translation(at[0] + 80, at[1] - 420, at[2] + 160));
    };
    point("Emitter01", 1, {kWheel[0], kWheel[1] - 300, kLowWater + 10}, true);
    point("Emitter01", 2, {kWheel[0] + 60, kWheel[1] - 200, kLowWater + 10}, true);
    point("Emitter01", 3, {kWheel[0] - 60, kWheel[1] - 250, kLowWater + 10}, false);
    point("Emitter02", 1, {1900, kLowFar - 120, kLowWater + 10}, true);
    point("Emitter04", 1, {2900, kLowFar - 120, kLowWater + 10}, true);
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

bool WriteScene(const std::string& path)
{
    F builder;
    RuddermoorKit::AddMillScene(builder);
    return builder.Write(path);
}

// Two women of one name walk the meadow, the first with her broom, the
// second, who runs, with an axe; "units.SSS". They walk without a net, so
// the meadow brings no walking field of its own.
bool WriteUnits(const std::string& path)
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

const char* const kValues = "Ambient.r 0.5\n"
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

// The light around the wheel from the sun's side: frame j shows it turned by
// j sixteenths of a turn, so that the flipbook run backwards keeps it still.
Rgba WheelLight(float u, float v, float turn)
{
    const float angle = std::atan2(v - 0.5f, u - 0.5f) - 2.0f * kPi * turn - 2.4f;
    const float light = 0.55f + 0.45f * std::cos(angle);
    return {light, light * 0.97f, light * 0.9f, 1};
}

bool WriteTextures(const std::string& folder)
{
    const auto grain = [](float base, float u, float v, float amount) {
        return base + amount * (SnowKitPieces::Grain(u, v) - 0.5f);
    };
    bool ok = Picture(folder + "/grass.png", 64, 64, [&](float u, float v) {
        return Rgba{grain(0.36f, u, v, 0.1f), grain(0.55f, u, v, 0.12f), grain(0.22f, u, v, 0.08f), 1};
    });
    ok = ok && Picture(folder + "/path.png", 32, 32, [&](float u, float v) {
        return Rgba{grain(0.6f, u, v, 0.1f), grain(0.5f, u, v, 0.1f), grain(0.38f, u, v, 0.08f), 1};
    });
    ok = ok && Picture(folder + "/stone.png", 32, 32, [&](float u, float v) {
        const float g = grain(0.55f, u, v, 0.2f);
        return Rgba{g, g, g * 0.95f, 1};
    });
    ok = ok && Picture(folder + "/wood.png", 32, 32, [&](float u, float v) {
        const float stripe = 0.08f * std::sin(40.0f * v + 3.0f * u);
        return Rgba{0.45f + stripe, 0.3f + stripe, 0.17f, 1};
    });
    ok = ok && Plain(folder + "/mud.png", {0.3f, 0.26f, 0.2f, 1});
    ok = ok && Plain(folder + "/wall.png", {0.86f, 0.82f, 0.72f, 1});
    ok = ok && Picture(folder + "/thatch.png", 32, 32, [&](float u, float v) {
        return Rgba{grain(0.62f, u, v, 0.15f), grain(0.5f, u, v, 0.12f), 0.26f, 1};
    });
    ok = ok && Plain(folder + "/bark.png", {0.32f, 0.24f, 0.18f, 1});
    ok = ok && Picture(folder + "/leaves.png", 32, 32, [&](float u, float v) {
        return Rgba{grain(0.2f, u, v, 0.1f), grain(0.42f, u, v, 0.15f), grain(0.15f, u, v, 0.08f), 1};
    });
    ok = ok && Plain(folder + "/water.png", {0.3f, 0.45f, 0.5f, 1});
    // Streaks of foam along v with clear water between them, broken into
    // clots, so that scrolled they read as water pouring and churning.
    ok = ok && Picture(folder + "/foam.png", 64, 64, [&](float u, float v) {
        const float g = grain(0.92f, u, v, 0.1f);
        // Narrow wavering bands along v, each broken into long clots along it.
        const float band = 0.5f + 0.5f * std::sin(2.0f * kPi * (5.0f * u + 0.15f * std::sin(2.0f * kPi * v)));
        const float clots = 0.5f + 0.5f * std::sin(2.0f * kPi * (2.0f * v + 0.5f * std::sin(2.0f * kPi * 3.0f * u)));
        const float alpha = std::clamp(0.1f + 0.9f * std::pow(band, 3.0f) * (0.3f + 0.7f * clots), 0.0f, 1.0f);
        return Rgba{g, g, g, alpha};
    });
    ok = ok && Plain(folder + "/dress_brown.png", {0.5f, 0.3f, 0.18f, 1});
    ok = ok && Plain(folder + "/dress_green.png", {0.25f, 0.42f, 0.3f, 1});
    ok = ok && Picture(folder + "/wheel_side.png", 32, 32, [](float u, float v) {
        // Six dark spokes on the boards.
        const float angle = std::atan2(v - 0.5f, u - 0.5f);
        const float spoke = std::pow(std::fabs(std::cos(3.0f * angle)), 40.0f);
        const float wood = 0.42f - 0.2f * spoke;
        return Rgba{wood, wood * 0.7f, wood * 0.4f, 1};
    });
    ok = ok && Picture(folder + "/wheel_side_light.png", 32, 32, [](float u, float v) { return WheelLight(u, v, 0.0f); });
    for (int frame = 0; frame < kLightmapFrames; ++frame)
    {
        const float turn = static_cast<float>(frame) / kLightmapFrames;
        ok = ok && Picture(folder + "/" + Numbered("wheel_light%02d.png", frame), 32, 32,
                           [turn](float u, float v) { return WheelLight(u, v, turn); });
    }
    ok = ok && Picture(folder + "/sky.png", 64, 64, [](float, float v) {
        return Rgba{0.55f + 0.25f * v, 0.7f + 0.18f * v, 0.95f, 1};
    });
    return ok;
}

// The waters' environment pictures: the general one and the high water's own.
bool WriteWaterPictures(const std::string& folder)
{
    return Dds(folder + "/Environment.dds", 32,
               [](float, float v) { return Rgba{0.55f + 0.3f * v, 0.7f + 0.2f * v, 0.95f, 1.0f}; }) &&
           Dds(folder + "/Environment_high01.dds", 32,
               [](float, float v) { return Rgba{0.45f + 0.3f * v, 0.65f + 0.2f * v, 0.6f + 0.3f * v, 1.0f}; });
}

bool WriteSounds(const std::string& folder)
{
    const TownKitParts::Tone tones[] = {{"music01.ogg", 330.0, 2.0},      {"ambient_3.ogg", 120.0, 2.0},
                                        {"river_flow_mono.ogg", 180.0, 2.0}, {"Waterfall2020.ogg", 90.0, 2.0},
                                        {"woodpecker01.ogg", 1800.0, 0.2}, {"woodpecker02.ogg", 1900.0, 0.2},
                                        {"woodpecker03.ogg", 2000.0, 0.2}, {"woodpecker04.ogg", 2100.0, 0.2},
                                        {"cuckoo01.ogg", 700.0, 0.6}};
    bool ok = true;
    for (const TownKitParts::Tone& tone : tones)
        ok = ok && SoundFiles::WriteVorbisTone(folder + "/" + tone.file, tone.frequency, tone.seconds);
    return ok;
}
}

namespace RuddermoorKit
{
const std::string& Values()
{
    static const std::string values = std::string(kValues) + SplashValues();
    return values;
}

void AddMillScene(SceneFileBuilder& builder)
{
    AddMaterials(builder);
    AddGround(builder);
    AddWaters(builder);
    AddWheel(builder);
    AddMill(builder);
    AddBoat(builder);
    AddShedAndTrees(builder);
    AddEmitters(builder);
    AddSoundPlaces(builder);
    AddCamerasAndLight(builder);
}

bool Write(const std::string& folder)
{
    return WriteScene(folder + "/Ruddermoor.SSS") && WriteUnits(folder + "/units.SSS") &&
           WriteText(folder + "/Units.lua", UnitsScript()) && WriteText(folder + "/values.txt", Values()) &&
           WriteMillFiles(folder);
}

bool WriteMillFiles(const std::string& folder)
{
    std::error_code error;
    std::filesystem::create_directories(folder + "/Textures", error);
    return SnowKitPieces::WriteNightSky(folder + "/Skybox2048.SSS", "Sky 01", "sky.png", 40000.0f) &&
           SnowKitPieces::WriteWalkSurface(folder + "/UnitSurface.bin", kField) &&
           WriteText(folder + "/shadowed.txt", "Ground01\nPath01\nNoSuchReceiver01\n") &&
           WriteText(folder + "/Underwater.txt", "Weir01\n") &&
           WriteText(folder + "/UnderwaterObjects_high.txt", "Pond_stone01\n") &&
           WriteText(folder + "/AbovewaterObjects_high.txt", "Mill01.*\nTree_.*\nPlateau_.*\n") &&
           WriteText(folder + "/UnderwaterObjects_low.txt", "River_stone01\nUnderwater_low.*\n") &&
           WriteText(folder + "/AbovewaterObjects_low.txt",
                     "Mill01.*\nMill_.*\nWheel.*\nWeir01\nBoat_.*\nTree_.*\nPlateau_.*\nShed_.*\n") &&
           WriteWaterPictures(folder) && WriteSounds(folder) && WriteTextures(folder + "/Textures");
}
}

#include "WatermillPieces.h"

#include "VillagePictures.h"

#include <KitText.h>
#include <KitVectors.h>
#include <QuadMesh.h>
#include <QuadPieces.h>
#include <ShapeMesh.h>
#include <TownKitParts.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace
{
using F = SceneFileBuilder;
using KitText::Numbered;
using QuadPieces::Box;
using QuadPieces::Sheet;
using SnowKitPieces::Rgba;
using VillagePictures::Dds;
using Vec = QuadMesh::Vec;
using namespace WatermillPieces;

using KitVectors::kPi;

// A level sheet that faces the sky (counter-clockwise seen from above), as
// the water material, which culls back faces, needs.
void WaterSheet(F& builder, const std::string& name, const std::string& material, const Vec& centre, float hx, float hy)
{
    QuadMesh sheet;
    sheet.AddQuad({0, 0, 0}, {0, hy, 0}, {hx, 0, 0});
    sheet.AddTo(builder, name, material, F::Translation(centre[0], centre[1], centre[2]));
}

using Uv = std::array<float, 2>;

// Where the wheel's face shows the point (x, y) of the wheel: the sides'
// boards and every lightmap of the wheel lie there.
Uv FacePoint(float x, float y)
{
    return {0.5f + 0.5f * x / kWheelRadius, 0.5f + 0.5f * y / kWheelRadius};
}

// A vertex of the wheel on a circle in the x-y plane at height z, its texture
// point given, its lightmap point (the second set) where the face shows it.
uint32_t RingVertex(ShapeMesh& mesh, float angle, float radius, float z, const Vec& normal, const Uv& uv)
{
    const float x = radius * std::cos(angle);
    const float y = radius * std::sin(angle);
    return mesh.AddVertex({x, y, z}, normal, uv, FacePoint(x, y));
}

// The same vertex with the face's point as its texture point too.
uint32_t FaceVertex(ShapeMesh& mesh, float angle, float radius, float z, const Vec& normal)
{
    return RingVertex(mesh, angle, radius, z, normal, FacePoint(radius * std::cos(angle), radius * std::sin(angle)));
}

// The light around the wheel from the sun's side: frame j shows it turned by
// j sixteenths of a turn, so that the flipbook run backwards keeps it still.
Rgba WheelLight(float u, float v, float turn)
{
    const float angle = std::atan2(v - 0.5f, u - 0.5f) - 2.0f * kPi * turn - 2.4f;
    const float light = 0.55f + 0.45f * std::cos(angle);
    return {light, light * 0.97f, light * 0.9f, 1};
}

void WatermillPiecesAddMaterials(F& builder)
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

void WatermillPiecesAddGround(F& builder)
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
        // Each paddle and each band between two shows the boards once: across
        // the width v, along the paddle or the band u.
        const float inner = kWheelRadius - 90, outer = kWheelRadius + 40, hw = kWheelHalfWidth;
        const uint32_t a = RingVertex(rim, angle, inner, -hw, tangent, {0, 0});
        const uint32_t b = RingVertex(rim, angle, outer, -hw, tangent, {1, 0});
        const uint32_t c = RingVertex(rim, angle, outer, hw, tangent, {1, 1});
        const uint32_t d = RingVertex(rim, angle, inner, hw, tangent, {0, 1});
        rim.AddQuad(a, b, c, d, tangent);
        // The band between this paddle and the next.
        const float next = 2.0f * kPi * static_cast<float>(i + 1) / paddles;
        const Vec out = {std::cos(angle), std::sin(angle), 0};
        const uint32_t e = RingVertex(rim, angle, inner, -hw, out, {0, 0});
        const uint32_t f = RingVertex(rim, next, inner, -hw, out, {1, 0});
        const uint32_t g = RingVertex(rim, next, inner, hw, out, {1, 1});
        const uint32_t h = RingVertex(rim, angle, inner, hw, out, {0, 1});
        rim.AddQuad(e, f, g, h, out);
    }
    rim.AddTo(builder, "Wheel01", "Wheel 01", {0, 1, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, kWheel[0], kWheel[1], kWheel[2], 1});
    for (int side = 0; side < 2; ++side)
    {
        const float z = side ? -kWheelHalfWidth : kWheelHalfWidth;
        const Vec normal = {0, 0, side ? -1.0f : 1.0f};
        ShapeMesh disc;
        const uint32_t centre = disc.AddVertex({0, 0, z}, normal, FacePoint(0, 0), FacePoint(0, 0));
        const int segments = 24;
        for (int i = 0; i < segments; ++i)
        {
            const float angle = 2.0f * kPi * static_cast<float>(i) / segments;
            const float next = 2.0f * kPi * static_cast<float>(i + 1) / segments;
            disc.AddTriangle(centre, FaceVertex(disc, angle, kWheelRadius - 90, z, normal),
                             FaceVertex(disc, next, kWheelRadius - 90, z, normal), normal);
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

void WatermillPiecesAddBoat(F& builder)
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

}

namespace WatermillPieces
{
bool WriteMillTextures(const std::string& folder, const Rgba& light)
{
    const auto lit = [&light](const Rgba& c) { return Rgba{c[0] * light[0], c[1] * light[1], c[2] * light[2], c[3]}; };
    const auto Picture = [&lit](const std::string& path, int width, int height, const auto& colour) {
        return SnowKitPieces::Picture(path, width, height, [&](float u, float v) { return lit(colour(u, v)); });
    };
    const auto Plain = [&lit](const std::string& path, const Rgba& colour) { return VillagePictures::Plain(path, lit(colour)); };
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
bool WriteWaterPictures(const std::string& folder, const Rgba& light)
{
    return Dds(folder + "/Environment.dds", 32,
               [&light](float, float v) { return Rgba{(0.55f + 0.3f * v) * light[0], (0.7f + 0.2f * v) * light[1], 0.95f * light[2], 1.0f}; }) &&
           Dds(folder + "/Environment_high01.dds", 32,
               [&light](float, float v) {
                   return Rgba{(0.45f + 0.3f * v) * light[0], (0.65f + 0.2f * v) * light[1], (0.6f + 0.3f * v) * light[2], 1.0f};
               });
}


void AddWatermill(F& builder)
{
    WatermillPiecesAddMaterials(builder);
    WatermillPiecesAddGround(builder);
    AddWaters(builder);
    AddWheel(builder);
    AddMill(builder);
    WatermillPiecesAddBoat(builder);
    AddEmitters(builder);
}
}

#include "HaymarrowKit.h"

#include "RuddermoorKit.h"
#include "VillagePictures.h"

#include <KitFigures.h>
#include <KitText.h>
#include <KitVectors.h>
#include <MeshBytesWriter.h>
#include <SceneFileBuilder.h>
#include <ShapeMesh.h>
#include <SkinnedFigureWriter.h>
#include <SnowKitPieces.h>
#include <KitSounds.h>

#include <array>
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
using Vec = std::array<float, 3>;
using namespace HaymarrowKit;

using KitVectors::kPi;
constexpr float kHaymarrowKitFrameMs = 1000.0f / 30.0f;
// The axe's loop and the frame it strikes the block at.
constexpr int kChopFrames = 240;
constexpr int kStrikeFrame = 210;

// The colours of "paints.png", one column each: a part painted with one
// samples the middle of its column.
enum Paint
{
    kDuckBody,
    kMallardHead,
    kBill,
    kWhite,
    kDark,
    kBreast,
    kHen,
    kSwanBill,
    kShirt,
    kTrousers,
    kSkin,
    kHat,
    kHandle,
    kSteel,
    kBirdFeathers,
    kCutWood,
    kPaintCount
};

const Rgba kPaints[kPaintCount] = {
    {0.52f, 0.46f, 0.4f, 1},  {0.06f, 0.38f, 0.16f, 1}, {0.92f, 0.76f, 0.14f, 1}, {0.96f, 0.96f, 0.94f, 1},
    {0.1f, 0.09f, 0.09f, 1},  {0.48f, 0.24f, 0.16f, 1}, {0.58f, 0.44f, 0.3f, 1},  {0.92f, 0.42f, 0.1f, 1},
    {0.68f, 0.16f, 0.12f, 1}, {0.3f, 0.27f, 0.24f, 1},  {0.86f, 0.66f, 0.52f, 1}, {0.36f, 0.25f, 0.15f, 1},
    {0.56f, 0.4f, 0.22f, 1},  {0.62f, 0.64f, 0.68f, 1}, {0.24f, 0.22f, 0.21f, 1}, {0.78f, 0.62f, 0.4f, 1},
};

// An ellipsoid of radii about centre, its length (y) tilted up by pitch;
// u runs around it, v from its top to its bottom.
ShapeMesh Blob(const Vec& centre, const Vec& radii, float pitch = 0.0f)
{
    constexpr int kRings = 6;
    constexpr int kSegments = 10;
    const float c = std::cos(pitch);
    const float s = std::sin(pitch);
    const auto tilt = [c, s](const Vec& v) { return Vec{v[0], v[1] * c - v[2] * s, v[1] * s + v[2] * c}; };
    ShapeMesh blob;
    for (int ring = 0; ring <= kRings; ++ring)
    {
        const float theta = kPi * static_cast<float>(ring) / kRings;
        for (int segment = 0; segment <= kSegments; ++segment)
        {
            const float phi = 2.0f * kPi * static_cast<float>(segment) / kSegments;
            const Vec unit = {std::sin(theta) * std::cos(phi), std::sin(theta) * std::sin(phi), std::cos(theta)};
            const Vec place = tilt({unit[0] * radii[0], unit[1] * radii[1], unit[2] * radii[2]});
            const Vec normal = tilt(KitVectors::Normalised({unit[0] / radii[0], unit[1] / radii[1], unit[2] / radii[2]}));
            blob.AddVertex(KitVectors::Add(centre, place), normal, static_cast<float>(segment) / kSegments,
                           static_cast<float>(ring) / kRings);
        }
    }
    for (int ring = 0; ring < kRings; ++ring)
    {
        for (int segment = 0; segment < kSegments; ++segment)
        {
            const uint32_t a = static_cast<uint32_t>(ring * (kSegments + 1) + segment);
            const uint32_t d = a + kSegments + 1;
            const auto& v = blob.Vertices();
            const Vec middle = KitVectors::Add(v[a].position, v[d + 1].position);
            blob.AddQuad(a, a + 1, d + 1, d, KitVectors::Add(KitVectors::Sub({}, centre), middle, 0.5f));
        }
    }
    return blob;
}

ShapeMesh Block(const Vec& centre, const Vec& half)
{
    ShapeMesh box;
    box.AddBox(centre, half);
    return box;
}

// A flat plate through three points, seen from both sides.
ShapeMesh Plate(const Vec& a, const Vec& b, const Vec& c)
{
    ShapeMesh plate;
    const Vec normal = KitVectors::Normalised(KitVectors::Cross(KitVectors::Sub(b, a), KitVectors::Sub(c, a)));
    for (const float side : {1.0f, -1.0f})
    {
        const Vec facing = {normal[0] * side, normal[1] * side, normal[2] * side};
        plate.AddTriangle(plate.AddVertex(a, facing, 0, 0), plate.AddVertex(b, facing, 1, 0),
                          plate.AddVertex(c, facing, 0, 1), facing);
    }
    return plate;
}

// A mesh of parts, each one colour of "paints.png".
struct PaintedMesh
{
    std::vector<WriterVertex> vertices;
    std::vector<uint32_t> indices;

    void Add(const ShapeMesh& part, Paint paint)
    {
        const uint32_t base = static_cast<uint32_t>(vertices.size());
        const float u = (static_cast<float>(paint) + 0.5f) / kPaintCount;
        for (WriterVertex vertex : part.Vertices())
        {
            vertex.textureSets = {{u, 0.5f}};
            vertices.push_back(vertex);
        }
        for (uint32_t index : part.Indices())
            indices.push_back(base + index);
    }

    ScenePack::GeomObject& AddTo(F& builder, const std::string& name, const std::string& material, const F::Matrix& matrix,
                                 const std::string& parent = std::string()) const
    {
        ScenePack::GeomObject& node = builder.AddNode(name, parent, matrix);
        MeshBytesWriter::AddMeshFrame(node, 0, material, ShapeMesh::kVertexFormat, vertices, indices);
        return node;
    }
};

// How a water bird looks: its colours and whether it has a swan's long neck.
struct WaterBirdLook
{
    float size;
    Paint body;
    Paint head;
    Paint bill;
    Paint breast;
    Paint ring;
    bool swan;
};

PaintedMesh DuckShape(const WaterBirdLook& look)
{
    PaintedMesh duck;
    duck.Add(Blob({0, 2, 8}, {15, 28, 10}), look.body);
    duck.Add(Blob({0, -14, 9}, {13, 14, 10}), look.breast);
    duck.Add(Blob({0, 27, 13}, {7, 10, 4}, 0.5f), kDark);
    for (const float side : {-1.0f, 1.0f})
    {
        duck.Add(Blob({side * 10, 6, 13}, {6, 20, 5}), look.body == kHen ? kDuckBody : kHen);
        duck.Add(Blob({side * 6.5f, -27, 33}, {1.5f, 1.5f, 1.5f}), kDark);
    }
    duck.Add(Blob({0, -20, 19}, {6.5f, 6.5f, 3}), look.ring);
    duck.Add(Blob({0, -21, 23}, {5.5f, 5.5f, 7}), look.head);
    duck.Add(Blob({0, -24, 31}, {7.5f, 9.5f, 7.5f}), look.head);
    duck.Add(Blob({0, -36, 29}, {3.5f, 7, 1.8f}, -0.15f), look.bill);
    return duck;
}

PaintedMesh SwanShape()
{
    PaintedMesh swan;
    swan.Add(Blob({0, 4, 12}, {22, 40, 14}), kWhite);
    swan.Add(Blob({0, 40, 18}, {10, 12, 6}, 0.5f), kWhite);
    for (const float side : {-1.0f, 1.0f})
    {
        swan.Add(Blob({side * 14, 8, 20}, {9, 28, 8}), kWhite);
        swan.Add(Blob({side * 5.5f, -42, 68}, {1.5f, 1.5f, 1.5f}), kDark);
    }
    swan.Add(Blob({0, -30, 28}, {6, 7, 16}, 0.3f), kWhite);
    swan.Add(Blob({0, -34, 50}, {5, 5, 14}), kWhite);
    swan.Add(Blob({0, -40, 66}, {6.5f, 10, 6}), kWhite);
    swan.Add(Blob({0, -45, 67}, {3, 3, 3}), kDark);
    swan.Add(Blob({0, -53, 63}, {3, 8, 2}), kSwanBill);
    return swan;
}

// A water bird "<name>" facing -y (as units swim) on its dummy at the low
// water, its root bone "<name>_Bip01" bobbing it over frames 0..24.
void HaymarrowKitAddWaterBird(F& builder, const std::string& name, float x, float y, const WaterBirdLook& look)
{
    const std::string dummy = name + "_Dummy";
    builder.AddNode(dummy, "", F::Translation(x, y, RuddermoorKit::kLowWater));
    SkinnedFigureWriter skin(builder);
    const std::string root = name + "_Bip01";
    skin.AddBone(root, dummy);
    for (int frame : {0, 12, 24})
        skin.AddKey(root, static_cast<int>(frame * kHaymarrowKitFrameMs),
                    F::Translation(0, 0, frame == 12 ? 1.5f * look.size : 0.0f));
    PaintedMesh shape = look.swan ? SwanShape() : DuckShape(look);
    for (WriterVertex& vertex : shape.vertices)
    {
        for (float& coordinate : vertex.position)
            coordinate *= look.size;
        vertex.bones = {0, 255, 255, 255};
        vertex.weights = {1.0f, 0.0f, 0.0f};
    }
    skin.AddMesh(name, dummy, "Duck 01", shape.vertices, shape.indices);
}

bool WriteSwansAndDucks(const std::string& path)
{
    F builder;
    builder.AddMaterial("Duck 01", {{"Diffuse", {"paints.png"}}});
    const WaterBirdLook drake{1.6f, kDuckBody, kMallardHead, kBill, kBreast, kWhite, false};
    const WaterBirdLook hen{1.5f, kHen, kHen, kSwanBill, kHen, kHen, false};
    const WaterBirdLook swan{1.6f, kWhite, kWhite, kSwanBill, kWhite, kWhite, true};
    HaymarrowKitAddWaterBird(builder, "Swan01", 2600, 1400, swan);
    HaymarrowKitAddWaterBird(builder, "Duck01", -500, 900, drake);
    HaymarrowKitAddWaterBird(builder, "Duck02", -350, 1000, hen);
    HaymarrowKitAddWaterBird(builder, "Duck03", 600, 1500, drake);
    HaymarrowKitAddWaterBird(builder, "Duck04", 3000, 1000, hen);
    return builder.Write(path);
}

const char* const kDucksScript = R"(-- The ducks paddle to and fro on the river below the mill, bobbing as
-- they go; the script also sets the woodcutter's axe swinging.
Water = -40
Ways = {
    {unit = "Duck01", dummy = "Duck01_Dummy", mesh = "Duck01", bone = "Duck01_Bip01", speed = 45,
     from = {-500, 900}, to = {700, 1200}},
    {unit = "Duck02", dummy = "Duck02_Dummy", mesh = "Duck02", bone = "Duck02_Bip01", speed = 42,
     from = {-350, 1000}, to = {800, 1350}},
    {unit = "Duck03", dummy = "Duck03_Dummy", mesh = "Duck03", bone = "Duck03_Bip01", speed = 35,
     from = {600, 1500}, to = {-900, 1300}},
    {unit = "Duck04", dummy = "Duck04_Dummy", mesh = "Duck04", bone = "Duck04_Bip01", speed = 30,
     from = {3000, 1000}, to = {4200, 1400}},
}
function Proxy:Init()
    local axe = Proxy:GetScene():GetObject("Axe01")
    if axe then
        axe:AddAnimation("Chop", -10000000, -10000001)
        axe:StartAnimation("Chop", -1, false, false)
    end
end
function Proxy:Render() end
function Proxy:CameraChanged() end
function Manager:Init()
    for _, way in ipairs(Ways) do
        local unit = self:AddUnit(way.dummy, way.mesh, way.unit, "Paddle")
        if unit then
            unit:SetGetPositionFromSurface(false)
            unit:SetSpeed(way.speed)
            unit:AddSkeletalAnimation("Swim", way.bone, "", 0, 24)
            unit:ForceSetPosition(way.from[1], way.from[2], Water)
        end
    end
end
function Unit:Paddle()
    local way = nil
    for _, candidate in ipairs(Ways) do
        if candidate.unit == self:GetName() then way = candidate end
    end
    self:StartUnblockedAnimation("Swim", -1, true, false)
    local goals = {way.to, way.from}
    local leg = 1
    while true do
        local goal = goals[leg]
        self:MoveTo(goal[1], goal[2], Water)
        if self:OnPosition() then leg = 3 - leg end
        coroutine.yield()
    end
end
)";

// A river fish two units long facing +y (as boids swim): an oval body,
// deeper than wide, a forked tail and a dorsal fin. u runs around the body
// (0 the back, 0.5 the belly), v along it from the snout.
ShapeMesh FishShape()
{
    constexpr int kAround = 10;
    // Along the body: y, half height, half width.
    const float stations[][3] = {{0.92f, 0.08f, 0.05f}, {0.7f, 0.24f, 0.13f}, {0.35f, 0.32f, 0.15f},
                                 {0.0f, 0.29f, 0.13f},  {-0.35f, 0.17f, 0.08f}, {-0.6f, 0.07f, 0.035f}};
    ShapeMesh fish;
    for (const auto& station : stations)
    {
        for (int k = 0; k <= kAround; ++k)
        {
            const float angle = 2.0f * kPi * static_cast<float>(k) / kAround;
            const Vec place = {std::sin(angle) * station[2], station[0], std::cos(angle) * station[1]};
            fish.AddVertex(place, KitVectors::Normalised({place[0], 0, place[2]}), static_cast<float>(k) / kAround,
                           (1.0f - station[0]) / 2.0f);
        }
    }
    constexpr int kStations = sizeof(stations) / sizeof(stations[0]);
    for (int s = 0; s + 1 < kStations; ++s)
    {
        for (int k = 0; k < kAround; ++k)
        {
            const uint32_t a = static_cast<uint32_t>(s * (kAround + 1) + k);
            const uint32_t b = a + kAround + 1;
            const Vec& p = fish.Vertices()[a].position;
            fish.AddQuad(a, a + 1, b + 1, b, KitVectors::Normalised({p[0], 0, p[2]}));
        }
    }
    const uint32_t snout = fish.AddVertex({0, 1, -0.02f}, {0, 1, 0}, 0.5f, 0);
    for (int k = 0; k < kAround; ++k)
        fish.AddTriangle(snout, static_cast<uint32_t>(k), static_cast<uint32_t>(k + 1), {0, 1, 0});
    const uint32_t last = static_cast<uint32_t>((kStations - 1) * (kAround + 1));
    const uint32_t stock = fish.AddVertex({0, -0.66f, 0}, {0, -1, 0}, 0.5f, 0.83f);
    for (int k = 0; k < kAround; ++k)
        fish.AddTriangle(stock, last + k, last + k + 1, {0, -1, 0});
    // The forked tail, the dorsal fin and the belly fin, from either side.
    const std::array<Vec, 3> fins[] = {{Vec{0, -0.55f, 0}, Vec{0, -1, 0.42f}, Vec{0, -0.86f, 0}},
                                       {Vec{0, -0.55f, 0}, Vec{0, -0.86f, 0}, Vec{0, -1, -0.42f}},
                                       {Vec{0, 0.3f, 0.3f}, Vec{0, -0.05f, 0.48f}, Vec{0, -0.15f, 0.15f}},
                                       {Vec{0, 0.0f, -0.25f}, Vec{0, -0.2f, -0.38f}, Vec{0, -0.3f, -0.12f}}};
    for (const auto& fin : fins)
    {
        for (const float side : {1.0f, -1.0f})
        {
            uint32_t corners[3];
            for (int c = 0; c < 3; ++c)
                corners[c] = fish.AddVertex(fin[c], {side, 0, 0}, 0.02f, (1.0f - fin[c][1]) / 2.0f);
            fish.AddTriangle(corners[0], corners[1], corners[2], {side, 0, 0});
        }
    }
    return fish;
}

bool WriteFishPack(const std::string& path)
{
    F builder;
    builder.AddMaterial("Fish 01", {{"Diffuse", {"perch.png"}}});
    builder.AddMaterial("Fish 02", {{"Diffuse", {"roach.png"}}});
    const ShapeMesh fish = FishShape();
    fish.AddTo(builder, "Fish01", "Fish 01", F::Translation(0, 1500, -150));
    fish.AddTo(builder, "Fish02", "Fish 02", F::Translation(200, 1500, -150));
    return builder.Write(path);
}

// The bird the flock is cloned from, facing +y with its wings spread and
// raised a little, about 70 units from tip to tip.
void AddBird(F& builder)
{
    PaintedMesh bird;
    bird.Add(Blob({0, 0, 0}, {5, 14, 5}), kBirdFeathers);
    bird.Add(Blob({0, 14, 2}, {4, 5, 4}), kBirdFeathers);
    bird.Add(Blob({0, 20, 1.5f}, {1.2f, 3, 1.2f}), kBill);
    bird.Add(Plate({0, -10, 0}, {-6, -24, 0}, {6, -24, 0}), kBirdFeathers);
    for (const float side : {-1.0f, 1.0f})
    {
        bird.Add(Plate({side * 3, 8, 1}, {side * 3, -6, 1}, {side * 22, -2, 6}), kBirdFeathers);
        bird.Add(Plate({side * 22, 3, 6}, {side * 22, -4, 6}, {side * 36, -6, 10}), kDark);
        bird.Add(Plate({side * 3, 8, 1}, {side * 22, -2, 6}, {side * 22, 3, 6}), kBirdFeathers);
    }
    bird.AddTo(builder, "Bird01", "Bird 01", F::Translation(0, 3000, 1800));
}

// A frame turned about y by angle (the x axis down towards -z) at a place.
F::Matrix Swung(float angle, const Vec& at)
{
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return {c, 0, -s, 0, 0, 1, 0, 0, s, 0, c, 0, at[0], at[1], at[2], 1};
}

// The woodcutter facing east at his chopping block. His arms and axe turn
// about his shoulders on the node "Axe01": at rest on the block, raised
// from frame 150, high over his head at 198 and down on the log at 210.
void AddWoodcutter(F& builder)
{
    const Vec at = {kWoodcutterX, kWoodcutterY, 0};
    PaintedMesh body;
    for (const float side : {-1.0f, 1.0f})
    {
        body.Add(Block({0, side * 9, 45}, {7, 7, 45}), kTrousers);
        body.Add(Block({3, side * 9, 5}, {11, 7, 5}), kDark);
    }
    body.Add(Block({0, 0, 122}, {12, 20, 33}), kShirt);
    body.Add(Block({0, 0, 92}, {13, 21, 3}), kDark);
    body.Add(Blob({2, 0, 172}, {10, 10, 12}), kSkin);
    body.Add(Blob({9, 0, 163}, {5, 8, 7}), kHat);
    body.Add(Blob({0, 0, 183}, {17, 17, 2}), kHat);
    body.Add(Blob({0, 0, 189}, {9, 9, 7}), kHat);
    body.AddTo(builder, "Woodcutter01", "Woodcutter 01", F::Translation(at[0], at[1], at[2]));

    // The block with a log on it, and the woodpile behind him.
    PaintedMesh wood;
    wood.Add(Block({60, 0, 25}, {18, 18, 25}), kHandle);
    wood.Add(Block({60, 0, 62}, {8, 8, 12}), kCutWood);
    for (int row = 0; row < 3; ++row)
    {
        for (int log = 0; log < 4 - row; ++log)
        {
            const float y = 90.0f + 22.0f * static_cast<float>(log) + 11.0f * static_cast<float>(row);
            wood.Add(Blob({-40, y, 11.0f + 19.0f * static_cast<float>(row)}, {45, 11, 10}),
                     (log + row) % 2 ? kHandle : kCutWood);
        }
    }
    wood.AddTo(builder, "Woodpile01", "Woodcutter 01", F::Translation(at[0], at[1], at[2]));

    PaintedMesh axe;
    axe.Add(Block({75, 0, 0}, {40, 2.5f, 2.5f}), kHandle);
    axe.Add(Block({112, 0, -9}, {5, 2, 13}), kSteel);
    axe.Add(Block({112, 0, 5}, {5, 2.5f, 3}), kSteel);
    const Vec shoulder = {at[0] + 4, at[1], at[2] + 150};
    const struct
    {
        int frame;
        float degrees;
    } keys[] = {{0, 50},    {150, 50}, {165, 20}, {185, -60}, {198, -105},
                {204, -60}, {207, 0},  {210, 50}, {kChopFrames, 50}};
    ScenePack::GeomObject& node = axe.AddTo(builder, "Axe01", "Woodcutter 01", Swung(keys[0].degrees * kPi / 180, shoulder));
    for (const auto& key : keys)
        F::AddFrame(*node.mutable_object(), static_cast<int>(static_cast<float>(key.frame) * kHaymarrowKitFrameMs),
                    Swung(key.degrees * kPi / 180.0f, shoulder));
    node.mutable_object()->set_animtimestart(0);
    node.mutable_object()->set_animtimeend(static_cast<uint32_t>(kChopFrames * kHaymarrowKitFrameMs));

    PaintedMesh arms;
    for (const float side : {-1.0f, 1.0f})
    {
        arms.Add(Block({20, side * 12, 0}, {21, 5, 5}), kShirt);
        arms.Add(Blob({41, side * 5, 0}, {5, 5, 5}), kSkin);
    }
    arms.AddTo(builder, "Woodcutter_arms01", "Woodcutter 01", F::Identity(), "Axe01");
}

void AddHaystacks(F& builder)
{
    const Vec stacks[] = {{-2700, -300, 0}, {2900, -250, 0}, {3600, -1500, 0}, {-3300, -1700, 0}};
    int number = 0;
    for (const Vec& at : stacks)
    {
        Blob({0, 0, 30}, {190, 190, 240}).AddTo(builder, Numbered("Haystack%02d", ++number), "Hay 01",
                                                F::Translation(at[0], at[1], at[2]));
    }
}

bool HaymarrowKitWriteScene(const std::string& path)
{
    F builder;
    RuddermoorKit::AddMillScene(builder);
    builder.AddMaterial("Woodcutter 01", {{"Diffuse", {"paints.png"}}});
    builder.AddMaterial("Bird 01", {{"Diffuse", {"paints.png"}}});
    builder.AddMaterial("Hay 01", {{"Diffuse", {"hay.png"}}});
    AddWoodcutter(builder);
    AddHaystacks(builder);
    AddBird(builder);
    return builder.Write(path);
}

// A mower with his scythe and a woman with her pitchfork walk the meadow.
bool HaymarrowKitWriteUnits(const std::string& path)
{
    F builder;
    builder.AddMaterial("Smock 01", {{"Diffuse", {"smock.png"}}});
    builder.AddMaterial("Dress 02", {{"Diffuse", {"dress_blue.png"}}});
    builder.AddMaterial("Tools 01", {{"Diffuse", {"paints.png"}}});
    KitFigures::AddWalker(builder, 1, -1800, -1000, "Smock 01", false);
    KitFigures::AddWalker(builder, 2, 1800, -900, "Dress 02", false);
    PaintedMesh scythe;
    scythe.Add(Block({28, -6, 95}, {2.5f, 2.5f, 85}), kHandle);
    scythe.Add(Block({28, -6, 120}, {10, 2, 2}), kHandle);
    scythe.Add(Block({28, -34, 12}, {1.5f, 30, 4}), kSteel);
    scythe.AddTo(builder, "Scythe01", "Tools 01", F::Identity(), "Unit01_Dummy");
    PaintedMesh fork;
    fork.Add(Block({30, -6, 100}, {2.5f, 2.5f, 95}), kHandle);
    fork.Add(Block({30, -6, 196}, {10, 2, 2}), kSteel);
    for (const float x : {-8.0f, 0.0f, 8.0f})
        fork.Add(Block({30 + x, -6, 212}, {1, 1, 16}), kSteel);
    fork.AddTo(builder, "Pitchfork01", "Tools 01", F::Identity(), "Unit02_Dummy");
    return builder.Write(path);
}

}

std::string HaymarrowKit::SchoolValues()
{
    const Vec schools[] = {{0, 1400, -85},   {2400, 1500, -85}, {-1800, 1100, -85}, {1500, 4000, 235},
                           {3400, 3600, 235}, {4400, 1400, -85}, {-400, 1900, -85}};
    std::string text = "Fish.NumGroups 5\nWater.Refraction.DepthFactor 0.006\nWater.Refraction.Attenuation 0.05\n";
    int number = 0;
    for (const Vec& at : schools)
    {
        const std::string p = Numbered("Fish.FishGroup%02d.", ++number);
        const bool river = at[2] < 0;
        text += p + "NumBoids_5 8\n" + p + "AreaPosition.x " + std::to_string(at[0]) + "\n" + p + "AreaPosition.y " +
                std::to_string(at[1]) + "\n" + p + "AreaPosition.z " + std::to_string(at[2]) + "\n" + p +
                "AreaDimension.x 1400\n" + p + "AreaDimension.y " + (river ? "700" : "1500") + "\n" + p +
                "AreaDimension.z 40\n" + p + "SetToAll.Speed 90\n" + p +
                "SetToAll.ScaleMin 35\n" + p + "SetToAll.ScaleMax 50\n";
    }
    return text;
}

namespace
{
// The schools; the flock over the meadow; the axe.
std::string CreatureValues()
{
    std::string text = HaymarrowKit::SchoolValues();
    text += "Boids.AreaPosition.x 0\nBoids.AreaPosition.y 3500\nBoids.AreaPosition.z 1900\n"
            "Boids.AreaDimension.x 7000\nBoids.AreaDimension.y 4000\nBoids.AreaDimension.z 800\n"
            "Boids.NumBoids_5 12\nBoids.SetToAll.Speed 300\nBoids.SetToAll.CollisionCheckRadius 150\n"
            "Boids.SetToAll.Scale 2.5\n"
            "Sounds.Woodcut.MinDistance 400\nSounds.Woodcut.MaxDistance 5000\n";
    return text;
}

bool HaymarrowKitWritePictures(const std::string& folder)
{
    bool ok = Picture(folder + "/paints.png", 16 * kPaintCount, 16, [](float u, float) {
        return kPaints[static_cast<int>(u * kPaintCount)];
    });
    ok = ok && Picture(folder + "/hay.png", 64, 64, [](float u, float v) {
        // Stalks hanging down the stack.
        const float stalk = 0.5f + 0.5f * std::sin(2.0f * kPi * (23.0f * u + 2.0f * v));
        const float g = 0.08f * (SnowKitPieces::Grain(u, v) - 0.5f) - 0.1f * stalk;
        return Rgba{0.84f + g, 0.72f + g, 0.38f + g, 1};
    });
    return ok && VillagePictures::Plain(folder + "/smock.png", {0.82f, 0.78f, 0.66f, 1}) &&
           VillagePictures::Plain(folder + "/dress_blue.png", {0.25f, 0.35f, 0.6f, 1});
}
}

namespace HaymarrowKit
{
bool WriteFish(const std::string& folder)
{
    std::error_code error;
    std::filesystem::create_directories(folder + "/Textures", error);
    const std::string textures = folder + "/Textures";
    // Around the body: a dark back, a pale belly. The perch's bars cross its
    // back, the roach is silver with a red tail.
    return WriteFishPack(folder + "/Fish01.SSS") &&
           Picture(textures + "/perch.png", 64, 64, [](float u, float v) {
               const float belly = std::fabs(u - 0.5f) < 0.25f ? 1.0f : 0.0f;
               const float bar = std::sin(2.0f * kPi * 5.0f * v) > 0.4f && belly < 0.5f ? 0.45f : 1.0f;
               return belly > 0.5f ? Rgba{0.86f, 0.84f, 0.7f, 1} : Rgba{0.42f * bar, 0.5f * bar, 0.26f * bar, 1};
           }) &&
           Picture(textures + "/roach.png", 64, 64, [](float u, float v) {
               if (v > 0.78f || u < 0.05f)
                   return Rgba{0.78f, 0.3f, 0.2f, 1};
               const float belly = 1.0f - std::fabs(u - 0.5f) * 2.0f;
               return Rgba{0.45f + 0.4f * belly, 0.5f + 0.38f * belly, 0.55f + 0.33f * belly, 1};
           });
}

const std::string& Values()
{
    static const std::string values = RuddermoorKit::Values() + CreatureValues();
    return values;
}

bool Write(const std::string& folder)
{
    return RuddermoorKit::WriteMillFiles(folder) && HaymarrowKitWriteScene(folder + "/Haymarrow.SSS") &&
           HaymarrowKitWriteUnits(folder + "/units.SSS") &&
           WriteText(folder + "/Units.lua", RuddermoorKit::UnitsScript()) &&
           WriteSwansAndDucks(folder + "/Swans&ducks.SSS") && WriteText(folder + "/Ducks.lua", kDucksScript) &&
           WriteFish(folder) && WriteText(folder + "/values.txt", Values()) &&
           KitSounds::Write(folder + "/Wood_cut03_mono.ogg", KitSound::WoodChop, 0.3) &&
           HaymarrowKitWritePictures(folder + "/Textures");
}
}

#include "LotavaneKitWriter.h"

#include "KoiFigure.h"

#include <ImageFiles.h>
#include <JpegFile.h>
#include <KitVectors.h>
#include <QuadMesh.h>
#include <ShapeMesh.h>
#include <SceneFileBuilder.h>
#include <KitSounds.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace
{
using F = SceneFileBuilder;

using KitVectors::kPi;

std::string LotavaneKitWriterNumbered(const char* format, int number)
{
    char text[64];
    std::snprintf(text, sizeof(text), format, number);
    return text;
}

bool WriteText(const std::string& path, const std::string& text)
{
    std::ofstream file(path, std::ios::binary);
    file << text;
    return static_cast<bool>(file);
}

// A pond camera high above the water looking straight down, the top of its
// picture towards -x and its right towards +y.
F::Matrix DownwardCamera(float x, float y, float height)
{
    return {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, x, y, height, 1};
}

// Turned about z by angle, scaled by (sx, sy, sz), then moved to (x, y, z).
F::Matrix Placed(float x, float y, float z, float angle, float sx, float sy, float sz)
{
    const float c = std::cos(angle), s = std::sin(angle);
    return {c * sx, s * sx, 0, 0, -s * sy, c * sy, 0, 0, 0, 0, sz, 0, x, y, z, 1};
}

// A repeatable number in [0, 1) for a seed.
float Hash(int seed)
{
    unsigned v = static_cast<unsigned>(seed) * 2654435761u ^ 0x9E3779B9u;
    v ^= v >> 15;
    v *= 2246822519u;
    v ^= v >> 13;
    return static_cast<float>(v % 100000u) / 100000.0f;
}

constexpr int kSkinCount = 20;
// The ponds of the editions (file numbers: the pond number plus one) and the lite pond.
constexpr int kLitePond = 2;
constexpr int kLilyPadsPond = 3;
constexpr int kReedBankPond = 5;
constexpr int kStoneBasinPond = 6;
constexpr int kWillowShadePond = 7;
constexpr int kWaterfallPond = kStoneBasinPond;

bool WriteUnits(const std::string& path, int koiCount)
{
    SceneFileBuilder builder;
    for (int skin = 1; skin <= kSkinCount; ++skin)
    {
        builder.AddMaterial(LotavaneKitWriterNumbered("Fish %02d", skin),
                            {{"Diffuse", {LotavaneKitWriterNumbered("koi_skin%02d.png", skin)}},
                             {"Environment", {"water_environment.png"}}});
        builder.AddMaterial(LotavaneKitWriterNumbered("Fish %02d_01", skin),
                            {{"Diffuse", {LotavaneKitWriterNumbered("koi_fins%02d.png", skin)}},
                             {"Environment", {"water_environment.png"}}});
    }
    builder.AddMaterial("Koi Eye", {{"Diffuse", {"koi_eye.png"}}});
    // As long as a grown koi looks from the pond cameras: a tenth of the picture's width.
    const float length = 110.0f;
    QuadMesh eye;
    eye.AddBox({0, 0, 0}, {1.6f, 1.6f, 1.6f});
    for (int i = 1; i <= 14; ++i)
    {
        const float angle = 2.0f * kPi * static_cast<float>(i) / 8.0f;
        const float radius = 60.0f + 25.0f * static_cast<float>(i % 3);
        const F::Matrix placed = F::Translation(radius * std::cos(angle), radius * std::sin(angle), -60.0f);
        const std::string dummy = LotavaneKitWriterNumbered("Fish%02d_Dummy01", i);
        builder.AddNode(dummy, "", placed);
        const int skin = (i - 1) % kSkinCount + 1;
        KoiFigure::Add(builder, LotavaneKitWriterNumbered("Fish%02d", i), dummy, placed, length,
                       LotavaneKitWriterNumbered("Fish %02d", skin), LotavaneKitWriterNumbered("Fish %02d_01", skin));
        // The pond keeps eight koi: the others are bodies only.
        if (i > koiCount)
            continue;
        for (int side = 0; side < 2; ++side)
            eye.AddTo(builder, LotavaneKitWriterNumbered("Fish%02d_eye0", i) + std::to_string(side + 1), "Koi Eye",
                      F::Translation((side ? 0.095f : -0.095f) * length, length * 0.36f, length * 0.03f), dummy);
        builder.AddNode(LotavaneKitWriterNumbered("Fish%02d_facedummy01", i), dummy,
                        F::Translation(0, length * 0.5f, 0));
        builder.AddNode(LotavaneKitWriterNumbered("Fish%02d_plavdummy01", i), dummy,
                        F::Translation(0, -length * 0.5f, 0));
    }
    return builder.Write(path);
}

// A branch reaching over the water from the bank, above the surface, with
// clusters of leaves that sway on their own.
void AddBranch(SceneFileBuilder& builder, int pond)
{
    builder.AddMaterial("Branch Bark", {{"Diffuse", {"bark.png"}}});
    builder.AddMaterial("Branch Leaf", {{"Diffuse", {"leaf.png"}}});
    const float side = pond % 2 ? 1.0f : -1.0f;
    QuadMesh bark;
    // The limb and two twigs off it.
    bark.AddBox({0, 0, 0}, {260, 7, 7});
    bark.AddBox({-90, 40 * side, 0}, {5, 40, 5});
    bark.AddBox({60, -35 * side, 0}, {4, 35, 4});
    bark.AddTo(builder, "Branch01", "Branch Bark", F::Translation(-330.0f * side, 40.0f * side, 160));
    const std::array<std::array<float, 2>, 5> clusters = {{{-200, 0}, {-90, 80}, {0, 0}, {60, -70}, {200, 0}}};
    for (size_t c = 0; c < clusters.size(); ++c)
    {
        QuadMesh leaves;
        for (int k = 0; k < 6; ++k)
        {
            const float angle = static_cast<float>(k) * kPi / 3.0f + static_cast<float>(c);
            const float dx = 22.0f * std::cos(angle), dy = 22.0f * std::sin(angle);
            // A long leaf pointing out of the cluster, a little tilted.
            leaves.AddQuad({dx, dy, 2.0f * static_cast<float>(k % 2)}, {dx * 0.9f, dy * 0.9f, 3},
                           {-dy * 0.35f, dx * 0.35f, 0});
        }
        leaves.AddTo(builder, LotavaneKitWriterNumbered("Branch01_Leaf%02d", static_cast<int>(c) + 1), "Branch Leaf",
                     F::Translation(clusters[c][0], clusters[c][1] * side, 6), "Branch01");
    }
}

// A flat round pad of quads turned about its middle.
void AddPad(QuadMesh& mesh, float cx, float cy, float radius, float z)
{
    for (int k = 0; k < 12; ++k)
    {
        const float angle = static_cast<float>(k) * kPi / 24.0f;
        const float c = radius * 0.8f * std::cos(angle), s = radius * 0.8f * std::sin(angle);
        mesh.AddQuad({cx, cy, z + 0.05f * static_cast<float>(k)}, {c, s, 0}, {-s, c, 0});
    }
}

// Lily pads, a flowering nymphaea and a drift of duckweed on the water.
void AddWaterPlants(SceneFileBuilder& builder, int pond)
{
    const std::array<std::array<float, 3>, 3> lilies = {{{180, 140, 34}, {230, 60, 26}, {-120, -200, 30}}};
    for (size_t i = 0; i < lilies.size(); ++i)
    {
        QuadMesh pad;
        AddPad(pad, 0, 0, lilies[i][2], 0);
        const float flip = pond % 2 ? 1.0f : -1.0f;
        pad.AddTo(builder, LotavaneKitWriterNumbered("Waterlily%02d", static_cast<int>(i) + 1), "Lily Pad",
                  F::Translation(lilies[i][0] * flip, lilies[i][1], 1));
    }
    // The flower: two rings of petals standing open around a yellow heart, on a pad.
    QuadMesh flower;
    for (int ring = 0; ring < 2; ++ring)
        for (int k = 0; k < 8; ++k)
        {
            const float angle = static_cast<float>(k) * kPi / 4.0f + static_cast<float>(ring) * kPi / 8.0f;
            const float c = std::cos(angle), s = std::sin(angle);
            const float reach = ring ? 9.0f : 14.0f, rise = ring ? 9.0f : 5.0f;
            flower.AddQuad({c * reach, s * reach, 6 + rise}, {c * 8, s * 8, rise}, {-s * 4.5f, c * 4.5f, 0});
        }
    flower.AddBox({0, 0, 8}, {4, 4, 4});
    flower.AddTo(builder, "Nymphaea01", "Lily Flower", F::Translation(-60, 210, 1));
    QuadMesh weed;
    for (int k = 0; k < 40; ++k)
    {
        const float angle = static_cast<float>(k) * 2.39996f, reach = 4.0f * std::sqrt(static_cast<float>(k)) * 3.0f;
        AddPad(weed, reach * std::cos(angle), reach * std::sin(angle), 4.0f, 0);
    }
    weed.AddTo(builder, "Duckweed01", "Duckweed", F::Translation(90, -170, 1));
}

// A dragonfly facing +y, its root out of sight until the scene flies it:
// head, thorax and a long thin abdomen, two pairs of clear veined wings.
void AddDragonfly(SceneFileBuilder& builder, int number)
{
    const std::string root = LotavaneKitWriterNumbered("Dragonfly_%02d", number),
                      body = LotavaneKitWriterNumbered("Dragonfly%02d", number);
    builder.AddNode(root, "", F::Identity());
    QuadMesh shape;
    shape.AddBox({0, 18, 0}, {3.5f, 3, 3});
    shape.AddBox({0, 9, 0}, {3, 6, 3});
    shape.AddBox({0, -14, 0}, {1.4f, 17, 1.4f});
    shape.AddTo(builder, body, "Dragonfly Body", F::Identity(), root);
    for (int side = 0; side < 2; ++side)
        for (int pair = 0; pair < 2; ++pair)
        {
            const float sign = side ? 1.0f : -1.0f;
            QuadMesh wing;
            // Outward from the thorax, a little swept back.
            wing.AddQuad({sign * 17.0f, 0, 0}, {sign * 16.0f, -2.0f, 0}, {0.6f, 3.5f, 0});
            wing.AddTo(builder, body + (side ? "_rwing0" : "_lwing0") + std::to_string(pair + 1), "Dragonfly Wing",
                       F::Translation(0, pair ? 5.0f : 12.0f, 2.5f), root);
        }
}

// A waterfall over the bank: a sheet of water sloping down into the pond
// and the point where it meets the water, from which its drops, bubbles and
// foam are thrown toward the middle.
void AddWaterfall(SceneFileBuilder& builder)
{
    builder.AddMaterial("Flowing Water", {{"Diffuse", {"base.jpg"}}});
    QuadMesh sheet;
    sheet.AddQuad({-250, -210, 35}, {0, 50, 0}, {-40, 0, 35});
    sheet.AddTo(builder, "FlowingWater01", "Flowing Water");
    builder.AddNode("Waterfall_Dummy01", "", F::Translation(-210, -210, 2));
}

// A boulder: a faceted ball squashed and turned its own way, most of it
// under the water when it sinks by its height.
void AddBoulder(SceneFileBuilder& builder, const std::string& name, const std::string& material, float x, float y,
                float z, float size, int seed)
{
    QuadMesh stone;
    stone.AddSphere(size, 5, 9);
    stone.AddTo(builder, name, material,
                Placed(x, y, z, 6.28f * Hash(seed), 0.8f + 0.4f * Hash(seed + 1), 0.8f + 0.4f * Hash(seed + 2),
                       0.45f + 0.2f * Hash(seed + 3)));
}

// Lily pads: flat discs with the notch of a water lily, each a floating plant.
void AddLilies(SceneFileBuilder& builder, const std::vector<std::array<float, 3>>& pads, int firstNumber)
{
    for (size_t i = 0; i < pads.size(); ++i)
    {
        QuadMesh pad;
        AddPad(pad, 0, 0, pads[i][2], 0);
        pad.AddTo(builder, LotavaneKitWriterNumbered("Waterlily%02d", firstNumber + static_cast<int>(i)), "Lily Pad",
                  Placed(pads[i][0], pads[i][1], 1, 6.28f * Hash(static_cast<int>(i) * 7 + firstNumber), 1, 1, 1));
    }
}

// A flowering nymphaea: two rings of petals standing open around a yellow heart.
void AddFlower(SceneFileBuilder& builder, const std::string& name, float x, float y, float size)
{
    QuadMesh flower;
    for (int ring = 0; ring < 2; ++ring)
        for (int k = 0; k < 8; ++k)
        {
            const float angle = static_cast<float>(k) * kPi / 4.0f + static_cast<float>(ring) * kPi / 8.0f;
            const float c = std::cos(angle), s = std::sin(angle);
            const float reach = (ring ? 9.0f : 14.0f) * size, rise = (ring ? 9.0f : 5.0f) * size;
            // Each petal faces up, toward the cameras.
            flower.AddQuad({c * reach, s * reach, 6 + rise}, {c * 8 * size, s * 8 * size, rise},
                           {-s * 4.5f * size, c * 4.5f * size, 0});
        }
    flower.AddBox({0, 0, 8}, {4 * size, 4 * size, 4 * size});
    flower.AddTo(builder, name, "Lily Flower", F::Translation(x, y, 1));
}

// A drift of small round leaves around (x, y).
void AddDuckweed(SceneFileBuilder& builder, const std::string& name, const std::string& material, float x, float y,
                 int count, float leaf)
{
    QuadMesh weed;
    for (int k = 0; k < count; ++k)
    {
        const float angle = static_cast<float>(k) * 2.39996f, reach = 12.0f * std::sqrt(static_cast<float>(k));
        AddPad(weed, reach * std::cos(angle), reach * std::sin(angle), leaf * (0.7f + 0.6f * Hash(k)), 0);
    }
    weed.AddTo(builder, name, material, F::Translation(x, y, 1));
}

// The lily pond: pads of every size over most of the water, three flowers
// and drifts of duckweed, a few small stones, a sandy floor.
void AddLilyPadsDressing(SceneFileBuilder& builder)
{
    AddLilies(builder,
              {{180, 140, 40}, {240, 60, 30}, {-120, -200, 36}, {-200, 220, 44}, {60, 300, 28}, {300, -120, 34},
               {-280, -20, 26}, {120, -280, 38}, {-60, 420, 32}, {330, 300, 30}, {-330, -330, 40}, {20, -440, 27}},
              1);
    AddFlower(builder, "Nymphaea01", -60, 210, 1.2f);
    AddFlower(builder, "Nymphaea02", 260, 100, 1.0f);
    AddFlower(builder, "Nymphaea03", -150, -240, 1.1f);
    AddDuckweed(builder, "Duckweed01", "Duckweed", 90, -170, 60, 5.0f);
    AddDuckweed(builder, "Duckweed02", "Duckweed", -260, 360, 45, 5.0f);
    for (int i = 0; i < 4; ++i)
        AddBoulder(builder, LotavaneKitWriterNumbered("Stone%02d", i + 1), "Pond Stone", 380.0f * std::cos(2.3f * i),
                   560.0f * std::sin(2.3f * i), -12, 26.0f + 6.0f * static_cast<float>(i % 2), 31 + i);
}

// The reed bank: a muddy bank along the bottom of the view with stands of
// reeds leaning out over the water, a few pads in their lee, a silty floor.
void AddReedBankDressing(SceneFileBuilder& builder)
{
    builder.AddMaterial("Reed", {{"Diffuse", {"reed.png"}}});
    builder.AddMaterial("Mud Bank", {{"Diffuse", {"mud_bank.png"}}});
    QuadMesh bank;
    // Rising from under the water to above it toward +x, along the bottom of the view.
    bank.AddQuad({240, 0, -20}, {120, 0, 60}, {0, 900, 0});
    bank.AddTo(builder, "Bank01", "Mud Bank");
    for (int stand = 0; stand < 9; ++stand)
    {
        QuadMesh reeds;
        const float cx = 170.0f + 60.0f * Hash(stand), cy = -640.0f + 160.0f * static_cast<float>(stand);
        for (int k = 0; k < 28; ++k)
        {
            const int seed = stand * 31 + k;
            const float angle = 6.28f * Hash(seed), lean = 0.35f + 0.5f * Hash(seed + 1);
            const float length = 120.0f + 120.0f * Hash(seed + 2);
            const float dx = std::cos(angle) * lean * length * 0.5f, dy = std::sin(angle) * lean * length * 0.5f;
            const float bx = 40.0f * (Hash(seed + 3) - 0.5f), by = 60.0f * (Hash(seed + 4) - 0.5f);
            // A blade: a long narrow quad from its foot in the mud up and out.
            // (Its face turned up, toward the cameras.)
            reeds.AddQuad({bx + dx, by + dy, length * 0.5f}, {dx, dy, length * 0.5f},
                          {-std::sin(angle) * 4.0f, std::cos(angle) * 4.0f, 0});
        }
        reeds.AddTo(builder, LotavaneKitWriterNumbered("Reed%02d", stand + 1), "Reed", F::Translation(cx, cy, -10));
    }
    AddLilies(builder, {{120, -300, 30}, {60, 260, 26}, {170, 40, 22}}, 1);
    AddDuckweed(builder, "Duckweed01", "Duckweed", 200, -100, 50, 5.0f);
    AddBoulder(builder, "Stone01", "Pond Stone", -330, -520, -15, 36, 51);
    AddBoulder(builder, "Stone02", "Pond Stone", -300, 480, -15, 30, 52);
}

// One weeping strand of a willow, leaving the bough at y = from: it arches
// out over the water and falls toward it, thick with narrow pointed leaves
// on both sides that overlap into one streak of foliage. Seen from above
// the strands side by side read as the willow's curtain. Leaves face the
// sky; their texture points pick a shade of green from the leaf picture.
void AddWillowStrand(ShapeMesh& strand, float from, float reach, float drop, float drift, int seed)
{
    const int leaves = 26 + static_cast<int>(12.0f * Hash(seed));
    const ShapeMesh::Vec up = {0, 0, 1};
    const auto at = [&](float s) {
        return ShapeMesh::Vec{reach * (1.0f - (1.0f - s) * (1.0f - s)), from + drift * s * s, -drop * std::pow(s, 1.6f)};
    };
    for (int k = 0; k < leaves; ++k)
    {
        const float s = (static_cast<float>(k) + 0.5f) / static_cast<float>(leaves);
        const ShapeMesh::Vec base = at(s);
        const ShapeMesh::Vec ahead = at(std::min(s + 0.02f, 1.0f));
        const float heading = std::atan2(ahead[1] - base[1], ahead[0] - base[0]);
        // Alternate sides, swept toward the strand's tip; smaller near the tip.
        const float angle = heading + (k % 2 ? 0.55f : -0.55f) + 0.3f * (Hash(seed + 3 * k) - 0.5f);
        const float length = (22.0f + 10.0f * Hash(seed + 3 * k + 1)) * (1.0f - 0.35f * s);
        const float width = 0.22f * length;
        const float c = std::cos(angle), sn = std::sin(angle);
        const ShapeMesh::Vec tip = {base[0] + length * c, base[1] + length * sn, base[2] - 2.0f};
        const ShapeMesh::Vec middle = {base[0] + 0.45f * length * c, base[1] + 0.45f * length * sn, base[2] - 1.0f};
        const ShapeMesh::Vec left = {middle[0] - width * sn, middle[1] + width * c, middle[2]};
        const ShapeMesh::Vec right = {middle[0] + width * sn, middle[1] - width * c, middle[2]};
        const float shade = 0.1f + 0.8f * Hash(seed + 3 * k + 2);
        const uint32_t b = strand.AddVertex(base, up, shade, 0.0f);
        const uint32_t l = strand.AddVertex(left, up, shade, 0.5f);
        const uint32_t t = strand.AddVertex(tip, up, shade, 1.0f);
        const uint32_t r = strand.AddVertex(right, up, shade, 0.5f);
        strand.AddQuad(b, l, t, r, up);
    }
}

// The willow's shade: a great bough across the side of the view with its
// weeping strands hanging out over the water in a curtain, fallen yellow
// leaves on the water and on the dark floor, a few dark stones.
void AddWillowShadeDressing(SceneFileBuilder& builder)
{
    builder.AddMaterial("Branch Bark", {{"Diffuse", {"bark.png"}}});
    builder.AddMaterial("Willow Leaf", {{"Diffuse", {"willow_leaf.png"}}});
    builder.AddMaterial("Fallen Leaf", {{"Diffuse", {"fallen_leaf.png"}}});
    QuadMesh bark;
    bark.AddBox({0, 0, 0}, {14, 520, 14});
    bark.AddBox({60, -250, 0}, {70, 8, 8});
    bark.AddBox({50, 260, 0}, {60, 7, 7});
    bark.AddTo(builder, "Branch01", "Branch Bark", F::Translation(-330, 0, 260));
    // Each group of strands hangs from one stretch of the bough and sways as one.
    const int groups = 16;
    for (int group = 0; group < groups; ++group)
    {
        ShapeMesh strands;
        const float along = -540.0f + 1080.0f * (static_cast<float>(group) + 0.5f) / groups;
        for (int k = 0; k < 4; ++k)
        {
            const int seed = 1000 + group * 97 + k * 31;
            const float offset = 68.0f * (static_cast<float>(k) / 4.0f - 0.375f) + 10.0f * (Hash(seed) - 0.5f);
            AddWillowStrand(strands, offset, 150.0f + 170.0f * Hash(seed + 1), 200.0f + 40.0f * Hash(seed + 2),
                            60.0f * (Hash(seed + 4) - 0.5f), seed);
        }
        strands.AddTo(builder, LotavaneKitWriterNumbered("Branch01_Leaf%02d", group + 1), "Willow Leaf",
                      Placed(10, along, -10, 0.25f * (Hash(group + 20) - 0.5f), 1, 1, 1), "Branch01");
    }
    for (int i = 0; i < 5; ++i)
    {
        QuadMesh fallen;
        for (int k = 0; k < 7; ++k)
        {
            const int seed = i * 13 + k;
            const float x = 120.0f * (Hash(seed) - 0.5f), y = 160.0f * (Hash(seed + 1) - 0.5f), a = 6.28f * Hash(seed + 2);
            fallen.AddQuad({x, y, 0.2f * k}, {9 * std::cos(a), 9 * std::sin(a), 0}, {-3 * std::sin(a), 3 * std::cos(a), 0});
        }
        fallen.AddTo(builder, LotavaneKitWriterNumbered("Duckweed%02d", i + 1), "Fallen Leaf",
                     F::Translation(-250.0f + 150.0f * i, 300.0f * std::sin(1.7f * i), 1));
    }
    AddLilies(builder, {{220, 380, 30}, {150, -420, 26}}, 1);
    for (int i = 0; i < 3; ++i)
        AddBoulder(builder, LotavaneKitWriterNumbered("Stone%02d", i + 1), "Pond Stone", 300.0f - 80.0f * i,
                   -560.0f + 520.0f * i, -20, 34, 61 + i);
}

// The stone basin: a ring of large stones around the water, a fall pouring
// over the rim, grey pebbles on the floor, no plants but a little duckweed.
void AddStoneBasinDressing(SceneFileBuilder& builder)
{
    for (int i = 0; i < 18; ++i)
    {
        const float angle = 2.0f * kPi * static_cast<float>(i) / 18.0f;
        AddBoulder(builder, LotavaneKitWriterNumbered("Stone%02d", i + 1), "Pond Stone", 360.0f * std::cos(angle),
                   600.0f * std::sin(angle), -10, 80.0f + 25.0f * Hash(i), 71 + i);
    }
    AddBoulder(builder, "Stone19", "Pond Stone", 60, -260, -30, 45, 91);
    AddDuckweed(builder, "Duckweed01", "Duckweed", -120, 320, 25, 4.0f);
}

// The lite pond: a few stones and pads.
void AddLiteDressing(SceneFileBuilder& builder)
{
    AddLilies(builder, {{180, 140, 34}, {-160, -220, 30}}, 1);
    for (int i = 0; i < 5; ++i)
        AddBoulder(builder, LotavaneKitWriterNumbered("Stone%02d", i + 1), "Pond Stone", 360.0f * std::cos(1.9f * i),
                   540.0f * std::sin(1.9f * i), -15, 34, 101 + i);
}

// Every other pond (the first is the one the tests dress): stones along
// the bank, a branch, lilies, a nymphaea and duckweed.
void AddPlainDressing(SceneFileBuilder& builder, int pond)
{
    for (int i = 0; i < 9; ++i)
    {
        const float angle = 2.0f * kPi * static_cast<float>(i + pond) / 9.0f;
        const float size = 30.0f + 12.0f * static_cast<float>((i * 7 + pond) % 4);
        QuadMesh stone;
        stone.AddSphere(size, 4, 7);
        stone.AddTo(builder, LotavaneKitWriterNumbered("Stone%02d", i + 1), "Pond Stone",
                    F::Translation(300.0f * std::cos(angle), 230.0f * std::sin(angle), -size * 0.45f));
    }
    AddBranch(builder, pond);
    AddWaterPlants(builder, pond);
}

bool WritePond(const std::string& path, int pond)
{
    SceneFileBuilder builder;
    builder.AddMaterial("Pond Floor", {{"Diffuse", {LotavaneKitWriterNumbered("pond_floor%d.png", pond)}}});
    builder.AddMaterial("Pond Stone", {{"Diffuse", {pond == kStoneBasinPond ? "stone_grey.png" : "stone.png"}}});
    builder.AddMaterial("Pond Box", {{"Diffuse", {"stone.png"}}});
    builder.AddMaterial("Lily Pad", {{"Diffuse", {"lily_pad.png"}}});
    builder.AddMaterial("Lily Flower", {{"Diffuse", {"lily_flower.png"}}});
    builder.AddMaterial("Duckweed", {{"Diffuse", {"duckweed.png"}}});

    // The floor under the koi's deepest water, drawn first into the underwater picture.
    QuadMesh floor;
    floor.AddQuad({0, 0, 0}, {1800, 0, 0}, {0, 1800, 0});
    floor.AddTo(builder, "Underwater01_Floor", "Pond Floor", F::Translation(0, 0, -505));
    // A sunken boulder in the pond and the box the koi keep clear of.
    AddBoulder(builder, "Underwater02_Boulder", "Pond Stone", -200, 150, -220, 70, 7 * pond);
    QuadMesh box;
    box.AddBox({0, 0, 0}, {80, 80, 160});
    box.AddTo(builder, "Bbox01", "Pond Box", F::Translation(-200, 150, -200));

    // A group of stones just under the surface, whose shadow the koi swim through.
    for (int i = 0; i < 4; ++i)
    {
        const float angle = static_cast<float>(i) * 1.7f;
        QuadMesh stone;
        stone.AddSphere(18.0f + 5.0f * static_cast<float>(i % 2), 3, 6);
        stone.AddTo(builder, LotavaneKitWriterNumbered("GroupedStones%02d", i + 1), "Pond Stone",
                    F::Translation(-250.0f + 26.0f * std::cos(angle), -40.0f + 26.0f * std::sin(angle), -30.0f));
    }

    switch (pond)
    {
    case kLilyPadsPond: AddLilyPadsDressing(builder); break;
    case kReedBankPond: AddReedBankDressing(builder); break;
    case kWillowShadePond: AddWillowShadeDressing(builder); break;
    case kStoneBasinPond: AddStoneBasinDressing(builder); break;
    case kLitePond: AddLiteDressing(builder); break;
    default: AddPlainDressing(builder, pond); break;
    }
    builder.AddMaterial("Dragonfly Body", {{"Diffuse", {"dragonfly_body.png"}}});
    builder.AddMaterial("Dragonfly Wing", {{"Diffuse", {"dragonfly_wing.png"}}});
    // The lite pond flies no dragonfly: one there would stand still over the water.
    if (pond != kLitePond)
    {
        AddDragonfly(builder, 1);
        AddDragonfly(builder, 2);
    }
    if (pond == kWaterfallPond)
        AddWaterfall(builder);

    const float fov = 0.9f;
    const F::Matrix lens = F::Perspective(fov, 4.0f / 3.0f, 10.0f, 5000.0f);
    builder.AddCamera("Camera01", "", DownwardCamera(0, 0, 700), lens);
    builder.AddCamera("Camera02", "", DownwardCamera(60, -80, 620), lens);
    builder.AddCamera("Camera03", "", DownwardCamera(-70, 90, 760), lens);
    builder.AddCamera("CameraTop", "", DownwardCamera(0, 0, 1400), lens);
    // The shadow camera: the sun straight above the first camera's view.
    builder.AddCamera("SCamera01", "", DownwardCamera(0, 0, 1500), lens);
    // The last pond is seen from a fourth place too.
    if (pond == LotavaneKit::kPondCount)
        builder.AddCamera("Camera04", "", DownwardCamera(120, 40, 680), lens);

    ScenePack::Light& light = builder.AddLight("Omni01", "", ScenePack::Light::POINT, F::Translation(150, -100, 600));
    light.mutable_diffuse()->set_r(1.0f);
    light.mutable_diffuse()->set_g(1.0f);
    light.mutable_diffuse()->set_b(1.0f);
    light.set_range(5000.0f);
    light.set_attenconst(1.0f);
    return builder.Write(path);
}

std::string PondTable()
{
    // One row a pond; a line break after the last would make an empty eighth row.
    std::string table;
    for (int pond = 1; pond <= LotavaneKit::kPondCount; ++pond)
        table += (pond > 1 ? "\n" : "") + LotavaneKitWriterNumbered("pond%02d.SSS", pond) + " " +
                 LotavaneKitWriterNumbered("pond%02d_values.txt", pond) + " water_environment.png water_specular.png";
    return table;
}

// How the koi plan, swim and look, and the waves they raise.
std::string KoiValues()
{
    return "Fish.AquaSystem.STATIC.RegionSizeY 1100\nFish.AquaSystem.STATIC.CageSize 50\n"
           "Fish.Trajectory.MaxAngles.A 25\nFish.Trajectory.MaxAngles.B 15\n"
           "Fish.Trajectory.VisibleRect.left 420\nFish.Trajectory.VisibleRect.right 420\n"
           "Fish.Trajectory.VisibleRect.top 320\nFish.Trajectory.VisibleRect.bottom 320\n"
           "Fish.Speed.Min 35\nFish.Speed.Max 90\nFish.Speed.Unvisible 160\n"
           "Fish.Speed.Acts.Air.PreFactor 0.8\nFish.Speed.Acts.Air.MinFactor 0.3\nFish.Speed.Acts.Air.AcelFactor 0.9\n"
           "Fish.Speed.Acts.Research.NoiseFactor 0.5\nFish.Speed.Acts.Research.NoiseScale 200\n"
           "Fish.Speed.Acts.Bottom.MinFactor 0.4\nFish.Speed.Lifting.FactorDown 1.2\nFish.Speed.Lifting.FactorUp 0.8\n"
           "Fish.Goals.Probabilities.Air 0.4\nFish.Goals.Probabilities.Bottom 0.2\nFish.Goals.Probabilities.Research 0.4\n"
           "Fish.Goals.MaxAttain.Air 2000\nFish.Goals.MaxAttain.Bottom 2000\nFish.Goals.MaxAttain.Research 2000\n"
           "Fish.Goals.Lengths.Air 200\nFish.Goals.Lengths.Bottom 900\nFish.Goals.Lengths.Research 1200\n"
           "Fish.Animation.Speed.AccelTime 0.5\nFish.Animation.Speed.SpeedFactors 0.6; 1; 1.6\n"
           "Fish.Animation.Body.Speed.Base 6\nFish.Animation.Speed.MaxAbsAccel 1\n"
           "Fish.Animation.Speed.AccelFactors 0.8; 1; 1.3\nFish.Animation.Gills.AnimAirFactor 2\n"
           "Fish.Animation.Gills.AirNoiseFactor 0.5\nFish.Animation.Gills.AirNoiseScale 100\n"
           "Fish.Animation.Body.BaseAmplitude 1\nFish.Animation.Body.SpeedFactorsAmplitude 0.6; 1\n"
           "Fish.Animation.Body.AccelFactorsAmplitude 1; 1; 1.2\nFish.CausticFactor 1\n"
           "Bump.Fish.DiffuseColor.r 1\nBump.Fish.DiffuseColor.g 1\nBump.Fish.DiffuseColor.b 1\n"
           "Bump.Fish.SpecularColor.r 0.8\nBump.Fish.SpecularColor.g 0.8\nBump.Fish.SpecularColor.b 0.8\n"
           "Bump.Fish.SpecularLevel 0.4\nBump.Fish.DiffuseLevel 1\nBump.Fish.SpecularPower 24\nBump.Fish.FresnelPower 5\n"
           "Ambient.r 0.45\nAmbient.g 0.45\nAmbient.b 0.45\n"
           "Ambient.WithoutShader.r 0.6\nAmbient.WithoutShader.g 0.6\nAmbient.WithoutShader.b 0.6\n"
           "Fog.Fish.Start 100\nFog.Fish.End 1600\nFog.FishWithoutShader.Start 500\nFog.FishWithoutShader.End 3000\n"
           "FishWaveEmergeWeightFrom 0.5\nFishWaveEmergeWeightTo 1\nFishWaveEmergeTimeFrom 0.3\nFishWaveEmergeTimeTo 0.6\n"
           "FishWaveDiveWeightFrom 2\nFishWaveDiveWeightTo 3\nFishWaveDiveTimeFrom 1\nFishWaveDiveTimeTo 2\n"
           "FishWaveTouchWeightFrom 0.3\nFishWaveTouchWeightTo 0.6\nFishWaveTouchTimeFrom 0.4\nFishWaveTouchTimeTo 0.8\n";
}

// How the branches sway and the floating plants ride the waves.
std::string PlantValues()
{
    return "Branch.Rotation.Strength.x 0.01\nBranch.Rotation.Strength.y 0.015\nBranch.Rotation.Strength.z 0.02\n"
           "Branch.Rotation.Frequency.x 0.2\nBranch.Rotation.Frequency.y 0.25\nBranch.Rotation.Frequency.z 0.3\n"
           "Leaf.Rotation.Strength.x 0.08\nLeaf.Rotation.Strength.y 0.08\nLeaf.Rotation.Strength.z 0.12\n"
           "Leaf.Rotation.Frequency.x 0.6\nLeaf.Rotation.Frequency.y 0.7\nLeaf.Rotation.Frequency.z 0.8\n"
           "WaterlilyRockFactor 30\nWaterlilyMoveFactor 15\n";
}

// The plants' soft green-grey shadows on the koi.
std::string ShadowValues()
{
    return "EnableShadow 1\nShadow.Projective.Width 600\nShadow.Projective.Height 600\n"
           "Shadow.Blur.Fish.IterNum 2\nShadow.Blur.Fish.StepNum 4\nShadow.Blur.Fish.Disp 0.012\n"
           "Shadow.Blur.Fish.LightMaskModulateFactor 1\n"
           "Shadow.Color.Fish.r 0.35\nShadow.Color.Fish.g 0.42\nShadow.Color.Fish.b 0.4\n";
}

// The dragonfly: it comes after 4 to 12 seconds, flies 120 to 260 units at a
// time and hovers 1 to 3 seconds between, its wings a-flutter.
// Its box is the water's grid window, which reaches well past the view at
// the flight height: it enters out of sight and needs some seconds to fly
// in, so it leaves only after 10 seconds out of view.
std::string DragonflyValues()
{
    return "DragonflyTimeToDisappear 10\nDragonflySegmentLengthFrom 120\nDragonflySegmentLengthTo 260\n"
           "DragonflyMoveSpeedFrom 90\nDragonflyMoveSpeedTo 160\nDragonflyStayTimeFrom 1\nDragonflyStayTimeTo 3\n"
           "DragonflyAppearTimeFrom 4\nDragonflyAppearTimeTo 12\nDragonflyRotationSpeed 240\n"
           "DragonflyRotationMaxAngle 70\nDragonFlySoundMinDist 20\n"
           "DragonflyNoiseFreq 0.8\nDragonflyNoiseStrengthX 0.6\nDragonflyNoiseStrengthY 0.6\nDragonflyNoiseStrengthZ 0.4\n"
           "DragonflyNoiseSeedX 1.3\nDragonflyNoiseSeedY 4.1\nDragonflyNoiseSeedZ 7.7\n"
           "DragonflyWingsNoiseFreq 9\nDragonflyWingsNoiseStrengthX 0\nDragonflyWingsNoiseStrengthY 0.5\n"
           "DragonflyWingsNoiseStrengthZ 0.1\n"
           "Dragonfly_lwing01_SeedX 0.1\nDragonfly_lwing01_SeedY 0.2\nDragonfly_lwing01_SeedZ 0.3\n"
           "Dragonfly_lwing02_SeedX 1.1\nDragonfly_lwing02_SeedY 1.2\nDragonfly_lwing02_SeedZ 1.3\n"
           "Dragonfly_rwing01_SeedX 2.1\nDragonfly_rwing01_SeedY 2.2\nDragonfly_rwing01_SeedZ 2.3\n"
           "Dragonfly_rwing02_SeedX 3.1\nDragonfly_rwing02_SeedY 3.2\nDragonfly_rwing02_SeedZ 3.3\n"
           "Bump.Dragonfly_body.DiffuseColor.r 1\nBump.Dragonfly_body.DiffuseColor.g 1\nBump.Dragonfly_body.DiffuseColor.b 1\n"
           "Bump.Dragonfly_body.SpecularColor.r 0.9\nBump.Dragonfly_body.SpecularColor.g 1\nBump.Dragonfly_body.SpecularColor.b 1\n"
           "Bump.Dragonfly_body.SpecularLevel 0.8\nBump.Dragonfly_body.DiffuseLevel 1\nBump.Dragonfly_body.SpecularPower 30\n"
           "Bump.Dragonfly_wings.DiffuseColor.r 1\nBump.Dragonfly_wings.DiffuseColor.g 1\nBump.Dragonfly_wings.DiffuseColor.b 1\n"
           "Bump.Dragonfly_wings.SpecularColor.r 1\nBump.Dragonfly_wings.SpecularColor.g 1\nBump.Dragonfly_wings.SpecularColor.b 1\n"
           "Bump.Dragonfly_wings.SpecularLevel 0.5\nBump.Dragonfly_wings.DiffuseLevel 0.9\nBump.Dragonfly_wings.SpecularPower 60\n";
}

// The waterfall: white foam thrown out over the water, bubbles drifting
// away under it, the sheet's ripples and its rings where it lands.
std::string WaterfallValues()
{
    std::string values = "Waterfall.Bump.Tile 4\nWaterfall.Bump.Bump1_MoveSpeed.x 0\nWaterfall.Bump.Bump1_MoveSpeed.y 0.6\n"
                         "Waterfall.Bump.Bump2_MoveSpeed.x 0.05\nWaterfall.Bump.Bump2_MoveSpeed.y 0.9\n"
                         "Waterfall.Bump.Bump3_MoveSpeed.x -0.05\nWaterfall.Bump.Bump3_MoveSpeed.y 1.3\n"
                         "Waterfall.Bump.Level 0.4\nWaterfall.Bump.FresnelPower 3\n"
                         "Waterfall.Waves.Strength 0.75\nWaterfall.Waves.Number 5\n"
                         // Where the fall lands, (-210, -210), in the first camera's grid.
                         "Waterfall.Waves.X_Min 32\nWaterfall.Waves.X_Max 36\nWaterfall.Waves.Y_Min 43\n"
                         "Waterfall.Waves.Y_Max 47\n";
    const struct
    {
        const char* group;
        const char* values;
    } groups[] = {
        {"Foam", "ParticleLifeTimeFrom 1.5\nParticleLifeTimeTo 2.5\nParticleStartTransparenceTime 0.3\n"
                 "ParticleEndTransparenceTime 0.8\nParticleMaxTransparence 0.9\nAirDragCoefficient 0.8\n"
                 "ParticleStartSizeFrom 10\nParticleStartSizeTo 16\nParticleSizeSpeedFrom 3\nParticleSizeSpeedTo 6\n"
                 "ParticleStartAngleFrom 0\nParticleStartAngleTo 6.28\nParticleAngleSpeedFrom -1\nParticleAngleSpeedTo 1\n"
                 "ParticleMoveSpeedFrom 15\nParticleMoveSpeedTo 35\nParticlesPerSecondFrom 25\nParticlesPerSecondTo 35\n"
                 "Color.R 1\nColor.G 1\nColor.B 1\nEmitterAreaRadius 35\nEmitterDispersionAngle 0.7\n"
                 "Direction.x 1\nDirection.y 0\nDirection.z 0.1\nGravity.x 0\nGravity.y 0\nGravity.z -4\n"},
        {"Bubbles", "ParticleLifeTimeFrom 2\nParticleLifeTimeTo 3\nParticleStartTransparenceTime 0.5\n"
                    "ParticleEndTransparenceTime 1\nParticleMaxTransparence 0.7\nAirDragCoefficient 0.5\n"
                    "ParticleStartSizeFrom 4\nParticleStartSizeTo 7\nParticleSizeSpeedFrom 0\nParticleSizeSpeedTo 0.5\n"
                    "ParticleStartAngleFrom 0\nParticleStartAngleTo 6.28\nParticleAngleSpeedFrom -2\nParticleAngleSpeedTo 2\n"
                    "ParticleMoveSpeedFrom 10\nParticleMoveSpeedTo 25\nParticlesPerSecondFrom 12\nParticlesPerSecondTo 18\n"
                    "Color.R 0.85\nColor.G 0.95\nColor.B 1\nEmitterAreaRadius 30\nEmitterDispersionAngle 0.9\n"
                    "Direction.x 1\nDirection.y 0\nDirection.z 0\nGravity.x 0\nGravity.y 0\nGravity.z 3\n"},
        {"Bubbles02", "ParticleLifeTimeFrom 1\nParticleLifeTimeTo 2\nParticleStartTransparenceTime 0.3\n"
                      "ParticleEndTransparenceTime 0.6\nParticleMaxTransparence 0.8\nAirDragCoefficient 0.3\n"
                      "ParticleStartSizeFrom 3\nParticleStartSizeTo 5\nParticleSizeSpeedFrom 0\nParticleSizeSpeedTo 0.3\n"
                      "ParticleStartAngleFrom 0\nParticleStartAngleTo 6.28\nParticleAngleSpeedFrom -3\nParticleAngleSpeedTo 3\n"
                      "ParticleMoveSpeedFrom 20\nParticleMoveSpeedTo 40\nParticlesPerSecondFrom 10\nParticlesPerSecondTo 15\n"
                      "Color.R 1\nColor.G 1\nColor.B 1\nEmitterAreaRadius 25\nEmitterDispersionAngle 0.5\n"
                      "Direction.x 1\nDirection.y 0\nDirection.z 0.3\nGravity.x 0\nGravity.y 0\nGravity.z -6\n"},
    };
    for (const auto& group : groups)
    {
        std::string rest = group.values;
        for (size_t start = 0; start < rest.size();)
        {
            const size_t end = rest.find('\n', start);
            values += std::string("Waterfall.") + group.group + "." + rest.substr(start, end - start + 1);
            start = end + 1;
        }
    }
    return values;
}

// The caustic light on the floor 505 below the surface.
std::string CausticValues()
{
    return "Caustic.TextureWidth 256\nCaustic.TextureHeight 256\nCaustic.BrightStart 0.1\nCaustic.BrightStep 0.1\n"
           "Caustic.ProjectionWidth 900\nCaustic.ProjectionHeight 900\nCaustic.NormalScale 1\n"
           "Fog.Caustic.Start 600\nFog.Caustic.End 2500\nCaustic.Bright 0\nCaustic.Refraction 4\n"
           "Caustic.BottomHeight -505\nCaustic.MipMapLodBias 0\nCaustic.CameraTargetZ -505\n";
}

std::string Values()
{
    return "Water.Height " + std::to_string(LotavaneKit::kWaterRows) + "\n" +
           "Water.Extents.Left 2\nWater.Extents.Right 2\nWater.Extents.Top 2\nWater.Extents.Bottom 2\n"
           "Water.Viscosity 0.04\nWater.NormalScale 4\nWater.UpdatesPerSecond 20\nWater.WavesInitTime 3\n"
           "Water.RefractPerVertexBottomDepth 4\nWater.RefractPerVertexExpansionFactor 0.25\n"
           "Water.RefractPerVertexDisplFactor 0.5\nWater.FilesCount 1\nWater.Waves.Number 3\n"
           "Water.Waves.Wave01.MaxTime 1.2\nWater.Waves.Wave01.MinTime 0.4\nWater.Waves.Wave01.MaxSize 6\n"
           "Water.Waves.Wave01.MinSize 3\nWater.Waves.Wave02.MaxTime 3\nWater.Waves.Wave02.MinTime 1\n"
           "Water.Waves.Wave02.MaxSize 10\nWater.Waves.Wave02.MinSize 5\nWater.Waves.Wave03.MaxTime 2.5\n"
           "Water.Waves.Wave03.MinTime 1.5\nWater.Waves.Wave03.MaxSize 4\nWater.Waves.Wave03.MinSize 2\n"
           "CameraBlackTime 2\nCameraPeriod 20\nCameraAutoChange 1\nCameraNo 1\n"
           "FogEnable 0\nFogColorR 40\nFogColorG 70\nFogColorB 60\nFogStart 500\nFogEnd 3000\n"
           "Scene.Koifish_SSS.Omni01.Range 5000\nScene.Koifish_SSS.Omni01.AttenuationConst 1\n"
           "Scene.Koifish_SSS.Omni01.AttenuationLinear 0\nScene.Koifish_SSS.Omni01.AttenuationQuadratic 0\n"
           "MipMapBiases.Pond -0.5\n" + PlantValues() + CausticValues() + ShadowValues() + DragonflyValues() + WaterfallValues() + KoiValues();
}

// What a pond's own values file sets over the kit's: its light and water.
std::string PondValues(int pond)
{
    std::string values = LotavaneKitWriterNumbered("FogColorR %d\n", 30 + pond);
    switch (pond)
    {
    case kLilyPadsPond:
        // Clear shallow water: a fine, bright pattern that reaches far.
        values += "Caustic.ProjectionWidth 700\nCaustic.ProjectionHeight 700\nCaustic.NormalScale 1.5\n"
                  "Fog.Caustic.Start 700\nFog.Caustic.End 2200\n";
        break;
    case kReedBankPond:
        // Green, silty water.
        values += "FogEnable 1\nFogColorG 72\nFogColorB 44\nFogStart 500\nFogEnd 2400\n"
                  "Fog.Caustic.Start 400\nFog.Caustic.End 1600\n";
        break;
    case kWillowShadePond:
        // Under the tree: dim light, faint caustics, the koi and shadows darker.
        values += "Ambient.r 0.28\nAmbient.g 0.3\nAmbient.b 0.26\nAmbient.WithoutShader.r 0.4\n"
                  "Ambient.WithoutShader.g 0.42\nAmbient.WithoutShader.b 0.36\nCaustic.NormalScale 0.6\n"
                  "Fog.Caustic.Start 100\nFog.Caustic.End 1100\nShadow.Color.Fish.r 0.2\nShadow.Color.Fish.g 0.24\n"
                  "Shadow.Color.Fish.b 0.2\n";
        break;
    case kStoneBasinPond:
        // Clear, lively water under the fall.
        values += "Caustic.NormalScale 1.3\nFog.Caustic.Start 800\nFog.Caustic.End 3200\n";
        break;
    default:
        break;
    }
    return values;
}

// The spacing of the prepared surface's nodes on the water.
// (The first pond camera's: 700 above the water, its 16:9 picture 1202 wide.)
constexpr float kFileCell = 1202.27f / static_cast<float>(LotavaneKit::kWaterRows - 1);

// A prepared surface of the kit's grid: the rings of a few drops of the
// pond's own size already running, each a few nodes across and fading as
// it widens, on otherwise calm water.
bool WriteWaterFile(const std::string& path)
{
    const int rows = LotavaneKit::kWaterRows;
    const int columns = static_cast<int>(rows * 1.3333334f) + 2 * LotavaneKit::kWaterMargin;
    const int height = rows + 2 * LotavaneKit::kWaterMargin;
    std::vector<uint8_t> bytes(132 + 32 * static_cast<size_t>(columns) * height, 0);
    const uint32_t signature = 0xFFEEFFEE;
    const auto w = static_cast<uint16_t>(columns), h = static_cast<uint16_t>(height);
    std::memcpy(&bytes[0], &signature, 4);
    std::memcpy(&bytes[8], &w, 2);
    std::memcpy(&bytes[10], &h, 2);
    bytes[12] = 1; // the flag byte, which tells a loaded file from none
    // Where each drop fell (shares of the grid) and how far its ring has run, in nodes.
    const std::array<std::array<float, 3>, 5> drops = {
        {{0.3f, 0.4f, 3.0f}, {0.7f, 0.65f, 5.0f}, {0.55f, 0.2f, 2.0f}, {0.15f, 0.8f, 6.0f}, {0.85f, 0.3f, 4.0f}}};
    size_t offset = 132;
    for (int c = 0; c < columns; ++c)
    {
        for (int r = 0; r < height; ++r, offset += 32)
        {
            float now = 0.0f;
            for (const auto& [across, down, run] : drops)
            {
                const float d = std::hypot(static_cast<float>(c) - columns * across, static_cast<float>(r) - height * down);
                now += 0.03f * std::exp(-0.5f * (d - run) * (d - run)) * std::cos(1.6f * (d - run)) / (1.0f + 0.3f * run);
            }
            const float before = now * 0.95f;
            // The surface lies where a pond camera sees it: the nodes spread
            // over the water around the pond's middle, wide enough for every
            // camera's view (the next camera change lays them out anew).
            const float x = (static_cast<float>(c) - (columns - 1) * 0.5f) * kFileCell;
            const float y = ((height - 1) * 0.5f - static_cast<float>(r)) * kFileCell;
            const float record[8] = {now, before, x, y, 0, 0, 0, 1};
            std::memcpy(&bytes[offset], record, sizeof(record));
        }
    }
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

// A picture of a size whose every pixel a function colours.
template <typename Colour>
bool WriteImage(const std::string& path, int size, Colour colour)
{
    RgbaImage image;
    image.width = size;
    image.height = size;
    image.pixels.resize(static_cast<size_t>(size * size * 4));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
        {
            const std::array<float, 3> rgb = colour(static_cast<float>(x) / size, static_cast<float>(y) / size);
            uint8_t* pixel = &image.pixels[static_cast<size_t>((y * size + x) * 4)];
            for (int i = 0; i < 3; ++i)
                pixel[i] = static_cast<uint8_t>(255.0f * std::clamp(rgb[i], 0.0f, 1.0f));
            pixel[3] = 255;
        }
    return WritePng(path, image);
}

// Smooth value noise over a lattice of cells per side, tiling at the edges.
float ValueNoise(float u, float v, int cells, int seed)
{
    const float x = u * cells, y = v * cells;
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - x0, fy = y - y0;
    const auto at = [&](int cx, int cy) {
        return Hash(((cx % cells + cells) % cells) * 7919 + ((cy % cells + cells) % cells) * 104729 + seed * 31337);
    };
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const float top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
    const float bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
    return top + (bottom - top) * sy;
}

// Noise of four octaves from cells per side, in [0, 1].
float Fractal(float u, float v, int cells, int seed)
{
    float sum = 0.0f, weight = 0.5f;
    for (int octave = 0; octave < 4; ++octave, cells *= 2, weight *= 0.5f)
        sum += weight * ValueNoise(u, v, cells, seed + octave);
    return sum / 0.9375f;
}

// Pebbles scattered without a grid: each cell of a jittered lattice holds
// one pebble of its own size and place; answers its shade or -1 off it.
float Pebble(float u, float v, int cells, int seed)
{
    const float x = u * cells, y = v * cells;
    const int cx = static_cast<int>(x), cy = static_cast<int>(y);
    float shade = -1.0f;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
        {
            const int nx = cx + dx, ny = cy + dy, id = ((nx % cells + cells) % cells) * 733 + ((ny % cells + cells) % cells) * 977 + seed;
            if (Hash(id + 5) > 0.55f)
                continue;
            const float px = nx + Hash(id), py = ny + Hash(id + 1), radius = 0.15f + 0.25f * Hash(id + 2);
            const float ex = (x - px) / radius, ey = (y - py) / (radius * (0.6f + 0.4f * Hash(id + 3)));
            if (ex * ex + ey * ey < 1.0f)
                shade = 0.55f + 0.45f * Hash(id + 4);
        }
    return shade;
}

// A pond floor: silt or sand of two colours in soft patches, darker
// hollows, and scattered pebbles of a third colour.
using Rgb = std::array<float, 3>;
struct FloorStyle
{
    Rgb ground, patches, pebbles;
    int pebbleCells;
    float darkness;
};

Rgb FloorColour(const FloorStyle& style, float u, float v, int seed)
{
    const float patch = Fractal(u, v, 4, seed), grain = Fractal(u, v, 32, seed + 9);
    Rgb colour;
    const float mixing = std::clamp((patch - 0.4f) * 3.0f, 0.0f, 1.0f);
    for (int i = 0; i < 3; ++i)
        colour[i] = (style.ground[i] * (1 - mixing) + style.patches[i] * mixing) * (0.8f + 0.35f * grain) *
                    (1.0f - style.darkness * Fractal(u, v, 3, seed + 17));
    const float pebble = style.pebbleCells > 0 ? Pebble(u, v, style.pebbleCells, seed) : -1.0f;
    if (pebble > 0.0f)
        for (int i = 0; i < 3; ++i)
            colour[i] = style.pebbles[i] * pebble;
    return colour;
}

// The koi's skins, wrapped round the body: u runs round it from the back
// (0 and 1) over the sides to the belly (0.5), v from the snout (0) to the
// tail (1). Each skin is one of the koi's varieties: its ground colour, the
// patches on its back and its spots, the fins a paler version.
bool WriteKoiSkins(const std::string& folder)
{
    const Rgb white = {0.98f, 0.96f, 0.92f}, red = {0.92f, 0.16f, 0.04f}, black = {0.06f, 0.06f, 0.07f},
              gold = {1.0f, 0.78f, 0.22f}, orange = {1.0f, 0.48f, 0.06f}, blue = {0.42f, 0.55f, 0.72f},
              cream = {1.0f, 0.9f, 0.6f}, bronze = {0.62f, 0.4f, 0.18f};
    struct Variety
    {
        Rgb ground, patches, spots;
        float patchShare, spotShare;
        bool redHead;
    };
    const std::array<Variety, 8> varieties = {{
        {white, red, red, 0.45f, 0.0f, false},    // white with red patches
        {white, red, black, 0.4f, 0.12f, false},  // and black spots
        {black, red, white, 0.35f, 0.2f, false},  // black with red and white
        {gold, gold, orange, 0.0f, 0.1f, false},  // plain metallic gold
        {blue, blue, red, 0.0f, 0.0f, false},     // blue back, red sides
        {white, white, red, 0.0f, 0.0f, true},    // white with a red crown
        {orange, orange, white, 0.0f, 0.15f, false},
        {bronze, cream, black, 0.3f, 0.05f, false},
    }};
    bool written = true;
    for (int skin = 1; skin <= kSkinCount && written; ++skin)
    {
        const Variety& kind = varieties[static_cast<size_t>(skin - 1) % varieties.size()];
        const int seed = skin * 97;
        const auto colourAt = [&](float u, float v) {
            const float back = std::cos(2.0f * kPi * u); // 1 on the back, -1 on the belly
            if (back < -0.35f)
                return kind.ground == blue ? red : Rgb{0.95f, 0.93f, 0.88f};
            if (kind.redHead && v > 0.12f && v < 0.3f && std::fabs(back - 1.0f) < 0.6f &&
                std::hypot((v - 0.21f) * 3.0f, 1.0f - back) < 0.35f)
                return red;
            if (kind.patchShare > 0.0f && Fractal(u, v * 0.7f, 3, seed) > 1.0f - kind.patchShare && back > -0.1f)
                return kind.patches;
            if (kind.spotShare > 0.0f && Fractal(u, v, 8, seed + 3) > 1.0f - kind.spotShare && back > 0.0f)
                return kind.spots;
            if (kind.ground == blue && back < 0.2f)
                return red;
            return kind.ground;
        };
        written = WriteImage(folder + LotavaneKitWriterNumbered("/koi_skin%02d.png", skin), 64,
                             [&](float u, float v) { return colourAt(u, v); }) &&
                  WriteImage(folder + LotavaneKitWriterNumbered("/koi_fins%02d.png", skin), 16, [&](float u, float v) {
                      const Rgb c = colourAt(u, v);
                      return Rgb{0.7f * c[0] + 0.3f, 0.7f * c[1] + 0.3f, 0.7f * c[2] + 0.3f};
                  });
    }
    return written && WriteImage(folder + "/koi_eye.png", 8, [](float u, float v) {
               const float r = std::hypot(u - 0.5f, v - 0.5f);
               return r < 0.25f ? Rgb{0.02f, 0.02f, 0.02f} : Rgb{0.85f, 0.75f, 0.4f};
           });
}

// Bark, leaves, lily pads, the nymphaea's petals and duckweed.
bool WritePlantTextures(const std::string& folder)
{
    using Rgb = std::array<float, 3>;
    return WriteImage(folder + "/bark.png", 32, [](float u, float v) {
               const float grain = 0.8f + 0.2f * std::sin(v * 40.0f + std::sin(u * 9.0f) * 2.0f);
               return Rgb{0.36f * grain, 0.26f * grain, 0.16f * grain};
           }) &&
           WriteImage(folder + "/leaf.png", 32, [](float u, float v) {
               const float vein = std::fabs(v - 0.5f) < 0.04f ? 1.2f : 1.0f;
               return Rgb{0.25f * vein, (0.5f + 0.15f * u) * vein, 0.15f * vein};
           }) &&
           WriteImage(folder + "/lily_pad.png", 32, [](float u, float v) {
               const float ray = 0.9f + 0.1f * std::cos(std::atan2(v - 0.5f, u - 0.5f) * 14.0f);
               return Rgb{0.2f * ray, 0.5f * ray, 0.18f * ray};
           }) &&
           WriteImage(folder + "/lily_flower.png", 32, [](float u, float v) {
               const float r = std::hypot(u - 0.5f, v - 0.5f);
               return r < 0.12f ? Rgb{0.95f, 0.8f, 0.2f} : Rgb{0.95f, 0.6f + 0.5f * r, 0.75f + 0.3f * r};
           }) &&
           WriteImage(folder + "/duckweed.png", 16, [](float u, float) { return Rgb{0.45f, 0.7f + 0.1f * u, 0.2f}; }) &&
           WriteImage(folder + "/reed.png", 32, [](float u, float v) {
               const float stripe = 0.85f + 0.15f * std::sin(u * 40.0f);
               return Rgb{(0.35f + 0.35f * v) * stripe, (0.55f + 0.1f * v) * stripe, 0.18f * stripe};
           }) &&
           WriteImage(folder + "/mud_bank.png", 128, [](float u, float v) {
               // Wet mud at the water's edge, grass growing up the bank.
               const float grass = std::clamp((v - 0.35f) * 2.5f + 0.4f * (Fractal(u, v, 8, 77) - 0.5f), 0.0f, 1.0f);
               const float f = 0.75f + 0.4f * Fractal(u, v, 16, 78);
               return Rgb{(0.33f * (1 - grass) + 0.3f * grass) * f, (0.26f * (1 - grass) + 0.45f * grass) * f,
                          (0.16f * (1 - grass) + 0.15f * grass) * f};
           }) &&
           WriteImage(folder + "/willow_leaf.png", 32, [](float u, float v) {
               // Across: the leaves' shades from deep to yellowish green; along
               // each leaf (v) it pales toward the tip.
               const float light = 0.85f + 0.25f * v;
               return Rgb{(0.16f + 0.34f * u) * light, (0.3f + 0.32f * u) * light, (0.1f + 0.12f * u) * light};
           }) &&
           WriteImage(folder + "/fallen_leaf.png", 16, [](float u, float v) {
               return Rgb{0.8f + 0.1f * u, 0.6f + 0.1f * v, 0.15f};
           });
}

// The dragonfly: a blue-green sheen along the body, clear wings with dark
// veins and a dark spot near the tip.
bool WriteDragonflyTextures(const std::string& folder)
{
    RgbaImage wing;
    wing.width = wing.height = 32;
    wing.pixels.resize(32 * 32 * 4);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
        {
            const bool vein = x % 6 == 0 || y % 8 == 0;
            const bool spot = x > 26 && y > 10 && y < 20;
            uint8_t* pixel = &wing.pixels[static_cast<size_t>((y * 32 + x) * 4)];
            const uint8_t grey = vein || spot ? 40 : 215;
            pixel[0] = grey;
            pixel[1] = grey;
            pixel[2] = static_cast<uint8_t>(grey + 25);
            pixel[3] = vein || spot ? 230 : 90;
        }
    return WritePng(folder + "/dragonfly_wing.png", wing) &&
           WriteImage(folder + "/dragonfly_body.png", 16, [](float u, float v) {
               const float band = 0.75f + 0.25f * std::sin(v * 40.0f);
               return std::array<float, 3>{0.1f * band, (0.45f + 0.2f * u) * band, 0.6f * band};
           });
}

// The waterfall's particles: a round drop and a cluster of foam, each
// fading out to its edge.
bool WriteDropTextures(const std::string& folder)
{
    RgbaImage drop = BlankImage(32, 32, 0), foam = BlankImage(32, 32, 0);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
        {
            const float r = std::hypot(x - 15.5f, y - 15.5f) / 16.0f;
            const float highlight = std::hypot(x - 11.0f, y - 11.0f) < 4.0f ? 1.0f : 0.8f;
            PutPixel(drop, x, y, 0.85f * highlight, 0.92f * highlight, highlight, std::clamp(1.2f - r * 1.4f, 0.0f, 1.0f));
            const float lumps = 0.6f + 0.4f * std::sin(x * 0.9f) * std::cos(y * 0.7f);
            PutPixel(foam, x, y, 1.0f, 1.0f, 1.0f, std::clamp((1.0f - r) * lumps * 1.5f, 0.0f, 1.0f));
        }
    return WriteTarga(folder + "/Drop01.tga", drop) && WriteTarga(folder + "/Drops.tga", foam);
}

// The waterfall sheet's own picture before it sees the pond: pale falling
// water, streaked down the sheet.
bool WriteBase(const std::string& path)
{
    RgbaImage image = BlankImage(64, 64, 255);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
        {
            const float streak = 0.8f + 0.2f * std::sin(x * 0.9f + std::sin(y * 0.2f) * 2.0f);
            PutPixel(image, x, y, 0.7f * streak, 0.82f * streak, 0.85f * streak, 1.0f);
        }
    return WriteJpeg(path, image);
}

bool WriteTextures(const std::string& folder)
{
    // By pond file: the plain ponds, the lite pond, the lilies' sand, the
    // reeds' silt, the basin's grey gravel and the willow's dark litter.
    // The floor spans 1800 units: a pebble is a few texels of 512 at the
    // least, so that it shows round, not as a square of one texel.
    const std::array<FloorStyle, LotavaneKit::kPondCount> floors = {{
        {{0.5f, 0.46f, 0.36f}, {0.42f, 0.45f, 0.34f}, {0.62f, 0.58f, 0.5f}, 24, 0.3f},
        {{0.48f, 0.45f, 0.38f}, {0.4f, 0.42f, 0.35f}, {0.6f, 0.57f, 0.5f}, 22, 0.3f},
        {{0.72f, 0.64f, 0.46f}, {0.6f, 0.6f, 0.42f}, {0.8f, 0.74f, 0.6f}, 36, 0.2f},
        {{0.46f, 0.5f, 0.42f}, {0.4f, 0.44f, 0.38f}, {0.58f, 0.56f, 0.5f}, 24, 0.3f},
        {{0.36f, 0.33f, 0.22f}, {0.3f, 0.36f, 0.2f}, {0.45f, 0.4f, 0.3f}, 0, 0.45f},
        {{0.55f, 0.56f, 0.56f}, {0.47f, 0.48f, 0.5f}, {0.72f, 0.72f, 0.72f}, 20, 0.25f},
        {{0.2f, 0.18f, 0.12f}, {0.3f, 0.24f, 0.1f}, {0.45f, 0.35f, 0.12f}, 28, 0.55f},
    }};
    bool written = true;
    for (int pond = 1; pond <= LotavaneKit::kPondCount && written; ++pond)
        written = WriteImage(folder + LotavaneKitWriterNumbered("/pond_floor%d.png", pond), 512, [&](float u, float v) {
            return FloorColour(floors[static_cast<size_t>(pond - 1)], u, v, pond * 1000);
        });
    const auto stone = [](Rgb base, int seed) {
        return [base, seed](float u, float v) {
            const float f = 0.7f + 0.5f * Fractal(u, v, 6, seed), lichen = Fractal(u, v, 5, seed + 50);
            Rgb c = {base[0] * f, base[1] * f, base[2] * f};
            if (lichen > 0.68f)
                c = {c[0] * 0.8f, c[1] * 0.95f, c[2] * 0.7f};
            return c;
        };
    };
    return written && WriteImage(folder + "/stone.png", 64, stone({0.52f, 0.48f, 0.42f}, 5)) &&
           WriteImage(folder + "/stone_grey.png", 64, stone({0.6f, 0.6f, 0.62f}, 6)) &&
           WriteKoiSkins(folder) && WritePlantTextures(folder) && WriteDragonflyTextures(folder) &&
           WriteDropTextures(folder) &&
           // The caustic light switched off: mid grey leaves a receiver as it is.
           WriteImage(folder + "/grey.png", 4, [](float, float) { return std::array<float, 3>{0.5f, 0.5f, 0.5f}; }) &&
           WriteImage(folder + "/white.png", 4, [](float, float) { return std::array<float, 3>{1.0f, 1.0f, 1.0f}; }) &&
           WriteBase(folder + "/base.jpg") &&
           WriteImage(folder + "/water_environment.png", 64, [](float u, float v) {
               return std::array<float, 3>{0.55f + 0.3f * v, 0.7f + 0.2f * v, 0.85f + 0.1f * u};
           }) &&
           WriteImage(folder + "/water_specular.png", 64, [](float u, float v) {
               const float glint = std::exp(-40.0f * ((u - 0.3f) * (u - 0.3f) + (v - 0.3f) * (v - 0.3f)));
               return std::array<float, 3>{glint, glint, glint};
           });
}

// The pond's sounds: calm music, birds over the water, the dragonfly's buzz
// of wings, three splashes and three drops.
bool WriteSounds(const std::string& folder)
{
    std::vector<KitSoundFile> files = {{"music01.ogg", KitSound::MusicCalm, 8.0},
                                       {"ambient01.ogg", KitSound::Woodland, 4.0},
                                       {"dragonfly01.ogg", KitSound::Wings, 1.0}};
    for (int i = 1; i <= 3; ++i)
    {
        files.push_back({LotavaneKitWriterNumbered("splash_%d_01.ogg", i), KitSound::Splash, 0.6});
        files.push_back({LotavaneKitWriterNumbered("water_drop_%d_01.ogg", i), KitSound::WaterDrop, 0.3});
    }
    return KitSounds::Write(folder, files);
}
}

namespace LotavaneKit
{
bool Write(const std::string& folder)
{
    std::error_code error;
    std::filesystem::create_directories(folder + "/Textures", error);
    std::filesystem::create_directories(folder + "/../LotavaneLite/Textures", error);
    bool written = WriteUnits(folder + "/Koi_units.SSS", 8) && WriteUnits(folder + "/Koi_units_Lite.SSS", 4) &&
                   WriteText(folder + "/pond_scenes.txt", PondTable()) && WriteText(folder + "/values.txt", Values()) &&
                   WriteText(folder + "/mipmaps.txt", "[Pond]\nUnderwater.*\nStone.*\n") &&
                   WriteWaterFile(folder + "/water1.dat") && WriteTextures(folder + "/Textures") &&
                   WriteSounds(folder) &&
                   WriteImage(folder + "/../LotavaneLite/Textures/lite_floor.png", 64, [](float u, float v) {
                       const float p = 0.75f + 0.3f * Fractal(u, v, 8, 3);
                       return std::array<float, 3>{0.5f * p, 0.47f * p, 0.4f * p};
                   });
    for (int pond = 1; pond <= kPondCount && written; ++pond)
        written = WritePond(folder + LotavaneKitWriterNumbered("/pond%02d.SSS", pond), pond) &&
                  WriteText(folder + LotavaneKitWriterNumbered("/pond%02d_values.txt", pond), PondValues(pond));
    return written;
}
}

#include "SchoolFish.h"

#include "KitVectors.h"
#include "MeshBytesWriter.h"
#include "ShapeMesh.h"

#include <array>
#include <cmath>
#include <vector>

namespace
{
using namespace KitVectors;
using Vec = std::array<float, 3>;
using KitVectors::kPi;
// Position, normal and two texture sets.
constexpr uint32_t kFishFormat = 0x002 | 0x010 | 0x200;

// A small fish facing -y: an oval body narrow across (x), deeper than wide,
// tapering into a forked tail fin, with a dorsal fin.
ShapeMesh FishBody()
{
    constexpr int kAround = 8;
    // Stations along the body: y, half height, half width.
    const float stations[][3] = {{-0.92f, 0.06f, 0.04f}, {-0.7f, 0.22f, 0.12f}, {-0.35f, 0.3f, 0.15f},
                                 {0.0f, 0.27f, 0.13f},   {0.35f, 0.16f, 0.08f}, {0.6f, 0.06f, 0.03f}};
    constexpr int kStations = sizeof(stations) / sizeof(stations[0]);
    ShapeMesh fish;
    std::vector<uint32_t> rings;
    for (int s = 0; s < kStations; ++s)
    {
        const float v = (stations[s][0] + 1.0f) / 2.0f;
        for (int k = 0; k <= kAround; ++k)
        {
            // Angle 0 on the back, u 0.5 on the belly.
            const float angle = 2.0f * kPi * static_cast<float>(k) / kAround;
            const Vec place = {std::sin(angle) * stations[s][2], stations[s][0], std::cos(angle) * stations[s][1]};
            fish.AddVertex(place, Normalised({place[0], 0.0f, place[2]}), static_cast<float>(k) / kAround, v);
        }
    }
    for (int s = 0; s + 1 < kStations; ++s)
    {
        for (int k = 0; k < kAround; ++k)
        {
            const uint32_t a = static_cast<uint32_t>(s * (kAround + 1) + k);
            const uint32_t b = a + kAround + 1;
            const Vec& pa = fish.Vertices()[a].position;
            fish.AddQuad(a, a + 1, b + 1, b, Normalised({pa[0], 0.0f, pa[2]}));
        }
    }
    const uint32_t snout = fish.AddVertex({0.0f, -1.0f, 0.0f}, {0, -1, 0}, 0.5f, 0.0f);
    for (int k = 0; k < kAround; ++k)
        fish.AddTriangle(snout, static_cast<uint32_t>(k), static_cast<uint32_t>(k + 1), {0, -1, 0});
    const uint32_t back = static_cast<uint32_t>((kStations - 1) * (kAround + 1));
    const uint32_t tail = fish.AddVertex({0.0f, 0.66f, 0.0f}, {0, 1, 0}, 0.5f, 0.83f);
    for (int k = 0; k < kAround; ++k)
        fish.AddTriangle(tail, back + k, back + k + 1, {0, 1, 0});
    // The forked tail and the dorsal fin, seen from both sides.
    const std::array<Vec, 3> fins[] = {{Vec{0.0f, 0.55f, 0.0f}, Vec{0.0f, 1.0f, 0.42f}, Vec{0.0f, 0.86f, 0.0f}},
                                       {Vec{0.0f, 0.55f, 0.0f}, Vec{0.0f, 0.86f, 0.0f}, Vec{0.0f, 1.0f, -0.42f}},
                                       {Vec{0.0f, -0.3f, 0.28f}, Vec{0.0f, 0.05f, 0.45f}, Vec{0.0f, 0.15f, 0.25f}}};
    for (const auto& fin : fins)
    {
        for (const float side : {1.0f, -1.0f})
        {
            uint32_t corners[3];
            for (int c = 0; c < 3; ++c)
                corners[c] = fish.AddVertex(fin[c], {side, 0, 0}, 0.02f, (fin[c][1] + 1.0f) / 2.0f);
            fish.AddTriangle(corners[0], corners[1], corners[2], {side, 0, 0});
        }
    }
    return fish;
}

}

namespace SchoolFish
{
void Add(SceneFileBuilder& builder, const std::string& name, const std::string& material,
         const SceneFileBuilder::Matrix& placement)
{
    const ShapeMesh body = FishBody();
    std::vector<WriterVertex> vertices = body.Vertices();
    for (WriterVertex& vertex : vertices)
        vertex.textureSets.push_back(vertex.textureSets.front());
    ScenePack::GeomObject& object = builder.AddNode(name, "", placement);
    MeshBytesWriter::AddMeshFrame(object, 0, material, kFishFormat, vertices, body.Indices());
}
}

#include "KoiFigure.h"

#include <KitVectors.h>
#include <MeshBytesWriter.h>
#include <SkinnedFigureWriter.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace
{
using namespace KitVectors;
using Vec = std::array<float, 3>;
using F = SceneFileBuilder;
using KitVectors::kPi;
constexpr int kAround = 10;
// Where the spine starts (the head bone) and how far apart its bones stand,
// in lengths of the koi.
constexpr float kHead = 0.30f;
constexpr float kSpineStep = 0.085f;
constexpr int kSpineBones = 10;

// A cross-section of the body: where along it, half width and half height.
struct Station
{
    float y, halfWidth, halfHeight;
};

// From the snout to the tail stock, in lengths of the koi.
const Station kStations[] = {
    {0.50f, 0.025f, 0.020f},  {0.46f, 0.060f, 0.050f},  {0.40f, 0.090f, 0.070f},  {0.30f, 0.120f, 0.090f},
    {0.18f, 0.140f, 0.100f},  {0.05f, 0.140f, 0.100f},  {-0.08f, 0.120f, 0.085f}, {-0.20f, 0.090f, 0.065f},
    {-0.30f, 0.060f, 0.045f}, {-0.38f, 0.030f, 0.030f}, {-0.42f, 0.018f, 0.020f},
};

// The tail fin's rows behind the tail stock, in lengths of the koi.
float TailRow(int row)
{
    return -0.40f - 0.045f * static_cast<float>(row);
}

std::string KoiFigureNumbered(const std::string& stem, int number)
{
    return stem + (number < 10 ? "0" : "") + std::to_string(number);
}

// A looping swing of a bone about one of its own axes: the track's keys run
// over one period from rest out to amplitude, back, to -amplitude and home.
struct Swing
{
    int axis = 0;
    float amplitude = 0.0f;
    int periodMs = 1000;
    float phase = 0.0f;
};

// A bone, its parent (empty: the bone parent node), its place in the model in
// lengths of the koi and its swing (none for the spine, which the swim bends).
// Every bone keeps the axes of the first: x toward the tail (-Y), y up (+Z),
// z to the koi's right (-X), so the spine bends about y.
struct BoneSpec
{
    std::string name, parent;
    Vec position;
    Swing swing;
};

Vec ToBoneAxes(const Vec& model)
{
    return {-model[1], model[2], -model[0]};
}

std::vector<BoneSpec> Bones()
{
    const std::string head = KoiFigureNumbered("_Bone", 2);
    std::vector<BoneSpec> bones = {{KoiFigureNumbered("_Bone", 1), "", {0, kHead, 0}, {}}};
    for (int i = 2; i <= kSpineBones; ++i)
        bones.push_back({KoiFigureNumbered("_Bone", i), KoiFigureNumbered("_Bone", i - 1),
                         {0, kHead - kSpineStep * static_cast<float>(i - 2), 0}, {}});
    // The jaw opens about the side axis, the gill covers flare about the up
    // axis, the side fins row about the body axis, the tail sways.
    const Swing jaw{2, 0.35f, 1000, 0.0f};
    bones.push_back({"_jaw_Bone01", head, {0.0f, 0.47f, -0.02f}, jaw});
    bones.push_back({"_jaw_Bone02", head, {0.04f, 0.42f, -0.02f}, jaw});
    bones.push_back({"_jaw_Bone03", head, {-0.04f, 0.42f, -0.02f}, jaw});
    bones.push_back({"_jaw_Bone04", head, {0.0f, 0.42f, -0.05f}, jaw});
    bones.push_back({"_gills_Bone01", head, {0.11f, 0.30f, 0.0f}, {1, 0.25f, 1500, 0.0f}});
    bones.push_back({"_gills_Bone02", head, {-0.11f, 0.30f, 0.0f}, {1, -0.25f, 1500, 0.0f}});
    bones.push_back({"_plav_Bone01", KoiFigureNumbered("_Bone", 3), {0.12f, 0.18f, -0.05f}, {0, 0.5f, 1000, 0.0f}});
    bones.push_back({"_plav_Bone02", KoiFigureNumbered("_Bone", 6), {0.07f, -0.04f, -0.09f}, {0, 0.4f, 1000, 1.5f}});
    bones.push_back({"_plav_Bone03", KoiFigureNumbered("_Bone", 6), {-0.07f, -0.04f, -0.09f}, {0, -0.4f, 1000, 1.5f}});
    bones.push_back({"_plav_Bone04", KoiFigureNumbered("_Bone", 3), {-0.12f, 0.18f, -0.05f}, {0, -0.5f, 1000, 0.0f}});
    // The tail's two lobes, four bones each from the tail stock out.
    for (int lobe = 0; lobe < 2; ++lobe)
    {
        const float side = lobe == 0 ? 1.0f : -1.0f;
        for (int row = 1; row <= 4; ++row)
        {
            const std::string parent = row == 1 ? KoiFigureNumbered("_Bone", kSpineBones) : bones.back().name;
            bones.push_back({KoiFigureNumbered("_plav_Bone", 4 + lobe * 4 + row), parent,
                             {side * 0.03f * static_cast<float>(row), TailRow(row), 0.0f},
                             {1, 0.2f, 800, 0.6f * static_cast<float>(row)}});
        }
    }
    return bones;
}

// Column-major: a turn by angle about one of the unit axes, then translation.
F::Matrix Turned(int axis, float angle, const Vec& translation)
{
    const float c = std::cos(angle), s = std::sin(angle);
    F::Matrix m = F::Identity();
    const int a = (axis + 1) % 3, b = (axis + 2) % 3;
    m[a * 4 + a] = c;
    m[a * 4 + b] = s;
    m[b * 4 + a] = -s;
    m[b * 4 + b] = c;
    m[12] = translation[0];
    m[13] = translation[1];
    m[14] = translation[2];
    return m;
}

class Figure
{
public:
    Figure(const std::string& prefix, float length) : m_Prefix(prefix), m_Length(length), m_Specs(Bones()) {}

    void AddBones(SkinnedFigureWriter& skin, const std::string& boneParent)
    {
        for (const BoneSpec& bone : m_Specs)
        {
            const std::string name = m_Prefix + bone.name;
            if (bone.parent.empty())
            {
                // Columns: the images of the bone's x, y and z axes in the model.
                F::Matrix rest = {0, -1, 0, 0, 0, 0, 1, 0, -1, 0, 0, 0, 0, 0, 0, 1};
                rest[13] = bone.position[1] * m_Length;
                m_Numbers[bone.name] = skin.AddBone(name, boneParent, rest);
                continue;
            }
            const Vec offset = ToBoneAxes(Scaled(Sub(bone.position, Find(bone.parent).position)));
            m_Numbers[bone.name] = skin.AddBone(name, m_Prefix + bone.parent, Turned(0, 0.0f, offset));
            if (bone.swing.amplitude == 0.0f)
                continue;
            constexpr int kKeys = 8;
            for (int k = 0; k <= kKeys; ++k)
            {
                const float turn = 2.0f * kPi * static_cast<float>(k) / kKeys;
                skin.AddKey(name, bone.swing.periodMs * k / kKeys,
                            Turned(bone.swing.axis,
                                   bone.swing.amplitude * (std::sin(turn + bone.swing.phase) - std::sin(bone.swing.phase)),
                                   offset));
            }
        }
    }

    void AddBody()
    {
        const int rings = static_cast<int>(std::size(kStations));
        for (const Station& station : kStations)
        {
            for (int k = 0; k <= kAround; ++k)
            {
                const float angle = 2.0f * kPi * static_cast<float>(k) / kAround;
                const Vec position = {station.halfWidth * std::sin(angle), station.y, station.halfHeight * std::cos(angle)};
                const Vec normal = Normalised({std::sin(angle) / station.halfWidth, 0.0f,
                                               std::cos(angle) / station.halfHeight});
                AddVertex(m_Body, position, normal, {static_cast<float>(k) / kAround, AlongBody(station.y)},
                          BodyWeights(position, station.halfWidth));
            }
        }
        for (int ring = 0; ring + 1 < rings; ++ring)
        {
            for (int k = 0; k < kAround; ++k)
            {
                const uint32_t a = static_cast<uint32_t>(ring * (kAround + 1) + k);
                const uint32_t b = a + 1, c = b + kAround + 1, d = a + kAround + 1;
                const Vec outward = m_Body.vertices[a].normal;
                AddTriangle(m_Body, a, b, c, outward);
                AddTriangle(m_Body, a, c, d, outward);
            }
        }
        Cap(0, kStations[0].y + 0.02f, {0, 1, 0});
        Cap(static_cast<uint32_t>((rings - 1) * (kAround + 1)), kStations[rings - 1].y - 0.01f, {0, -1, 0});
    }

    // Flat fins, each a plate with a face to either side.
    void AddFins()
    {
        for (float side : {1.0f, -1.0f})
        {
            const Weights pectoral = {{Bone(side > 0 ? "_plav_Bone01" : "_plav_Bone04"), 1.0f}};
            AddPlate({{side * 0.12f, 0.22f, -0.05f}, {side * 0.24f, 0.16f, -0.07f}, {side * 0.26f, 0.08f, -0.07f},
                      {side * 0.12f, 0.14f, -0.05f}},
                     {0, 0, 1}, {pectoral, pectoral, pectoral, pectoral});
            const Weights ventral = {{Bone(side > 0 ? "_plav_Bone02" : "_plav_Bone03"), 1.0f}};
            AddPlate({{side * 0.07f, -0.02f, -0.09f}, {side * 0.14f, -0.06f, -0.10f},
                      {side * 0.15f, -0.14f, -0.10f}, {side * 0.07f, -0.10f, -0.09f}},
                     {0, 0, 1}, {ventral, ventral, ventral, ventral});
            // A lobe of the tail: a strip of quads from the tail stock outward.
            for (int row = 0; row < 4; ++row)
            {
                const auto rowWeights = [&](int r) {
                    return r == 0 ? Weights{{Bone(KoiFigureNumbered("_Bone", kSpineBones)), 1.0f}}
                                  : Weights{{Bone(KoiFigureNumbered("_plav_Bone", (side > 0 ? 4 : 8) + r)), 1.0f}};
                };
                const auto outer = [&](int r) {
                    return Vec{side * (0.03f + 0.05f * static_cast<float>(r)), TailRow(r) - 0.02f * static_cast<float>(r),
                               0.0f};
                };
                AddPlate({{0.0f, TailRow(row), 0.0f}, outer(row), outer(row + 1), {0.0f, TailRow(row + 1), 0.0f}},
                         {0, 0, 1}, {rowWeights(row), rowWeights(row), rowWeights(row + 1), rowWeights(row + 1)});
            }
        }
        // The dorsal fin along the back follows the spine.
        std::vector<Vec> dorsal = {{0, 0.10f, 0.10f}, {0, 0.02f, 0.16f}, {0, -0.16f, 0.12f}, {0, -0.20f, 0.065f}};
        std::vector<Weights> weights;
        for (const Vec& point : dorsal)
            weights.push_back(SpineWeights(point[1]));
        AddPlate(dorsal, {1, 0, 0}, weights);
    }

    void AddMeshes(SkinnedFigureWriter& skin, const std::string& bodyMaterial, const std::string& finMaterial,
                   const F::Matrix& placed, SceneFileBuilder& builder)
    {
        const std::string name = m_Prefix + "_body01";
        ScenePack::Mesh& fins = skin.AddMesh(name, "", finMaterial, m_Fins.vertices, m_Fins.indices);
        const auto boneTable = fins.bone();
        ScenePack::GeomObject& object = *builder.GetScene().mutable_geomobject(builder.GetScene().geomobject_size() - 1);
        ScenePack::Mesh& body = *object.mutable_meshframe(0)->add_mesh();
        MeshBytesWriter::FillMesh(body, bodyMaterial, SkinnedFigureWriter::kVertexFormat, m_Body.vertices,
                                  m_Body.indices);
        *body.mutable_bone() = boneTable;
        object.mutable_object()->clear_matrixframe();
        F::AddFrame(*object.mutable_object(), 0, placed);
    }

private:
    using Weights = std::vector<std::pair<uint8_t, float>>;
    struct Part
    {
        std::vector<WriterVertex> vertices;
        std::vector<uint32_t> indices;
    };

    const BoneSpec& Find(const std::string& name) const
    {
        return *std::find_if(m_Specs.begin(), m_Specs.end(), [&](const BoneSpec& b) { return b.name == name; });
    }

    uint8_t Bone(const std::string& name) const { return static_cast<uint8_t>(m_Numbers.at(name)); }

    Vec Scaled(const Vec& v) const { return {v[0] * m_Length, v[1] * m_Length, v[2] * m_Length}; }

    static float AlongBody(float y) { return (kStations[0].y - y) / (kStations[0].y - TailRow(4)); }

    // Behind the head the body follows the two spine bones around it.
    Weights SpineWeights(float y) const
    {
        const float along = std::clamp((kHead - y) / kSpineStep, 0.0f, static_cast<float>(kSpineBones - 2));
        const int segment = std::min(static_cast<int>(along), kSpineBones - 3);
        const float t = along - static_cast<float>(segment);
        return {{Bone(KoiFigureNumbered("_Bone", segment + 2)), 1.0f - t},
                {Bone(KoiFigureNumbered("_Bone", segment + 3)), t}};
    }

    // The lower half of the snout is the jaw (its tip, its sides and its chin),
    // the sides at the head's widest are the gill covers.
    Weights BodyWeights(const Vec& p, float halfWidth) const
    {
        if (p[1] >= 0.44f && p[2] < -0.005f)
        {
            if (p[1] >= 0.48f)
                return {{Bone("_jaw_Bone01"), 1.0f}};
            if (std::fabs(p[0]) > 0.4f * halfWidth)
                return {{Bone(p[0] > 0 ? "_jaw_Bone02" : "_jaw_Bone03"), 1.0f}};
            return {{Bone("_jaw_Bone04"), 1.0f}};
        }
        if (std::fabs(p[1] - kHead) < 0.01f && std::fabs(p[0]) > 0.7f * halfWidth)
            return {{Bone(p[0] > 0 ? "_gills_Bone01" : "_gills_Bone02"), 0.6f},
                    {Bone(KoiFigureNumbered("_Bone", 2)), 0.4f}};
        return SpineWeights(p[1]);
    }

    void AddVertex(Part& part, const Vec& position, const Vec& normal, std::array<float, 2> uv,
                   const Weights& weights) const
    {
        WriterVertex vertex;
        vertex.position = Scaled(position);
        vertex.normal = normal;
        vertex.textureSets = {uv};
        for (size_t i = 0; i < weights.size() && i < 3; ++i)
        {
            vertex.bones[i] = weights[i].first;
            vertex.weights[i] = weights[i].second;
        }
        part.vertices.push_back(vertex);
    }

    // Front faces wind clockwise seen from outside.
    static void AddTriangle(Part& part, uint32_t a, uint32_t b, uint32_t c, const Vec& outward)
    {
        const std::vector<WriterVertex>& v = part.vertices;
        const Vec turn = Cross(Sub(v[b].position, v[a].position), Sub(v[c].position, v[a].position));
        if (Dot(turn, outward) > 0.0f)
            std::swap(b, c);
        part.indices.insert(part.indices.end(), {a, b, c});
    }

    // Closes the ring that starts at first with a point at y.
    void Cap(uint32_t first, float y, const Vec& outward)
    {
        WriterVertex tip = m_Body.vertices[first];
        tip.position = Scaled({0.0f, y, 0.0f});
        tip.normal = outward;
        tip.textureSets = {{0.5f, AlongBody(y)}};
        const uint32_t index = static_cast<uint32_t>(m_Body.vertices.size());
        m_Body.vertices.push_back(tip);
        for (int k = 0; k < kAround; ++k)
            AddTriangle(m_Body, index, first + static_cast<uint32_t>(k), first + static_cast<uint32_t>(k + 1),
                        outward);
    }

    void AddPlate(const std::vector<Vec>& outline, const Vec& normal, const std::vector<Weights>& weights)
    {
        for (float side : {1.0f, -1.0f})
        {
            const Vec facing = {normal[0] * side, normal[1] * side, normal[2] * side};
            const uint32_t first = static_cast<uint32_t>(m_Fins.vertices.size());
            for (size_t i = 0; i < outline.size(); ++i)
                AddVertex(m_Fins, outline[i], facing, {0.5f + outline[i][0] * 2.0f, AlongBody(outline[i][1])},
                          weights[i]);
            for (uint32_t i = 1; i + 1 < outline.size(); ++i)
                AddTriangle(m_Fins, first, first + i, first + i + 1, facing);
        }
    }

    std::string m_Prefix;
    float m_Length;
    std::vector<BoneSpec> m_Specs;
    std::map<std::string, int> m_Numbers;
    Part m_Body, m_Fins;
};
}

namespace KoiFigure
{
void Add(SceneFileBuilder& builder, const std::string& prefix, const std::string& boneParent,
         const SceneFileBuilder::Matrix& placed, float length, const std::string& bodyMaterial,
         const std::string& finMaterial)
{
    SkinnedFigureWriter skin(builder);
    Figure figure(prefix, length);
    figure.AddBones(skin, boneParent);
    figure.AddBody();
    figure.AddFins();
    figure.AddMeshes(skin, bodyMaterial, finMaterial, placed, builder);
}
}

#include "GeometryCacheWriter.h"

#include <SceneFileBuilder.h>

#include <algorithm>
#include <cmath>
#include <fstream>

namespace
{
// The engine's codes of what the blocks hold.
constexpr uint32_t kMagic = 123;
constexpr uint32_t kTriangleList = 4;
constexpr uint16_t kFloat2 = 1;
constexpr uint16_t kFloat3 = 2;
constexpr uint16_t kPosition = 1;
constexpr uint16_t kNormal = 4;
constexpr uint16_t kTextureCoordinates = 7;
constexpr uint16_t kAlwaysPass = 1;
constexpr uint16_t kGreaterEqual = 6;
constexpr uint32_t kVertexSize = 32;

using Vec = std::array<float, 3>;

Vec Apply(const GeometryCacheWriter::Transform& m, const Vec& p, float w)
{
    Vec out;
    for (int row = 0; row < 3; ++row)
        out[row] = m[row * 4] * p[0] + m[row * 4 + 1] * p[1] + m[row * 4 + 2] * p[2] + m[row * 4 + 3] * w;
    return out;
}

std::array<float, 6> BoxOf(const std::vector<Vec>& points)
{
    std::array<float, 6> box{points[0][0], points[0][1], points[0][2], points[0][0], points[0][1], points[0][2]};
    for (const Vec& p : points)
        for (int axis = 0; axis < 3; ++axis)
        {
            box[axis] = std::min(box[axis], p[axis]);
            box[axis + 3] = std::max(box[axis + 3], p[axis]);
        }
    return box;
}

void AppendU16(std::vector<uint8_t>& bytes, uint16_t value)
{
    bytes.push_back(static_cast<uint8_t>(value));
    bytes.push_back(static_cast<uint8_t>(value >> 8));
}

void AppendPadded(std::vector<uint8_t>& bytes, const std::string& text)
{
    SceneFileBuilder::AppendU32(bytes, static_cast<uint32_t>(text.size()));
    bytes.insert(bytes.end(), text.begin(), text.end());
    bytes.resize(bytes.size() + (4 - text.size() % 4) % 4, 0);
}

void AppendElement(std::vector<uint8_t>& bytes, uint32_t offset, uint16_t type, uint16_t semantic)
{
    SceneFileBuilder::AppendU32(bytes, offset);
    AppendU16(bytes, 0);
    AppendU16(bytes, type);
    AppendU16(bytes, semantic);
    AppendU16(bytes, 0);
}

void AppendBox(std::vector<uint8_t>& bytes, const std::array<float, 6>& box)
{
    for (const float value : box)
        SceneFileBuilder::AppendFloats(bytes, {value});
}
}

GeometryCacheWriter::GeometryCacheWriter(std::string prefix, uint32_t levelCount,
                                         std::map<std::string, std::string> textures, uint16_t alphaReject)
    : m_Prefix(std::move(prefix))
    , m_LevelCount(levelCount)
    , m_Textures(std::move(textures))
    , m_AlphaReject(alphaReject)
{
}

void GeometryCacheWriter::Add(const ShapeMesh& mesh, const Transform& transform, bool noReduction,
                              const std::vector<std::vector<uint32_t>>& levelTriangles)
{
    if (m_Groups.empty() || m_Groups.back().objects.size() == kGroupSize ||
        m_Groups.back().vertices.size() + mesh.VertexCount() > kGroupVertices)
        m_Groups.emplace_back();
    Group& group = m_Groups.back();
    const uint32_t base = static_cast<uint32_t>(group.vertices.size());

    std::vector<Vec> local, world;
    for (const WriterVertex& vertex : mesh.Vertices())
    {
        WriterVertex placed = vertex;
        placed.position = Apply(transform, vertex.position, 1.0f);
        const Vec normal = Apply(transform, vertex.normal, 0.0f);
        const float length = std::sqrt(normal[0] * normal[0] + normal[1] * normal[1] + normal[2] * normal[2]);
        placed.normal = length > 0.0f ? Vec{normal[0] / length, normal[1] / length, normal[2] / length} : normal;
        local.push_back(vertex.position);
        world.push_back(placed.position);
        group.vertices.push_back(placed);
    }

    Object object{transform, noReduction, BoxOf(local), BoxOf(world), {}};
    const std::vector<uint32_t>& indices = mesh.Indices();
    for (uint32_t level = 0; level < m_LevelCount; ++level)
    {
        std::vector<uint16_t>& list = object.lists.emplace_back();
        for (const uint32_t first : levelTriangles.at(noReduction ? 0 : level))
            for (uint32_t corner = 0; corner < 3; ++corner)
                list.push_back(static_cast<uint16_t>(base + indices.at(first + corner)));
    }
    group.objects.push_back(std::move(object));
}

bool GeometryCacheWriter::Write(const std::string& path) const
{
    std::vector<uint8_t> bytes;
    for (const uint32_t value : {kMagic, m_LevelCount, 1u, static_cast<uint32_t>(m_Groups.size())})
        SceneFileBuilder::AppendU32(bytes, value);
    for (size_t g = 0; g < m_Groups.size(); ++g)
    {
        const Group& group = m_Groups[g];
        AppendPadded(bytes, m_Prefix + std::to_string(g));
        SceneFileBuilder::AppendU32(bytes, static_cast<uint32_t>(m_Textures.size()));
        for (const auto& [unit, texture] : m_Textures)
        {
            AppendPadded(bytes, unit);
            AppendPadded(bytes, texture);
        }
        AppendU16(bytes, m_AlphaReject ? kGreaterEqual : kAlwaysPass);
        AppendU16(bytes, m_AlphaReject);

        // The index buffer holds what a frame may draw: every object's
        // longest list (the level-0 one).
        std::vector<uint16_t> indices;
        for (const Object& object : group.objects)
            indices.insert(indices.end(), object.lists[0].begin(), object.lists[0].end());
        SceneFileBuilder::AppendU32(bytes, 1);
        SceneFileBuilder::AppendU32(bytes, kTriangleList);
        SceneFileBuilder::AppendU32(bytes, 2);
        SceneFileBuilder::AppendU32(bytes, static_cast<uint32_t>(indices.size()));
        for (const uint16_t index : indices)
            AppendU16(bytes, index);
        SceneFileBuilder::AppendU32(bytes, 3);
        AppendElement(bytes, 0, kFloat3, kPosition);
        AppendElement(bytes, 12, kFloat3, kNormal);
        AppendElement(bytes, 24, kFloat2, kTextureCoordinates);
        SceneFileBuilder::AppendU32(bytes, static_cast<uint32_t>(group.vertices.size()));
        SceneFileBuilder::AppendU32(bytes, 1);
        SceneFileBuilder::AppendU32(bytes, kVertexSize);
        std::vector<Vec> positions;
        for (const WriterVertex& vertex : group.vertices)
        {
            const std::array<float, 2> uv = vertex.textureSets.empty() ? std::array<float, 2>{0, 0}
                                                                       : vertex.textureSets[0];
            SceneFileBuilder::AppendFloats(bytes, {vertex.position[0], vertex.position[1], vertex.position[2],
                                                   vertex.normal[0], vertex.normal[1], vertex.normal[2], uv[0],
                                                   uv[1]});
            positions.push_back(vertex.position);
        }
        AppendBox(bytes, BoxOf(positions));
    }
    for (size_t g = 0; g < m_Groups.size(); ++g)
    {
        SceneFileBuilder::AppendU32(bytes, static_cast<uint32_t>(m_Groups[g].objects.size()));
        for (const Object& object : m_Groups[g].objects)
        {
            SceneFileBuilder::AppendU32(bytes, static_cast<uint32_t>(g));
            SceneFileBuilder::AppendU32(bytes, object.noReduction ? 1 : 0);
            for (const float value : object.transform)
                SceneFileBuilder::AppendFloats(bytes, {value});
            AppendBox(bytes, object.localBox);
            AppendBox(bytes, object.worldBox);
            SceneFileBuilder::AppendU32(bytes, m_LevelCount);
            for (const std::vector<uint16_t>& list : object.lists)
            {
                SceneFileBuilder::AppendU32(bytes, static_cast<uint32_t>(list.size()));
                for (const uint16_t index : list)
                    AppendU16(bytes, index);
            }
        }
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

#include "Orbelline/Grid/HeightMap.h"

#include <Common/Files/CacheFolder.h>
#include <EngineLog.h>
#include <GeometryHelpers.h>
#include <TFile.h>
#include <util.h>

#include <OgreEntity.h>
#include <OgreMath.h>
#include <OgreRay.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

namespace Orbelline3D
{
namespace
{
const char* const kLoadSignature = "bool __cdecl Orbelline3D::CHeightMap::Load(const class std::basic_string<char> &)";

// The meshes the map is cast at: the ocean takes part like a continent.
const char* const kContinentNames[] = {"Ocean01",
                                       "Continent_Arctic",
                                       "Continent_Australia01",
                                       "Continent_Oceania",
                                       "Continent_South America",
                                       "Continent_North America",
                                       "Continent_Asia",
                                       "Continent_Europa",
                                       "Continent_Antarctica",
                                       "Continent_Africa"};

template <typename T>
T ReadAt(const uint8_t* data, size_t offset)
{
    T value;
    std::memcpy(&value, data + offset, sizeof(T));
    return value;
}

std::vector<uint8_t> ReadDiskFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return {};
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}
}

bool CHeightMap::Load(const std::string& fileName, const std::string& folder)
{
    {
        TFile file(fileName, false);
        if (file.data)
            return Load(file.data, file.size, fileName);
    }
    const std::vector<uint8_t> bytes = folder.empty() ? std::vector<uint8_t>() : ReadDiskFile(folder + "/" + fileName);
    return Load(bytes.data(), bytes.size(), fileName);
}

bool CHeightMap::Load(const uint8_t* data, size_t size, const std::string& fileName)
{
    // The header must describe a grid of a sane size whose samples the file holds.
    bool usable = data != nullptr && size >= kHeaderSize;
    uint64_t width = 0;
    uint64_t height = 0;
    float cellSize = 0.0f;
    if (usable)
    {
        width = ReadAt<uint64_t>(data, 0);
        height = ReadAt<uint64_t>(data, 8);
        cellSize = ReadAt<float>(data, 16);
        usable = width > 0 && height > 0 && width <= kMaxWidth && height <= kMaxHeight &&
                 std::isfinite(cellSize) && cellSize > 0.0f && (size - kHeaderSize) / 4 >= width * height;
    }
    if (!usable)
    {
        LogEngineMessage(FormatString("%s: Cannot open %s.", kLoadSignature, fileName.c_str()));
        return false;
    }
    m_Width = width;
    m_Height = height;
    m_CellSize = cellSize;
    m_Samples.resize(width * height);
    std::memcpy(m_Samples.data(), data + kHeaderSize, m_Samples.size() * sizeof(float));
    return true;
}

void CHeightMap::Compute(Ogre::SceneManager* sceneManager)
{
    m_ContinentMeshes.clear();
    for (const char* name : kContinentNames)
    {
        ContinentMesh& mesh = m_ContinentMeshes[name];
        if (!sceneManager->hasMovableObject(name, "Entity"))
            continue;
        auto* entity = static_cast<Ogre::Entity*>(sceneManager->getMovableObject(name, "Entity"));
        Ogre::Matrix4 transform = Ogre::Matrix4::IDENTITY;
        if (Ogre::SceneNode* node = entity->getParentSceneNode())
            transform.makeTransform(node->_getDerivedPosition(), node->_getDerivedScale(),
                                    node->_getDerivedOrientation());
        GetMeshVerticesAndIndices(entity->getMesh(), mesh.vertices, mesh.indices, transform);
        MakeCones(mesh);
    }

    m_CellSize = 1.0f;
    m_Width = 360;
    m_Height = 180;
    m_Samples.assign(m_Width * m_Height, 0.0f);
    for (uint64_t row = 0; row < m_Height; ++row)
        for (uint64_t column = 0; column < m_Width; ++column)
        {
            float latitude = static_cast<float>(row) - 90.0f;
            float longitude = static_cast<float>(column);
            Ogre::Vector3 direction;
            SphericalToCartesian(direction, latitude, longitude, 1.0f);
            m_Samples[row * m_Width + column] = CastRay(direction);
        }
}

void CHeightMap::MakeCones(ContinentMesh& mesh)
{
    mesh.cones.clear();
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3)
    {
        ContinentMesh::Cone cone{Ogre::Vector3::ZERO, -2.0f};
        Ogre::Vector3 corners[3];
        bool valid = true;
        for (int k = 0; k < 3; ++k)
        {
            const uint32_t index = mesh.indices[i + k];
            valid = valid && index < mesh.vertices.size() && mesh.vertices[index].squaredLength() > 0.0f;
            if (valid)
                corners[k] = mesh.vertices[index].normalisedCopy();
        }
        const Ogre::Vector3 sum = valid ? corners[0] + corners[1] + corners[2] : Ogre::Vector3::ZERO;
        if (sum.squaredLength() > 1e-6f)
        {
            const Ogre::Vector3 axis = sum.normalisedCopy();
            const float cosRadius =
                std::min({axis.dotProduct(corners[0]), axis.dotProduct(corners[1]), axis.dotProduct(corners[2])});
            // Caps up to a hemisphere are convex on the sphere: they hold the whole triangle.
            if (cosRadius > 0.0f)
                cone = {axis, cosRadius - 1e-4f};
        }
        mesh.cones.push_back(cone);
    }
}

float CHeightMap::CastRay(const Ogre::Vector3& direction) const
{
    const Ogre::Ray ray(Ogre::Vector3::ZERO, direction);
    float highest = 0.0f;
    for (const auto& [name, mesh] : m_ContinentMeshes)
        for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3)
        {
            // A triangle outside the ray's cone cannot be hit: skip the exact test.
            const ContinentMesh::Cone& cone = mesh.cones[i / 3];
            if (direction.dotProduct(cone.axis) < cone.cosRadius)
                continue;
            const uint32_t a = mesh.indices[i];
            const uint32_t b = mesh.indices[i + 1];
            const uint32_t c = mesh.indices[i + 2];
            if (a >= mesh.vertices.size() || b >= mesh.vertices.size() || c >= mesh.vertices.size())
                continue;
            const auto hit =
                Ogre::Math::intersects(ray, mesh.vertices[a], mesh.vertices[b], mesh.vertices[c], true, true);
            if (hit.first)
            {
                highest = std::max(highest, hit.second);
                break;
            }
        }
    return highest;
}

bool CHeightMap::HasSurface() const
{
    return std::any_of(m_Samples.begin(), m_Samples.end(), [](float sample) { return sample > 0.0f; });
}

std::vector<uint8_t> CHeightMap::Serialise() const
{
    std::vector<uint8_t> bytes(kHeaderSize + m_Samples.size() * sizeof(float), 0);
    std::memcpy(bytes.data(), &m_Width, 8);
    std::memcpy(bytes.data() + 8, &m_Height, 8);
    std::memcpy(bytes.data() + 16, &m_CellSize, 4);
    if (!m_Samples.empty())
        std::memcpy(bytes.data() + kHeaderSize, m_Samples.data(), m_Samples.size() * sizeof(float));
    return bytes;
}

bool CHeightMap::Save(const std::string& folder, const std::string& fileName) const
{
    return WriteFileAtomically(std::filesystem::path(folder) / fileName, Serialise());
}

float CHeightMap::GetHeight(float latitude, float longitude) const
{
    if (m_Samples.empty())
        return 0.0f;
    const float cell = m_CellSize;
    const float y = std::clamp(latitude + 90.0f, 0.0f, 180.0f);
    float x = std::fmod(longitude, 360.0f);
    if (x < 0.0f)
        x += 360.0f;
    // Limited before the conversion: a file's tiny cell size puts the quotient
    // past what an integer holds.
    const uint64_t row =
        static_cast<uint64_t>(std::min(std::floor(y / cell), static_cast<float>(m_Height - 1)));
    const uint64_t column =
        static_cast<uint64_t>(std::min(std::floor(x / cell), static_cast<float>(m_Width - 1)));
    const uint64_t nextColumn = column + 1 >= m_Width ? 0 : column + 1;
    const float fy = std::fmod(y, cell) / cell;
    const float fx = std::fmod(x, cell) / cell;
    const float h0 = (1.0f - fx) * Sample(row, column) + fx * Sample(row, nextColumn);
    if (row + 1 >= m_Height)
        return h0;
    const float h1 = (1.0f - fx) * Sample(row + 1, column) + fx * Sample(row + 1, nextColumn);
    return fy * h1 + (1.0f - fy) * h0;
}
}

#pragma once

#include <OgrePrerequisites.h>
#include <OgreVector.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Orbelline3D
{
// The distance from the globe's centre to its land or sea surface on a
// latitude-longitude grid, which lifts the grid's captions onto the
// continents. Read from a file ("GridHeightMap.bin": width and height as
// uint64, the cell size in degrees as float, 4 reserved bytes, then the
// samples row by row from latitude -90 northwards, columns from longitude 0
// eastwards), or computed by casting rays at the continent meshes.
class CHeightMap
{
public:
    struct ContinentMesh
    {
        std::vector<Ogre::Vector3> vertices;
        std::vector<uint32_t> indices;
        // Per triangle, seen from the centre: the directions within
        // cosRadius of axis hold it. A cap wider than a hemisphere holds no
        // test (cosRadius -2).
        struct Cone
        {
            Ogre::Vector3 axis;
            float cosRadius;
        };
        std::vector<Cone> cones;
    };

    static constexpr size_t kHeaderSize = 24;
    // No grid finer than a tenth of a degree is ever written.
    static constexpr uint64_t kMaxWidth = 3600;
    static constexpr uint64_t kMaxHeight = 1800;

    // Reads the file from the resource locations, else from folder (where
    // Save writes it); false, with a log line, when it cannot be read or its
    // header does not describe its samples.
    bool Load(const std::string& fileName, const std::string& folder);
    // The same for a file's bytes already read.
    bool Load(const uint8_t* data, size_t size, const std::string& fileName);
    // One sample a degree from rays cast at the continent meshes.
    void Compute(Ogre::SceneManager* sceneManager);
    // Writes the samples into fileName below folder, atomically; false when it could not.
    bool Save(const std::string& folder, const std::string& fileName) const;
    // Bilinear, in degrees; longitudes wrap, latitudes are clamped.
    float GetHeight(float latitude, float longitude) const;

    bool HasSamples() const { return !m_Samples.empty(); }
    // Whether any sample met a surface.
    bool HasSurface() const;
    uint64_t GetWidth() const { return m_Width; }
    uint64_t GetHeightCount() const { return m_Height; }
    float GetCellSize() const { return m_CellSize; }
    float Sample(uint64_t row, uint64_t column) const { return m_Samples[row * m_Width + column]; }
    std::vector<uint8_t> Serialise() const;

private:
    float CastRay(const Ogre::Vector3& direction) const;
    static void MakeCones(ContinentMesh& mesh);

    std::map<std::string, ContinentMesh> m_ContinentMeshes;
    float m_CellSize = 1.0f;
    uint64_t m_Width = 0;
    uint64_t m_Height = 0;
    std::vector<float> m_Samples;
};
}

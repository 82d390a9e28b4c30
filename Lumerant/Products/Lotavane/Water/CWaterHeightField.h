#pragma once

#include "Common/Random/CRandomSelector.h"

#include <LocalClock.h>

#include <OgreHardwareIndexBuffer.h>
#include <OgreHardwareVertexBuffer.h>
#include <OgreMesh.h>
#include <OgrePlane.h>
#include <OgreVector.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Ogre
{
class Camera;
class Entity;
}
namespace OgreBASS
{
class CSound;
}

namespace Lotavane3D
{
// The pond's water: a grid of heights moved by a damped wave equation at a
// fixed rate, lying under the current camera's view on the water plane with
// margins around it, drawn as one dynamic triangle-strip mesh. Drops from
// random wave generators, the koi and chosen points spread as rings. Render
// thread only.
class CWaterHeightField
{
public:
    // One drawn vertex, in the mesh's vertex layout.
    struct TWaterVertex
    {
        float x = 0.0f, y = 0.0f, z = 0.0f;
        float nx = 0.0f, ny = 0.0f, nz = 1.0f;
        float u = 0.0f, v = 0.0f;
    };
    static_assert(sizeof(TWaterVertex) == 32, "the vertex records are copied to the mesh as they are");

    // The heights and node positions of one camera's view. Between steps
    // bufferTwo holds the newest heights and bufferOne those of the step before.
    // The grid reaches further along its columns than the view does on a
    // wide picture: only the columns from firstColumn to lastColumn (the
    // view's and its margins) are stepped, the band's outer columns as edges.
    struct TCameraGrid
    {
        std::vector<float> bufferOne;
        std::vector<float> bufferTwo;
        std::vector<Ogre::Vector3> points;
        int firstColumn = 0;
        int lastColumn = -1;
    };

    // Drops at random pauses over an area of the grid (all bounds -1: anywhere).
    struct TWaveGenerator
    {
        int columnMin = -1, columnMax = -1, rowMin = -1, rowMax = -1;
        float sizeMin = 0.0f, sizeMax = 0.0f;
        float timeMin = 0.0f, timeMax = 0.0f;
        float nextTime = 0.0f;
        CRandomSelector<OgreBASS::CSound*> sounds;
    };

    static constexpr uint32_t kFileSignature = 0xFFEEFFEE;
    static constexpr size_t kFileHeaderSize = 132;

    CWaterHeightField();
    ~CWaterHeightField();
    CWaterHeightField(const CWaterHeightField&) = delete;
    CWaterHeightField& operator=(const CWaterHeightField&) = delete;

    // The grid: visible rows, four columns for every three rows, and the
    // margins in nodes around them.
    void SetGridSize(uint16_t visibleRows, uint16_t left, uint16_t right, uint16_t top, uint16_t bottom);

    void AddCamera(Ogre::Camera* camera);
    // Makes the camera's grid current; the first call makes the mesh and its entity.
    void SelectCamera(Ogre::Camera* camera);
    // A generator over the whole grid whose first drop falls in [timeMin, timeMax).
    void AddWaveGenerator(float sizeMin, float sizeMax, float timeMin, float timeMax,
                          const std::vector<OgreBASS::CSound*>& sounds);
    // Advances by the fixed steps the elapsed time asks for, at most four;
    // returns how many ran.
    int Step();
    void AddDrop(float x, float y, float strength);
    float GetHeight(float x, float y) const;
    // Loads a prepared surface into the current grid; false (nothing changed)
    // for a missing, short or foreign file or one of other dimensions.
    bool LoadFile(const std::string& fileName);
    // Runs the surface silently for the given seconds of simulated time.
    void WarmUp(float seconds);
    // Copies the vertex records into the mesh's vertex buffer, unless they
    // have not changed since the last copy.
    void UploadVertices();
    // Changes with every copy that changed the mesh's vertices: the same
    // number, the same surface.
    uint64_t UploadedSurface() const { return m_UploadedSurface; }
    // The mesh's vertices are the vertex records as they are now.
    bool VerticesUploaded() const { return m_UploadedSurface == m_Surface; }

    // The mesh's indices for the cells of columns firstColumn..lastColumn
    // and rows firstRow..lastRow of a grid of that width: each row pair a
    // strip from its first column on, joined to the next by two repeated
    // indices, so that every strip starts at an even place and draws its
    // triangles with their corners in the whole mesh's order.
    static void AppendStripIndices(std::vector<uint32_t>& indices, size_t width, int firstColumn, int lastColumn,
                                   int firstRow, int lastRow);
    // How many indices the whole grid's strips take.
    static size_t StripIndexCount(size_t width, size_t height);
    // Grids beyond what 16-bit indices reach take 32-bit ones.
    static Ogre::HardwareIndexBuffer::IndexType IndexTypeFor(size_t nodes);
    // Writes the indices from the buffer's start in its index type (the old contents discarded).
    static void WriteIndices(Ogre::HardwareIndexBuffer& buffer, const std::vector<uint32_t>& indices);

    uint16_t VisibleRows() const { return m_VisibleRows; }
    uint16_t VisibleColumns() const { return m_VisibleColumns; }
    uint16_t LeftMargin() const { return m_Left; }
    uint16_t TopMargin() const { return m_Top; }
    uint16_t Width() const { return m_Width; }
    uint16_t Height() const { return m_Height; }
    size_t NodeIndex(int column, int row) const { return static_cast<size_t>(row) * m_Width + column; }

    const TCameraGrid* CurrentGrid() const { return m_CurrentGrid; }
    const std::map<Ogre::Camera*, TCameraGrid>& CameraGrids() const { return m_Grids; }
    const std::vector<TWaterVertex>& Vertices() const { return m_Vertices; }
    std::vector<TWaveGenerator>& WaveGenerators() { return m_Generators; }
    Ogre::Entity* WaterEntity() const { return m_Entity; }
    const Ogre::MeshPtr& Mesh() const { return m_Mesh; }
    const Ogre::Vector3& FootprintCentre() const { return m_FootprintCentre; }
    uint8_t FileFlag() const { return m_FileFlag; }

    // Restarts the generator clock from the engine clock's current time.
    void RestartGeneratorClock() { m_GeneratorClock.Restart(0.0f); }

    Ogre::Plane waterPlane{Ogre::Vector3::ZERO, 0.0f};
    float viscosity = 0.0f;
    float normalScaleX = 1.0f;
    float normalScaleY = 1.0f;
    float updatesPerSecond = 10.0f;
    bool soundsOn = true;
    uint32_t extraVisibilityFlags = 0;

private:
    void BuildGrid(TCameraGrid& grid, Ogre::Camera* camera);
    // The band of columns that the footprint's corners span, widened by the
    // left and right margins; the whole grid when the cell size is 0.
    void FindSteppedColumns(TCameraGrid& grid, const Ogre::Vector3 (&corners)[4], float firstX, float columnStep) const;
    void MakeMesh();
    void RunStep();
    void RunGenerators(const TCameraGrid& grid, std::vector<float>& heights);
    void PlayDropSound(TWaveGenerator& generator);
    void UpdateInterior(const TCameraGrid& grid, const std::vector<float>& a, std::vector<float>& b);
    void UpdateBorders(const TCameraGrid& grid, const std::vector<float>& a, std::vector<float>& b);
    void StampDrop(std::vector<float>& heights, int column, int row, int radius, float strength) const;
    // The node under a world point, false when outside the grid.
    bool NodeAt(float x, float y, int& column, int& row) const;

    uint16_t m_VisibleRows = 0, m_VisibleColumns = 0;
    uint16_t m_Left = 0, m_Right = 0, m_Top = 0, m_Bottom = 0;
    uint16_t m_Width = 0, m_Height = 0;

    Ogre::HardwareVertexBufferSharedPtr m_VertexBuffer;
    Ogre::HardwareIndexBufferSharedPtr m_IndexBuffer;
    Ogre::MeshPtr m_Mesh;
    Ogre::Entity* m_Entity = nullptr;
    Ogre::SceneNode* m_Node = nullptr;
    std::vector<TWaterVertex> m_Vertices;
    // Counts the changes of the vertex records (and of the buffer they go to).
    uint64_t m_Surface = 1;
    uint64_t m_UploadedSurface = 0;
    std::vector<TWaveGenerator> m_Generators;
    LocalClock m_GeneratorClock;
    LocalClock m_StepClock;
    std::map<Ogre::Camera*, TCameraGrid> m_Grids;
    Ogre::Camera* m_CurrentCamera = nullptr;
    TCameraGrid* m_CurrentGrid = nullptr;
    Ogre::Vector3 m_FootprintCentre = Ogre::Vector3::ZERO;
    uint8_t m_FileFlag = 0;
};
}

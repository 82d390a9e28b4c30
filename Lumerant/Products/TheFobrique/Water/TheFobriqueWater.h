#pragma once

#include <CTuningControlListener.h>

#include <OgreHardwareIndexBuffer.h>
#include <OgreHardwareVertexBuffer.h>
#include <OgreMesh.h>
#include <OgreVector.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace TheFobrique3D
{
// The shallow water the watch lies in: a grid of heights in the x-y plane of
// its node, moved by the damped wave equation and by drops that fall at
// random places and times, drawn as a dynamic mesh in render queue 40. Its
// size, damping and drops come from tuning values under a prefix
// ("Water.HighQuality."). Step runs on the host's water thread and
// UpdateMesh on the render thread, both under the host's frame mutex; the
// scene sets it up on the load thread.
class TheFobriqueWater : public CTuningControlListener
{
public:
    struct Vertex
    {
        Ogre::Vector3 position;
        Ogre::Vector3 normal;
        float u;
        float v;
    };

    // A source of drops: their size and the water time between two of them
    // range between the limits; nextTime is when the next one falls.
    struct Wave
    {
        float minSize;
        float maxSize;
        float minTime;
        float maxTime;
        float nextTime;
    };

    TheFobriqueWater();
    ~TheFobriqueWater() override;

    void AddToTuningControl(TuningControl* tuning, const std::string& prefix);
    // (Re)reads prefix + "Waves.Number" and each "Waves.WaveNN." record.
    void AddWaves(const std::string& prefix);
    void AddWave(float minSize, float maxSize, float minTime, float maxTime);

    // One step of 1/30 s of water time: a grid asked for is built first
    // (all heights 0), then the drops that are due fall and the heights move.
    void Step();
    // The mesh (rebuilt when the grid changed) takes the heights and normals
    // of the step before.
    void UpdateMesh(Ogre::SceneManager* sceneManager);
    void DestroyMesh(Ogre::SceneManager* sceneManager);

    // The heights the mesh shows (the newest step's, drops included, before
    // they moved), row by row.
    const std::vector<float>& ShownHeights() const { return *m_Heights.first; }
    int Columns() const { return m_GridColumns; }
    int Rows() const { return m_GridRows; }
    const std::vector<Wave>& Waves() const { return m_Waves; }
    const std::vector<Vertex>& Vertices() const { return m_Vertices; }
    Ogre::Entity* GetEntity() const { return m_Entity; }
    Ogre::SceneNode* GetSceneNode() const { return m_SceneNode; }

    // Water time, seconds; the scene starts it at one step.
    float clock = 0.0f;
    Ogre::Vector3 waterPosition = Ogre::Vector3::ZERO;
    uint32_t causticBit = 0;

private:
    using HeightBuffer = std::shared_ptr<std::vector<float>>;

    void SetExtents(float left, float top, float right, float bottom);
    void SetSize(float width, float height, float cellSize);
    void UpdateTotals();
    // Builds the grid asked for; one outside 7 x 7 .. 65535 vertices is
    // refused with a log line and the last good grid stays.
    void ResetGrid();
    void DropDueWaves();
    void MoveEdges(const std::vector<float>& current, std::vector<float>& previous) const;
    void CreateMesh(Ogre::SceneManager* sceneManager);
    void FillIndices();

    int m_VertexCount = 0;
    int m_IndexCount = 0;
    uint16_t m_TotalColumns = 0;
    uint16_t m_MainColumns = 0;
    uint16_t m_TotalRows = 0;
    uint16_t m_MainRows = 0;
    int16_t m_LeftExtent = 0;
    int16_t m_RightExtent = 0;
    int16_t m_TopExtent = 0;
    int16_t m_BottomExtent = 0;
    // The grid the heights and the mesh are built for.
    int m_GridColumns = 0;
    int m_GridRows = 0;
    float m_ZScale = 0.0f;
    Ogre::HardwareVertexBufferSharedPtr m_VertexBuffer;
    Ogre::HardwareIndexBufferSharedPtr m_IndexBuffer;
    Ogre::MeshPtr m_Mesh;
    Ogre::Entity* m_Entity = nullptr;
    Ogre::SceneNode* m_SceneNode = nullptr;
    std::vector<Vertex> m_Vertices;
    std::vector<Wave> m_Waves;
    float m_Viscosity = 0.0f;
    // Current and previous heights, swapped at each step.
    std::pair<HeightBuffer, HeightBuffer> m_Heights;
    std::vector<Ogre::Vector3> m_GridPositions;
    Ogre::Vector3 m_NormalScale = Ogre::Vector3::UNIT_SCALE;
    float m_UpdatesPerSecond = 0.0f;
    bool m_MeshDirty = true;
    bool m_GridDirty = true;
    float m_CellSize = 0.0f;
};
}

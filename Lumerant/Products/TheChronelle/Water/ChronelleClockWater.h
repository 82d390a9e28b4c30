#pragma once

#include <CRandomSelector.h>
#include <LocalClock.h>

#include <OgreHardwareIndexBuffer.h>
#include <OgreHardwareVertexBuffer.h>
#include <OgreMesh.h>
#include <OgreVector.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

namespace OgreBASS
{
class CSound;
}

namespace TheChronelle3D
{
// The water over the Chronelle's dial: a grid of heights between two corner
// nodes (rows run from the first towards the second), moved by the damped
// wave equation and dented by drops from wave generators, each drop with a
// sound of its generator. Drawn twice from one dynamic mesh: "WaterEntity"
// (material "ChronelleWater", which shows the underwater picture through the
// texture coordinates bent by the slope, queue 49) and "CausticEntity"
// ("ChronelleCaustic", queue 60), which go with it. Step runs on the host's water thread,
// UpdateVertices and GetHeightAt on the render thread, both under the host's
// frame mutex; the scene builds it on the load thread.
class CClockWater
{
public:
    // One vertex as the mesh holds it: 36 bytes.
    struct Vertex
    {
        float position[3];
        float normal[3];
        uint8_t colour[4]; // R, G, B, A
        float u;
        float v;
    };

    // A source of drops: sizes and water-time intervals range between their
    // limits; nextTime is when the next drop falls; sounds play one a drop.
    struct TWaveGenerator
    {
        float minSize;
        float maxSize;
        float minInterval;
        float maxInterval;
        float nextTime;
        CRandomSelector<OgreBASS::CSound*> sounds;
    };

    // The saved state's first bytes, then the bytes before its point records.
    static constexpr uint32_t StateMagic = 0xFFEEFFEE;
    static constexpr std::size_t StateHeaderSize = 132;
    static constexpr std::size_t StateRecordSize = 32;

    // A grid of columns x rows vertices; the caller keeps to 2 x 2 .. 65,536 vertices.
    CClockWater(Ogre::SceneManager* sceneManager, int columns, int rows, Ogre::SceneNode* firstCorner,
                Ogre::SceneNode* secondCorner);
    ~CClockWater();
    CClockWater(const CClockWater&) = delete;
    CClockWater& operator=(const CClockWater&) = delete;

    void AddWaveGenerator(float minSize, float maxSize, float minInterval, float maxInterval,
                          const std::vector<OgreBASS::CSound*>& sounds);
    // A saved state from the resource groups: false, with a log line, when
    // the file is missing or unreadable, and as LoadState says.
    bool Load(const std::string& fileName);
    // A saved state's bytes: false, changing nothing, for a wrong magic,
    // other dimensions or a file shorter than its point records.
    bool LoadState(const std::vector<uint8_t>& bytes);

    // One step with the damping (0 undamped, 1 still).
    void Step(float damping);
    // The mesh takes the heights of the latest step.
    void UpdateVertices();
    // The height of the vertex nearest to (x, y), the rest plane outside the grid.
    float GetHeightAt(const Ogre::Vector3& position) const;

    // Whether drops play their sounds; any thread.
    void SetSoundSwitch(bool on) { m_SoundSwitch = on; }
    bool GetSoundSwitch() const { return m_SoundSwitch; }
    void SetVisibilityFlags(uint32_t waterFlags, uint32_t causticFlags);

    int Columns() const { return m_Columns; }
    int Rows() const { return m_Rows; }
    float BaseHeight() const { return m_BaseHeight; }
    // Buffers A and B and the selector (true: the latest step wrote A).
    const std::vector<float>& HeightsA() const { return m_HeightsA; }
    const std::vector<float>& HeightsB() const { return m_HeightsB; }
    bool Selector() const { return m_Selector; }
    const std::vector<Vertex>& Vertices() const { return m_Vertices; }
    std::vector<TWaveGenerator>& Generators() { return m_Generators; }
    Ogre::Entity* GetWaterEntity() const { return m_WaterEntity; }
    Ogre::Entity* GetCausticEntity() const { return m_CausticEntity; }
    // The water's own clock, seconds.
    LocalClock& Clock() { return m_Clock; }

private:
    void CreateMesh(Ogre::SceneManager* sceneManager);
    void DropDueWaves(std::vector<float>& current, float now);
    void PlayDropSound(TWaveGenerator& generator);

    Ogre::SceneManager* m_SceneManager;
    int m_Columns;
    int m_Rows;
    float m_BaseHeight = 0.0f;
    float m_StepX = 0.0f;
    float m_StepY = 0.0f;
    Ogre::MeshPtr m_Mesh;
    Ogre::HardwareVertexBufferSharedPtr m_VertexBuffer;
    Ogre::HardwareIndexBufferSharedPtr m_IndexBuffer;
    Ogre::Entity* m_WaterEntity = nullptr;
    Ogre::Entity* m_CausticEntity = nullptr;
    std::vector<float> m_HeightsA;
    std::vector<float> m_HeightsB;
    bool m_Selector = false;
    std::vector<Vertex> m_Vertices;
    std::vector<TWaveGenerator> m_Generators;
    LocalClock m_Clock;
    float m_PreviousStepTime = 0.0f;
    std::atomic<bool> m_SoundSwitch{true};
};
}

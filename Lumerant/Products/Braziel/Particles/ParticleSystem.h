#pragma once

#include <OgreHardwareIndexBuffer.h>
#include <OgreHardwareVertexBuffer.h>
#include <OgreMaterial.h>
#include <OgrePrerequisites.h>
#include <OgreVector.h>

#include <array>
#include <cstdint>
#include <list>
#include <string>
#include <vector>

namespace Braziel3D
{
// The fireside's camera-facing billboard particles: one dynamic mesh of four
// vertices per particle slot (its own entity under a node of the root), each
// particle drawn from random values around tunable bases, optionally wobbling
// by Perlin noise, growing in over its birth time and shrinking towards its
// death. The scene writes the members directly by their names; Update steps
// the simulation (at most 0.1 s a step, seconds of engine time) and writes
// the vertices for the camera. Made on the load thread, then updated on the
// render thread. The mesh, entity and node stay with the scene manager.
//
// Emission is paced by m_fEmitTime, which grows with every step, also while
// m_bEmit is off: switched on again, the system emits the whole accumulated
// burst at once, and a burst that the caller sets in m_nBurst goes out in the
// next step whatever m_bEmit says.
class ParticleSystem
{
public:
    struct SParticle
    {
        float age = 0.0f;
        float lifeTime = 0.0f;
        float birthTime = 0.0f;
        float hideTime = 0.0f;
        float size = 0.0f;
        float angle = 0.0f;
        float angleSpeed = 0.0f;
        Ogre::Vector3 position = Ogre::Vector3::ZERO;
        Ogre::Vector3 velocity = Ogre::Vector3::ZERO;
        Ogre::Vector3 acceleration = Ogre::Vector3::ZERO;
        // Per axis the two noise coordinates and the phase of the wobble.
        Ogre::Vector3 wobbleFirst = Ogre::Vector3::ZERO;
        Ogre::Vector3 wobbleSecond = Ogre::Vector3::ZERO;
        Ogre::Vector3 wobblePhase = Ogre::Vector3::ZERO;
        Ogre::Vector3 wobbleOffset = Ogre::Vector3::ZERO;
    };

    // Bytes of one vertex: position, then texture coordinates.
    static constexpr unsigned kVertexSize = 20;

    // The texture is shown through a clone of the material "Particles" when
    // the scene loader finds it; no buffer exists before SetMaxParticles.
    ParticleSystem(Ogre::SceneManager* sceneManager, const std::string& textureName, int particleSize,
                   float particlesPerSecond, const Ogre::Vector3& position, const Ogre::Vector3& startVelocity,
                   const Ogre::Vector3& gravity, float liveTime, float birthTime, float hideTime, bool reduceInTime);
    virtual ~ParticleSystem();
    ParticleSystem(const ParticleSystem&) = delete;
    ParticleSystem& operator=(const ParticleSystem&) = delete;

    // Builds mesh, buffers, entity and node for m_uMaxParticles (nothing for 0).
    virtual void CreateVertexBuffer();
    // Writes the live particles as quads facing the camera.
    virtual void FillVertexBuffer(Ogre::Camera* camera);
    // Grows the capacity to n particles and rebuilds the mesh; a smaller or
    // equal n changes nothing once the buffers exist.
    virtual void SetMaxParticles(unsigned n);
    // Steps dt seconds (in steps of at most 0.1 s) and fills the vertices; nothing for dt 0.
    virtual void Update(float dt, Ogre::Camera* camera);

    void SetPosition(float x, float y, float z);
    void SetParticlesPerSecond(float rate);
    // Removes every particle and the accumulated emission time.
    void Restart();
    // One simulation step of dt seconds.
    void Step(float dt);

    // The vertices written for the live particles and the zeroed rest, as the
    // buffer holds them.
    virtual unsigned VertexArrayCount() const { return static_cast<unsigned>(m_Vertices.size()); }

    std::list<SParticle> m_Particles;
    struct Vertex
    {
        float x, y, z;
        float u, v;
    };
    std::vector<Vertex> m_Vertices;
    unsigned m_dwVerticesArrSize = 0;
    Ogre::SceneManager* m_pSceneManager = nullptr;
    unsigned m_NumVertices = 0;
    unsigned m_NumIndices = 0;
    Ogre::HardwareVertexBufferSharedPtr m_VertexBuffer;
    Ogre::HardwareIndexBufferSharedPtr m_IndexBuffer;
    // ParticleSystem objects of either class made in the process before this one.
    unsigned m_uIndex = 0;
    Ogre::SceneNode* m_pNode = nullptr;
    Ogre::Entity* m_pEntity = nullptr;
    unsigned m_uMaxParticles = 0;
    uint64_t m_nBurst = 0;
    Ogre::MaterialPtr m_pMaterial;
    float m_fEmitTime = 0.0f;
    int m_nAngleRange = 360;
    float m_fAngleSpeedMin = 0.0f;
    float m_fAngleSpeedMax = 0.0f;
    bool m_bReduceInTime = false;
    int m_nParticleSize = 0;
    float m_fParticlesPerSecond = 0.0f;
    Ogre::Vector3 m_vPosition = Ogre::Vector3::ZERO;
    Ogre::Vector3 m_vStartVelocity = Ogre::Vector3::ZERO;
    Ogre::Vector3 m_vGravity = Ogre::Vector3::ZERO;
    float m_fLiveTime = 0.0f;
    float m_fBirthTime = 0.0f;
    float m_fHideTime = 0.0f;
    Ogre::Vector3 m_vPositionNoise = Ogre::Vector3::ZERO;
    Ogre::Vector3 m_vStartVelocityNoise = Ogre::Vector3::ZERO;
    Ogre::Vector3 m_vGravityNoise = Ogre::Vector3::ZERO;
    float m_fParticleSizeNoise = 0.0f;
    float m_fParticlesPerSecondNoise = 0.0f;
    float m_fLiveTimeNoise = 0.0f;
    float m_fBirthTimeNoise = 0.0f;
    float m_fHideTimeNoise = 0.0f;
    bool m_bPerlinNoise = false;
    Ogre::Vector3 m_vPerlinAmplitude = Ogre::Vector3::ZERO;
    Ogre::Vector3 m_vPerlinFrequency = Ogre::Vector3::ZERO;
    bool m_bEmit = true;

protected:
    // The half extents and centre of a particle's quad for the camera axes,
    // grown in over the birth time; the shrinking or fading is the caller's.
    struct Quad
    {
        Ogre::Vector3 centre;
        Ogre::Vector3 right;
        Ogre::Vector3 up;
        // Below 1 while the particle grows in.
        float growth = 1.0f;
    };
    struct CameraAxes
    {
        Ogre::Vector3 right;
        Ogre::Vector3 up;
        Ogre::Vector3 normal;
    };
    // The texture coordinates of the four corners in vertex order.
    static constexpr float kCornerUV[4][2] = {{1, 0}, {0, 1}, {0, 0}, {1, 1}};

    static CameraAxes AxesOf(Ogre::Camera* camera);
    Quad QuadOf(const SParticle& particle, const CameraAxes& axes) const;
    // The corners in vertex order: below, above, left and right of the centre.
    static std::array<Ogre::Vector3, 4> CornersOf(const Quad& quad);
    // Mesh, buffers, entity and node; withColour adds a 4-byte colour after the position.
    void BuildMesh(const char* logName, bool withColour);
    // Locks the vertex buffer with discard and copies bytes into it.
    void UploadVertices(const void* bytes, size_t size);
    // Resizes the vertex array to 4n fresh vertices (or keeps new ones fresh).
    virtual void ResizeVertexArray(unsigned count);

private:
    void Emit();
};
}

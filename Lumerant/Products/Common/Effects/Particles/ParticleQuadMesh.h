#pragma once

#include <OgreHardwareVertexBuffer.h>
#include <OgreMesh.h>

#include <string>

// The one mesh of a list-based particle system: a fixed number of quads in
// the ParticleQuads layout with a dynamic vertex buffer that the particles
// rewrite every frame and a static 32-bit index buffer filled once, infinite
// bounds until the owner sets the box its particles reach, and an entity of
// the same name on the root node in render queue group 60. Render thread.
class ParticleQuadMesh
{
public:
    ParticleQuadMesh() = default;
    ~ParticleQuadMesh();
    ParticleQuadMesh(const ParticleQuadMesh&) = delete;
    ParticleQuadMesh& operator=(const ParticleQuadMesh&) = delete;

    // Destroys the entity and removes the mesh; nothing when there is none.
    void Destroy();
    // The vertex buffer to rewrite this frame. When missing, the mesh
    // "<prefix><next unique number>" is made first in "General" with room for
    // quads particles, drawn with the named material.
    Ogre::HardwareVertexBufferSharedPtr Prepare(Ogre::SceneManager* sceneManager, const std::string& prefix,
                                                size_t quads, const std::string& materialName);

    // Draws the first quads only (at most the room): the rest are empty this
    // frame. Nothing when there is no mesh.
    void SetDrawnQuads(size_t quads);

    // The world box the particles' quads reach this frame (the mesh is on
    // the root node): what is culled or drawn again round the particles
    // follows them instead of counting them everywhere. Nothing when there is no mesh.
    void SetBounds(const Ogre::AxisAlignedBox& bounds);

    bool Exists() const { return m_Entity != nullptr; }
    Ogre::Entity* GetEntity() const { return m_Entity; }

private:
    void Create(Ogre::SceneManager* sceneManager, const std::string& prefix, size_t quads,
                const std::string& materialName);
    // The vertex buffer of sub-mesh 0; empty before Create.
    Ogre::HardwareVertexBufferSharedPtr GetVertexBuffer() const;

    Ogre::SceneManager* m_SceneManager = nullptr;
    Ogre::MeshPtr m_Mesh;
    Ogre::Entity* m_Entity = nullptr;
};

#pragma once

#include "Common/Particles/ParticleQuadGeometry.h"
#include "Common/Particles/ParticleQuads.h"

#include <OgreMesh.h>
#include <OgreVector.h>

#include <list>
#include <string>
#include <vector>

// Draws the live particles of a particle system as billboard quads: every
// frame FillVertexBuffer rewrites the particle mesh's vertex buffer with four
// vertices per live particle, sets the mesh's vertex and index counts and
// drops the dead particles from the render list. A vertex (32 bytes) holds the
// particle's centre, its colour (ABGR), the corner's offset from the centre
// (turned by the particle's angle, scaled by its size) and the corner's
// texture coordinates; the particle material places the corner. The mesh
// (one sub-mesh with its own vertex data at source 0 and an index buffer of
// prebuilt quads, six indices each) is the owner's (SetMesh) or made by
// CreateGeometry. The owner adds particles and calls FillVertexBuffer on the
// render thread after the particle system's update.
class CParticleRenderer
{
public:
    // What the renderer reads of a particle; the particle system owns them.
    struct Particle
    {
        bool dead = false;
        Ogre::Vector3 position = Ogre::Vector3::ZERO;
        // From the centre to each corner.
        float size = 1.0f;
        float alpha = 1.0f;
        // Radians.
        float angle = 0.0f;
        // Red, green and blue alike, 0 to 1.
        float brightness = 1.0f;
        // Red, green and blue factors on the brightness (a tinted particle).
        Ogre::Vector3 tint = Ogre::Vector3::UNIT_SCALE;
        // The texture cell of the 2 x 2 atlas that the sorted fill draws (its low two bits).
        int cell = 0;
    };

    static constexpr size_t kVertexSize = 32;
    // The room of the template's mesh.
    static constexpr size_t kDefaultQuads = 5000;
    static constexpr Ogre::uint8 kDefaultRenderQueue = 80;

    CParticleRenderer() = default;
    CParticleRenderer(const CParticleRenderer&) = delete;
    CParticleRenderer& operator=(const CParticleRenderer&) = delete;

    void SetMesh(const Ogre::MeshPtr& mesh) { m_Mesh = mesh; }
    // Makes the mesh "Particles<n>" (n the program's next unique number, group
    // "General") with room for quads particles drawn with the material, 16-bit
    // indices while its vertices fit them, else 32-bit; infinite bounds; an
    // entity of the same name on the root node in the render queue group; the
    // index buffer filled. The geometry made before is destroyed first.
    void CreateGeometry(Ogre::SceneManager* sceneManager, const std::string& materialName,
                        size_t quads = kDefaultQuads, Ogre::uint8 renderQueue = kDefaultRenderQueue);
    // Detaches and destroys the entity and removes the mesh; nothing when there is none.
    void DestroyGeometry();
    // Two triangles per quad q: 4q, 4q+1, 4q+2, 4q+2, 4q+3, 4q. False when
    // there is no index buffer or it cannot be locked.
    bool FillIndexBuffer();
    Ogre::Entity* GetEntity() const { return m_Geometry.GetEntity(); }
    const Ogre::MeshPtr& GetMesh() const { return m_Mesh; }
    // Appends a particle to the drawing order.
    void Add(Particle* particle) { m_RenderList.push_back(particle); }
    const std::list<Particle*>& GetRenderList() const { return m_RenderList; }
    // Takes the dead particles out of the drawing order (before they are freed).
    void DropDead();

    // Once per frame; nothing without a mesh. Particles beyond the vertex or
    // index buffer's room are not drawn (logged once).
    void FillVertexBuffer();
    // The same in the layout of the list-based particles (ParticleQuads: the
    // centre, the colour, angle and size for the program to turn the corners,
    // the corner of the particle's atlas cell), the list first put in storage
    // order so that the buffer is walked forwards. Particles beyond the
    // buffers' room are not drawn.
    void FillVertexBufferSorted();

private:
    // Sub-mesh 0's vertex data and the quads its buffers have room for; null without a mesh.
    Ogre::SubMesh* DrawnSubMesh(size_t& room) const;

    std::list<Particle*> m_RenderList;
    Ogre::MeshPtr m_Mesh;
    ParticleQuadGeometry m_Geometry;
    bool m_OverflowLogged = false;
    std::vector<ParticleQuads::AtlasCell> m_AtlasTable;
};

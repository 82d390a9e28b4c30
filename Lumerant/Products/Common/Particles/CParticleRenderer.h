#pragma once

#include "Common/Particles/ParticleQuads.h"

#include <OgreMesh.h>
#include <OgreVector.h>

#include <list>
#include <vector>

// Draws the live particles of a particle system as billboard quads: every
// frame FillVertexBuffer rewrites the particle mesh's vertex buffer with four
// vertices per live particle, sets the mesh's vertex and index counts and
// drops the dead particles from the render list. A vertex (32 bytes) holds the
// particle's centre, its colour (ABGR), the corner's offset from the centre
// (turned by the particle's angle, scaled by its size) and the corner's
// texture coordinates; the particle material places the corner. The owner
// makes the mesh (one sub-mesh with its own vertex data at source 0 and an
// index buffer of prebuilt quads, six indices each), adds particles and calls
// FillVertexBuffer on the render thread after the particle system's update.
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
        // The texture cell of the 2 x 2 atlas that the sorted fill draws (its low two bits).
        int cell = 0;
    };

    static constexpr size_t kVertexSize = 32;

    CParticleRenderer() = default;
    CParticleRenderer(const CParticleRenderer&) = delete;
    CParticleRenderer& operator=(const CParticleRenderer&) = delete;

    void SetMesh(const Ogre::MeshPtr& mesh) { m_Mesh = mesh; }
    // Appends a particle to the drawing order.
    void Add(Particle* particle) { m_RenderList.push_back(particle); }
    const std::list<Particle*>& GetRenderList() const { return m_RenderList; }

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
    bool m_OverflowLogged = false;
    std::vector<ParticleQuads::AtlasCell> m_AtlasTable;
};

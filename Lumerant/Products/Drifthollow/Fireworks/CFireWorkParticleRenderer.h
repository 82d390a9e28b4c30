#pragma once

#include "Common/Particles/CParticleRenderer.h"

#include <OgreMaterial.h>
#include <OgreTexture.h>

#include <algorithm>

struct CFireWorkParticle;

// Draws one firework particle system as unturned textured quads: one mesh
// of room for kMaxParticles quads, drawn with a copy of the material "Snow"
// that carries the system's texture. Particles added beyond the room are
// never drawn: the systems make no more than Room. Render thread.
class CFireWorkParticleRenderer
{
public:
    static constexpr size_t kMaxParticles = 10000;
    static constexpr Ogre::uint8 kRenderQueue = 80;

    CFireWorkParticleRenderer() = default;
    ~CFireWorkParticleRenderer() { DestroyGeometry(); }
    CFireWorkParticleRenderer(const CFireWorkParticleRenderer&) = delete;
    CFireWorkParticleRenderer& operator=(const CFireWorkParticleRenderer&) = delete;

    void AddParticle(CFireWorkParticle* particle);
    // Also onto the material, when there is one.
    void SetTexture(const Ogre::TexturePtr& texture);
    // The mesh, its entity on the root node and the textured material; what
    // was made before goes first. Without "Snow" the quads draw untextured.
    void CreateGeometry();
    void DestroyGeometry();
    // Writes the live particles and drops the dead ones from the drawing order.
    void FillVertexBuffer() { m_Quads.FillVertexBuffer(); }
    // Drops the dead from the drawing order without drawing.
    void DropDead() { m_Quads.DropDead(); }

    Ogre::Entity* GetEntity() const { return m_Quads.GetEntity(); }
    const Ogre::MaterialPtr& GetMaterial() const { return m_Material; }
    const std::list<CParticleRenderer::Particle*>& GetRenderList() const { return m_Quads.GetRenderList(); }
    // How many more particles it can draw.
    size_t Room() const { return kMaxParticles - std::min(kMaxParticles, GetRenderList().size()); }

    Ogre::SceneManager* sceneManager = nullptr;
    bool enabled = false;

private:
    CParticleRenderer m_Quads;
    Ogre::MaterialPtr m_Material;
    Ogre::TexturePtr m_Texture;
};

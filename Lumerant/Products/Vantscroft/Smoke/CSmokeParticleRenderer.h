#pragma once

#include "Common/Particles/CParticleRenderer.h"

#include <OgrePrerequisites.h>

namespace Vantscroft3D
{
// Draws one chimney's live puffs as camera-facing quads of the material
// "Smoke" (its vertex program spreads each quad from the puff's centre by
// texture coordinates 0 in view space): one mesh "Particles<n>" with room for
// kMaxParticles, in render queue group 80, made on the first frame that has
// a puff. More puffs than that are not drawn. Render thread.
class CSmokeParticleRenderer
{
public:
    static constexpr size_t kMaxParticles = 20000;

    void Add(CParticleRenderer::Particle* particle) { m_Quads.Add(particle); }
    void DropDead() { m_Quads.DropDead(); }
    // Makes the mesh and its entity anew.
    void CreateGeometry();
    void DestroyGeometry() { m_Quads.DestroyGeometry(); }
    void FillVertexBuffer() { m_Quads.FillVertexBuffer(); }

    Ogre::Entity* GetEntity() const { return m_Quads.GetEntity(); }
    const Ogre::MeshPtr& GetMesh() const { return m_Quads.GetMesh(); }
    const std::list<CParticleRenderer::Particle*>& GetRenderList() const { return m_Quads.GetRenderList(); }

    Ogre::SceneManager* sceneManager = nullptr;
    bool enabled = false;

private:
    CParticleRenderer m_Quads;
};
}

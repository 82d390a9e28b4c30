#pragma once

#include "Common/Particles/CParticleRenderer.h"

#include <OgrePrerequisites.h>

namespace Cairnfell3D::Smoke
{
// Draws one smoke system's live puffs with the material "Smoke": one mesh
// "Particles<n>" with room for kMaxParticles camera-facing quads (each puff's
// centre, colour, corner angles and size, and its cell of the 2 x 2 smoke
// atlas), in render queue group 80, made on the first frame that has a puff.
// More puffs than that are not drawn. Render thread.
class CSmokeParticleRenderer
{
public:
    static constexpr size_t kMaxParticles = 20000;

    void Add(CParticleRenderer::Particle* particle) { m_Quads.Add(particle); }
    void DropDead() { m_Quads.DropDead(); }
    // Makes the mesh and its entity anew.
    void CreateGeometry() { m_Quads.CreateGeometry(sceneManager, "Smoke", kMaxParticles); }
    void DestroyGeometry() { m_Quads.DestroyGeometry(); }
    void FillVertexBuffer() { m_Quads.FillVertexBufferSorted(); }

    Ogre::Entity* GetEntity() const { return m_Quads.GetEntity(); }
    const Ogre::MeshPtr& GetMesh() const { return m_Quads.GetMesh(); }
    const std::list<CParticleRenderer::Particle*>& GetRenderList() const { return m_Quads.GetRenderList(); }

    Ogre::SceneManager* sceneManager = nullptr;
    Ogre::Camera* camera = nullptr;
    bool enabled = false;

private:
    CParticleRenderer m_Quads;
};
}

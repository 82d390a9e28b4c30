#pragma once

#include "Common/Particles/CParticleRenderer.h"

#include <string>

namespace Ogre
{
class SceneManager;
}

namespace Lotavane3D
{
struct TParticleOptions;

// Draws one waterfall system's live particles as camera-facing quads of one
// dynamic mesh (at most 5000; more are not drawn), with its own copy of the
// material "Particle" showing the system's texture. The mesh is made on the
// first frame with particles. Render thread.
class CSmokeParticleRenderer
{
public:
    CSmokeParticleRenderer() = default;
    ~CSmokeParticleRenderer();
    CSmokeParticleRenderer(const CSmokeParticleRenderer&) = delete;
    CSmokeParticleRenderer& operator=(const CSmokeParticleRenderer&) = delete;

    void Add(CParticleRenderer::Particle* particle) { m_quads.Add(particle); }
    void DropDead() { m_quads.DropDead(); }
    // (Re)makes the mesh, its entity and the material copy, and fills the
    // quads' indices; false when the engine refused.
    bool Init();
    bool HasGeometry() const { return m_quads.GetMesh() != nullptr; }
    // One quad per live particle, and the texture on the material.
    void FillVertices();

    const std::string& MaterialName() const { return m_materialName; }
    Ogre::Entity* GetEntity() const { return m_quads.GetEntity(); }
    size_t ListedParticles() const { return m_quads.GetRenderList().size(); }

    Ogre::SceneManager* sceneManager = nullptr;
    std::string textureName;
    // The colour the system's options give its particles; not owned.
    const TParticleOptions* options = nullptr;

private:
    void RemoveMaterial();

    CParticleRenderer m_quads;
    std::string m_materialName;
};
}

#pragma once

#include <Common/Logging/LogOnce.h>
#include <Common/Particles/ParticleAtlasLayout.h>
#include <Common/Particles/ParticleColourHeights.h>
#include <Common/Particles/ParticleQuadGeometry.h>

#include <CTuningControlListener.h>

#include <OgreMaterial.h>
#include <OgreTexture.h>

#include <string>

namespace Wraithmoor3D
{
class CSteamParticleSimpleList;

// Draws one steam system with the shared material "SteamParticle": a mesh
// "SteamParticles<n>" of 30,000 quads of 44-byte vertices with 32-bit indices
// in render queue group 60, rewritten from the particle list every frame, and
// the material's vertex constants (two colours with their heights, noise).
// The geometry is made at the first update that has a scene manager; without
// the material the steam draws nothing (logged once). Render thread.
class CSteamParticleRenderer : public CTuningControlListener
{
public:
    static constexpr size_t kQuads = 30000;

    ~CSteamParticleRenderer() override;

    // Puts the texture on the first unit of the material's first pass (now, or
    // when the material is taken).
    void SetTexture(const Ogre::TexturePtr& steam);
    // The per-frame call: makes the geometry when missing, fills it and sets the constants.
    void UpdateShaderParameters();
    void DestroyGeometry();
    // Links prefix + ".Renderer.NumWidthParticles", ".NumHeightParticles",
    // ".NumParticlesOnTexture" and the colours and noise (ParticleColourHeights).
    void AddParametersToTuningControl(const std::string& prefix, TuningControl* tuning);

    const ParticleQuadGeometry& GetGeometry() const { return m_Geometry; }

    CSteamParticleSimpleList* collection = nullptr;
    Ogre::SceneManager* sceneManager = nullptr;
    // Stored by the owning scene every frame; the steam does not read it.
    Ogre::Camera* camera = nullptr;
    ParticleAtlasLayout atlas{1, 1, 1};
    ParticleColourHeights colours;
    Ogre::TexturePtr texture;
    Ogre::MaterialPtr material;

private:
    void CreateGeometry();

    ParticleQuadGeometry m_Geometry;
    LogOnce m_LogOnce;
};
}

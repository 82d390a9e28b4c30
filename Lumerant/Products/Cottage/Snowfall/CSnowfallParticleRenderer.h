#pragma once

#include "Common/Effects/Particles/ParticleQuadMesh.h"
#include "Common/Particles/ParticleAtlasLayout.h"

#include <CTuningControlListener.h>

#include <OgreMaterial.h>
#include <OgreTexture.h>

#include <string>

namespace Cottage3D
{
class CSnowfallParticleSimpleList;

// Draws the cottage snowfall: one mesh of 30,000 flake quads in render queue
// group 60 with the scene's material "SnowfallParticle", made at the first
// render once a scene manager is set and rewritten from the flake list every
// frame; the quads of the live flakes are drawn, not the rest. It sets no
// shader constants: the scenes do. Render thread.
class CSnowfallParticleRenderer : public CTuningControlListener
{
public:
    static constexpr size_t kQuads = 30000;

    // Links the atlas layout: prefix + ".Renderer.NumWidthParticles",
    // ".NumHeightParticles", ".NumParticlesOnTexture" (no defaults).
    void AddParametersToTuningControl(const std::string& prefix, TuningControl* tuning);
    // Keeps the flake texture and puts it on the material's first unit when the material is there.
    void SetTexture(const Ogre::TexturePtr& flakeTexture);
    // Takes "SnowfallParticle" (when it exists) and gives it the kept texture.
    void InitMaterial();
    void DestroyGeometry() { m_Geometry.Destroy(); }
    // Makes the mesh when needed and writes the list into it.
    void Render();
    // The cells new flakes choose from: the atlas read as at most 2 x 2, the
    // table the vertex fill knows.
    ParticleAtlasLayout AtlasChoices() const;

    const ParticleQuadMesh& GetGeometry() const { return m_Geometry; }

    CSnowfallParticleSimpleList* collection = nullptr;
    Ogre::SceneManager* sceneManager = nullptr;
    // The scene's camera, stored every frame.
    Ogre::Camera* camera = nullptr;
    ParticleAtlasLayout atlas;
    Ogre::MaterialPtr material;
    Ogre::TexturePtr texture;

private:
    ParticleQuadMesh m_Geometry;
};
}

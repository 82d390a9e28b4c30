#pragma once

#include "Common/Particles/ParticleAtlasLayout.h"
#include "Common/Effects/Particles/ParticleQuadMesh.h"

#include <CTuningControlListener.h>

#include <OgreMaterial.h>
#include <OgreTexture.h>
#include <OgreVector.h>

#include <array>
#include <string>
#include <vector>

namespace Snow
{
class CSnowfallParticleCollection;
class TSnowfallParticleOptions;

// Draws a snowfall: one mesh of 30,000 flake quads (group 60) in the shared
// material "SnowfallParticle", rewritten from the collection every frame (the
// quads of its live flakes are drawn, not the rest of the mesh), and
// the material's vertex constants (snow colour, scene and obstacle boxes, the
// snow area, flake sizes). The geometry is made at the first update once a
// scene manager is set; no material, no geometry.
class CSnowfallParticleRenderer : public CTuningControlListener
{
public:
    static constexpr size_t kQuads = 30000;

    ~CSnowfallParticleRenderer() override;

    // Takes the shared material "SnowfallParticle" (when it exists) and sets its textures.
    void InitMaterial();
    // Puts the flake texture on the unit "Diffuse" and the colour textures on
    // "Lightmap" (one) or "Light1", "Light2", ... (more) of the material's first pass.
    void SetupTextureUnits();
    void UpdateGeometry();
    // The per-frame call: fills the mesh and sets the constants.
    void UpdateShaderParameters();
    void DestroyGeometry();
    void AddParametersToTuningControl(const std::string& prefix, TuningControl* tuning);

    const ParticleQuadMesh& GetGeometry() const { return m_Geometry; }

    CSnowfallParticleCollection* collection = nullptr;
    // The snow box of the snow area constant; not owned.
    const TSnowfallParticleOptions* options = nullptr;
    Ogre::SceneManager* sceneManager = nullptr;
    // The flake texture atlas layout.
    ParticleAtlasLayout atlas;
    Ogre::MaterialPtr material;
    Ogre::TexturePtr particleTexture;
    std::vector<Ogre::TexturePtr> colourTextures;
    std::array<float, 4> snowColour{1.0f, 1.0f, 1.0f, 1.0f};
    float sceneSize = 0.0f;
    float sceneHeight = 0.0f;
    float particleSizeNear = 0.0f;
    float particleSizeFar = 0.0f;
    Ogre::Vector3 obstacleMin = Ogre::Vector3::ZERO;
    Ogre::Vector3 obstacleMax = Ogre::Vector3::ZERO;
    bool drawObstacle = false;

private:
    ParticleQuadMesh m_Geometry;
};
}

#pragma once

#include "Common/Particles/ParticleAtlasLayout.h"
#include "Common/Particles/ParticleColourHeights.h"
#include "Common/Effects/Particles/ParticleQuadMesh.h"

#include <CTuningControlListener.h>

#include <OgreMaterial.h>
#include <OgreTexture.h>

#include <string>

class CWaterParticleCollection;

// Draws one water particle system: a mesh of 2,000 drop quads (group 60) in
// its own clone "WaterParticle<n>" of the template "Watermill/WaterParticle",
// rewritten from the collection every frame with the bounds its drops reach, and the clone's vertex
// constants (two colours with their heights, noise, drop lengths). The
// material is made at the first update (once: without the template the
// system draws nothing), the geometry once a scene manager is set.
class CWaterParticleRenderer : public CTuningControlListener
{
public:
    static constexpr size_t kQuads = 2000;

    ~CWaterParticleRenderer() override;

    void InitMaterial();
    // Puts the texture on the first unit of the material's first pass.
    void SetTexture(const Ogre::TexturePtr& drops);
    void UpdateGeometry();
    // The per-frame call: fills the mesh and sets the constants.
    void UpdateShaderParameters();
    void DestroyGeometry();
    void AddParametersToTuningControl(const std::string& prefix, TuningControl* tuning);

    const ParticleQuadMesh& GetGeometry() const { return m_Geometry; }

    CWaterParticleCollection* collection = nullptr;
    Ogre::SceneManager* sceneManager = nullptr;
    // Stored by the owning scene every frame.
    Ogre::Camera* camera = nullptr;
    ParticleAtlasLayout atlas{1, 1, 1};
    ParticleColourHeights colours;
    float lengthTop = 1.0f;
    float lengthBottom = 1.0f;
    Ogre::MaterialPtr material;
    Ogre::TexturePtr texture;

private:
    ParticleQuadMesh m_Geometry;
    bool m_MaterialTried = false;
};

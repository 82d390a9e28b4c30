#pragma once

#include "Common/Effects/Particles/ParticleQuadMesh.h"
#include "Common/Particles/ParticleAtlasLayout.h"
#include "Common/Particles/ParticleColourHeights.h"

#include <CTuningControlListener.h>

#include <OgreMaterial.h>
#include <OgreTexture.h>

#include <string>
#include <vector>

namespace Yulemont3D
{
class TSnowfallParticle;

// Draws the village snowfall: one mesh of 30,000 flake quads (group 60) in
// the scene's material "SnowfallParticle", its flake texture on the first
// unit, and the height tint ("ColorHeight1", "ColorHeight2", "NoiseParams")
// as vertex constants. Render thread.
class CSnowfallParticleRenderer : public CTuningControlListener
{
public:
    static constexpr size_t kQuads = 30000;

    // Links the atlas and the tint under the prefix.
    void AddParametersToTuningControl(const std::string& prefix, TuningControl* tuning);
    // Keeps the texture and puts it on the material once that is known.
    void SetTexture(const Ogre::TexturePtr& texture);
    // Makes the mesh at the first call (with a scene manager), writes the flakes and the constants.
    void Render(const std::vector<TSnowfallParticle>& particles);
    void DestroyGeometry() { m_Geometry.Destroy(); }

    const ParticleQuadMesh& GetGeometry() const { return m_Geometry; }

    Ogre::SceneManager* sceneManager = nullptr;
    ParticleAtlasLayout atlas;
    ParticleColourHeights tint;
    Ogre::MaterialPtr material;
    Ogre::TexturePtr texture;

private:
    void PutTexture() const;

    ParticleQuadMesh m_Geometry;
};
}

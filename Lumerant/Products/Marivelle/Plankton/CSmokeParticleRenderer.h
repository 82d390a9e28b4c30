#pragma once

#include "Common/Particles/CParticleRenderer.h"

#include <OgreColourValue.h>
#include <OgrePrerequisites.h>
#include <OgreVector.h>

#include <string>

namespace Marivelle3D
{
// Draws the plankton as camera-facing quads of one mesh with room for 5000:
// made on the first frame that has a speck (with its own clone of
// "PlanktonParticle"), filled every frame, with the speck texture, the hide
// distances and the colour factor set on the material. Render thread.
class CSmokeParticleRenderer : public CParticleRenderer
{
public:
    CSmokeParticleRenderer() = default;
    // Forgets the material clone it made (the engine must still stand).
    ~CSmokeParticleRenderer();

    // Builds the mesh when there is none yet, then fills it; nothing once a build failed.
    void Draw();
    // Sends "HideDistance" (minimum, maximum) to the material.
    void SetHideDistance();
    // Sends "colourFactor" to the material.
    void SetColourFactor();
    // The colour factor becomes (r, g, b, 1) and goes to the material.
    void SetColourFactor(const Ogre::Vector3& rgb);

    Ogre::SceneManager* sceneManager = nullptr;
    // Set by the scene each frame; the drawing does not read it.
    Ogre::Camera* camera = nullptr;
    std::string textureName;
    bool failed = false;
    Ogre::ColourValue colourFactor = Ogre::ColourValue::White;
    float minimumHideDistance = 0.0f;
    float maximumHideDistance = 0.0f;

private:
    bool Build();
    Ogre::GpuProgramParametersSharedPtr VertexParameters() const;

    std::string m_MaterialName;
};
}

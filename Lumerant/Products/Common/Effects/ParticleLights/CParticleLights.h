#pragma once

#include <CTuningControlListener.h>

#include <OgreMaterial.h>
#include <OgreMesh.h>
#include <OgreVector.h>

#include <string>
#include <utility>
#include <vector>

// One group of lamp sprites: every lamp is a textured quad facing the camera,
// all in one static mesh (render queue group 70) with a clone of the material
// "ParticleLights" (or "ParticleLightsNoise" for blinking lamps), whose
// shaders size, fade and colour the sprites from the group's tuning values.
// The distortion values move each sprite off its lamp at random (in the
// lamp's plane, and along its direction); changing them rebuilds the mesh.
// Made while the scene is created; render thread.
class CParticleLights : public CTuningControlListener
{
public:
    CParticleLights(Ogre::SceneManager* sceneManager, TuningControl* tuning);
    ~CParticleLights() override;

    // Links the group's parameters under the prefix (no defaults: the scene's
    // values file gives them).
    void AddToTuningControl(const std::string& prefix);
    // Rebuilds the mesh (when there are lamps) and its entity.
    void CreateMeshAndEntity();
    // Clones the template once; logged and left empty when it is missing.
    void CreateMaterial();
    // Puts the named texture on the material's first unit, making the material first.
    void SetTexture(const std::string& textureName);

    // Position and direction of each lamp.
    std::vector<std::pair<Ogre::Vector3, Ogre::Vector3>> lights;
    float normalDistortionRange = 0.0f;
    float positionDistortionRange = 0.0f;
    float positionHeightShift = 0.0f;
    Ogre::SceneManager* sceneManager;
    Ogre::MeshPtr mesh;
    Ogre::Entity* entity = nullptr;
    Ogre::MaterialPtr material;
    bool hasColour = false;
    bool hasFade = false;
    float colour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    float fade[4] = {0.0f, 0.0f, 0.0f, 0.0f};

private:
    void CreateMesh();
    void FillBuffers(const Ogre::HardwareVertexBufferSharedPtr& vertices,
                     const Ogre::HardwareIndexBufferSharedPtr& indices) const;

    TuningControl* m_Tuning;
};

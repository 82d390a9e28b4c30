#pragma once

#include "Orbelline/Clouds/Clouds.h"

#include <OgreMaterial.h>
#include <OgreVector.h>

#include <cstdint>

namespace Orbelline3D
{
// The cloud layer of the globe: the sphere "Clouds01" of "clouds.SSS",
// loaded into the resource group "Clouds", drawn in render queue 98 with a
// plain clone of "CloudsLighting" or a lit one that the lighting effect
// keeps current. Switched off, it leaves nothing behind: the entity, its
// node and mesh, the cloud texture and the group go with it.
class CSimpleClouds : public CClouds
{
public:
    static constexpr const char* kGroup = "Clouds";

    CSimpleClouds(Ogre::SceneManager* sceneManager, CLightingEffect* lightingEffect);
    ~CSimpleClouds() override;

    // Loads the sphere, builds both materials and links the tuning; the
    // engine's error when the file lacks "Clouds01".
    void Init(TuningControl* tuning) override;
    void Update(float time) override;
    void SetScale(float scale) override;
    void SetVisible(bool visible) override;
    void SetLightingMaterial(bool lit) override;
    void SetFog(float start, float end, const Ogre::ColourValue& colour) override;

    void CreateLightingMaterial();
    // "heightParameters" = (radius, factor, 0, 0) where the vertex programs declare it.
    void SetHeightParameters(float radius, float factor);
    // "tintColor" of the fragment programs, else texture unit 0's colour times the tint.
    void SetTintColor(float r, float g, float b);

    float GetAlphaFactor() const { return m_alphaFactor; }
    const Ogre::Quaternion& GetLagRotation() const { return m_lagRotation; }
    const Ogre::MaterialPtr& GetPlainMaterial() const { return m_plainMaterial; }
    const Ogre::MaterialPtr& GetLitMaterial() const { return m_litMaterial; }
    Ogre::Entity* GetEntity() const { return m_entity; }

private:
    Ogre::Quaternion m_lagRotation = Ogre::Quaternion::IDENTITY;
    Ogre::Entity* m_entity = nullptr;
    Ogre::SceneNode* m_node = nullptr;
    Ogre::MaterialPtr m_plainMaterial;
    Ogre::MaterialPtr m_litMaterial;
    uint8_t m_materialIndex = 0;
    // Radians a second about the node's own x, y and z axes.
    Ogre::Vector3 m_rotationSpeed = Ogre::Vector3::ZERO;
    float m_disappearScale = 0.0f;
    float m_disappearLength = 0.0f;
    Ogre::ColourValue m_tintColor = Ogre::ColourValue::White;
    float m_alphaFactor = 1.0f;
};
}

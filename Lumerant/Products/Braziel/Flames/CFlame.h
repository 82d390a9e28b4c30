#pragma once

#include <OgreMaterial.h>
#include <OgrePrerequisites.h>

#include <memory>
#include <string>

class CNoiseRotation;

namespace Braziel3D
{
// One flame sprite of the fireside: a billboard entity of the scene whose node
// hangs on the root only while the flame burns. Start gives it a material
// instance and its phase lengths; each Update then fades it in and grows it
// (show), holds it, fades it out and shrinks it (hide), its size wavering by
// noise and its node turned by a noise rotation. The phase tests are strict,
// so a phase of length 0 is skipped. Render thread (load thread while warming up).
class CFlame
{
public:
    // Takes the entity's node off the root: nothing shows until Start.
    CFlame(Ogre::SceneManager* sceneManager, Ogre::Entity* entity);
    ~CFlame();
    CFlame(const CFlame&) = delete;
    CFlame& operator=(const CFlame&) = delete;

    // Times in seconds; the material's animated texture runs at framesPerSecond.
    void Start(float showTime, float hideTime, float holdTime, int framesPerSecond, const std::string& materialName,
               float scalingNoiseAmplitude, float scalingNoiseFrequency, float startScale);
    // Advances dt seconds; false exactly in the call in which the flame ends.
    bool Update(float dt);

    bool IsActive() const { return m_Active; }
    // Seconds since the last Start (or since construction).
    float GetTime() const { return m_Time; }
    float GetAlpha() const { return m_Alpha; }
    float GetScaleFactor() const { return m_ScaleFactor; }
    const Ogre::MaterialPtr& GetMaterial() const { return m_Material; }
    Ogre::SceneNode* GetNode() const { return m_Node; }
    CNoiseRotation& GetNoiseRotation() { return *m_NoiseRotation; }

private:
    void SetOpacity(float opacity);

    float m_Time = 0.0f;
    Ogre::SceneManager* m_SceneManager = nullptr;
    std::unique_ptr<CNoiseRotation> m_NoiseRotation;
    Ogre::SceneNode* m_Node = nullptr;
    Ogre::Entity* m_Entity = nullptr;
    Ogre::MaterialPtr m_Material;
    bool m_Active = false;
    float m_ShowTime = 0.0f;
    float m_HideTime = 0.0f;
    float m_HoldTime = 0.0f;
    float m_ScalingNoiseAmplitude = 0.0f;
    float m_ScalingNoiseFrequency = 0.0f;
    float m_SeedOffset = 0.0f;
    float m_Alpha = 0.0f;
    float m_ScaleFactor = 0.0f;
    float m_StartScale = 0.0f;
};
}

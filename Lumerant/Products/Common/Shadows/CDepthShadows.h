#pragma once

#include "Common/Logging/LogOnce.h"
#include "Common/Shadows/ShadowPassInputs.h"

#include <CTuningControlListener.h>

#include <OgreColourValue.h>
#include <OgrePrerequisites.h>
#include <OgreSharedPtr.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>

class PictureArea;

// Soft projected shadows of chosen casters on chosen receivers through a
// depth texture. Every frame the casters' depth, as the shadow camera sees
// it, is rendered into a two-channel 16-bit render texture (the texture's own
// viewport on the shadow camera; a render-queue listener lets only this
// object's casters in and gives them the "ProjShadowDepth" technique, or
// "ProjShadowDepthSkinning" for hardware-skinned casters, with the caster's
// diffuse texture for alpha-tested shapes). Receivers draw with "-Shadow"
// clones of their materials (made from the template named after their first
// technique + "-Shadow"), whose "Depth" unit holds the texture and whose
// programs get the shadow camera's matrix and the shadow settings. Several
// objects may share one shadow camera, each with its own casters. Settings are
// tuning parameters under a prefix. Init and AddReceiver run while the scene
// is built; Update once per frame on the render thread.
//
// Update does nothing while no visible receiver reaches into the view of some
// window's camera, and draws the depth again only when the shadow camera or a
// caster (its place, pose or visibility) changed since the last drawing: all
// of it for another shadow camera, else only the area that the changed
// casters' bounds covered then and cover now. The
// texture is as large as the size parameters ask, but no larger than the
// power of two that covers the longer side of the largest window picture
// (ServedViewSize).
class CDepthShadows : public CTuningControlListener
{
public:
    CDepthShadows();
    ~CDepthShadows() override;

    void Init(Ogre::SceneManager* sceneManager, Ogre::Camera* shadowCamera, TuningControl* tuning,
              const std::string& prefix);
    // Gives the entity's sub-entities their shadow materials; a second call
    // for the same entity does nothing. With a custom threshold or depth bias
    // the entity gets clones of its own and the tuning parameters
    // ".CustomShadowThreshold.<name>" / ".CustomDepthBias.<name>".
    void AddReceiver(Ogre::Entity* entity, bool customThreshold, bool customDepthBias);
    // Renders the casters' depth and hands the shadow values to the receivers.
    void Update();
    // Switches the receivers between their shadow materials and their own.
    void SetEnabled(bool enabled);
    bool IsEnabled() const { return m_Enabled; }

    const Ogre::TexturePtr& GetDepthTexture() const { return m_DepthTexture; }
    // The size the parameters ask for.
    unsigned GetTextureWidth() const { return m_TextureWidth; }
    unsigned GetTextureHeight() const { return m_TextureHeight; }

    // The scene fills this before the first frame.
    std::set<Ogre::Entity*> m_casters;

private:
    class CasterFilter;

    // At the size for the served window; rebinds the receivers.
    void CreateDepthTexture();
    // The texture made again when the size for the served window differs.
    void FitDepthTexture();
    // Some visible receiver reaches into the view of some window's camera.
    bool ReceiversInView() const;
    // Records the casters of the frame; how it differs from the last drawing's.
    const ShadowPassInputs::Difference& CastersChanged();
    void LoadDepthMaterials();
    // The whole depth picture, or only the area.
    void RenderDepth(const PictureArea* area);
    // Draws again where the casters changed.
    void RenderChangedDepth(const Ogre::Matrix4& viewProjection);
    void SetReceiverConstants(Ogre::Entity* receiver, const Ogre::Matrix4& viewProjection,
                              const Ogre::Vector4& blurStrength, const Ogre::Vector4& projectionSize);
    // The technique that draws a caster's sub-entity into the depth texture.
    Ogre::Technique* DepthTechniqueFor(Ogre::SubEntity* subEntity);
    std::string ParameterName(const std::string& suffix) const { return m_Prefix + suffix; }

    std::string m_Prefix;
    Ogre::SceneManager* m_SceneManager = nullptr;
    Ogre::Camera* m_ShadowCamera = nullptr;
    unsigned m_TextureWidth = 1024;
    unsigned m_TextureHeight = 1024;
    Ogre::TexturePtr m_DepthTexture;
    Ogre::MaterialPtr m_DepthMaterial;
    Ogre::MaterialPtr m_SkinnedDepthMaterial;
    std::set<Ogre::Entity*> m_Receivers;
    std::map<Ogre::Entity*, float> m_CustomThresholds;
    std::map<Ogre::Entity*, float> m_CustomDepthBiases;
    Ogre::ColourValue m_ShadowColour = Ogre::ColourValue::White;
    Ogre::ColourValue m_ShadowColourAlt = Ogre::ColourValue::White;
    float m_ShadowThreshold = 0.0f;
    float m_BlurStrength = 0.0f;
    float m_BlurDistFactorPower = 1.75f;
    float m_DistanceBias = 0.0f;
    float m_BlurStartDepth = 0.0f;
    float m_MinBlurStrength = 0.0f;
    bool m_Enabled = true;
    // Receivers with custom values: each sub-entity's own material and its shadow material.
    std::map<Ogre::SubEntity*, std::pair<std::string, std::string>> m_MaterialNames;
    // Per caster material and kind (skinned or not): a depth material with its texture.
    std::map<std::pair<std::string, bool>, Ogre::MaterialPtr> m_CasterDepthMaterials;
    std::unique_ptr<CasterFilter> m_CasterFilter;
    ShadowPassInputs m_Inputs;
    LogOnce m_LogOnce;
};

#pragma once

#include "OffscreenRendererEffect.h"

#include <OgreVector.h>

#include <map>
#include <memory>

class CRandomBlur;
class TextureTransform;

// The offscreen renderer's glow over bright areas: a bright pass at half
// resolution ("Bloom", constant "params" = threshold, range, strength, 0), a
// random-offset blur of it and an additive combination with the picture
// ("BloomResult"). Owns those three per window. Tuning below <prefix>.Bloom:
// Enable, Threshold, Range, Strength, BlurStrength. Render thread, or the load
// thread inside the engine's gate.
class BloomEffect : public OffscreenRenderer::Effect
{
public:
    BloomEffect();
    ~BloomEffect() override;

    void AddToTuning(TuningControl* control, const std::string& prefix) override;
    // Makes the window's passes, unless it has them already. A window whose
    // pass textures or materials cannot be made keeps its plain picture.
    void Init(WindowRecord* record) override;
    void RemoveTarget(WindowRecord* record) override;
    // The picture with the bloom added; the picture itself while disabled
    // and while the strength is 0 or below (the bloom would add black).
    Ogre::TexturePtr Apply(WindowRecord* record, const Ogre::TexturePtr& texture) override;

    const Ogre::Vector4& GetParams() const { return m_Params; }
    float GetBlurStrength() const { return m_BlurStrength; }
    // The window's bright pass; null for a window without passes.
    const TextureTransform* GetBrightPass(WindowRecord* record) const;

private:
    struct TargetState;

    void RefreshTargets();
    void Refresh(TargetState& state) const;

    Ogre::Vector4 m_Params = Ogre::Vector4::ZERO;
    float m_BlurStrength = 0.0f;
    std::map<WindowRecord*, std::unique_ptr<TargetState>> m_States;
};

#pragma once

#include "OffscreenRendererEffect.h"

#include <memory>
#include <vector>

// Effects run one after another, each taking the previous one's output. Owns them.
class OffscreenRenderer::EffectChain : public OffscreenRenderer::Effect
{
public:
    // Appends an effect; ownership passes.
    void Add(Effect* effect) { m_Effects.emplace_back(effect); }

    // Hands the tuning and the offscreen renderer's prefix to every effect.
    void AddToTuning(TuningControl* control, const std::string& prefix) override;
    void Init(WindowRecord* record) override;
    void RemoveTarget(WindowRecord* record) override;
    // The input itself while disabled or empty.
    Ogre::TexturePtr Apply(WindowRecord* record, const Ogre::TexturePtr& texture) override;

private:
    std::vector<std::unique_ptr<Effect>> m_Effects;
};

#include "OffscreenRendererEffectChain.h"

void OffscreenRenderer::EffectChain::AddToTuning(TuningControl* control, const std::string& prefix)
{
    SetTuningControl(control);
    const OffscreenRenderer* renderer = OffscreenRenderer::getSingletonPtr();
    const std::string& effectPrefix = renderer ? renderer->GetPrefix() : prefix;
    for (const std::unique_ptr<Effect>& effect : m_Effects)
        effect->AddToTuning(m_TuningControl, effectPrefix);
}

void OffscreenRenderer::EffectChain::Init(WindowRecord* record)
{
    for (const std::unique_ptr<Effect>& effect : m_Effects)
        effect->Init(record);
}

void OffscreenRenderer::EffectChain::RemoveTarget(WindowRecord* record)
{
    for (const std::unique_ptr<Effect>& effect : m_Effects)
        effect->RemoveTarget(record);
}

Ogre::TexturePtr OffscreenRenderer::EffectChain::Apply(WindowRecord* record, const Ogre::TexturePtr& texture)
{
    if (!enabled)
        return texture;
    Ogre::TexturePtr result = texture;
    for (const std::unique_ptr<Effect>& effect : m_Effects)
        result = effect->Apply(record, result);
    return result;
}

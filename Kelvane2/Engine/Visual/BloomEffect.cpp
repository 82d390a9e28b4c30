#include "BloomEffect.h"

#include "CRandomBlur.h"
#include "EngineLookups.h"
#include "TextureTransform.h"

#include <TruncateToInt.h>
#include <WindowRecord.h>

#include <OgreHardwarePixelBuffer.h>
#include <OgreMaterial.h>
#include <OgrePass.h>
#include <OgreRenderTexture.h>
#include <OgreTexture.h>

// Destroyed in reverse: blur, bright pass, result pass.
struct BloomEffect::TargetState
{
    std::unique_ptr<TextureTransform> result;
    std::unique_ptr<TextureTransform> bright;
    std::unique_ptr<CRandomBlur> blur;
};

BloomEffect::BloomEffect() = default;

BloomEffect::~BloomEffect() = default;

void BloomEffect::AddToTuning(TuningControl* control, const std::string& prefix)
{
    const std::string name = prefix + ".Bloom";
    Effect::AddToTuning(control, name);
    AddParameterLink(name + ".Threshold", name + ".Range", name + ".Strength",
                     [this](float threshold, float range, float strength) {
                         m_Params = Ogre::Vector4(threshold, range, strength, 0.0f);
                         RefreshTargets();
                     });
    AddParameterLink(name + ".BlurStrength", [this](float strength) {
        m_BlurStrength = strength;
        RefreshTargets();
    });
}

void BloomEffect::RefreshTargets()
{
    for (auto& entry : m_States)
        Refresh(*entry.second);
}

void BloomEffect::Refresh(TargetState& state) const
{
    FirstPass(*state.bright->GetMaterial())->getFragmentProgramParameters()->setNamedConstant("params", m_Params);
    state.blur->SetTotalBlur(TruncateToInt(m_BlurStrength));
}

void BloomEffect::Init(WindowRecord* record)
{
    if (m_States.count(record))
        return;
    OffscreenRenderer* renderer = OffscreenRenderer::getSingletonPtr();
    Ogre::SceneManager* sceneManager = renderer ? renderer->GetSceneManager() : nullptr;

    std::unique_ptr<TargetState> state(new TargetState);
    state->result.reset(new TextureTransform(sceneManager));
    state->result->Create("BloomResult", record->width, record->height);
    state->bright.reset(new TextureTransform(sceneManager));
    state->bright->Create("Bloom", record->width / 2, record->height / 2);
    for (const TextureTransform* pass : {state->result.get(), state->bright.get()})
    {
        if (!pass->GetOutput() || !pass->GetMaterial())
            return;
    }
    state->blur.reset(new CRandomBlur(sceneManager, state->bright->GetOutput(), 0, false));
    Refresh(*state);
    m_States[record] = std::move(state);
}

void BloomEffect::RemoveTarget(WindowRecord* record)
{
    m_States.erase(record);
}

const TextureTransform* BloomEffect::GetBrightPass(WindowRecord* record) const
{
    const auto it = m_States.find(record);
    return it == m_States.end() ? nullptr : it->second->bright.get();
}

Ogre::TexturePtr BloomEffect::Apply(WindowRecord* record, const Ogre::TexturePtr& texture)
{
    const auto it = m_States.find(record);
    // Without strength the bright pass is black, and so is what it adds.
    if (!enabled || it == m_States.end() || !(m_Params.z > 0.0f))
        return texture;
    TargetState& state = *it->second;

    state.bright->SetSource(texture);
    const Ogre::TexturePtr& bright = state.bright->GetOutput();
    bright->getBuffer()->getRenderTarget()->update();

    if (state.blur->GetSource() != bright)
        state.blur->SetSource(bright);
    const Ogre::TexturePtr blurred = state.blur->Render();

    FirstPass(*state.result->GetMaterial())->getTextureUnitStates().at(1)->setTexture(texture);
    state.result->SetSource(blurred);
    const Ogre::TexturePtr& result = state.result->GetOutput();
    result->getBuffer()->getRenderTarget()->update();
    return result;
}

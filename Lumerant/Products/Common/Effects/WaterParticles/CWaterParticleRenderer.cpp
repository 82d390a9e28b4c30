#include "Common/Effects/WaterParticles/CWaterParticleRenderer.h"

#include "Common/Effects/Shared/EffectMaterial.h"
#include "Common/Effects/WaterParticles/CWaterParticleCollection.h"

#include <EngineLog.h>
#include <MaterialCloning.h>
#include <SetNamedConstantIfExists.h>
#include <util.h>

#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreTextureUnitState.h>

#include <algorithm>
#include <cmath>

namespace
{
const char* const kWaterParticleRendererOwner = "CWaterParticleRenderer";
const char* const kWaterParticleRendererTemplate = "Watermill/WaterParticle";
}

CWaterParticleRenderer::~CWaterParticleRenderer()
{
    DestroyGeometry();
}

void CWaterParticleRenderer::InitMaterial()
{
    m_MaterialTried = true;
    const std::string name = MakeUniqueName("WaterParticle");
    if (!CloneMaterial(kWaterParticleRendererTemplate, name, "General"))
    {
        LogEngineMessage(std::string(kWaterParticleRendererOwner) + " error: can't clone material " + kWaterParticleRendererTemplate + ".");
        return;
    }
    material = Ogre::MaterialManager::getSingleton().getByName(name, "General");
    SetTexture(texture);
    if (Ogre::Pass* pass = EffectFirstPass(material, kWaterParticleRendererOwner))
    {
        pass->setDepthWriteEnabled(false);
        pass->setAlphaRejectSettings(Ogre::CMPF_GREATER_EQUAL, 32);
    }
}

void CWaterParticleRenderer::SetTexture(const Ogre::TexturePtr& drops)
{
    texture = drops;
    if (!texture || !material)
        return;
    if (Ogre::TextureUnitState* unit = EffectFirstUnit(material, kWaterParticleRendererOwner))
        unit->setTexture(texture);
}

void CWaterParticleRenderer::UpdateGeometry()
{
    if (!material && !m_MaterialTried)
        InitMaterial();
    if (!sceneManager || !material || !collection)
        return;
    const auto buffer = m_Geometry.Prepare(sceneManager, "WaterParticle", kQuads, material->getName());
    if (!buffer)
        return;
    collection->Render(*buffer);
    // The vertex program pushes a corner out from its drop's centre by up
    // to half the diagonal of a square of the drop's size, stretched by up
    // to twice the longer drop length, and stirs the centre by the noise's
    // amplitude over a thousand on each axis.
    const float stretch = std::max(1.0f, 2.0f * std::max(std::fabs(lengthTop), std::fabs(lengthBottom)));
    const float cornerReach = 0.70710678f * stretch;
    const float stir = std::fabs(colours.noise[1]) * 0.001f;
    // A hair more on each side against the rounding of the draw's transforms.
    m_Geometry.SetBounds(collection->Reach(cornerReach * 1.01f, stir + 1.0f));
}

void CWaterParticleRenderer::UpdateShaderParameters()
{
    if (!collection)
        return;
    UpdateGeometry();
    const Ogre::GpuProgramParametersSharedPtr parameters = EffectVertexParameters(material);
    if (!parameters)
        return;
    colours.Apply(parameters);
    SetNamedConstantIfExists(parameters, "ParticleLengths", Ogre::Vector2(lengthTop, lengthBottom));
}

void CWaterParticleRenderer::DestroyGeometry()
{
    m_Geometry.Destroy();
}

void CWaterParticleRenderer::AddParametersToTuningControl(const std::string& prefix, TuningControl* tuning)
{
    SetTuningControl(tuning);
    GetParameter(prefix + ".Effect.ParticleLengths.Top", 0.5f);
    GetParameter(prefix + ".Effect.ParticleLengths.Bottom", 0.5f);
    atlas.Link(*this, prefix);
    colours.Link(*this, prefix);
    AddParameterLink(prefix + ".Effect.ParticleLengths.Top", prefix + ".Effect.ParticleLengths.Bottom",
                     [this](float top, float bottom) {
                         lengthTop = top;
                         lengthBottom = bottom;
                     });
}

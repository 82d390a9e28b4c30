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

namespace
{
const char* const kOwner = "CWaterParticleRenderer";
const char* const kTemplate = "Watermill/WaterParticle";

Ogre::Vector4 ToVector(const std::array<float, 4>& values)
{
    return Ogre::Vector4(values[0], values[1], values[2], values[3]);
}
}

CWaterParticleRenderer::~CWaterParticleRenderer()
{
    DestroyGeometry();
}

void CWaterParticleRenderer::InitMaterial()
{
    m_MaterialTried = true;
    const std::string name = MakeUniqueName("WaterParticle");
    if (!CloneMaterial(kTemplate, name, "General"))
    {
        LogEngineMessage(std::string(kOwner) + " error: can't clone material " + kTemplate + ".");
        return;
    }
    material = Ogre::MaterialManager::getSingleton().getByName(name, "General");
    SetTexture(texture);
    if (Ogre::Pass* pass = EffectFirstPass(material, kOwner))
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
    if (Ogre::TextureUnitState* unit = EffectFirstUnit(material, kOwner))
        unit->setTexture(texture);
}

void CWaterParticleRenderer::UpdateGeometry()
{
    if (!material && !m_MaterialTried)
        InitMaterial();
    if (!sceneManager || !material || !collection)
        return;
    if (const auto buffer = m_Geometry.Prepare(sceneManager, "WaterParticle", kQuads, material->getName()))
        collection->Render(*buffer);
}

void CWaterParticleRenderer::UpdateShaderParameters()
{
    if (!collection)
        return;
    UpdateGeometry();
    const Ogre::GpuProgramParametersSharedPtr parameters = EffectVertexParameters(material);
    if (!parameters)
        return;
    SetNamedConstantIfExists(parameters, "ColorHeight1", ToVector(colourHeight1));
    SetNamedConstantIfExists(parameters, "ColorHeight2", ToVector(colourHeight2));
    SetNamedConstantIfExists(parameters, "NoiseParams", ToVector(noise));
    SetNamedConstantIfExists(parameters, "ParticleLengths", Ogre::Vector2(lengthTop, lengthBottom));
}

void CWaterParticleRenderer::DestroyGeometry()
{
    m_Geometry.Destroy();
}

void CWaterParticleRenderer::AddParametersToTuningControl(const std::string& prefix, TuningControl* tuning)
{
    SetTuningControl(tuning);
    const struct
    {
        const char* suffix;
        float value;
    } defaults[] = {
        {".Color1.r", 1.0f},        {".Color1.g", 1.0f},          {".Color1.b", 1.0f},
        {".Height1", 20000.0f},     {".Color2.r", 0.5f},          {".Color2.g", 0.5f},
        {".Color2.b", 0.2f},        {".Height2", 12000.0f},       {".Noise.Scale", 0.0004f},
        {".Noise.Amplitude", 1000.0f}, {".Effect.ParticleLengths.Top", 0.5f}, {".Effect.ParticleLengths.Bottom", 0.5f},
    };
    for (const auto& entry : defaults)
        GetParameter(prefix + entry.suffix, entry.value);

    atlas.Link(*this, prefix);
    AddParameterLink(prefix + ".Color1.r", prefix + ".Color1.g", prefix + ".Color1.b", prefix + ".Height1",
                     [this](float r, float g, float b, float height) { colourHeight1 = {r, g, b, height}; });
    AddParameterLink(prefix + ".Color2.r", prefix + ".Color2.g", prefix + ".Color2.b", prefix + ".Height2",
                     [this](float r, float g, float b, float height) { colourHeight2 = {r, g, b, height}; });
    AddParameterLink(prefix + ".Noise.Scale", prefix + ".Noise.Amplitude",
                     [this](float scale, float amplitude) { noise = {scale, amplitude, 0.0f, 0.0f}; });
    AddParameterLink(prefix + ".Effect.ParticleLengths.Top", prefix + ".Effect.ParticleLengths.Bottom",
                     [this](float top, float bottom) {
                         lengthTop = top;
                         lengthBottom = bottom;
                     });
}

#include "Common/Effects/WatermillWater.h"

#include "Common/Effects/MaterialConstants.h"
#include "Common/Effects/Shared/EnvironmentCube.h"

#include <CRandomBlur.h>
#include <EngineLookups.h>
#include <FogModeOf.h>
#include <ProgramDefines.h>
#include <SetNamedConstantIfExists.h>

#include <OgreCamera.h>
#include <OgrePass.h>
#include <OgreTextureUnitState.h>

#include <string>

namespace
{
// Names of constants written every frame that are too long for a string to
// hold without the heap: made once, not at every write.
const std::string kReflectionIntensity = "reflPixelIntensity";
const std::string kRefractionIntensity = "refrPixelIntensity";
const std::string kPlanarVsCubemapFactor = "planarVsCubemapFactor";
}

void WatermillWater::AddToTuning()
{
    const std::string& p = m_TuningPrefix;
    // One parameter gives both sides of a texture; sizes are read only here.
    const auto side = [this](const std::string& name, int& width, int& height) {
        width = static_cast<int>(GetParameter(name, static_cast<float>(width)));
        height = static_cast<int>(GetParameter(name, static_cast<float>(height)));
    };
    side(p + ".ReflectionTexture.Hi.Width", m_ReflectionWidth, m_ReflectionHeight);
    side(p + ".RefractionTexture.Hi.Width", m_RefractionWidth, m_RefractionHeight);
    side(p + ".DepthTexture.Hi.Width", m_DepthWidth, m_DepthHeight);

    GetParameter(p + ".ClipPlaneShift", 10.0f);
    AddParameterLink(p + ".ClipPlaneShift", [this](float shift) {
        m_ClipPlaneShift = shift;
        UpdateWaterPlane();
    });
    GetParameter(p + ".Refraction.DepthFactor", 0.01f);
    AddParameterLink(p + ".Refraction.DepthFactor", [this](float factor) { m_RefractionDepthFactor = factor; });

    const std::string b = p + ".Bump.TexCoord.";
    m_BumpLayers.AddToTuning(*this, b, 0.0f);
    GetParameter(b + "Tile", 5.0f);
    GetParameter(b + "Correction_X", 0.5f);
    GetParameter(b + "Correction_Y", 0.5f);
    AddParameterLink(b + "Tile", [this](float tile) { m_BumpTile = tile; });
    AddParameterLink(b + "Correction_X", b + "Correction_Y",
                     [this](float x, float y) { m_BumpCorrection = Ogre::Vector3(x, y, 0.5f); });

    const std::string r = p + ".Reflection.";
    const std::string f = p + ".Refraction.";
    GetParameter(r + "Intensity", 0.1f);
    GetParameter(r + "FresnelPow", 3.0f);
    GetParameter(f + "Intensity", 0.2f);
    GetParameter(f + "Attenuation", 5.0f);
    // The colours' defaults are the members' first values.
    const auto colour = [this](const std::string& prefix, const Ogre::ColourValue& initial) {
        GetParameter(prefix + "R", initial.r);
        GetParameter(prefix + "G", initial.g);
        GetParameter(prefix + "B", initial.b);
    };
    colour(r + "Color.", m_ReflectionColour);
    colour(f + "FogColor.", m_RefractionFogColour);
    colour(f + "ShadeColor.", m_RefractionShadeColour);
    GetParameter(r + "PlanarVsCubemapFactor", 0.0f);
    m_TuningControl->GetParameter("Fog.WaterDensity", 0.00001f);
    m_TuningControl->GetParameter("Fog.ColorR", 0.0f);
    m_TuningControl->GetParameter("Fog.ColorG", 0.0f);
    m_TuningControl->GetParameter("Fog.ColorB", 1.0f);

    AddParameterLink(r + "Intensity", [this](float value) { m_ReflectionIntensity = value; });
    AddParameterLink(r + "FresnelPow", [this](float value) { m_FresnelPow = value; });
    AddParameterLink(f + "Intensity", [this](float value) { m_RefractionIntensity = value; });
    AddParameterLink(f + "Attenuation", [this](float value) { m_RefractionAttenuation = value; });
    const auto linkColour = [this](const std::string& prefix, Ogre::ColourValue& target) {
        AddParameterLink(prefix + "R", prefix + "G", prefix + "B",
                         [&target](float red, float green, float blue) {
                             target = Ogre::ColourValue(red, green, blue, 1.0f);
                         });
    };
    linkColour(r + "Color.", m_ReflectionColour);
    linkColour(f + "FogColor.", m_RefractionFogColour);
    linkColour(f + "ShadeColor.", m_RefractionShadeColour);
    AddParameterLink(r + "PlanarVsCubemapFactor", [this](float value) { m_PlanarVsCubemapFactor = value; });

    AddParameterLink("Fog.Mode", "Fog.WaterDensity", "Fog.ColorR", "Fog.ColorG", "Fog.ColorB",
                     [this](float mode, float density, float red, float green, float blue) {
                         m_FogMode = FogModeOf(mode);
                         m_FogDensity = density;
                         m_FogColour = Ogre::ColourValue(red, green, blue, 1.0f);
                     });
    AddParameterLink(p + ".Specular.Power", p + ".Specular.Level", [this](float power, float level) {
        m_SpecularPower = power;
        m_SpecularLevel = level;
    });
}

void WatermillWater::InitReflectionBlur()
{
    m_ReflectionBlur.reset();
    const std::string s = m_TuningPrefix + ".ReflectionTexture.Smooth.";
    const bool advanced = GetParameter(s + "UseAdvancedSettings", 0.0f) > 0.1f;
    const float amount = advanced ? GetParameter(s + "IterNum", 0.0f) : GetParameter(s + "TotalBlur", 0.0f);
    if (!(amount > 0.0f))
        return;
    const int size = static_cast<int>(GetParameter(s + "Size", 1024.0f));
    m_ReflectionBlur = std::make_unique<CRandomBlur>(m_SceneManager, m_ReflectionTexture, size, false);
    // The links reach the blur through the member: a later set-up replaces it.
    if (advanced)
    {
        AddParameterLink(s + "IterNum", s + "StepNum", s + "Disp", [this](float iterations, float steps, float disp) {
            if (m_ReflectionBlur)
                m_ReflectionBlur->SetSettings(static_cast<int>(iterations), static_cast<int>(steps), disp);
        });
    }
    else
    {
        AddParameterLink(s + "TotalBlur", [this](float total) {
            if (m_ReflectionBlur)
                m_ReflectionBlur->SetTotalBlur(static_cast<int>(total));
        });
    }
}

void WatermillWater::SetUnitTexture(const Ogre::MaterialPtr& material, const char* unit,
                                    const Ogre::TexturePtr& texture)
{
    Ogre::Pass* pass = FindFirstPass(material);
    if (!pass || !texture)
        return;
    // Setting a texture reloads the unit and queues the pass to be sorted
    // again: only a new one, since the materials are written every frame.
    Ogre::TextureUnitState* state = pass->getTextureUnitState(unit);
    if (state && state->_getTexturePtr() != texture)
        state->setTexture(texture);
}

void WatermillWater::SetBumpTexture(const Ogre::TexturePtr& texture)
{
    m_BumpTexture = texture;
    for (int index : {High, Middle, Low})
        SetUnitTexture(m_Materials[index], "Bump", texture);
}

void WatermillWater::BindEnvironmentTexture(const Ogre::TexturePtr& texture, const Ogre::TexturePtr& secondTexture)
{
    m_EnvironmentTexture = EnvironmentCube(texture);
    m_SecondEnvironmentTexture = secondTexture ? EnvironmentCube(secondTexture) : m_EnvironmentTexture;
    SetUnitTexture(m_Materials[High], "Environment", m_EnvironmentTexture);
    SetUnitTexture(m_Materials[Middle], "Environment", m_SecondEnvironmentTexture);
    SetUnitTexture(m_Materials[Low], "Environment", m_SecondEnvironmentTexture);
}

void WatermillWater::SetLight(Ogre::Light* light)
{
    m_Light = light;
    for (int index : {High, Middle, Low})
        ApplyLight(m_Materials[index]);
}

void WatermillWater::ApplyLight(const Ogre::MaterialPtr& material)
{
    if (!material)
        return;
    AddMaterialProgramDefines(material, m_Light ? "USE_SPECULAR_LIGHTSOURCE=1" : "", ".*SPECULAR.*", "");
    if (m_Light)
        SetLightConstants(material, *m_Light);
}

void WatermillWater::UpdateMaterials()
{
    if (m_Initialized)
        WriteMaterials();
}

void WatermillWater::WriteMaterials()
{
    // The blur renders again on every request: once for all the materials.
    const bool blurred = m_ReflectionBlur && m_DetailLevel == 0;
    const Ogre::TexturePtr reflection = blurred ? m_ReflectionBlur->Render() : m_ReflectionTexture;
    for (int index : {High, Middle, Low})
    {
        if (m_Materials[index])
            WriteMaterial(m_Materials[index], reflection);
    }
}

void WatermillWater::WriteMaterial(const Ogre::MaterialPtr& material, const Ogre::TexturePtr& reflection)
{
    Ogre::Pass* pass = FindFirstPass(material);
    if (!pass)
        return;
    if (pass->getTextureUnitState("Reflection"))
        SetUnitTexture(material, "Reflection", reflection);
    SetUnitTexture(material, "Refraction", m_RefractionTexture);
    SetUnitTexture(material, "Depth", m_DepthTexture);
    pass->setFog(true, m_FogMode, m_FogColour, m_FogDensity, 0.0f, 1.0f);

    if (pass->hasVertexProgram())
    {
        const Ogre::GpuProgramParametersSharedPtr vertex = pass->getVertexProgramParameters();
        SetNamedConstantIfExists(vertex, "bumpTile", m_BumpTile);
        m_BumpLayers.SetConstants(vertex);
    }
    if (!pass->hasFragmentProgram())
        return;
    const Ogre::GpuProgramParametersSharedPtr fragment = pass->getFragmentProgramParameters();
    const Ogre::Vector3 eye = camera ? camera->getDerivedPosition() : Ogre::Vector3::ZERO;
    SetNamedConstantIfExists(fragment, "projectionShift", Ogre::Vector4(0.0f, 0.0f, 0.0f, 0.0f));
    SetNamedConstantIfExists(fragment, "projectionScale", Ogre::Vector4(0.5f, 0.5f, 0.5f, 0.5f));
    SetNamedConstantIfExists(fragment, kReflectionIntensity, m_ReflectionIntensity);
    SetNamedConstantIfExists(fragment, "eyePosition", Ogre::Vector4(eye.x, eye.y, eye.z, 1.0f));
    SetNamedConstantIfExists(fragment, "reflShadeColor", m_ReflectionColour);
    SetNamedConstantIfExists(fragment, "fresnelPow", m_FresnelPow);
    SetNamedConstantIfExists(fragment, kRefractionIntensity, m_RefractionIntensity);
    SetNamedConstantIfExists(fragment, "refrFogColor", m_RefractionFogColour);
    SetNamedConstantIfExists(fragment, "refrAttenuation", m_RefractionAttenuation);
    SetNamedConstantIfExists(fragment, "refrShadeColor", m_RefractionShadeColour);
    SetNamedConstantIfExists(fragment, "fogColor", m_FogColour);
    SetNamedConstantIfExists(fragment, "fogDensity", m_FogDensity);
    SetNamedConstantIfExists(fragment, "fogDensity2", m_FogDensity * m_FogDensity);
    SetNamedConstantIfExists(fragment, "specularPower", m_SpecularPower);
    SetNamedConstantIfExists(fragment, "specularLevel", m_SpecularLevel);
    SetNamedConstantIfExists(fragment, "bumpCorrection", m_BumpCorrection);
    SetNamedConstantIfExists(fragment, kPlanarVsCubemapFactor, m_PlanarVsCubemapFactor);
}

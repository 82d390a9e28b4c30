#include "CWaterfallPond.h"

#include "EngineLog.h"
#include "SetNamedConstantIfExists.h"

#include <util.h>

#include <OgreColourValue.h>
#include <OgreGpuProgramParams.h>

namespace
{
void LogTuningNotImplemented(const char* name)
{
    LogEngineMessage(FormatString("%s not implemented!", name));
}
}

void CWaterfallPond::AddToTuning(const std::string& prefix)
{
    m_Prefix = prefix;
    AddBumpParameters(prefix);

    GetParameter("Fog.WaterDensity", 0.00001f);
    GetParameter("Fog.ColorR", 1.0f);
    GetParameter("Fog.ColorG", 0.0f);
    GetParameter("Fog.ColorB", 0.0f);
    AddParameterLink("Fog.WaterDensity", [this](float density) { SetFogDensity(density); });
    AddParameterLink("Fog.ColorR", "Fog.ColorG", "Fog.ColorB",
                     [this](float r, float g, float b) { SetFogColour(r, g, b); });

    if (simpleDiffuseWater)
    {
        AddDiffuseParameters(prefix);
    }
    else
    {
        if (refractionParameters)
            AddRefractionParameters(prefix);
        AddParameterLink(prefix + ".Refraction.ShadeColor.R", prefix + ".Refraction.ShadeColor.G",
                         prefix + ".Refraction.ShadeColor.B",
                         [this](float r, float g, float b) { SetRefractionShadeColor(r, g, b); });
        AddReflectionParameters(prefix);
        AddProjectionParameters(prefix);
    }

    GetParameter(prefix + ".Specular.Power", 10.0f);
    GetParameter(prefix + ".Specular.Level", 1.0f);
    AddParameterLink(prefix + ".Specular.Power", [this](float power) { SetSpecularPower(power); });
    AddParameterLink(prefix + ".Specular.Level", [this](float level) { SetSpecularLevel(level); });

    AddParameterLink(prefix + ".ClipPlaneShift", [this](float shift) {
        m_ClipPlaneShift = shift;
        UpdateClipPlane();
    });
}

void CWaterfallPond::AddBumpParameters(const std::string& prefix)
{
    const std::string bump = prefix + ".Bump.TexCoord.";
    m_BumpLayers.AddToTuning(*this, bump, 0.1f);
    GetParameter(bump + "Tile", 5.0f);
    const std::string attenuation = prefix + (lowQuality ? ".Bump.Attenuation_LowQuality" : ".Bump.Attenuation_HiQuality");
    GetParameter(attenuation + ".Min", 0.0f);
    GetParameter(attenuation + ".Max", 100000.0f);

    AddParameterLink(bump + "Tile", [this](float tile) { SetBumpTile(tile); });
    AddParameterLink(attenuation + ".Min", [this](float value) { SetBumpAttenuationMin(value); });
    AddParameterLink(attenuation + ".Max", [this](float value) { SetBumpAttenuationMax(value); });
}

void CWaterfallPond::AddDiffuseParameters(const std::string& prefix)
{
    const std::string diffuse = prefix + ".Diffuse.";
    GetParameter(diffuse + "Texture.Tiling_X", 1.0f);
    GetParameter(diffuse + "Texture.Tiling_Y", 1.0f);
    GetParameter(diffuse + "Texture.Speed_X", 0.0f);
    GetParameter(diffuse + "Texture.Speed_Y", 0.0f);
    GetParameter(diffuse + "Alpha", 0.7f);
    AddParameterLink(diffuse + "Texture.Tiling_X", [this](float value) { SetDiffuseTextureTilingX(value); });
    AddParameterLink(diffuse + "Texture.Tiling_Y", [this](float value) { SetDiffuseTextureTilingY(value); });
    AddParameterLink(diffuse + "Texture.Speed_X", [this](float value) { SetDiffuseTextureSpeedX(value); });
    AddParameterLink(diffuse + "Texture.Speed_Y", [this](float value) { SetDiffuseTextureSpeedY(value); });
    AddParameterLink(diffuse + "Alpha", [this](float value) { SetDiffuseAlpha(value); });
}

void CWaterfallPond::AddRefractionParameters(const std::string& prefix)
{
    const std::string refraction = prefix + ".Refraction.";
    GetParameter(refraction + "Intensity", 0.2f);
    GetParameter(refraction + "DepthFactor", 0.0002f);
    GetParameter(refraction + "FogColor.R", 0.0f);
    GetParameter(refraction + "FogColor.G", 1.0f);
    GetParameter(refraction + "FogColor.B", 0.0f);
    GetParameter(refraction + "FogColor.A", 1.0f);
    GetParameter(refraction + "ShadeColor.R", 0.0f);
    GetParameter(refraction + "ShadeColor.G", 1.0f);
    GetParameter(refraction + "ShadeColor.B", 0.0f);
    AddParameterLink(refraction + "Intensity", [this](float value) { SetRefractionIntensity(value); });
    AddParameterLink(refraction + "DepthFactor", [this](float value) { SetDepthFactor(value); });
    AddParameterLink(refraction + "FogColor.R", refraction + "FogColor.G", refraction + "FogColor.B",
                     [this](float r, float g, float b) { SetRefractionFogColor(r, g, b); });
    AddParameterLink(refraction + "Attenuation", [this](float value) { SetRefractionAttenuation(value); });
}

void CWaterfallPond::AddReflectionParameters(const std::string& prefix)
{
    const std::string reflection = prefix + ".Reflection.";
    GetParameter(reflection + "Intensity", 0.1f);
    GetParameter(reflection + "FresnelPow", 3.0f);
    GetParameter(reflection + "Color.R", 1.0f);
    GetParameter(reflection + "Color.G", 0.0f);
    GetParameter(reflection + "Color.B", 0.0f);
    GetParameter(reflection + "Color.A", 1.0f);
    GetParameter(reflection + "Contrast", 1.0f);
    GetParameter(reflection + "Brightness", 1.0f);
    GetParameter(reflection + "PlanarVsCubemapFactor", 2.0f);
    AddParameterLink(reflection + "Intensity", [this](float value) { SetReflectionIntensity(value); });
    AddParameterLink(reflection + "FresnelPow", [this](float value) { SetFresnelPow(value); });
    AddParameterLink(reflection + "Color.R", reflection + "Color.G", reflection + "Color.B",
                     [this](float r, float g, float b) { SetReflectionShadeColor(r, g, b); });
    AddParameterLink(reflection + "Contrast", [this](float value) { SetReflectionContrast(value); });
    AddParameterLink(reflection + "Brightness", [this](float value) { SetReflectionBrightness(value); });
    AddParameterLink(reflection + "PlanarVsCubemapFactor", [this](float value) { SetPlanarVsCubemapFactor(value); });
}

void CWaterfallPond::AddProjectionParameters(const std::string& prefix)
{
    const std::string scale = prefix + ".ProjectionScale.";
    const std::string shift = prefix + ".ProjectionShift.";
    for (const char* axis : {"X", "Y", "Z", "W"})
        GetParameter(scale + axis, 1.0f);
    GetParameter(shift + "X", 0.0f);
    GetParameter(shift + "Y", 0.0f);
    AddParameterLink(scale + "X", scale + "Y", scale + "Z", scale + "W",
                     [this](float x, float y, float z, float w) { SetProjectionScale(x, y, z, w); });
    AddParameterLink(shift + "X", shift + "Y", [this](float x, float y) { SetProjectionShift(x, y); });
}

void CWaterfallPond::SetBumpTile(float tile)
{
    m_BumpTile = tile;
    if (const Ogre::GpuProgramParametersSharedPtr vertex = VertexParameters())
        vertex->setNamedConstant("bumpTile", tile);
}

void CWaterfallPond::SetFresnelPow(float power)
{
    m_FresnelPow = power;
    if (const Ogre::GpuProgramParametersSharedPtr fragment = FragmentParameters())
        fragment->setNamedConstant("fresnelPow", power);
}

void CWaterfallPond::SetReflectionIntensity(float intensity)
{
    m_ReflectionIntensity = intensity;
    if (const Ogre::GpuProgramParametersSharedPtr fragment = FragmentParameters())
        fragment->setNamedConstant("reflPixelIntensity", intensity);
}

void CWaterfallPond::SetReflectionShadeColor(float r, float g, float b)
{
    m_ReflectionShadeColour = Ogre::ColourValue(r, g, b, 1.0f);
    SetNamedConstantIfExists(FragmentParameters(), "reflShadeColor", m_ReflectionShadeColour);
}

void CWaterfallPond::SetRefractionIntensity(float intensity)
{
    m_RefractionIntensity = intensity;
    if (const Ogre::GpuProgramParametersSharedPtr fragment = FragmentParameters())
        fragment->setNamedConstant("refrPixelIntensity", intensity);
}

void CWaterfallPond::SetRefractionAttenuation(float attenuation)
{
    m_RefractionAttenuation = attenuation;
    if (const Ogre::GpuProgramParametersSharedPtr fragment = FragmentParameters())
        fragment->setNamedConstant("refrAttenuation", attenuation);
}

void CWaterfallPond::SetRefractionFogColor(float r, float g, float b)
{
    m_RefractionFogColour = Ogre::ColourValue(r, g, b, 1.0f);
    if (const Ogre::GpuProgramParametersSharedPtr fragment = FragmentParameters())
        fragment->setNamedConstant("refrFogColor", m_RefractionFogColour);
}

void CWaterfallPond::SetRefractionShadeColor(float r, float g, float b)
{
    m_RefractionShadeColour = Ogre::ColourValue(r, g, b, 1.0f);
    if (const Ogre::GpuProgramParametersSharedPtr fragment = FragmentParameters())
        fragment->setNamedConstant("refrShadeColor", m_RefractionShadeColour);
}

void CWaterfallPond::SetFogColour(float r, float g, float b)
{
    m_FogColour = Ogre::ColourValue(r, g, b, 1.0f);
    if (const Ogre::GpuProgramParametersSharedPtr fragment = FragmentParameters())
        fragment->setNamedConstant("fogColor", m_FogColour);
}

void CWaterfallPond::SetFogDensity(float density)
{
    m_FogDensity = density;
    const Ogre::GpuProgramParametersSharedPtr fragment = FragmentParameters();
    SetNamedConstantIfExists(fragment, "fogDensity", density);
    SetNamedConstantIfExists(fragment, "fogDensity2", density * density);
}

void CWaterfallPond::SetSpecularPower(float power)
{
    m_SpecularPower = power;
    SetNamedConstantIfExists(FragmentParameters(), "specularPower", power);
}

void CWaterfallPond::SetSpecularLevel(float level)
{
    m_SpecularLevel = level;
    SetNamedConstantIfExists(FragmentParameters(), "specularLevel", level);
}

void CWaterfallPond::SetProjectionScale(float x, float y, float z, float w)
{
    m_ProjectionScale = Ogre::Vector4(x, y, z, w);
    if (const Ogre::GpuProgramParametersSharedPtr fragment = FragmentParameters())
        fragment->setNamedConstant("projectionScale", Ogre::Vector4(x * 0.5f, y * 0.5f, 1.0f, 1.0f));
}

void CWaterfallPond::SetProjectionShift(float x, float y)
{
    m_ProjectionShift = Ogre::Vector4(x, y, 0.0f, 0.0f);
    if (const Ogre::GpuProgramParametersSharedPtr fragment = FragmentParameters())
        fragment->setNamedConstant("projectionShift", m_ProjectionShift);
}

void CWaterfallPond::SetDepthFactor(float factor)
{
    m_DepthFactor = factor;
    LogTuningNotImplemented("CWaterfallPond::SetDepthFactor");
}

void CWaterfallPond::SetBumpAttenuationMin(float)
{
    LogTuningNotImplemented("CWaterfallPond::SetBumpAttenuationMin");
}

void CWaterfallPond::SetBumpAttenuationMax(float)
{
    LogTuningNotImplemented("CWaterfallPond::SetBumpAttenuationMax");
}

void CWaterfallPond::SetDiffuseTextureTilingX(float)
{
    LogTuningNotImplemented("CWaterfallPond::SetDiffuseTextureTilingX");
}

void CWaterfallPond::SetDiffuseTextureTilingY(float)
{
    LogTuningNotImplemented("CWaterfallPond::SetDiffuseTextureTilingY");
}

void CWaterfallPond::SetDiffuseTextureSpeedX(float)
{
    LogTuningNotImplemented("CWaterfallPond::SetDiffuseTextureSpeedX");
}

void CWaterfallPond::SetDiffuseTextureSpeedY(float)
{
    LogTuningNotImplemented("CWaterfallPond::SetDiffuseTextureSpeedY");
}

void CWaterfallPond::SetDiffuseAlpha(float)
{
    LogTuningNotImplemented("CWaterfallPond::SetDiffuseAlpha");
}

void CWaterfallPond::SetReflectionContrast(float)
{
    LogTuningNotImplemented("CWaterfallPond::SetReflectionContrast");
}

void CWaterfallPond::SetReflectionBrightness(float)
{
    LogTuningNotImplemented("CWaterfallPond::SetReflectionBrightness");
}

void CWaterfallPond::SetPlanarVsCubemapFactor(float)
{
    LogTuningNotImplemented("CWaterfallPond::SetPlanarVsCubemapFactor");
}

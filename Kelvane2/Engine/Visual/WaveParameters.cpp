#include "WaveParameters.h"

#include <CTuningControlListener.h>

#include <OgreGpuProgramParams.h>

namespace
{
void SetIfDeclared(const Ogre::GpuProgramParametersSharedPtr& parameters, const char* name,
                   const Ogre::Vector4& value)
{
    if (parameters->_findNamedConstantDefinition(name))
        parameters->setNamedConstant(name, value);
}
}

void WaveParameters::LinkBlocks(CTuningControlListener& listener, const std::string& prefix,
                                const std::function<void(Field, const Ogre::Vector4&)>& apply)
{
    struct Block
    {
        const char* name;
        float defaults[4];
        Field field;
    };
    const Block blocks[] = {
        {".WaveDirX.", {-0.004f, 0.001f, 0.005f, 0.008f}, &WaveParameters::DirX},
        {".WaveDirY.", {0.004f, 0.001f, 0.005f, -0.002f}, &WaveParameters::DirY},
        {".WaveSpeed.", {0.3f, 0.3f, 0.3f, 0.3f}, &WaveParameters::Speed},
        {".LightingWaveScale.", {0.1f, 0.1f, 0.1f, 0.1f}, &WaveParameters::LightingWaveScale},
        {".LightingScaleBias.", {0.5f, 0.9f, 0.4f, 0.4f}, &WaveParameters::LightingScaleBias},
    };
    const char* const components[4] = {"X", "Y", "Z", "W"};
    for (const Block& block : blocks)
    {
        std::string names[4];
        for (int k = 0; k < 4; ++k)
        {
            names[k] = prefix + block.name + components[k];
            listener.GetParameter(names[k], block.defaults[k]);
        }
        listener.AddParameterLink(names[0], names[1], names[2], names[3],
                                  [apply, field = block.field](float x, float y, float z, float w) {
                                      apply(field, Ogre::Vector4(x, y, z, w));
                                  });
    }
}

void WaveParameters::Send(const Ogre::GpuProgramParametersSharedPtr& parameters, const Ogre::Vector4 (&distort)[3],
                          float directionScale, float time) const
{
    parameters->setNamedConstant("waveDistortx", distort[0]);
    parameters->setNamedConstant("waveDistorty", distort[1]);
    parameters->setNamedConstant("waveDistortz", distort[2]);
    parameters->setNamedConstant("waveDirx", DirX * directionScale);
    parameters->setNamedConstant("waveDiry", DirY * directionScale);
    parameters->setNamedConstant("waveSpeed", Speed);
    SetIfDeclared(parameters, "lightingWaveScale", LightingWaveScale);
    SetIfDeclared(parameters, "lightingScaleBias", LightingScaleBias);
    parameters->setNamedConstant("time", time);
    SetIfDeclared(parameters, "colourFactor", ColourFactor);
}

#include "Common/Particles/ParticleColourHeights.h"

#include <CTuningControlListener.h>
#include <SetNamedConstantIfExists.h>

#include <OgreVector.h>

namespace
{
Ogre::Vector4 ToVector(const std::array<float, 4>& values)
{
    return Ogre::Vector4(values[0], values[1], values[2], values[3]);
}
}

void ParticleColourHeights::Link(CTuningControlListener& listener, const std::string& prefix)
{
    const struct
    {
        const char* suffix;
        float value;
    } defaults[] = {
        {".Color1.r", 1.0f}, {".Color1.g", 1.0f},    {".Color1.b", 1.0f},       {".Height1", 20000.0f},
        {".Color2.r", 0.5f}, {".Color2.g", 0.5f},    {".Color2.b", 0.2f},       {".Height2", 12000.0f},
        {".Noise.Scale", 0.0004f},                   {".Noise.Amplitude", 1000.0f},
    };
    for (const auto& entry : defaults)
        listener.GetParameter(prefix + entry.suffix, entry.value);

    listener.AddParameterLink(prefix + ".Color1.r", prefix + ".Color1.g", prefix + ".Color1.b", prefix + ".Height1",
                              [this](float r, float g, float b, float height) { colourHeight1 = {r, g, b, height}; });
    listener.AddParameterLink(prefix + ".Color2.r", prefix + ".Color2.g", prefix + ".Color2.b", prefix + ".Height2",
                              [this](float r, float g, float b, float height) { colourHeight2 = {r, g, b, height}; });
    listener.AddParameterLink(prefix + ".Noise.Scale", prefix + ".Noise.Amplitude",
                              [this](float scale, float amplitude) { noise = {scale, amplitude, 0.0f, 0.0f}; });
}

void ParticleColourHeights::Apply(const Ogre::GpuProgramParametersSharedPtr& parameters) const
{
    SetNamedConstantIfExists(parameters, "ColorHeight1", ToVector(colourHeight1));
    SetNamedConstantIfExists(parameters, "ColorHeight2", ToVector(colourHeight2));
    SetNamedConstantIfExists(parameters, "NoiseParams", ToVector(noise));
}

#pragma once

#include <OgreGpuProgramParams.h>

#include <array>
#include <string>

class CTuningControlListener;

// How the water-drop and steam programs colour their particles: two colours,
// each with the height at which it holds, and a noise (scale, amplitude, 0, 0)
// that stirs the blend.
struct ParticleColourHeights
{
    // Creates prefix + ".Color1.r", ".g", ".b" (1, 1, 1), ".Height1" (20000),
    // ".Color2.r", ".g", ".b" (0.5, 0.5, 0.2), ".Height2" (12000),
    // ".Noise.Scale" (0.0004) and ".Noise.Amplitude" (1000) where missing and
    // links them through the listener.
    void Link(CTuningControlListener& listener, const std::string& prefix);
    // "ColorHeight1", "ColorHeight2" and "NoiseParams" where the program declares them.
    void Apply(const Ogre::GpuProgramParametersSharedPtr& parameters) const;

    std::array<float, 4> colourHeight1{};
    std::array<float, 4> colourHeight2{};
    std::array<float, 4> noise{};
};

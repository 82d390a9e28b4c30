#pragma once

#include <OgrePrerequisites.h>
#include <OgreVector.h>

#include <functional>
#include <string>

class CTuningControlListener;

// The wave settings that swaying leaves and grass send to their vertex
// programs. Component i of each vector belongs to wave i.
struct WaveParameters
{
    using Field = Ogre::Vector4 WaveParameters::*;

    // Declares "<prefix>.WaveDirX.X" .. "<prefix>.LightingScaleBias.W" with
    // their defaults and links each block of four (X, Y, Z, W); apply gets the
    // block's field and values at once and on every change.
    static void LinkBlocks(CTuningControlListener& listener, const std::string& prefix,
                           const std::function<void(Field, const Ogre::Vector4&)>& apply);

    // Writes the waves into a vertex program: distortion, directions times
    // directionScale, speed and time always; lighting and colour when the
    // program declares them.
    void Send(const Ogre::GpuProgramParametersSharedPtr& parameters, const Ogre::Vector4 (&distort)[3],
              float directionScale, float time) const;

    Ogre::Vector4 DistortX = Ogre::Vector4::ZERO;
    Ogre::Vector4 DistortY = Ogre::Vector4::ZERO;
    Ogre::Vector4 DistortZ = Ogre::Vector4::ZERO;
    Ogre::Vector4 DirX = Ogre::Vector4::ZERO;
    Ogre::Vector4 DirY = Ogre::Vector4::ZERO;
    Ogre::Vector4 Speed = Ogre::Vector4::ZERO;
    Ogre::Vector4 LightingWaveScale = Ogre::Vector4::ZERO;
    Ogre::Vector4 LightingScaleBias = Ogre::Vector4::ZERO;
    // Red, green, blue of the ambient colour and alpha 1.
    Ogre::Vector4 ColourFactor{1.0f, 1.0f, 1.0f, 1.0f};
};

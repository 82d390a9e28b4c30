#pragma once

#include <OgreGpuProgramParams.h>
#include <OgreVector.h>

#include <string>

class CTuningControlListener;

// The three scrolling bump layers of a water surface: each moves its texture
// offset by its own speed, tuned as <bump prefix>"Displ_X", "Displ_Y"
// (layer 1), "Displ_2X", "Displ_2Y" and "Displ_3X", "Displ_3Y", and feeds it
// to the vertex constants "bumpDispl1" to "bumpDispl3".
class WaterBumpLayers
{
public:
    // Registers the six speeds with the default and links them.
    void AddToTuning(CTuningControlListener& listener, const std::string& bumpPrefix, float speedDefault);
    // Moves every offset by its speed times the seconds (offsets are not wrapped).
    void Advance(float seconds);
    // "bumpDisplN" = (offset x, offset y, 0, 0), where the program declares it.
    void SetConstants(const Ogre::GpuProgramParametersSharedPtr& vertexParameters) const;

    const Ogre::Vector2& Offset(int layer) const { return m_Layers[layer].offset; }
    const Ogre::Vector2& Speed(int layer) const { return m_Layers[layer].speed; }
    // Until the layer's tuned speed changes.
    void SetSpeed(int layer, const Ogre::Vector2& speed) { m_Layers[layer].speed = speed; }

private:
    struct Layer
    {
        Ogre::Vector2 offset = Ogre::Vector2::ZERO;
        Ogre::Vector2 speed = Ogre::Vector2::ZERO;
    };
    Layer m_Layers[3];
};

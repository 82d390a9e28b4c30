#pragma once

#include <OgreColourValue.h>
#include <OgreCommon.h>
#include <OgrePrerequisites.h>

class CTuningControlListener;

namespace Monuments
{
// The fog of the distant mountains: "Fog.Mountains.Mode" (below 0.99 none,
// below 1.99 exponential, below 2.99 squared exponential, else linear),
// ".Density", ".LinearStart" and ".LinearEnd", each 0 when missing. Read the
// first time a monument scene of the process asks and kept for the process.
struct MountainFog
{
    Ogre::FogMode mode = Ogre::FOG_NONE;
    float density = 0.0f;
    float linearStart = 0.0f;
    float linearEnd = 0.0f;

    static MountainFog Read(const CTuningControlListener& tuning);
    // (".ColorR", ".ColorG", ".ColorB", 1), kept the same way.
    static Ogre::ColourValue ReadColour(const CTuningControlListener& tuning);

    // A fog of the pass's own that overrides the scene's.
    void OverrideFogOf(Ogre::Pass* pass, const Ogre::ColourValue& colour) const;
};
}

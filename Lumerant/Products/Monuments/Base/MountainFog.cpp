#include "Monuments/Base/MountainFog.h"

#include "Common/Tuning/OncePerProcess.h"

#include <FogModeOf.h>

#include <OgrePass.h>

namespace
{
// Every monument scene of the process shares the first values read.
const char* const kScope = "Monuments";

float Kept(const CTuningControlListener& tuning, const char* name)
{
    return ReadOncePerProcess(kScope, tuning, name, 0.0f);
}
}

namespace Monuments
{
MountainFog MountainFog::Read(const CTuningControlListener& tuning)
{
    MountainFog fog;
    fog.mode = FogModeOf(Kept(tuning, "Fog.Mountains.Mode"));
    fog.density = Kept(tuning, "Fog.Mountains.Density");
    fog.linearStart = Kept(tuning, "Fog.Mountains.LinearStart");
    fog.linearEnd = Kept(tuning, "Fog.Mountains.LinearEnd");
    return fog;
}

Ogre::ColourValue MountainFog::ReadColour(const CTuningControlListener& tuning)
{
    const float r = Kept(tuning, "Fog.Mountains.ColorR");
    const float g = Kept(tuning, "Fog.Mountains.ColorG");
    const float b = Kept(tuning, "Fog.Mountains.ColorB");
    return Ogre::ColourValue(r, g, b, 1.0f);
}

void MountainFog::OverrideFogOf(Ogre::Pass* pass, const Ogre::ColourValue& colour) const
{
    pass->setFog(true, mode, colour, density, linearStart, linearEnd);
}
}

#include "Orbelline/StarrySky/SunDisplay.h"

#include "Orbelline/StarrySky/LensFlaresSystem.h"
#include "Orbelline/StarrySky/SkyOccluder.h"
#include "Orbelline/StarrySky/StarrySkyOrbelline.h"
#include "Orbelline/StarrySky/Sun.h"

#include <OgreSceneNode.h>

namespace Orbelline3D
{
namespace
{
// The moon covers the sun within this many times its size.
constexpr float kMoonOcclusionFactor = 30.0f;
}

void UpdateSunForDisplay(CSun& sun, COrbellineCameraManager& cameras, CStarrySky* sky, int displayKey)
{
    SkyOccluder occluder;
    if (sky)
    {
        const CMoon& moon = sky->GetSolarSystem().GetMoon();
        if (moon.node)
        {
            occluder.radius = moon.size * kMoonOcclusionFactor;
            occluder.centre = moon.node->getPosition();
        }
    }
    sun.UpdateObturation(cameras, occluder, displayKey);
    if (sun.IsLensFlareEnabled() && !sun.IsDisabled() && sun.GetLensFlares())
        sun.GetLensFlares()->Update(sun.GetObturation());
}
}

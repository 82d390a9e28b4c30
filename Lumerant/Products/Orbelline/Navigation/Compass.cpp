#include "Orbelline/Navigation/Compass.h"

#include "Orbelline/Camera/GlobeCameraMath.h"

#include <OgreViewport.h>

#include <algorithm>

namespace Orbelline3D
{
namespace
{
// The compass's place without a viewport to measure.
const float kDefaultBottom = 0.951823f;
}

CCompass::CCompass(TuningControl* tuning)
    : CTuningControlListener(tuning)
{
    AddParameterLink("OrbellineRadius", [this](float value) { globeRadius = value; });
    AddParameterLink("Compass.BottomMargin", [this](float value) { bottomMargin = value; });
    AddParameterLink("Compass.BackgroundSize", [this](float value) { backgroundSize = value; });
}

Ogre::Vector2 CCompass::GetScreenPosition(const Ogre::Viewport* viewport) const
{
    const float a = std::clamp((scale - 0.29f) * 10.0f, 0.0f, 1.0f);

    const Ogre::Vector2 centre = ViewCentre();
    float bottom = kDefaultBottom;
    if (viewport)
    {
        const float height = static_cast<float>(viewport->getActualHeight() - viewport->getActualTop());
        bottom = 1.0f - (backgroundSize * 0.5f + bottomMargin) / height;
    }
    return Ogre::Vector2(centre.x, (1.0f - a) * centre.y + a * bottom);
}
}

#include "Orbelline/Fog/OrbellineFogGroup.h"

#include <algorithm>
#include <cmath>

namespace Orbelline3D
{
OrbellineFogSettings OrbellineFogGroup::At(float zoom) const
{
    const OrbellineFogSettings& mid = levels[Mid];
    const OrbellineFogSettings& end = levels[zoom >= 0.0f ? Max : Min];
    const float g = std::min(std::fabs(zoom), 1.0f);
    const auto blend = [g](float a, float b) { return (1.0f - g) * a + g * b; };
    OrbellineFogSettings settings;
    settings.red = blend(mid.red, end.red);
    settings.green = blend(mid.green, end.green);
    settings.blue = blend(mid.blue, end.blue);
    settings.alpha = blend(mid.alpha, end.alpha);
    settings.start = blend(mid.start, end.start);
    settings.end = blend(mid.end, end.end);
    return settings;
}
}

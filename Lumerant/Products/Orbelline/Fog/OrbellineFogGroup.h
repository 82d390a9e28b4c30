#pragma once

#include "Orbelline/Fog/OrbellineFogSettings.h"

#include <CTuningControlListener.h>

#include <array>
#include <functional>

namespace Orbelline3D
{
// One named fog of the globe: its settings at the minimum, middle and
// maximum zoom, and the owner's callback that applies the fog of a zoom.
struct OrbellineFogGroup
{
    enum Level
    {
        Min = 0,
        Mid = 1,
        Max = 2
    };

    // The settings at a zoom: from the middle level toward the maximum for
    // zooms above 0, toward the minimum below, reached at 1 and -1.
    OrbellineFogSettings At(float zoom) const;

    std::function<void(const OrbellineFogSettings&)> callback;
    std::array<OrbellineFogSettings, 3> levels;
    bool enabled = false;
    // The links of the three levels' start and end values.
    std::array<TuningControl::TLinkId<2>, 3> links;
};
}

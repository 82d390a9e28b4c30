#pragma once

#include "Orbelline/StarrySky/StarrySkyGridMinorLines.h"
#include "Orbelline/StarrySky/StarrySkyGridParallels.h"

namespace Orbelline3D
{
// The declination circles every 5 degrees between the major ones.
class CStarrySkyGridParallelsMinor : public TStarrySkyGridMinorLines<CStarrySkyGridParallels>
{
public:
    using TStarrySkyGridMinorLines::TStarrySkyGridMinorLines;

    void CreateRenderables() override;
};
}

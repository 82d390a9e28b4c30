#pragma once

#include "Orbelline/StarrySky/StarrySkyGridMeridians.h"
#include "Orbelline/StarrySky/StarrySkyGridMinorLines.h"

namespace Orbelline3D
{
// The hour circles every 5 degrees between the major ones.
class CStarrySkyGridMeridiansMinor : public TStarrySkyGridMinorLines<CStarrySkyGridMeridians>
{
public:
    using TStarrySkyGridMinorLines::TStarrySkyGridMinorLines;

    void CreateRenderables() override;
};
}

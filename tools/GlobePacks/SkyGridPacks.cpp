#include "SkyGridPacks.h"

#include <KitText.h>

namespace SkyGridPacks
{
namespace
{
// A grey-blue net, the celestial equator in orange, the ecliptic in gold and
// the horizon in green; the minor lines faint. The band's phases are centred
// on the sun at the horizon (sine of its altitude 0), each 0.3 long.
const char* const kSkyGridPacksValues = R"(OrbellineRadius 18550
Camera.StarrySky.ObserverHeight 0.5
StarrySkyGrid.GridRadius 290000000
StarrySkyGrid.Meridians.Color.r 90
StarrySkyGrid.Meridians.Color.g 130
StarrySkyGrid.Meridians.Color.b 200
StarrySkyGrid.Meridians.Alpha 0.7
StarrySkyGrid.Meridians.MinorsAlpha 0.3
StarrySkyGrid.Meridians.LineWidth 1
StarrySkyGrid.Meridians.SpecialLineWidth 2
StarrySkyGrid.Meridians.en.TextSize 0.006
StarrySkyGrid.Meridians.TextColor.r 150
StarrySkyGrid.Meridians.TextColor.g 190
StarrySkyGrid.Meridians.TextColor.b 255
StarrySkyGrid.Parallels.Color.r 90
StarrySkyGrid.Parallels.Color.g 130
StarrySkyGrid.Parallels.Color.b 200
StarrySkyGrid.Parallels.SpecialColor.r 240
StarrySkyGrid.Parallels.SpecialColor.g 140
StarrySkyGrid.Parallels.SpecialColor.b 60
StarrySkyGrid.Parallels.Alpha 0.7
StarrySkyGrid.Parallels.MinorsAlpha 0.3
StarrySkyGrid.Parallels.SpecialLineWidth 2
StarrySkyGrid.Parallels.en.TextSize 0.006
StarrySkyGrid.Parallels.en.SpecialTextSize 0.008
StarrySkyGrid.Parallels.TextColor.r 150
StarrySkyGrid.Parallels.TextColor.g 190
StarrySkyGrid.Parallels.TextColor.b 255
StarrySkyGrid.Parallels.SpecialTextColor.r 255
StarrySkyGrid.Parallels.SpecialTextColor.g 170
StarrySkyGrid.Parallels.SpecialTextColor.b 90
StarrySkyGrid.Parallels.CaptionLongitude0 45
StarrySkyGrid.Parallels.CaptionLongitude1 135
StarrySkyGrid.Parallels.CaptionLongitude2 225
StarrySkyGrid.Parallels.CaptionLongitude3 315
StarrySkyGrid.Ecliptic.Color.r 250
StarrySkyGrid.Ecliptic.Color.g 210
StarrySkyGrid.Ecliptic.Color.b 80
StarrySkyGrid.Ecliptic.LineWidth 2
StarrySkyGrid.Ecliptic.DashLength 5
StarrySkyGrid.Ecliptic.en.TextSize 0.008
StarrySkyGrid.Ecliptic.TextColor.r 255
StarrySkyGrid.Ecliptic.TextColor.g 220
StarrySkyGrid.Ecliptic.TextColor.b 120
StarrySkyGrid.Ecliptic.CaptionLongitude0 30
StarrySkyGrid.Ecliptic.CaptionLongitude1 120
StarrySkyGrid.Ecliptic.CaptionLongitude2 210
StarrySkyGrid.Ecliptic.CaptionLongitude3 300
StarrySkyGrid.Horizon.Color.r 120
StarrySkyGrid.Horizon.Color.g 220
StarrySkyGrid.Horizon.Color.b 120
StarrySkyGrid.Horizon.LineWidth 2
StarrySkyGrid.Horizon.en.TextSize 0.01
StarrySkyGrid.Horizon.TextColor.r 170
StarrySkyGrid.Horizon.TextColor.g 255
StarrySkyGrid.Horizon.TextColor.b 170
StarrySkyGrid.Horizon.CaptionLongitude0 0
StarrySkyGrid.Horizon.CaptionLongitude1 90
StarrySkyGrid.Horizon.CaptionLongitude2 180
StarrySkyGrid.Horizon.CaptionLongitude3 270
StarrySkyGrid.Horizon.Gradient.SegmentsCount 72
StarrySkyGrid.Horizon.Gradient.Height 12
StarrySkyGrid.Horizon.Gradient.Morning 0
StarrySkyGrid.Horizon.Gradient.MorningLength 0.3
StarrySkyGrid.Horizon.Gradient.Evening 0
StarrySkyGrid.Horizon.Gradient.EveningLength 0.3
StarrySkyGrid.Horizon.Gradient.NightColor.r 0.05
StarrySkyGrid.Horizon.Gradient.NightColor.g 0.08
StarrySkyGrid.Horizon.Gradient.NightColor.b 0.25
StarrySkyGrid.Horizon.Gradient.NightColor.a 0.6
StarrySkyGrid.Horizon.Gradient.MorningColor.r 0.95
StarrySkyGrid.Horizon.Gradient.MorningColor.g 0.55
StarrySkyGrid.Horizon.Gradient.MorningColor.b 0.3
StarrySkyGrid.Horizon.Gradient.MorningColor.a 0.8
StarrySkyGrid.Horizon.Gradient.DayColor.r 0.45
StarrySkyGrid.Horizon.Gradient.DayColor.g 0.7
StarrySkyGrid.Horizon.Gradient.DayColor.b 1
StarrySkyGrid.Horizon.Gradient.DayColor.a 0.7
StarrySkyGrid.Horizon.Gradient.EveningColor.r 0.95
StarrySkyGrid.Horizon.Gradient.EveningColor.g 0.35
StarrySkyGrid.Horizon.Gradient.EveningColor.b 0.25
StarrySkyGrid.Horizon.Gradient.EveningColor.a 0.8
)";
}

const char* Values()
{
    return kSkyGridPacksValues;
}

bool Write(const std::string& folder)
{
    return KitText::WriteText(folder + "/SkyGrid.txt", kSkyGridPacksValues);
}
}

#pragma once

class CShadowVolumes;
class CTuningControlListener;

namespace Cottage
{
// Links each group of the shadow volumes to its parameters, numbered from
// 01: "ShadowVolumes.MinFactor_<nn>" (the level inside every volume of the
// group) and "ShadowVolumes.FadeTime_<nn>" (seconds of a fade).
void LinkShadowVolumeGroups(CTuningControlListener& tuning, CShadowVolumes& volumes);
}

#include "Cottage/Rimeholt/ShadowVolumeGroups.h"

#include "Common/Shadows/CShadowVolumes.h"

#include <CTuningControlListener.h>
#include <util.h>

namespace Cottage
{
void LinkShadowVolumeGroups(CTuningControlListener& tuning, CShadowVolumes& volumes)
{
    for (size_t group = 0; group < volumes.GetGroups().size(); ++group)
    {
        const int number = static_cast<int>(group) + 1;
        tuning.AddParameterLink(FormatString("ShadowVolumes.MinFactor_%02i", number),
                                [&volumes, group](float factor) { volumes.SetVolumeFactor(group, factor); });
        tuning.AddParameterLink(FormatString("ShadowVolumes.FadeTime_%02i", number),
                                [&volumes, group](float seconds) { volumes.SetFadeTime(group, seconds); });
    }
}
}

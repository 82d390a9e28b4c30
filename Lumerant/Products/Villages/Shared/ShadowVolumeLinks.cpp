#include "Villages/Shared/ShadowVolumeLinks.h"

#include "Common/Shadows/CShadowVolumes.h"

#include <CTuningControlListener.h>
#include <util.h>

#include <OgreSceneManager.h>

#include <regex>

namespace Villages
{
void AddShadowVolumes(CShadowVolumes& volumes, Ogre::SceneManager* sceneManager, const std::string& pattern,
                      size_t group)
{
    const std::regex box = MakeTextRegex(pattern);
    for (const auto& [name, object] : sceneManager->getMovableObjects("Entity"))
        if (std::regex_match(name, box))
            volumes.AddShadowVolume(group, name);
}

void LinkShadowVolumeGroups(CTuningControlListener& listener, const std::shared_ptr<CShadowVolumes>& volumes)
{
    for (size_t group = 0; group < volumes->GetGroups().size(); ++group)
    {
        const int number = static_cast<int>(group + 1);
        listener.AddParameterLink(FormatString("ShadowVolumes.MinFactor_%02i", number),
                                  [volumes, group](float factor) { volumes->SetVolumeFactor(group, factor); });
        listener.AddParameterLink(FormatString("ShadowVolumes.FadeTime_%02i", number),
                                  [volumes, group](float seconds) { volumes->SetFadeTime(group, seconds); });
    }
}
}

#pragma once

#include <OgrePrerequisites.h>

#include <cstddef>
#include <memory>
#include <string>

class CShadowVolumes;
class CTuningControlListener;

// The shade boxes of villages and watermills: invisible boxes whose whole
// names match a pattern ("Shadow_[bB]ox\d+", "House_[bB]ox\d+") become the
// volumes of one group, and every group i of the volumes is tuned through
// "ShadowVolumes.MinFactor_%02i" (the shade target of its volumes) and
// "ShadowVolumes.FadeTime_%02i" (seconds a fade takes), numbered from 1.
// Scenes without a box get no parameters. Set-up on the load thread; the
// links run where the tuning changes.
namespace Villages
{
// Adds every entity of the scene whose whole name matches the pattern as a
// volume of the group, in the scene manager's order.
void AddShadowVolumes(CShadowVolumes& volumes, Ogre::SceneManager* sceneManager, const std::string& pattern,
                      size_t group);

// Links the factor and fade time of every group the volumes have. The links
// share the volumes, so a late change never reaches freed ones.
void LinkShadowVolumeGroups(CTuningControlListener& listener, const std::shared_ptr<CShadowVolumes>& volumes);
}

#pragma once

#include "Common/Shadows/CDepthShadows.h"

#include <CTuningControlListener.h>

#include <OgrePrerequisites.h>

#include <string>

// The two depth shadows of a scene with people on a landscape: the units
// instance (shadows cast onto the people, "DepthShadows.Units") and the
// landscape instance (the people's shadows on the ground,
// "DepthShadows.Landscape"), both from the orthographic camera
// "Camera_shadow_global_01", with their casters and receivers from the
// scene's lists "Shadows_ToUnits_Casters.txt",
// "Shadows_FromUnits_Receivers.txt", "Shadows_ToUnits_Receivers.txt" and
// "Shadows_FromUnits_Casters.txt" (one entity pattern a line) and from the
// scene's own patterns. Init while the scene is built; Update every frame.
class DepthShadowPair : public CTuningControlListener
{
public:
    // False, and nothing made or read, without an orthographic
    // "Camera_shadow_global_01". Otherwise links
    // "DepthShadows.ProjCamera.OrthoWidth" and ".OrthoHeight" to the camera's
    // window and "DepthShadows.Enable" to both instances, and fills them in
    // this order: the units' casters; the landscape's receivers, each line
    // a pattern and an option word (below); per entity of the people pattern
    // a units receiver and caster and a landscape caster; the units'
    // receivers; the landscape's casters; per entity of the props pattern
    // (empty: none) a units receiver and a landscape caster. The option word
    // clones each receiving material as "<name>_DepthShadows" first when it is
    // longer than 13 characters and holds "clone_material" (a material already
    // so named is kept), and sets the receiver's custom threshold and depth
    // bias when it is at least 16 characters long and holds
    // "custom_threshold" or "custom_depthbias". A missing list throws the
    // engine's item-not-found exception; a line that is no pattern is logged
    // and skipped.
    bool Init(Ogre::SceneManager* sceneManager, TuningControl* tuning, const std::string& peoplePattern,
              const std::string& propsPattern = std::string());
    // The units instance first, then the landscape's.
    void Update();

    CDepthShadows units;
    CDepthShadows landscape;
};

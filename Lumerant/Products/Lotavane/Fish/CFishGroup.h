#pragma once

#include "Lotavane/Fish/CFishGoalSelector.h"
#include "Lotavane/Fish/CKoiFish.h"
#include "Lotavane/Fish/FishSettings.h"

#include <memory>
#include <vector>

namespace Lotavane3D
{
class CAquaSystem;
class CAquaVolume;

// A school of koi (ids 1 to the count) in one aqua volume, sharing a goal
// selector, with three wave sources per koi. Each frame it runs every koi and
// orders them for drawing by height.
class CFishGroup
{
public:
    CFishGroup(Ogre::SceneManager* sceneManager, CAquaVolume* volume, CAquaSystem* aquaSystem,
               const TFishGoalSettings& goalSettings, int fishCount);
    CFishGroup(const CFishGroup&) = delete;
    CFishGroup& operator=(const CFishGroup&) = delete;

    void Update();

    CAquaVolume* volume;
    CFishGoalSelector goalSelector;
    std::vector<std::unique_ptr<CKoiFish>> koi;
    // Three a koi (head, body, fin), in koi order; never resized after construction.
    std::vector<TFishWaveSource> waveSources;
};
}

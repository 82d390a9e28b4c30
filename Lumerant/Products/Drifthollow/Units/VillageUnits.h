#pragma once

#include "Common/Shadows/ProjectedShadowPass.h"

#include <CTuningControlListener.h>

#include <OgrePrerequisites.h>

#include <memory>
#include <vector>

class LightSystem;
class UnitController;

namespace Drifthollow3D
{
// The village's people and skaters: Lua units of "Units.lua" from the scene
// "units.SSS", walking the surface "Unit_walk01" (hidden; its file is
// "Unit_walk01.bin"). How many the script makes follows the hardware level:
// "Units.People.NumPeople_<level + 1>" and "Units.Skaters.NumSkaters_<level
// + 1>" become "Units.People.NumPeople" and "Units.Skaters.NumSkaters" before
// the script runs. Skinned units take "DiffuseSkinPointLight8", skaters'
// materials ("Unit_skate.*") their ambient; units and their props (hats,
// paint rollers, inventory, cups, books) are lit by their nearest lights.
// Made on the load thread, updated on the render thread.
class VillageUnits : public CTuningControlListener
{
public:
    explicit VillageUnits(TuningControl* tuning);
    ~VillageUnits() override;
    VillageUnits(const VillageUnits&) = delete;
    VillageUnits& operator=(const VillageUnits&) = delete;

    // hardwareLevel: 1, 2 or 4; lights may be null.
    void Create(Ogre::SceneManager* sceneManager, int hardwareLevel, LightSystem* lights);
    void Update();

    // Per unit, the entities below its node: the projected shadows' casters.
    std::vector<ProjectedShadowCaster> ShadowCasters() const;
    // Null without "Unit_walk01".
    UnitController* GetController() const { return m_Controller.get(); }

private:
    // Sets the generic count from the level's key and returns it.
    float TakeCount(const char* levelKey, const char* key, int hardwareLevel);

    std::unique_ptr<UnitController> m_Controller;
};
}

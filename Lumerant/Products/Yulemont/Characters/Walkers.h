#pragma once

#include "Common/Shadows/ProjectedShadowPass.h"
#include "Common/Units/TUnitEntities.h"

#include <CTuningControlListener.h>

#include <OgrePrerequisites.h>

#include <memory>
#include <vector>

class LightSystem;
class UnitController;

namespace Yulemont3D
{
// The villagers: Lua units of "Units.lua" that walk the navigation surface
// "UnitSurface.bin" and whose figures come from "units.SSS". Each is lit by
// its nearest lights and fades in over the first 2200 units of every path it
// takes and out over the last 2200. A unit whose script names it ("OrigName"
// N) walks at "Units.People.Speeds.N", its "Walk" playing at its own rate at
// "Units.People.OrigSpeeds.N". The entities that only carry unit materials
// ("Unit.*mat01") stay hidden. Made on the load thread, updated on the render
// thread.
class Walkers : public CTuningControlListener
{
public:
    static constexpr float kFadeDistance = 2200.0f;

    explicit Walkers(TuningControl* tuning);
    ~Walkers() override;
    Walkers(const Walkers&) = delete;
    Walkers& operator=(const Walkers&) = delete;

    // lights may be null (no nearest-light choice).
    void Create(Ogre::SceneManager* sceneManager, LightSystem* lights);
    // One frame of the scripts, then every unit's fade.
    void Update();

    // How far a unit shows at a distance travelled on a path of a length: 0
    // at either end, 1 from kFadeDistance in; a unit past the end stays at 0.
    static float Fade(float pathLength, float travelled);
    // The unit's fade on its current path.
    static float FadeOf(CUnit* unit);
    // Puts the fade on the first pass of the entity's first material: on
    // "diffuseFactor" and "ambientFactor" where a fragment program declares
    // them, else on the pass's diffuse and ambient colours.
    static void ApplyFade(Ogre::Entity* entity, float fade);

    // The shadow casters: per unit, the entities below its entity's node,
    // shading as strongly as the unit shows.
    std::vector<ProjectedShadowCaster> ShadowCasters() const;

    UnitController* GetController() const { return m_Controller.get(); }
    const std::vector<TUnitEntities>& GetUnits() const { return m_Units; }

private:
    // The unit's figure takes its materials and lights.
    void PrepareUnit(CUnit* unit, LightSystem* lights);

    std::unique_ptr<UnitController> m_Controller;
    std::vector<TUnitEntities> m_Units;
};
}

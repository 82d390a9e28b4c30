#pragma once

#include <Common/AnimationScripts/CObjectAnimation.h>
#include <Common/Modifiers/CRotateToCameraModifier.h>

#include <CTuningControlListener.h>
#include <UnitController.h>

#include <OgrePrerequisites.h>

#include <deque>
#include <memory>
#include <vector>

namespace Nightharrow3D
{
// The garden's moving figures: the Lua-driven units of "units.SSS" (hidden
// until their script shows them, their walking speeds tuned by name), the
// skeletons looping their animations with heads that turn toward the
// camera, and the witches', imps' and spiders' skeletal animations driven by
// "UnitAnimations.txt". Each figure draws with a copy of its skinned or lit
// template; one without parts, or whose template is missing, is logged and
// keeps its material. Set up once on the load thread in the order of the
// three Init calls; Update on the render thread every frame.
class GardenFigures : public CTuningControlListener
{
public:
    // A skeleton's head that follows the camera, and the bone it drives (or null).
    struct Head
    {
        std::unique_ptr<CRotateToCameraModifier> modifier;
        Ogre::SceneNode* node = nullptr;
        Ogre::Bone* bone = nullptr;
    };

    GardenFigures() = default;
    GardenFigures(const GardenFigures&) = delete;
    GardenFigures& operator=(const GardenFigures&) = delete;

    void InitUnits(Ogre::SceneManager* sceneManager, TuningControl* tuning);
    void InitSkeletonAnimations(Ogre::SceneManager* sceneManager, TuningControl* tuning);
    void InitUnitAnimations(Ogre::SceneManager* sceneManager);

    // The units, the scripted animations, then the heads for the camera.
    void Update(Ogre::Camera* camera);

    UnitController* GetUnitController() const { return m_unitController.get(); }
    const std::deque<CObjectAnimation>& GetObjectAnimations() const { return m_objectAnimations; }
    const std::vector<Head>& GetHeads() const { return m_attachedModifiers; }

private:
    std::unique_ptr<UnitController> m_unitController;
    // Deque: the animation script's map holds the entries' addresses.
    std::deque<CObjectAnimation> m_objectAnimations;
    std::vector<Head> m_attachedModifiers;
};
}

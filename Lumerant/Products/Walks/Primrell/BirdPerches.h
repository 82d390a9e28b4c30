#pragma once

#include <OgrePrerequisites.h>
#include <OgreVector.h>

#include <vector>

class CTuningControlListener;
class UnitController;

namespace Walks
{
// The small birds' perches of a walk and how the scene tells its units'
// script about the camera. The perches are the scene nodes
// "Snegir_sit_Dummy.*"; perch i answers entry i + 1 of the script's table
// "BirdLinkDummys", whose entries carry a boolean "Occupied". While the
// camera is within the take-off distance ("Units.BirdsTakeoffDistance",
// read once per process) the scene marks a free perch occupied, and it
// frees only the perches it marked itself: a perch the script occupied
// stays the script's, and one the script freed is no longer the scene's. Every frame each unit's variable "Takeoff" says
// whether it is within the distance, or the camera has just switched, and
// "CameraChanged" whether the camera has switched since the last update.
// Made on the load thread, updated on the render thread.
class BirdPerches
{
public:
    // Finds the perches and links "Units.BirdsScale" (default 20) to their scale.
    void Create(Ogre::SceneManager* sceneManager, CTuningControlListener& tuning);
    void Update(UnitController& units, CTuningControlListener& tuning, const Ogre::Vector3& camera,
                bool cameraSwitched);

    struct Perch
    {
        Ogre::SceneNode* node;
        // The scene, not the script, marked it occupied.
        bool occupiedSet;
    };
    const std::vector<Perch>& Perches() const { return m_Perches; }

private:
    std::vector<Perch> m_Perches;
};
}

#pragma once

#include "Town/Halos/HaloAngleGroup.h"

#include <CTuningControlListener.h>

#include <OgreMaterial.h>

#include <map>
#include <string>
#include <vector>

namespace Town3D
{
// Fades billboard halos (traffic lights, car lights) by how far the billboard
// system has turned each from the direction it was built to face: between a
// group's start and end disappear angle ("<prefix>.<group>.StartDisappearAngle"
// and ".EndDisappearAngle", in degrees, followed while the scene runs) the
// ambient colour of the billboard's own material clone falls from 1 to 0.
// Groups are filled on the load thread; Update runs once a frame on the
// render thread, after the billboards are turned. The clones go with the
// controller, so that a scene built again in the same engine starts without
// them.
class HaloAngleController : public CTuningControlListener
{
public:
    HaloAngleController();
    ~HaloAngleController() override;

    // Adds every node whose whole name matches the expression to the group
    // (made when new) and gives its entity a material clone of its own. A
    // node whose first object is no entity with a sub-entity is logged and
    // left out.
    void AddGroup(const std::string& name, Ogre::SceneManager* sceneManager, const std::string& expression);
    // Links the two angles of every group there is now.
    void AddToTuning(TuningControl* tuning, const std::string& prefix);
    // One frame of fading.
    void Update();

    const std::map<std::string, HaloAngleGroup>& GetGroups() const { return m_Groups; }

private:
    std::map<std::string, HaloAngleGroup> m_Groups;
    // The material clones made for the billboards.
    std::vector<Ogre::MaterialPtr> m_Clones;
};
}

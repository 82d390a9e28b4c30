#pragma once

#include "Town/Doors/AutomaticDoors.h"

#include <vector>

class CUnit;

namespace Town3D
{
// Sliding doors that open for the scene's walking units. The unit list is the
// unit manager's own and is read every frame, so units added or removed later
// count.
class AutomaticDoorsForUnits : public AutomaticDoors
{
public:
    AutomaticDoorsForUnits(Ogre::SceneManager* sceneManager, const std::string& leafPattern,
                           const std::vector<CUnit*>* units);
    ~AutomaticDoorsForUnits() override;

    // A unit nearer than the check radius.
    bool ShouldOpen() override;

private:
    const std::vector<CUnit*>* m_Units;
};
}

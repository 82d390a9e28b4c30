#include "Town/Doors/AutomaticDoorsForUnits.h"

#include <CUnit.h>

namespace Town3D
{
AutomaticDoorsForUnits::AutomaticDoorsForUnits(Ogre::SceneManager* sceneManager, const std::string& leafPattern,
                                               const std::vector<CUnit*>* units)
    : AutomaticDoors(sceneManager, leafPattern)
    , m_Units(units)
{
}

AutomaticDoorsForUnits::~AutomaticDoorsForUnits() = default;

bool AutomaticDoorsForUnits::ShouldOpen()
{
    if (!m_Units)
        return false;
    return NearestDistance(*m_Units, [](const CUnit* unit) { return unit->GetPosition(); }) < m_CheckRadius;
}
}

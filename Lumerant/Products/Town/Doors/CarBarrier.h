#pragma once

#include "Town/Doors/AutomaticDoors.h"

#include <vector>

namespace Town3D
{
// A barrier whose arm lifts for the moving cars of the traffic. The cars are
// found once, when the barrier is made, so the traffic must have made them
// before; cars off the road stand hidden far below and never lift it.
class CarBarrier : public AutomaticDoors
{
public:
    CarBarrier(Ogre::SceneManager* sceneManager, const std::string& leafPattern);
    ~CarBarrier() override;

    // A moving car's root node nearer than the check radius.
    bool ShouldOpen() override;

private:
    std::vector<Ogre::SceneNode*> m_CarRoots;
};
}

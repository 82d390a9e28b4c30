#pragma once

#include "Town/Traffic/CarCollision.h"

namespace Town3D
{
// A guard whose waiting car a yield rule of the intersection chose.
class CarCollisionOnIntersection : public CarCollision
{
public:
    using CarCollision::CarCollision;
};
}

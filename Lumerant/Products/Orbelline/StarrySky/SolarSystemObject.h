#pragma once

#include "Common/Effects/SolarSystem/CSolarSystemObject.h"

namespace Orbelline3D
{
// The globe's bodies keep their elements in the same record as every sky's:
// one orbit step, one set of lunar perturbations.
using CSolarSystemObject = ::CSolarSystemObject;

// The sun's elements inside the solar system: they serve the planets'
// geocentric places and the moon's perturbations only.
class CSunObject : public CSolarSystemObject
{
};
}

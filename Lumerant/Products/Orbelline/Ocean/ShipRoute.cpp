#include "Orbelline/Ocean/ShipRoute.h"

#include <RandomGenerators.h>

namespace Orbelline3D
{
CShipRoute::CShipRoute(int32_t routeNumber)
    : number(routeNumber)
    , forward(RandomInt(0, 1) != 0)
{
}

void CShipRoute::AddPoint(const Ogre::Vector3& point)
{
    path.AddPoint(point.normalisedCopy(), true);
}

float CShipRoute::GetLength() const
{
    return path.GetKeys().empty() ? 0.0f : path.GetKeys().back().value;
}

float CShipRoute::LookupDistance(float position) const
{
    const float length = GetLength();
    const float distance = length > 0.0f && position / length >= 1.0f ? length : position;
    return forward ? distance : length - distance;
}

bool CShipRoute::GetPoint(float position, Ogre::Vector3& out)
{
    return path.GetPoint(LookupDistance(position), out);
}
}

#pragma once

#include <CSpline.h>

#include <OgreVector.h>

#include <cstdint>

namespace Orbelline3D
{
// One closed sea route of a kind of vessel: points on the unit sphere (the
// directions from the globe's centre), the first repeated at the end, walked
// by distance. A route carries one vessel at a time, in the direction drawn
// for it at creation.
class CShipRoute
{
public:
    // forward is drawn at random (either way round).
    explicit CShipRoute(int32_t number);

    // Appends a point, normalised to unit length.
    void AddPoint(const Ogre::Vector3& point);
    // The cumulative distance of the last point; 0 without points.
    float GetLength() const;
    // The distance along the route at which a vessel that has travelled
    // position stands: position itself, the length once position reaches it,
    // and counted from the end on a backward route.
    float LookupDistance(float position) const;
    // The point at the look-up distance of position; false where the route has
    // no segment there (no points), out then untouched.
    bool GetPoint(float position, Ogre::Vector3& out);

    CSpline path{10};
    bool inUse = false;
    int32_t number;
    bool forward;
};
}

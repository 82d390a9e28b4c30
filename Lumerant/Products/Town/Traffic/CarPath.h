#pragma once

#include <CSpline.h>

#include <OgreVector.h>

#include <memory>
#include <set>
#include <vector>

namespace Town3D
{
class Car;
class Crosswalk;
struct CarPathSegment;

// One route of the traffic, from an entry to an exit: a smooth line through
// the point nodes of its segments, where each segment begins along it, the
// cars that drive it and the crosswalks it crosses.
class CarPath
{
public:
    struct Crossing
    {
        std::shared_ptr<Crosswalk> crosswalk;
        // Along the route.
        float distance = 0.0f;
    };

    CarPath();

    // Builds the line and the segment starts; false when the line has no
    // point at distance 0 (fewer than two points).
    bool Init(const std::vector<CarPathSegment*>& segments);
    // The crosswalks whose crossing lines the route crosses (in the ground
    // plane), each once, in route order.
    void FindCrossings(const std::vector<std::shared_ptr<Crosswalk>>& crosswalks);
    // The segment holding the distance; null without segments.
    CarPathSegment* GetSegmentAt(float distance) const;
    // The index of that segment in the route (0 without segments).
    size_t GetSegmentIndexAt(float distance) const;
    // Takes the car off the route; the dead end at its end is free again once
    // the route is empty.
    void RemoveCar(Car* car);

    // The distance of the last point; 0 without points.
    float GetLength() const;
    // The point and the unit direction at a distance in [0, length); both
    // zero elsewhere (at the length itself too).
    Ogre::Vector3 GetPoint(float distance, Ogre::Vector3* tangent = nullptr);

    CSpline m_spline{10};
    Ogre::Vector3 m_startPoint = Ogre::Vector3::ZERO;
    std::vector<CarPathSegment*> m_routeSegments;
    std::vector<float> m_segmentStarts;
    std::set<std::shared_ptr<Car>> m_routeCars;
    std::vector<Crossing> m_crossings;
};
}

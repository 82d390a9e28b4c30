#pragma once

#include "CSplineSegment.h"

#include <OgreVector.h>

#include <vector>

// A path of points walked by distance: each point is stored with its
// cumulative straight-line distance, and a query returns the point at a
// distance on the smooth Catmull-Rom curve through the points, with the
// direction of travel there.
class CSpline
{
public:
    struct Key
    {
        float value;
        Ogre::Vector3 point;
    };

    // subdivisions: steps of each segment's distance table.
    explicit CSpline(int subdivisions);

    // Appends a point. A caller that closes a loop appends the first point
    // again with closed set, so the curve runs smoothly through the joint.
    void AddPoint(const Ogre::Vector3& point, bool closed);

    // True, and out set, when the distance lies in [0, total length); false
    // otherwise, with out and the direction untouched.
    bool GetPoint(float distance, Ogre::Vector3& out);

    // The direction of travel at the last point returned.
    const Ogre::Vector3& GetDirection() const { return m_TravelDirection; }

    // A lead-in copy of the first point, the points, a trailing copy of the last.
    const std::vector<Key>& GetKeys() const { return m_Keys; }

private:
    // The measured curve between keys k - 1 and k, measured on first use.
    CSplineSegment& SegmentEndingAt(int k);

    int m_Subdivisions;
    std::vector<Key> m_Keys;
    // Entry k - 2 for the curve ending at key k; emptied whenever a point
    // changes the keys, since a new point also bends the curve before it.
    std::vector<CSplineSegment> m_Segments;
    Ogre::Vector3 m_TravelDirection = Ogre::Vector3::ZERO;
};

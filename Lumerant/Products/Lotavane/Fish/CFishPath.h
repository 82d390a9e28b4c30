#pragma once

#include "Lotavane/Fish/FishSettings.h"

#include <CSplineSegment.h>

#include <vector>

namespace Lotavane3D
{
// A koi's swim path: Catmull-Rom segments that its planner appends point by
// point, each new segment sharing three control points with the one before.
// Distances run along the whole path from 0 to Length(). Frame thread only.
class CFishPath
{
public:
    // Starts a path at p0 heading horizontally toward the pond's centre: one
    // segment of one unit.
    void Start(const Ogre::Vector3& p0);
    // Appends the segment that ends at q.
    void AddPoint(const Ogre::Vector3& q);
    void Clear() { m_Segments.clear(); }

    bool Empty() const { return m_Segments.empty(); }
    size_t SegmentCount() const { return m_Segments.size(); }
    float Length() const { return m_Segments.empty() ? 0.0f : m_Segments.back().end; }

    // The last control point and the direction into it; (0, 0, 0) and +X
    // for an empty path.
    TFishPose GetEnd() const;
    // The point and direction at a distance along the path (clamped into the
    // nearest segment).
    TFishPose GetPointAt(float distance);
    // The point alone: GetPointAt(distance).position without the look ahead
    // that gives the direction.
    Ogre::Vector3 GetPositionAt(float distance);
    // The start of every segment from the one that holds 0, then the length
    // less 0.2.
    void GetSampleDistances(std::vector<float>& distances) const;
    // The start distance of the last segment whose range holds distance.
    float SegmentStartAt(float distance) const;
    // A control point of a segment (0..3).
    const Ogre::Vector3& ControlPoint(size_t segment, int index) const { return m_Segments[segment].points[index]; }

private:
    struct Segment
    {
        CSplineSegment spline{10};
        Ogre::Vector3 points[4];
        float start = 0.0f;
        float end = 0.0f;
    };

    // The points are copies: they may lie in a segment that the append moves.
    void Append(Ogre::Vector3 p0, Ogre::Vector3 p1, Ogre::Vector3 p2, Ogre::Vector3 p3);
    size_t SegmentIndexAt(float distance) const;
    Ogre::Vector3 PointOf(size_t segment, float distance);

    std::vector<Segment> m_Segments;
};
}

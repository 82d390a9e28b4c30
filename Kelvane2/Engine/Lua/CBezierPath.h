#pragma once

#include <CSpline.h>

#include <OgreVector.h>

#include <vector>

// One cubic piece of a Bezier path with its span on the path's distance scale.
struct BezierSegment
{
    float StartLength;
    float EndLength;
    Ogre::Vector3 P0, P1, P2, P3;
};

// A smooth curve through a list of control points: overlapping cubic Bezier
// segments, each new point bending the curve from the middle of the previous
// segment on, sampled into a Catmull-Rom spline that gives positions by
// distance. The curve starts at the first point and ends at the last; the
// others pull it. Samples are rebuilt lazily after points were added.
class CBezierPath
{
public:
    CBezierPath();

    void AddPoint(const Ogre::Vector3& point);
    // Samples the segments into the spline.
    void BuildPolyline();
    // Writes the point at a distance along the sampled curve to out and takes
    // the direction there; false, out and direction unchanged, for a distance
    // outside [0, length).
    bool GetPositionAtDistance(float distance, Ogre::Vector3& out);
    // Empties the points, segments and samples (the total length stays until
    // the next segment is made).
    void Clear();

    // (1-t)^3 P0 + 3t(1-t)^2 P1 + 3t^2(1-t) P2 + t^3 P3, in double precision.
    static Ogre::Vector3 EvaluateSegment(const Ogre::Vector3& p0, const Ogre::Vector3& p1, const Ogre::Vector3& p2,
                                         const Ogre::Vector3& p3, float t);
    // The length of a segment measured over its length-step chords.
    float ComputeSegmentLength(const Ogre::Vector3& p0, const Ogre::Vector3& p1, const Ogre::Vector3& p2,
                               const Ogre::Vector3& p3) const;

    // The length of the sampled curve (0 before sampling).
    float GetSampledLength() const;
    float GetTotalLength() const { return m_TotalLength; }
    bool IsSampled() const { return m_Sampled; }
    const std::vector<Ogre::Vector3>& GetControlPoints() const { return m_ControlPoints; }
    const std::vector<BezierSegment>& GetSegments() const { return m_Segments; }
    const CSpline& GetSpline() const { return m_Spline; }
    const Ogre::Vector3& GetDirection() const { return m_Direction; }

private:
    static constexpr int kSplineSteps = 10;

    std::vector<Ogre::Vector3> m_ControlPoints;
    std::vector<BezierSegment> m_Segments;
    float m_TotalLength = 0.0f;
    int m_LengthSteps = 20;
    CSpline m_Spline;
    bool m_Sampled = false;
    int m_SamplesPerSegment = 3;
    Ogre::Vector3 m_Direction = Ogre::Vector3::ZERO;
};

#include "Lotavane/Fish/CFishPath.h"

#include <algorithm>

namespace Lotavane3D
{
void CFishPath::Start(const Ogre::Vector3& p0)
{
    m_Segments.clear();
    const Ogre::Vector3 toCentre = Ogre::Vector3(-p0.x, -p0.y, 0.0f).normalisedCopy();
    const Ogre::Vector3 p1 = p0 + toCentre;
    Append(p0, p0, p1, p1 + toCentre);
}

void CFishPath::AddPoint(const Ogre::Vector3& q)
{
    const Segment& last = m_Segments.back();
    Append(last.points[1], last.points[2], last.points[3], q);
}

void CFishPath::Append(Ogre::Vector3 p0, Ogre::Vector3 p1, Ogre::Vector3 p2, Ogre::Vector3 p3)
{
    const float start = Length();
    Segment& segment = m_Segments.emplace_back();
    segment.points[0] = p0;
    segment.points[1] = p1;
    segment.points[2] = p2;
    segment.points[3] = p3;
    segment.spline.SetControlPoints(p0, p1, p2, p3);
    segment.spline.ComputeLength();
    segment.start = start;
    segment.end = start + segment.spline.GetLength();
}

TFishPose CFishPath::GetEnd() const
{
    TFishPose end;
    if (m_Segments.empty())
        return end;
    const Segment& last = m_Segments.back();
    end.position = last.points[3];
    end.direction = (last.points[3] - last.points[2]).normalisedCopy();
    return end;
}

size_t CFishPath::SegmentIndexAt(float distance) const
{
    // The segments lie end to end: the last one starting at or before the
    // distance holds it, unless the distance lies past the end.
    const auto after = std::upper_bound(m_Segments.begin(), m_Segments.end(), distance,
                                        [](float d, const Segment& s) { return d < s.start; });
    if (after == m_Segments.begin())
        return 0;
    const size_t index = static_cast<size_t>(after - m_Segments.begin()) - 1;
    return distance <= m_Segments[index].end ? index : 0;
}

Ogre::Vector3 CFishPath::PointOf(size_t index, float distance)
{
    Segment& segment = m_Segments[index];
    const float length = segment.end - segment.start;
    const float fraction = length > 0.0f ? (distance - segment.start) / length : 0.0f;
    return segment.spline.GetPointAtDistance(fraction);
}

TFishPose CFishPath::GetPointAt(float distance)
{
    TFishPose pose;
    if (m_Segments.empty())
        return pose;
    pose.position = PointOf(SegmentIndexAt(distance), distance);
    const Ogre::Vector3 ahead = PointOf(SegmentIndexAt(distance + 0.1f), distance + 0.1f);
    pose.direction = (ahead - pose.position).normalisedCopy();
    return pose;
}

Ogre::Vector3 CFishPath::GetPositionAt(float distance)
{
    return m_Segments.empty() ? TFishPose().position : PointOf(SegmentIndexAt(distance), distance);
}

void CFishPath::GetSampleDistances(std::vector<float>& distances) const
{
    distances.clear();
    if (m_Segments.empty())
        return;
    for (size_t i = SegmentIndexAt(0.0f); i < m_Segments.size(); ++i)
        distances.push_back(m_Segments[i].start);
    distances.push_back(Length() - 0.2f);
}

float CFishPath::SegmentStartAt(float distance) const
{
    return m_Segments.empty() ? 0.0f : m_Segments[SegmentIndexAt(distance)].start;
}
}

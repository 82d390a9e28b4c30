#include "CSpline.h"

CSpline::CSpline(int subdivisions)
    : m_Subdivisions(subdivisions)
{
}

void CSpline::AddPoint(const Ogre::Vector3& point, bool closed)
{
    m_Segments.clear();
    if (m_Keys.empty())
        m_Keys.push_back({0.0f, point});
    else
        m_Keys.pop_back();

    const Key& last = m_Keys.back();
    const Key added = {last.value + last.point.distance(point), point};
    m_Keys.push_back(added);
    m_Keys.push_back(added);

    if (closed)
    {
        const size_t count = m_Keys.size();
        m_Keys.front().point = m_Keys[count - 3].point;
        m_Keys.back().point = m_Keys[2].point;
    }
}

CSplineSegment& CSpline::SegmentEndingAt(int k)
{
    // Measuring a segment costs some thirty curve evaluations; walkers ask
    // for many points a frame, so each segment is measured once.
    if (m_Segments.empty())
    {
        m_Segments.reserve(m_Keys.size() - 3);
        for (size_t end = 2; end + 2 <= m_Keys.size(); ++end)
        {
            CSplineSegment& segment = m_Segments.emplace_back(m_Subdivisions);
            segment.SetControlPoints(m_Keys[end - 2].point, m_Keys[end - 1].point, m_Keys[end].point,
                                     m_Keys[end + 1].point);
            segment.ComputeLength();
        }
    }
    return m_Segments[static_cast<size_t>(k - 2)];
}

bool CSpline::GetPoint(float distance, Ogre::Vector3& out)
{
    // Signed, so that a path without keys finds no interval.
    const int keyCount = static_cast<int>(m_Keys.size());
    for (int k = 2; k <= keyCount - 2; ++k)
    {
        const float start = m_Keys[k - 1].value;
        const float end = m_Keys[k].value;
        if (!(start <= distance && distance < end))
            continue;
        CSplineSegment& segment = SegmentEndingAt(k);
        out = segment.GetPointAtDistance((distance - start) / (end - start));
        m_TravelDirection = segment.GetDirection();
        return true;
    }
    return false;
}

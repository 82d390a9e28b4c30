#include "CSpline.h"

CSpline::CSpline(int subdivisions)
    : CSplineSegment(subdivisions)
{
}

void CSpline::AddPoint(const Ogre::Vector3& point, bool closed)
{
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
        SetControlPoints(m_Keys[k - 2].point, m_Keys[k - 1].point, m_Keys[k].point, m_Keys[k + 1].point);
        ComputeLength();
        out = GetPointAtDistance((distance - start) / (end - start));
        m_TravelDirection = CSplineSegment::GetDirection();
        return true;
    }
    return false;
}

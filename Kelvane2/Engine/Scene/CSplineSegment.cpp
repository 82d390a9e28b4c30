#include "CSplineSegment.h"

#include "SplineInterpolation.h"

namespace
{
// The length samples run up to a bound just above 1, so that the last one,
// reached in float steps, is the segment's end.
const float kLengthSampleStart = 0.1f;
const float kLengthSampleStep = 0.05f;
const float kLengthSampleBound = 1.0f + 1.0f / (1 << 20);
const float kDirectionLookBack = 0.01f;
}

CSplineSegment::CSplineSegment(int subdivisions)
    : m_Subdivisions(subdivisions)
{
}

void CSplineSegment::SetControlPoints(const Ogre::Vector3& p0, const Ogre::Vector3& p1, const Ogre::Vector3& p2,
                                      const Ogre::Vector3& p3)
{
    m_P0 = p0;
    m_P1 = p1;
    m_P2 = p2;
    m_P3 = p3;
}

Ogre::Vector3 CSplineSegment::PointAt(double t) const
{
    Ogre::Vector3 point;
    CatmullRomInterpolate(point, m_P0, m_P1, m_P2, m_P3, t);
    return point;
}

void CSplineSegment::ComputeLength()
{
    m_Length = 0.0f;
    Ogre::Vector3 previous = m_P1;
    for (float a = kLengthSampleStart; a < kLengthSampleBound; a += kLengthSampleStep)
    {
        const Ogre::Vector3 point = PointAt(a);
        m_Length += previous.distance(point);
        previous = point;
    }

    m_Distances.clear();
    previous = m_P1;
    float covered = 0.0f;
    for (int i = 0; i <= m_Subdivisions; ++i)
    {
        const Ogre::Vector3 point = PointAt(static_cast<float>(i) / static_cast<float>(m_Subdivisions));
        covered += previous.distance(point);
        previous = point;
        if (i == m_Subdivisions)
            m_Distances.push_back(1.0f);
        else
            m_Distances.push_back(m_Length > 0.0f ? covered / m_Length : 0.0f);
    }
}

const Ogre::Vector3& CSplineSegment::GetPointAtDistance(float fraction)
{
    if (m_Subdivisions <= 0)
        return m_P2;
    for (int i = 1; i <= m_Subdivisions && static_cast<size_t>(i) < m_Distances.size(); ++i)
    {
        if (fraction > m_Distances[i])
            continue;
        const float covered = m_Distances[i - 1];
        const float step = m_Distances[i] - covered;
        const float within = step > 0.0f ? (fraction - covered) / step : 0.0f;
        const float u = (within + static_cast<float>(i - 1)) / static_cast<float>(m_Subdivisions);
        m_Point = PointAt(u);
        m_Direction = (m_Point - PointAt(u - kDirectionLookBack)).normalisedCopy();
        return m_Point;
    }
    return m_P2;
}

#include "CBezierPath.h"

namespace
{
Ogre::Vector3 Midpoint(const Ogre::Vector3& a, const Ogre::Vector3& b)
{
    return (a + b) * 0.5f;
}
}

CBezierPath::CBezierPath()
    : m_Spline(kSplineSteps)
{
}

void CBezierPath::AddPoint(const Ogre::Vector3& point)
{
    m_Sampled = false;
    m_ControlPoints.push_back(point);
    const size_t count = m_ControlPoints.size();
    if (count < 4)
        return;
    if (count == 4)
    {
        const Ogre::Vector3* q = m_ControlPoints.data();
        m_Segments.push_back({0.0f, ComputeSegmentLength(q[0], q[1], q[2], q[3]), q[0], q[1], q[2], q[3]});
    }
    else
    {
        // The new segment starts at the middle of the last one (split at t = 1/2)
        // and heads through its end toward the new point.
        const BezierSegment last = m_Segments.back();
        const Ogre::Vector3 m01 = Midpoint(last.P0, last.P1);
        const Ogre::Vector3 m12 = Midpoint(last.P1, last.P2);
        const Ogre::Vector3 m23 = Midpoint(last.P2, last.P3);
        const Ogre::Vector3 m012 = Midpoint(m01, m12);
        const Ogre::Vector3 m123 = Midpoint(m12, m23);
        const Ogre::Vector3 middle = Midpoint(m012, m123);
        const float start = last.StartLength + (last.EndLength - last.StartLength) / 2.0f;
        m_Segments.push_back(
            {start, start + ComputeSegmentLength(middle, m123, last.P3, point), middle, m123, last.P3, point});
    }
    m_TotalLength = m_Segments.back().EndLength;
}

Ogre::Vector3 CBezierPath::EvaluateSegment(const Ogre::Vector3& p0, const Ogre::Vector3& p1, const Ogre::Vector3& p2,
                                           const Ogre::Vector3& p3, float t)
{
    const double u = t;
    const double v = 1.0 - u;
    const double w0 = v * v * v;
    const double w1 = 3.0 * u * v * v;
    const double w2 = 3.0 * u * u * v;
    const double w3 = u * u * u;
    return Ogre::Vector3(static_cast<float>(w0 * p0.x + w1 * p1.x + w2 * p2.x + w3 * p3.x),
                         static_cast<float>(w0 * p0.y + w1 * p1.y + w2 * p2.y + w3 * p3.y),
                         static_cast<float>(w0 * p0.z + w1 * p1.z + w2 * p2.z + w3 * p3.z));
}

float CBezierPath::ComputeSegmentLength(const Ogre::Vector3& p0, const Ogre::Vector3& p1, const Ogre::Vector3& p2,
                                        const Ogre::Vector3& p3) const
{
    const float step = 1.0f / static_cast<float>(m_LengthSteps);
    float length = 0.0f;
    Ogre::Vector3 previous = p0;
    for (float t = step; t < 1.0f; t += step)
    {
        const Ogre::Vector3 point = EvaluateSegment(p0, p1, p2, p3, t);
        length += previous.distance(point);
        previous = point;
    }
    return length + previous.distance(p3);
}

void CBezierPath::BuildPolyline()
{
    m_Spline = CSpline(kSplineSteps);
    const float total = m_TotalLength;
    if (total > 0.0f && !m_Segments.empty())
    {
        const float step = total / static_cast<float>(m_Segments.size() * m_SamplesPerSegment);
        Ogre::Vector3 sample = Ogre::Vector3::ZERO;
        for (float s = 0.0f; s < total; s += step)
        {
            // Where segments overlap, the later one holds.
            for (auto segment = m_Segments.rbegin(); segment != m_Segments.rend(); ++segment)
            {
                if (!(segment->StartLength <= s && s <= segment->EndLength))
                    continue;
                const float span = segment->EndLength - segment->StartLength;
                const float t = span > 0.0f ? (s - segment->StartLength) / span : 0.0f;
                sample = EvaluateSegment(segment->P0, segment->P1, segment->P2, segment->P3, t);
                m_Direction = EvaluateSegment(segment->P0, segment->P1, segment->P2, segment->P3, t + 0.01f) - sample;
                m_Direction.normalise();
                break;
            }
            m_Spline.AddPoint(sample, false);
        }
    }
    if (!m_ControlPoints.empty())
        m_Spline.AddPoint(m_ControlPoints.back(), false);
    m_Sampled = true;
}

bool CBezierPath::GetPositionAtDistance(float distance, Ogre::Vector3& out)
{
    if (!m_Sampled)
        BuildPolyline();
    Ogre::Vector3 point;
    if (!m_Spline.GetPoint(distance, point))
        return false;
    out = point;
    m_Direction = m_Spline.GetDirection();
    return true;
}

void CBezierPath::Clear()
{
    m_ControlPoints.clear();
    m_Segments.clear();
    m_Spline = CSpline(kSplineSteps);
    m_Sampled = false;
}

float CBezierPath::GetSampledLength() const
{
    const std::vector<CSpline::Key>& keys = m_Spline.GetKeys();
    return keys.empty() ? 0.0f : keys.back().value;
}

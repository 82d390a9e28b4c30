#include "CPath.h"

#include "CUnitSurface.h"

#include <EngineLog.h>
#include <util.h>

#include <OgreQuaternion.h>

#include <cmath>

namespace
{
// A route of this many surface nodes or more becomes a curve.
constexpr size_t kCurveNodeCount = 6;
// Points a round path sets between its ends.
constexpr int kRoundPathSteps = 10;
}

float CPath::GetLength()
{
    switch (m_Kind)
    {
    case Bezier:
        if (!m_Bezier.IsSampled())
            m_Bezier.BuildPolyline();
        return m_Bezier.GetSampledLength();
    case Polyline:
        return m_Polyline.empty() ? 0.0f : m_Polyline.back().Length;
    case Line:
        return m_LineStart.distance(m_LineEnd);
    case Arc:
        return m_ArcSweep * m_ArcRadius;
    case None:
        break;
    }
    return 0.0f;
}

bool CPath::GetPositionAtDistance(float& distance, Ogre::Vector3& out)
{
    if (m_Kind != None && m_Loop)
    {
        const float length = GetLength();
        // A loop without length stays at its start.
        if (distance > length)
            distance = length > 0.0f ? std::fmod(distance, length) : 0.0f;
    }
    switch (m_Kind)
    {
    case Bezier:
        return BezierPositionAt(distance, out);
    case Polyline:
        return PolylinePositionAt(distance, out);
    case Line:
        return LinePositionAt(distance, out);
    case Arc:
        return ArcPositionAt(distance, out);
    case None:
        break;
    }
    return false;
}

bool CPath::BezierPositionAt(float distance, Ogre::Vector3& out)
{
    if (!m_Bezier.IsSampled())
        m_Bezier.BuildPolyline();
    const float length = m_Bezier.GetSampledLength();
    const bool inside = !(distance > length);
    // At the end the spline places nothing and the last position stays.
    m_Bezier.GetPositionAtDistance(inside ? distance : length, m_Position);
    out = m_Position;
    m_Direction = m_Bezier.GetDirection();
    return inside;
}

bool CPath::PolylinePositionAt(float distance, Ogre::Vector3& out)
{
    if (m_Polyline.empty())
        return false;
    const size_t last = m_Polyline.size() - 1;
    if (distance > m_Polyline[last].Length)
    {
        m_Position = m_Polyline[last].Point;
        if (last > 0)
            m_Direction = (m_Polyline[last].Point - m_Polyline[last - 1].Point).normalisedCopy();
        out = m_Position;
        return false;
    }
    for (size_t i = 1; i <= last; ++i)
    {
        const PolylinePoint& from = m_Polyline[i - 1];
        const PolylinePoint& to = m_Polyline[i];
        if (!(distance < to.Length))
            continue;
        const float span = to.Length - from.Length;
        const float w = span > 0.0f ? (distance - from.Length) / span : 0.0f;
        m_Position = from.Point * (1.0f - w) + to.Point * w;
        m_Direction = (to.Point - from.Point).normalisedCopy();
        out = m_Position;
        return true;
    }
    return false;
}

bool CPath::LinePositionAt(float distance, Ogre::Vector3& out)
{
    if (m_LineStart == m_LineEnd)
    {
        m_Position = m_LineStart;
        out = m_Position;
        return false;
    }
    const Ogre::Vector3 direction = (m_LineEnd - m_LineStart).normalisedCopy();
    const float length = m_LineStart.distance(m_LineEnd);
    const bool inside = distance < length;
    m_Position = m_LineStart + direction * (inside ? distance : length);
    if (inside)
        FollowSurface(m_Position, m_Position.x, m_Position.y);
    else
        FollowSurface(m_Position, m_LineEnd.x, m_LineEnd.y);
    out = m_Position;
    return inside;
}

bool CPath::ArcPositionAt(float distance, Ogre::Vector3& out)
{
    const float angle = distance / m_ArcRadius;
    if (!(angle < m_ArcSweep))
        return false;
    const bool clockwise = m_ArcSide == kArcClockwise;
    const float theta = clockwise ? m_ArcStartAngle - angle : m_ArcStartAngle + angle;
    out.x = m_ArcCentre.x + m_ArcRadius * std::cos(theta);
    out.y = m_ArcCentre.y + m_ArcRadius * std::sin(theta);
    if (!FollowSurface(out, out.x, out.y))
        return false;
    m_Position = out;
    // The tangent in the direction of travel.
    const Ogre::Vector3 axis = clockwise ? Ogre::Vector3::UNIT_Z : Ogre::Vector3::NEGATIVE_UNIT_Z;
    m_Direction = (m_Position - m_ArcCentre).crossProduct(axis).normalisedCopy();
    return true;
}

bool CPath::FollowSurface(Ogre::Vector3& point, float x, float y) const
{
    if (!m_FollowSurface || !m_Surface)
        return true;
    return m_Surface->PlaceOnSurface(point, x, y);
}

bool CPath::BuildPath(const Ogre::Vector3& start, const Ogre::Vector3& destination)
{
    m_Loop = false;
    NetNode* target = m_Surface ? m_Surface->GetNodeNear(destination.x, destination.y) : nullptr;
    if (!target)
        return false;
    m_Kind = None;
    if (!m_Surface->IsValid())
        return false;
    m_NodeList.clear();
    if (!m_Surface->FindPath(start, target, m_NodeList, m_Smooth))
        return false;

    const Ogre::Vector3 end(destination.x, destination.y, target->Position.z);
    const size_t count = m_NodeList.size();
    if (count >= kCurveNodeCount)
    {
        // The curve leaves the first and the last node to the start and the end.
        m_Bezier.Clear();
        m_Bezier.AddPoint(start);
        for (size_t i = 1; i + 1 < count; ++i)
            m_Bezier.AddPoint(m_NodeList[i]->Position);
        m_Bezier.AddPoint(end);
        m_Kind = Bezier;
        return true;
    }
    m_Kind = Polyline;
    m_Polyline.clear();
    AppendPolylinePoint(start);
    for (const NetNode* node : m_NodeList)
        AppendPolylinePoint(node->Position);
    // The last stretch is measured on the ground.
    const float groundDistance = Ogre::Vector2(destination.x - target->Position.x, destination.y - target->Position.y).length();
    m_Polyline.push_back({m_Polyline.back().Length + groundDistance, end});
    return true;
}

bool CPath::BuildLine(const Ogre::Vector3& start, const Ogre::Vector3& end)
{
    m_Loop = false;
    m_LineStart = start;
    m_LineEnd = end;
    m_Kind = Line;
    if (start != end)
        m_Direction = (end - start).normalisedCopy();
    return true;
}

bool CPath::BuildRoundPath(const Ogre::Vector3& start, const Ogre::Vector3& centre, const Ogre::Vector3& end)
{
    m_Loop = false;
    m_Kind = Bezier;
    m_Bezier.Clear();

    Ogre::Vector3 fromCentre = start - centre;
    Ogre::Vector3 toEnd = end - centre;
    const float startRadius = fromCentre.normalise();
    const float endRadius = toEnd.normalise();
    const float angle = std::atan2(fromCentre.crossProduct(toEnd).length(), fromCentre.dotProduct(toEnd));
    const float step = angle / static_cast<float>(kRoundPathSteps);
    // Turn the shorter way from the start toward the end in the ground plane.
    const Ogre::Vector3 side = toEnd.crossProduct(Ogre::Vector3::UNIT_Z);
    const bool positive = std::atan2(side.crossProduct(fromCentre).length(), side.dotProduct(fromCentre)) < 1.5707964f;

    m_Bezier.AddPoint(start);
    for (int i = 1; i < kRoundPathSteps; ++i)
    {
        const float blend = static_cast<float>(i) / static_cast<float>(kRoundPathSteps);
        const Ogre::Quaternion turn(Ogre::Radian((positive ? 1.0f : -1.0f) * static_cast<float>(i) * step),
                                    Ogre::Vector3::UNIT_Z);
        const float radius = (1.0f - blend) * startRadius + blend * endRadius;
        m_Bezier.AddPoint(centre + (turn * fromCentre) * radius);
    }
    m_Bezier.AddPoint(end);
    return true;
}

bool CPath::BuildCustomPath(const std::vector<Ogre::Vector3>& points)
{
    return BuildCustom(points, true, "BuildCustomPath");
}

bool CPath::BuildCustomPathPolyline(const std::vector<Ogre::Vector3>& points)
{
    return BuildCustom(points, false, "BuildCustomPathPolyline");
}

void CPath::Clear()
{
    m_Loop = false;
    m_Kind = None;
    m_NodeList.clear();
    m_Polyline.clear();
    m_Bezier.Clear();
}

bool CPath::BuildCustom(const std::vector<Ogre::Vector3>& points, bool allowBezier, const char* function)
{
    Clear();
    if (points.size() < 2)
    {
        LogEngineMessage(FormatString("Error at function CPath::%s not enough points, must be at least 2.", function));
        return false;
    }
    if (allowBezier && points.size() > 3)
    {
        for (const Ogre::Vector3& point : points)
            m_Bezier.AddPoint(point);
        m_Kind = Bezier;
        return true;
    }
    for (const Ogre::Vector3& point : points)
        AppendPolylinePoint(point);
    m_Kind = Polyline;
    return true;
}

void CPath::AppendPolylinePoint(const Ogre::Vector3& point)
{
    const float length = m_Polyline.empty() ? 0.0f : m_Polyline.back().Length + m_Polyline.back().Point.distance(point);
    m_Polyline.push_back({length, point});
}

void CPath::SetArc(const Ogre::Vector3& centre, const Ogre::Vector3& start, float startAngle, float radius, float sweep,
                   int side)
{
    m_ArcCentre = centre;
    m_LineStart = start;
    m_ArcStartAngle = startAngle;
    m_ArcRadius = radius;
    m_ArcSweep = sweep;
    m_ArcSide = side;
    m_Loop = false;
    m_Kind = Arc;
}

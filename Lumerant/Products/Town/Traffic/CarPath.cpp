#include "Town/Traffic/CarPath.h"

#include "Town/Traffic/CarPathSegment.h"
#include "Town/Traffic/Crosswalk.h"

#include <OgreSceneNode.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Town3D
{
namespace
{
constexpr float kCarPathEpsilon = 1.1920929e-7f;
constexpr float kCrossingTolerance = 1.0000001f;

bool Within(float value) { return value >= 0.0f && value <= kCrossingTolerance; }
}

CarPath::CarPath() = default;

bool CarPath::Init(const std::vector<CarPathSegment*>& segments)
{
    m_routeSegments = segments;
    m_spline = CSpline(10);
    m_segmentStarts.clear();
    float start = 0.0f;
    for (CarPathSegment* segment : segments)
    {
        // A spline of fewer than two points has no length yet.
        if (m_spline.GetKeys().size() >= 4)
            start = GetLength();
        m_segmentStarts.push_back(start);
        for (Ogre::SceneNode* node : segment->pointNodes)
            m_spline.AddPoint(node->_getDerivedPosition(), false);
    }
    return m_spline.GetPoint(0.0f, m_startPoint);
}

float CarPath::GetLength() const
{
    const std::vector<CSpline::Key>& keys = m_spline.GetKeys();
    return keys.empty() ? 0.0f : keys.back().value;
}

Ogre::Vector3 CarPath::GetPoint(float distance, Ogre::Vector3* tangent)
{
    Ogre::Vector3 point = Ogre::Vector3::ZERO;
    const bool found = m_spline.GetPoint(distance, point);
    if (tangent)
        *tangent = found ? m_spline.GetDirection() : Ogre::Vector3::ZERO;
    return point;
}

size_t CarPath::GetSegmentIndexAt(float distance) const
{
    size_t index = 0;
    for (size_t i = 0; i < m_segmentStarts.size() && m_segmentStarts[i] <= distance; ++i)
        index = i;
    return m_routeSegments.empty() ? 0 : std::min(index, m_routeSegments.size() - 1);
}

CarPathSegment* CarPath::GetSegmentAt(float distance) const
{
    return m_routeSegments.empty() ? nullptr : m_routeSegments[GetSegmentIndexAt(distance)];
}

void CarPath::RemoveCar(Car* car)
{
    const auto found = std::find_if(m_routeCars.begin(), m_routeCars.end(),
                                    [car](const std::shared_ptr<Car>& held) { return held.get() == car; });
    if (found != m_routeCars.end())
        m_routeCars.erase(found);
    if (m_routeCars.empty() && !m_routeSegments.empty())
        m_routeSegments.back()->isFree = true;
}

void CarPath::FindCrossings(const std::vector<std::shared_ptr<Crosswalk>>& crosswalks)
{
    const std::vector<CSpline::Key>& keys = m_spline.GetKeys();
    // Keys 1 .. size - 2 are the real points.
    for (size_t k = 1; k + 2 < keys.size(); ++k)
    {
        const Ogre::Vector3& a = keys[k].point;
        const Ogre::Vector3& b = keys[k + 1].point;
        for (const std::shared_ptr<Crosswalk>& crosswalk : crosswalks)
        {
            float nearest = std::numeric_limits<float>::max();
            bool found = false;
            for (const Crosswalk::CrossingEntry& entry : crosswalk->m_entries)
            {
                const Ogre::Vector3 p = entry.inNode->_getDerivedPosition();
                const Ogre::Vector3 q = entry.outNode->_getDerivedPosition();
                const float den = (b.y - a.y) * (q.x - p.x) - (q.y - p.y) * (b.x - a.x);
                if (std::fabs(den) <= kCarPathEpsilon)
                    continue;
                const float t = ((p.y - a.y) * (q.x - p.x) - (q.y - p.y) * (p.x - a.x)) / den;
                const float u = ((p.y - a.y) * (b.x - a.x) - (b.y - a.y) * (p.x - a.x)) / den;
                if (Within(t) && Within(u))
                {
                    found = true;
                    nearest = std::min(nearest, t);
                }
            }
            if (!found)
                continue;
            const bool listed = std::any_of(m_crossings.begin(), m_crossings.end(),
                                            [&crosswalk](const Crossing& c) { return c.crosswalk == crosswalk; });
            if (!listed)
                m_crossings.push_back({crosswalk, keys[k].value + (keys[k + 1].value - keys[k].value) * nearest});
            break;
        }
    }
}
}

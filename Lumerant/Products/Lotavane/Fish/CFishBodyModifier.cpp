#include "Lotavane/Fish/CFishBodyModifier.h"

#include <EngineLog.h>

#include <OgreMath.h>
#include <OgreNode.h>

#include <algorithm>
#include <cmath>

namespace Lotavane3D
{
namespace
{
Ogre::Vector2 Flat(const Ogre::Vector3& v)
{
    Ogre::Vector2 flat(v.x, v.y);
    if (flat.length() > 0.0f)
        flat.normalise();
    return flat;
}
}

void CFishBodyModifier::AddSegment(Ogre::Node* bone, float distance)
{
    m_Index[bone] = m_Segments.size();
    m_Segments.push_back({bone, distance, 0.0f, bone->getOrientation()});
}

void CFishBodyModifier::Update(float dt)
{
    if (!functor)
        return;
    const size_t n = m_Segments.size();
    const float k = waveNumber, a = amplitude;
    // Each bone's point is read once: its neighbours' bends use it too.
    m_Points.resize(n);
    for (size_t i = 0; i < n; ++i)
        m_Points[i] = functor->GetPoint(m_Segments[i].distance);
    const Ogre::Vector3 headBack = n > 0 ? -functor->GetDirection(m_Segments.front().distance) : Ogre::Vector3::ZERO;
    const Ogre::Vector3 tailBack = n > 1 ? -functor->GetDirection(m_Segments.back().distance) : headBack;
    float pathSum = 0.0f;
    for (size_t i = 0; i < n; ++i)
    {
        Segment& segment = m_Segments[i];
        const Ogre::Vector3& p = m_Points[i];
        const Ogre::Vector2 b = Flat(i > 0 ? p - m_Points[i - 1] : headBack);
        const Ogre::Vector2 e = Flat(i + 1 < n ? m_Points[i + 1] - p : tailBack);
        const float turn = std::atan2(std::clamp(e.y * b.x - e.x * b.y, -1.0f, 1.0f),
                                      std::clamp(e.x * b.x + e.y * b.y, -1.0f, 1.0f));
        const float front = std::min((static_cast<float>(i) + 1.0f) * 0.1f, 1.0f);
        const float speed = std::min(swimSpeed * 0.005f, 1.0f);
        segment.angle = -turn * (speed * front + 1.0f - front);
        pathSum += segment.angle;

        wavePhase = std::fmod(dt * waveSpeed + wavePhase, Ogre::Math::TWO_PI);
        const float u = k * segment.distance - wavePhase;
        const float s = std::sin(u) * a;
        Ogre::Vector2 g(1.0f, 0.0f), h(0.0f, 0.0f);
        if (i > 0)
        {
            const float before = k * m_Segments[i - 1].distance - wavePhase;
            g = Ogre::Vector2(u - before, s - std::sin(before) * a);
        }
        if (i + 1 < n)
        {
            const float after = k * m_Segments[i + 1].distance - wavePhase;
            h = Ogre::Vector2(after - u, std::sin(after) * a - s);
        }
        const float r = std::asin(std::clamp(h.y * g.x - h.x * g.y, -1.0f, 1.0f));
        segment.angle -= r * ((static_cast<float>(i) + 1.0f) / segmentScale) *
                         ((1.0f - front * front) * attenuation + front * front);
    }
    attenuation = std::max(1.0f - std::fabs(pathSum) * 0.795774698f, 0.0f);
}

void CFishBodyModifier::Modify(Ogre::Node* node)
{
    if (!functor)
        return;
    const auto found = m_Index.find(node);
    if (found == m_Index.end())
    {
        LogEngineMessage("Lotavane3D::CFishBodyModifier::Modify: Cannot find segment for object " + node->getName());
        return;
    }
    const Segment& segment = m_Segments[found->second];
    node->setOrientation(Ogre::Quaternion(Ogre::Radian(segment.angle), Ogre::Vector3::NEGATIVE_UNIT_Y) *
                         segment.initialOrientation);
}
}

#include "TheChronelle/Leaves/CLeafDrift.h"

#include <PerlinNoise.h>
#include <Rand15.h>

#include <OgreEntity.h>
#include <OgreSceneNode.h>

namespace TheChronelle3D
{
namespace
{
constexpr double Turn = 6.283185307179586;
// Progress per second of frame time at speed 1.
constexpr float ProgressRate = 0.1f;

float Draw(float low, float high)
{
    return low + (high - low) * static_cast<float>(Rand15()) / 32767.0f;
}

// Uniform in [-range, range].
float Spread(float range)
{
    return range * (2.0f * static_cast<float>(Rand15()) / 32767.0f) - range;
}

Ogre::Quaternion Turned(float angle, const Ogre::Vector3& axis)
{
    return Ogre::Quaternion(Ogre::Radian(angle), axis);
}
}

CLeafDrift::CLeafDrift(Ogre::SceneNode* startNode, Ogre::SceneNode* endNode)
    : m_StartPoint(startNode->_getDerivedPosition())
    , m_EndPoint(endNode->_getDerivedPosition())
{
    m_Clock.Advance();
}

void CLeafDrift::AddLeaf(Ogre::Entity* leaf, Ogre::Entity* shadow)
{
    m_Leaves.Add(leaf);
    m_Carriers.push_back(leaf->getParentSceneNode()->getParentSceneNode());
    m_Shadows.push_back(shadow);
}

void CLeafDrift::SetPositionNoise(float scale, float frequency, float seed, const Ogre::Vector3& amplitude,
                                  bool useDistanceFactor)
{
    m_PositionNoise = {scale, frequency, seed, amplitude, useDistanceFactor};
}

Ogre::Entity* CLeafDrift::LeafInFlight() const
{
    return m_InFlight < 0 ? nullptr : m_Leaves.m_Items[m_InFlight];
}

void CLeafDrift::SetVisible(bool visible)
{
    for (Ogre::Entity* leaf : m_Leaves.m_Items)
        leaf->setVisible(visible);
    for (Ogre::Entity* shadow : m_Shadows)
    {
        if (shadow)
            shadow->setVisible(visible);
    }
}

void CLeafDrift::Launch()
{
    m_InFlight = m_Leaves.NextIndex();
    m_Progress = 0.0f;
    m_StartOffset = Ogre::Vector3(Spread(startOffsetRange.x), Spread(startOffsetRange.y), 0.0f);
    m_EndOffset = Ogre::Vector3(Spread(endOffsetRange.x), Spread(endOffsetRange.y), 0.0f);
}

void CLeafDrift::Land()
{
    m_InFlight = -1;
    m_Clock.Advance();
    nextLaunchTime = m_Clock.elapsed + Draw(minInterval, maxInterval);
    speed = Draw(minSpeed, maxSpeed);
}

void CLeafDrift::Update(float frameTime, float tiltX, float tiltY, float waterHeight)
{
    if (m_InFlight < 0)
    {
        m_Clock.Advance();
        if (m_Clock.elapsed > nextLaunchTime)
            Launch();
    }
    if (m_InFlight < 0)
        return;
    if (m_Progress > 1.0f)
    {
        Land();
        return;
    }
    m_Progress += frameTime * speed * ProgressRate;
    const Ogre::Vector3 pathPoint =
        (m_StartPoint + m_StartOffset) * (1.0f - m_Progress) + (m_EndPoint + m_EndOffset) * m_Progress;
    m_Carriers[m_InFlight]->setPosition(pathPoint);

    m_Clock.Advance();
    const double t = m_Clock.elapsed;
    const double p = t * m_PositionNoise.frequency + m_PositionNoise.seed;
    const Ogre::Vector3 offset(static_cast<float>(PerlinNoise(100, 0, p)) * m_PositionNoise.amplitude.x,
                               static_cast<float>(PerlinNoise(0, 100, p)) * m_PositionNoise.amplitude.y,
                               waterHeight * m_PositionNoise.amplitude.z);
    const double q = t * angleNoise.frequency + angleNoise.seed;
    const auto spin = static_cast<float>(PerlinNoise(0, 0, q) * Turn * angleNoise.amplitude.z);
    const Ogre::Quaternion rotation = Turned(spin, Ogre::Vector3::UNIT_Z) *
                                      Turned(tiltX * angleNoise.amplitude.x, Ogre::Vector3::UNIT_X) *
                                      Turned(tiltY * angleNoise.amplitude.y, Ogre::Vector3::UNIT_Y);

    Ogre::SceneNode* leafNode = m_Leaves.m_Items[m_InFlight]->getParentSceneNode();
    leafNode->setPosition(leafNode->getInitialPosition() + offset);
    leafNode->setOrientation(rotation * leafNode->getInitialOrientation());
    if (Ogre::Entity* shadow = m_Shadows[m_InFlight])
    {
        Ogre::SceneNode* shadowNode = shadow->getParentSceneNode();
        shadowNode->setPosition(shadowNode->getInitialPosition() + offset);
        shadowNode->setOrientation(rotation * shadowNode->getInitialOrientation());
    }
}
}

#include "Marivelle/Units/Unit.h"

#include "Marivelle/Units/CFishBodyModifier.h"

#include <PerlinNoise.h>
#include <RandomGenerators.h>

#include <OgreBone.h>
#include <OgreSceneNode.h>

namespace Marivelle3D
{
namespace
{
// A move shorter than this keeps the heading as the direction swum.
constexpr float kStandingStill = 0.01f;
// The spacing of the swim a new unit's path starts with: its 2000 points reach
// far behind the longest body.
constexpr float kStartSpacing = 1.0f;
}

void Unit::UpdateMouth(float dt)
{
    m_Jaw.Update(dt);
    CountMouthTimes(dt);
    if (m_JawBone)
    {
        m_JawBone->setOrientation(m_JawRest);
        m_JawBone->roll(Ogre::Degree(-m_Jaw.Value));
    }
}

void Unit::CountMouthTimes(float dt)
{
    if (m_OpenMouthTimeLeft > 0.0f)
    {
        m_OpenMouthTimeLeft -= dt;
        if (m_OpenMouthTimeLeft <= 0.0f)
        {
            m_OpenMouthTimeLeft = 0.0f;
            m_ClosedMouthTimeLeft = RandomFloat(m_ClosedMouthTimeMin, m_ClosedMouthTimeMax);
            SetMouthOpen(false);
        }
    }
    else if (m_ClosedMouthTimeLeft > 0.0f)
    {
        m_ClosedMouthTimeLeft -= dt;
        if (m_ClosedMouthTimeLeft <= 0.0f)
        {
            m_ClosedMouthTimeLeft = 0.0f;
            m_OpenMouthTimeLeft = RandomFloat(m_OpenMouthTimeMin, m_OpenMouthTimeMax);
            SetMouthOpen(true);
        }
    }
}

void Unit::SetMouthOpen(bool open)
{
    m_Jaw.SetTarget(open ? RandomFloat(m_JawMinAngle, m_JawMaxAngle) : 0.0f);
}

void Unit::UpdateNode()
{
    Ogre::Vector3 placed = m_Position;
    placed.z += static_cast<float>(PerlinNoise(placed.x * m_PlaneNoiseScale, placed.y * m_PlaneNoiseScale, 0.0)) *
                m_PlaneNoiseStrength.z;
    // The first placement starts the path as a straight swim along the heading
    // that led here, so that neither the body nor the recorded direction
    // reaches back to the origin.
    if (!m_Placed)
    {
        m_Placed = true;
        m_Path.Start(placed, m_Heading.normalisedCopy(), kStartSpacing);
        m_LastPlacedPosition = placed;
    }
    else
    {
        m_Path.PushFront(placed);
    }

    Ogre::Vector3 moved = placed - m_LastPlacedPosition;
    if (moved.length() < kStandingStill)
        moved = m_Heading;
    m_LastPlacedPosition = placed;
    m_RecentDirections.push_back(moved.normalisedCopy());
    while (m_RecentDirections.size() > static_cast<size_t>(m_NumPrevDirectionPoints))
        m_RecentDirections.pop_front();
    Ogre::Vector3 along = Ogre::Vector3::ZERO;
    for (const Ogre::Vector3& direction : m_RecentDirections)
        along += direction;
    along.normalise();

    m_Node->setPosition(m_ForceZeroPosition ? Ogre::Vector3::ZERO : placed);
    m_Node->setScale(m_Scale, m_Scale, m_Scale);
    // The model looks along its −y axis, its back up +z.
    const Ogre::Vector3 right = along.crossProduct(Ogre::Vector3::UNIT_Z).normalisedCopy();
    const Ogre::Vector3 up = along.crossProduct(right).normalisedCopy();
    m_RotationNode->setOrientation(Ogre::Quaternion(-right, -along, -up));
}

void Unit::Animate(float animTime)
{
    for (NoisyBone* part : {&m_LeftFin, &m_RightFin, &m_DorsalFin, &m_Head01, &m_Head02})
    {
        if (!part->bone)
            continue;
        part->bone->setOrientation(part->rest);
        part->noise.Modify(part->bone);
    }
    if (!m_BodyModifier)
        return;
    m_BodyModifier->m_AnimationTime = animTime;
    for (const BodySegment& segment : m_BodySegments)
        m_BodyModifier->Modify(segment.second);
}
}

#include "Marivelle/Units/Unit.h"

#include "Marivelle/Units/CFishBodyModifier.h"
#include "Marivelle/Units/UnitManager.h"

#include <IObstacle.h>
#include <RandomGenerators.h>

#include <OgreSceneNode.h>

#include <algorithm>

namespace Marivelle3D
{
namespace
{
// Open bounds: a point on a face of the box is outside.
bool StrictlyInside(const Ogre::Vector3& point, const Ogre::Vector3& centre, const Ogre::Vector3& size)
{
    for (int k = 0; k < 3; ++k)
    {
        if (!(point[k] > centre[k] - size[k] / 2.0f && point[k] < centre[k] + size[k] / 2.0f))
            return false;
    }
    return true;
}
}

void Unit::Update(float dt, float animTime, Ogre::Camera* /*camera*/)
{
    for (NoisyBone* part : {&m_LeftFin, &m_RightFin, &m_DorsalFin, &m_Head01, &m_Head02})
        part->noise.m_Time += dt;

    const float speedFactor = (m_SpeedFactorMax - m_SpeedFactorMin) * m_SpeedPhases.Ratio(m_Speed) + m_SpeedFactorMin;
    const Ogre::Vector3 towardCentre =
        (m_Manager->GetCenterOfMass() - m_Position).normalisedCopy() * (dt * speedFactor * m_CenterOfMassFactor);
    Steer(towardCentre);
    m_Corrections["CenterOfMassCorrection"] = towardCentre;
    m_Corrections["FlockSpeedCorrection"] = Ogre::Vector3::ZERO;
    m_Corrections["CollisionCorrection"] = GetCollisionCorrection(dt);
    m_Corrections["CollisionOnLevelCorrection"] = GetCollisionOnLevelCorrection(dt);
    m_Corrections["AreaDimensionsCorrection"] = GetAreaDimensionsCorrection(dt);
    m_Corrections["FlockDirectionFactor"] = GetFlockDirectionCorrection(dt);
    m_Corrections["ObstaclesCorrection"] = GetObstaclesCorrection(dt);

    m_Heading.z *= m_ZAxizMovementFactor;
    m_Heading.normalise();
    UpdateMouth(dt);
    UpdateSpeed(dt);

    m_Position.x += m_Speed * m_Heading.x * dt;
    m_Position.y += m_Speed * m_Heading.y * dt;
    m_Position.z = static_cast<float>(m_Level * m_LevelHeight) + m_BaseHeight;

    if (m_BodyModifier)
    {
        m_BodyModifier->m_AnimationSpeed = m_AnimationSpeedFactor.current * m_AnimationSpeed;
        m_BodyModifier->m_PositionFactor = m_PositionFactor;
        m_BodyModifier->m_SinFactor = m_SinFactor;
        m_BodyModifier->m_Attenuation = m_Attenuation;
    }
    UpdateNode();
    if (animTime != 0.0f)
    {
        m_Node->_update(false, false);
        Animate(animTime);
    }
}

void Unit::Steer(const Ogre::Vector3& correction)
{
    m_Heading = (m_Heading + correction).normalisedCopy();
}

Ogre::Vector3 Unit::SeparationCorrection(float dt, float radius, float factor, bool sameLevel)
{
    Ogre::Vector3 away = Ogre::Vector3::ZERO;
    for (const std::unique_ptr<Unit>& neighbour : m_Manager->GetUnits())
    {
        if (neighbour.get() == this || (sameLevel && neighbour->m_Level != m_Level))
            continue;
        const Ogre::Vector3 offset = neighbour->m_Position - m_Position;
        const float distance = offset.length();
        // A neighbour on this very spot gives no direction to leave by.
        if (distance > 0.0f && distance <= radius)
            away += offset / (distance * distance);
    }
    if (away.isZeroLength())
        return Ogre::Vector3::ZERO;
    const Ogre::Vector3 correction = -away.normalisedCopy() * (dt * factor);
    Steer(correction);
    return correction;
}

Ogre::Vector3 Unit::GetCollisionCorrection(float dt)
{
    return SeparationCorrection(dt, m_Scale * m_CollisionCheckRadius, m_CollisionFactor, false);
}

Ogre::Vector3 Unit::GetCollisionOnLevelCorrection(float dt)
{
    return SeparationCorrection(dt, m_CollisionOnLevelCheckRadius, m_CollisionOnLevelFactor, true);
}

Ogre::Vector3 Unit::GetAreaDimensionsCorrection(float dt)
{
    const Ogre::Vector3& centre = m_Manager->GetAreaPosition();
    if (StrictlyInside(m_Position, centre, m_Manager->GetAreaDimension()))
        return Ogre::Vector3::ZERO;
    const Ogre::Vector3 correction = (centre - m_Position).normalisedCopy() * (dt * m_AreaDimensionsFactor);
    Steer(correction);
    return correction;
}

Ogre::Vector3 Unit::GetFlockDirectionCorrection(float dt)
{
    Ogre::Vector3 headings = Ogre::Vector3::ZERO;
    for (const std::unique_ptr<Unit>& neighbour : m_Manager->GetUnits())
    {
        if (neighbour.get() != this && neighbour->m_Position.distance(m_Position) <= m_FlockDirectionCheckRadius)
            headings += neighbour->m_Heading;
    }
    if (headings.isZeroLength())
        return Ogre::Vector3::ZERO;
    const Ogre::Vector3 correction = headings.normalisedCopy() * (dt * m_FlockDirectionFactor);
    Steer(correction);
    return correction;
}

Ogre::Vector3 Unit::GetObstaclesCorrection(float dt)
{
    Ogre::Vector3 sum = Ogre::Vector3::ZERO;
    int contributed = 0;
    for (const std::shared_ptr<IObstacle>& obstacle : m_Manager->GetObstacles())
    {
        const float weight = obstacle->GetWeight();
        if (obstacle->GetDistance(m_Position) > m_ObstacleCheckDistance * m_Scale)
            continue;
        Ogre::Vector3 avoid;
        obstacle->GetAvoidDirection(avoid, m_Position, m_Heading);
        const Ogre::Vector3 correction = avoid.normalisedCopy() * (dt * m_ObstacleCorrectionFactor * weight);
        Steer(correction);
        sum += correction;
        ++contributed;
    }
    return contributed > 0 ? sum / static_cast<float>(contributed) : Ogre::Vector3::ZERO;
}

void Unit::UpdateSpeed(float dt)
{
    m_AnimationSpeedFactor.Update(dt);
    const auto easeToward = [this](float value) {
        if (m_AnimationSpeedFactor.current == m_AnimationSpeedFactor.target && m_AnimationSpeedFactor.target != value)
            m_AnimationSpeedFactor.MoveTo(value);
    };
    switch (m_SpeedPhases.Advance(dt, m_Speed))
    {
    case SpeedPhases::Phase::Accelerating:
        easeToward(m_AnimationSpeedAccelFactor);
        break;
    case SpeedPhases::Phase::Decelerating:
        easeToward(1.0f);
        break;
    case SpeedPhases::Phase::Steady:
        break;
    }
    m_NormalisedSpeed = m_SpeedPhases.Ratio(m_Speed);

    // The head moves most at low speed and is still from the speed that
    // factor of the range above the minimum.
    const float headRange = (m_SpeedPhases.maxSpeed - m_SpeedPhases.minSpeed) * m_HeadNoiseSpeedFactor;
    const float stillness = headRange > 0.0f ? std::clamp((m_Speed - m_SpeedPhases.minSpeed) / headRange, 0.0f, 1.0f)
                                             : (m_Speed > m_SpeedPhases.minSpeed ? 1.0f : 0.0f);
    SetNoiseStrength(m_Head01.noise, m_Head01Strength * (1.0f - stillness));
    SetNoiseStrength(m_Head02.noise, m_Head02Strength * (1.0f - stillness));
}
}

#include "Boid.h"

#include "BoidArea.h"
#include "GeometryHelpers.h"
#include "IObstacle.h"
#include "PerlinNoise.h"

#include <RandomGenerators.h>

#include <OgreAnimationState.h>
#include <OgreEntity.h>
#include <OgreMath.h>
#include <OgreSceneNode.h>

namespace
{
constexpr float kEpsilon = 1.1920929e-7f;

Ogre::Vector3 RandomVector()
{
    const float x = RandomFloat(-1.0f, 1.0f);
    const float y = RandomFloat(-1.0f, 1.0f);
    const float z = RandomFloat(-1.0f, 1.0f);
    return Ogre::Vector3(x, y, z);
}

// Turns the heading toward pull by weight x dt.
void Pull(Ogre::Vector3& direction, const Ogre::Vector3& pull, float weight, float dt)
{
    direction += pull.normalisedCopy() * weight * dt;
    direction.normalise();
}
}

Boid::Boid(Ogre::Entity* entity, Ogre::SceneNode* node, const BoidArea& area)
    : m_Position(RandomVector())
    , m_Direction(RandomVector().normalisedCopy())
    , m_PreviousDirection(m_Direction)
    , m_Entity(entity)
    , m_Node(node)
    , m_Area(area)
{
    m_Clock.elapsed = RandomFloat(0.0f, 1000.0f);
}

Boid::~Boid() = default;

void Boid::Update(float dt)
{
    m_SteeringCountdown -= dt;
    if (m_SteeringCountdown >= 0.0f)
    {
        Move();
        return;
    }
    m_SteeringCountdown = 0.0f;
    Steer(dt);

    m_Position += m_Direction * m_Speed * dt;
    Move();
    if (m_AnimationState)
        m_AnimationState->addTime(dt * m_AnimationSpeed);
}

void Boid::Steer(float dt)
{
    Pull(m_Direction, m_Area.GetCenterOfMass() - m_Position, m_CenterOfMassWeight, dt);

    const auto& boids = m_Area.GetBoids();
    if (m_SeparationRadius > 0.0f)
    {
        Ogre::Vector3 away = Ogre::Vector3::ZERO;
        for (const auto& other : boids)
        {
            if (other.get() == this)
                continue;
            const Ogre::Vector3 offset = other->m_Position - m_Position;
            const float distance = offset.length();
            if (distance <= m_SeparationRadius && distance > 0.0f)
                away += offset / (distance * distance);
        }
        if (away.length() > kEpsilon)
            Pull(m_Direction, -away, m_SeparationWeight, dt);
    }

    if (!m_Area.Contains(m_Position))
        Pull(m_Direction, m_Area.GetAreaCenter() - m_Position, m_AreaWeight, dt);

    if (m_AlignmentRadius > 0.0f)
    {
        Ogre::Vector3 heading = Ogre::Vector3::ZERO;
        for (const auto& other : boids)
        {
            if (other.get() != this && other->m_Position.distance(m_Position) <= m_AlignmentRadius)
                heading += other->m_Direction;
        }
        if (heading.length() > kEpsilon)
            Pull(m_Direction, heading, m_AlignmentWeight, dt);
    }

    for (const auto& obstacle : m_Area.GetObstacles())
    {
        const float distance = obstacle->GetDistance(m_Position);
        if (distance <= m_ObstacleDistance)
        {
            Ogre::Vector3 avoid;
            obstacle->GetAvoidDirection(avoid, m_Position, m_Direction);
            Pull(m_Direction, avoid, m_ObstacleWeight, dt);
        }
        if (distance <= m_ObstacleDistance * 0.33333334f)
            Pull(m_Direction, m_Position - obstacle->GetPosition(), m_ObstacleWeight, dt);
    }

    m_Direction.z *= m_VerticalDamping;
    m_Direction.normalise();
}

void Boid::Move()
{
    const float turn = SignedAngleBetween(m_Direction, m_PreviousDirection, true);
    m_PreviousDirection = m_Direction;
    const float maxBank = Ogre::Math::DegreesToRadians(m_MaxBankAngle);
    m_BankAngle = Ogre::Math::Clamp(turn * m_BankStrength, -maxBank, maxBank) * 0.03f + m_BankAngle * 0.97f;

    Ogre::Vector3 position = m_Position;
    if (m_Wobble)
    {
        m_Clock.Advance();
        const float t = m_Clock.elapsed;
        for (int k = 0; k < 3; ++k)
        {
            const double s = t * m_WobbleFrequency[k];
            position[k] += static_cast<float>(PerlinNoise(s, s, s)) * m_WobbleAmplitude[k];
        }
    }

    const Ogre::Vector3 right = m_Direction.crossProduct(Ogre::Vector3::UNIT_Z).normalisedCopy();
    const Ogre::Vector3 up = right.crossProduct(m_Direction).normalisedCopy();
    Ogre::Quaternion orientation(right, m_Direction, up);
    if (m_BankAngle != 0.0f && m_BankStrength > 0.0f)
        orientation = orientation * Ogre::Quaternion(Ogre::Radian(m_BankAngle), Ogre::Vector3::UNIT_Y);

    m_Node->setPosition(position);
    m_Node->setOrientation(orientation);
    m_Node->setScale(m_Scale, m_Scale, m_Scale);
}

void Boid::StartRandomAnimation()
{
    Ogre::AnimationStateSet* states = m_Entity->getAllAnimationStates();
    if (!states)
        return;
    const auto& all = states->getAnimationStates();
    if (all.empty())
        return;
    m_AnimationState = all.begin()->second;
    m_AnimationState->setLoop(true);
    m_AnimationState->setEnabled(true);
    m_AnimationState->setTimePosition(RandomFloat(0.0f, 1.0f) * m_AnimationState->getLength());
}

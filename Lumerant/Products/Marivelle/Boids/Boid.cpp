#include "Marivelle/Boids/Boid.h"

#include "Marivelle/Boids/BoidArea.h"

#include <CTuningControlListener.h>
#include <DebugLines.h>
#include <IObstacle.h>
#include <PerlinNoise.h>
#include <RandomGenerators.h>
#include <TextureText.h>

#include <OgreAnimationState.h>
#include <OgreSceneNode.h>

#include <algorithm>
#include <cmath>

namespace Marivelle3D
{
namespace
{
const Ogre::Vector4 kNoParameters = Ogre::Vector4::ZERO;
constexpr float kCloseShare = 0.33333334f;

// The components drawn last to first, as the school's generator sequence has them.
Ogre::Vector3 RandomVector()
{
    const float z = RandomFloat(-1.0f, 1.0f);
    const float y = RandomFloat(-1.0f, 1.0f);
    const float x = RandomFloat(-1.0f, 1.0f);
    return {x, y, z};
}

void Normalise(Ogre::Vector3& v)
{
    if (v.length() > 0.0f)
        v.normalise();
}

Ogre::Vector3 Normalised(Ogre::Vector3 v)
{
    Normalise(v);
    return v;
}
}

Boid::Boid(Ogre::Entity* entity, Ogre::SceneNode* node, BoidArea* area)
    : position(RandomVector())
    , heading(Normalised(RandomVector()))
    , m_Entity(entity)
    , m_Node(node)
    , m_Area(area)
{
    wobbleClock.Restart(RandomFloat(0.0f, 1000.0f));
}

Boid::~Boid() = default;

void Boid::Update(float dt)
{
    thinkCountdown -= dt;
    if (thinkCountdown >= 0.0f)
    {
        UpdateNode();
        return;
    }
    thinkCountdown = 0.0f;

    Ogre::Vector3 toGoal = m_Area->goal - position;
    Normalise(toGoal);
    Steer(toGoal * centerOfMassFactor * dt);
    ApplySeparation(dt);
    ApplyStayInArea(dt);
    ApplyAlignment(dt);
    ApplyObstacleAvoidance(dt);
    heading.z *= verticalDamping;
    Normalise(heading);
    ApplyPace(dt);
    position += heading * speed * dt;
    UpdateNode();
    if (animationState)
        animationState->addTime(dt * animationSpeed);
}

void Boid::Steer(const Ogre::Vector3& steer)
{
    heading += steer;
    Normalise(heading);
}

void Boid::ApplySeparation(float dt)
{
    if (separationRadius <= 0.0f)
        return;
    Ogre::Vector3 sum = Ogre::Vector3::ZERO;
    for (const auto& other : m_Area->GetBoids())
    {
        if (other.get() == this)
            continue;
        const Ogre::Vector3 difference = other->position - position;
        const float distance = difference.length();
        // A neighbour on the very same spot gives no direction to leave it by.
        if (distance > separationRadius || distance <= 0.0f)
            continue;
        sum += difference / distance * (1.0f / distance);
    }
    const float length = sum.length();
    if (!(length > 0.0f))
        return;
    Steer(-(sum / length) * separationFactor * dt);
}

bool Boid::IsInsideArea() const
{
    const Ogre::Vector3 half = m_Area->dimensions * 0.5f;
    for (int axis = 0; axis < 3; ++axis)
    {
        if (!(m_Area->position[axis] - half[axis] < position[axis] &&
              position[axis] < m_Area->position[axis] + half[axis]))
            return false;
    }
    return true;
}

void Boid::ApplyStayInArea(float dt)
{
    if (IsInsideArea())
        return;
    Steer(Normalised(m_Area->position - position) * areaFactor * dt);
}

void Boid::ApplyAlignment(float dt)
{
    if (alignmentRadius <= 0.0f)
        return;
    Ogre::Vector3 sum = Ogre::Vector3::ZERO;
    for (const auto& other : m_Area->GetBoids())
    {
        if (other.get() != this && (other->position - position).length() <= alignmentRadius)
            sum += other->heading;
    }
    const float length = sum.length();
    if (!(length > 0.0f))
        return;
    Steer(sum / length * alignmentFactor * dt);
}

void Boid::ApplyObstacleAvoidance(float dt)
{
    for (const auto& obstacle : m_Area->obstacles)
    {
        const float strength = obstacle->GetWeight();
        const float push = obstacleFactor * strength * dt;
        auto pushAway = [&](const Ogre::Vector3& away) {
            Steer({away.x * push, away.y * push, away.z * push * obstacleVerticalFactor});
        };
        if (obstacle->GetDistance(position) <= obstacleCheckDistance)
        {
            Ogre::Vector3 away;
            obstacle->GetAvoidDirection(away, position, heading);
            pushAway(Normalised(away));
        }
        if (obstacle->GetDistance(position) <= kCloseShare * obstacleCheckDistance)
            pushAway(Normalised(position - obstacle->GetPosition()));
    }
}

void Boid::ApplyPace(float dt)
{
    if (flockSpeedFactor > 0.0f)
        speed += (m_Area->flockSpeed - speed) * std::min(flockSpeedFactor * dt, 1.0f);
    if (varyingSpeed)
        speedPhases.Advance(dt, speed);
}

void Boid::UpdateNode()
{
    Ogre::Vector3 drawn = position;
    if (wobble)
    {
        wobbleClock.Advance();
        const double time = wobbleClock.elapsed;
        Ogre::Vector3 offset;
        for (int axis = 0; axis < 3; ++axis)
        {
            const double t = time * wobbleFrequency[axis];
            offset[axis] = static_cast<float>(PerlinNoise(t, t, t)) * wobbleStrength[axis];
        }
        drawn += offset / scale;
    }

    const Ogre::Vector3 back = -heading;
    const Ogre::Vector3 side = Normalised(back.crossProduct(Ogre::Vector3::UNIT_Z));
    const Ogre::Vector3 up = Normalised(side.crossProduct(back));
    const Ogre::Quaternion orientation = baseOrientation * Ogre::Quaternion(side, back, up);
    if (!hidden && m_Node)
    {
        m_Node->setPosition(drawn);
        m_Node->setOrientation(orientation);
    }
    m_Transform.makeTransform(drawn, Ogre::Vector3(scale), orientation);
}

void Boid::LoadParameters(TuningControl*, const std::string&)
{
}

void Boid::RenderDebugInfo(CTuningControlListener& listener, const std::string& prefix, DebugLines* lines,
                           TextureText* text)
{
    const bool names = listener.GetParameter(prefix + ".Debug.Boid.RenderName", 0.0f) > 0.0f;
    const bool collisions = listener.GetParameter(prefix + ".Debug.Boid.CollisionInfo", 0.0f) > 0.0f;
    if (names && !hidden && text && m_Node)
        text->AddTextAtPosition(position, m_Node->getName(), 1.0f);
    if (collisions && lines)
        lines->AddSphere(position, scale * separationRadius, Ogre::ColourValue::White);
}

const Ogre::Vector4& Boid::GetBendParameters() const
{
    return kNoParameters;
}

const Ogre::Vector4& Boid::GetAnimationParameters() const
{
    return kNoParameters;
}

const Ogre::Matrix4& Boid::GetTransform() const
{
    return m_Transform;
}
}

#include "CUnit.h"

#include "CUnitSurface.h"
#include "UnitGeometry.h"

#include <EngineLog.h>

namespace
{
bool DiffersOnGround(const Ogre::Vector3& a, const Ogre::Vector3& b, float tolerance)
{
    return std::fabs(a.x - b.x) > tolerance || std::fabs(a.y - b.y) > tolerance;
}
}

bool CUnit::WaitsThisFrame()
{
    if (m_WaitUntil == 0.0f)
        return false;
    if (AdvanceClock() < m_WaitUntil)
        return true;
    m_WaitUntil = 0.0f;
    return false;
}

void CUnit::TakeDestination(const Ogre::Vector3& target)
{
    m_Destination = target;
    m_DestinationNode = m_Surface ? m_Surface->GetNodeNear(target.x, target.y) : nullptr;
    m_OnPosition = false;
}

void CUnit::AdvanceOnPath(float step, const Ogre::Vector3& end)
{
    float distance = m_Distance + step;
    Ogre::Vector3 point = m_Position;
    if (m_Path.GetPositionAtDistance(distance, point))
    {
        m_Position = point;
        m_Direction = m_Path.GetDirection();
        m_Distance = distance;
        return;
    }
    m_Position = end;
    m_OnPosition = true;
    m_Distance = 0.0f;
}

void CUnit::ReactToCollisions(float keptDistance, const Ogre::Vector3& keptPosition,
                              const Ogre::Vector3& keptDirection, float step)
{
    if (!DetectCollisions() || PushLowerPriority(m_Colliders.front()))
        return;
    m_Distance = keptDistance;
    m_Position = keptPosition;
    m_Direction = keptDirection;
    ResolveCollision(step);
}

template <class Rebuild, class TimerEnd>
void CUnit::StepResolve(float step, bool handleCollisions, Rebuild rebuild, TimerEnd timerEnd)
{
    const float keptDistance = m_Distance;
    const Ogre::Vector3 keptPosition = m_Position;
    const Ogre::Vector3 keptDirection = m_Direction;
    float distance = m_Distance + step;
    Ogre::Vector3 point = m_Position;
    if (m_Path.GetPositionAtDistance(distance, point))
    {
        m_Position = point;
        m_Direction = m_Path.GetDirection();
        m_Distance = distance;
    }
    else
    {
        // The arc is walked: back onto the way to the goal.
        if (!rebuild())
        {
            m_State = Moving;
            m_OnPosition = false;
        }
        m_Distance = 0.0f;
        m_ResolveTimer = 0.0f;
    }
    if (!handleCollisions)
        return;
    ReactToCollisions(keptDistance, keptPosition, keptDirection, step);
    m_ResolveTimer -= FrameTime();
    if (m_ResolveTimer <= 0.0f)
    {
        timerEnd(rebuild());
        m_State = Moving;
        m_Distance = 0.0f;
        m_ResolveTimer = 0.0f;
    }
}

void CUnit::StepFollowPath(const Ogre::Vector3& target)
{
    UpdateSpeed();
    if (WaitsThisFrame())
        return;
    const bool alternative = UnitAltCollisionMode;
    if (alternative)
        m_CollisionFactor = 1.0f;
    else
        UpdateCongestion();
    m_Near = false;
    m_NearUnits.clear();
    const float previousZ = m_Position.z;

    if (DiffersOnGround(target, m_Destination, kEpsilon))
    {
        TakeDestination(target);
        if (!m_Path.BuildPath(m_Position, m_Destination))
        {
            if (m_OutputDebugInfo)
                m_DebugStrings.push_back("___Debug_Error: Failed to build path");
            m_OnPosition = true;
            m_Destination = kUnsetVector;
            return;
        }
        m_Distance = 0.0f;
        m_State = Moving;
        ApplyTransform(previousZ);
        return;
    }

    const float step = FrameTime() * m_Speed;
    const auto rebuild = [this] { return m_Path.BuildPath(m_Position, m_Destination); };
    if (m_State == Moving)
    {
        const float keptDistance = m_Distance;
        const Ogre::Vector3 keptPosition = m_Position;
        const Ogre::Vector3 keptDirection = m_Direction;
        AdvanceOnPath(step, m_Destination);
        if (!alternative)
        {
            ReactToCollisions(keptDistance, keptPosition, keptDirection, step);
            if (CUnit* other = FindUnitToAvoid())
            {
                m_State = Avoid;
                if (m_Index > other->m_Index)
                    other->m_ResolveSide = ChooseResolveSide(other);
                m_AvoidEndTime = AdvanceClock() + 3.0f;
            }
        }
    }
    else if (m_State == Resolve)
    {
        StepResolve(step, !alternative, rebuild, [this](bool built) {
            // Built: the next call plans afresh from where the unit stands.
            if (built)
                m_Destination = kUnsetVector;
        });
    }
    else if (m_State == Avoid)
    {
        if (FindUnitToAvoid())
        {
            const float turn = FrameTime() * m_RotationSpeed * (m_ResolveSide == 1 ? 1.0f : -1.0f);
            m_Direction = Ogre::Quaternion(Ogre::Radian(turn), Ogre::Vector3::UNIT_Z) * m_Direction;
        }
        const float keptDistance = m_Distance;
        const Ogre::Vector3 keptPosition = m_Position;
        const Ogre::Vector3 keptDirection = m_Direction;
        float distance = m_Distance + step;
        Ogre::Vector3 onPath = m_Position;
        m_Path.GetPositionAtDistance(distance, onPath);
        m_Distance = distance;
        m_Direction.normalise();
        m_Position += m_Direction * step;
        if (m_Position.distance(onPath) > 3.0f * m_Radius)
        {
            m_Destination = kUnsetVector;
            m_State = Moving;
            m_Distance = 0.0f;
            m_AvoidEndTime = 0.0f;
        }
        ReactToCollisions(keptDistance, keptPosition, keptDirection, step);
        if (AdvanceClock() > m_AvoidEndTime)
        {
            m_Destination = kUnsetVector;
            m_AvoidEndTime = 0.0f;
            m_Distance = 0.0f;
            m_State = Moving;
        }
    }
    ApplyTransform(previousZ);
}

void CUnit::StepMoveTo(const Ogre::Vector3& target)
{
    if (m_Position.x == target.x && m_Position.y == target.y)
    {
        m_OnPosition = true;
        return;
    }
    UpdateSpeed();
    if (m_State == Avoid)
        m_State = Moving;
    if (WaitsThisFrame())
        return;
    const float previousZ = m_Position.z;
    const float step = FrameTime() * m_Speed;
    if (DiffersOnGround(target, m_Destination, 0.0f))
    {
        TakeDestination(target);
        m_Path.BuildLine(m_Position, m_Destination);
        m_Distance = 0.0f;
        m_State = Moving;
    }
    else if (m_State == Moving)
    {
        const float keptDistance = m_Distance;
        const Ogre::Vector3 keptPosition = m_Position;
        const Ogre::Vector3 keptDirection = m_Direction;
        AdvanceOnPath(step, m_Destination);
        ReactToCollisions(keptDistance, keptPosition, keptDirection, step);
    }
    else if (m_State == Resolve)
    {
        StepResolve(step, true, [this] { return m_Path.BuildLine(m_Position, m_Destination); },
                    [this](bool) { m_Destination = kUnsetVector; });
    }
    ApplyTransform(previousZ);
}

void CUnit::StepFollowRoundPath(const Ogre::Vector3& centre, const Ogre::Vector3& end)
{
    UpdateSpeed();
    if (m_State == Avoid)
        m_State = Moving;
    if (WaitsThisFrame())
        return;
    const float previousZ = m_Position.z;
    if (centre != m_RoundCentre || end != m_RoundEnd)
    {
        m_RoundCentre = centre;
        m_RoundEnd = end;
        m_OnPosition = false;
        if (!m_Path.BuildRoundPath(m_Position, centre, end))
        {
            m_RoundCentre = kUnsetVector;
            m_RoundEnd = kUnsetVector;
            return;
        }
        m_State = Moving;
        ApplyTransform(previousZ);
        return;
    }
    const float step = FrameTime() * m_Speed;
    if (m_State == Moving)
    {
        const float keptDistance = m_Distance;
        const Ogre::Vector3 keptPosition = m_Position;
        const Ogre::Vector3 keptDirection = m_Direction;
        AdvanceOnPath(step, end);
        ReactToCollisions(keptDistance, keptPosition, keptDirection, step);
    }
    else if (m_State == Resolve)
    {
        const auto rebuild = [this] {
            if (m_Path.BuildRoundPath(m_Position, m_RoundCentre, m_RoundEnd))
                return true;
            m_RoundCentre = kUnsetVector;
            m_RoundEnd = kUnsetVector;
            return false;
        };
        StepResolve(step, true, rebuild, [](bool) {});
    }
    ApplyTransform(previousZ);
}

void CUnit::StepMove()
{
    UpdateSpeed();
    m_State = Moving;
    const float previousZ = m_Position.z;
    float distance = m_Distance + FrameTime() * m_Speed;
    Ogre::Vector3 point = m_Position;
    if (m_Path.GetPositionAtDistance(distance, point))
    {
        m_Direction = m_Path.GetDirection();
        m_OnPosition = false;
    }
    else
    {
        m_OnPosition = true;
    }
    m_Position = point;
    m_Distance = distance;
    ApplyTransform(previousZ);
}

bool CUnit::BuildPathTo(const Ogre::Vector3& target)
{
    if (!DiffersOnGround(target, m_Destination, kEpsilon))
        return true;
    m_Destination = target;
    m_OnPosition = false;
    if (!m_Path.BuildPath(m_Position, m_Destination))
    {
        m_Destination = kUnsetVector;
        return false;
    }
    m_State = Moving;
    m_Distance = 0.0f;
    return true;
}

void CUnit::StartTurn()
{
    if (m_TurnStartDirection == kUnsetVector)
        m_TurnStartDirection = Ogre::Vector3(m_Direction.x, m_Direction.y, 0.0f).normalisedCopy();
}

bool CUnit::TurnToDirection()
{
    const float heading = HeadingOf(m_Direction, m_Heading == kUnsetFloat ? 0.0f : m_Heading);
    const bool complete = RotateTowardsProfiled(heading) == heading;
    if (complete)
        m_TurnStartDirection = kUnsetVector;
    WriteNode();
    return complete;
}

bool CUnit::TurnTowards(const Ogre::Vector3& target)
{
    if (target == m_Position)
        return true;
    StartTurn();
    m_Direction = Ogre::Vector3(target.x - m_Position.x, target.y - m_Position.y, 0.0f).normalisedCopy();
    return TurnToDirection();
}

bool CUnit::TurnAlongPath(const Ogre::Vector3& target)
{
    if (DiffersOnGround(target, m_Destination, 0.0f))
    {
        TakeDestination(target);
        if (!m_Path.BuildPath(m_Position, m_Destination))
        {
            m_Destination = kUnsetVector;
            return true;
        }
        m_State = Moving;
    }
    StartTurn();
    float distance = 1.0f;
    Ogre::Vector3 point = m_Position;
    if (m_Path.GetPositionAtDistance(distance, point))
    {
        const Ogre::Vector3& direction = m_Path.GetDirection();
        m_Direction = Ogre::Vector3(direction.x, direction.y, 0.0f).normalisedCopy();
    }
    return TurnToDirection();
}

void CUnit::TurnAtOnce(const Ogre::Vector3& target)
{
    if (target == m_Position)
        return;
    m_Direction = Ogre::Vector3(target.x - m_Position.x, target.y - m_Position.y, 0.0f).normalisedCopy();
    // Kept as the heading too, so that the next transform does not turn back.
    m_Heading = HeadingOf(m_Direction, m_Heading == kUnsetFloat ? 0.0f : m_Heading);
    WriteNode();
}

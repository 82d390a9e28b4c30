#include "CUnit.h"

#include "CUnitSurface.h"
#include "UnitGeometry.h"

#include <RandomGenerators.h>

#include <algorithm>

namespace
{
// Head-on: directions within 20 degrees of opposite, the other within 10
// degrees ahead (compared to float precision).
constexpr float kOppositeTolerance = 0.34906584f + 1e-6f;
constexpr float kAheadTolerance = 0.17453292f + 1e-6f;

Ogre::Vector3 Ground(const Ogre::Vector3& v)
{
    return Ogre::Vector3(v.x, v.y, 0.0f);
}
}

bool CUnit::DetectCollisions()
{
    m_Colliders.clear();
    for (CUnit* other : OtherUnits())
    {
        if (!other || other == this)
            continue;
        const float d = GroundDistance(m_Position, other->m_Position);
        if (d < 2.0f * m_Radius + 2.0f * other->m_Radius)
        {
            m_Near = true;
            m_NearUnits.insert(other);
        }
        if (d < m_Radius * m_CollisionFactor + other->m_Radius * other->m_CollisionFactor)
            m_Colliders.push_back(other);
    }
    if (!m_Colliders.empty())
    {
        m_CollisionDetected = true;
        return true;
    }
    if (m_Blocked)
    {
        m_Blocked = false;
        m_ResumePending = true;
    }
    m_CollisionDetected = false;
    return false;
}

bool CUnit::PushLowerPriority(CUnit* other)
{
    if (!m_PushLowerPriorityFromPath || m_Index < other->m_Index)
        return false;
    Ogre::Vector3 e = Ground(other->m_Position - m_Position);
    const float g = e.length();
    if (g > 0.0f)
        e /= g;
    const Ogre::Vector3 f = Ground(m_Direction).normalisedCopy();
    const float along = std::cos(AngleBetween(f, e)) * g;
    Ogre::Vector3 n(f.y, -f.x, 0.0f);
    if (AngleBetween(e, n) > kHalfPi)
        n = -n;
    const float sum = m_Radius + other->m_Radius;
    const float aside = std::sqrt(std::max(0.0f, 1.0201f * sum * sum - along * along));
    Ogre::Vector3 point = m_Position + f * along + n * aside;
    point.z = m_Position.z;
    if (other->m_GetPositionFromSurface && other->m_Surface)
        other->m_Surface->PlaceOnSurface(point, point.x, point.y);
    for (const CUnit* unit : OtherUnits())
    {
        if (unit && unit != other && GroundDistance(unit->m_Position, point) < other->m_Radius + unit->m_Radius)
            return false;
    }
    other->m_Position = point;
    other->m_WaitUntil = other->AdvanceClock() + 0.5f;
    other->m_State = Moving;
    other->m_Destination = kUnsetVector;
    other->m_Distance = 0.0f;
    other->m_ResolveTimer = 0.0f;
    other->ApplyTransform(point.z);
    return true;
}

void CUnit::ResolveCollision(float step)
{
    CUnit* other = m_Colliders.front();
    const int side = other->m_State != Moving ? other->m_ResolveSide : ChooseResolveSide(other);
    bool started = false;
    if (m_AllowPriorityWhileResolving && other->m_Index > m_Index)
    {
        // The other has the right of way: this unit stays and waits.
        started = TryResolveArc(other, 0.0f, side);
        m_WaitUntil = AdvanceClock() + 0.3f;
    }
    else
    {
        started = TryResolveArc(other, step, side);
    }
    m_State = Resolve;
    if (m_Blocked && started)
        m_ResumePending = true;
    m_Blocked = !started;
}

int CUnit::ChooseResolveSide(const CUnit* other)
{
    const Ogre::Vector3 right = m_Direction.crossProduct(Ogre::Vector3::UNIT_Z);
    m_ResolveSide = AngleBetween(right, other->m_Position - m_Position) > kHalfPi ? 2 : 1;
    return m_ResolveSide;
}

bool CUnit::TryResolveArc(CUnit* other, float step, int side)
{
    m_Distance = 0.0f;
    const Ogre::Vector3 toOther = other->m_Position - m_Position;
    const float m = AngleBetween(m_Direction, toOther);
    const float sweep = (0.8f + 0.4f * RandomFloat(0.0f, 1.0f)) * std::max(kPi - 2.0f * m, 0.5f);
    float startAngle = 0.0f;
    const float ground = GroundDistance(m_Position, other->m_Position);
    if (ground >= kEpsilon)
    {
        startAngle = std::asin(std::clamp((m_Position.y - other->m_Position.y) / ground, -1.0f, 1.0f));
        if (m_Position.x - other->m_Position.x < 0.0f)
            startAngle = kPi - startAngle;
    }
    const float radius = 1.01f * toOther.length();
    m_Path.SetArc(other->m_Position, m_Position, startAngle, radius, sweep, side);
    // A unit standing still times its detour as if it walked one unit a second:
    // a timer without end would keep it resolving for good.
    m_ResolveTimer = radius * sweep / (m_Speed > kEpsilon ? m_Speed : 1.0f) * 0.5f;

    const Ogre::Vector3 keptPosition = m_Position;
    const Ogre::Vector3 keptDirection = m_Direction;
    float distance = step;
    Ogre::Vector3 point = m_Position;
    if (m_Path.GetPositionAtDistance(distance, point) && !IsOccupied(point))
    {
        m_Position = point;
        m_Direction = m_Path.GetDirection();
        m_Distance = distance;
        return true;
    }
    m_Position = keptPosition;
    m_Direction = keptDirection;
    m_Distance = 0.0f;
    return false;
}

bool CUnit::IsOnCollisionCourse(const CUnit* other) const
{
    if (std::fabs(AngleBetween(m_Direction, other->m_Direction) - kPi) > kOppositeTolerance)
        return false;
    const Ogre::Vector3 toOther = other->m_Position - m_Position;
    if (AngleBetween(m_Direction, toOther.normalisedCopy()) > kAheadTolerance)
        return false;
    return toOther.length() <= 10.0f * m_Radius;
}

CUnit* CUnit::FindUnitToAvoid()
{
    if (!m_AllowAvoidingCollisions)
        return nullptr;
    CUnit* nearest = nullptr;
    float nearestDistance = 0.0f;
    for (CUnit* other : OtherUnits())
    {
        if (!other || other == this || !other->m_AllowAvoidingCollisions || !IsOnCollisionCourse(other))
            continue;
        const float distance = m_Position.distance(other->m_Position);
        if (!nearest || distance < nearestDistance)
        {
            nearest = other;
            nearestDistance = distance;
        }
    }
    return nearest;
}

void CUnit::UpdateCongestion()
{
    const float change = FrameTime() * 0.25f;
    m_CollisionFactor += m_Near || m_State == Resolve ? -change : change;
    if (m_CollisionFactor >= 0.1f)
        m_LowFactorTimer = 0.0f;
    else if (m_LowFactorTimer < kEpsilon)
        m_LowFactorTimer = AdvanceClock() + 1.0f;
    m_CollisionFactor = std::clamp(m_CollisionFactor, 0.0f, 1.0f);

    const float now = AdvanceClock();
    if (m_SlowDownTimer <= kEpsilon && m_LowFactorTimer >= kEpsilon && now > m_LowFactorTimer)
    {
        m_LowFactorTimer = 0.0f;
        if (std::any_of(m_NearUnits.begin(), m_NearUnits.end(), [](const CUnit* unit) { return unit->m_Slowed; }))
            return;
        SlowDown(0.5f + 0.25f * RandomFloat(0.0f, 1.0f));
        m_SlowDownTimer = now + 3.0f;
    }
    if (m_SlowDownTimer > kEpsilon && now > m_SlowDownTimer && !m_Near)
    {
        m_SlowDownTimer = 0.0f;
        m_CollisionFactor = 1.0f;
        EndSlowDown();
    }
}

bool CUnit::PredictCollision(CUnit* other, Ogre::Vector3* meetingPoint, bool useSavedSpeeds)
{
    const float reach = m_Radius + other->m_Radius;
    if (m_Position.distance(other->m_Position) > 20.0f * reach)
        return false;
    const auto speedOf = [useSavedSpeeds](const CUnit* unit) {
        return useSavedSpeeds && unit->m_Slowed ? unit->m_SpeedBeforeSlowing : unit->m_Speed;
    };
    float distance = m_Distance;
    float otherDistance = other->m_Distance;
    Ogre::Vector3 point = m_Position;
    Ogre::Vector3 otherPoint = other->m_Position;
    // 45 steps of a thirtieth of a second.
    for (int step = 0; step < 45; ++step)
    {
        if (!m_Path.GetPositionAtDistance(distance, point) ||
            !other->m_Path.GetPositionAtDistance(otherDistance, otherPoint))
            return false;
        if (point.squaredDistance(otherPoint) < reach * reach)
        {
            if (meetingPoint)
                *meetingPoint = (point + otherPoint) * 0.5f;
            return true;
        }
        distance += speedOf(this) / 30.0f;
        otherDistance += speedOf(other) / 30.0f;
    }
    return false;
}

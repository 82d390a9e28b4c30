#include "UnitManager.h"

#include "CUnit.h"
#include "CUnitSurface.h"
#include "SimpleCollision.h"

#include <CGlobalTimer.h>

#include <algorithm>
#include <cmath>

namespace
{
// Crossings between these angles slow one unit; nearer to parallel or
// opposite, one steps aside.
constexpr float kMinCrossingAngle = 0.34906584f;
constexpr float kMaxCrossingAngle = 2.6179938f;

bool InvolvesResolving(const SimpleCollision& collision)
{
    return collision.A->GetState() == CUnit::Resolve || collision.B->GetState() == CUnit::Resolve;
}

// The unit steps to the side where the surface is whole; false when neither is.
bool StepAside(CUnit* unit, const CUnitSurface* surface, bool lastResort)
{
    const Ogre::Vector3 side = unit->GetDirection().crossProduct(Ogre::Vector3::UNIT_Z).normalisedCopy();
    const bool rightFree = !surface || surface->IsCellComplete(unit->GetPosition() + side);
    if (rightFree)
    {
        unit->StartDetour(side);
        return true;
    }
    if (lastResort || surface->IsCellComplete(unit->GetPosition() - side))
    {
        unit->StartDetour(-side);
        return true;
    }
    return false;
}
}

float UnitManager::AdvanceClock()
{
    const CGlobalTimer* clock = CGlobalTimer::getSingletonPtr();
    if (!clock)
        return m_ClockTime;
    if (!m_ClockStarted)
    {
        m_ClockLastEngineTime = clock->total;
        m_ClockStarted = true;
    }
    m_ClockTime += static_cast<float>(clock->total - m_ClockLastEngineTime) * m_ClockSpeed;
    m_ClockLastEngineTime = clock->total;
    return m_ClockTime;
}

void UnitManager::UpdateCollisions()
{
    FindCollisions();
    // Settling can delete nothing, but works on a copy all the same: each
    // finished meeting leaves the list.
    const std::vector<std::shared_ptr<SimpleCollision>> collisions = m_Collisions;
    for (const std::shared_ptr<SimpleCollision>& collision : collisions)
    {
        if (ProcessCollision(*collision))
            m_Collisions.erase(std::find(m_Collisions.begin(), m_Collisions.end(), collision));
    }
}

void UnitManager::FindCollisions()
{
    for (size_t a = 0; a < m_Units.size(); ++a)
    {
        for (size_t b = a + 1; b < m_Units.size(); ++b)
        {
            CUnit* first = m_Units[a];
            CUnit* second = m_Units[b];
            const bool listed = std::any_of(m_Collisions.begin(), m_Collisions.end(),
                                            [first, second](const std::shared_ptr<SimpleCollision>& c) {
                                                return (c->A == first && c->B == second) ||
                                                       (c->A == second && c->B == first);
                                            });
            Ogre::Vector3 meetingPoint;
            if (listed || !first->PredictCollision(second, &meetingPoint, false))
                continue;
            auto collision = std::make_shared<SimpleCollision>();
            collision->A = first;
            collision->B = second;
            collision->MeetingPoint = meetingPoint;
            m_Collisions.push_back(collision);
        }
    }
}

bool UnitManager::ProcessCollision(SimpleCollision& collision)
{
    CUnit* a = collision.A;
    CUnit* b = collision.B;
    if (collision.CollisionState == SimpleCollision::New)
    {
        if (InvolvesResolving(collision))
        {
            // The one not resolving stands still until the way is clear.
            collision.CollisionState = SimpleCollision::Stopped;
            for (CUnit* unit : {a, b})
            {
                if (unit->GetState() != CUnit::Resolve && !unit->IsOnDetour())
                    unit->Stop();
            }
            return false;
        }
        const Ogre::Vector3 z = Ogre::Vector3::UNIT_Z;
        const Ogre::Vector3 nA = a->GetDirection().crossProduct(z).crossProduct(z).normalisedCopy();
        const Ogre::Vector3 nB = b->GetDirection().crossProduct(z).crossProduct(z).normalisedCopy();
        const float angle = std::acos(std::clamp(nA.dotProduct(nB), -1.0f, 1.0f));
        const float tA = collision.MeetingPoint.distance(a->GetPosition()) / a->GetSpeed();
        const float tB = collision.MeetingPoint.distance(b->GetPosition()) / b->GetSpeed();
        if (angle >= kMinCrossingAngle && angle <= kMaxCrossingAngle)
        {
            (tA >= tB ? a : b)->SlowDown(0.5f);
        }
        else
        {
            const bool aStepped = a->GetSpeed() >= b->GetSpeed() && StepAside(a, m_Surface, false);
            if (!aStepped)
                StepAside(b, m_Surface, true);
        }
        collision.CollisionState = SimpleCollision::Waiting;
        collision.StartTime = AdvanceClock();
        collision.Duration = std::max(tA, tB);
        return false;
    }
    if (collision.CollisionState == SimpleCollision::Stopped)
    {
        if (InvolvesResolving(collision))
            return false;
        if (a->PredictCollision(b, nullptr, true))
        {
            collision.CollisionState = SimpleCollision::New;
            return false;
        }
        FinishCollision(collision);
        return true;
    }
    const float elapsed = AdvanceClock() - collision.StartTime;
    if (elapsed <= collision.Duration)
    {
        if (elapsed <= 1.0f || a->PredictCollision(b, nullptr, true))
            return false;
    }
    FinishCollision(collision);
    return true;
}

void UnitManager::FinishCollision(SimpleCollision& collision)
{
    collision.A->EndSlowDown();
    collision.B->EndSlowDown();
}

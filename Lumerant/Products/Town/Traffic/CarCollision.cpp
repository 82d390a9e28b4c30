#include "Town/Traffic/CarCollision.h"

#include "Town/Traffic/Car.h"
#include "Town/Traffic/CarCollisionOnIntersection.h"
#include "Town/Traffic/CarPath.h"
#include "Town/Traffic/CarPathSegment.h"
#include "Town/Traffic/TrafficCamera.h"

#include <algorithm>
#include <vector>

namespace Town3D
{
namespace
{
constexpr float kHiddenWaitRadius = 5.0f;
constexpr float kHornAfter = 3.0f;
constexpr float kReleaseAfter = 1.0f;
constexpr float kStandingSpeed = 0.01f;

bool Yields(const CarPathSegment* segment, const CarPathSegment* to)
{
    return std::find(segment->yieldTo.begin(), segment->yieldTo.end(), to) != segment->yieldTo.end();
}

// Whether a car at first or second yields to one at other first or second.
bool AnyYields(CarPathSegment* first, CarPathSegment* second, CarPathSegment* otherFirst,
               CarPathSegment* otherSecond)
{
    return Yields(first, otherFirst) || Yields(first, otherSecond) || Yields(second, otherFirst) ||
           Yields(second, otherSecond);
}

bool IsStanding(const Car& car)
{
    return car.m_state == Car::kStopped || car.m_speed < kStandingSpeed;
}
}

std::shared_ptr<CarCollision> CarCollision::Create(const std::shared_ptr<Car>& detecting,
                                                   const std::shared_ptr<Car>& other, const TrafficCamera& camera)
{
    if (!detecting || !other)
        return nullptr;
    const std::vector<CarPathSegment*> mine = detecting->GetNearbySegments();
    const std::vector<CarPathSegment*> theirs = other->GetNearbySegments();
    if (mine.size() != 3 || theirs.size() != 3)
        return nullptr;
    if (AnyYields(mine[1], mine[2], theirs[1], theirs[2]))
        return std::make_shared<CarCollisionOnIntersection>(detecting, other, camera);
    if (AnyYields(theirs[1], theirs[2], mine[1], mine[2]))
        return std::make_shared<CarCollisionOnIntersection>(other, detecting, camera);
    return std::make_shared<CarCollision>(detecting, other, camera);
}

CarCollision::CarCollision(const std::shared_ptr<Car>& waiting, const std::shared_ptr<Car>& priority,
                           const TrafficCamera& camera)
    : m_waiting(waiting)
    , m_priority(priority)
    , m_camera(camera)
{
    m_waiting->m_guards.push_back(this);
    m_waiting->Stop();
    m_priority->m_guards.push_back(this);
}

CarCollision::~CarCollision()
{
    Detach();
}

bool CarCollision::Update()
{
    if (!m_waiting || !m_priority || !m_waiting->m_path || !m_priority->m_path)
        return true;
    if (m_camera.Hides(m_waiting->RoutePoint(), kHiddenWaitRadius))
    {
        m_waiting->SetPath(nullptr);
        return true;
    }
    m_blockTimer.Advance();
    if (m_blockTimer.elapsed > kHornAfter)
        SoundHorns();
    if (m_waiting->PredictCollision(m_priority))
    {
        m_releaseTimer.Restart();
        return false;
    }
    if (m_priority->PredictCollision(m_waiting))
    {
        m_priority->Stop();
        std::swap(m_waiting, m_priority);
        m_releaseTimer.Restart();
        return false;
    }
    if (m_waiting->m_state == Car::kDriving ||
        (m_waiting->m_state == Car::kStopping && m_waiting->m_speed > kStandingSpeed))
        m_releaseTimer.Restart();
    m_releaseTimer.Advance();
    return m_releaseTimer.elapsed > kReleaseAfter;
}

void CarCollision::SoundHorns()
{
    for (const std::shared_ptr<Car>& car : {m_waiting, m_priority})
    {
        if (IsStanding(*car) && car->m_hornCallback)
            car->m_hornCallback();
    }
}

void CarCollision::Detach()
{
    if (m_waiting)
    {
        m_waiting->RemoveCollision(this);
        m_waiting.reset();
    }
    if (m_priority)
    {
        m_priority->RemoveCollision(this);
        m_priority.reset();
    }
}
}

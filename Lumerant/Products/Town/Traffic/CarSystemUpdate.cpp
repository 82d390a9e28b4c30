// One frame of the town traffic.
#include "Town/Traffic/CarSystem.h"

#include "Town/Traffic/Car.h"
#include "Town/Traffic/CarCollision.h"
#include "Town/Traffic/CarPath.h"
#include "Town/Traffic/Crosswalk.h"
#include "Town/Traffic/TrafficLight.h"
#include "Town/Traffic/TrafficRandom.h"

#include <OgreBASSSound.h>

#include <algorithm>

namespace Town3D
{
namespace
{
constexpr float kShortestStep = 0.01f;
constexpr float kBrakingMargin = 1.05f;
// How far before a crossing a car's front stops.
constexpr float kCrossingGap = 3.0f;
// Cars further apart than this never get a guard against each other.
constexpr float kGuardRange = 20.0f;
constexpr float kCarSystemUpdateEpsilon = 1.1920929e-7f;

bool IsOnRoute(const std::shared_ptr<Car>& car)
{
    return car && car->m_path;
}
}

void CarSystem::Update(float frameTime, float fixedStep, bool soundsEnabled)
{
    const float step = std::max(m_fixedTimeUpdates ? fixedStep : frameTime, kShortestStep);
    m_time += frameTime;
    if (m_trafficLight)
        m_trafficLight->Update(frameTime);
    UpdateCrosswalks();
    Spawn();
    UpdateGuards();
    m_stepAccumulator += frameTime;
    while (m_stepAccumulator >= step)
    {
        m_stepAccumulator -= step;
        for (const std::shared_ptr<Car>& car : m_cars)
            StepCar(car, step);
    }
    UpdateEngineSounds(soundsEnabled);
}

void CarSystem::UpdateCrosswalks()
{
    for (const std::shared_ptr<Crosswalk>& crosswalk : m_crosswalks)
        crosswalk->UpdateSignals();
}

void CarSystem::Spawn()
{
    if (m_nextSpawnTime > m_time)
        return;
    const std::shared_ptr<Car> car = PickFreeCar();
    const std::shared_ptr<CarPath> path = PickSpawnPath();
    if (!car || !path)
        return;
    car->SetPath(path);
    path->m_routeCars.insert(car);
    CarPathSegment* exit = path->m_routeSegments.back();
    if (!exit->hidden)
        exit->isFree = false;
    car->m_state = Car::kDriving;
    ScheduleNextSpawn();
}

void CarSystem::UpdateGuards()
{
    std::vector<std::shared_ptr<CarCollision>> kept;
    kept.reserve(m_collisions.size());
    for (const std::shared_ptr<CarCollision>& guard : m_collisions)
    {
        if (IsOnRoute(guard->Waiting()) && IsOnRoute(guard->Priority()) && !guard->Update())
            kept.push_back(guard);
        else
            guard->Detach();
    }
    m_collisions.swap(kept);
}

void CarSystem::StepCar(const std::shared_ptr<Car>& car, float step)
{
    if (!car->m_path)
    {
        car->Update(step);
        car->SetPath(nullptr);
        return;
    }
    const float length = car->m_path->GetLength();
    if (car->m_state == Car::kFinishing)
    {
        const bool moving = car->Update(step);
        if (moving && car->m_speed >= kCarSystemUpdateEpsilon)
            return;
        // Standing at its dead end: it goes back to the pool once out of sight.
        const Ogre::Vector3 point = car->m_path->GetPoint(std::clamp(car->m_position, 0.0f, length));
        if (m_camera.Hides(point, car->m_wheelbase))
            car->SetPath(nullptr);
        return;
    }

    const float brake = kBrakingMargin * car->BrakingDistance();
    const bool blocked = car->m_waitCrosswalk && !car->m_waitCrosswalk->IsFreeForCars();
    if (!car->m_path->m_routeSegments.back()->hidden && !blocked && length - car->m_position <= brake)
    {
        car->Stop();
        car->m_state = Car::kFinishing;
        car->Update(step);
        return;
    }
    if (blocked)
    {
        car->Update(step);
        return;
    }

    car->m_waitCrosswalk.reset();
    for (const CarPath::Crossing& crossing : car->m_path->m_crossings)
    {
        const float gap = crossing.distance - car->m_position - kCrossingGap;
        if (gap > 0.0f && gap < brake && crossing.crosswalk->GetState() != Crosswalk::kFreeForCars)
        {
            car->m_state = Car::kStopping;
            car->m_waitCrosswalk = crossing.crosswalk;
            break;
        }
    }

    car->m_leader = FindLeader(car);
    FindGuards(car);

    const bool waits = std::any_of(car->m_guards.begin(), car->m_guards.end(),
                                   [&car](const CarCollision* guard) { return guard->Waiting() == car; });
    if (!waits && !car->m_leader && (car->m_state == Car::kStopped || car->m_speed < 0.01f))
        car->m_state = Car::kDriving;

    if (!car->Update(step))
        car->SetPath(nullptr);
}

void CarSystem::FindGuards(const std::shared_ptr<Car>& car)
{
    std::vector<std::shared_ptr<Car>> candidates;
    for (const std::shared_ptr<Car>& other : m_cars)
    {
        if (other != car && other->m_path && other->m_state != Car::kFinishing &&
            car->DistanceTo(other) <= kGuardRange && car->PredictCollision(other))
            candidates.push_back(other);
    }
    for (const std::shared_ptr<Car>& other : candidates)
    {
        if (other == car->m_leader)
            continue;
        const bool guarded = std::any_of(car->m_guards.begin(), car->m_guards.end(),
                                         [&other](const CarCollision* guard) { return guard->Involves(other.get()); });
        if (guarded)
            continue;
        std::shared_ptr<CarCollision> guard = CarCollision::Create(car, other, m_camera);
        if (!guard)
            continue;
        if (IsOnRoute(guard->Waiting()) && IsOnRoute(guard->Priority()) && !guard->Update())
            m_collisions.push_back(std::move(guard));
        else
            guard->Detach();
    }
}

void CarSystem::UpdateEngineSounds(bool soundsEnabled)
{
    for (const std::shared_ptr<Car>& car : m_cars)
    {
        OgreBASS::CSound* sound = car->m_engineSound;
        if (!sound)
            continue;
        if (car->m_path && soundsEnabled)
        {
            const float share = std::clamp(car->m_speed / car->m_maxSpeed, 0.0f, 1.0f);
            sound->SetFrequency(car->m_engineFrequencyBase + share * car->m_engineFrequencyRange);
            if (!sound->IsPlaying())
                sound->Play(true);
        }
        else
        {
            sound->Pause();
        }
    }
}

std::shared_ptr<Car> CarSystem::PickFreeCar() const
{
    std::vector<std::shared_ptr<Car>> free;
    for (const std::shared_ptr<Car>& car : m_cars)
    {
        if (!car->m_path)
            free.push_back(car);
    }
    return free.empty() ? nullptr : free[TrafficIndexBelow(free.size())];
}

std::shared_ptr<CarPath> CarSystem::PickSpawnPath() const
{
    const auto allFree = [](const CarPathSegment* segment) {
        return std::all_of(segment->linked.begin(), segment->linked.end(),
                           [](const CarPathSegment* linked) { return linked->isFree; });
    };
    std::vector<std::shared_ptr<CarPath>> candidates;
    for (const std::shared_ptr<CarPath>& path : m_paths)
    {
        if (path->m_routeSegments.empty())
            continue;
        const CarPathSegment* first = path->m_routeSegments.front();
        const CarPathSegment* last = path->m_routeSegments.back();
        if (!first->hidden && !(m_camera.Hides(path->m_startPoint, 1.0f) && allFree(first)))
            continue;
        if (!last->hidden && !(last->isFree && path->m_routeCars.empty() && allFree(last)))
            continue;
        candidates.push_back(path);
    }
    return candidates.empty() ? nullptr : candidates[TrafficIndexBelow(candidates.size())];
}

std::shared_ptr<Car> CarSystem::FindLeader(const std::shared_ptr<Car>& car) const
{
    if (!IsOnRoute(car))
        return nullptr;
    CarPath& path = *car->m_path;
    const float position = std::min(path.GetLength(), car->m_position + 1.0f);
    const float braking = car->BrakingDistance();
    const size_t indexA = path.GetSegmentIndexAt(position);
    const size_t indexB = path.GetSegmentIndexAt(position + braking);
    CarPathSegment* segmentA = path.m_routeSegments[indexA];
    CarPathSegment* segmentB = path.m_routeSegments[indexB];
    const float offsetA = position - path.m_segmentStarts[indexA];
    const float offsetB = position - path.m_segmentStarts[indexB];

    float best = braking;
    std::shared_ptr<Car> leader;
    for (const std::shared_ptr<Car>& other : m_cars)
    {
        if (other == car || !other->m_path)
            continue;
        CarPath& otherPath = *other->m_path;
        const float rear = std::max(other->m_position - other->m_wheelbase - 1.0f, 0.0f);
        size_t index = otherPath.GetSegmentIndexAt(rear);
        const size_t behind = otherPath.GetSegmentIndexAt(std::max(rear - braking, 0.0f));
        if (otherPath.m_routeSegments[behind] == segmentA)
            index = behind;
        CarPathSegment* segment = otherPath.m_routeSegments[index];
        if (segment != segmentA && segment != segmentB)
            continue;
        const float start = otherPath.m_segmentStarts[index];
        const float otherRear = rear - start;
        const float otherFront = other->m_position - start;
        const float mine = segment == segmentA ? offsetA : offsetB;
        if (otherFront > mine && otherRear - mine < best)
        {
            leader = other;
            best = otherRear - mine;
        }
    }
    return leader;
}
}

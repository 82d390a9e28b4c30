#include "Town/Traffic/CarSystem.h"

#include "Town/Traffic/Car.h"
#include "Town/Traffic/CarCollision.h"
#include "Town/Traffic/CarPath.h"
#include "Town/Traffic/Crosswalk.h"
#include "Town/Traffic/TrafficLight.h"
#include "Town/Traffic/TrafficRandom.h"

#include <OgreSceneNode.h>

#include <algorithm>

namespace Town3D
{
CarSystem::CarSystem() = default;

CarSystem::~CarSystem()
{
    // Cars and routes, cars and their leaders hold each other.
    m_collisions.clear();
    for (const std::shared_ptr<CarPath>& path : m_paths)
        path->m_routeCars.clear();
    for (const std::shared_ptr<Car>& car : m_cars)
    {
        car->m_path.reset();
        car->m_leader.reset();
    }
}

void CarSystem::Init(Ogre::SceneManager* sceneManager)
{
    m_sceneManager = sceneManager;
    BuildNetwork(sceneManager);
    LinkSegments("Car_path_07", "Car_path_39");
    LinkSegments("Car_path_37", "Car_path_40");
    InitYieldRules();
    for (CarKind& kind : m_kinds)
    {
        for (uint64_t i = 0; i < kind.carCount; ++i)
        {
            if (std::shared_ptr<Car> car = CreateCar(kind, false))
                m_cars.push_back(std::move(car));
        }
        for (auto& [key, group] : kind.parkedGroups)
        {
            for (size_t i = 0; i < group.nodes.size(); ++i)
            {
                if (std::shared_ptr<Car> car = CreateCar(kind, true))
                    kind.parkedCars.push_back(std::move(car));
            }
        }
    }
}

std::shared_ptr<Car> CarSystem::CreateCar(CarKind& kind, bool parked)
{
    const std::string templateName = kind.templates.Next();
    auto car = std::make_shared<Car>();
    if (!car->Setup(m_sceneManager, templateName, kind.name, parked))
        return nullptr;
    car->AddToTuning(m_TuningControl, m_name);
    return car;
}

void CarSystem::CreateCrosswalks(Ogre::SceneManager* sceneManager, UnitController* controller)
{
    for (const char* name : {"Crosswalk_01", "Crosswalk_02", "Crosswalk_03", "Crosswalk_04"})
        m_crosswalks.push_back(std::make_shared<Crosswalk>(sceneManager, controller, name));
}

void CarSystem::CreateTrafficLight(Ogre::SceneManager* sceneManager)
{
    m_trafficLight = std::make_unique<TrafficLight>(sceneManager, "Traffic_light", "Pedestrian_light");
    for (size_t i = 0; i < 2 && i < m_crosswalks.size(); ++i)
        m_trafficLight->m_governedCrosswalks.push_back(m_crosswalks[i]);
}

void CarSystem::AddToTuning(TuningControl* tuning, const std::string& prefix)
{
    SetTuningControl(tuning);
    m_name = prefix;
    const std::string minimum = prefix + ".TimeToSpawnACarMin";
    const std::string maximum = prefix + ".TimeToSpawnACarMax";
    GetParameter(minimum, m_timeToSpawnMin);
    GetParameter(maximum, m_timeToSpawnMax);
    AddParameterLink(minimum, maximum, [this](float least, float most) {
        m_timeToSpawnMin = least;
        m_timeToSpawnMax = most;
        ScheduleNextSpawn();
    });
    AddParameterLink(prefix + ".FixedTimeUpdates", [this](float value) { m_fixedTimeUpdates = value > 0.5f; });
    if (m_trafficLight)
        m_trafficLight->AddToTuning(tuning, prefix + ".TrafficLight");
    for (const std::shared_ptr<Car>& car : m_cars)
        car->AddToTuning(tuning, prefix);
}

void CarSystem::ScheduleNextSpawn()
{
    m_nextSpawnTime = m_time + m_timeToSpawnMin + (m_timeToSpawnMax - m_timeToSpawnMin) * TrafficUnitDraw();
}

void CarSystem::SetParkedRange(const std::string& kindName, const std::string& groupKey, uint64_t minCount,
                               uint64_t maxCount)
{
    for (CarKind& kind : m_kinds)
    {
        if (kind.name != kindName)
            continue;
        for (auto& [key, group] : kind.parkedGroups)
        {
            if (groupKey == "*" || groupKey == key)
            {
                group.minCount = minCount;
                group.maxCount = maxCount;
            }
        }
    }
}

void CarSystem::PlaceParkedCars()
{
    for (CarKind& kind : m_kinds)
    {
        std::vector<std::shared_ptr<Car>>& cars = kind.parkedCars;
        for (const std::shared_ptr<Car>& car : cars)
            car->LeavePath();
        TrafficShuffle(cars);
        size_t next = 0;
        for (auto& [key, group] : kind.parkedGroups)
        {
            const uint64_t remaining = cars.size() - next;
            const uint64_t most = std::min<uint64_t>(group.maxCount, std::max<uint64_t>(remaining, group.nodes.size()));
            const uint64_t least = std::min(group.minCount, most);
            const uint64_t count = least + TrafficIndexBelow(most - least + 1);
            if (count == 0)
                continue;
            TrafficShuffle(group.nodes);
            for (uint64_t j = 0; j < count && next < cars.size() && j < group.nodes.size(); ++j, ++next)
            {
                Car& car = *cars[next];
                Ogre::SceneNode* place = group.nodes[j];
                if (!place)
                {
                    car.LeavePath();
                    continue;
                }
                car.m_rootNode->setVisible(true, true);
                car.m_rootNode->setPosition(place->_getDerivedPosition());
                car.m_rootNode->setOrientation(place->_getDerivedOrientation());
                car.m_state = Car::kFinishing;
            }
        }
    }
}

void CarSystem::SetCamera(Ogre::Camera* camera, bool replaceParked)
{
    if (camera == m_camera.Get())
        return;
    if (m_camera.Get())
    {
        for (const std::shared_ptr<CarCollision>& guard : m_collisions)
        {
            if (guard->Waiting())
                guard->Waiting()->SetPath(nullptr);
            guard->Detach();
        }
        m_collisions.clear();
    }
    if (replaceParked)
        PlaceParkedCars();
    m_camera.Set(camera);
}
}

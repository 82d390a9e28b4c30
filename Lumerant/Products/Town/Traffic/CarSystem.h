#pragma once

#include "Town/Traffic/CarKind.h"
#include "Town/Traffic/CarPathSegment.h"
#include "Town/Traffic/TrafficCamera.h"

#include <CTuningControlListener.h>

#include <OgrePrerequisites.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

class UnitController;

namespace Town3D
{
class Car;
class CarCollision;
class CarPath;
class Crosswalk;
class TrafficLight;

// The road traffic of a town. The scene's chains of path nodes
// ("Instance<n>#Car_path_01" .. "_44") become a fixed network of segments and
// one route from every entry to every exit it reaches; a pool of cars is
// sent on random routes at random intervals, each driving to the route's end
// (or to a stop at a dead end), stopping at red lights, at crosswalks the
// pedestrians hold, behind slower cars and, through collision guards, for
// each other. Parked cars are scattered over parking places at every camera
// change. Set up on the scene's load thread, advanced on its render thread.
class CarSystem : public CTuningControlListener
{
public:
    CarSystem();
    ~CarSystem() override;
    CarSystem(const CarSystem&) = delete;
    CarSystem& operator=(const CarSystem&) = delete;

    // After the kinds are added: the network, its links and yield rules, the
    // moving cars of each kind and one parked car per parking place.
    void Init(Ogre::SceneManager* sceneManager);
    // "Crosswalk_01" .. "_04", hearing the controller's script.
    void CreateCrosswalks(Ogre::SceneManager* sceneManager, UnitController* controller);
    // The lights "Traffic_light_<n>" and "Pedestrian_light_<n>", governing the
    // first two crosswalks (made before).
    void CreateTrafficLight(Ogre::SceneManager* sceneManager);
    // "<prefix>.TimeToSpawnACarMin", ".TimeToSpawnACarMax", ".FixedTimeUpdates",
    // the light's durations and the cars' rear lights.
    void AddToTuning(TuningControl* tuning, const std::string& prefix);
    // The parked range of the groups of a kind: one group by key, or "*" for all.
    void SetParkedRange(const std::string& kindName, const std::string& groupKey, uint64_t minCount,
                         uint64_t maxCount);
    // A new camera dissolves the guards (their waiting cars leave the road)
    // and, when asked, scatters the parked cars anew. The same camera again
    // changes nothing.
    void SetCamera(Ogre::Camera* camera, bool replaceParked);
    void PlaceParkedCars();
    // One frame: lights and crosswalks, at most one spawn, the guards, then
    // the cars in steps of the frame time (or the fixed step, when tuned so),
    // never shorter than 0.01 s, and the engine sounds.
    void Update(float frameTime, float fixedStep, bool soundsEnabled);

    Ogre::Camera* GetCamera() const { return m_camera.Get(); }

    Ogre::SceneManager* m_sceneManager = nullptr;
    std::map<std::string, CarPathSegment> m_segments;
    std::vector<std::shared_ptr<CarPath>> m_paths;
    std::vector<std::shared_ptr<Car>> m_cars;
    std::vector<CarKind> m_kinds;
    // Engine time, as the engine clock keeps it: a float sum of frame times
    // would stop growing after some days.
    double m_time = 0.0;
    float m_stepAccumulator = 0.0f;
    double m_nextSpawnTime = 0.0;
    float m_timeToSpawnMin = 1.0f;
    float m_timeToSpawnMax = 3.0f;
    bool m_fixedTimeUpdates = false;
    std::vector<std::shared_ptr<Crosswalk>> m_crosswalks;
    std::unique_ptr<TrafficLight> m_trafficLight;
    std::vector<std::shared_ptr<CarCollision>> m_collisions;
    std::string m_name;

private:
    void BuildNetwork(Ogre::SceneManager* sceneManager);
    std::vector<std::vector<std::string>> CollectRoutes(const std::string& segmentName) const;
    void LinkSegments(const std::string& first, const std::string& second);
    void InitYieldRules();
    void AddYieldRule(const std::string& yielding, const std::string& priority);
    CarPathSegment* FindSegment(const std::string& name);
    std::shared_ptr<Car> CreateCar(CarKind& kind, bool parked);
    void ScheduleNextSpawn();

    void UpdateCrosswalks();
    void Spawn();
    void UpdateGuards();
    void StepCar(const std::shared_ptr<Car>& car, float step);
    void FindGuards(const std::shared_ptr<Car>& car);
    void UpdateEngineSounds(bool soundsEnabled);
    std::shared_ptr<Car> PickFreeCar() const;
    std::shared_ptr<CarPath> PickSpawnPath() const;
    std::shared_ptr<Car> FindLeader(const std::shared_ptr<Car>& car) const;

    // Of this system alone: a scene loading while another renders keeps its own.
    TrafficCamera m_camera;
};
}

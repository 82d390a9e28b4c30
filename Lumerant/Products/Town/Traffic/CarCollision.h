#pragma once

#include <LocalClock.h>

#include <memory>

namespace Town3D
{
class Car;
class TrafficCamera;

// Holds one car at a stop until the other has passed, then lets it go: the
// waiting car is released once it has stood for a second of engine time
// with no collision foreseen either way. A car that waits out of sight
// leaves the road instead; after three seconds a standing car of the pair
// sounds its horn every frame.
class CarCollision
{
public:
    // Who waits: a yield rule between the segments the two cars are on or
    // enter next (an intersection guard), else the car that detected the
    // other. None without a route for each car.
    static std::shared_ptr<CarCollision> Create(const std::shared_ptr<Car>& detecting,
                                                const std::shared_ptr<Car>& other, const TrafficCamera& camera);

    // Stops the waiting car; both cars list the guard.
    CarCollision(const std::shared_ptr<Car>& waiting, const std::shared_ptr<Car>& priority,
                 const TrafficCamera& camera);
    virtual ~CarCollision();
    CarCollision(const CarCollision&) = delete;
    CarCollision& operator=(const CarCollision&) = delete;

    // True when the guard has finished.
    virtual bool Update();
    // Both cars forget the guard.
    void Detach();

    const std::shared_ptr<Car>& Waiting() const { return m_waiting; }
    const std::shared_ptr<Car>& Priority() const { return m_priority; }
    bool Involves(const Car* car) const { return m_waiting.get() == car || m_priority.get() == car; }

private:
    void SoundHorns();

    LocalClock m_releaseTimer;
    LocalClock m_blockTimer;
    std::shared_ptr<Car> m_waiting;
    std::shared_ptr<Car> m_priority;
    const TrafficCamera& m_camera;
};
}

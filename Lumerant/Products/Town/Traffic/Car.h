#pragma once

#include <CTuningControlListener.h>

#include <OgreVector.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace OgreBASS
{
class CSound;
}

namespace Town3D
{
class CarCollision;
class CarPath;
class Crosswalk;
struct CarPathSegment;

// One vehicle of the traffic: a clone of a template vehicle whose front axle
// follows its route while the heading trails after it, the body pitches and
// leans, the wheels steer and roll and the rear lights grow when it brakes.
// The car system decides when it drives, stops and leaves the road; it reads
// and writes the fields below.
class Car : public CTuningControlListener
{
public:
    static constexpr int kStopped = 0;
    static constexpr int kDriving = 1;
    static constexpr int kStopping = 2;
    // Standing or braking at a dead end, or parked.
    static constexpr int kFinishing = 3;
    // Where a car off the road waits, hidden.
    static const Ogre::Vector3 kOffRoadPosition;
    static constexpr float kNoDistance = 3.4028235e38f;

    struct Wheel
    {
        Ogre::SceneNode* node = nullptr;
        Ogre::Vector3 lastPosition = Ogre::Vector3::ZERO;
        float spin = 0.0f;
    };

    Car();
    ~Car() override;
    Car(const Car&) = delete;
    Car& operator=(const Car&) = delete;

    // Clones the template "<template>_FA" (the front axle with the whole car
    // below it) as "..._CarClone_<id>" or, parked, "..._CarCloneStatic_<id>";
    // true when the front axle, the rear axle "<template>_RA" and the body
    // "<template>" were found.
    bool Setup(Ogre::SceneManager* sceneManager, const std::string& templateName, const std::string& kind,
               bool parked);
    // "<prefix>.Cars.RearLights.Scale" and ".ScaleStopped".
    void AddToTuning(TuningControl* tuning, const std::string& prefix);
    // Puts the car at the start of the route (its front axle a wheelbase in),
    // or, without one, takes it off the road.
    void SetPath(const std::shared_ptr<CarPath>& path);
    // Hidden and moved away, off its route.
    void LeavePath();
    // One step; false without a route or once the front reached the route's end.
    bool Update(float step);
    void Stop();
    // Whether the two come within reach of each other within a second; the
    // out distance is how far this car gets until then.
    bool PredictCollision(const std::shared_ptr<Car>& other, float* distance = nullptr);
    // Between the front axles, plus the lengths of both cars.
    float DistanceTo(const std::shared_ptr<Car>& other);
    // The route's segments before, at and after the car's position.
    std::vector<CarPathSegment*> GetNearbySegments() const;
    void RemoveCollision(CarCollision* guard);

    float BrakingDistance() const;
    // The front axle's point on the route.
    Ogre::Vector3 RoutePoint();

    uint64_t m_id;
    Ogre::SceneNode* m_rootNode = nullptr;
    Ogre::SceneNode* m_rearAxleNode = nullptr;
    Ogre::SceneNode* m_bodyNode = nullptr;
    std::vector<Ogre::SceneNode*> m_rearLights;
    float m_pitch = 0.0f;
    float m_pitchTarget = 0.0f;
    float m_lean = 0.0f;
    float m_leanTarget = 0.0f;
    float m_steering = 0.0f;
    std::array<Wheel, 4> m_wheels;
    std::shared_ptr<CarPath> m_path;
    float m_wheelbase = 0.0f;
    float m_speed = 0.0f;
    float m_maxSpeed;
    float m_targetSpeed = 0.0f;
    float m_acceleration = 2.0f;
    float m_minStoppingDeceleration = 3.0f;
    float m_deceleration = 5.0f;
    float m_position = 0.0f;
    float m_rearLightScale = 1.0f;
    float m_rearLightScaleStopped = 1.5f;
    int m_state = kStopped;
    float m_curveFactor = 1.0f;
    float m_currentAcceleration = 0.0f;
    float m_radius = 0.85f;
    float m_overhang = 0.5f;
    std::shared_ptr<Car> m_leader;
    std::shared_ptr<Crosswalk> m_waitCrosswalk;
    std::vector<CarCollision*> m_guards;
    OgreBASS::CSound* m_engineSound = nullptr;
    float m_engineFrequencyBase = 10000.0f;
    float m_engineFrequencyRange = 10000.0f;
    std::function<void()> m_hornCallback;
    std::string m_kind;

private:
    struct RoutePointMemo
    {
        const CarPath* path = nullptr;
        float position = 0.0f;
        Ogre::Vector3 point = Ogre::Vector3::ZERO;
    };

    float RouteLength() const;
    // The route's point at a distance clamped to the route.
    Ogre::Vector3 PointAt(float distance, Ogre::Vector3* tangent = nullptr);
    void UpdateCurveAndState();
    void UpdateSpeed(float step);
    bool Move(float step);
    void MoveBody(float step);
    void UpdateWheels(float steering);
    void RefreshTransforms();

    // Where the car's front and rear probes go over the next second at its
    // present speed and acceleration: the same walk whichever car it is
    // checked against, so it is taken once per state of the car.
    struct LookAhead
    {
        static constexpr int kSteps = 10;
        const CarPath* path = nullptr;
        float position = 0.0f;
        float speed = 0.0f;
        float acceleration = 0.0f;
        float maxSpeed = 0.0f;
        float wheelbase = 0.0f;
        float overhang = 0.0f;
        std::array<float, kSteps> positions{};
        std::array<Ogre::Vector3, kSteps> fronts{};
        std::array<Ogre::Vector3, kSteps> rears{};
        std::array<Ogre::Vector3, kSteps> tangents{};
    };
    const LookAhead& Probes();

    RoutePointMemo m_routePoint;
    LookAhead m_lookAhead;
};
}

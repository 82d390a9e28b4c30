#include "Finnavar/Fish/PilotFish.h"

#include "Finnavar/Fish/PilotFishSchool.h"
#include "Finnavar/Units/FinnavarManager.h"
#include "Finnavar/Units/Shark.h"

#include <IObstacle.h>
#include <PerlinNoise.h>
#include <RandomGenerators.h>
#include <TuningControl.h>

#include <OgreBone.h>
#include <OgreEntity.h>
#include <OgreSceneNode.h>
#include <OgreSkeletonInstance.h>

#include <algorithm>
#include <cmath>

namespace Finnavar3D
{
namespace
{
constexpr float kPilotFishDegrees = 0.017453292f;
constexpr float kHalfPi = 1.5707964f;
constexpr int kPathPoints = 10;
constexpr size_t kRecentHeadings = 7;

Ogre::Vector3 RandomInCube()
{
    const float x = RandomFloat(-1.0f, 1.0f);
    const float y = RandomFloat(-1.0f, 1.0f);
    const float z = RandomFloat(-1.0f, 1.0f);
    return Ogre::Vector3(x, y, z);
}

float PilotFishAngleBetween(const Ogre::Vector3& a, const Ogre::Vector3& b)
{
    const float length = std::max(std::sqrt(a.squaredLength() * b.squaredLength()), 1e-6f);
    return std::acos(std::clamp(a.dotProduct(b) / length, -1.0f, 1.0f));
}

// The relative pace of a unit: 0 at its slowest, 1 at its fastest.
float RelativeSpeed(const Shark& shark)
{
    return shark.m_SpeedPhases.Ratio(shark.GetSpeed());
}
}

PilotFish::PilotFish(PilotFishSchool* school, Ogre::SceneNode* node, Ogre::SceneNode* rotationNode, Ogre::Entity* entity)
    : position(RandomInCube())
    , heading(RandomInCube().normalisedCopy())
    , m_School(school)
    , m_Node(node)
    , m_RotationNode(rotationNode)
    , m_Entity(entity)
{
    m_NoiseTime = RandomFloat(0.0f, 1000.0f);
    m_BodyWave.phase = RandomFloat(0.0f, 10.0f);
    m_Path.Reset(kPathPoints);
}

void PilotFish::Init(FinnavarManager* manager)
{
    m_Manager = manager;
    if (Ogre::SkeletonInstance* skeleton = m_Entity->getSkeleton())
    {
        for (Ogre::Bone* bone : skeleton->getBones())
            bone->setManuallyControlled(true);
        skeleton->setBindingPose();
    }
    m_BodyWave.InitBones(m_Entity, "Pilotfish01Bone_Body");
    m_Path.trailLength = 2.0f * m_Entity->getBoundingRadius();
    m_Path.boneCount = m_BodyWave.GetBones().size();
}

void PilotFish::LoadParameters(TuningControl* tuning)
{
    const auto read = [tuning](const char* key, float defaultValue) {
        return tuning->GetParameter(key, defaultValue).Value;
    };
    sharkDirectionFactor = read("PilotFish.Boids.SetToAll.SharkDirectionFactor", 1.0f);
    sharkAreaFactor = read("PilotFish.Boids.SetToAll.SharkAreaFactor", 1.0f);
    distanceFactor = read("PilotFish.SharkSpeed.DistanceFactor", 0.002f);
    speedFactorMin = read("PilotFish.SharkSpeed.SpeedFactorMin", 0.5f);
    speedFactorMax = read("PilotFish.SharkSpeed.SpeedFactorMax", 2.0f);
    changeDistance = read("PilotFish.SharkChange.Distance", 150.0f);
    changeAngle = read("PilotFish.SharkChange.Angle", 45.0f) * kPilotFishDegrees;
    changeMinTime = read("PilotFish.SharkChange.MinTime", 5.0f);
    changeMaxTime = read("PilotFish.SharkChange.MaxTime", 10.0f);
    changeProbability = read("PilotFish.SharkChange.Probability", 0.5f);
    acceleration = read("PilotFish.Speed.Acceleration", 100.0f);
    deceleration = read("PilotFish.Speed.Deceleration", 100.0f);
    m_BodyWave.waveSpeed = read("PilotFish.Animation.WaveSpeed", 5.0f);
    m_BodyWave.amplitude = read("PilotFish.Animation.Amplitude", 0.1f);
    m_BodyWave.posFactor = read("PilotFish.Animation.PosFactor", 0.1f);
    m_BodyWave.amplitudePosFactor = read("PilotFish.Animation.AmplitudePosFactor", 0.05f);
    m_WaveSpeedFactor = read("PilotFish.Animation.SharkSpeedFactor", 10.0f);
    m_WaveSpeedLimit = read("PilotFish.Animation.SharkSpeedFactorMax", 5.0f);
}

void PilotFish::AssignShark(Shark* shark)
{
    m_Shark = shark;
    m_ChangeTimer = 0.0f;
    DrawTimeToNextChange();
    position = shark->GetPosition();
}

void PilotFish::ReleaseShark()
{
    m_Shark = nullptr;
    m_ChangeTimer = 0.0f;
    DrawTimeToNextChange();
}

void PilotFish::DrawTimeToNextChange()
{
    m_TimeToNextChange = changeMinTime + Ogre::Math::UnitRandom() * (changeMaxTime - changeMinTime);
}

float PilotFish::TargetSpeedFor(const Shark& shark) const
{
    const float ahead = shark.GetHeading().dotProduct(position - shark.GetPosition());
    return std::clamp(1.0f - ahead * distanceFactor, speedFactorMin, speedFactorMax) * shark.GetSpeed();
}

void PilotFish::Update(float dt)
{
    if (m_FirstUpdate)
    {
        dt = 0.0f;
        m_FirstUpdate = false;
    }
    if (!m_Shark)
        return;
    const float waveFactor = std::max(std::min(m_WaveSpeedLimit, RelativeSpeed(*m_Shark) * m_WaveSpeedFactor),
                                      m_Shark->GetAnimationSpeedFactor());
    m_ThinkTimer -= dt;
    if (m_ThinkTimer >= 0.0f)
    {
        UpdateNode(0.0f, waveFactor);
        return;
    }
    m_ThinkTimer = 0.0f;
    ChangeShark(dt);
    SteerAll(dt);
    UpdateSpeed(dt);
    position += heading * speed * dt;
    UpdateNode(dt, waveFactor);
}

void PilotFish::Steer(const Ogre::Vector3& steer)
{
    heading += steer;
    heading.normalise();
}

void PilotFish::SteerAll(float dt)
{
    const Shark& shark = *m_Shark;
    Steer((m_School->GetCentre() - position).normalisedCopy() * centerOfMassFactor * dt);

    Ogre::Vector3 apart = Ogre::Vector3::ZERO;
    Ogre::Vector3 along = Ogre::Vector3::ZERO;
    for (const auto& other : m_School->GetFish())
    {
        if (other.get() == this || other->m_Shark != m_Shark)
            continue;
        const float distance = position.distance(other->position);
        if (distance > 0.0f && distance <= collisionCheckRadius)
            apart += (other->position - position) / (distance * distance);
        if (distance <= flockDirectionCheckRadius)
            along += other->heading;
    }
    if (apart != Ogre::Vector3::ZERO)
        Steer(-apart.normalisedCopy() * collisionFactor * dt);

    Steer(shark.GetHeading() * sharkDirectionFactor * dt);

    Ogre::Vector3 clear = Ogre::Vector3::ZERO;
    bool near = false;
    for (const Shark::BodyPoint& point : shark.GetBodyPoints())
    {
        const float distance = position.distance(point.position);
        if (distance < point.obstacleRadius + sharkCollisionDistance)
            clear += (position - point.position).normalisedCopy();
        near = near || distance <= point.areaRadius;
    }
    if (clear != Ogre::Vector3::ZERO)
        Steer(clear.normalisedCopy() * sharkCollisionFactor * dt);
    if (!near)
        Steer((shark.GetPosition() - position).normalisedCopy() * sharkAreaFactor * dt);

    if (along != Ogre::Vector3::ZERO)
        Steer(along.normalisedCopy() * flockDirectionFactor * dt);

    for (const auto& obstacle : m_School->GetObstacles())
    {
        const float strength = obstacle->GetWeight();
        const float distance = obstacle->GetDistance(position);
        if (distance > obstacleCheckDistance)
            continue;
        Ogre::Vector3 away;
        obstacle->GetAvoidDirection(away, position, heading);
        Steer(away.normalisedCopy() * obstacleCorrectionFactor * strength * dt);
        if (distance <= obstacleCheckDistance * 0.33333334f)
            Steer((position - obstacle->GetPosition()).normalisedCopy() * obstacleCorrectionFactor * strength * dt);
    }
    heading.z *= verticalDamping;
    heading.normalise();
}

void PilotFish::ChangeShark(float dt)
{
    m_ChangeTimer += dt;
    if (m_ChangeTimer < m_TimeToNextChange || !m_Manager)
        return;
    const Ogre::Vector3 fromShark = position - m_Shark->GetPosition();
    for (const auto& unit : m_Manager->GetUnits())
    {
        auto* other = static_cast<Shark*>(unit.get());
        if (other == m_Shark || other->GetPosition().distance(position) >= changeDistance ||
            PilotFishAngleBetween(other->GetHeading(), heading) >= changeAngle ||
            PilotFishAngleBetween((other->GetPosition() - m_Shark->GetPosition()).normalisedCopy(),
                         fromShark.normalisedCopy()) >= kHalfPi)
            continue;
        m_ChangeTimer = 0.0f;
        if (Ogre::Math::UnitRandom() > changeProbability)
            m_Shark = other;
        DrawTimeToNextChange();
        return;
    }
}

void PilotFish::UpdateSpeed(float dt)
{
    m_TargetSpeed = TargetSpeedFor(*m_Shark);
    if (speed == m_TargetSpeed)
        return;
    const float step = speed < m_TargetSpeed ? dt * acceleration : -dt * deceleration;
    if (std::fabs(m_TargetSpeed - speed) <= std::fabs(step))
        speed = m_TargetSpeed;
    else
        speed += step;
}

void PilotFish::UpdateNode(float dt, float waveFactor)
{
    Ogre::Vector3 shown = position;
    if (noise)
    {
        m_NoiseTime += dt;
        const double t = m_NoiseTime;
        for (int axis = 0; axis < 3; ++axis)
        {
            const double at = t * noiseFrequency[axis];
            shown[axis] += static_cast<float>(PerlinNoise(at, at, at) * noiseScale[axis] / scale);
        }
    }
    m_Node->setPosition(shown);

    m_RecentHeadings.push_front(heading);
    if (m_RecentHeadings.size() > kRecentHeadings)
        m_RecentHeadings.pop_back();
    Ogre::Vector3 mean = Ogre::Vector3::ZERO;
    for (const Ogre::Vector3& recent : m_RecentHeadings)
        mean += recent;
    mean /= static_cast<float>(m_RecentHeadings.size());
    const Ogre::Vector3 y = -mean;
    const Ogre::Vector3 x = y.crossProduct(Ogre::Vector3::UNIT_Z);
    const Ogre::Vector3 z = x.crossProduct(y);
    Ogre::Quaternion orientation(x, y, z);
    orientation.normalise();
    m_Node->setOrientation(orientation);

    m_Path.Record(shown);
    m_Path.Update(dt);
    m_BodyWave.Update(dt, waveFactor);
    m_BodyWave.Apply(m_Path.GetBend());
}
}

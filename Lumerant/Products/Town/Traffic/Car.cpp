#include "Town/Traffic/Car.h"

#include "Town/Traffic/CarPath.h"
#include "Town/Traffic/CarPathSegment.h"
#include "Town/Traffic/Crosswalk.h"

#include <RandomGenerators.h>
#include <SceneGraphUtil.h>
#include <util.h>

#include <OgreMovableObject.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <regex>

namespace Town3D
{
namespace
{
constexpr float kEpsilon = 1.1920929e-7f;
// The turn over one unit of length, from radians to units of 15 degrees.
constexpr float kRadiansToBendUnits = 3.8197188f;
constexpr float kLookAheadStep = 0.1f;

// Numbers the clones of every car of the process, so that their names never meet.
std::atomic<uint64_t> g_CarCount{0};

// The angle about +Z from a to b, both taken in the ground plane.
float SignedAngleAboutVertical(const Ogre::Vector3& a, const Ogre::Vector3& b)
{
    const Ogre::Vector3 pa = a.crossProduct(Ogre::Vector3::UNIT_Z).crossProduct(Ogre::Vector3::UNIT_Z).normalisedCopy();
    const Ogre::Vector3 pb = b.crossProduct(Ogre::Vector3::UNIT_Z).crossProduct(Ogre::Vector3::UNIT_Z).normalisedCopy();
    return std::atan2(pa.crossProduct(pb).z, pa.dotProduct(pb));
}

float Heading(const Ogre::Vector3& direction)
{
    return SignedAngleAboutVertical(Ogre::Vector3::UNIT_X, direction);
}

Ogre::SceneNode* FindNode(Ogre::SceneManager* sceneManager, const std::string& name)
{
    return sceneManager->getSceneNode(name, false);
}

// Moves value by step towards goal.
float StepTowards(float value, float goal, float step)
{
    return value > goal ? value - step : value + step;
}

// The wheel's size along its own X axis; 0 without an object or with an empty box.
float WheelDiameter(Ogre::SceneNode* node)
{
    if (node->numAttachedObjects() == 0)
        return 0.0f;
    const Ogre::AxisAlignedBox& box = node->getAttachedObject(0)->getBoundingBox();
    if (box.isInfinite())
        return std::numeric_limits<float>::infinity();
    return box.isNull() ? 0.0f : box.getSize().x;
}
}

const Ogre::Vector3 Car::kOffRoadPosition(0.0f, 0.0f, -1000.0f);

Car::Car()
    : m_id(++g_CarCount)
    , m_maxSpeed(RandomFloat(5.0f, 6.0f))
{
}

Car::~Car() = default;

bool Car::Setup(Ogre::SceneManager* sceneManager, const std::string& templateName, const std::string& kind,
                bool parked)
{
    m_kind = kind;
    if (!sceneManager || templateName.empty())
        return false;
    Ogre::SceneNode* frontAxle = FindNode(sceneManager, templateName + "_FA");
    if (!frontAxle)
        return false;
    const std::string suffix =
        FormatString("_CarClone%s_%02lu", parked ? "Static" : "", static_cast<unsigned long>(m_id));
    CloneSceneNode(frontAxle, frontAxle->getParent(), suffix, false);

    const char* name = templateName.c_str();
    m_rootNode = FindNode(sceneManager, FormatString("%s_FA%s", name, suffix.c_str()));
    m_rearAxleNode = FindNode(sceneManager, FormatString("%s_RA%s", name, suffix.c_str()));
    m_bodyNode = FindNode(sceneManager, FormatString("%s%s", name, suffix.c_str()));
    if (m_rootNode)
        m_rootNode->setInitialState();
    if (m_bodyNode)
        m_bodyNode->setInitialState();
    if (m_rootNode && m_rearAxleNode)
        m_wheelbase = m_rootNode->_getDerivedPosition().distance(m_rearAxleNode->_getDerivedPosition());

    const char* const wheelNames[] = {"%s_wheel_FL%s", "%s_wheel_FR%s", "%s_wheel_RL%s", "%s_wheel_RR%s"};
    for (size_t i = 0; i < m_wheels.size(); ++i)
    {
        Wheel& wheel = m_wheels[i];
        wheel.node = FindNode(sceneManager, FormatString(wheelNames[i], name, suffix.c_str()));
        if (!wheel.node)
            continue;
        wheel.node->setInitialState();
        wheel.lastPosition = wheel.node->_getDerivedPosition();
    }

    if (m_bodyNode)
    {
        static const std::regex halo("bb2_.*?_Halo_back.*", std::regex::ECMAScript);
        for (Ogre::Node* child : m_bodyNode->getChildren())
        {
            auto* node = dynamic_cast<Ogre::SceneNode*>(child);
            if (node && std::regex_match(node->getName(), halo))
                m_rearLights.push_back(node);
        }
    }
    return m_rootNode && m_rearAxleNode && m_bodyNode;
}

void Car::AddToTuning(TuningControl* tuning, const std::string& prefix)
{
    if (!tuning)
        return;
    SetTuningControl(tuning);
    const std::string scale = prefix + ".Cars.RearLights.Scale";
    const std::string scaleStopped = prefix + ".Cars.RearLights.ScaleStopped";
    GetParameter(scale, m_rearLightScale);
    GetParameter(scaleStopped, m_rearLightScaleStopped);
    AddParameterLink(scale, scaleStopped, [this](float driving, float stopped) {
        m_rearLightScale = driving;
        m_rearLightScaleStopped = stopped;
    });
}

void Car::LeavePath()
{
    if (m_path)
        m_path->RemoveCar(this);
    m_path.reset();
    m_leader.reset();
    if (!m_rootNode)
        return;
    m_rootNode->setVisible(false, true);
    m_rootNode->setPosition(kOffRoadPosition);
}

void Car::SetPath(const std::shared_ptr<CarPath>& path)
{
    LeavePath();
    m_path = path;
    if (!m_path || !m_rootNode)
        return;
    m_rootNode->setVisible(true, true);
    const float length = RouteLength();
    m_speed = 0.0f;
    m_targetSpeed = 0.0f;
    m_state = kStopped;
    m_position = std::min(m_wheelbase, length);
    const Ogre::Vector3 rear = PointAt(m_position - m_wheelbase);
    const Ogre::Vector3 front = PointAt(m_position);
    m_rootNode->setPosition(front);
    m_rootNode->setOrientation(Ogre::Quaternion(Ogre::Radian(Heading(front - rear)), Ogre::Vector3::UNIT_Z));
    RefreshTransforms();
}

void Car::RefreshTransforms()
{
    // The engine brings a moved node's descendants up to date only with the
    // next scene update; the axles and wheels are read before that.
    m_rootNode->_update(true, false);
}

float Car::RouteLength() const
{
    return m_path ? m_path->GetLength() : 0.0f;
}

Ogre::Vector3 Car::PointAt(float distance, Ogre::Vector3* tangent)
{
    return m_path->GetPoint(Ogre::Math::Clamp(distance, 0.0f, RouteLength()), tangent);
}

Ogre::Vector3 Car::RoutePoint()
{
    // Every other car asks for it in every step: looked up once per place.
    if (m_routePoint.path != m_path.get() || m_routePoint.position != m_position)
        m_routePoint = {m_path.get(), m_position, PointAt(m_position)};
    return m_routePoint.point;
}

float Car::BrakingDistance() const
{
    const float time = m_speed / m_deceleration;
    return m_speed * time - time * time * (m_deceleration * 0.5f);
}

void Car::Stop()
{
    m_state = kStopping;
}

bool Car::Update(float step)
{
    if (!m_path || !(RouteLength() > m_position))
        return false;
    if (m_leader && m_leader->m_state != kDriving && BrakingDistance() < DistanceTo(m_leader) + 3.0f)
        Stop();
    UpdateCurveAndState();
    UpdateSpeed(step);

    const float scale = m_state == kDriving || m_state == kFinishing ? m_rearLightScale : m_rearLightScaleStopped;
    for (Ogre::SceneNode* light : m_rearLights)
        light->setScale(scale, scale, light->getScale().z);

    if (!Move(step))
        return false;
    MoveBody(step);
    return true;
}

void Car::UpdateCurveAndState()
{
    if (m_state == kStopping)
    {
        if (m_speed < 0.001f)
            m_state = kStopped;
        return;
    }
    if (m_state == kStopped || m_speed < 0.01f)
        return;
    if (!(RouteLength() > m_position + 11.0f))
        return;
    Ogre::Vector3 tangents[4];
    const float offsets[4] = {0.0f, 1.0f, 10.0f, 11.0f};
    for (int i = 0; i < 4; ++i)
        PointAt(m_position + offsets[i], &tangents[i]);
    const float cosine = std::min(tangents[0].dotProduct(tangents[1]), tangents[2].dotProduct(tangents[3]));
    const float bend = std::acos(Ogre::Math::Clamp(cosine, -1.0f, 1.0f)) * kRadiansToBendUnits;
    m_curveFactor = Ogre::Math::Clamp(0.33f * bend + (1.0f - bend), 0.25f, 1.0f);
}

void Car::UpdateSpeed(float step)
{
    m_targetSpeed = (m_state == kDriving ? m_maxSpeed : 0.0f) * m_curveFactor;
    if (m_leader && m_leader->m_path)
    {
        const float capped = std::min(m_targetSpeed, 0.95f * m_leader->m_speed);
        m_targetSpeed = m_targetSpeed > 2.0f * capped ? 0.0f : capped;
    }
    else if (m_leader)
    {
        m_leader.reset();
    }

    const float difference = m_targetSpeed - m_speed;
    if (std::fabs(difference) > kEpsilon)
    {
        float rate = m_minStoppingDeceleration;
        if (m_targetSpeed > m_speed)
            rate = m_acceleration;
        else if (m_targetSpeed < 0.1f)
            rate = m_deceleration;
        m_currentAcceleration = std::copysign(rate, difference);
        const float change = m_currentAcceleration * step;
        m_speed += std::fabs(difference) < std::fabs(change) ? difference : change;
    }
    else
    {
        m_currentAcceleration = 0.0f;
    }
    m_speed = Ogre::Math::Clamp(m_speed, 0.0f, m_maxSpeed);
}

bool Car::Move(float step)
{
    if (m_state == kStopped || m_speed < 0.001f)
        return true;
    const float length = RouteLength();
    m_position += m_speed * step;
    if (m_position >= length)
    {
        m_position = length;
        return false;
    }
    Ogre::Vector3 frontTangent;
    const Ogre::Vector3 front = PointAt(m_position, &frontTangent);
    const Ogre::Vector3 rear = PointAt(m_position - m_wheelbase);

    // The new heading points from where the rear axle is now to the new
    // front-axle point: the rear axle cuts the corners.
    const Ogre::Vector3 frontNow = m_rootNode->_getDerivedPosition();
    const Ogre::Vector3 rearNow = m_rearAxleNode->_getDerivedPosition();
    const Ogre::Vector3 heading = (frontNow - rearNow).normalisedCopy();
    const Ogre::Vector3 reach = front - rearNow;
    const Ogre::Vector3 excess = reach - m_wheelbase * reach.normalisedCopy();
    const Ogre::Vector3 direction = (reach - excess * excess.normalisedCopy().dotProduct(heading)).normalisedCopy();

    m_rootNode->setPosition(front);
    m_rootNode->setOrientation(Ogre::Quaternion::IDENTITY);
    m_rootNode->roll(Ogre::Radian(Heading(direction)));
    const float slope = m_wheelbase > 0.0f ? (front.z - rear.z) / m_wheelbase : 0.0f;
    m_rootNode->yaw(Ogre::Radian(-std::asin(Ogre::Math::Clamp(slope, -1.0f, 1.0f))));
    RefreshTransforms();

    m_steering = SignedAngleAboutVertical(direction, frontTangent);
    UpdateWheels(m_steering);
    return true;
}

void Car::MoveBody(float step)
{
    const float change = 0.1f * step;
    m_pitchTarget = StepTowards(m_pitchTarget, 0.01f * m_currentAcceleration, change);
    m_pitch = 0.9f * m_pitch + 0.1f * m_pitchTarget;
    m_leanTarget = StepTowards(m_leanTarget, 0.1f * m_speed * m_steering, change);
    m_lean = 0.9f * m_lean + 0.1f * m_leanTarget;
    m_bodyNode->resetToInitialState();
    m_bodyNode->pitch(Ogre::Radian(m_pitch));
    m_bodyNode->yaw(Ogre::Radian(m_lean));
}

void Car::UpdateWheels(float steering)
{
    for (size_t i = 0; i < m_wheels.size(); ++i)
    {
        Wheel& wheel = m_wheels[i];
        if (!wheel.node)
            continue;
        wheel.node->resetToInitialState();
        if (i < 2)
            wheel.node->yaw(Ogre::Radian(steering));
        const Ogre::Vector3 position = wheel.node->_getDerivedPosition();
        const Ogre::Vector3 travelled = position - wheel.lastPosition;
        wheel.lastPosition = position;
        const float diameter = WheelDiameter(wheel.node);
        if (diameter > 0.0f)
        {
            const Ogre::Vector3 wheelX = wheel.node->_getDerivedOrientation() * Ogre::Vector3::UNIT_X;
            wheel.spin -= std::copysign(2.0f / diameter * travelled.length(), travelled.dotProduct(wheelX));
        }
        wheel.node->roll(Ogre::Radian(wheel.spin));
    }
}

float Car::DistanceTo(const std::shared_ptr<Car>& other)
{
    if (!other || !other->m_path || !m_path)
        return kNoDistance;
    return RoutePoint().distance(other->RoutePoint()) + m_overhang + other->m_wheelbase + 2.0f * m_radius +
           m_overhang;
}

const Car::LookAhead& Car::Probes()
{
    LookAhead& probes = m_lookAhead;
    if (probes.path == m_path.get() && probes.position == m_position && probes.speed == m_speed &&
        probes.acceleration == m_currentAcceleration && probes.maxSpeed == m_maxSpeed &&
        probes.wheelbase == m_wheelbase && probes.overhang == m_overhang)
        return probes;
    probes.path = m_path.get();
    probes.position = m_position;
    probes.speed = m_speed;
    probes.acceleration = m_currentAcceleration;
    probes.maxSpeed = m_maxSpeed;
    probes.wheelbase = m_wheelbase;
    probes.overhang = m_overhang;
    float speed = m_speed;
    float position = m_position;
    for (int i = 0; i < LookAhead::kSteps; ++i)
    {
        probes.positions[i] = position;
        probes.fronts[i] = PointAt(position + m_overhang, &probes.tangents[i]);
        probes.rears[i] = PointAt(position - m_wheelbase - m_overhang);
        speed = Ogre::Math::Clamp(speed + m_currentAcceleration * kLookAheadStep, 0.0f, m_maxSpeed);
        position += kLookAheadStep * speed;
    }
    return probes;
}

bool Car::PredictCollision(const std::shared_ptr<Car>& other, float* distance)
{
    if (!m_path || !other || !other->m_path || other.get() == this)
        return false;
    const bool otherMoves = other->m_state == kDriving || (other->m_state == kStopping && other->m_speed > 0.01f);
    const float reach = m_radius + other->m_radius;
    const LookAhead& mine = Probes();
    const LookAhead& theirs = other->Probes();
    for (int i = 0; i < LookAhead::kSteps; ++i)
    {
        const Ogre::Vector3& front = mine.fronts[i];
        const Ogre::Vector3& rear = mine.rears[i];
        // A standing car stays where it is now.
        const int at = otherMoves ? i : 0;
        const Ogre::Vector3& otherFront = theirs.fronts[at];
        const Ogre::Vector3& otherRear = theirs.rears[at];
        // Its front behind ours: it is the one to look out.
        if ((otherMoves || i == 0) && (otherFront - front).dotProduct(mine.tangents[i]) < 0.0f)
            return false;
        if (front.distance(otherFront) < reach || front.distance(otherRear) < reach ||
            rear.distance(otherFront) < reach || rear.distance(otherRear) < reach)
        {
            if (distance)
                *distance = mine.positions[i] - m_position;
            return true;
        }
    }
    return false;
}

std::vector<CarPathSegment*> Car::GetNearbySegments() const
{
    if (!m_path || m_path->m_routeSegments.empty())
        return {};
    const std::vector<CarPathSegment*>& segments = m_path->m_routeSegments;
    const int last = static_cast<int>(segments.size()) - 1;
    const int at = static_cast<int>(m_path->GetSegmentIndexAt(m_position));
    return {segments[std::clamp(at - 1, 0, last)], segments[std::clamp(at, 0, last)],
            segments[std::clamp(at + 1, 0, last)]};
}

void Car::RemoveCollision(CarCollision* guard)
{
    m_guards.erase(std::remove(m_guards.begin(), m_guards.end(), guard), m_guards.end());
}
}

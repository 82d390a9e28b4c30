#include "Walks/Wraithmoor/CRaven.h"

#include <CGlobalTimer.h>
#include <EngineLog.h>
#include <EntityObject.h>
#include <ObjectManager.h>
#include <RandomGenerators.h>

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>

namespace
{
constexpr float kHalfPi = 1.57079633f;
constexpr float kRavenPi = 3.14159265f;
// Below this the flight has no horizontal part to take a heading from.
constexpr float kLeastHorizontal = 1.1920929e-7f;
constexpr float kTakeOffFlapping = 1.5f;
// The raven's one animation, in frames.
struct TRavenAnimation
{
    const char* name;
    int32_t first;
    int32_t last;
    bool idle;
};
constexpr TRavenAnimation kAnimations[] = {
    {"WingWave", 220, 255, false}, {"StretchWings", 180, 200, false}, {"TakeOff", 200, 220, false},
    {"Croak", 0, 55, true},        {"Peck", 55, 115, true},           {"Spin", 115, 180, true},
};
const char* const kTakeOffIdles[] = {"Croak", "Peck", "Spin"};

// The heading of a direction, measured from +x towards +y; false when it has no horizontal part.
bool HeadingOf(const Ogre::Vector3& direction, float& heading)
{
    const Ogre::Vector3 d = direction.normalisedCopy();
    const float s = std::sqrt(d.x * d.x + d.y * d.y);
    if (!(s >= kLeastHorizontal))
        return false;
    heading = std::asin(std::clamp(d.y / s, -1.0f, 1.0f));
    if (d.x < 0.0f)
        heading = kRavenPi - heading;
    return true;
}

float RavenFrameTime()
{
    const CGlobalTimer* timer = CGlobalTimer::getSingletonPtr();
    return timer ? timer->delta : 0.0f;
}
}

CRaven::CRaven(Ogre::SceneManager* sceneManager, const std::string& name)
    : m_sceneManager(sceneManager)
{
    if (sceneManager->hasSceneNode(name))
    {
        m_node = sceneManager->getSceneNode(name);
        if (sceneManager->hasEntity(name))
        {
            m_entity = sceneManager->getEntity(name);
            m_hasEntity = true;
        }
    }
    else
    {
        LogEngineMessage("Error: Raven is not initialized.");
    }
    m_timer.m_Clock.Restart(0.0f, 1.0f);
    InitAnimations();
    m_pathStep = 0.25f;
}

void CRaven::InitAnimations()
{
    // Without the entity the raven is inert: nothing to play.
    if (!m_hasEntity)
        return;
    Object* object = ObjectManager::getSingleton().GetEntityObject(m_entity);
    for (const TRavenAnimation& entry : kAnimations)
    {
        AnimationController::Animation animation;
        animation.Name = entry.name;
        animation.SceneObject = object;
        animation.StartFrame = entry.first;
        animation.EndFrame = entry.last;
        animation.Kind = AnimationController::MeshAnimation;
        m_animations.AddAnimation(animation);
        if (entry.idle)
            m_idleAnimations.push_back(entry.name);
    }
}

void CRaven::Show(bool visible)
{
    m_node->setVisible(visible, true);
}

void CRaven::OnCameraChanged(Ogre::Camera* camera)
{
    if (!m_hasEntity)
        return;
    m_camera = camera;
    if (std::find(m_cameras.begin(), m_cameras.end(), camera) == m_cameras.end())
    {
        m_state = rsHidden;
        Show(false);
        return;
    }
    m_startFlight = true;
    if (m_waitCameras > 0)
    {
        --m_waitCameras;
        m_state = rsHidden;
        Show(false);
        return;
    }
    if (m_state == rsPerched)
    {
        // It takes off from where it sits.
        m_state = rsFlying;
        m_waitCameras = RandomInt(m_minWaitCameras, m_maxWaitCameras);
        return;
    }
    m_state = static_cast<TRavenState>(RandomInt(0, 2));
    if (m_state == rsFlying)
        m_waitCameras = RandomInt(m_minWaitCameras, m_maxWaitCameras);
    if (m_state == rsHidden)
    {
        Show(false);
        return;
    }
    Show(true);
    if (!SitOnVisiblePerch(camera))
    {
        m_state = rsHidden;
        Show(false);
        return;
    }
    PlayRandomIdle();
}

bool CRaven::SitOnVisiblePerch(Ogre::Camera* camera)
{
    // Of two perches at one distance the later one stays.
    std::map<float, Ogre::SceneNode*> candidates;
    const Ogre::Vector3 eye = camera->getDerivedPosition();
    for (Ogre::SceneNode* perch : m_perches)
        if (camera->isVisible(perch->_getDerivedPosition()))
            candidates[perch->_getDerivedPosition().distance(eye)] = perch;
    if (candidates.empty())
        return false;
    const int nearest = RandomInt(0, std::min(static_cast<int>(candidates.size()) - 1, 2));
    const Ogre::SceneNode* perch = std::next(candidates.begin(), nearest)->second;
    m_node->setPosition(perch->_getDerivedPosition());
    m_node->setOrientation(perch->_getDerivedOrientation());
    m_node->setScale(perch->_getDerivedScale() * m_scale);
    m_node->pitch(Ogre::Radian(kHalfPi));
    return true;
}

void CRaven::PlayRandomIdle()
{
    if (m_state != rsPerched || m_idleAnimations.empty())
        return;
    m_currentIdle = m_idleAnimations[RandomInt(0, static_cast<int>(m_idleAnimations.size()) - 1)];
    m_animations.Start(m_currentIdle, 1, 0.0f, true, false);
}

void CRaven::Update()
{
    while (!m_queue.empty())
    {
        TQueuedAnimation& first = m_queue.front();
        if (!first.started)
        {
            m_animations.Start(first.name, 1, 0.0f, true, false);
            first.started = true;
            break;
        }
        if (m_animations.IsAnimationStarted(first.name))
            break;
        m_queue.erase(m_queue.begin());
    }
    if (m_startFlight)
    {
        StartFlight();
        return;
    }
    // On the perch through the idle and the wing stretch.
    if (m_queue.size() >= 2)
        return;
    const float frameTime = RavenFrameTime();
    if (m_queue.empty() && !m_animations.IsAnimationStarted("WingWave"))
    {
        m_animations.Start("WingWave", -1, 0.0f, true, false);
    }
    else
    {
        const float step = m_timer.m_Clock.speed * frameTime * m_wingWaveSpeedAcceleration;
        if (m_wingWaveSpeed > m_maxWingWaveSpeed)
            m_wingWaveSpeed = std::max(m_wingWaveSpeed - step, m_maxWingWaveSpeed);
        else if (m_wingWaveSpeed < m_maxWingWaveSpeed)
            m_wingWaveSpeed = std::min(m_wingWaveSpeed + step, m_maxWingWaveSpeed);
        m_animations.SetAnimationSpeed("WingWave", m_wingWaveSpeed);
    }
    const float dt = m_timer.m_Clock.speed * frameTime;
    m_speed = std::min(m_speed + dt * m_frontAcceleration, m_maxSpeed);
    m_distance += m_speed * dt;
    if (!m_path.IsSampled())
        m_path.BuildPolyline();
    Ogre::Vector3 position;
    if (m_path.GetPositionAtDistance(m_distance, position))
        m_direction = m_path.GetDirection();
    else
        // Past the end of the curve it flies on straight.
        position = m_node->getPosition() + m_direction * (m_speed * dt);
    SetTransform(position, m_direction);
}

void CRaven::StartFlight()
{
    BuildFlightPath();
    m_speed = m_initialSpeed;
    m_distance = 0.0f;
    m_queue.clear();
    m_queue.push_back({kTakeOffIdles[RandomInt(0, 2)], false});
    m_queue.push_back({"StretchWings", false});
    m_queue.push_back({"TakeOff", false});
    m_animations.SetAnimationSpeed("WingWave", kTakeOffFlapping);
    m_wingWaveSpeed = kTakeOffFlapping;
    m_startFlight = false;
    if (!m_path.IsSampled())
        m_path.BuildPolyline();
    Ogre::Vector3 position;
    if (m_path.GetPositionAtDistance(0.0f, position))
    {
        m_direction = m_path.GetDirection();
        SetTransform(position, m_direction);
    }
}

void CRaven::BuildFlightPath()
{
    m_path.Clear();
    const Ogre::Vector3 start = m_node->getPosition();
    const Ogre::Vector3 forward = m_node->getOrientation().zAxis();
    const Ogre::Vector3 h = Ogre::Vector3::UNIT_Z.crossProduct(forward).crossProduct(Ogre::Vector3::UNIT_Z).normalisedCopy();
    m_path.AddPoint(start);
    float a = m_frontAcceleration * m_pathStep;
    float b = m_takeOffDownSpeed;
    float v = m_jumpDistance;
    float w = m_jumpHeight;
    const float t = m_pathStep;
    for (uint64_t i = 0; i < m_numWingWaves; ++i)
    {
        a = std::min(a + t * m_frontAcceleration, m_maxSpeed);
        b = std::min(b + t * m_upAcceleration, m_upSpeed);
        v += t * a;
        w += t * b;
        m_path.AddPoint(start + h * v + Ogre::Vector3(0.0f, 0.0f, w));
        if (i == 0)
            v += 0.5f * m_jumpDistance;
        v += t * a;
        w += t * b;
        m_path.AddPoint(start + h * v + Ogre::Vector3(0.0f, 0.0f, w));
    }
}

void CRaven::SetTransform(const Ogre::Vector3& position, const Ogre::Vector3& direction)
{
    // A flight straight up or down keeps the heading the raven has.
    float heading = 0.0f;
    if (!HeadingOf(direction, heading))
        HeadingOf(m_node->getOrientation().zAxis(), heading);
    const float yaw = heading < -kHalfPi ? heading + 5.0f * kHalfPi : heading + kHalfPi;
    m_node->setPosition(position);
    m_node->setScale(Ogre::Vector3(m_scale));
    m_node->setOrientation(Ogre::Quaternion(Ogre::Radian(yaw), Ogre::Vector3::UNIT_Z));
    m_node->pitch(Ogre::Radian(kHalfPi));
}

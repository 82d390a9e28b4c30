#include "Lotavane/Dragonfly/CDragonfly.h"

#include "Lotavane/Dragonfly/CFlyPointSelectionFunctor.h"

#include <Rand15.h>
#include <RandomGenerators.h>

#include <OgreBASSSound.h>
#include <OgreCamera.h>
#include <OgreSceneNode.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Lotavane3D
{
namespace
{
const char* const kStay = "Stay";
const char* const kFlyRotate = "FlyRotate";
// The buzz is full up to this distance from the middle of the box and gone
// 150 further on.
constexpr float kFullVolumeDistance = 200.0f;
constexpr float kSilentDistance = 350.0f;
constexpr float kVolumeFalloff = 0.010471976f;
}

CDragonfly::CDragonfly()
{
    RegisterEvents();
}

void CDragonfly::RegisterEvents()
{
    m_events["startStay"] = [this] {
        m_stateDuration = RandomFloat(stayTimeFrom, stayTimeTo);
        m_state = kStay;
    };
    m_events["doStay"] = [] {};
    m_events["stopStay"] = [] {};
    m_events["startFlyRotate"] = [this] { StartFlyRotate(); };
    m_events["doFlyRotate"] = [this] { DoFlyRotate(); };
    m_events["stopFlyRotate"] = [] {};
}

void CDragonfly::Raise(const std::string& event)
{
    m_events.at(event)();
}

Ogre::SceneNode* CDragonfly::CurrentRoot() const
{
    return m_currentModel < models.size() ? models[m_currentModel].root : nullptr;
}

float CDragonfly::VolumeAt(float distance)
{
    if (distance < kFullVolumeDistance)
        return 1.0f;
    if (distance >= kSilentDistance)
        return 0.0f;
    return 1.0f - std::sin((distance - kFullVolumeDistance) * kVolumeFalloff);
}

void CDragonfly::Update(Ogre::Camera* camera)
{
    if (m_active)
    {
        m_stateClock.Advance();
        if (m_stateClock.elapsed >= m_stateDuration)
        {
            // The frame of a change does nothing else.
            m_stateClock.Restart();
            Raise("stop" + m_state);
            const std::string next = m_state == kFlyRotate ? kStay : kFlyRotate;
            Raise("start" + next);
            return;
        }
        Raise("do" + m_state);
        Ogre::SceneNode* root = CurrentRoot();
        bool inView = false;
        if (root && camera)
        {
            root->_update(true, false);
            inView = camera->isVisible(root->_getWorldAABB());
        }
        if (inView)
        {
            m_outOfViewClock.Restart();
        }
        else
        {
            m_outOfViewClock.Advance();
            if (m_outOfViewClock.elapsed > timeToDisappear)
                Disappear();
        }
        for (TDragonflyModel& model : models)
            if (model.root)
                model.root->_update(true, false);
        if (m_active && m_currentSound && CurrentRoot())
            m_currentSound->Set3DPosition(CurrentRoot()->_getDerivedPosition());
    }
    else
    {
        m_appearClock.Advance();
        if (m_appearClock.elapsed > m_appearDelay)
            Appear();
        if (!m_active && m_currentSound)
        {
            m_currentSound->Pause();
            m_currentSound = nullptr;
        }
    }
    if (m_currentSound)
    {
        const Ogre::Vector3 at = CurrentRoot() ? CurrentRoot()->_getDerivedPosition() : Ogre::Vector3::ZERO;
        m_currentSound->SetMasterVolume(VolumeAt(at.distance(BoxCentre())));
        if (!m_currentSound->IsPlaying() && soundsEnabled && enabled)
            m_currentSound->Play(true);
    }
}

void CDragonfly::ShowCurrent(bool visible)
{
    if (Ogre::SceneNode* root = CurrentRoot())
        root->setVisible(visible, true);
}

void CDragonfly::Appear()
{
    // Without a model there is nothing to fly: the dragonfly stays away.
    if (models.empty())
        return;
    m_active = true;
    m_firstSegment = true;
    m_currentModel = static_cast<size_t>(Rand15()) % models.size();
    StartFlyRotate();
    ShowCurrent(enabled);
    m_outOfViewClock.Restart();
    if (!sounds.m_Items.empty() && soundsEnabled && enabled)
    {
        if (m_currentSound)
            m_currentSound->Pause();
        m_currentSound = sounds.Next();
        m_currentSound->SetMasterVolume(0.0f);
        m_currentSound->Play(true);
    }
}

void CDragonfly::Disappear()
{
    m_active = false;
    m_appearDelay = RandomFloat(appearTimeFrom, appearTimeTo);
    m_appearClock.Restart();
    ShowCurrent(false);
}

Ogre::Vector3 CDragonfly::GetEntryPoint()
{
    Ogre::Vector3 point;
    point.z = RandomFloat(boxMinimum.z, boxMaximum.z);
    point.y = RandomFloat(boxMinimum.y, boxMaximum.y);
    point.x = RandomFloat(boxMinimum.x, boxMaximum.x);
    if (Rand15() % 2)
        point.y = Rand15() % 2 ? boxMinimum.y : boxMaximum.y;
    else
        point.x = Rand15() % 2 ? boxMinimum.x : boxMaximum.x;
    return point;
}

void CDragonfly::StartFlyRotate()
{
    m_flightPhase = 0;
    const float length = RandomFloat(segmentLengthFrom, segmentLengthTo);
    Ogre::Vector3 direction;
    if (m_firstSegment)
    {
        m_firstSegment = false;
        m_segmentStart = GetEntryPoint();
        direction = BoxCentre() - m_segmentStart;
    }
    else
    {
        direction = m_currentPosition - m_segmentStart;
        m_segmentStart = m_currentPosition;
    }
    m_segmentEnd = m_segmentStart + (pointSelector ? (*pointSelector)(direction, length) : Ogre::Vector3::ZERO);
    Ogre::SceneNode* root = CurrentRoot();
    if (root)
    {
        models[m_currentModel].position = m_segmentStart;
        root->setPosition(m_segmentStart);
    }
    const Ogre::Quaternion orientation = root ? root->getOrientation() : Ogre::Quaternion::IDENTITY;
    Ogre::Vector3 forward = orientation * Ogre::Vector3::UNIT_Y;
    Ogre::Vector3 segment = m_segmentEnd - m_segmentStart;
    if (forward.length() > 0.0f)
        forward.normalise();
    if (segment.length() > 0.0f)
        segment.normalise();
    const float c = std::clamp(segment.dotProduct(forward) / std::max(segment.length() * forward.length(), 1e-6f), -1.0f, 1.0f);
    m_yawAngle = std::acos(c);
    if (forward.x * segment.y - forward.y * segment.x < 0.0f)
        m_yawAngle = -m_yawAngle;
    // The turn and the flight end the state themselves.
    m_stateDuration = std::numeric_limits<float>::max();
    m_turnDuration = std::fabs(m_yawAngle) / turnSpeed;
    m_state = kFlyRotate;
    m_startOrientation = orientation;
    m_stateClock.Restart();
}

void CDragonfly::DoFlyRotate()
{
    Ogre::SceneNode* root = CurrentRoot();
    m_stateClock.Advance();
    const float t = m_stateClock.elapsed;
    if (m_flightPhase == 0)
    {
        if (t > m_turnDuration)
        {
            m_turnRotation = Ogre::Quaternion(Ogre::Radian(m_yawAngle), Ogre::Vector3::UNIT_Z);
            if (root)
                root->setOrientation(m_turnRotation * m_startOrientation);
            m_stateDuration = (m_segmentEnd - m_segmentStart).length() / RandomFloat(moveSpeedFrom, moveSpeedTo);
            m_stateClock.Restart();
            m_flightPhase = 1;
        }
        else if (root)
        {
            root->setOrientation(Ogre::Quaternion(Ogre::Radian(t * m_yawAngle / m_turnDuration), Ogre::Vector3::UNIT_Z) *
                                 m_startOrientation);
        }
        return;
    }
    m_currentPosition = m_segmentStart + (m_segmentEnd - m_segmentStart) * (t / m_stateDuration);
    if (root)
    {
        models[m_currentModel].position = m_currentPosition;
        root->setPosition(m_currentPosition);
    }
}
}

#include "Shoalmere/Camera/CameraControl.h"

#include "Shoalmere/Wave/WaveShape.h"

#include <RandomGenerators.h>
#include <Rand15.h>
#include <SpanModeCameraControl.h>

#include <OgreCamera.h>
#include <OgreSceneNode.h>

#include <algorithm>
#include <cmath>

namespace Shoalmere3D
{
namespace
{
constexpr float kSmallestStrength = 1e-6f;
constexpr float kSmallestChange = 1.1920929e-7f;
// Scales the path's keys to the move speed: a path of n keys over L units
// plays at speed MoveSpeed / ((this / n) x L).
constexpr float kPathScale = 999.999939f;

// The strengths times the level, each axis on while its result matters.
void SetStrength(CNoiseCoord& noise, const Ogre::Vector3& full, float level)
{
    noise.m_Strength = full * level;
    noise.m_EnabledX = std::fabs(noise.m_Strength.x) > kSmallestStrength;
    noise.m_EnabledY = std::fabs(noise.m_Strength.y) > kSmallestStrength;
    noise.m_EnabledZ = std::fabs(noise.m_Strength.z) > kSmallestStrength;
}

// Random noise offsets per axis, so that the sway of the three channels differs.
void DrawNoiseOffsets(CNoiseCoord& noise)
{
    noise.m_StartPhase = Ogre::Vector3(RandomFloat(-100.0f, 100.0f), RandomFloat(400.0f, 600.0f),
                                       RandomFloat(900.0f, 1100.0f));
    noise.m_Phase.x = CNoiseCoord::kNotStarted;
}

// The orientation that looks the same way without roll about the view axis
// (scene up is +Z): its right lies level, built from the axes so that no
// rounding of a turn leaves a trace of roll.
Ogre::Quaternion Levelled(const Ogre::Quaternion& q)
{
    const Ogre::Vector3 forward = q * Ogre::Vector3::NEGATIVE_UNIT_Z;
    Ogre::Vector3 right = forward.crossProduct(Ogre::Vector3::UNIT_Z);
    if (right.squaredLength() < kSmallestChange)
        return q;
    right.normalise();
    const Ogre::Vector3 up = right.crossProduct(forward).normalisedCopy();
    return Ogre::Quaternion(right, up, -up.crossProduct(right));
}
}

CameraControl::CameraControl(Ogre::SceneManager* sceneManager)
    : CCamera(sceneManager)
{
    m_NoiseClock.speed = -1.0f;
}

CameraControl::~CameraControl()
{
    // The links reach into the records and the noise.
    ClearParameterLinks();
}

void CameraControl::AddToTuningControl(TuningControl& tuning, const std::string& prefix)
{
    SetTuningControl(&tuning);
    const std::string p = !prefix.empty() && prefix.back() == '.' ? prefix : prefix + ".";
    const auto key = [this, &p](const std::string& name, float defaultValue) {
        GetParameter(p + name, defaultValue);
        return p + name;
    };
    AddParameterLink(key("Noise.FadeTime", 2.0f), key("Noise.MinNoiseLevel", 0.3f), [this](float fade, float level) {
        m_FadeTime = fade;
        m_MinNoiseLevel = level;
    });
    AddParameterLink(key("Noise.TimeMin", 3.0f), key("Noise.TimeMax", 6.0f), [this](float least, float most) {
        m_TimeMin = least;
        m_TimeMax = most;
    });
    const std::string rotation = "Noise.RotationModifier.";
    AddParameterLink(key(rotation + "Strength.x", 0.2f), key(rotation + "Strength.y", 0.2f),
                     key(rotation + "Strength.z", 0.0f), key(rotation + "Frequency", 0.4f),
                     [this](float x, float y, float z, float frequency) {
                         m_RotationStrength = Ogre::Vector3(x, y, z);
                         m_RotationNoise.m_Frequency = Ogre::Vector3(frequency);
                         SetStrength(m_RotationNoise, m_RotationStrength, m_NoiseLevel);
                     });
    const std::string translation = "Noise.TranslationModifier.";
    AddParameterLink(key(translation + "Strength.x", 200.0f), key(translation + "Strength.y", 200.0f),
                     key(translation + "Strength.z", 200.0f), key(translation + "Frequency", 0.4f),
                     [this](float x, float y, float z, float frequency) {
                         m_TranslationStrength = Ogre::Vector3(x, y, z);
                         m_TranslationNoise.m_Frequency = Ogre::Vector3(frequency);
                         SetStrength(m_TranslationNoise, m_TranslationStrength, m_NoiseLevel);
                     });
    AddParameterLink(key("MoveSpeed", 100.0f), [this](float speed) { m_MoveSpeed = speed; });
    m_CameraTunnelRadius = GetParameter(key("CameraTunnelRadius", 20.0f), 20.0f);
    AddParameterLink(p + "CameraTunnelRadius", [this](float radius) { ChangeRadius(m_CameraTunnelRadius, radius); });
    m_NextCameraRadius = GetParameter(key("NextCameraRadius", 3000.0f), 3000.0f);
    AddParameterLink(p + "NextCameraRadius", [this](float radius) { ChangeRadius(m_NextCameraRadius, radius); });
}

void CameraControl::ChangeRadius(float& stored, float value)
{
    if (std::fabs(value - stored) <= kSmallestChange)
        return;
    stored = value;
    PrepareCameras();
}

void CameraControl::ApplyNoiseLevel(float fade)
{
    const float f = std::clamp(fade, 0.0f, 1.0f);
    m_NoiseLevel = (0.5f - 0.5f * std::cos(kPi * f)) * (1.0f - m_MinNoiseLevel) + m_MinNoiseLevel;
    SetStrength(m_RotationNoise, m_RotationStrength, m_NoiseLevel);
    SetStrength(m_TranslationNoise, m_TranslationStrength, m_NoiseLevel);
}

float CameraControl::NoiseTime()
{
    m_NoiseClock.Advance();
    return m_NoiseClock.elapsed;
}

void CameraControl::StartCountdown()
{
    m_NoiseClock.Restart(RandomFloat(m_TimeMin, m_TimeMax), -1.0f);
}

void CameraControl::PrepareCameras()
{
    DrawNoiseOffsets(m_RotationNoise);
    DrawNoiseOffsets(m_TranslationNoise);

    m_Current = nullptr;
    m_Next = nullptr;
    m_Records.clear();
    for (Ogre::Camera* camera : m_Cameras)
    {
        Ogre::SceneNode* node = camera->getParentSceneNode();
        if (!node)
            continue;
        auto record = std::make_unique<CameraRecord>();
        record->camera = camera;
        record->object = std::make_unique<Object>(node);
        const Object& object = *record->object;
        if (object.HasPath())
        {
            const int keys = object.GetKeyCount();
            float length = 0.0f;
            for (int i = 1; i < keys; ++i)
                length += object.GetKeyFrame(unsigned(i - 1)).position.distance(object.GetKeyFrame(unsigned(i)).position);
            record->pathSpeed = m_MoveSpeed / ((kPathScale / static_cast<float>(keys)) * length);
        }
        node->setInitialState();
        m_Records.push_back(std::move(record));
    }
    if (m_Records.empty())
        return;

    m_Current = m_Records[static_cast<size_t>(Rand15()) % m_Records.size()].get();
    m_State = Resting;
    StartCountdown();
    m_RotationNoise.m_Enabled = true;
    ApplyNoiseLevel(1.0f);
    m_Current->object->GetNode()->resetToInitialState();

    for (const auto& record : m_Records)
    {
        for (const auto& other : m_Records)
        {
            if (other != record)
                record->neighbours.Add(other.get());
        }
    }
}

void CameraControl::Update(const Ogre::FrameEvent& event)
{
    if (!m_Camera || !m_Current)
        return;
    switch (m_State)
    {
    case Resting:
    {
        const Ogre::Radian fov = m_Current->camera->getFOVy();
        m_Camera->setFOVy(fov);
        if (CSpanModeCameraControl* span = CSpanModeCameraControl::getSingletonPtr())
            span->SetFOVy(fov.valueRadians());
        if (NoiseTime() <= 0.0f && m_Records.size() >= 2)
            StartMove(m_Current->object->HasPath() ? &CameraControl::StartPath : &CameraControl::StartFlight);
        break;
    }
    case PlayingPath:
        PlayPathStep();
        break;
    case HoldingAtPathEnd:
        if (NoiseTime() <= 0.0f)
            StartMove(&CameraControl::StartFlight);
        break;
    case Flying:
        FlyStep();
        break;
    }
    FollowView();
}

void CameraControl::StartMove(void (CameraControl::*start)())
{
    (this->*start)();
    m_NoiseClock.Restart(0.0f, 1.0f);
}

void CameraControl::StartPath()
{
    Object& object = *m_Current->object;
    object.clock.Restart(0.0f, m_Current->pathSpeed);
    object.startTime = 0.0f;
    object.endTime = static_cast<float>(object.GetKeyCount()) * object.GetKeyInterval();
    object.playing = true;
    m_State = PlayingPath;
}

void CameraControl::PlayPathStep()
{
    Object& object = *m_Current->object;
    object.Update();
    if (!object.playing)
    {
        m_State = HoldingAtPathEnd;
        StartCountdown();
        return;
    }
    // The path's length in seconds of the noise clock.
    const float playing = object.endTime / m_Current->pathSpeed;
    const float t = NoiseTime();
    float fade = 0.0f;
    if (t < m_FadeTime)
        fade = 1.0f - t / m_FadeTime;
    else if (m_FadeTime > playing - t)
        fade = 1.0f - (playing - t) / m_FadeTime;
    ApplyNoiseLevel(fade);
}

void CameraControl::StartFlight()
{
    CameraRecord* from = m_Current;
    const int k = from->neighbours.PickIndex();
    ++from->neighbours.m_UseCounts[static_cast<size_t>(k)];
    CameraRecord* to = from->neighbours.m_Items[static_cast<size_t>(k)];
    const auto& back = to->neighbours.m_Items;
    const auto found = std::find(back.begin(), back.end(), from);
    const int position = found == back.end() ? -1 : static_cast<int>(found - back.begin());
    to->neighbours.m_LastIndex = position;
    to->neighbours.m_Exclusions.clear();
    if (position >= 0)
        to->neighbours.m_Exclusions.push_back(position);
    m_Next = to;

    const Object& object = *from->object;
    m_FlightStart = object.GetKeyFrame(static_cast<unsigned>(std::max(0, object.GetKeyCount() - 1)));
    Ogre::SceneNode* target = to->object->GetNode();
    target->resetToInitialState();
    m_FlightEnd = {target->getPosition(), target->getOrientation(), target->getScale()};
    m_FlightStartFov = from->camera->getFOVy().valueRadians();
    m_FlightEndFov = to->camera->getFOVy().valueRadians();
    m_FlightDuration = m_FlightEnd.position.distance(m_FlightStart.position) / m_MoveSpeed;
    m_State = Flying;
}

void CameraControl::FlyStep()
{
    const float t = NoiseTime();
    const float d = m_FlightDuration;
    float fade = 0.0f;
    if (t < m_FadeTime || d - t < m_FadeTime)
        fade = std::max(1.0f - (d - t) / m_FadeTime, 1.0f - t / m_FadeTime);
    ApplyNoiseLevel(fade);

    // Two views at one place end the flight at once, on the end pose.
    const float along = d > 0.0f ? std::min(t / d, 1.0f) : 1.0f;
    const float s = 0.5f - 0.5f * std::cos(kPi * along);
    const Ogre::Vector3 position = m_FlightStart.position * (1.0f - s) + m_FlightEnd.position * s;
    const Ogre::Quaternion orientation =
        Levelled(Ogre::Quaternion::Slerp(s, m_FlightStart.orientation, m_FlightEnd.orientation, true));
    Ogre::SceneNode* node = m_Current->object->GetNode();
    node->setOrientation(orientation);
    node->setPosition(position);
    const float fov = m_FlightStartFov * (1.0f - s) + m_FlightEndFov * s;
    m_Camera->setFOVy(Ogre::Radian(fov));
    if (CSpanModeCameraControl* span = CSpanModeCameraControl::getSingletonPtr())
        span->SetFOVy(fov);

    if (t >= d)
    {
        m_Current = m_Next;
        m_Next = nullptr;
        m_Current->object->GetNode()->resetToInitialState();
        m_State = Resting;
        StartCountdown();
    }
}

void CameraControl::FollowView()
{
    const Ogre::SceneNode* view = m_Current->object->GetNode();
    m_Node->setPosition(view->_getDerivedPosition());
    m_Node->setScale(view->_getDerivedScale());
    m_Node->setOrientation(view->_getDerivedOrientation());
    m_Node->setInitialState();
    m_RotationNoise.Modify(m_Node);
    m_TranslationNoise.Modify(m_Node);
}
}

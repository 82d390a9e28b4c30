#include "Object.h"

#include "ObjectManager.h"

#include <algorithm>
#include <cmath>

namespace
{
bool ReadEngineClock(double& total)
{
    const ObjectManager* manager = ObjectManager::getSingletonPtr();
    return manager && manager->ReadClock(total);
}
}

Object::Object(Ogre::SceneManager* sceneManager)
    : m_SceneManager(sceneManager)
{
    m_HasGlobalSample = ReadEngineClock(m_LastGlobalTime);
}

Object::~Object()
{
    if (ObjectManager* manager = ObjectManager::getSingletonPtr())
        manager->RemoveObject(this);
}

void Object::SetAnimationSpeed(float speed, bool)
{
    m_Speed = speed;
}

bool Object::IsAnimationStarted(bool) const
{
    return m_Started;
}

void Object::SetStartAnimationFromParent(bool value, bool)
{
    m_StartFromParent = value;
}

void Object::SetVisible(bool visible)
{
    m_Visible = visible;
}

float Object::AdvanceTime()
{
    double animationTime = 0.0;
    if (m_Started)
    {
        AdvanceClock();
        animationTime = m_LocalTime;
        if (m_Blending && m_Length > 0.0f)
            animationTime = std::fmod(m_LocalTime, double(m_Length)) + m_Start;
    }
    if (m_Length <= 0.0f)
        return 0.0f;
    return float(std::clamp((animationTime - m_Start) / m_Length, 0.0, 1.0));
}

void Object::AddTimedCallback(float time, const Callback& callback)
{
    m_TimedCallbacks.push_back(TimedCallback{time, callback, nullptr});
}

void Object::AdvanceClock()
{
    double total = 0.0;
    if (!ReadEngineClock(total))
        return;
    if (!m_HasGlobalSample)
    {
        m_LastGlobalTime = total;
        m_HasGlobalSample = true;
    }
    m_LocalTime += (total - m_LastGlobalTime) * m_Speed;
    m_LastGlobalTime = total;
}

void Object::TakeGlobalSample()
{
    m_HasGlobalSample = ReadEngineClock(m_LastGlobalTime);
}

float Object::PlayedPosition()
{
    // An empty (or inverted) range has nothing to play: it shows its start and,
    // unless endless, is finished at once.
    if (m_Length <= 0.0f)
    {
        if (m_LoopCount != -1)
            m_Started = false;
        return m_Start;
    }
    const double length = m_Length;
    double position = std::fmod(m_LocalTime, length);
    if (position < 0.0)
        position += length;
    if (m_LoopCount != -1 && std::floor(m_LocalTime / length) >= m_LoopCount)
    {
        m_Started = false;
        position = m_RewindOnFinish ? 0.0 : length;
    }
    return float(position + m_Start);
}

void Object::BeginPlaying(uint32_t startMs, float length, float offsetMs, float speed, int32_t loops,
                          bool rewindOnFinish)
{
    m_LoopCount = loops;
    m_Start = startMs * 0.001f;
    m_Length = length;
    m_Speed = speed;
    m_Started = true;
    if (ObjectManager* manager = ObjectManager::getSingletonPtr())
        manager->OnAnimationStarted(this);
    TakeGlobalSample();
    m_LocalTime = offsetMs * 0.001;
    m_LastCallbackPosition = m_Start;
    m_FirstCallbackCheck = true;
    m_RewindOnFinish = rewindOnFinish;
}

bool Object::RunTimedCallbacks(float position)
{
    const float previous = m_LastCallbackPosition;
    const bool first = m_FirstCallbackCheck;
    // Stored before the calls, so that a callback that restarts the animation keeps its new start.
    m_LastCallbackPosition = position;
    m_FirstCallbackCheck = false;

    const std::weak_ptr<const char> alive = m_Lifetime;
    // Callbacks added by a callback wait for the next check.
    const size_t count = m_TimedCallbacks.size();
    for (size_t i = 0; i < count && i < m_TimedCallbacks.size(); ++i)
    {
        const float time = m_TimedCallbacks[i].time;
        if (time < m_Start || time > m_Start + m_Length)
            continue;
        const bool passed = (position > previous && previous < time && time <= position) ||
                            (position < previous && (time > previous || time <= position)) ||
                            (time == position && (position != previous || first));
        if (!passed)
            continue;
        // A copy: the callback may add callbacks (moving the list) or delete this object.
        const TimedCallback entry = m_TimedCallbacks[i];
        entry.callback(entry.userPointer, this, position);
        if (alive.expired())
            return false;
    }
    return true;
}

#include "Villages/Ghastleigh/CSimpleRavenAnimation.h"

#include <CGlobalTimer.h>
#include <EngineLog.h>
#include <RandomGenerators.h>

#include <OgreAnimationState.h>
#include <OgreEntity.h>

namespace
{
// The raven's animation has 180 frames; the single-precision step is what the clips are cut by.
constexpr float kFrameShare = 1.0f / 180.0f;
// A clip is over this close to its end (its last frame lands on the animation's length).
constexpr float kEndMargin = 0.001f;

float FrameTime()
{
    const CGlobalTimer* clock = CGlobalTimer::getSingletonPtr();
    return clock ? clock->delta : 0.0f;
}
}

CSimpleRavenAnimation::CSimpleRavenAnimation()
{
    m_waitTimer.m_Clock.speed = -1.0f;
}

void CSimpleRavenAnimation::SetRavenObject(Ogre::Entity* entity)
{
    m_ravenEntity = entity;
    m_animationState = nullptr;
    if (!entity || !entity->getAllAnimationStates())
        return;
    const Ogre::AnimationStateMap& states = entity->getAllAnimationStates()->getAnimationStates();
    if (states.empty())
        return;
    // The map is ordered by name: the first state by name.
    m_animationState = states.begin()->second;
    m_animationState->setLoop(false);
}

void CSimpleRavenAnimation::AddAnimation(int startFrame, int endFrame)
{
    if (!m_ravenEntity)
    {
        LogEngineMessage("Error: Before AddAnimation need to call SetRavenObject");
        return;
    }
    m_animationSelector.Add(static_cast<int>(m_clips.size()));
    const float frame = m_animationState ? m_animationState->getLength() * kFrameShare : 1.0f;
    m_clips.emplace_back(static_cast<float>(startFrame) * frame, static_cast<float>(endFrame) * frame);
}

void CSimpleRavenAnimation::AddToTuningControl(TuningControl* tuning, const std::string& prefix)
{
    SetTuningControl(tuning);
    AddParameterLink(prefix + "WaitFrom", prefix + "WaitTo", [this](float from, float to) {
        m_waitFrom = from;
        m_waitTo = to;
        StartPause();
    });
}

void CSimpleRavenAnimation::StartPause()
{
    // Not ordered: a range given the wrong way round still lies between its ends.
    m_waitTimer.m_Clock.Restart(m_waitFrom + RandomFloat(0.0f, 1.0f) * (m_waitTo - m_waitFrom));
}

void CSimpleRavenAnimation::Update()
{
    if (!m_ravenEntity || !m_animationState)
        return;
    if (!m_waiting)
    {
        m_animationState->addTime(FrameTime());
        if (m_animationState->getTimePosition() >= m_clips[static_cast<size_t>(m_currentClip)].second - kEndMargin)
        {
            m_animationState->setEnabled(false);
            StartPause();
            m_waiting = true;
        }
        return;
    }
    m_waitTimer.m_Clock.Advance();
    if (m_waitTimer.m_Clock.elapsed >= 0.0f || m_clips.empty())
        return;
    const int index = m_animationSelector.NextIndex();
    m_currentClip = m_animationSelector.m_Items[static_cast<size_t>(index)];
    m_animationState->setEnabled(true);
    m_animationState->setTimePosition(m_clips[static_cast<size_t>(m_currentClip)].first);
    m_waiting = false;
    if (m_currentClip == 0 && m_onFirstClip)
        m_onFirstClip();
}

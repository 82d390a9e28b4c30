#include "AnimationAction.h"

#include "InteractionHooks.h"
#include "JsonValues.h"

#include <NodeObject.h>

#include <nlohmann/json.hpp>

namespace CameraInteractionSystem
{
namespace
{
// How long a start blends from the current pose into the action frames.
constexpr float kBlendSeconds = 0.3f;
}

AnimationAction::AnimationAction(const nlohmann::json& object, Ogre::SceneManager* sceneManager)
{
    if (ReadObjects(object, "objects", sceneManager, m_Objects))
    {
        ReadInt(object, "idle_start", m_IdleStart);
        ReadInt(object, "idle_end", m_IdleEnd);
        ReadInt(object, "action_start", m_ActionStart);
        ReadInt(object, "action_end", m_ActionEnd);
        ReadFloat(object, "speed", m_Speed);
        ReadFloat(object, "idle_speed", m_IdleSpeed);
        ReadInt(object, "num_cycles", m_NumCycles);
    }
    Rest();
}

AnimationAction::~AnimationAction()
{
    Rest();
}

bool AnimationAction::Start(bool active)
{
    for (NodeObject* object : m_Objects)
        SetVisibleFunction(object, active);
    if (!active)
        return false;
    m_Current = nullptr;
    for (NodeObject* object : m_Objects)
    {
        if (!object->HasAnimation())
            continue;
        const float frame = object->GetFrameDuration();
        object->StartAnimationBlended(FrameToMilliseconds(m_ActionStart, frame),
                                      FrameToMilliseconds(m_ActionEnd, frame), 0.0f, m_Speed, kBlendSeconds,
                                      m_NumCycles, true, false);
        if (!m_Current)
            m_Current = object;
    }
    return true;
}

bool AnimationAction::Update(bool)
{
    if (!m_Current)
        return false;
    if (m_Current->IsAnimationStarted(true))
        return true;
    Rest();
    return false;
}

void AnimationAction::Reset(Ogre::Camera*)
{
    Rest();
}

void AnimationAction::AddToTuning(TuningControl* tuning, const std::string& prefix)
{
    SetTuningControl(tuning);
    GetParameter(prefix + ".AnimationSpeed", m_Speed);
    GetParameter(prefix + ".IdleAnimationSpeed", m_IdleSpeed);
    AddParameterLink(prefix + ".AnimationSpeed", prefix + ".IdleAnimationSpeed", [this](float speed, float idle) {
        m_Speed = speed;
        m_IdleSpeed = idle;
        const float playing = m_Current ? m_Speed : m_IdleSpeed;
        for (NodeObject* object : m_Objects)
            if (object->IsAnimationStarted(false))
                object->SetAnimationSpeed(playing, true);
    });
}

void AnimationAction::Rest()
{
    m_Current = nullptr;
    for (NodeObject* object : m_Objects)
    {
        if (object->HasAnimation() && m_IdleStart != m_IdleEnd)
        {
            const float frame = object->GetFrameDuration();
            object->StartAnimation(FrameToMilliseconds(m_IdleStart, frame), FrameToMilliseconds(m_IdleEnd, frame), 0.0f,
                                   m_IdleSpeed, -1, true, false);
        }
        else
        {
            object->StopAnimation();
        }
    }
}
}

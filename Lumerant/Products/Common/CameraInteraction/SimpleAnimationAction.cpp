#include "SimpleAnimationAction.h"

#include "JsonValues.h"

#include <NodeObject.h>

#include <nlohmann/json.hpp>

namespace CameraInteractionSystem
{
SimpleAnimationAction::SimpleAnimationAction(const nlohmann::json& object, Ogre::SceneManager* sceneManager)
{
    ReadObjects(object, "objects", sceneManager, m_Objects);
    ReadBool(object, "cycled", m_Cycled);
    ReadFloat(object, "speed", m_Speed);
    ReadInt(object, "start", m_Start);
    ReadInt(object, "end", m_End);
}

SimpleAnimationAction::~SimpleAnimationAction()
{
    StopAll();
}

bool SimpleAnimationAction::Start(bool active)
{
    if (!active)
        return false;
    for (NodeObject* object : m_Objects)
    {
        if (!object->HasAnimation())
            continue;
        uint32_t start = object->GetAnimationStart();
        uint32_t end = object->GetAnimationEnd();
        if (m_Start != m_End)
        {
            start = FrameToMilliseconds(m_Start, object->GetFrameDuration());
            end = FrameToMilliseconds(m_End, object->GetFrameDuration());
        }
        object->StartAnimation(start, end, 0.0f, m_Speed, m_Cycled ? -1 : 1, true, false);
        m_Current = object;
    }
    return true;
}

bool SimpleAnimationAction::Update(bool)
{
    if (!m_Current)
        return false;
    if (m_Current->IsAnimationStarted(true))
        return true;
    m_Current = nullptr;
    return false;
}

void SimpleAnimationAction::Reset(Ogre::Camera*)
{
    m_Current = nullptr;
    StopAll();
}

void SimpleAnimationAction::AddToTuning(TuningControl* tuning, const std::string& prefix)
{
    SetTuningControl(tuning);
    GetParameter(prefix + ".AnimationSpeed", m_Speed);
    AddParameterLink(prefix + ".AnimationSpeed", [this](float speed) {
        m_Speed = speed;
        for (NodeObject* object : m_Objects)
            if (object->IsAnimationStarted(false))
                object->SetAnimationSpeed(speed, true);
    });
}

void SimpleAnimationAction::StopAll()
{
    for (NodeObject* object : m_Objects)
        object->StopAnimation();
}
}

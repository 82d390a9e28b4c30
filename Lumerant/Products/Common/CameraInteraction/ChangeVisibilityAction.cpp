#include "ChangeVisibilityAction.h"

#include "InteractionHooks.h"
#include "JsonValues.h"

#include <NodeObject.h>

#include <nlohmann/json.hpp>

namespace CameraInteractionSystem
{
ChangeVisibilityAction::ChangeVisibilityAction(const nlohmann::json& object, Ogre::SceneManager* sceneManager)
{
    ReadObjects(object, "show", sceneManager, m_Show);
    ReadObjects(object, "hide", sceneManager, m_Hide);
    Apply(false);
}

bool ChangeVisibilityAction::Start(bool active)
{
    Apply(active);
    return active;
}

bool ChangeVisibilityAction::Update(bool)
{
    return false;
}

void ChangeVisibilityAction::Reset(Ogre::Camera*)
{
    Apply(false);
}

void ChangeVisibilityAction::Apply(bool state)
{
    for (NodeObject* object : m_Hide)
        SetVisibleFunction(object, !state);
    for (NodeObject* object : m_Show)
        SetVisibleFunction(object, state);
    m_State = state;
}
}

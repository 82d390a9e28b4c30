#include "ObjectVisibilityTrigger.h"

#include "InteractionHooks.h"
#include "JsonValues.h"

#include <EntityObject.h>

#include <nlohmann/json.hpp>

namespace CameraInteractionSystem
{
ObjectVisibilityTrigger::ObjectVisibilityTrigger(const nlohmann::json& object, Ogre::SceneManager* sceneManager)
    : Trigger(object)
{
    std::string name;
    if (ReadString(object, "object", name))
        m_Object = FindEntityObject(sceneManager, name);
}

bool ObjectVisibilityTrigger::Check(Ogre::Camera*, bool)
{
    return m_Object && IsVisibleFunction(m_Object);
}
}

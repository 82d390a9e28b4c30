#include "ActionFactory.h"

#include "ActionRegistry.h"
#include "AnimationAction.h"
#include "ChangeCameraAction.h"
#include "ChangeVisibilityAction.h"
#include "ComplexAction.h"
#include "JsonValues.h"
#include "MoveAndAnimateAction.h"
#include "RotateToCameraAction.h"
#include "ShowRandomAction.h"
#include "SimpleAnimationAction.h"

#include <nlohmann/json.hpp>

namespace CameraInteractionSystem
{
std::unique_ptr<Action> CreateAction(const nlohmann::json& value, Ogre::SceneManager* sceneManager)
{
    if (!value.is_object())
        return nullptr;
    std::string type;
    ReadString(value, "type", type);
    if (const ActionFactory* registered = FindActionType(type))
        return (*registered)(value, sceneManager);
    if (type == "SimpleAnimation")
        return std::make_unique<SimpleAnimationAction>(value, sceneManager);
    if (type == "ChangeVisibility")
        return std::make_unique<ChangeVisibilityAction>(value, sceneManager);
    if (type == "Animation")
        return std::make_unique<AnimationAction>(value, sceneManager);
    if (type == "ComplexAction")
        return std::make_unique<ComplexAction>(value, sceneManager);
    if (type == "MoveAndAnimate")
        return std::make_unique<MoveAndAnimateAction>(value, sceneManager);
    if (type == "ShowRandom")
        return std::make_unique<ShowRandomAction>(value, sceneManager);
    if (type == "ChangeCamera")
        return std::make_unique<ChangeCameraAction>();
    if (type == "RotateToCamera")
        return std::make_unique<RotateToCameraAction>(value, sceneManager);
    return std::make_unique<Action>();
}
}

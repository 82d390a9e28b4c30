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

#include <util.h>

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace CameraInteractionSystem
{
namespace
{
// Actions inside actions are built, run and freed by recursion, one stack
// frame per level; files may come with downloaded content, so the depth is
// bounded.
constexpr int kMaxNesting = 64;
thread_local int t_Nesting = 0;

// Counts one level of actions being built on this thread; refuses one too many.
class NestingLevel
{
public:
    NestingLevel()
    {
        if (t_Nesting == kMaxNesting)
            throw std::length_error(FormatString("actions nested deeper than %d levels", kMaxNesting));
        ++t_Nesting;
    }
    ~NestingLevel() { --t_Nesting; }
    NestingLevel(const NestingLevel&) = delete;
    NestingLevel& operator=(const NestingLevel&) = delete;
};
}

std::unique_ptr<Action> CreateAction(const nlohmann::json& value, Ogre::SceneManager* sceneManager)
{
    if (!value.is_object())
        return nullptr;
    const NestingLevel level;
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

#pragma once

#include <OgrePrerequisites.h>

#include <nlohmann/json_fwd.hpp>

#include <memory>

// Builds the actions of the interaction files by their "type": a type that a
// scene registered (ActionRegistry.h) first, then the built-in kinds.
namespace CameraInteractionSystem
{
class Action;

// Null for a value that is no JSON object; a plain Action, which never
// starts, for a type nobody knows. Throws std::length_error for actions
// nested more than 64 deep.
std::unique_ptr<Action> CreateAction(const nlohmann::json& value, Ogre::SceneManager* sceneManager);
}

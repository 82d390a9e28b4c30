#pragma once

#include <OgrePrerequisites.h>

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>

// The process-wide table of action types that scenes add to the built-in
// ones: a registered name takes precedence over a built-in one of the same
// name for every later file load. Written only while a scene is set up.
namespace CameraInteractionSystem
{
class Action;

// Makes an action from its JSON object; null is allowed.
using ActionFactory = std::function<std::unique_ptr<Action>(const nlohmann::json&, Ogre::SceneManager*)>;
using ActionFactoryMap = std::map<std::string, ActionFactory>;

// Stores the factory under the name, replacing an earlier one.
void RegisterActionType(const std::string& type, const ActionFactory& factory);
// The factory registered under the name, or null.
const ActionFactory* FindActionType(const std::string& type);
// The whole table, for a scope that puts it back.
ActionFactoryMap& RegisteredActionTypes();
// Empties the table.
void ResetActionRegistry();
}

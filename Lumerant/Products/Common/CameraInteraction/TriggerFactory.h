#pragma once

#include <OgrePrerequisites.h>

#include <nlohmann/json_fwd.hpp>

#include <memory>

// Builds the triggers of the interaction files by their "type".
namespace CameraInteractionSystem
{
class Trigger;

// A new trigger for a JSON object of a known type; null for anything else.
std::unique_ptr<Trigger> CreateTrigger(const nlohmann::json& value, Ogre::SceneManager* sceneManager);
}

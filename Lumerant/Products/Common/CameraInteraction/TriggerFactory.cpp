#include "TriggerFactory.h"

#include "AlwaysTrigger.h"
#include "CameraNameTrigger.h"
#include "JsonValues.h"
#include "ObjectVisibilityTrigger.h"
#include "RadiusTrigger.h"

#include <nlohmann/json.hpp>

namespace CameraInteractionSystem
{
std::unique_ptr<Trigger> CreateTrigger(const nlohmann::json& value, Ogre::SceneManager* sceneManager)
{
    if (!value.is_object())
        return nullptr;
    std::string type;
    ReadString(value, "type", type);
    if (type == "RadiusTrigger")
        return std::make_unique<RadiusTrigger>(value, sceneManager);
    if (type == "CameraNameTrigger")
        return std::make_unique<CameraNameTrigger>(value);
    if (type == "VisibilityTrigger")
        return std::make_unique<ObjectVisibilityTrigger>(value, sceneManager);
    if (type == "Always")
        return std::make_unique<AlwaysTrigger>(value);
    return nullptr;
}
}

#include "CameraNameTrigger.h"

#include "JsonValues.h"

#include <util.h>

#include <OgreCamera.h>

#include <nlohmann/json.hpp>

namespace CameraInteractionSystem
{
CameraNameTrigger::CameraNameTrigger(const nlohmann::json& object)
    : Trigger(object)
{
    std::string pattern;
    ReadString(object, "camera", pattern);
    m_Pattern = MakeTextRegex(pattern);
}

bool CameraNameTrigger::Check(Ogre::Camera* camera, bool)
{
    return camera && std::regex_match(camera->getName(), m_Pattern);
}
}

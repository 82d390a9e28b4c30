#pragma once

#include "Trigger.h"

#include <regex>

// Holds while the whole name of the camera matches the expression "camera"
// ("CameraNameTrigger"). An expression that does not compile throws
// std::regex_error from the constructor.
namespace CameraInteractionSystem
{
class CameraNameTrigger : public Trigger
{
public:
    explicit CameraNameTrigger(const nlohmann::json& object);

    bool Check(Ogre::Camera* camera, bool active) override;

private:
    std::regex m_Pattern;
};
}

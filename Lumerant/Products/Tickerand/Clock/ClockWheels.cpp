#include "Tickerand/Clock/ClockWheels.h"

#include <CTuningControlListener.h>

#include <OgreEntity.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <cmath>
#include <regex>
#include <string>

namespace Tickerand3D
{
namespace
{
// The name patterns in the order they are tried, with the parameters'
// prefix and the group that holds the number.
struct WheelPattern
{
    std::regex pattern;
    const char* prefix;
    int numberGroup;
};
}

float ClockWheels::Angle(const ClockWheel& wheel, float time)
{
    float angle = wheel.speed * time;
    if (!wheel.smooth && wheel.step > 0.0f)
        angle -= std::fmod(angle, wheel.step);
    return angle;
}

void ClockWheels::SetUp(Ogre::SceneManager* sceneManager, const CTuningControlListener& tuning)
{
    const WheelPattern patterns[] = {
        {std::regex("Wheel(_shad)?([0-9]{2})"), "Wheel", 2},
        {std::regex("Wheel_small(_shad)?([0-9]{2})"), "WheelSmall", 2},
        {std::regex("Globedisk([0-9]{2})"), "Globedisk", 1},
    };
    m_wheels.clear();
    // The scene manager keeps its entities in name order.
    for (const auto& [name, entity] : sceneManager->getMovableObjects("Entity"))
    {
        for (const WheelPattern& row : patterns)
        {
            std::smatch match;
            if (!std::regex_match(name, match, row.pattern))
                continue;
            Ogre::SceneNode* node = sceneManager->getSceneNode(name);
            const std::string parameter = row.prefix + match[row.numberGroup].str();
            const float step = tuning.GetParameter(parameter + "RotStep", 0.0f);
            const float speed = tuning.GetParameter(parameter + "RotSpeed", 0.0f);
            const float smooth = tuning.GetParameter(parameter + "RotSmooth", 0.0f);
            m_wheels.push_back({node, node->getOrientation(), smooth >= 1.0f, speed, step});
            break;
        }
    }
}

void ClockWheels::Update(float now)
{
    for (const ClockWheel& wheel : m_wheels)
        wheel.node->setOrientation(wheel.initialOrientation *
                                   Ogre::Quaternion(Ogre::Radian(Angle(wheel, now)), Ogre::Vector3::UNIT_Y));
}
}

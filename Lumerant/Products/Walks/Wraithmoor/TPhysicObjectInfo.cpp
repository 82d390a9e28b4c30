#include "Walks/Wraithmoor/TPhysicObjectInfo.h"

#include <EngineLog.h>
#include <util.h>

#include <OgreEntity.h>
#include <OgreSceneNode.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <regex>

namespace Wraithmoor3D
{
namespace
{
const char* const kObjectTypeNames[] = {"undefined", "box", "sphere", "compose", "joint"};
const char* const kJointTypeNames[] = {"undefined", "ball", "slider", "hinge", "hinge2", "universal", "fixed"};

// The first group of the leftmost match; false when the name has none.
bool Search(const std::string& name, const char* pattern, std::string& group)
{
    std::smatch match;
    if (!std::regex_search(name, match, MakeTextRegex(pattern)))
        return false;
    group = match[1].str();
    return true;
}

// The index of the word of the list found leftmost in the name; at one
// position the words are tried in list order, so "hinge2" is found as
// "hinge". first skips the list's "undefined"; 0 when none is found.
template <typename T, size_t N>
T FirstWord(const std::string& name, const char* const (&words)[N], size_t first = 1)
{
    for (size_t at = 0; at < name.size(); ++at)
        for (size_t index = first; index < N; ++index)
            if (name.compare(at, std::strlen(words[index]), words[index]) == 0)
                return static_cast<T>(index);
    return static_cast<T>(0);
}

// A chain or part number; a number too long for a table slot counts as none.
int32_t IndexNumber(const std::string& digits)
{
    constexpr size_t kMaxDigits = 6;
    return digits.size() > kMaxDigits ? 0 : static_cast<int32_t>(std::strtol(digits.c_str(), nullptr, 10));
}

Ogre::Entity* EntityNamedLike(Ogre::SceneNode* node)
{
    for (Ogre::MovableObject* object : node->getAttachedObjects())
        if (object->getMovableType() == "Entity" && object->getName() == node->getName())
            return static_cast<Ogre::Entity*>(object);
    return nullptr;
}
}

TPhysicObjectInfo::TPhysicObjectInfo(Ogre::SceneNode* sceneNode)
    : node(sceneNode)
    , entity(EntityNamedLike(sceneNode))
{
    ReadName(node->getName());
}

void TPhysicObjectInfo::ReadName(const std::string& name)
{
    std::string group;
    if (!Search(name, "physic(\\d+)", group))
        return;
    physicIndex = IndexNumber(group);
    if (Search(name, "chain(\\d+)", group))
        chainIndex = IndexNumber(group);
    objectType = FirstWord<TPhysicObjectType>(name, kObjectTypeNames);
    if (objectType == otJoint)
    {
        jointType = FirstWord<TPhysicJointType>(name, kJointTypeNames);
        if (jointType == jtUndefined)
            jointType = jtBall;
    }
    else if (Search(name, "mass(\\d*(?:\\.\\d+)?)", group) && !group.empty())
    {
        // ODE refuses a body without mass: "mass" without a number keeps the default.
        const float value = std::strtof(group.c_str(), nullptr);
        if (value > 0.0f && std::isfinite(value))
            mass = value;
    }
    hide = name.find("hide") != std::string::npos;
}

std::string TPhysicObjectInfo::LogLine() const
{
    char line[160];
    std::snprintf(line, sizeof(line), "Physic: PI:%u CI:%u OT:%s JT:%s M:%2.2f H:%s",
                  static_cast<unsigned>(physicIndex), static_cast<unsigned>(chainIndex), kObjectTypeNames[objectType],
                  kJointTypeNames[jointType], mass, hide ? "hide" : "");
    return line;
}

void TPhysicObjectInfo::Log() const
{
    LogEngineMessage(LogLine());
}
}

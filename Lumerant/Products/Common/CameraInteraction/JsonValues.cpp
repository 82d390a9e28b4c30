#include "JsonValues.h"

#include <EntityObject.h>
#include <NodeObject.h>
#include <ObjectManager.h>

#include <OgreEntity.h>
#include <OgreSceneManager.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace CameraInteractionSystem
{
namespace
{
const nlohmann::json* Find(const nlohmann::json& object, const char* key)
{
    if (!object.is_object())
        return nullptr;
    const auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

// A number clamped to the destination type's range so that the conversion
// is defined; no number gives 0. The bounds are compared, not converted: the
// largest 64-bit count rounds up to 2^64 as a double, which no count holds.
template <typename T> T ClampedNumber(double number)
{
    if (std::isnan(number))
        return T{};
    if (number >= static_cast<double>(std::numeric_limits<T>::max()))
        return std::numeric_limits<T>::max();
    if (number <= static_cast<double>(std::numeric_limits<T>::lowest()))
        return std::numeric_limits<T>::lowest();
    return static_cast<T>(number);
}
}

bool ReadFloat(const nlohmann::json& object, const char* key, float& out)
{
    const nlohmann::json* value = Find(object, key);
    if (!value || !value->is_number())
        return false;
    out = ClampedNumber<float>(value->get<double>());
    return true;
}

bool ReadInt(const nlohmann::json& object, const char* key, int32_t& out)
{
    const nlohmann::json* value = Find(object, key);
    if (!value || !value->is_number())
        return false;
    if (value->is_number_unsigned())
        out = static_cast<int32_t>(std::min<uint64_t>(value->get<uint64_t>(), std::numeric_limits<int32_t>::max()));
    else if (value->is_number_integer())
        out = static_cast<int32_t>(std::clamp<int64_t>(value->get<int64_t>(), std::numeric_limits<int32_t>::min(),
                                                       std::numeric_limits<int32_t>::max()));
    else
        out = ClampedNumber<int32_t>(value->get<double>());
    return true;
}

bool ReadSize(const nlohmann::json& object, const char* key, uint64_t& out)
{
    const nlohmann::json* value = Find(object, key);
    if (!value || !value->is_number())
        return false;
    if (value->is_number_unsigned())
        out = value->get<uint64_t>();
    else if (value->is_number_integer())
        out = static_cast<uint64_t>(std::max<int64_t>(value->get<int64_t>(), 0));
    else
        out = ClampedNumber<uint64_t>(value->get<double>());
    return true;
}

uint64_t ClampedCount(double value, uint64_t most)
{
    return std::min(ClampedNumber<uint64_t>(value), most);
}

bool ReadBool(const nlohmann::json& object, const char* key, bool& out)
{
    const nlohmann::json* value = Find(object, key);
    if (!value || !value->is_boolean())
        return false;
    out = value->get<bool>();
    return true;
}

bool ReadString(const nlohmann::json& object, const char* key, std::string& out)
{
    const nlohmann::json* value = Find(object, key);
    if (!value || !value->is_string())
        return false;
    out = value->get<std::string>();
    return true;
}

bool ReadSceneNodes(const nlohmann::json& object, const char* key, Ogre::SceneManager* sceneManager,
                    std::vector<Ogre::SceneNode*>& out)
{
    if (const nlohmann::json* value = Find(object, key))
        ReadSceneNodeList(*value, sceneManager, out);
    return !out.empty();
}

void ReadSceneNodeList(const nlohmann::json& names, Ogre::SceneManager* sceneManager,
                       std::vector<Ogre::SceneNode*>& out)
{
    if (names.is_array())
        for (const nlohmann::json& element : names)
            if (element.is_string())
                if (Ogre::SceneNode* node = FindSceneNode(sceneManager, element.get<std::string>()))
                    out.push_back(node);
}

bool ReadObjects(const nlohmann::json& object, const char* key, Ogre::SceneManager* sceneManager,
                 std::vector<NodeObject*>& out)
{
    if (const nlohmann::json* value = Find(object, key))
        ReadObjectList(*value, sceneManager, out);
    return !out.empty();
}

void ReadObjectList(const nlohmann::json& names, Ogre::SceneManager* sceneManager, std::vector<NodeObject*>& out)
{
    std::vector<Ogre::SceneNode*> nodes;
    ReadSceneNodeList(names, sceneManager, nodes);
    ObjectManager* objects = ObjectManager::getSingletonPtr();
    if (objects)
        for (Ogre::SceneNode* node : nodes)
            if (NodeObject* nodeObject = objects->GetNodeObject(node))
                out.push_back(nodeObject);
}

void ReadNames(const nlohmann::json& object, const char* key, std::vector<std::string>& out)
{
    const nlohmann::json* value = Find(object, key);
    if (!value)
        return;
    if (value->is_string())
        out.push_back(value->get<std::string>());
    else if (value->is_array())
        for (const nlohmann::json& element : *value)
            if (element.is_string())
                out.push_back(element.get<std::string>());
}

Ogre::SceneNode* FindSceneNode(Ogre::SceneManager* sceneManager, const std::string& name)
{
    return sceneManager && sceneManager->hasSceneNode(name) ? sceneManager->getSceneNode(name) : nullptr;
}

NodeObject* FindNodeObject(Ogre::SceneManager* sceneManager, const std::string& name)
{
    Ogre::SceneNode* node = FindSceneNode(sceneManager, name);
    ObjectManager* objects = ObjectManager::getSingletonPtr();
    return node && objects ? objects->GetNodeObject(node) : nullptr;
}

EntityObject* FindEntityObject(Ogre::SceneManager* sceneManager, const std::string& name)
{
    ObjectManager* objects = ObjectManager::getSingletonPtr();
    if (!sceneManager || !objects || !sceneManager->hasEntity(name))
        return nullptr;
    return objects->GetEntityObject(sceneManager->getEntity(name));
}
}

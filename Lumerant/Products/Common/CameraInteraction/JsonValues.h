#pragma once

#include <OgrePrerequisites.h>

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <string>
#include <vector>

class EntityObject;
class NodeObject;

// The value rules of the interaction files. Each reader takes a JSON object,
// a key and the destination, and answers whether a value was taken: a key that
// is missing or holds another type leaves the destination as it is, without a
// message. Numbers of any JSON kind convert to the destination's type.
namespace CameraInteractionSystem
{
bool ReadFloat(const nlohmann::json& object, const char* key, float& out);
// Floating values truncate toward zero; every value is clamped to the 32-bit range.
bool ReadInt(const nlohmann::json& object, const char* key, int32_t& out);
// Negative values count as 0.
bool ReadSize(const nlohmann::json& object, const char* key, uint64_t& out);
bool ReadBool(const nlohmann::json& object, const char* key, bool& out);
bool ReadString(const nlohmann::json& object, const char* key, std::string& out);
// An array of scene-node names: each name of an existing node is appended,
// other elements are skipped. True when out is not empty afterwards.
bool ReadSceneNodes(const nlohmann::json& object, const char* key, Ogre::SceneManager* sceneManager,
                    std::vector<Ogre::SceneNode*>& out);
// The same, appending the nodes' scene objects.
bool ReadObjects(const nlohmann::json& object, const char* key, Ogre::SceneManager* sceneManager,
                 std::vector<NodeObject*>& out);
// The same two for an array of names itself rather than a key holding one.
void ReadSceneNodeList(const nlohmann::json& names, Ogre::SceneManager* sceneManager,
                       std::vector<Ogre::SceneNode*>& out);
void ReadObjectList(const nlohmann::json& names, Ogre::SceneManager* sceneManager, std::vector<NodeObject*>& out);
// A name or an array of names (elements that are no strings are skipped).
void ReadNames(const nlohmann::json& object, const char* key, std::vector<std::string>& out);

// A tuning value as a count: truncated toward zero and clamped to 0..most;
// a value that is no number counts as 0.
uint64_t ClampedCount(double value, uint64_t most);

// The scene node of that name, or null.
Ogre::SceneNode* FindSceneNode(Ogre::SceneManager* sceneManager, const std::string& name);
// The scene object of the node of that name (made on first use), or null.
NodeObject* FindNodeObject(Ogre::SceneManager* sceneManager, const std::string& name);
// The scene object of the entity of that name, or null.
EntityObject* FindEntityObject(Ogre::SceneManager* sceneManager, const std::string& name);
}

#pragma once

#include <OgrePrerequisites.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Scene-graph helpers over the first scene manager of the engine's root (by
// instance name) unless one is given. Patterns are ECMAScript expressions that
// must match the whole name.

// Copies "AnimStartTime", "AnimEndTime", "EntityName", "BoneName" and "Metadata".
void CopyUserAnys(const Ogre::UserObjectBindings& from, Ogre::UserObjectBindings& to);

// The first scene manager of the root, or null.
Ogre::SceneManager* DefaultSceneManager();

// Destroys the node, its descendants and their entities, lights and cameras;
// other objects are logged and detached. The root node stays, emptied.
void DestroySceneNode(Ogre::SceneNode* node);
void DestroySceneNodesMatching(const std::string& pattern);
// The same for the names that begin with prefix, taken as plain text (names
// from content may hold any character); the default manager unless one is given.
void DestroySceneNodesWithPrefix(const std::string& prefix, Ogre::SceneManager* manager = nullptr);

std::vector<Ogre::Entity*> FindEntities(const std::string& pattern, Ogre::SceneManager* manager = nullptr);
// Depth first: each matching child before the matches below it. A null parent
// is the manager's root node.
std::vector<Ogre::SceneNode*> FindSceneNodes(const std::string& pattern, Ogre::Node* parent = nullptr,
                                             Ogre::SceneManager* manager = nullptr);
std::vector<Ogre::MaterialPtr> FindMaterials(const std::string& pattern);

void ForEachSceneNode(Ogre::SceneNode* node, const std::function<void(Ogre::SceneNode*)>& action);

// Deep copy of the hierarchy and its entities, names with suffix; materials
// are cloned as well when cloneMaterials is set. The source must have a parent.
Ogre::SceneNode* CloneSceneNode(Ogre::SceneNode* source, Ogre::Node* newParent, const std::string& suffix,
                                bool cloneMaterials);

// The nearest proper ancestor of a that is b or an ancestor of b.
Ogre::Node* FindCommonParent(Ogre::Node* a, Ogre::Node* b);

// The render queue group (56 unless given) for everything attached to the node and below it.
void SetRenderQueueGroupRecursive(Ogre::SceneNode* node, uint8_t group = 56);
void SetMaterialDepthBias(const Ogre::MaterialPtr& material, float bias);
void SetDepthBiasRecursive(Ogre::SceneNode* node, float bias);

#pragma once

#include <OgrePrerequisites.h>
#include <OgreSingleton.h>

#include <map>

class EntityObject;
class NodeObject;
class Object;

// The process-wide owner of the scene objects, one per node and per entity,
// created on first request. The scene creates the manager with its scene,
// sets the scene manager, and destroys it (and every object) when it ends.
class ObjectManager : public Ogre::Singleton<ObjectManager>
{
public:
    using NodeObjectMap = std::map<Ogre::SceneNode*, NodeObject*>;
    using EntityObjectMap = std::map<Ogre::MovableObject*, EntityObject*>;

    // Creates the manager unless it exists.
    static void CreateInstance();
    // Deletes every node object, then every entity object, then the manager.
    static void DestroyInstance();

    void SetSceneManager(Ogre::SceneManager* sceneManager) { m_SceneManager = sceneManager; }
    Ogre::SceneManager* GetSceneManager() const { return m_SceneManager; }

    // The node's object, created on first request together with the objects
    // of its whole subtree and of the entities attached there.
    NodeObject* GetNodeObject(Ogre::SceneNode* node);
    // The entity's object, created on first request.
    EntityObject* GetEntityObject(Ogre::Entity* entity);

    // Forgets every entry of either map that holds the object.
    void RemoveObject(Object* object);

    const NodeObjectMap& GetNodeObjects() const { return m_NodeObjects; }
    const EntityObjectMap& GetEntityObjects() const { return m_EntityObjects; }

private:
    ObjectManager() = default;
    ~ObjectManager() = default;

    Ogre::SceneManager* m_SceneManager = nullptr;
    NodeObjectMap m_NodeObjects;
    EntityObjectMap m_EntityObjects;
};

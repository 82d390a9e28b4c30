#pragma once

#include <OgrePrerequisites.h>
#include <OgreSingleton.h>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <vector>

class EntityObject;
class NodeObject;
class Object;

// The process-wide owner of the scene objects, one per node and per entity,
// created on first request. The scene creates the manager with its scene,
// sets the scene manager and the engine clock, and destroys it (and every
// object) when it ends.
class ObjectManager : public Ogre::Singleton<ObjectManager>
{
public:
    using NodeObjectMap = std::map<Ogre::SceneNode*, NodeObject*>;
    using EntityObjectMap = std::map<Ogre::MovableObject*, EntityObject*>;
    // The engine clock's total time in seconds; empty while there is no clock.
    using Clock = std::function<std::optional<double>()>;

    // Creates the manager unless it exists.
    static void CreateInstance();
    // Deletes every node object, then every entity object, then the manager.
    static void DestroyInstance();

    void SetSceneManager(Ogre::SceneManager* sceneManager) { m_SceneManager = sceneManager; }
    Ogre::SceneManager* GetSceneManager() const { return m_SceneManager; }

    // The objects' time source. The engine clock lives above the scene
    // library, so the scene application hands it over, e.g. as a reader of
    // CGlobalTimer's total.
    void SetClock(Clock clock) { m_Clock = std::move(clock); }
    // False while no clock is set or the clock has no time.
    bool ReadClock(double& total) const;

    // The node's object, created on first request together with the objects
    // of its whole subtree and of the entities attached there. Bad animation
    // data of a new node throws (std::bad_cast) and leaves no object for it.
    NodeObject* GetNodeObject(Ogre::SceneNode* node);
    // The entity's object, created on first request.
    EntityObject* GetEntityObject(Ogre::Entity* entity);

    // Every node object, then every entity object (each in map order), whose
    // name the expression matches whole. Names come from scene files: build
    // the expression with MakeTextRegex (util.h).
    std::vector<Object*> FindObjects(const std::regex& expression) const;

    // One frame: updates every node object, then every entity object, in map
    // order. Objects that a timed callback deletes on the way are skipped, and
    // so are objects made during the frame. Only animating objects do
    // anything in an update, so only they are visited: the frame costs the
    // animating objects, not the scene's size.
    void UpdateObjects();

    // Forgets every entry of either map that holds the object.
    void RemoveObject(Object* object);
    // An object of the manager started an animation: it is updated from now on.
    void OnAnimationStarted(Object* object);

    const NodeObjectMap& GetNodeObjects() const { return m_NodeObjects; }
    const EntityObjectMap& GetEntityObjects() const { return m_EntityObjects; }

private:
    ObjectManager() = default;
    ~ObjectManager() = default;

    // Updates the animating objects of one map, in key order, and drops those
    // that have stopped.
    template <class Map>
    void UpdateAnimating(Map& animating, uint64_t filedBefore);
    template <class Map>
    void Forget(Map& map, typename Map::key_type key, const Object* object);

    Ogre::SceneManager* m_SceneManager = nullptr;
    Clock m_Clock;
    NodeObjectMap m_NodeObjects;
    EntityObjectMap m_EntityObjects;
    // The objects of both maps that started animating, in the maps' order;
    // an object that stopped leaves at its next update.
    std::map<Ogre::SceneNode*, Object*> m_AnimatingNodes;
    std::map<Ogre::MovableObject*, Object*> m_AnimatingEntities;
    // Counts objects taken out of the animating maps, so that a frame knows
    // when its place in them may have gone.
    uint64_t m_AnimatingRemovals = 0;
    uint64_t m_NextFiledNumber = 0;
};

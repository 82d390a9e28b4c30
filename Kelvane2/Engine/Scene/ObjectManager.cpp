#include "ObjectManager.h"

#include "EntityObject.h"
#include "NodeObject.h"

#include <OgreEntity.h>
#include <OgreSceneNode.h>

#include <iterator>

template <>
ObjectManager* Ogre::Singleton<ObjectManager>::msSingleton = nullptr;

namespace
{
// Each object's destructor takes its own entries out of the maps.
template <class Map>
void DeleteObjects(const Map& map)
{
    while (!map.empty())
        delete map.begin()->second;
}

template <class Map>
void EraseEntriesOf(Map& map, const Object* object)
{
    for (typename Map::iterator it = map.begin(); it != map.end();)
        it = static_cast<const Object*>(it->second) == object ? map.erase(it) : std::next(it);
}
}

void ObjectManager::CreateInstance()
{
    if (!msSingleton)
        new ObjectManager();
}

void ObjectManager::DestroyInstance()
{
    ObjectManager* manager = msSingleton;
    if (!manager)
        return;
    DeleteObjects(manager->m_NodeObjects);
    DeleteObjects(manager->m_EntityObjects);
    delete manager;
}

NodeObject* ObjectManager::GetNodeObject(Ogre::SceneNode* node)
{
    const NodeObjectMap::const_iterator found = m_NodeObjects.find(node);
    if (found != m_NodeObjects.end())
        return found->second;

    NodeObject* object = new NodeObject(m_SceneManager, node);
    m_NodeObjects[node] = object;

    for (Ogre::Node* child : node->getChildren())
        GetNodeObject(static_cast<Ogre::SceneNode*>(child));
    for (Ogre::MovableObject* attached : node->getAttachedObjects())
    {
        if (attached->getMovableType() == Ogre::EntityFactory::FACTORY_TYPE_NAME)
            GetEntityObject(static_cast<Ogre::Entity*>(attached));
    }
    return object;
}

EntityObject* ObjectManager::GetEntityObject(Ogre::Entity* entity)
{
    const EntityObjectMap::const_iterator found = m_EntityObjects.find(entity);
    if (found != m_EntityObjects.end())
        return found->second;
    EntityObject* object = new EntityObject(m_SceneManager, entity);
    m_EntityObjects[entity] = object;
    return object;
}

void ObjectManager::RemoveObject(Object* object)
{
    EraseEntriesOf(m_NodeObjects, object);
    EraseEntriesOf(m_EntityObjects, object);
}

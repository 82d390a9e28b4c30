#include "ObjectManager.h"

#include "EntityObject.h"
#include "NodeObject.h"

#include <OgreBone.h>
#include <OgreEntity.h>
#include <OgreSceneNode.h>

#include <iterator>
#include <memory>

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

template <class Map>
void AppendMatches(const Map& map, const std::regex& expression, std::vector<Object*>& matches)
{
    for (const auto& entry : map)
    {
        if (std::regex_match(entry.second->GetName(), expression))
            matches.push_back(entry.second);
    }
}

// Updates the objects of the keys present now; a callback may delete any
// object (itself or others), so each key is looked up again before its turn.
template <class Map>
void UpdateAll(const Map& map)
{
    std::vector<typename Map::key_type> keys;
    keys.reserve(map.size());
    for (const auto& entry : map)
        keys.push_back(entry.first);
    for (const typename Map::key_type& key : keys)
    {
        const typename Map::const_iterator found = map.find(key);
        if (found != map.end())
            found->second->Update();
    }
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

bool ObjectManager::ReadClock(double& total) const
{
    if (!m_Clock)
        return false;
    const std::optional<double> now = m_Clock();
    if (!now)
        return false;
    total = *now;
    return true;
}

NodeObject* ObjectManager::GetNodeObject(Ogre::SceneNode* node)
{
    const NodeObjectMap::const_iterator found = m_NodeObjects.find(node);
    if (found != m_NodeObjects.end())
        return found->second;

    std::unique_ptr<NodeObject> created(new NodeObject(m_SceneManager, node));
    created->LoadAnimation();
    created->InitBone();
    if (Ogre::Bone* bone = created->GetBone())
        bone->setManuallyControlled(true);
    NodeObject* object = created.release();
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

std::vector<Object*> ObjectManager::FindObjects(const std::regex& expression) const
{
    std::vector<Object*> matches;
    AppendMatches(m_NodeObjects, expression, matches);
    AppendMatches(m_EntityObjects, expression, matches);
    return matches;
}

void ObjectManager::UpdateObjects()
{
    UpdateAll(m_NodeObjects);
    UpdateAll(m_EntityObjects);
}

void ObjectManager::RemoveObject(Object* object)
{
    EraseEntriesOf(m_NodeObjects, object);
    EraseEntriesOf(m_EntityObjects, object);
}

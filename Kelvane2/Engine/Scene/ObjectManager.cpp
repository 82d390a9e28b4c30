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
void AppendMatches(const Map& map, const std::regex& expression, std::vector<Object*>& matches)
{
    for (const auto& entry : map)
    {
        if (std::regex_match(entry.second->GetName(), expression))
            matches.push_back(entry.second);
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
    object->m_FiledNode = node;
    object->m_FiledNumber = m_NextFiledNumber++;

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
    object->m_FiledEntity = entity;
    object->m_FiledNumber = m_NextFiledNumber++;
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
    const uint64_t filedBefore = m_NextFiledNumber;
    UpdateAnimating(m_AnimatingNodes, filedBefore);
    UpdateAnimating(m_AnimatingEntities, filedBefore);
}

// A callback may delete any object (itself or others) and start or stop
// others; objects it starts later in the order are updated in this frame.
template <class Map>
void ObjectManager::UpdateAnimating(Map& animating, uint64_t filedBefore)
{
    for (typename Map::iterator it = animating.begin(); it != animating.end();)
    {
        const typename Map::key_type key = it->first;
        Object* object = it->second;
        const uint64_t removals = m_AnimatingRemovals;
        if (object->m_FiledNumber < filedBefore)
            object->Update();
        if (removals != m_AnimatingRemovals)
        {
            // The entry (and its object) may be gone: find the place again.
            it = animating.find(key);
            if (it == animating.end() || it->second != object)
            {
                it = animating.upper_bound(key);
                continue;
            }
        }
        it = object->m_Started ? std::next(it) : animating.erase(it);
    }
}

template <class Map>
void ObjectManager::Forget(Map& map, typename Map::key_type key, const Object* object)
{
    const typename Map::iterator found = map.find(key);
    if (found != map.end() && found->second == object)
        map.erase(found);
}

// An object is filed under its own node or entity only, so that key finds
// every entry that holds it.
void ObjectManager::RemoveObject(Object* object)
{
    if (Ogre::SceneNode* node = object->m_FiledNode)
    {
        Forget(m_NodeObjects, node, object);
        Forget(m_AnimatingNodes, node, object);
    }
    if (Ogre::MovableObject* entity = object->m_FiledEntity)
    {
        Forget(m_EntityObjects, entity, object);
        Forget(m_AnimatingEntities, entity, object);
    }
    ++m_AnimatingRemovals;
}

void ObjectManager::OnAnimationStarted(Object* object)
{
    if (object->m_FiledNode)
        m_AnimatingNodes.emplace(object->m_FiledNode, object);
    else if (object->m_FiledEntity)
        m_AnimatingEntities.emplace(object->m_FiledEntity, object);
}

#include "SceneGraphUtil.h"

#include "EngineLog.h"
#include "MaterialCloning.h"
#include "util.h"

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreMaterialManager.h>
#include <OgreRoot.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>

#include <regex>

namespace
{
std::regex WholeNamePattern(const std::string& pattern)
{
    return MakeTextRegex(pattern);
}

void CollectSceneNodes(const std::string& pattern, Ogre::Node* parent, std::vector<Ogre::SceneNode*>& found)
{
    const std::regex expression = WholeNamePattern(pattern);
    for (Ogre::Node* child : parent->getChildren())
    {
        auto* sceneNode = dynamic_cast<Ogre::SceneNode*>(child);
        if (!sceneNode)
            continue;
        if (std::regex_match(sceneNode->getName(), expression))
            found.push_back(sceneNode);
        CollectSceneNodes(pattern, sceneNode, found);
    }
}
}

Ogre::SceneManager* DefaultSceneManager()
{
    const auto& managers = Ogre::Root::getSingleton().getSceneManagers();
    return managers.empty() ? nullptr : managers.begin()->second;
}

void CopyUserAnys(const Ogre::UserObjectBindings& from, Ogre::UserObjectBindings& to)
{
    for (const char* key : {"AnimStartTime", "AnimEndTime", "EntityName", "BoneName", "Metadata"})
    {
        const Ogre::Any& value = from.getUserAny(key);
        if (value.has_value())
            to.setUserAny(key, value);
    }
}

void DestroySceneNode(Ogre::SceneNode* node)
{
    if (!node)
        return;
    Ogre::SceneManager* manager = node->getCreator();
    while (node->numChildren() > 0)
        DestroySceneNode(static_cast<Ogre::SceneNode*>(node->getChild(node->numChildren() - 1)));
    while (node->numAttachedObjects() > 0)
    {
        Ogre::MovableObject* object = node->getAttachedObject(node->numAttachedObjects() - 1);
        const std::string& type = object->getMovableType();
        if (type == "Entity" || type == "Light")
        {
            manager->destroyMovableObject(object);
        }
        else if (type == "Camera")
        {
            manager->destroyCamera(static_cast<Ogre::Camera*>(object));
        }
        else
        {
            LogEngineMessage(FormatString("%s: Can't destroy objects of type \"%s\"",
                                          "void __cdecl DestroySceneNode(class Ogre::SceneNode *)", type.c_str()));
            node->detachObject(object);
        }
    }
    if (node != manager->getRootSceneNode())
        manager->destroySceneNode(node);
}

namespace
{
// The root's children and the entities whose names pass the test go.
void DestroySceneNodesNamed(Ogre::SceneManager* manager, const std::function<bool(const std::string&)>& named)
{
    std::vector<Ogre::SceneNode*> nodes;
    for (Ogre::Node* child : manager->getRootSceneNode()->getChildren())
    {
        if (named(child->getName()))
            nodes.push_back(static_cast<Ogre::SceneNode*>(child));
    }
    for (Ogre::SceneNode* node : nodes)
        DestroySceneNode(node);
    std::vector<Ogre::Entity*> entities;
    for (const auto& [name, object] : manager->getMovableObjects("Entity"))
    {
        if (named(name))
            entities.push_back(static_cast<Ogre::Entity*>(object));
    }
    for (Ogre::Entity* entity : entities)
        manager->destroyEntity(entity);
}
}

void DestroySceneNodesMatching(const std::string& pattern)
{
    const std::regex expression = WholeNamePattern(pattern);
    DestroySceneNodesNamed(DefaultSceneManager(),
                           [&expression](const std::string& name) { return std::regex_match(name, expression); });
}

void DestroySceneNodesWithPrefix(const std::string& prefix, Ogre::SceneManager* manager)
{
    DestroySceneNodesNamed(manager ? manager : DefaultSceneManager(), [&prefix](const std::string& name) {
        return name.compare(0, prefix.size(), prefix) == 0;
    });
}

std::vector<Ogre::Entity*> FindEntities(const std::string& pattern, Ogre::SceneManager* manager)
{
    if (!manager)
        manager = DefaultSceneManager();
    const std::regex expression = WholeNamePattern(pattern);
    std::vector<Ogre::Entity*> found;
    for (const auto& [name, object] : manager->getMovableObjects("Entity"))
    {
        if (std::regex_match(name, expression))
            found.push_back(static_cast<Ogre::Entity*>(object));
    }
    return found;
}

std::vector<Ogre::SceneNode*> FindSceneNodes(const std::string& pattern, Ogre::Node* parent,
                                             Ogre::SceneManager* manager)
{
    if (!parent)
        parent = (manager ? manager : DefaultSceneManager())->getRootSceneNode();
    std::vector<Ogre::SceneNode*> found;
    CollectSceneNodes(pattern, parent, found);
    return found;
}

std::vector<Ogre::MaterialPtr> FindMaterials(const std::string& pattern)
{
    const std::regex expression = WholeNamePattern(pattern);
    std::vector<Ogre::MaterialPtr> found;
    auto resources = Ogre::MaterialManager::getSingleton().getResourceIterator();
    while (resources.hasMoreElements())
    {
        Ogre::ResourcePtr resource = resources.getNext();
        if (std::regex_match(resource->getName(), expression))
            found.push_back(Ogre::static_pointer_cast<Ogre::Material>(resource));
    }
    return found;
}

void ForEachSceneNode(Ogre::SceneNode* node, const std::function<void(Ogre::SceneNode*)>& action)
{
    if (!node)
        return;
    if (action)
        action(node);
    for (Ogre::Node* child : node->getChildren())
    {
        if (auto* sceneNode = dynamic_cast<Ogre::SceneNode*>(child))
            ForEachSceneNode(sceneNode, action);
    }
}

Ogre::SceneNode* CloneSceneNode(Ogre::SceneNode* source, Ogre::Node* newParent, const std::string& suffix,
                                bool cloneMaterials)
{
    auto* sourceParent = static_cast<Ogre::SceneNode*>(source->getParent());
    Ogre::SceneNode* clone = sourceParent->createChildSceneNode(source->getName() + suffix);
    clone->setPosition(source->getPosition());
    clone->setOrientation(source->getOrientation());
    clone->setScale(source->getScale());

    Ogre::UserObjectBindings& bindings = clone->getUserObjectBindings();
    CopyUserAnys(source->getUserObjectBindings(), bindings);
    bindings.setUserAny("ClonedObject", Ogre::Any(source->getName()));
    const Ogre::Any& entityName = bindings.getUserAny("EntityName");
    if (entityName.has_value())
        bindings.setUserAny("EntityName", Ogre::Any(Ogre::any_cast<std::string>(entityName) + suffix));

    if (newParent)
    {
        sourceParent->removeChild(clone);
        newParent->addChild(clone);
    }

    for (Ogre::MovableObject* object : source->getAttachedObjects())
    {
        auto* entity = dynamic_cast<Ogre::Entity*>(object);
        if (!entity)
            continue;
        Ogre::Entity* copy = entity->clone(entity->getName() + suffix);
        copy->_initialise(true);
        CopyUserAnys(entity->getUserObjectBindings(), copy->getUserObjectBindings());
        copy->getUserObjectBindings().setUserAny("ClonedObject", Ogre::Any(entity->getName()));
        copy->setVisible(entity->isVisible());
        clone->attachObject(copy);
        if (!cloneMaterials)
            continue;
        for (Ogre::SubEntity* subEntity : copy->getSubEntities())
        {
            const Ogre::MaterialPtr& material = subEntity->getMaterial();
            const std::string name = material->getName() + suffix;
            CloneMaterial(material->getName(), name, material->getGroup());
            subEntity->setMaterialName(name, Ogre::RGN_AUTODETECT);
        }
    }

    // Children are cloned after the copy exists, so iterate over a snapshot.
    const std::vector<Ogre::Node*> children(source->getChildren().begin(), source->getChildren().end());
    for (Ogre::Node* child : children)
    {
        if (auto* sceneNode = dynamic_cast<Ogre::SceneNode*>(child))
            CloneSceneNode(sceneNode, clone, suffix, cloneMaterials);
    }
    return clone;
}

Ogre::Node* FindCommonParent(Ogre::Node* a, Ogre::Node* b)
{
    if (!a || !b)
        return nullptr;
    if (a == b)
        return a->getParent();
    if (!a->getParent() && b->getParent())
        std::swap(a, b);
    std::vector<Ogre::Node*> ancestors;
    for (Ogre::Node* node = a->getParent(); node; node = node->getParent())
        ancestors.push_back(node);
    for (Ogre::Node* node = b; node; node = node->getParent())
    {
        if (std::find(ancestors.begin(), ancestors.end(), node) != ancestors.end())
            return node;
    }
    return nullptr;
}

void SetRenderQueueGroupRecursive(Ogre::SceneNode* node, uint8_t group)
{
    if (!node)
        return;
    for (Ogre::Node* child : node->getChildren())
    {
        if (auto* sceneNode = dynamic_cast<Ogre::SceneNode*>(child))
            SetRenderQueueGroupRecursive(sceneNode, group);
    }
    for (Ogre::MovableObject* object : node->getAttachedObjects())
        object->setRenderQueueGroup(group);
}

void SetMaterialDepthBias(const Ogre::MaterialPtr& material, float bias)
{
    if (!material)
        return;
    for (Ogre::Technique* technique : material->getTechniques())
    {
        for (Ogre::Pass* pass : technique->getPasses())
            pass->setDepthBias(bias * -1000000.0f, 0.0f);
    }
}

void SetDepthBiasRecursive(Ogre::SceneNode* node, float bias)
{
    if (!node)
        return;
    for (Ogre::MovableObject* object : node->getAttachedObjects())
    {
        if (object->getMovableType() != "Entity")
            continue;
        for (Ogre::SubEntity* subEntity : static_cast<Ogre::Entity*>(object)->getSubEntities())
            SetMaterialDepthBias(subEntity->getMaterial(), bias);
    }
    for (Ogre::Node* child : node->getChildren())
    {
        if (auto* sceneNode = dynamic_cast<Ogre::SceneNode*>(child))
            SetDepthBiasRecursive(sceneNode, bias);
    }
}

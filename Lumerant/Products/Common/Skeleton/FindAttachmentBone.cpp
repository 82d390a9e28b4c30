#include "Common/Skeleton/FindAttachmentBone.h"

#include <EngineLog.h>
#include <util.h>

#include <OgreBone.h>
#include <OgreEntity.h>
#include <OgreNode.h>
#include <OgreSceneManager.h>
#include <OgreSkeletonInstance.h>
#include <OgreUserObjectBindings.h>

#include <string>

namespace
{
// The text of a user value that is there; null, after one log line, for one of another type.
const std::string* UserText(const Ogre::Any& value, const char* key, const Ogre::Node& node)
{
    const std::string* text = Ogre::any_cast<std::string>(&value);
    if (!text)
        LogEngineMessage(FormatString("FindAttachmentBone: \"%s\" of node %s is no text; the node has no bone.", key,
                                      node.getName().c_str()));
    return text;
}
}

Ogre::Bone* FindAttachmentBone(Ogre::SceneManager* sceneManager, Ogre::Node* node)
{
    const Ogre::UserObjectBindings& bindings = node->getUserObjectBindings();
    const Ogre::Any& boneValue = bindings.getUserAny("BoneName");
    const Ogre::Any& entityValue = bindings.getUserAny("EntityName");
    if (!boneValue.has_value() || !entityValue.has_value())
        return nullptr;
    const std::string* boneName = UserText(boneValue, "BoneName", *node);
    const std::string* entityName = boneName ? UserText(entityValue, "EntityName", *node) : nullptr;
    if (!entityName || !sceneManager->hasEntity(*entityName))
        return nullptr;
    Ogre::SkeletonInstance* skeleton = sceneManager->getEntity(*entityName)->getSkeleton();
    if (!skeleton || !skeleton->hasBone(*boneName))
        return nullptr;
    return skeleton->getBone(*boneName);
}

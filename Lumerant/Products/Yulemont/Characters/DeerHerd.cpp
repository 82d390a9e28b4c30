#include "Yulemont/Characters/DeerHerd.h"

#include <MaterialCloning.h>
#include <NodeObject.h>
#include <ObjectManager.h>
#include <Rand15.h>
#include <RandomGenerators.h>
#include <SceneGraphUtil.h>

#include <OgreEntity.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>

namespace Yulemont3D
{
namespace
{
// Stops what the node and the nodes below it play.
void StopAnimations(Ogre::SceneNode* node)
{
    if (NodeObject* object = ObjectManager::getSingleton().GetNodeObject(node))
        object->StopAnimation();
    for (Ogre::Node* child : node->getChildren())
    {
        if (auto* childNode = dynamic_cast<Ogre::SceneNode*>(child))
            StopAnimations(childNode);
    }
}
}

void RemakeMaterials(Ogre::Entity* entity, const char* templateName, bool firstOnly)
{
    const size_t count = firstOnly ? std::min<size_t>(1, entity->getNumSubEntities()) : entity->getNumSubEntities();
    for (size_t i = 0; i < count; ++i)
        CloneMaterial(templateName, entity->getSubEntity(i)->getMaterialName(), "General");
}

void DeerHerd::Create(Ogre::SceneManager* sceneManager)
{
    for (Ogre::Entity* deer : FindEntities("Deer_.*", sceneManager))
        RemakeMaterials(deer, "DiffuseSkin", true);
    for (Ogre::SceneNode* rig : FindSceneNodes("Deer.*_rigPelvis", sceneManager->getRootSceneNode()))
    {
        NodeObject* object = ObjectManager::getSingleton().GetNodeObject(rig);
        if (!object)
            continue;
        // The loader plays the whole file animation; the first update chooses a clip instead.
        StopAnimations(rig);
        m_Deer.push_back(object);
    }
}

void DeerHerd::Update(bool firstFrame)
{
    for (NodeObject* deer : m_Deer)
    {
        if (deer->IsAnimationStarted(true))
            continue;
        const float frameMs = deer->GetFrameDuration() * 1000.0f;
        const bool standing = Rand15() % 4 != 0;
        int loops = 0;
        float speed = 1.0f;
        uint32_t start = 0;
        uint32_t end = 0;
        if (standing)
        {
            loops = Rand15() % 3 + 1;
            speed = RandomFloat(0.45f, 0.55f);
            end = static_cast<uint32_t>(frameMs * 36.0f);
        }
        else
        {
            loops = Rand15() % 2 + 1;
            start = static_cast<uint32_t>(frameMs * 37.0f);
            end = static_cast<uint32_t>(frameMs * 96.0f);
        }
        const float offset = firstFrame ? RandomFloat(0.0f, 1.0f) : 0.0f;
        deer->StartAnimation(start, end, offset, speed, loops, true, false);
    }
}
}

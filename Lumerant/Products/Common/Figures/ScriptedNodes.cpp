#include "Common/Figures/ScriptedNodes.h"

#include "Common/AnimationScripts/CAnimationCommand.h"
#include "Common/AnimationScripts/ObjectsAnimationScriptParser.h"

#include <MaterialCloning.h>
#include <NodeObject.h>
#include <ObjectManager.h>
#include <SceneGraphUtil.h>
#include <TFile.h>

#include <OgreEntity.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>

void SetUpScriptedNodes(std::deque<CObjectAnimation>& animations, Ogre::SceneManager* sceneManager,
                        const ScriptedNodesSetUp& setUp)
{
    for (Ogre::Entity* figure : FindEntities(setUp.entityPattern, sceneManager))
        if (!setUp.skinTemplate.empty() && figure->getNumSubEntities() > 0)
            CloneMaterial(setUp.skinTemplate, figure->getSubEntity(0)->getMaterialName(), Ogre::RGN_DEFAULT);
    const size_t first = animations.size();
    ObjectsAnimationScriptParser::ObjectMap byName;
    for (Ogre::SceneNode* node : FindSceneNodes(setUp.nodePattern, nullptr, sceneManager))
    {
        CObjectAnimation& animation = animations.emplace_back();
        animation.m_Object = ObjectManager::getSingleton().GetNodeObject(node);
        byName[node->getName()] = &animation;
    }
    const TFile script(setUp.scriptFile.c_str(), true);
    if (script.size > 0)
    {
        ObjectsAnimationScriptParser parser(sceneManager);
        parser.Parse(setUp.scriptFile.c_str(), reinterpret_cast<const char*>(script.data),
                     static_cast<int>(script.size), byName);
    }
    for (size_t index = first; index < animations.size(); ++index)
    {
        CObjectAnimation& animation = animations[index];
        Object* object = animation.m_Object;
        // Practically at rest at its start time until its first command moves it.
        object->StartAnimation(object->GetAnimationStart(), object->GetAnimationStart(), 0.0f, 0.001f, 1, true, false);
        animation.m_CurrentIndex = 0;
        animation.m_Active = true;
        if (!animation.m_Commands.empty())
            animation.m_Commands.front()->Start(object);
    }
}

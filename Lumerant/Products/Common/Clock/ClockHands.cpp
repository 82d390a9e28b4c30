#include "Common/Clock/ClockHands.h"

#include <SceneGraphUtil.h>

#include <OgreEntity.h>
#include <OgreSceneNode.h>

#include <string>

namespace
{
std::vector<Ogre::SceneNode*> HandNodes(const std::string& pattern, Ogre::SceneManager* sceneManager)
{
    std::vector<Ogre::SceneNode*> nodes;
    for (Ogre::Entity* entity : FindEntities(pattern, sceneManager))
    {
        if (Ogre::SceneNode* node = entity->getParentSceneNode())
        {
            node->setInitialState();
            nodes.push_back(node);
        }
    }
    return nodes;
}

void Turn(const std::vector<Ogre::SceneNode*>& hands, float angle)
{
    for (Ogre::SceneNode* hand : hands)
    {
        hand->resetToInitialState();
        hand->rotate(Ogre::Vector3::NEGATIVE_UNIT_Z, Ogre::Radian(angle), Ogre::Node::TS_LOCAL);
    }
}
}

void ClockHands::Create(Ogre::SceneManager* sceneManager)
{
    m_HourHands = HandNodes("Clock_Arrow_hour.*", sceneManager);
    m_MinuteHands = HandNodes("Clock_Arrow_min.*", sceneManager);
}

float ClockHands::HourAngle(const std::tm& time)
{
    return static_cast<float>(time.tm_hour) * 0.5235988f + static_cast<float>(time.tm_min) * 0.008726647f;
}

float ClockHands::MinuteAngle(const std::tm& time)
{
    return static_cast<float>(time.tm_min) * 0.10471976f + static_cast<float>(time.tm_sec) * 0.0017453294f;
}

void ClockHands::Update(const std::tm& localTime)
{
    Turn(m_HourHands, HourAngle(localTime));
    Turn(m_MinuteHands, MinuteAngle(localTime));
}

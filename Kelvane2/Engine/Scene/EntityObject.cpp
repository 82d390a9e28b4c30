#include "EntityObject.h"

#include <OgreAnimationState.h>
#include <OgreEntity.h>
#include <OgreSceneNode.h>

#include <cmath>

EntityObject::EntityObject(Ogre::SceneManager* sceneManager, Ogre::Entity* entity)
    : Object(sceneManager)
    , m_Entity(entity)
{
    m_Visible = entity->getVisible();
    const Ogre::AnimationStateSet* states = entity->getAllAnimationStates();
    if (!states || states->getAnimationStates().empty())
        return;
    m_AnimationState = states->getAnimationStates().begin()->second;
    m_AnimationStart = 0;
    m_AnimationEnd = uint32_t(m_AnimationState->getLength() * 1000.0f);
}

void EntityObject::Update()
{
    if (!m_AnimationState || !m_Started)
        return;
    AdvanceClock();
    if (std::abs(m_LastAppliedTime - m_LocalTime) <= 0.00001)
        return;
    m_LastAppliedTime = m_LocalTime;
    const float position = PlayedPosition();
    if (!RunTimedCallbacks(position))
        return;
    m_AnimationState->setTimePosition(position);
    if (position >= m_AnimationEnd / 1000.0f)
        m_AnimationState->setEnabled(false);
}

const std::string& EntityObject::GetName() const
{
    return m_Entity->getName();
}

void EntityObject::StartAnimation(uint32_t startMs, uint32_t endMs, float offsetMs, float speed, int32_t loops, bool,
                                  bool rewindOnFinish)
{
    if (!m_AnimationState || startMs >= endMs)
        return;
    BeginPlaying(startMs, (endMs - startMs) * 0.001f, offsetMs, speed, loops, rewindOnFinish);
    m_AnimationEnd = endMs;
    m_AnimationState->setEnabled(true);
    m_AnimationState->setTimePosition(m_Start);
}

void EntityObject::StopAnimation()
{
    m_Started = false;
    if (m_AnimationState)
        m_AnimationState->setEnabled(false);
}

const Ogre::Vector3& EntityObject::GetWorldPosition() const
{
    const Ogre::SceneNode* node = m_Entity->getParentSceneNode();
    return node ? node->_getDerivedPosition() : Ogre::Vector3::ZERO;
}

const Ogre::Vector3& EntityObject::GetPosition() const
{
    const Ogre::SceneNode* node = m_Entity->getParentSceneNode();
    return node ? node->getPosition() : Ogre::Vector3::ZERO;
}

void EntityObject::SetVisible(bool visible)
{
    m_Entity->setVisible(visible);
    Object::SetVisible(visible);
}

#include "Pellucine/Panels/Object.h"

#include <CGlobalTimer.h>

#include <OgreAnimation.h>
#include <OgreAnimationTrack.h>
#include <OgreKeyFrame.h>
#include <OgreRoot.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <cmath>

namespace Pellucine3D
{
Object::Object(Ogre::SceneNode* node, Ogre::SceneManager* sceneManager)
    : m_Node(node)
{
    if (!sceneManager)
    {
        const auto& managers = Ogre::Root::getSingleton().getSceneManagers();
        sceneManager = managers.empty() ? nullptr : managers.begin()->second;
    }
    if (CGlobalTimer::getSingletonPtr())
    {
        m_LastTime = GlobalTime();
        m_Started = true;
    }
    const std::string animationName = node->getName() + "_anim";
    if (sceneManager && sceneManager->hasAnimation(animationName))
    {
        m_Animation = sceneManager->getAnimation(animationName);
        if (m_Animation->getNumNodeTracks() > 0)
        {
            m_Track = m_Animation->_getNodeTrackList().begin()->second;
            m_KeyFrameCount = m_Track->getNumKeyFrames();
            if (m_KeyFrameCount > 1)
                m_KeyFrameStep = m_Track->getKeyFrame(m_KeyFrameCount - 1)->getTime() / (m_KeyFrameCount - 1);
            m_AnimatedNode = node;
        }
        m_SceneManager = sceneManager;
    }
    if (node->numAttachedObjects() > 0)
        m_FirstObject = node->getAttachedObject(0);
}

float Object::GlobalTime()
{
    return static_cast<float>(CGlobalTimer::getSingleton().total);
}

float Object::Length() const
{
    return m_Animation ? m_Animation->getLength() : 0.0f;
}

void Object::StartPlay()
{
    m_LoopStart = 0.0f;
    m_EndTime = Length();
    m_Playing = true;
    m_Speed = 1.0f;
    if (CGlobalTimer::getSingletonPtr())
    {
        m_LastTime = GlobalTime();
        m_Started = true;
    }
    m_Time = 0.0f;
    m_PlaysLeft = 1;
}

void Object::Update()
{
    if (!m_AnimatedNode || !m_Playing || !m_Track)
        return;
    const float global = GlobalTime();
    if (!m_Started)
    {
        m_LastTime = global;
        m_Started = true;
    }
    m_Time += (global - m_LastTime) * m_Speed;
    m_LastTime = global;

    if (m_Time > m_EndTime)
    {
        bool finished;
        if (m_PlaysLeft < 1)
        {
            finished = m_PlaysLeft == 0;
        }
        else
        {
            finished = m_PlaysLeft == 1;
            --m_PlaysLeft;
        }
        if (finished)
        {
            m_Playing = false;
            m_Time = m_EndTime;
        }
        else if (m_EndTime > m_LoopStart)
        {
            m_Time = m_LoopStart + std::fmod(m_Time - m_LoopStart, m_EndTime - m_LoopStart);
        }
        else
        {
            m_Time = m_LoopStart;
        }
    }

    Ogre::TransformKeyFrame pose(nullptr, 0.0f);
    m_Track->getInterpolatedKeyFrame(m_Animation->_getTimeIndex(m_Time), &pose);
    m_AnimatedNode->setPosition(pose.getTranslate());
    m_AnimatedNode->setOrientation(pose.getRotation());
    m_AnimatedNode->setScale(pose.getScale());
    m_AnimatedNode->_update(true, false);
}
}

#include "Lotavane/Fish/Object.h"

#include <OgreAnimation.h>
#include <OgreAnimationTrack.h>
#include <OgreKeyFrame.h>
#include <OgreNode.h>
#include <OgreSceneManager.h>

#include <cmath>

namespace Lotavane3D
{
Object::Object(Ogre::Node* bone, Ogre::SceneManager* sceneManager)
    : m_Node(bone)
{
    const std::string name = bone->getName() + "_anim";
    if (!sceneManager->hasAnimation(name))
        return;
    Ogre::Animation* animation = sceneManager->getAnimation(name);
    if (!animation->hasNodeTrack(0) || animation->getNodeTrack(0)->getNumKeyFrames() == 0)
        return;
    m_Animation = animation;
    m_Track = animation->getNodeTrack(0);
}

void Object::Start(int loops)
{
    loopStart = 0.0f;
    endTime = m_Animation ? m_Animation->getLength() : 0.0f;
    loopCount = loops;
    m_Clock.Restart(loopStart, 1.0f);
    m_Playing = true;
}

void Object::Update()
{
    if (!m_Animation || !m_Playing)
        return;
    float elapsed = StepClock();
    if (elapsed > endTime)
    {
        if (loopCount > 0)
            --loopCount;
        if (loopCount == 0)
        {
            m_Playing = false;
            elapsed = endTime;
        }
        else if (endTime > loopStart)
        {
            elapsed = loopStart + std::fmod(elapsed - loopStart, endTime - loopStart);
        }
        else
        {
            elapsed = loopStart;
        }
        m_Clock.elapsed = elapsed;
    }
    Ogre::TransformKeyFrame frame(nullptr, 0.0f);
    m_Track->getInterpolatedKeyFrame(m_Animation->_getTimeIndex(elapsed), &frame);
    m_Node->setPosition(frame.getTranslate());
    m_Node->setOrientation(frame.getRotation());
    m_Node->setScale(frame.getScale());
}
}

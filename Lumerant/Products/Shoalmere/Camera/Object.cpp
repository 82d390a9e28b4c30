#include "Shoalmere/Camera/Object.h"

#include <OgreAnimation.h>
#include <OgreAnimationTrack.h>
#include <OgreKeyFrame.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <algorithm>
#include <cmath>

namespace Shoalmere3D
{
Object::Object(Ogre::SceneNode* node)
    : m_Node(node)
{
    Ogre::SceneManager* sceneManager = node->getCreator();
    const std::string animationName = node->getName() + "_anim";
    if (sceneManager->hasAnimation(animationName))
    {
        Ogre::Animation* animation = sceneManager->getAnimation(animationName);
        Ogre::NodeAnimationTrack* track =
            animation->hasNodeTrack(0) ? animation->getNodeTrack(0) : nullptr;
        // A single key is no path: its interval would divide by zero.
        if (track && track->getNumKeyFrames() >= 2)
        {
            m_Animation = animation;
            m_Track = track;
            m_KeyCount = static_cast<int>(track->getNumKeyFrames());
            m_KeyInterval =
                track->getKeyFrame(static_cast<unsigned short>(m_KeyCount - 1))->getTime() / float(m_KeyCount - 1);
        }
    }
    if (node->numAttachedObjects() > 0)
        m_FirstObject = node->getAttachedObject(0);
}

NodePose Object::PoseAt(float time) const
{
    Ogre::TransformKeyFrame key(nullptr, 0.0f);
    // The engine wraps times past the length round to the start of the path.
    m_Track->getInterpolatedKeyFrame(m_Animation->_getTimeIndex(std::min(time, m_Animation->getLength())), &key);
    return {key.getTranslate(), key.getRotation(), key.getScale()};
}

NodePose Object::GetKeyFrame(unsigned int index) const
{
    if (!m_Animation)
        return {m_Node->getInitialPosition(), m_Node->getInitialOrientation(), m_Node->getInitialScale()};
    return PoseAt(static_cast<float>(index) * m_KeyInterval);
}

void Object::Update()
{
    if (!m_Animation || !playing)
        return;
    clock.Advance();
    if (clock.elapsed > endTime)
    {
        const float span = endTime - startTime;
        if (loopCount == 0 || loopCount == 1 || span <= 0.0f)
        {
            loopCount = std::max(0, loopCount - 1);
            playing = false;
            clock.elapsed = endTime;
        }
        else
        {
            if (loopCount > 0)
                --loopCount;
            clock.elapsed = startTime + std::fmod(clock.elapsed - startTime, span);
        }
    }
    const NodePose pose = PoseAt(clock.elapsed);
    m_Node->setPosition(pose.position);
    m_Node->setOrientation(pose.orientation);
    m_Node->setScale(pose.scale);
    m_Node->_update(true, false);
}
}

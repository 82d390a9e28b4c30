#include "NodeObject.h"

#include "EntityObject.h"
#include "ObjectManager.h"

#include <EngineLog.h>
#include <util.h>

#include <OgreAnimation.h>
#include <OgreAnimationTrack.h>
#include <OgreBone.h>
#include <OgreEntity.h>
#include <OgreKeyFrame.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSkeletonInstance.h>

#include <algorithm>
#include <cmath>

namespace
{
const char* const kRootBone = "Root_bone";

// A value of the node's data that must be there as a string; false when absent.
bool ReadString(const Ogre::UserObjectBindings& data, const char* key, std::string& value)
{
    const Ogre::Any& any = data.getUserAny(key);
    if (!any.has_value())
        return false;
    value = Ogre::any_cast<std::string>(any);
    return true;
}
}

NodeObject::NodeObject(Ogre::SceneManager* sceneManager, Ogre::SceneNode* node)
    : Object(sceneManager)
    , m_Node(node)
    , m_CurrentScale(node->getScale())
    , m_CurrentPosition(node->getPosition())
    , m_CurrentOrientation(node->getOrientation())
{
}

void NodeObject::Update()
{
    if (!m_Started)
        return;
    AdvanceClock();
    double time = m_LocalTime;
    if (std::abs(m_LastAppliedTime - time) > 0.00001)
    {
        m_LastAppliedTime = time;
        if (m_Blending && time > m_BlendDuration)
        {
            time -= m_BlendDuration;
            m_LocalTime = time;
            TakeGlobalSample();
            m_Blending = false;
            m_BlendDuration = 0.0f;
            m_BlendStartScale = Ogre::Vector3::UNIT_SCALE;
            m_BlendStartPosition = Ogre::Vector3::ZERO;
            m_BlendStartOrientation = Ogre::Quaternion::IDENTITY;
        }
        // While blending the animation holds its first frame.
        const float position = m_Blending ? m_Start : PlayedPosition();
        if (!RunTimedCallbacks(position))
            return;
        TakeTrackPose(position);
        if (m_Blending)
            BlendPose();
    }
    ApplyPose();
}

const std::string& NodeObject::GetName() const
{
    return m_Node->getName();
}

void NodeObject::SetAnimationSpeed(float speed, bool recursive)
{
    Object::SetAnimationSpeed(speed, recursive);
    if (!recursive)
        return;
    ForEachChild([&](NodeObject* child) { child->SetAnimationSpeed(speed, true); });
    ForEachEntity([&](Object* entity) { entity->SetAnimationSpeed(speed, true); });
}

bool NodeObject::IsAnimationStarted(bool recursive) const
{
    if (m_Started || !recursive)
        return m_Started;
    bool started = false;
    ForEachChild([&](NodeObject* child) { started = started || child->IsAnimationStarted(true); });
    ForEachEntity([&](Object* entity) { started = started || entity->IsAnimationStarted(true); });
    return started;
}

void NodeObject::StartAnimation(uint32_t startMs, uint32_t endMs, float offsetMs, float speed, int32_t loops,
                                bool recursive, bool rewindOnFinish)
{
    if (BeginAnimation(startMs, endMs, offsetMs, speed, loops, rewindOnFinish))
    {
        m_Blending = false;
        m_BlendDuration = 0.0f;
    }
    if (!recursive)
        return;
    ForEachChild([&](NodeObject* child) {
        if (child->GetStartAnimationFromParent())
            child->StartAnimation(startMs, endMs, offsetMs, speed, loops, true, rewindOnFinish);
    });
}

void NodeObject::StartAnimationBlended(uint32_t startMs, uint32_t endMs, float offsetMs, float speed,
                                       float blendSeconds, int32_t loops, bool recursive, bool rewindOnFinish)
{
    if (blendSeconds < 0.005f)
    {
        StartAnimation(startMs, endMs, offsetMs, speed, loops, recursive, rewindOnFinish);
        return;
    }
    if (BeginAnimation(startMs, endMs, offsetMs, speed, loops, rewindOnFinish))
    {
        m_BlendStartScale = m_CurrentScale;
        m_BlendStartPosition = m_CurrentPosition;
        m_BlendStartOrientation = m_CurrentOrientation;
        m_BlendDuration = blendSeconds;
        m_Blending = true;
    }
    if (!recursive)
        return;
    ForEachChild([&](NodeObject* child) {
        if (child->GetStartAnimationFromParent())
            child->StartAnimationBlended(startMs, endMs, offsetMs, speed, blendSeconds, loops, true, rewindOnFinish);
    });
}

bool NodeObject::BeginAnimation(uint32_t startMs, uint32_t endMs, float offsetMs, float speed, int32_t loops,
                                bool rewindOnFinish)
{
    if (!m_Animation)
        return false;
    const float lastKeyTime = m_Track->getKeyFrame(m_Track->getNumKeyFrames() - 1)->getTime();
    const float length =
        endMs > startMs ? (endMs - startMs) * 0.001f : lastKeyTime - (startMs - endMs) * 0.001f;
    BeginPlaying(startMs, length, offsetMs, speed, loops, rewindOnFinish);
    return true;
}

void NodeObject::StopAnimation()
{
    m_Started = false;
    if (m_Track)
    {
        TakeKeyFrame(*static_cast<Ogre::TransformKeyFrame*>(m_Track->getKeyFrame(0)));
        ApplyPose();
    }
    ForEachChild([](NodeObject* child) {
        if (child->GetStartAnimationFromParent())
            child->StopAnimation();
    });
}

void NodeObject::SetStartAnimationFromParent(bool value, bool recursive)
{
    Object::SetStartAnimationFromParent(value, recursive);
    if (recursive)
        ForEachChild([&](NodeObject* child) { child->SetStartAnimationFromParent(value, true); });
}

const Ogre::Vector3& NodeObject::GetWorldPosition() const
{
    return m_Node->_getDerivedPosition();
}

const Ogre::Vector3& NodeObject::GetPosition() const
{
    return m_Node->getPosition();
}

void NodeObject::SetVisible(bool visible)
{
    Object::SetVisible(visible);
    ForEachChild([&](NodeObject* child) { child->SetVisible(visible); });
    ForEachEntity([&](Object* entity) { entity->SetVisible(visible); });
}

void NodeObject::LoadAnimation()
{
    const Ogre::UserObjectBindings& data = m_Node->getUserObjectBindings();
    std::string name = GetName() + "_anim";
    if (!m_SceneManager->hasAnimation(name))
    {
        std::string clonedFrom;
        if (!ReadString(data, "ClonedObject", clonedFrom))
            return;
        name = clonedFrom + "_anim";
        if (!m_SceneManager->hasAnimation(name))
            return;
    }
    m_AnimationStart = Ogre::any_cast<uint32_t>(data.getUserAny("AnimStartTime"));
    m_AnimationEnd = Ogre::any_cast<uint32_t>(data.getUserAny("AnimEndTime"));

    // An animation without key frames for the node has nothing to play.
    Ogre::Animation* animation = m_SceneManager->getAnimation(name);
    const Ogre::Animation::NodeTrackList& tracks = animation->_getNodeTrackList();
    if (tracks.empty() || tracks.begin()->second->getNumKeyFrames() == 0)
        return;
    m_Animation = animation;
    m_Track = tracks.begin()->second;
}

void NodeObject::InitBone()
{
    const Ogre::UserObjectBindings& data = m_Node->getUserObjectBindings();
    std::string boneName;
    std::string entityName;
    if (!ReadString(data, "BoneName", boneName) || !ReadString(data, "EntityName", entityName))
        return;
    if (!m_SceneManager->hasEntity(entityName))
    {
        LogEngineMessage(
            FormatString("InitBone: No entity (%s) found for %s.", entityName.c_str(), GetName().c_str()));
        return;
    }
    Ogre::Entity* entity = m_SceneManager->getEntity(entityName);
    if (!entity->hasSkeleton())
    {
        LogEngineMessage(FormatString("InitBone: No skeleton found for entity (%s).", entityName.c_str()));
        return;
    }
    Ogre::SkeletonInstance* skeleton = entity->getSkeleton();
    if (!skeleton->hasBone(boneName))
        return;
    m_Bone = skeleton->getBone(boneName);
    m_Node->setInitialState();
}

void NodeObject::ForEachChild(const std::function<void(NodeObject*)>& action) const
{
    ObjectManager& manager = ObjectManager::getSingleton();
    for (Ogre::Node* child : m_Node->getChildren())
        action(manager.GetNodeObject(static_cast<Ogre::SceneNode*>(child)));
}

void NodeObject::ForEachEntity(const std::function<void(Object*)>& action) const
{
    ObjectManager& manager = ObjectManager::getSingleton();
    for (Ogre::MovableObject* attached : m_Node->getAttachedObjects())
    {
        if (attached->getMovableType() == Ogre::EntityFactory::FACTORY_TYPE_NAME)
            action(manager.GetEntityObject(static_cast<Ogre::Entity*>(attached)));
    }
}

void NodeObject::TakeTrackPose(float position)
{
    if (!m_Track)
        return;
    if (position >= m_AnimationEnd / 1000.0f)
    {
        TakeKeyFrame(*static_cast<Ogre::TransformKeyFrame*>(m_Track->getKeyFrame(m_Track->getNumKeyFrames() - 1)));
        return;
    }
    Ogre::TransformKeyFrame frame(m_Track, position);
    m_Track->getInterpolatedKeyFrame(m_Animation->_getTimeIndex(position), &frame);
    TakeKeyFrame(frame);
}

void NodeObject::TakeKeyFrame(const Ogre::TransformKeyFrame& frame)
{
    m_CurrentPosition = frame.getTranslate();
    m_CurrentScale = frame.getScale();
    m_CurrentOrientation = frame.getRotation();
}

void NodeObject::BlendPose()
{
    const float weight = m_BlendDuration > 0.0f ? float(std::clamp(m_LocalTime / m_BlendDuration, 0.0, 1.0)) : 1.0f;
    const Ogre::Affine3 from(m_BlendStartPosition, m_BlendStartOrientation, m_BlendStartScale);
    const Ogre::Affine3 to(m_CurrentPosition, m_CurrentOrientation, m_CurrentScale);
    Ogre::Affine3 blended = Ogre::Affine3::IDENTITY;
    for (size_t row = 0; row < 3; ++row)
    {
        for (size_t column = 0; column < 4; ++column)
            blended[row][column] = (1.0f - weight) * from[row][column] + weight * to[row][column];
    }
    blended.decomposition(m_CurrentPosition, m_CurrentScale, m_CurrentOrientation);
}

void NodeObject::ApplyPose()
{
    m_Node->setScale(m_CurrentScale);
    m_Node->setPosition(m_CurrentPosition);
    m_Node->setOrientation(m_CurrentOrientation);
    if (m_Bone && m_Bone->getName() != kRootBone)
    {
        m_Bone->setScale(m_CurrentScale);
        m_Bone->setPosition(m_CurrentPosition);
        m_Bone->setOrientation(m_CurrentOrientation);
    }
}

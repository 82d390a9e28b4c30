#include "TargetedHeadRotationModifier.h"

#include <RandomGenerators.h>

#include <OgreSceneNode.h>

#include <cmath>

namespace
{
const float kTargetedHeadRotationModifierDegree = 0.017453292f;
const int kPicksPerGroup = 10;
}

TargetedHeadRotationModifier::TargetedHeadRotationModifier(Ogre::SceneNode* headNode)
    : HeadRotationModifier(headNode)
{
}

void TargetedHeadRotationModifier::AddTarget(int group, Ogre::SceneNode* node)
{
    if (group < 0 || group > 2)
        return;
    m_TargetGroups[group].Add(node);
}

bool TargetedHeadRotationModifier::IsWithinView(const Ogre::Vector3& point, const Ogre::Vector3& head,
                                                const Ogre::Vector3& forward, float angle, float minDistance,
                                                float maxDistance)
{
    const Ogre::Vector3 offset = point - head;
    const float distance = offset.length();
    if (distance < minDistance || distance > maxDistance)
        return false;
    const Ogre::Vector3 direction = distance > 0.0f ? offset / distance : Ogre::Vector3::ZERO;
    return direction.dotProduct(forward) >= std::cos(angle * kTargetedHeadRotationModifierDegree);
}

Ogre::SceneNode* TargetedHeadRotationModifier::FindTarget(Ogre::Node* head, int group)
{
    CRandomSelector<Ogre::SceneNode*>& selector = m_TargetGroups[group];
    if (selector.m_Items.empty())
        return nullptr;
    const Ogre::Vector3 headPosition = head->_getDerivedPosition();
    const Ogre::Vector3 forward = head->_getDerivedOrientation() * Ogre::Vector3::UNIT_X;
    for (int attempt = 0; attempt < kPicksPerGroup; ++attempt)
    {
        Ogre::SceneNode* node = selector.Next();
        if (IsWithinView(node->_getDerivedPosition(), headPosition, forward, m_TargetAngleLimit,
                         m_TargetMinDistance, m_TargetMaxDistance))
            return node;
    }
    return nullptr;
}

bool TargetedHeadRotationModifier::ChooseTargetNode(Ogre::Node* head)
{
    m_TargetNode = FindTarget(head, 0);
    if (!m_TargetNode && RandomFloat(0.0f, 1.0f) > m_LowPriorityThreshold)
        m_TargetNode = FindTarget(head, 2);
    if (!m_TargetNode)
        m_TargetNode = FindTarget(head, 1);
    if (m_TargetNode)
        return true;
    ChooseRandomLook();
    return false;
}

void TargetedHeadRotationModifier::ChooseNextTarget(Ogre::Node* head)
{
    if (!ChooseTargetNode(head))
        return;
    m_LookCounter = RandomFloat(m_MinLookTime, m_MaxLookTime);
    Resynchronise();
}

Ogre::Vector3 TargetedHeadRotationModifier::GetTargetPosition()
{
    return m_TargetNode ? m_TargetNode->_getDerivedPosition() : m_TargetPoint;
}

void TargetedHeadRotationModifier::AddToTuningControl(TuningControl* control, const std::string& prefix)
{
    HeadRotationModifier::AddToTuningControl(control, prefix);
    GetParameter(prefix + ".TargetAngleLimit", 60.0f);
    AddParameterLink(prefix + ".TargetAngleLimit", [this](float degrees) { m_TargetAngleLimit = degrees; });
    GetParameter(prefix + ".TargetMinDistance", 2.0f);
    GetParameter(prefix + ".TargetMaxDistance", 20.0f);
    AddParameterLink(prefix + ".TargetMinDistance", prefix + ".TargetMaxDistance",
                     [this](float minimum, float maximum) {
                         m_TargetMinDistance = minimum;
                         m_TargetMaxDistance = maximum;
                     });
    GetParameter(prefix + ".LowPriorityGroupProbability", 0.3f);
    AddParameterLink(prefix + ".LowPriorityGroupProbability",
                     [this](float probability) { m_LowPriorityThreshold = 1.0f - probability; });
}

#include "Pellucine/ClockSystem/ClockBlock.h"

#include <RandomGenerators.h>

#include <OgreLight.h>
#include <OgreSceneNode.h>

#include <algorithm>

namespace Pellucine3D
{
namespace
{
// Where a block waits out of sight.
const float kAwayZ = 1000.0f;

void PlaceAtZ(Ogre::SceneNode* node, float z)
{
    const Ogre::Vector3 position = node->getPosition();
    node->setPosition(position.x, position.y, z);
}
}

ClockBlock::ClockBlock(const NodeExtents& extents)
    : m_Extents(extents)
{
}

void ClockBlock::SetOthers(ClockBlock* first, ClockBlock* second)
{
    m_Others[0] = first;
    m_Others[1] = second;
}

int ClockBlock::CandidateIndex(Ogre::SceneNode* node) const
{
    const auto& items = m_Candidates.m_Items;
    const auto found = std::find(items.begin(), items.end(), node);
    return found == items.end() ? -1 : static_cast<int>(found - items.begin());
}

int ClockBlock::ShownOrTargetIndex() const
{
    if (!IsBusy() && !m_SwitchPending)
        return CandidateIndex(m_CurrentNode);
    return m_TargetIndex;
}

void ClockBlock::ExcludeOthers()
{
    m_Candidates.m_Exclusions.clear();
    for (ClockBlock* other : m_Others)
    {
        if (other)
            m_Candidates.m_Exclusions.push_back(other->ShownOrTargetIndex());
    }
}

bool ClockBlock::PrepareSwitch(int& index)
{
    const int count = static_cast<int>(m_Candidates.m_Items.size());
    if (count == 0)
        return false;
    if (index != -1 && (index < 0 || index >= count))
        index = ((index % count) + count) % count;
    if (index != -1)
    {
        if (!IsBusy() && !m_SwitchPending)
        {
            // The search sets the last pick, -1 for a shown block that is no
            // candidate (its face went): no face is then kept from the next pick.
            const int current = CandidateIndex(m_CurrentNode);
            m_Candidates.m_LastIndex = current;
            if (current == index)
                return false;
        }
        else if (index == m_TargetIndex)
        {
            return false;
        }
    }
    ExcludeOthers();
    return true;
}

void ClockBlock::Show(Ogre::SceneNode* node, float z)
{
    node->setVisible(true, true);
    PlaceAtZ(node, z);
    node->_update(true, false);
}

void ClockBlock::RequestSwitch(bool direction, int index)
{
    if (!PrepareSwitch(index))
        return;
    if (!IsBusy())
        m_Direction = direction;
    if (index == -1)
        index = m_Candidates.NextIndex();
    m_TargetIndex = index;
    if (!m_CurrentNode)
    {
        m_Candidates.m_LastIndex = index;
        m_CurrentNode = m_Candidates.m_Items[static_cast<size_t>(index)];
        Show(m_CurrentNode, m_RestZ);
        return;
    }
    m_SwitchPending = true;
}

void ClockBlock::SwitchImmediately(int index)
{
    if (IsBusy())
    {
        if (m_CurrentNode)
        {
            PlaceAtZ(m_CurrentNode, kAwayZ);
            m_CurrentNode->_update(true, false);
            m_CurrentNode->setVisible(false, true);
        }
        m_CurrentNode = m_NextNode;
        if (m_CurrentNode)
            Show(m_CurrentNode, m_RestZ);
        m_NextNode = nullptr;
        m_Motion.Stop();
        m_State = Idle;
        m_SwitchPending = false;
        return;
    }
    if (!PrepareSwitch(index))
    {
        m_SwitchPending = false;
        return;
    }
    if (index == -1)
        index = m_Candidates.NextIndex();
    m_TargetIndex = index;
    if (m_CurrentNode)
    {
        PlaceAtZ(m_CurrentNode, kAwayZ);
        m_CurrentNode->setVisible(false, true);
    }
    m_Candidates.m_LastIndex = index;
    m_CurrentNode = m_Candidates.m_Items[static_cast<size_t>(index)];
    Show(m_CurrentNode, m_RestZ);
    m_SwitchPending = false;
}

bool ClockBlock::RemoveCandidate(Ogre::SceneNode* node)
{
    const int index = CandidateIndex(node);
    if (index < 0)
        return false;
    m_Candidates.m_Items.erase(m_Candidates.m_Items.begin() + index);
    m_Candidates.m_UseCounts.erase(m_Candidates.m_UseCounts.begin() + index);
    if (!m_SwitchPending && !IsBusy())
        return false;
    if (index < m_TargetIndex)
    {
        --m_TargetIndex;
        return false;
    }
    if (index > m_TargetIndex)
        return false;
    m_TargetIndex = -1;
    m_SwitchPending = false;
    return true;
}

void ClockBlock::Update()
{
    // A target that is no candidate (any more) is not switched to.
    if (m_SwitchPending && (m_TargetIndex < 0 || m_TargetIndex >= static_cast<int>(m_Candidates.m_Items.size())))
        m_SwitchPending = false;
    if (m_SwitchPending && !IsBusy() && !m_Hold)
    {
        m_Candidates.m_LastIndex = m_TargetIndex;
        m_SwitchPending = false;
        m_NextNode = m_Candidates.m_Items[static_cast<size_t>(m_TargetIndex)];
        if (m_NextNode != m_CurrentNode)
        {
            m_NextNode->setVisible(true, true);
            StartMove(m_NextNode);
            m_State = Arriving;
        }
    }
    if (!IsBusy())
        return;
    m_Motion.Update();
    if (m_MoveCallback)
    {
        m_Motion.m_Clock.Advance();
        if (m_Motion.m_Clock.elapsed - 1.0f / m_Motion.m_Speed >= 0.0f && !m_ArrivalReported)
        {
            m_ArrivalReported = true;
            m_MoveCallback(m_Motion.m_Node, false);
        }
    }
    if (m_Motion.m_Active)
        return;
    if (m_State == Arriving || m_State == Leaving)
    {
        StartMove(m_NextNode);
        ++m_State;
        return;
    }
    if (m_CurrentNode)
        m_CurrentNode->setVisible(false, true);
    m_CurrentNode = m_NextNode;
    m_NextNode = nullptr;
    m_State = Idle;
}

void ClockBlock::StartMove(Ogre::SceneNode* target)
{
    Ogre::SceneNode* current = m_CurrentNode;
    const auto extent = [this](Ogre::SceneNode* node) {
        const auto found = m_Extents.find(node);
        return found == m_Extents.end() ? NodeExtent() : found->second;
    };
    const float sign = m_Direction ? 1.0f : -1.0f;
    const float stack = (extent(target).below + extent(current).above + m_BlockRange) * sign;
    BlockMotion& motion = m_Motion;
    Ogre::SceneNode* moving = nullptr;
    switch (m_State)
    {
    case Idle:
    {
        moving = target;
        const float h = m_Direction ? m_HighPoint : m_LowPoint;
        const Ogre::Vector3 at = target->getPosition();
        motion.m_From = {at.x, at.y, m_RestZ + h};
        motion.m_To = {at.x, at.y, m_RestZ + stack};
        motion.m_LightMode = BlockMotion::LightFadeIn;
        break;
    }
    case Arriving:
    {
        moving = current;
        const float h = m_Direction ? m_LowPoint : m_HighPoint;
        const Ogre::Vector3 at = current->getPosition();
        motion.m_From = {at.x, at.y, m_RestZ};
        motion.m_To = {at.x, at.y, m_RestZ + h};
        motion.m_LightMode = BlockMotion::LightFadeOut;
        break;
    }
    default:
    {
        moving = target;
        const Ogre::Vector3 at = target->getPosition();
        motion.m_From = {at.x, at.y, m_RestZ + stack};
        motion.m_To = {at.x, at.y, m_RestZ};
        motion.m_LightMode = BlockMotion::LightUnchanged;
        break;
    }
    }
    motion.m_Node = moving;
    motion.Start();
    motion.m_Overshoot = m_State != Arriving;

    if (motion.m_LightMode != BlockMotion::LightUnchanged && moving)
    {
        for (Ogre::Node* child : moving->getChildren())
        {
            for (Ogre::MovableObject* object : static_cast<Ogre::SceneNode*>(child)->getAttachedObjects())
            {
                if (object->getMovableType() != "Light")
                    continue;
                motion.m_Light = static_cast<Ogre::Light*>(object);
                motion.m_LightColour = motion.m_Light->getDiffuseColour();
                break;
            }
        }
    }
    motion.m_Speed = m_MoveSpeedFrom + RandomFloat(0.0f, 1.0f) * (m_MoveSpeedTo - m_MoveSpeedFrom);
    if (m_MoveCallback)
    {
        m_MoveCallback(moving, true);
        m_ArrivalReported = false;
    }
}
}

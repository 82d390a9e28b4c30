#include "Town/Doors/AutomaticDoors.h"

#include <NodeObject.h>
#include <ObjectManager.h>
#include <SceneGraphUtil.h>

#include <OgreSceneNode.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Town3D
{
namespace
{
// The end callbacks sit one frame before the end of each range.
constexpr float kOpenedFrame = 18.0f;
constexpr float kClosedFrame = 38.0f;
constexpr float kEarlier = 1.1920929e-7f;
}

AutomaticDoors::AutomaticDoors(Ogre::SceneManager* sceneManager, const std::string& leafPattern)
{
    ObjectManager& objects = ObjectManager::getSingleton();
    Ogre::Vector3 sum = Ogre::Vector3::ZERO;
    for (Ogre::SceneNode* node : FindSceneNodes(leafPattern, nullptr, sceneManager))
    {
        Object* leaf = objects.GetNodeObject(node);
        m_Leaves.push_back(leaf);
        sum += leaf->GetWorldPosition();
    }
    // Without leaves the centre is no number, and nothing is ever near it.
    m_Center = m_Leaves.empty() ? Ogre::Vector3(std::numeric_limits<float>::quiet_NaN())
                                : sum / static_cast<float>(m_Leaves.size());
}

AutomaticDoors::~AutomaticDoors() = default;

void AutomaticDoors::SetAnimationParams(uint32_t openStart, uint32_t openEnd, uint32_t closeStart, uint32_t closeEnd,
                                        float speed)
{
    if (m_OpenStartFrame == m_CloseStartFrame && !m_Leaves.empty())
    {
        Object* first = m_Leaves.front();
        const float frame = first->GetFrameDuration();
        const auto reach = [this, alive = std::weak_ptr<const char>(m_Lifetime)](State state) {
            return [this, alive, state](void*, Object*, float) {
                if (!alive.expired())
                    m_State = state;
            };
        };
        first->AddTimedCallback(kOpenedFrame * frame - kEarlier, reach(Open));
        first->AddTimedCallback(kClosedFrame * frame - kEarlier, reach(Closed));
        m_OpenStartFrame = openStart;
        m_OpenEndFrame = openEnd;
        m_CloseStartFrame = closeStart;
        m_CloseEndFrame = closeEnd;
    }
    m_AnimationSpeed = speed;
}

void AutomaticDoors::AddToTuning(TuningControl& tuning, const std::string& prefix)
{
    SetTuningControl(&tuning);
    GetParameter(prefix + ".AnimationSpeed", m_AnimationSpeed);
    AddParameterLink(prefix + ".AnimationSpeed", [this](float value) { m_AnimationSpeed = value; });
    GetParameter(prefix + ".CheckRadius", m_CheckRadius);
    AddParameterLink(prefix + ".CheckRadius", [this](float value) { m_CheckRadius = value; });
    GetParameter(prefix + ".DrawCheckSphere", 0.0f);
    AddParameterLink(prefix + ".DrawCheckSphere", [this](float value) { m_DrawCheckSphere = value > 0.1f; });
}

void AutomaticDoors::Update()
{
    const bool open = ShouldOpen();
    if (open && (m_State == Closed || m_State == Closing))
        StartMovement(Opening, m_OpenStartFrame, m_OpenEndFrame);
    else if (!open && (m_State == Opening || m_State == Open))
        StartMovement(Closing, m_CloseStartFrame, m_CloseEndFrame);
}

void AutomaticDoors::StartMovement(State state, uint32_t firstFrame, uint32_t lastFrame)
{
    if (m_Leaves.empty())
    {
        m_State = state == Opening ? Open : Closed;
        return;
    }
    m_State = state;
    Object* first = m_Leaves.front();
    const float frame = first->GetFrameDuration();
    // How much of the other movement is still to go: an opening broken off at
    // 70% becomes a closing from 30% on. The share is taken over the other
    // movement's whole range, as that movement may itself have started part-way.
    float remaining = 0.0f;
    if (first->IsAnimationStarted(true) && m_MovementLength > 0.0f)
    {
        first->AdvanceTime();
        const bool wasOpening = state == Closing;
        const float rangeFirst = static_cast<float>(wasOpening ? m_OpenStartFrame : m_CloseStartFrame) * frame;
        const float rangeLast = static_cast<float>(wasOpening ? m_OpenEndFrame : m_CloseEndFrame) * frame;
        const float position =
            m_MovementStart + std::clamp(static_cast<float>(first->GetLocalTime()), 0.0f, m_MovementLength);
        if (rangeLast > rangeFirst)
            remaining = 1.0f - std::clamp((position - rangeFirst) / (rangeLast - rangeFirst), 0.0f, 1.0f);
    }
    const float end = static_cast<float>(lastFrame) * 1000.0f * frame;
    const float start = (1.0f - remaining) * frame * (static_cast<float>(firstFrame) * 1000.0f) + end * remaining;
    const auto startMs = static_cast<uint32_t>(start);
    const auto endMs = static_cast<uint32_t>(end);
    m_MovementStart = static_cast<float>(startMs) * 0.001f;
    m_MovementLength = static_cast<float>(endMs - startMs) * 0.001f;
    // The animation is played from the start of the range given, so the
    // leaves go on from where they stand.
    for (Object* leaf : m_Leaves)
        leaf->StartAnimation(startMs, endMs, 0.0f, m_AnimationSpeed, 1, true, false);
}
}

#include "AnimationController.h"

#include "AnimationStartParameters.h"
#include "LuaStackHelpers.h"

#include <CGlobalTimer.h>
#include <EngineException.h>
#include <EngineLog.h>
#include <NodeObject.h>
#include <ObjectManager.h>
#include <TruncateToInt.h>
#include <util.h>

#include <OgreSceneManager.h>

#include <algorithm>

namespace
{
// The object manager's object of the node; the scene creates the manager.
NodeObject* NodeObjectOf(Ogre::SceneNode* node, const std::string& animationName)
{
    ObjectManager* objects = ObjectManager::getSingletonPtr();
    if (!objects)
        ENGINE_EXCEPT(ENGINE_ERR_INVALID_STATE, "No scene objects for the animation '" + animationName + "'.",
                      "AnimationController::AddAnimation");
    return objects->GetNodeObject(node);
}

uint32_t Milliseconds(float value)
{
    return static_cast<uint32_t>(TruncateToInt(value));
}
}

AnimationController::AnimationController()
{
    ReadClock();
}

AnimationController::~AnimationController() = default;

float AnimationController::ReadClock()
{
    if (CGlobalTimer* clock = CGlobalTimer::getSingletonPtr())
    {
        if (!m_HasClockReading)
        {
            m_LastClockReading = clock->total;
            m_HasClockReading = true;
        }
        m_LocalTime += (clock->total - m_LastClockReading) * m_ClockSpeed;
        m_LastClockReading = clock->total;
    }
    return static_cast<float>(m_LocalTime);
}

AnimationController::Animation* AnimationController::Find(const std::string& name) const
{
    for (const std::unique_ptr<Animation>& animation : m_Animations)
    {
        if (animation->Name == name)
            return animation.get();
    }
    return nullptr;
}

void AnimationController::AddAnimation(const Animation& animation)
{
    m_Animations.push_back(std::make_unique<Animation>(animation));
}

void AnimationController::AddAnimation(lua_State* L, Ogre::SceneNode* node)
{
    const int entrySize = lua_gettop(L);
    float endFrame = 0.0f;
    float startFrame = 0.0f;
    std::string name;
    if (!PopLuaFloat(L, endFrame) || !PopLuaFloat(L, startFrame) || !PopLuaString(L, name))
    {
        LogEngineMessage("Units Error: bad parameters at function AnimationController::AddAnimation");
        return;
    }
    Animation animation;
    animation.Name = name;
    animation.SceneObject = NodeObjectOf(node, name);
    animation.StartFrame = TruncateToInt(startFrame);
    animation.EndFrame = TruncateToInt(endFrame);
    AddAnimation(animation);
    CheckLuaStackSize(L, "ERROR: Function AnimationController:AddAnimation stack size error. ", entrySize - 3);
}

void AnimationController::AddAnimation(const std::string& name, int32_t startFrame, int32_t endFrame,
                                       Ogre::SceneManager* sceneManager, const std::string& nodeName)
{
    if (!sceneManager || !sceneManager->hasSceneNode(nodeName))
    {
        LogEngineMessage(FormatString("Error while adding animation no object with name \"%s\"", nodeName.c_str()));
        return;
    }
    Animation animation;
    animation.Name = name;
    animation.SceneObject = NodeObjectOf(sceneManager->getSceneNode(nodeName), name);
    animation.StartFrame = startFrame;
    animation.EndFrame = endFrame;
    animation.Kind = SkeletalAnimation;
    AddAnimation(animation);
}

bool AnimationController::Start(const std::string& name, int32_t loops, float offset, bool children, bool rewind)
{
    Animation* animation = Find(name);
    if (!animation)
    {
        LogEngineMessage(FormatString("Error at function AnimationController::Start no animation with given name \"%s\".",
                                      name.c_str()));
        return false;
    }
    Object* object = animation->SceneObject;
    m_Current = animation;
    m_StartTime = ReadClock() - offset;
    const float frameDuration = object->GetFrameDuration();
    m_Duration = (animation->EndFrame - animation->StartFrame) * frameDuration / animation->Speed;

    const float msPerFrame = frameDuration * 1000.0f;
    uint32_t startMs = Milliseconds(animation->StartFrame * msPerFrame);
    uint32_t endMs = Milliseconds(animation->EndFrame * msPerFrame);
    if (animation->Kind != MeshAnimation)
    {
        if (animation->StartFrame == kObjectStartFrame)
            startMs = object->GetAnimationStart();
        if (animation->EndFrame == kObjectEndFrame)
            endMs = object->GetAnimationEnd();
    }
    object->StartAnimation(startMs, endMs, offset * 1000.0f, animation->Speed, loops, children, rewind);
    return true;
}

void AnimationController::Start(lua_State* L)
{
    const int entrySize = lua_gettop(L);
    bool rewind = false;
    bool children = false;
    float loops = 0.0f;
    std::string name;
    if (!PopLuaBoolean(L, rewind) || !PopLuaBoolean(L, children) || !PopLuaFloat(L, loops) ||
        !PopLuaString(L, name))
    {
        LogEngineMessage("Units Error: bad parameters at function AnimationController::Start");
        return;
    }
    Start(name, TruncateToInt(loops), 0.0f, children, rewind);
    CheckLuaStackSize(L, "ERROR: Function AnimationController:Start stack size error.", entrySize - 4);
}

bool AnimationController::Start(AnimationStartParameters& parameters)
{
    if (parameters.AnimationName.empty())
    {
        LogEngineMessage("Error at function AnimationController::Start wrong animation parameters.");
        return false;
    }
    const bool started =
        parameters.BlendTime != 0.0f
            ? StartBlended(parameters.AnimationName, parameters.Loops, parameters.BlendTime, parameters.Offset,
                           parameters.Children, parameters.Rewind)
            : Start(parameters.AnimationName, parameters.Loops, parameters.Offset, parameters.Children,
                    parameters.Rewind);
    if (started)
        parameters.StartTime = ReadClock();
    return started;
}

bool AnimationController::StartBlended(const std::string& name, int32_t loops, float blendTime, float offset,
                                       bool children, bool rewind)
{
    Animation* animation = Find(name);
    if (!animation)
    {
        LogEngineMessage(FormatString(
            "Error at function AnimationController::StartBlended no animation with given name \"%s\".", name.c_str()));
        return false;
    }
    auto* node = dynamic_cast<NodeObject*>(animation->SceneObject);
    if (animation->Kind == MeshAnimation || !node)
    {
        LogEngineMessage(
            "Error at function AnimationController::StartBlended impossible to start mesh animation with blending.");
        return false;
    }
    m_Current = animation;
    m_StartTime = ReadClock();
    const float frameDuration = node->GetFrameDuration();
    m_Duration = (animation->EndFrame - animation->StartFrame) * frameDuration / animation->Speed;

    // Sentinel frames are taken as frames here; the played range would be
    // negative, so a blend of such an entry starts from 0.
    const float msPerFrame = frameDuration * 1000.0f;
    const uint32_t startMs = Milliseconds(std::max(0.0f, animation->StartFrame * msPerFrame));
    const uint32_t endMs = Milliseconds(std::max(0.0f, animation->EndFrame * msPerFrame));
    node->StartAnimationBlended(startMs, endMs, offset * 1000.0f, animation->Speed, blendTime, loops, children,
                                rewind);
    return true;
}

void AnimationController::Stop(const std::string& name)
{
    Animation* animation = Find(name);
    if (!animation)
    {
        LogEngineMessage(FormatString("Error at function AnimationController::Stop no animation with given name \"%s\".",
                                      name.c_str()));
        return;
    }
    animation->SceneObject->SetAnimationSpeed(0.0f, true);
}

void AnimationController::Stop(lua_State* L)
{
    const int entrySize = lua_gettop(L);
    bool unused = false;
    std::string name;
    if (!PopLuaBoolean(L, unused) || !PopLuaString(L, name))
    {
        LogEngineMessage("Units Error: bad parameters at function AnimationController::Stop");
        return;
    }
    Stop(name);
    CheckLuaStackSize(L, "ERROR: Function AnimationController:Stop stack size error.", entrySize - 2);
}

void AnimationController::SetAnimationSpeed(const std::string& name, float speed)
{
    Animation* animation = Find(name);
    if (!animation)
    {
        LogEngineMessage(FormatString(
            "Error at function AnimationController::SetAnimationSpeed no animation with given name \"%s\".",
            name.c_str()));
        return;
    }
    animation->Speed = speed;
    if (animation == m_Current && animation->SceneObject->IsAnimationStarted(animation->Kind == SkeletalAnimation))
        animation->SceneObject->SetAnimationSpeed(speed, true);
}

float AnimationController::GetAnimationLength(const std::string& name) const
{
    const Animation* animation = Find(name);
    if (!animation)
    {
        LogEngineMessage(FormatString("Error at function AnimationController::GetAnimationLength no animation with name \"%s\".",
                                      name.c_str()));
        return 0.0f;
    }
    return (animation->EndFrame - animation->StartFrame) * animation->SceneObject->GetFrameDuration() /
           animation->Speed;
}

bool AnimationController::IsAnimationStarted(const std::string& name) const
{
    const Animation* animation = Find(name);
    if (!animation)
    {
        LogEngineMessage(FormatString(
            "ERROR: At function AnimationController::IsAnimationStarted trying to get status of unknown animation \"%s\".",
            name.c_str()));
        return false;
    }
    return m_Current && animation->SceneObject->IsAnimationStarted(animation->Kind == SkeletalAnimation);
}

bool AnimationController::IsAnyAnimationPlaying() const
{
    if (!m_Current)
        return false;
    return std::any_of(m_Animations.begin(), m_Animations.end(), [](const std::unique_ptr<Animation>& animation) {
        return animation->SceneObject->IsAnimationStarted(animation->Kind == SkeletalAnimation);
    });
}

float AnimationController::GetAnimationProgress(const std::string& name) const
{
    const Animation* animation = Find(name);
    if (!animation || !m_Current || !animation->SceneObject->IsAnimationStarted(animation->Kind == SkeletalAnimation))
        return 0.0f;
    return animation->SceneObject->AdvanceTime();
}

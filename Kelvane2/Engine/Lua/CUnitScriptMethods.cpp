#include "CUnit.h"

#include "AnimationController.h"
#include "CUnitSurface.h"
#include "UnitGeometry.h"
#include "lua_Object.h"

#include <EngineException.h>
#include <EngineLog.h>
#include <EntityObject.h>
#include <NodeObject.h>
#include <ObjectManager.h>
#include <TruncateToInt.h>
#include <util.h>

#include <OgreEntity.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <algorithm>

// clang-format off
const LuaMethodEntry<CUnit> CUnit::Methods[] = {
    {"SetPosition", &CUnit::SetPosition},
    {"ForceSetPosition", &CUnit::ForceSetPosition},
    {"SetRandomPosition", &CUnit::SetRandomPosition},
    {"GetPosition", &CUnit::GetPosition},
    {"GetDirection", &CUnit::GetDirection},
    {"GetName", &CUnit::GetName},
    {"AddSkeletalAnimation", &CUnit::AddSkeletalAnimation},
    {"AddMeshAnimation", &CUnit::AddMeshAnimation},
    {"AddMatrixAnimation", &CUnit::AddMatrixAnimation},
    {"StartUnblockedAnimation", &CUnit::StartUnblockedAnimation},
    {"StartUnblockedAnimationBlending", &CUnit::StartUnblockedAnimationBlending},
    {"GetAnimationLength", &CUnit::GetAnimationLength},
    {"StopAnimation", &CUnit::StopAnimation},
    {"IsAnimationStarted", &CUnit::IsAnimationStarted},
    {"BuildPath", &CUnit::BuildPath},
    {"FollowPath", &CUnit::FollowPath},
    {"FollowRoundPath", &CUnit::FollowRoundPath},
    {"FollowRoundPathPos", &CUnit::FollowRoundPathPos},
    {"MoveTo", &CUnit::MoveTo},
    {"Move", &CUnit::Move},
    {"OnPosition", &CUnit::OnPosition},
    {"TurnToObject", &CUnit::TurnToObject},
    {"c_TurnToUnit", &CUnit::TurnToUnit},
    {"TurnToPosition", &CUnit::TurnToPosition},
    {"TurnToPositionAtOnce", &CUnit::TurnToPositionAtOnce},
    {"TurnToPathDirection", &CUnit::TurnToPathDirection},
    {"GetDistanceToUnit", &CUnit::GetDistanceToUnit},
    {"GetDistanceToObject", &CUnit::GetDistanceToObject},
    {"Link", &CUnit::Link},
    {"Unlink", &CUnit::Unlink},
    {"SetSpeed", &CUnit::SetSpeedMethod},
    {"GetSpeed", &CUnit::GetSpeedMethod},
    {"SetUseSmoothRotation", &CUnit::SetUseSmoothRotation},
    {"SetRotationSpeed", &CUnit::SetRotationSpeed},
    {"GetRotationSpeed", &CUnit::GetRotationSpeed},
    {"SetZPosChangeSpeed", &CUnit::SetZPosChangeSpeed},
    {"GetZPosChangeSpeed", &CUnit::GetZPosChangeSpeed},
    {"GetRadius", &CUnit::GetRadiusMethod},
    {"SetRadius", &CUnit::SetRadiusMethod},
    {"SetGetPositionFromSurface", &CUnit::SetGetPositionFromSurface},
    {"SetAllowPriorityWhileResolving", &CUnit::SetAllowPriorityWhileResolving},
    {"SetAnimationSpeed", &CUnit::SetAnimationSpeed},
    {"OutputDebugInfo", &CUnit::OutputDebugInfo},
    {"AddDebugString", &CUnit::AddDebugString},
    {"AllowAvoidingCollisions", &CUnit::AllowAvoidingCollisions},
    {"SetVisible", &CUnit::SetVisible},
    {"SetMaxSpeed", &CUnit::SetMaxSpeed},
    {"SetMinSpeed", &CUnit::SetMinSpeed},
    {"SetAccelerationDist", &CUnit::SetAccelerationDist},
    {"SetDecelerationDist", &CUnit::SetDecelerationDist},
    {"SetUseAcceleration", &CUnit::SetUseAcceleration},
    {"SetAccelerationType", &CUnit::SetAccelerationType},
    {"SetDestSpeed", &CUnit::SetDestSpeed},
    {"SetMaxRotSpeed", &CUnit::SetMaxRotSpeed},
    {"SetMinRotSpeed", &CUnit::SetMinRotSpeed},
    {"SetRotAccelerationDist", &CUnit::SetRotAccelerationDist},
    {"SetRotDecelerationDist", &CUnit::SetRotDecelerationDist},
    {"SetUseRotAcceleration", &CUnit::SetUseRotAcceleration},
    {"IsValidSurfacePosition", &CUnit::IsValidSurfacePosition},
    {"PushLowerPriorityFromPath", &CUnit::PushLowerPriorityFromPath},
    {"SetUsageFrustumCulling", &CUnit::SetUsageFrustumCulling},
    {"LyingInFrustum", &CUnit::LyingInFrustum},
    {"SetBoundingBoxScale", &CUnit::SetBoundingBoxScale},
    {"GetRandomSurfacePosition", &CUnit::GetRandomSurfacePosition},
    {"GetRandomSurfacePositionEx", &CUnit::GetRandomSurfacePositionEx},
    {"GetPathLength", &CUnit::GetPathLength},
    {"GetPositionOnPath", &CUnit::GetPositionOnPath},
    {"SetPositionOnPath", &CUnit::SetPositionOnPathMethod},
    {"SetCustomPath", &CUnit::SetCustomPath},
    {"SetPathLoop", &CUnit::SetPathLoop},
    {"BuildIntermediatePath", &CUnit::BuildIntermediatePathMethod},
    {"AddSpeedDependentAnimation", &CUnit::AddSpeedDependentAnimation},
    {"GetNearestUnit", &CUnit::GetNearestUnit},
    {"IsInFOV", &CUnit::IsInFOV},
    {"SetFOV", &CUnit::SetFOV},
    {"GetGeomObjectName", &CUnit::GetGeomObjectName},
    {"GetRootDummyName", &CUnit::GetRootDummyName},
    {"SetVariable", &CUnit::SetVariable},
    {"GetVariable", &CUnit::GetVariable},
    {"SetCollisionExternalAnimation", &CUnit::SetCollisionExternalAnimation},
    {"EnableCollisionExtarnalAnimation", &CUnit::EnableCollisionExtarnalAnimation},
    {"GetRandomSurfacePositionCollection", &CUnit::GetRandomSurfacePositionCollection},
    {"SetUseSmoothPath", &CUnit::SetUseSmoothPath},
    {"SetScale", &CUnit::SetScale},
    {"GetScale", &CUnit::GetScale},
    {"SetUseAnimationSet", &CUnit::SetUseAnimationSet},
    {"AddAnimationToSet", &CUnit::AddAnimationToSet},
    {"ClearAnimationSet", &CUnit::ClearAnimationSet},
    {"AddSetAnimationParameters", &CUnit::AddSetAnimationParameters},
    {"GetAnimationSpeed", &CUnit::GetAnimationSpeed},
    {"SetAnimationSetLoop", &CUnit::SetAnimationSetLoop},
    {"GetNumAnimationsInSet", &CUnit::GetNumAnimationsInSet},
    {"GetNumAnimationsInSetName", &CUnit::GetNumAnimationsInSetName},
    {"GetCurrentSetAnimation", &CUnit::GetCurrentSetAnimation},
    {"AddCoroutine", &CUnit::AddCoroutineMethod},
    {"GetUnitState", &CUnit::GetUnitState},
    {"WasCollisionDetected", &CUnit::WasCollisionDetectedMethod},
    {"SetUserAngles", &CUnit::SetUserAngles},
    {"SetUserAngleX", &CUnit::SetUserAngleX},
    {"SetUserAngleY", &CUnit::SetUserAngleY},
    {"SetUserAngleZ", &CUnit::SetUserAngleZ},
    {"GetCurrentMoveSpeed", &CUnit::GetSpeedMethod},
    {"TurnByAngle", &CUnit::TurnByAngle},
    {"SetPositionFromObject", &CUnit::SetPositionFromObject},
    {nullptr, nullptr},
};
// clang-format on

namespace
{
const float kDegreesToRadians = 0.017453292f;
const float kRadiansToDegrees = 57.29578f;

ObjectManager& SceneObjects(const std::string& animationName)
{
    ObjectManager* objects = ObjectManager::getSingletonPtr();
    if (!objects)
        ENGINE_EXCEPT(ENGINE_ERR_INVALID_STATE, "No scene objects for the animation '" + animationName + "'.",
                      "CUnit::AddAnimation");
    return *objects;
}
}

template <class T>
bool CUnit::PopObjectArgument(lua_State* L, T*& object, const char* message, bool withName)
{
    const int top = lua_gettop(L);
    if (top < 1 || !lua_isuserdata(L, top))
    {
        LogEngineMessage(message);
        if (withName)
            LogUnitName();
        return false;
    }
    // The receiver was removed: the script counts it as argument 1.
    object = LuaClassBinding<T>::Check(L, top, top + 1);
    lua_pop(L, 1);
    return true;
}

bool CUnit::PopPosition(lua_State* L, Ogre::Vector3& position, const char* message)
{
    if (PopLuaFloat(L, position.z) && PopLuaFloat(L, position.y) && PopLuaFloat(L, position.x))
        return true;
    BadParameter(message);
    return false;
}

bool CUnit::ReadFloat(lua_State* L, float& value, const char* message, const char* stackLabel)
{
    const int entrySize = lua_gettop(L);
    if (!PopLuaFloat(L, value))
    {
        BadParameter(message);
        return false;
    }
    if (stackLabel)
        CheckLuaStack(L, stackLabel, entrySize - 1);
    return true;
}

int CUnit::SetFloatField(lua_State* L, float& field, const char* message, const char* stackLabel)
{
    ReadFloat(L, field, message, stackLabel);
    return 0;
}

int CUnit::SetFlagField(lua_State* L, bool& field, const char* message, const char* stackLabel)
{
    const int entrySize = lua_gettop(L);
    if (!PopLuaBoolean(L, field))
        return BadParameter(message);
    if (stackLabel)
        CheckLuaStack(L, stackLabel, entrySize - 1);
    return 0;
}

int CUnit::SetPosition(lua_State* L)
{
    Ogre::Vector3 position;
    if (PopPosition(L, position, "Units Error: bad parameters at function Unit::SetPosition"))
        TrySetPosition(position);
    return 0;
}

int CUnit::ForceSetPosition(lua_State* L)
{
    const int entrySize = lua_gettop(L);
    Ogre::Vector3 position;
    if (!PopPosition(L, position, "Units Error: bad parameters at function Unit::ForceSetPosition"))
        return 0;
    m_Position = position;
    if (m_GetPositionFromSurface && m_Surface)
        m_Surface->PlaceOnSurface(m_Position, m_Position.x, m_Position.y);
    ApplyTransform(m_Position.z);
    CheckLuaStack(L, "CUnit::ForceSetPosition", entrySize - 3);
    return 0;
}

int CUnit::SetRandomPosition(lua_State* L)
{
    const int entrySize = lua_gettop(L);
    float values[4];
    for (int parameter = 4; parameter >= 1; --parameter)
    {
        if (!PopLuaFloat(L, values[parameter - 1]))
        {
            BadParameter(FormatString("Units Error: bad parameter(%d) at function Unit::SetRandomPosition expected number.",
                                      parameter));
            lua_pushboolean(L, false);
            return 1;
        }
    }
    lua_pushboolean(L, PlaceRandomly(Ogre::Vector3(values[0], values[1], values[2]), values[3]));
    CheckLuaStack(L, "Unit::SetRandomPosition", entrySize - 4 + 1);
    return 1;
}

int CUnit::GetPosition(lua_State* L)
{
    PushVectorTable(L, m_Position);
    return 1;
}

int CUnit::GetDirection(lua_State* L)
{
    PushVectorTable(L, m_Direction.normalisedCopy());
    return 1;
}

int CUnit::GetName(lua_State* L)
{
    lua_pushstring(L, m_Name.c_str());
    return 1;
}

int CUnit::IsValidSurfacePosition(lua_State* L)
{
    const int entrySize = lua_gettop(L);
    float values[3];
    for (int parameter = 3; parameter >= 1; --parameter)
    {
        if (!PopLuaFloat(L, values[parameter - 1]))
        {
            BadParameter(FormatString("Units Error: bad parameter(%d) at function Unit::IsValidSurfacePosition",
                                      parameter));
            lua_pushboolean(L, false);
            return 1;
        }
    }
    Ogre::Vector3 point(values[0], values[1], values[2]);
    lua_pushboolean(L, !m_Surface || m_Surface->GetSurfacePosition(point, values[0], values[1]));
    CheckLuaStack(L, "CUnit::IsValidSurfacePosition", entrySize - 3 + 1);
    return 1;
}

int CUnit::GetDistanceToUnit(lua_State* L)
{
    const int entrySize = lua_gettop(L);
    CUnit* other = nullptr;
    if (!PopObjectArgument(L, other, "Units Error: bad parameters at function Unit::GetDistanceToUnit()", true))
    {
        lua_pushboolean(L, false);
        return 1;
    }
    CheckLuaStackSize(L, "ERROR: Function Unit:GetDistanceToUnit stack size error.", entrySize - 1);
    lua_pushnumber(L, other ? m_Position.distance(other->m_Position) : 0.0f);
    return 1;
}

int CUnit::GetDistanceToObject(lua_State* L)
{
    const int entrySize = lua_gettop(L);
    lua_Object* object = nullptr;
    if (!PopObjectArgument(L, object, "Units Error: bad parameters at function Unit::GetDistanceToObject()", true))
    {
        lua_pushboolean(L, false);
        return 1;
    }
    const Ogre::SceneNode* node = object ? object->GetNode() : nullptr;
    lua_pushnumber(L, node ? node->getPosition().distance(m_Position) : 0.0f);
    CheckLuaStack(L, "CUnit::GetDistanceToObject", entrySize);
    return 1;
}

int CUnit::GetRadiusMethod(lua_State* L)
{
    lua_pushnumber(L, m_Radius);
    return 1;
}

int CUnit::SetRadiusMethod(lua_State* L)
{
    return SetFloatField(L, m_Radius, "Units Error: bad parameters at function Unit::SetRadius");
}

int CUnit::AddSkeletalAnimation(lua_State* L)
{
    const int entrySize = lua_gettop(L);
    float endFrame = 0.0f;
    float startFrame = 0.0f;
    std::string unused;
    std::string nodeName;
    std::string name;
    if (!PopLuaFloat(L, endFrame) || !PopLuaFloat(L, startFrame) || !PopLuaString(L, unused) ||
        !PopLuaString(L, nodeName) || !PopLuaString(L, name))
        return BadParameter("Units Error: bad parameters at function Unit::AddSkeletalAnimation");
    m_AnimationController->AddAnimation(name, TruncateToInt(startFrame), TruncateToInt(endFrame), m_SceneManager,
                                        nodeName);
    CheckLuaStackSize(L, "ERROR: Function Unit:InitAnimation stack size error.", entrySize - 5);
    return 0;
}

int CUnit::AddMeshAnimation(lua_State* L)
{
    const int entrySize = lua_gettop(L);
    float endFrame = 0.0f;
    float startFrame = 0.0f;
    std::string name;
    if (!PopLuaFloat(L, endFrame) || !PopLuaFloat(L, startFrame) || !PopLuaString(L, name) || !m_Entity)
        return BadParameter("Units Error: bad parameters at function Unit::AddMeshAnimation");
    AnimationController::Animation animation;
    animation.Name = name;
    animation.SceneObject = SceneObjects(name).GetEntityObject(m_Entity);
    animation.StartFrame = TruncateToInt(startFrame);
    animation.EndFrame = TruncateToInt(endFrame);
    animation.Kind = AnimationController::MeshAnimation;
    m_AnimationController->AddAnimation(animation);
    CheckLuaStackSize(L, "ERROR: Function Unit:AddMeshAnimation stack size error.", entrySize - 3);
    return 0;
}

int CUnit::AddMatrixAnimation(lua_State* L)
{
    const int entrySize = lua_gettop(L);
    float endFrame = 0.0f;
    float startFrame = 0.0f;
    std::string name;
    if (!PopLuaFloat(L, endFrame) || !PopLuaFloat(L, startFrame) || !PopLuaString(L, name) || !m_SceneNode)
        return BadParameter("Units Error: bad parameters at function Unit::AddMatrixAnimation");
    AnimationController::Animation animation;
    animation.Name = name;
    animation.SceneObject = SceneObjects(name).GetNodeObject(m_SceneNode);
    animation.StartFrame = TruncateToInt(startFrame);
    animation.EndFrame = TruncateToInt(endFrame);
    animation.Kind = AnimationController::MatrixAnimation;
    m_AnimationController->AddAnimation(animation);
    CheckLuaStackSize(L, "ERROR: Function Unit:AddMatrixAnimation stack size error.", entrySize - 3);
    return 0;
}

int CUnit::StartUnblockedAnimation(lua_State* L)
{
    const int entrySize = lua_gettop(L);
    AnimationStartParameters parameters;
    float cycles = 0.0f;
    if (!PopLuaBoolean(L, parameters.Rewind))
        return BadParameter("Units Error: bad parameters (4: bResetOnEnd) at function Unit::StartUnblockedAnimation");
    if (!PopLuaBoolean(L, parameters.Children))
        return BadParameter(
            "Units Error: bad parameters (3: bStartChildAnimation) at function Unit::StartUnblockedAnimation");
    if (!PopLuaFloat(L, cycles))
        return BadParameter(
            "Units Error: bad parameters (2: fNumberOfCycles) at function Unit::StartUnblockedAnimation");
    if (!PopLuaString(L, parameters.AnimationName))
        return BadParameter(
            "Units Error: bad parameters (1: sAnimationName) at function Unit::StartUnblockedAnimation");
    parameters.Loops = TruncateToInt(cycles);
    if (m_AnimationController->Start(parameters.AnimationName, parameters.Loops, 0.0f, parameters.Children,
                                     parameters.Rewind))
        m_UnblockedAnimation = parameters;
    else
        LogEngineMessage(FormatString("\tFailed to start animation \"%s\" for unit \"%s\"",
                                      parameters.AnimationName.c_str(), m_Name.c_str()));
    CheckLuaStackSize(L, "ERROR: Function Unit:StartUnblockedAnimation stack size error.", entrySize - 4);
    return 0;
}

int CUnit::PopBlendedAnimation(lua_State* L, AnimationStartParameters& parameters)
{
    const int entrySize = lua_gettop(L);
    float loops = 0.0f;
    const bool read = PopLuaBoolean(L, parameters.Rewind) && PopLuaBoolean(L, parameters.Children) &&
                      PopLuaFloat(L, parameters.BlendTime) && PopLuaFloat(L, loops) &&
                      PopLuaString(L, parameters.AnimationName);
    if (!read)
        return 5 - (entrySize - lua_gettop(L));
    parameters.Loops = TruncateToInt(loops);
    return 0;
}

int CUnit::StartUnblockedAnimationBlending(lua_State* L)
{
    const int entrySize = lua_gettop(L);
    AnimationStartParameters parameters;
    if (const int parameter = PopBlendedAnimation(L, parameters))
        return BadParameter(FormatString(
            "Units Error: bad parameter %d at function Unit::StartUnblockedAnimationBlending", parameter));
    CheckLuaStack(L, "CUnit::StartUnblockedAnimationBlending", entrySize - 5);
    AnimationStartParameters started = parameters;
    if (m_AnimationController->Start(started))
        m_UnblockedAnimation = parameters;
    else
        LogEngineMessage(FormatString("\tFailed to start animation \"%s\" for unit \"%s\"",
                                      parameters.AnimationName.c_str(), m_Name.c_str()));
    return 0;
}

int CUnit::GetAnimationLength(lua_State* L)
{
    std::string name;
    if (!PopLuaString(L, name))
    {
        LogEngineMessage("Units Error: bad parameters at function AnimationController::GetAnimationLength");
        lua_pushnumber(L, 0);
        return 1;
    }
    lua_pushnumber(L, m_AnimationController->GetAnimationLength(name));
    return 1;
}

int CUnit::StopAnimation(lua_State* L)
{
    const int entrySize = lua_gettop(L);
    bool unused = false;
    std::string name;
    if (!PopLuaBoolean(L, unused) || !PopLuaString(L, name))
        return BadParameter("Units Error: bad parameters at function Unit::StopAnimation");
    m_AnimationController->Stop(name);
    CheckLuaStackSize(L, "ERROR: Function Unit:StopAnimation stack size error.", entrySize - 2);
    return 0;
}

int CUnit::IsAnimationStarted(lua_State* L)
{
    std::string name;
    const bool started = PopLuaString(L, name) ? m_AnimationController->IsAnimationStarted(name)
                                               : m_AnimationController->IsAnyAnimationPlaying();
    lua_pushboolean(L, started);
    return 1;
}

int CUnit::SetAnimationSpeed(lua_State* L)
{
    float speed = 0.0f;
    std::string name;
    if (!PopLuaFloat(L, speed))
        return BadParameter("Units Error: bad parameter(2) at function Unit::SetAnimationSpeeed. expected number");
    if (!PopLuaString(L, name))
        return BadParameter("Units Error: bad parameter(1) at function Unit::SetAnimationSpeeed. expected string");
    m_AnimationController->SetAnimationSpeed(name, speed);
    return 0;
}

int CUnit::GetAnimationSpeed(lua_State* L)
{
    const int entrySize = lua_gettop(L);
    std::string name;
    if (!PopLuaString(L, name))
        return BadParameter("Error at function CUnit::GetAnimationSpeed bad parameter 1, expected string.");
    const AnimationController::Animation* animation = m_AnimationController->FindAnimation(name);
    lua_pushnumber(L, animation ? animation->Speed : 0.0f);
    CheckLuaStack(L, "CUnit::GetAnimationSpeed", entrySize);
    return 1;
}

int CUnit::BuildPath(lua_State* L)
{
    const int entrySize = lua_gettop(L);
    Ogre::Vector3 target;
    if (!PopPosition(L, target, "Units Error: bad parameters at function Unit::BuildPath"))
        return 0;
    lua_pushboolean(L, BuildPathTo(target));
    CheckLuaStack(L, "CUnit::BuildPath", entrySize - 3 + 1);
    return 1;
}

int CUnit::FollowPath(lua_State* L)
{
    const int entrySize = lua_gettop(L);
    Ogre::Vector3 target;
    if (!PopPosition(L, target, "Units Error: bad parameters at function Unit::FollowPath (GoToPath)"))
        return 0;
    CheckLuaStack(L, "CUnit::FollowPath", entrySize - 3);
    StepFollowPath(target);
    return 0;
}

int CUnit::FollowRoundPath(lua_State* L)
{
    const int entrySize = lua_gettop(L);
    lua_Object* end = nullptr;
    lua_Object* centre = nullptr;
    if (!PopObjectArgument(L, end, "Error at function CUnit::FollowRoundPath bad parameter(2). Expected lua_Object.",
                           false) ||
        !PopObjectArgument(L, centre, "Error at function CUnit::FollowRoundPath bad parameter(1). Expected lua_Object.",
                           false))
        return 0;
    CheckLuaStack(L, "CUnit::FollowRoundPath", entrySize - 2);
    if (!centre || !end || !centre->GetNode() || !end->GetNode())
        return 0;
    StepFollowRoundPath(centre->GetNode()->getPosition(), end->GetNode()->getPosition());
    return 0;
}

int CUnit::FollowRoundPathPos(lua_State* L)
{
    float values[6];
    for (int parameter = 6; parameter >= 1; --parameter)
    {
        if (!PopLuaFloat(L, values[parameter - 1]))
            return BadParameter(FormatString(
                "Units Error: bad parameter(%d) at function Unit::FollowRoundPathPos expected number", parameter));
    }
    StepFollowRoundPath(Ogre::Vector3(values[0], values[1], values[2]), Ogre::Vector3(values[3], values[4], values[5]));
    return 0;
}

int CUnit::MoveTo(lua_State* L)
{
    const int entrySize = lua_gettop(L);
    Ogre::Vector3 target;
    if (!PopPosition(L, target, "Units Error: bad parameters at function Unit::MoveTo (GoTo)"))
        return 0;
    CheckLuaStack(L, "CUnit::MoveTo", entrySize - 3);
    StepMoveTo(target);
    return 0;
}

int CUnit::Move(lua_State*)
{
    StepMove();
    return 0;
}

int CUnit::OnPosition(lua_State* L)
{
    lua_pushboolean(L, m_OnPosition);
    return 1;
}

int CUnit::TurnToObject(lua_State* L)
{
    const int entrySize = lua_gettop(L);
    lua_Object* object = nullptr;
    if (!PopObjectArgument(L, object, "Units Error: bad parameters at function Unit::TurnToObject (TurnTo)", true))
    {
        lua_pushboolean(L, false);
        return 1;
    }
    const Ogre::SceneNode* node = object ? object->GetNode() : nullptr;
    lua_pushboolean(L, node ? TurnTowards(node->getPosition()) : false);
    CheckLuaStackSize(L, "ERROR: Function Unit:TurnTo stack size error.", entrySize);
    return 1;
}

int CUnit::TurnToUnit(lua_State* L)
{
    const int entrySize = lua_gettop(L);
    CUnit* other = nullptr;
    if (!PopObjectArgument(L, other, "Units Error: bad parameters at function Unit::TurnToUnit (TurnTo)", true))
    {
        lua_pushboolean(L, false);
        return 1;
    }
    const Ogre::SceneNode* node = other ? other->m_SceneNode : nullptr;
    lua_pushboolean(L, node ? TurnTowards(node->getPosition()) : false);
    CheckLuaStackSize(L, "ERROR: Function Unit:TurnToUnit stack size error.", entrySize);
    return 1;
}

int CUnit::TurnToPosition(lua_State* L)
{
    const int entrySize = lua_gettop(L);
    Ogre::Vector3 target;
    if (!PopPosition(L, target, "Units Error: bad parameters at function Unit::TurnToPosition (GoTo)"))
        return 0;
    lua_pushboolean(L, TurnTowards(target));
    CheckLuaStackSize(L, "ERROR: Function Unit:TurnToUnit stack size error.", entrySize - 3 + 1);
    return 1;
}

int CUnit::TurnToPositionAtOnce(lua_State* L)
{
    const int entrySize = lua_gettop(L);
    Ogre::Vector3 target;
    static const char* const kMessages[] = {
        "Error: At function CUnit::TurnToPositionAtOnce wrong parameter(1) expected number(X position.)",
        "Error: At function CUnit::TurnToPositionAtOnce wrong parameter(2) expected number(Y position.)",
        "Error: At function CUnit::TurnToPositionAtOnce wrong parameter(3) expected number(Z position.)",
    };
    for (int parameter = 3; parameter >= 1; --parameter)
    {
        if (!PopLuaFloat(L, target[parameter - 1]))
        {
            LogEngineMessage(kMessages[parameter - 1]);
            return 0;
        }
    }
    CheckLuaStack(L, "CUnit::TurnToPositionAtOnce", entrySize - 3);
    TurnAtOnce(target);
    return 0;
}

int CUnit::TurnToPathDirection(lua_State* L)
{
    const int entrySize = lua_gettop(L);
    Ogre::Vector3 target;
    if (!PopPosition(L, target, "Units Error: bad parameters at function Unit::TurnToPathDirection (GoTo)"))
    {
        lua_pushboolean(L, false);
        return 1;
    }
    const bool complete = TurnAlongPath(target);
    CheckLuaStack(L, "CUnit::TurnToPathDirection", entrySize - 3);
    lua_pushboolean(L, complete);
    return 1;
}

int CUnit::LinkOrUnlink(lua_State* L, bool link)
{
    lua_Object* object = nullptr;
    if (!PopObjectArgument(L, object,
                           link ? "Units Error: bad parameters at function Unit::Link"
                                : "Units Error: bad parameters at function Unit::UnLink",
                           true))
        return 0;
    if (!object)
        return BadParameter(link ? "CUnit::Link wrong argument passed" : "CUnit::Unlink wrong argument passed");
    Ogre::SceneNode* node = object->GetNode();
    if (!node)
        return BadParameter(link ? "CUnit::Link lua_Object does not have attached Object"
                                 : "CUnit::Unlink lua_Object does not have attached Object");
    if (!m_SceneNode || node == m_SceneNode)
        return 0;
    const Ogre::Vector3 position = node->_getDerivedPosition();
    const Ogre::Quaternion orientation = node->_getDerivedOrientation();
    Ogre::Node* parent = node->getParent();
    if (link)
    {
        if (parent)
            parent->removeChild(node);
        m_SceneNode->addChild(node);
        // The offset is the plain world difference, as scenes were built with it.
        node->setPosition(position - m_SceneNode->_getDerivedPosition());
        node->setOrientation(m_SceneNode->_getDerivedOrientation().Inverse() * orientation);
        return 0;
    }
    // An object that hangs elsewhere stays where it is.
    if ((parent && parent != m_SceneNode) || !m_SceneManager)
        return 0;
    if (parent)
        parent->removeChild(node);
    m_SceneManager->getRootSceneNode()->addChild(node);
    node->setPosition(position);
    node->setOrientation(orientation);
    return 0;
}

int CUnit::Link(lua_State* L)
{
    return LinkOrUnlink(L, true);
}

int CUnit::Unlink(lua_State* L)
{
    return LinkOrUnlink(L, false);
}

int CUnit::SetSpeedMethod(lua_State* L)
{
    return SetFloatField(L, m_Speed, "Units Error: bad parameters at function Unit::SetSpeed");
}

int CUnit::GetSpeedMethod(lua_State* L)
{
    lua_pushnumber(L, m_Speed);
    return 1;
}

int CUnit::SetUseSmoothRotation(lua_State* L)
{
    return SetFlagField(L, m_UseSmoothRotation,
                        "Error at function CUnit::SetUseSmoothRotation bad parameter 1, expected boolean.",
                        "CUnit::SetUseSmoothRotation");
}

int CUnit::SetRotationSpeed(lua_State* L)
{
    float degrees = 0.0f;
    if (!PopLuaFloat(L, degrees))
        return BadParameter("Units Error: bad parameters at function Unit::SetRotationSpeed");
    m_RotationSpeed = degrees * kDegreesToRadians;
    return 0;
}

int CUnit::GetRotationSpeed(lua_State* L)
{
    lua_pushnumber(L, m_RotationSpeed * kRadiansToDegrees);
    return 1;
}

int CUnit::SetZPosChangeSpeed(lua_State* L)
{
    float speed = 0.0f;
    if (!PopLuaFloat(L, speed))
        return BadParameter("Units Error: bad parameter(1) at function Unit::SetZPosChangeSpeed expected number");
    if (speed < 0.0f)
        LogEngineMessage("Units Error: Unable to set ZPosChangeSpeed as negative value.");
    else
        m_ZChangeSpeed = speed;
    return 0;
}

int CUnit::GetZPosChangeSpeed(lua_State* L)
{
    lua_pushnumber(L, m_ZChangeSpeed);
    return 1;
}

int CUnit::SetGetPositionFromSurface(lua_State* L)
{
    SetFlagField(L, m_GetPositionFromSurface, "Units Error: bad parameters at function Unit::SetGetPositionFromSurface");
    m_Path.SetFollowSurface(m_GetPositionFromSurface);
    return 0;
}

int CUnit::SetAllowPriorityWhileResolving(lua_State* L)
{
    return SetFlagField(L, m_AllowPriorityWhileResolving,
                        "Units Error: bad parameters at function Unit::SetAllowPriorityWhileResolving");
}

int CUnit::OutputDebugInfo(lua_State* L)
{
    return SetFlagField(L, m_OutputDebugInfo, "Units Error: bad parameter(1) at function Unit::OutputDebugInfo expected boolean");
}

int CUnit::AddDebugString(lua_State* L)
{
    const int entrySize = lua_gettop(L);
    std::string text;
    if (!PopLuaString(L, text))
        return BadParameter("Error at function CUnit::AddDebugString bad parameter 1, expected string.");
    m_DebugStrings.push_back(text);
    CheckLuaStack(L, "CUnit::AddDebugString", entrySize - 1);
    return 0;
}

int CUnit::AllowAvoidingCollisions(lua_State* L)
{
    return SetFlagField(L, m_AllowAvoidingCollisions,
                        "Units Error: bad parameter(1) at function Unit::AllowAvoidingCollisions expected boolean");
}

int CUnit::SetVisible(lua_State* L)
{
    bool visible = false;
    if (!PopLuaBoolean(L, visible))
        return BadParameter("Units Error: bad parameter(1) at function Unit::SetVisible expected boolean");
    if (m_Entity)
    {
        m_Entity->setVisible(visible);
        if (m_SceneNode)
            m_SceneNode->setVisible(visible, true);
    }
    return 0;
}

int CUnit::SetMaxSpeed(lua_State* L)
{
    return SetFloatField(L, m_MaxSpeed, "Units Error: bad parameter(1) at function Unit::SetMaxSpeed expected number",
                         "CUnit::SetMaxSpeed");
}

int CUnit::SetMinSpeed(lua_State* L)
{
    return SetFloatField(L, m_MinSpeed, "Units Error: bad parameter(1) at function Unit::SetMinSpeed expected number",
                         "CUnit::SetMinSpeed");
}

int CUnit::SetAccelerationDist(lua_State* L)
{
    SetFloatField(L, m_AccelerationDistance,
                  "Units Error: bad parameter(1) at function Unit::SetAccelerationDist expected number",
                  "CUnit::SetAccelerationDist");
    m_AccelerationDistance = std::max(m_AccelerationDistance, 0.1f);
    return 0;
}

int CUnit::SetDecelerationDist(lua_State* L)
{
    SetFloatField(L, m_DecelerationDistance,
                  "Units Error: bad parameter(1) at function Unit::SetDecelerationDist expected number",
                  "CUnit::SetDecelerationDist");
    m_DecelerationDistance = std::max(m_DecelerationDistance, 0.1f);
    return 0;
}

int CUnit::SetUseAcceleration(lua_State* L)
{
    const bool before = m_UseAcceleration;
    SetFlagField(L, m_UseAcceleration, "Units Error: bad parameter(1) at function Unit::SetUseAcceleration expected boolean",
                 "CUnit::SetUseAcceleration");
    if (before && !m_UseAcceleration)
        m_Speed = m_MaxSpeed;
    return 0;
}

int CUnit::SetAccelerationType(lua_State* L)
{
    const int entrySize = lua_gettop(L);
    std::string type;
    if (!PopLuaString(L, type))
        return BadParameter("Units Error: bad parameter(1) at function Unit::SetAccelerationType expected string.");
    if (type == "Automatic")
        m_AccelerationType = Automatic;
    else if (type == "Manual")
        m_AccelerationType = Manual;
    else
        LogEngineMessage("Error at function CUnit::SetAccelerationType, bad acceleration type, only valid values are "
                         "(Automatic, Manual).");
    CheckLuaStack(L, "CUnit::SetAccelerationType", entrySize - 1);
    return 0;
}

int CUnit::SetDestSpeed(lua_State* L)
{
    const int entrySize = lua_gettop(L);
    float speed = 0.0f;
    if (!PopLuaFloat(L, speed))
        return BadParameter("Units Error: bad parameter(1) at function Unit::SetDestSpeed expected number.");
    m_DestinationSpeed = speed;
    m_StartSpeed = m_Speed;
    CheckLuaStack(L, "CUnit::SetDestSpeed", entrySize - 1);
    return 0;
}

int CUnit::SetMaxRotSpeed(lua_State* L)
{
    return SetFloatField(L, m_MaxRotationSpeed,
                         "Units Error: bad parameter(1) at function Unit::SetMaxRotSpeed expected number",
                         "CUnit::SetMaxRotSpeed");
}

int CUnit::SetMinRotSpeed(lua_State* L)
{
    return SetFloatField(L, m_MinRotationSpeed,
                         "Units Error: bad parameter(1) at function Unit::SetMinRotSpeed expected number",
                         "CUnit::SetMinRotSpeed");
}

int CUnit::SetRotAccelerationDist(lua_State* L)
{
    return SetFloatField(L, m_RotationAccelerationDistance,
                         "Units Error: bad parameter(1) at function Unit::SetRotAccelerationDist expected number",
                         "CUnit::SetRotAccelerationDist");
}

int CUnit::SetRotDecelerationDist(lua_State* L)
{
    return SetFloatField(L, m_RotationDecelerationDistance,
                         "Units Error: bad parameter(1) at function Unit::SetRotDecelerationDist expected number",
                         "CUnit::SetRotDecelerationDist");
}

int CUnit::SetUseRotAcceleration(lua_State* L)
{
    const bool before = m_UseRotationAcceleration;
    SetFlagField(L, m_UseRotationAcceleration,
                 "Units Error: bad parameter(1) at function Unit::SetUseRotAcceleration expected boolean",
                 "CUnit::SetUseRotAcceleration");
    if (before && !m_UseRotationAcceleration)
        m_RotationSpeed = m_MaxRotationSpeed;
    return 0;
}

int CUnit::PushLowerPriorityFromPath(lua_State* L)
{
    return SetFlagField(L, m_PushLowerPriorityFromPath,
                        "Units Error: bad parameter(1) at function Unit::PushLowerPriorityFromPath expected boolean",
                        "CUnit::PushLowerPriorityFromPath");
}

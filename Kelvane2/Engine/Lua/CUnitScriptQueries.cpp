#include "CUnit.h"

#include "AnimationController.h"
#include "CUnitSurface.h"
#include "UnitGeometry.h"
#include "UnitManager.h"
#include "lua_Object.h"

#include <EngineLog.h>
#include <RandomGenerators.h>
#include <TruncateToInt.h>
#include <util.h>

#include <OgreEntity.h>
#include <OgreSceneNode.h>

namespace
{
const float kUserDegreesToRadians = 0.017453294f;
}

bool CUnit::GetRandomFreePosition(Ogre::Vector3& position)
{
    position = Ogre::Vector3::ZERO;
    for (int attempt = 0; attempt < 5; ++attempt)
    {
        if (m_Surface && m_Surface->IsValid())
        {
            if (const NetNode* node = m_Surface->GetRandomNodePosition())
                position = node->Position;
        }
        if (IsOccupied(position))
            continue;
        if (m_GetPositionFromSurface && m_Surface && !m_Surface->PlaceOnSurface(position, position.x, position.y))
            continue;
        return true;
    }
    return false;
}

bool CUnit::BuildIntermediatePath(const std::string& pathName, float length, float& endDistance)
{
    const CPath* found = m_Owner ? m_Owner->FindCustomPath(pathName) : nullptr;
    if (!found)
    {
        LogEngineMessage(
            FormatString("Error at function CUnit::BuildIntermediatePath, no path with name %s.", pathName.c_str()));
        LogUnitName();
        return false;
    }
    CPath target = *found;
    const auto fail = [this](const char* reason) {
        if (reason)
            LogEngineMessage(reason);
        LogEngineMessage("Error at function CUnit::BuildIntermediatePath failed to build path.");
        LogUnitName();
        return false;
    };
    float distance = m_Distance;
    Ogre::Vector3 start = m_Position;
    if (!m_Path.GetPositionAtDistance(distance, start))
        return fail("Error at function CPath::BuildIntermediatePath, failed to get initial position on this path.");
    const Ogre::Vector3 startDirection = m_Path.GetDirection();

    const float targetLength = target.GetLength();
    Ogre::Vector3 nearest = start;
    float nearestDistance = 0.0f;
    float best = 0.0f;
    for (int i = 0; i <= 30; ++i)
    {
        float s = static_cast<float>(i) * (targetLength / 30.0f);
        Ogre::Vector3 point = start;
        if (!target.GetPositionAtDistance(s, point))
            return fail("Error at function CPath::BuildIntermediatePath, failed to get nearest position on new path.");
        const float d = point.distance(start);
        if (i == 0 || d < best)
        {
            best = d;
            nearest = point;
            nearestDistance = s;
        }
    }
    if (length == 0.0f)
    {
        if (!m_Path.BuildLine(start, nearest))
            return fail(nullptr);
        endDistance = nearestDistance;
    }
    else
    {
        float end = nearestDistance + length;
        Ogre::Vector3 endPoint = nearest;
        if (!target.GetPositionAtDistance(end, endPoint))
        {
            m_Path.Clear();
            return fail("Error at function CPath::BuildIntermediatePath, failed to get additional position on new path.");
        }
        const Ogre::Vector3 endDirection = target.GetDirection();
        m_Path.BuildCustomPath({start, start + startDirection * (length / 3.0f), endPoint - endDirection * (length / 3.0f),
                                endPoint});
        endDistance = end;
    }
    SetPositionOnPath(0.0f);
    return true;
}

int CUnit::SetUsageFrustumCulling(lua_State* L)
{
    const int entrySize = lua_gettop(L);
    bool use = false;
    if (!PopLuaBoolean(L, use))
        return BadParameter("Units Error: bad parameter(1) at function Unit::SetUsageFrustumCulling expected boolean");
    SetUseFrustumCulling(use);
    CheckLuaStack(L, "CUnit::SetUsageFrustumCulling", entrySize - 1);
    return 0;
}

int CUnit::LyingInFrustum(lua_State* L)
{
    const int entrySize = lua_gettop(L);
    lua_pushboolean(L, !m_UseFrustumCulling || m_LyingInFrustum);
    CheckLuaStack(L, "CUnit::LyingInFrustum", entrySize + 1);
    return 1;
}

int CUnit::SetBoundingBoxScale(lua_State* L)
{
    const int entrySize = lua_gettop(L);
    float scale = 0.0f;
    if (!PopLuaFloat(L, scale))
        return BadParameter("Units Error: bad parameter(1) at function Unit::SetBoundingBoxScale expected number");
    SetBoundingBoxScale(scale);
    CheckLuaStack(L, "CUnit::SetBoundingBoxScale", entrySize - 1);
    return 0;
}

int CUnit::GetRandomSurfacePosition(lua_State* L)
{
    if (lua_gettop(L) == 1 && !lua_isnil(L, 1) && !lua_isnumber(L, 1))
        return BadParameter("Units Error: bad parameter(1) at function Unit::GetRandomSurfacePosition expected number");
    // The table is built on an empty stack.
    lua_settop(L, 0);
    Ogre::Vector3 position;
    if (GetRandomFreePosition(position))
        PushVectorTable(L, position);
    else
        lua_pushnil(L);
    return 1;
}

int CUnit::GetRandomSurfacePositionEx(lua_State* L)
{
    const int entrySize = lua_gettop(L);
    float values[5];
    for (int parameter = 5; parameter >= 1; --parameter)
    {
        if (!PopLuaFloat(L, values[parameter - 1]))
            return BadParameter(FormatString(
                "Units Error: bad parameter(%d) at function Unit::GetRandomSurfacePositionEx expected number", parameter));
    }
    const Ogre::Vector3 centre(values[0], values[1], values[2]);
    const NetNode* node = m_Surface && m_Surface->IsValid()
                              ? m_Surface->GetRandomNodeInRange(centre, values[3], values[4])
                              : nullptr;
    Ogre::Vector3 position = Ogre::Vector3::ZERO;
    if (node)
        position = node->Position;
    else
        GetRandomFreePosition(position);
    PushVectorTable(L, position);
    CheckLuaStack(L, "CUnit::GetRandomSurfacePositionEx", entrySize - 5 + 1);
    return 1;
}

int CUnit::GetPathLength(lua_State* L)
{
    const int entrySize = lua_gettop(L);
    lua_pushnumber(L, m_Path.GetLength());
    CheckLuaStack(L, "CUnit::GetPathLength", entrySize + 1);
    return 1;
}

int CUnit::GetPositionOnPath(lua_State* L)
{
    const int entrySize = lua_gettop(L);
    lua_pushnumber(L, m_Distance);
    CheckLuaStack(L, "CUnit::GetPositionOnPath", entrySize + 1);
    return 1;
}

int CUnit::SetPositionOnPathMethod(lua_State* L)
{
    const int entrySize = lua_gettop(L);
    float distance = 0.0f;
    if (!PopLuaFloat(L, distance))
        return BadParameter("Error at function CUnit::SetPositionOnPath bad parameter 1, expected number.");
    lua_pushboolean(L, SetPositionOnPath(distance));
    CheckLuaStack(L, "CUnit::SetPositionOnPath", entrySize);
    return 1;
}

int CUnit::SetCustomPath(lua_State* L)
{
    const int entrySize = lua_gettop(L);
    std::string name;
    if (!PopLuaString(L, name))
        return BadParameter("Error at function CUnit::SetCustomPath bad parameter 1, expected string.");
    if (const CPath* path = m_Owner ? m_Owner->FindCustomPath(name) : nullptr)
    {
        m_Path = *path;
        m_OnPosition = false;
    }
    else
    {
        LogEngineMessage(FormatString("Failed to set custom path '%s' (doesn't exist)", name.c_str()));
    }
    CheckLuaStack(L, "CUnit::SetCustomPath", entrySize - 1);
    return 0;
}

int CUnit::SetPathLoop(lua_State* L)
{
    const int entrySize = lua_gettop(L);
    bool loop = false;
    if (!PopLuaBoolean(L, loop))
        return BadParameter("Error at function CUnit::SetPathLoop bad parameter 1 expected boolean.");
    m_Path.SetLoop(loop);
    CheckLuaStack(L, "CUnit::SetPathLoop", entrySize - 1);
    return 0;
}

int CUnit::BuildIntermediatePathMethod(lua_State* L)
{
    const int entrySize = lua_gettop(L);
    float length = 0.0f;
    std::string name;
    if (!PopLuaFloat(L, length))
        return BadParameter("Error at function CUnit::BuildIntermediatePath bad parameter 2, expected number.");
    if (!PopLuaString(L, name))
        return BadParameter("Error at function CUnit::BuildIntermediatePath bad parameter 1, expected string.");
    float endDistance = 0.0f;
    if (BuildIntermediatePath(name, length, endDistance))
        lua_pushnumber(L, endDistance);
    else
        lua_pushnil(L);
    CheckLuaStack(L, "CUnit::BuildIntermediatePath", entrySize - 2 + 1);
    return 1;
}

int CUnit::AddSpeedDependentAnimation(lua_State* L)
{
    const int entrySize = lua_gettop(L);
    float speed = 0.0f;
    std::string name;
    if (!PopLuaFloat(L, speed))
        return BadParameter("Error at function CUnit::AddSpeedDependentAnimation bad parameter 1, expected number.");
    if (!PopLuaString(L, name))
        return BadParameter("Error at function CUnit::AddSpeedDependentAnimation bad parameter 2, expected string.");
    DoAddSpeedDependentAnimation(name, speed);
    CheckLuaStack(L, "CUnit::AddSpeedDependentAnimation", entrySize - 2);
    return 0;
}

int CUnit::GetNearestUnit(lua_State* L)
{
    const int entrySize = lua_gettop(L);
    const CUnit* nearest = nullptr;
    float nearestDistance = 0.0f;
    for (const CUnit* other : OtherUnits())
    {
        if (!other || other == this)
            continue;
        const float distance = other->m_Position.distance(m_Position);
        if (!nearest || distance < nearestDistance)
        {
            nearest = other;
            nearestDistance = distance;
        }
    }
    if (nearest)
        lua_getglobal(L, nearest->m_Name.c_str());
    else
        lua_pushnil(L);
    CheckLuaStack(L, "CUnit::GetNearestUnit", entrySize + 1);
    return 1;
}

int CUnit::IsInFOV(lua_State* L)
{
    const int entrySize = lua_gettop(L);
    CUnit* other = nullptr;
    if (!PopObjectArgument(L, other, "Error at function CUnit::IsInfront bad parameter 1, expected unit.", true))
    {
        lua_pushboolean(L, false);
        return 1;
    }
    bool inView = false;
    if (other && other != this)
    {
        const Ogre::Vector3 toOther = (other->m_Position - m_Position).normalisedCopy();
        inView = AngleBetween(m_Direction, toOther) <= m_FieldOfView * 0.5f;
    }
    lua_pushboolean(L, inView);
    CheckLuaStack(L, "CUnit::IsInfront", entrySize);
    return 1;
}

int CUnit::SetFOV(lua_State* L)
{
    return SetFloatField(L, m_FieldOfView, "Error at function CUnit::SetFOV bad parameter 1, expected number.",
                         "CUnit::SetFOV");
}

int CUnit::GetGeomObjectName(lua_State* L)
{
    const int entrySize = lua_gettop(L);
    lua_pushstring(L, m_Entity ? m_Entity->getName().c_str() : "");
    CheckLuaStack(L, "CUnit::GetGeomObjectName", entrySize + 1);
    return 1;
}

int CUnit::GetRootDummyName(lua_State* L)
{
    const int entrySize = lua_gettop(L);
    lua_pushstring(L, m_SceneNode ? m_SceneNode->getName().c_str() : "");
    CheckLuaStack(L, "CUnit::GetRootDummyName", entrySize + 1);
    return 1;
}

int CUnit::SetVariable(lua_State* L)
{
    const int entrySize = lua_gettop(L);
    std::string value;
    std::string name;
    if (!PopLuaString(L, value))
        return BadParameter("Error at function CUnit::SetVariable bad parameter 2, expected string.");
    if (!PopLuaString(L, name))
        return BadParameter("Error at function CUnit::SetVariable bad parameter 1, expected string.");
    m_Variables[name] = value;
    CheckLuaStack(L, "CUnit::SetVariable", entrySize - 2);
    return 0;
}

const std::string* CUnit::FindVariable(const std::string& name) const
{
    const auto found = m_Variables.find(name);
    return found != m_Variables.end() ? &found->second : nullptr;
}

int CUnit::GetVariable(lua_State* L)
{
    const int entrySize = lua_gettop(L);
    std::string name;
    if (!PopLuaString(L, name))
    {
        BadParameter("Error at function CUnit::GetVariable bad parameter 1, expected string.");
        lua_pushnil(L);
        return 1;
    }
    if (const std::string* value = FindVariable(name))
        lua_pushstring(L, value->c_str());
    else
        lua_pushnil(L);
    CheckLuaStack(L, "CUnit::GetVariable", entrySize);
    return 1;
}

int CUnit::SetCollisionExternalAnimation(lua_State* L)
{
    const int entrySize = lua_gettop(L);
    AnimationStartParameters parameters;
    if (const int parameter = PopBlendedAnimation(L, parameters))
        return BadParameter(
            FormatString("Units Error: bad parameter %d at function Unit::SetCollisionExternalAnimation", parameter));
    m_CollisionExternalAnimation = parameters;
    m_CollisionExternalAnimationEnabled = true;
    CheckLuaStack(L, "CUnit::SetCollisionExternalAnimation", entrySize - 5);
    return 0;
}

int CUnit::EnableCollisionExtarnalAnimation(lua_State* L)
{
    return SetFlagField(L, m_CollisionExternalAnimationEnabled,
                        "Error at function CUnit::EnableCollisionExtarnalAnimation bad parameter 1, expected boolean.",
                        "CUnit::EnableCollisionExtarnalAnimation");
}

int CUnit::GetRandomSurfacePositionCollection(lua_State* L)
{
    const int entrySize = lua_gettop(L);
    std::string name;
    if (!PopLuaString(L, name))
        return BadParameter("Error at function CUnit::GetRandomSurfacePositionCollection bad parameter 1, expected string.");
    const NodeCollection* collection = m_Surface ? m_Surface->FindNodeCollection(name) : nullptr;
    Ogre::Vector3 position = Ogre::Vector3::ZERO;
    if (collection && !collection->Nodes.empty())
        position = collection->Nodes[RandomInt(0, static_cast<int>(collection->Nodes.size()) - 1)]->Position;
    PushVectorTable(L, position);
    CheckLuaStack(L, "CUnit::GetRandomSurfacePositionCollection", entrySize);
    return 1;
}

int CUnit::SetUseSmoothPath(lua_State* L)
{
    const int entrySize = lua_gettop(L);
    bool smooth = false;
    if (!PopLuaBoolean(L, smooth))
        return BadParameter("Error at function CUnit::SetUseSmoothPath bad parameter 1, expected boolean.");
    m_Path.SetSmooth(smooth);
    CheckLuaStack(L, "CUnit::SetUseSmoothPath", entrySize - 1);
    return 0;
}

int CUnit::SetScale(lua_State* L)
{
    const int entrySize = lua_gettop(L);
    if (!PopLuaFloat(L, m_Scale))
        return BadParameter("Error at function CUnit::SetScale bad parameter 1, expected float.");
    ApplyTransform(m_Position.z);
    CheckLuaStack(L, "CUnit::SetScale", entrySize - 1);
    return 0;
}

int CUnit::GetScale(lua_State* L)
{
    lua_pushnumber(L, m_Scale);
    return 1;
}

int CUnit::SetUseAnimationSet(lua_State* L)
{
    const int entrySize = lua_gettop(L);
    if (!PopLuaBoolean(L, m_UseAnimationSet))
        return BadParameter("Error at function CUnit::SetUseAnimationSet bad parameter 1, expected boolean.");
    if (m_UseAnimationSet)
        m_CollisionExternalAnimationEnabled = false;
    CheckLuaStack(L, "CUnit::SetUseAnimationSet", entrySize - 1);
    return 0;
}

int CUnit::AddAnimationToSet(lua_State* L)
{
    const int entrySize = lua_gettop(L);
    std::string name;
    if (!PopLuaString(L, name))
        return BadParameter("Error at function CUnit::AddAnimationToSet bad parameter 1, expected string.");
    if (m_AnimationController->FindAnimation(name))
    {
        m_AnimationSet.push_back(name);
        m_SetPosition = 0;
    }
    else
    {
        LogEngineMessage(FormatString("Error at CUnit::AddAnimationToSet failed to add animation %s to set,", name.c_str()));
        LogEngineMessage(" animation with given name was not added to controller");
    }
    CheckLuaStack(L, "CUnit::AddAnimationToSet", entrySize - 1);
    return 0;
}

int CUnit::ClearAnimationSet(lua_State*)
{
    m_AnimationSet.clear();
    m_SetPosition = 0;
    return 0;
}

int CUnit::AddSetAnimationParameters(lua_State* L)
{
    const int entrySize = lua_gettop(L);
    float atEnd = 0.0f;
    float atStart = 0.0f;
    std::string name;
    if (!PopLuaFloat(L, atEnd))
        return BadParameter("Error at function CUnit::AddSetAnimationParameters bad parameter 3, expected number.");
    if (!PopLuaFloat(L, atStart))
        return BadParameter("Error at function CUnit::AddSetAnimationParameters bad parameter 2, expected number.");
    if (!PopLuaString(L, name))
        return BadParameter("Error at function CUnit::AddSetAnimationParameters bad parameter 1, expected string.");
    m_SetParameters[name] = {atStart, atEnd};
    CheckLuaStack(L, "CUnit::AddSetAnimationParameters", entrySize - 3);
    return 0;
}

int CUnit::SetAnimationSetLoop(lua_State* L)
{
    const int entrySize = lua_gettop(L);
    if (!PopLuaBoolean(L, m_SetLoop))
        return BadParameter("Error at function CUnit::SetAnimationSetLoop bad parameter 1, expected boolean.");
    m_SetPosition = 0;
    CheckLuaStack(L, "CUnit::SetAnimationSetLoop", entrySize - 1);
    return 0;
}

int CUnit::GetNumAnimationsInSet(lua_State* L)
{
    const int entrySize = lua_gettop(L);
    lua_pushinteger(L, static_cast<lua_Integer>(m_AnimationSet.size()));
    CheckLuaStack(L, "CUnit::GetNumAnimationsInSet", entrySize + 1);
    return 1;
}

int CUnit::GetNumAnimationsInSetName(lua_State* L)
{
    const int entrySize = lua_gettop(L);
    std::string name;
    if (!PopLuaString(L, name))
        return BadParameter("Error at function CUnit::GetNumAnimationsInSetName bad parameter 1, expected string.");
    lua_Integer count = 0;
    for (size_t i = m_SetPosition; i < m_AnimationSet.size() && m_AnimationSet[i] == name; ++i)
        ++count;
    lua_pushinteger(L, count);
    CheckLuaStack(L, "CUnit::GetNumAnimationsInSetName", entrySize);
    return 1;
}

int CUnit::GetCurrentSetAnimation(lua_State* L)
{
    const int entrySize = lua_gettop(L);
    lua_pushstring(L, m_SetPosition < m_AnimationSet.size() ? m_AnimationSet[m_SetPosition].c_str() : "");
    CheckLuaStack(L, "CUnit::GetCurrentSetAnimation", entrySize + 1);
    return 1;
}

int CUnit::AddCoroutineMethod(lua_State* L)
{
    const int entrySize = lua_gettop(L);
    std::string name;
    if (!PopLuaString(L, name))
        return BadParameter("Error at function CUnit::AddCoroutine bad parameter 1, expected string.");
    AddCoroutine(L, name);
    CheckLuaStack(L, "CUnit::AddCoroutine", entrySize - 1);
    return 0;
}

int CUnit::GetUnitState(lua_State* L)
{
    const int entrySize = lua_gettop(L);
    const char* name = m_State == Moving ? "Moving" : m_State == Resolve ? "Resolve" : m_State == Avoid ? "Avoid" : "";
    lua_pushstring(L, name);
    CheckLuaStack(L, "CUnit::GetUnitState", entrySize + 1);
    return 1;
}

int CUnit::WasCollisionDetectedMethod(lua_State* L)
{
    const int entrySize = lua_gettop(L);
    lua_pushboolean(L, m_CollisionDetected);
    CheckLuaStack(L, "CUnit::WasCollisiontDetected", entrySize + 1);
    return 1;
}

int CUnit::SetUserAngles(lua_State* L)
{
    const int entrySize = lua_gettop(L);
    Ogre::Vector3 degrees;
    if (!PopPosition(L, degrees, "Units Error: bad parameters at function Unit::SetUserAngles"))
        return 0;
    m_UserAngles = degrees * kUserDegreesToRadians;
    CheckLuaStack(L, "CUnit::SetUserAngles", entrySize - 3);
    return 0;
}

int CUnit::SetUserAngle(lua_State* L, int axis, const char* message, const char* stackLabel)
{
    float degrees = 0.0f;
    if (ReadFloat(L, degrees, message, stackLabel))
        m_UserAngles[axis] = degrees * kUserDegreesToRadians;
    return 0;
}

int CUnit::SetUserAngleX(lua_State* L)
{
    return SetUserAngle(L, 0, "Units Error: bad parameters at function Unit::SetUserAngleX", "CUnit::SetUserAngleX");
}

int CUnit::SetUserAngleY(lua_State* L)
{
    return SetUserAngle(L, 1, "Units Error: bad parameters at function Unit::SetUserAngleY", "CUnit::SetUserAngleY");
}

int CUnit::SetUserAngleZ(lua_State* L)
{
    return SetUserAngle(L, 2, "Units Error: bad parameters at function Unit::SetUserAngleZ", "CUnit::SetUserAngleZ");
}

int CUnit::TurnByAngle(lua_State* L)
{
    const int entrySize = lua_gettop(L);
    float angle = 0.0f;
    if (!PopLuaFloat(L, angle))
        return BadParameter("Error at function CUnit::TurnByAngle bad parameter 1, expected float.");
    m_Direction = Ogre::Quaternion(Ogre::Radian(angle), Ogre::Vector3::UNIT_Z) * m_Direction;
    ApplyTransform(m_Position.z);
    CheckLuaStack(L, "CUnit::TurnByAngle", entrySize - 1);
    return 0;
}

int CUnit::SetPositionFromObject(lua_State* L)
{
    const int entrySize = lua_gettop(L);
    lua_Object* object = LuaClassBinding<lua_Object>::Check(L, entrySize, entrySize + 1);
    Ogre::SceneNode* node = object ? object->GetNode() : nullptr;
    if (node)
    {
        lua_pop(L, 1);
        m_Position = node->_getDerivedPosition();
        const float angle = lua_Object::WorldEulerAngles(node).y - kHalfPi;
        m_Direction = Ogre::Quaternion(Ogre::Radian(angle), Ogre::Vector3::UNIT_Z) * Ogre::Vector3::UNIT_X;
        // The unit takes the object's heading at once.
        const bool smooth = m_UseSmoothRotation;
        m_UseSmoothRotation = false;
        ApplyTransform(m_Position.z);
        m_UseSmoothRotation = smooth;
    }
    CheckLuaStack(L, "lua_Object::SetPositionFromObject", entrySize - 1);
    return 0;
}

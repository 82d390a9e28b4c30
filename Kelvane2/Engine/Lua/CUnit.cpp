#include "CUnit.h"

#include "AnimationController.h"
#include "CUnitSurface.h"
#include "LuaSandbox.h"
#include "UnitGeometry.h"
#include "UnitManager.h"

#include <CGlobalTimer.h>
#include <EngineLog.h>
#include <MeshUtil.h>
#include <Object.h>
#include <RandomGenerators.h>
#include <util.h>

#include <OgreEntity.h>
#include <OgreSceneNode.h>

#include <algorithm>
#include <cmath>

std::atomic<bool> UnitAltCollisionMode{false};

float EvaluateSpeedProfile(float maxValue, float minValue, float accelerationDistance, float decelerationDistance,
                           float travelled, float total)
{
    float accelerationEnd = accelerationDistance;
    float decelerationPhase = decelerationDistance;
    if (total <= accelerationDistance + decelerationDistance)
    {
        accelerationEnd = accelerationDistance * total / (accelerationDistance + decelerationDistance);
        decelerationPhase = total - accelerationEnd;
    }
    // Divided by the full distances: on a short path the top is never reached.
    float value = travelled < accelerationEnd ? minValue + (maxValue - minValue) * travelled / accelerationDistance
                                              : maxValue;
    const float left = total - travelled;
    if (left < decelerationPhase)
        value = minValue + (maxValue - minValue) * left / decelerationDistance;
    return value;
}

CUnit* CUnit::CreateScriptObject(lua_State*)
{
    return new CUnit();
}

CUnit::CUnit()
    : m_AnimationController(std::make_unique<AnimationController>())
    , m_Heading(kUnsetFloat)
    , m_Destination(kUnsetVector)
    , m_RoundCentre(kUnsetVector)
    , m_RoundEnd(kUnsetVector)
    , m_TurnStartDirection(kUnsetVector)
{
    const float first = RandomFloat(0.0f, 1.0f);
    const float second = RandomFloat(0.0f, 1.0f);
    m_Direction = Ogre::Vector3(second, first, 0.0f).normalisedCopy();
    if (CGlobalTimer* clock = CGlobalTimer::getSingletonPtr())
    {
        m_LastEngineTime = clock->total;
        m_ClockStarted = true;
    }
}

CUnit::~CUnit()
{
    // Through the engine's log manager, whose absence silences it.
    LogEngineMessage(
        FormatString("Destroying unit \"%s\"", m_SceneNode ? m_SceneNode->getName().c_str() : "<NULL>"));
    if (m_Owner)
        m_Owner->RemoveUnit(this);
    if (m_SceneNode)
        m_SceneNode->setVisible(false, true);
}

void CUnit::SetEntity(Ogre::Entity* entity)
{
    m_Entity = entity;
    if (!entity)
        return;
    const Ogre::Vector3 extent = GetMeshWorldMax(entity) - GetMeshWorldMin(entity);
    m_Radius = std::max(extent.x * 0.5f, extent.y * 0.5f);
    UpdateBoundingCorners();
}

void CUnit::SetSurface(CUnitSurface* surface)
{
    m_Surface = surface;
    m_Path.SetSurface(surface);
}

void CUnit::SetUseFrustumCulling(bool use)
{
    m_UseFrustumCulling = use;
    if (!use && m_Entity)
        m_Entity->setVisible(true);
}

void CUnit::SetBoundingBoxScale(float scale)
{
    m_BoundingBoxScale = scale;
    UpdateBoundingCorners();
}

void CUnit::UpdateBoundingCorners()
{
    if (!m_Entity)
        return;
    const Ogre::AxisAlignedBox& box = m_Entity->getBoundingBox();
    const Ogre::Vector3 growth = (m_BoundingBoxScale - 1.0f) * (box.getMaximum() - box.getMinimum()) * 0.5f;
    const Ogre::Vector3 m = box.getMinimum() - growth;
    const Ogre::Vector3 M = box.getMaximum() + growth;
    m_BoundingCorners = {Ogre::Vector3(m.x, m.y, m.z), Ogre::Vector3(M.x, m.y, m.z), Ogre::Vector3(M.x, M.y, m.z),
                         Ogre::Vector3(m.x, M.y, m.z), Ogre::Vector3(m.x, m.y, M.z), Ogre::Vector3(M.x, m.y, M.z),
                         Ogre::Vector3(M.x, M.y, M.z), Ogre::Vector3(m.x, M.y, M.z)};
}

const std::vector<CUnit*>& CUnit::OtherUnits() const
{
    static const std::vector<CUnit*> kNone;
    return m_Owner ? m_Owner->GetUnits() : kNone;
}

bool CUnit::IsOccupied(const Ogre::Vector3& point) const
{
    return UnitManager::IsPositionOccupied(OtherUnits(), point, this);
}

float CUnit::FrameTime() const
{
    const CGlobalTimer* clock = CGlobalTimer::getSingletonPtr();
    return clock ? m_TimeScale * clock->delta : 0.0f;
}

float CUnit::AdvanceClock()
{
    const CGlobalTimer* clock = CGlobalTimer::getSingletonPtr();
    if (!clock)
        return m_LocalTime;
    if (!m_ClockStarted)
    {
        m_LastEngineTime = clock->total;
        m_ClockStarted = true;
    }
    m_LocalTime += static_cast<float>(clock->total - m_LastEngineTime) * m_TimeScale;
    m_LastEngineTime = clock->total;
    return m_LocalTime;
}

void CUnit::UpdateSpeed()
{
    m_CollisionDetected = false;
    if (!m_UseAcceleration)
        return;
    if (m_AccelerationType == Automatic)
    {
        m_Speed = EvaluateSpeedProfile(m_MaxSpeed, m_MinSpeed, m_AccelerationDistance, m_DecelerationDistance,
                                       m_Distance, m_Path.GetLength());
        return;
    }
    if (m_Speed != m_DestinationSpeed)
    {
        const float range = m_MaxSpeed - m_MinSpeed;
        const float distance = m_DestinationSpeed < m_Speed ? m_DecelerationDistance : m_AccelerationDistance;
        const float rate = std::fabs(0.5f / distance * range * range * FrameTime());
        m_Speed = m_DestinationSpeed < m_Speed ? std::max(m_Speed - rate, m_DestinationSpeed)
                                               : std::min(m_Speed + rate, m_DestinationSpeed);
    }
    if (m_Speed == m_DestinationSpeed)
        m_StartSpeed = m_DestinationSpeed;
}

void CUnit::MoveHeading(float target, float change)
{
    const float difference = std::fabs(target - m_Heading);
    if (difference <= change || std::fabs(kTwoPi - difference) <= change)
    {
        m_Heading = target;
        return;
    }
    // The short way round; crossing 0 or 2*pi is wrapped by the next step.
    if (m_Heading > target)
        m_Heading = m_Heading - target >= kPi ? m_Heading + change : std::max(m_Heading - change, target);
    else
        m_Heading = target - m_Heading >= kPi ? m_Heading - change : std::min(m_Heading + change, target);
}

float CUnit::RotateTowards(float targetHeading)
{
    if (!m_UseSmoothRotation)
    {
        m_Heading = targetHeading;
        return targetHeading;
    }
    float rate = m_RotationSpeed;
    if (m_UseAcceleration && m_UseRotationAcceleration)
    {
        const float t = (m_Speed - m_MinSpeed) / (m_MaxSpeed - m_MinSpeed);
        rate = (1.0f - t) * m_MinRotationSpeed + t * m_MaxRotationSpeed;
    }
    if (m_Heading == kUnsetFloat)
        m_Heading = targetHeading;
    m_Heading = WrapAngle(m_Heading);
    MoveHeading(WrapAngle(targetHeading), FrameTime() * rate);
    return m_Heading;
}

float CUnit::RotateTowardsProfiled(float targetHeading)
{
    if (!m_UseRotationAcceleration)
        return RotateTowards(targetHeading);
    if (m_Heading == kUnsetFloat)
        m_Heading = targetHeading;
    m_Heading = WrapAngle(m_Heading);
    const float x = WrapAngle(targetHeading);
    if (std::fabs(x - m_Heading) <= FrameTime() * m_RotationSpeed)
    {
        m_Heading = x;
        return m_Heading;
    }
    const float s = HeadingOf(m_TurnStartDirection, m_Heading);
    float total = 0.0f;
    float turned = 0.0f;
    if (s > x)
    {
        total = s - x < kPi ? s - x : kTwoPi - (s - x);
        turned = s - x < kPi ? m_Heading - x : WrapAngle(m_Heading - s);
    }
    else
    {
        total = x - s < kPi ? x - s : kTwoPi - (x - s);
        turned = x - s < kPi ? m_Heading - s : WrapAngle(m_Heading - x);
    }
    const float rate = std::fabs(EvaluateSpeedProfile(m_MaxRotationSpeed, m_MinRotationSpeed,
                                                      m_RotationAccelerationDistance, m_RotationDecelerationDistance,
                                                      turned, total));
    MoveHeading(x, FrameTime() * rate);
    return m_Heading;
}

void CUnit::WriteNode()
{
    if (!m_SceneNode)
        return;
    m_SceneNode->setScale(m_Scale, m_Scale, m_Scale);
    m_SceneNode->setPosition(m_Position);
    const float heading = m_Heading == kUnsetFloat ? 0.0f : m_Heading;
    m_SceneNode->setOrientation(Ogre::Quaternion(Ogre::Radian(heading), Ogre::Vector3::UNIT_Z));
    // yaw honours a fixed yaw axis when the node has one.
    m_SceneNode->yaw(Ogre::Radian(m_UserAngles.y));
    m_SceneNode->pitch(Ogre::Radian(m_UserAngles.x));
    m_SceneNode->roll(Ogre::Radian(m_UserAngles.z));
}

void CUnit::ApplyTransform(float previousZ)
{
    if (m_GetPositionFromSurface && m_Surface)
        m_Surface->PlaceOnSurface(m_Position, m_Position.x, m_Position.y);
    m_Direction.normalise();
    RotateTowards(HeadingOf(m_Direction, m_Heading == kUnsetFloat ? 0.0f : m_Heading));
    if (m_GetPositionFromSurface && m_Position.z != previousZ)
    {
        const float limit = FrameTime() * m_ZChangeSpeed;
        m_Position.z = Ogre::Math::Clamp(m_Position.z, previousZ - limit, previousZ + limit);
    }
    WriteNode();
}

bool CUnit::TrySetPosition(const Ogre::Vector3& position)
{
    Ogre::Vector3 point = position;
    const char* failure = nullptr;
    if (IsOccupied(point))
        failure = "Error in function Unit:SetPosition. Failed to set new position, position already occupied.";
    else if (m_GetPositionFromSurface && m_Surface && !m_Surface->PlaceOnSurface(point, point.x, point.y))
        failure = "Error in function Unit:SetPosition. Trying to set incorrect position. Position must be on surface";
    if (failure)
    {
        LogEngineMessage(failure);
        LogUnitName();
        return false;
    }
    m_Position = point;
    ApplyTransform(point.z);
    return true;
}

bool CUnit::PlaceRandomly(const Ogre::Vector3& centre, float radius)
{
    for (int attempt = 0; attempt < 10; ++attempt)
    {
        const float angle = kTwoPi * RandomFloat(0.0f, 1.0f);
        Ogre::Vector3 point(centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle), centre.z);
        if (IsOccupied(point))
            continue;
        if (m_GetPositionFromSurface && m_Surface && !m_Surface->PlaceOnSurface(point, point.x, point.y))
            continue;
        m_Position = point;
        ApplyTransform(point.z);
        return true;
    }
    return false;
}

bool CUnit::SetPositionOnPath(float distance)
{
    float reached = distance;
    Ogre::Vector3 point = m_Position;
    if (!m_Path.GetPositionAtDistance(reached, point))
    {
        LogEngineMessage("Warning unable to set new path position, failed to get position from path.");
        LogUnitName();
        return false;
    }
    if (IsOccupied(point))
    {
        LogEngineMessage("Warning unable to set new path position, collisions detected.");
        LogUnitName();
        return false;
    }
    m_Distance = reached;
    m_Position = point;
    m_Direction = m_Path.GetDirection();
    m_OnPosition = distance == m_Path.GetLength();
    if (m_GetPositionFromSurface && m_Surface)
        m_Surface->PlaceOnSurface(m_Position, m_Position.x, m_Position.y);
    ApplyTransform(m_Position.z);
    return true;
}

void CUnit::LogUnitName() const
{
    LogEngineMessage(FormatString("\tUnit name: \"%s\"", m_Name.c_str()));
}

int CUnit::BadParameter(const std::string& message) const
{
    LogEngineMessage(message);
    LogUnitName();
    return 0;
}

namespace
{
// Runs coroutine.create on field 2 of value 1: a lookup through a script
// object can fail as well as the creation.
int CreateCoroutineOnField(lua_State* L)
{
    lua_getglobal(L, "coroutine");
    lua_getfield(L, -1, "create");
    lua_pushvalue(L, 1);
    lua_pushvalue(L, 2);
    lua_gettable(L, -2);
    lua_remove(L, -2);
    lua_call(L, 1, 1);
    return 1;
}
}

void CUnit::StartCoroutine(lua_State* L, const std::string& functionName, const std::string& globalName,
                           const char* errorFormat)
{
    const int top = lua_gettop(L);
    lua_pushcfunction(L, CreateCoroutineOnField);
    lua_getglobal(L, m_Name.c_str());
    lua_pushstring(L, functionName.c_str());
    if (lua_pcall(L, 2, 1, 0) != 0)
    {
        LogEngineMessage(FormatString(errorFormat, m_Name.c_str(), functionName.c_str()));
        LogLuaError(L);
    }
    // A failed creation keeps its error in the coroutine's place; resuming it
    // then fails every frame.
    const int reference = luaL_ref(L, LUA_REGISTRYINDEX);
    lua_rawgeti(L, LUA_REGISTRYINDEX, reference);
    lua_setglobal(L, globalName.c_str());
    m_Coroutines.push_back({globalName, reference});
    lua_settop(L, top);
}

void CUnit::CreateCoroutine(lua_State* L, const std::string& functionName)
{
    StartCoroutine(L, functionName, m_Name + "_coroutine",
                   "Error in CUnit::CreateCoroutine (unit: %s, coroutine: %s).");
}

void CUnit::AddCoroutine(lua_State* L, const std::string& functionName)
{
    StartCoroutine(L, functionName, FormatString("%s_coroutine%lu", m_Name.c_str(), m_Coroutines.size() + 1),
                   "Error in CUnit::AddCoroutine (unit: %s, coroutine: %s).");
}

void CUnit::ResumeCoroutines(lua_State* L)
{
    if (!m_Owner)
        return;
    const int top = lua_gettop(L);
    if (m_ScriptReference == -1)
    {
        lua_getglobal(L, m_Name.c_str());
        m_ScriptReference = luaL_ref(L, LUA_REGISTRYINDEX);
    }
    for (const Coroutine& coroutine : m_Coroutines)
    {
        // Each resume has a budget of its own: a runaway coroutine is stopped
        // and leaves nothing spent for the ones after it.
        ResetScriptBudget(L);
        lua_rawgeti(L, LUA_REGISTRYINDEX, m_Owner->GetResumeReference());
        lua_rawgeti(L, LUA_REGISTRYINDEX, coroutine.Reference);
        lua_rawgeti(L, LUA_REGISTRYINDEX, m_ScriptReference);
        const bool called = lua_pcall(L, 2, LUA_MULTRET, 0) == 0;
        if (!called || LuaResumeFailed(L, top))
        {
            LogEngineMessage(FormatString("Error while updating units (coroutine %s).", coroutine.Name.c_str()));
            LogLuaError(L);
        }
        lua_settop(L, top);
    }
}

std::string CUnit::TakeNextSetAnimation()
{
    if (m_SetLoop)
    {
        if (++m_SetPosition >= m_AnimationSet.size())
            m_SetPosition = 0;
    }
    else
    {
        m_AnimationSet.erase(m_AnimationSet.begin());
        m_SetPosition = 0;
    }
    return m_SetPosition < m_AnimationSet.size() ? m_AnimationSet[m_SetPosition] : std::string();
}

void CUnit::StartSetAnimation(const std::string& name, float offset)
{
    m_SetAnimation = AnimationStartParameters();
    m_SetAnimation.AnimationName = name;
    m_SetAnimation.Loops = 1;
    m_SetAnimation.Offset = offset;
    m_SetAnimation.Children = true;
    m_AnimationController->Start(m_SetAnimation);
    m_SetRunning = true;
}

void CUnit::UpdateAnimationSet()
{
    if (!m_UseAnimationSet || m_AnimationSet.empty())
        return;
    const std::string current = m_SetPosition < m_AnimationSet.size() ? m_AnimationSet[m_SetPosition] : "";
    AnimationController& controller = *m_AnimationController;
    if (!controller.FindAnimation(current))
        return;
    const float frame = FrameTime();
    const AnimationController::Animation* playing = controller.GetCurrentAnimation();
    const AnimationController::Animation* setAnimation = controller.FindAnimation(m_SetAnimation.AnimationName);
    const auto speedOf = [&controller](const std::string& name) { return controller.FindAnimation(name)->Speed; };
    if (playing && setAnimation &&
        setAnimation->SceneObject->IsAnimationStarted(setAnimation->Kind == AnimationController::SkeletalAnimation))
    {
        const float length = controller.GetAnimationLength(setAnimation->Name);
        const float left = length - controller.GetAnimationProgress(setAnimation->Name) * length;
        if (left < frame)
        {
            m_SetRunning = false;
            const std::string next = TakeNextSetAnimation();
            if (next.empty())
                return;
            StartSetAnimation(next, (frame - left) * speedOf(next));
        }
    }
    else if (m_SetRunning)
    {
        // The animation ended between frames: the next one starts where it would be by now.
        const float time = controller.ReadClock();
        float offset = 0.0f;
        if (playing)
        {
            const float length = controller.GetAnimationLength(playing->Name);
            offset = (time - m_SetAnimation.StartTime - length) * playing->Speed + frame * playing->Speed;
        }
        m_SetRunning = false;
        const std::string next = TakeNextSetAnimation();
        if (next.empty())
            return;
        StartSetAnimation(next, offset);
    }
    else
    {
        StartSetAnimation(current, 0.0f);
    }

    const AnimationController::Animation* now = controller.GetCurrentAnimation();
    if (!now)
        return;
    const float progress = controller.GetAnimationProgress(now->Name);
    const std::pair<float, float>& ramp = m_SetParameters[now->Name];
    m_Speed = std::max(0.0f, (1.0f - progress) * ramp.first + progress * ramp.second);
}

void CUnit::UpdateAnimationSpeeds()
{
    for (const SpeedDependentAnimation& animation : m_SpeedDependentAnimations)
    {
        float speed = m_Speed / animation.BaseSpeed;
        if (m_Scale > 0.0f)
            speed /= m_Scale;
        m_AnimationController->SetAnimationSpeed(animation.Name, speed);
    }
}

void CUnit::Update(lua_State* L)
{
    UpdateAnimationSet();
    ResumeCoroutines(L);
    if (m_UseFrustumCulling)
    {
        m_LyingInFrustum = true;
        if (m_Entity)
            m_Entity->setVisible(true);
    }
    UpdateAnimationSpeeds();
    if (m_CollisionExternalAnimationEnabled && (m_Blocked || m_ResumePending))
    {
        if (m_ResumePending)
        {
            if (!m_UnblockedAnimation.AnimationName.empty())
                m_AnimationController->Start(m_UnblockedAnimation);
            m_ResumePending = false;
        }
        else if (m_AnimationController->FindAnimation(m_CollisionExternalAnimation.AnimationName) &&
                 !m_AnimationController->IsAnimationStarted(m_CollisionExternalAnimation.AnimationName))
        {
            m_AnimationController->Start(m_CollisionExternalAnimation);
        }
    }
    m_DebugStrings.clear();
}

void CUnit::CopyParameters(const CUnit& s)
{
    m_Speed = s.m_Speed;
    m_ResolveTimer = s.m_ResolveTimer;
    m_WaitUntil = s.m_WaitUntil;
    m_Heading = s.m_Heading;
    m_RotationSpeed = s.m_RotationSpeed;
    m_ZChangeSpeed = s.m_ZChangeSpeed;
    m_State = s.m_State;
    m_ResolveSide = s.m_ResolveSide;
    m_GetPositionFromSurface = s.m_GetPositionFromSurface;
    m_Path.SetFollowSurface(s.m_GetPositionFromSurface);
    m_AllowPriorityWhileResolving = s.m_AllowPriorityWhileResolving;
    m_OutputDebugInfo = s.m_OutputDebugInfo;
    m_AllowAvoidingCollisions = s.m_AllowAvoidingCollisions;
    m_AvoidEndTime = s.m_AvoidEndTime;
    m_UseAcceleration = s.m_UseAcceleration;
    m_MaxSpeed = s.m_MaxSpeed;
    m_MinSpeed = s.m_MinSpeed;
    m_AccelerationDistance = s.m_AccelerationDistance;
    m_DecelerationDistance = s.m_DecelerationDistance;
    m_UseRotationAcceleration = s.m_UseRotationAcceleration;
    m_MaxRotationSpeed = s.m_MaxRotationSpeed;
    m_MinRotationSpeed = s.m_MinRotationSpeed;
    m_RotationAccelerationDistance = s.m_RotationAccelerationDistance;
    m_RotationDecelerationDistance = s.m_RotationDecelerationDistance;
    m_PushLowerPriorityFromPath = s.m_PushLowerPriorityFromPath;
    m_UseFrustumCulling = s.m_UseFrustumCulling;
    m_BoundingBoxScale = s.m_BoundingBoxScale;
    m_Scale = s.m_Scale;
}

void CUnit::SlowDown(float factor)
{
    if (m_Slowed || m_Detour)
        return;
    m_SpeedBeforeSlowing = m_Speed;
    m_Slowed = true;
    m_Speed *= factor;
}

void CUnit::Stop()
{
    if (!m_Slowed)
        m_SpeedBeforeSlowing = m_Speed;
    m_Slowed = true;
    m_Speed = 0.0f;
}

void CUnit::StartDetour(const Ogre::Vector3& offset)
{
    if (m_Detour)
        return;
    const Ogre::Vector3 p = m_Position;
    const Ogre::Vector3 d = m_Direction;
    m_Path.BuildCustomPath({p, p + offset, p + offset + d, p + offset + 2.0f * d});
    m_Detour = true;
    m_State = Resolve;
    m_Distance = 0.0f;
    m_ResolveTimer = 10.0f;
}

void CUnit::EndSlowDown()
{
    if (m_Slowed)
        m_Speed = m_SpeedBeforeSlowing;
    if (m_Detour)
    {
        m_Path.BuildPath(m_Position, m_Destination);
        m_State = Moving;
        m_Distance = 0.0f;
    }
    m_Slowed = false;
    m_Detour = false;
}

void CUnit::DoAddSpeedDependentAnimation(const std::string& animationName, float baseSpeed)
{
    if (baseSpeed <= 0.0f)
    {
        LogEngineMessage("Failed to add speed dependent animation, unit speed must be > 0.");
        return;
    }
    if (!m_AnimationController->FindAnimation(animationName))
    {
        LogEngineMessage(FormatString("Failed to add speed dependent animation, no animation with name %s at unit %s.",
                                      animationName.c_str(), m_Name.c_str()));
        return;
    }
    const float base = std::max(baseSpeed, 0.001f);
    for (SpeedDependentAnimation& animation : m_SpeedDependentAnimations)
    {
        if (animation.Name == animationName)
        {
            animation.BaseSpeed = base;
            return;
        }
    }
    m_SpeedDependentAnimations.push_back({animationName, base});
}

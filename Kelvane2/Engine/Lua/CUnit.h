#pragma once

#include "AnimationStartParameters.h"
#include "CPath.h"
#include "LuaClassBinding.h"

#include <OgrePrerequisites.h>
#include <OgreVector.h>

#include <array>
#include <atomic>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

class AnimationController;
class CUnitSurface;
class UnitManager;
struct NetNode;

// Moves the units' collision handling to the unit manager's pass. Scenes set it
// from their tuning on the render thread; every controller reads it.
extern std::atomic<bool> UnitAltCollisionMode;

// The trapezoid profile of speeds and profiled turns: from min toward max over
// the acceleration distance, max, then down toward min over the deceleration
// distance before the total is reached.
float EvaluateSpeedProfile(float maxValue, float minValue, float accelerationDistance, float decelerationDistance,
                           float travelled, float total);

// A scripted character (script class "Unit"): a root dummy node and a mesh
// entity that walk the navigation surface along a path, one frame's step per
// call of a motion method from the unit's coroutines. Made by the unit manager
// and owned by its userdata; node, entity and surface belong to the scene.
// Used on the thread that runs the scene's scripts.
// Split by concern: CUnit.cpp (state, clock, speed, turning, frame update),
// CUnitMotion.cpp (motion steps), CUnitCollisions.cpp (collisions, avoidance,
// congestion), CUnitScriptMethods.cpp and CUnitScriptQueries.cpp (script methods).
class CUnit
{
public:
    enum State : int
    {
        Moving = 1,
        Resolve = 2,
        Avoid = 3,
    };
    enum AccelerationType : int
    {
        Automatic = 1,
        Manual = 2,
    };

    static constexpr const char* kClassName = "Unit";
    static const LuaMethodEntry<CUnit> Methods[];
    static CUnit* CreateScriptObject(lua_State* L);

    CUnit();
    ~CUnit();
    CUnit(const CUnit&) = delete;
    CUnit& operator=(const CUnit&) = delete;

    // Binding, done by the unit manager.
    void SetName(const std::string& name) { m_Name = name; }
    void SetSceneNode(Ogre::SceneNode* node) { m_SceneNode = node; }
    void SetEntity(Ogre::Entity* entity);
    void SetSceneManager(Ogre::SceneManager* sceneManager) { m_SceneManager = sceneManager; }
    void SetSurface(CUnitSurface* surface);
    void SetOwner(UnitManager* owner) { m_Owner = owner; }
    void SetIndex(int index) { m_Index = index; }
    void SetScriptReference(int reference) { m_ScriptReference = reference; }
    void SetPosition(const Ogre::Vector3& position) { m_Position = position; }
    void SetDirection(const Ogre::Vector3& direction) { m_Direction = direction; }
    void SetZChangeSpeed(float speed) { m_ZChangeSpeed = speed; }
    // Off also shows the entity at once.
    void SetUseFrustumCulling(bool use);
    void SetBoundingBoxScale(float scale);
    void SetOutputDebugInfo(bool output) { m_OutputDebugInfo = output; }

    const std::string& GetName() const { return m_Name; }
    Ogre::SceneNode* GetSceneNode() const { return m_SceneNode; }
    Ogre::Entity* GetEntity() const { return m_Entity; }
    // The extra turn about each axis (radians) the script sets with SetUserAngleX/Y/Z.
    const Ogre::Vector3& GetUserAngles() const { return m_UserAngles; }
    void SetUserAngleValue(int axis, float radians) { m_UserAngles[axis] = radians; }
    UnitManager* GetOwner() const { return m_Owner; }
    int GetIndex() const { return m_Index; }
    int GetScriptReference() const { return m_ScriptReference; }
    // World position: x and y on the ground, z the height.
    const Ogre::Vector3& GetPosition() const { return m_Position; }
    const Ogre::Vector3& GetDirection() const { return m_Direction; }
    float GetHeading() const { return m_Heading; }
    float GetRadius() const { return m_Radius; }
    void SetRadius(float radius) { m_Radius = radius; }
    float GetSpeed() const { return m_Speed; }
    void SetSpeed(float speed) { m_Speed = speed; }
    float GetSpeedBeforeSlowing() const { return m_SpeedBeforeSlowing; }
    float GetCollisionFactor() const { return m_CollisionFactor; }
    State GetState() const { return m_State; }
    bool IsOnPosition() const { return m_OnPosition; }
    bool IsSlowed() const { return m_Slowed; }
    bool IsOnDetour() const { return m_Detour; }
    bool IsBlocked() const { return m_Blocked; }
    bool IsNear() const { return m_Near; }
    bool WasCollisionDetected() const { return m_CollisionDetected; }
    float GetDistance() const { return m_Distance; }
    float GetResolveTimer() const { return m_ResolveTimer; }
    float GetAccelerationDistance() const { return m_AccelerationDistance; }
    CPath& GetPath() { return m_Path; }
    AnimationController& GetAnimationController() { return *m_AnimationController; }
    const std::array<Ogre::Vector3, 8>& GetBoundingCorners() const { return m_BoundingCorners; }

    // The step of a frame, run by the controller for every unit in the
    // manager's order: animation set, coroutines, animation speeds.
    void Update(lua_State* L);
    // The unit's first coroutine, on the function of that name of its script
    // object, kept as the global "<name>_coroutine".
    void CreateCoroutine(lua_State* L, const std::string& functionName);
    // A further coroutine, kept as "<name>_coroutine<n>".
    void AddCoroutine(lua_State* L, const std::string& functionName);

    // Advances and answers the unit's own clock (seconds, from 0).
    float AdvanceClock();
    // Clears the collision flag and applies the acceleration rules.
    void UpdateSpeed();
    // One frame of heading change toward a heading; the new heading.
    float RotateTowards(float targetHeading);
    float RotateTowardsProfiled(float targetHeading);
    // Writes position, heading, scale and user angles into the node, z limited
    // to the vertical speed from previousZ while following the surface.
    void ApplyTransform(float previousZ);
    void UpdateBoundingCorners();

    // One frame of motion each (CUnitMotion.cpp).
    void StepFollowPath(const Ogre::Vector3& target);
    void StepMoveTo(const Ogre::Vector3& target);
    void StepFollowRoundPath(const Ogre::Vector3& centre, const Ogre::Vector3& end);
    void StepMove();
    bool BuildPathTo(const Ogre::Vector3& target);
    // One frame of turning; true when the turn is complete.
    bool TurnTowards(const Ogre::Vector3& target);
    bool TurnAlongPath(const Ogre::Vector3& target);
    void TurnAtOnce(const Ogre::Vector3& target);
    // Placement with the occupancy and surface checks; failures are logged.
    bool TrySetPosition(const Ogre::Vector3& position);
    bool PlaceRandomly(const Ogre::Vector3& centre, float radius);
    bool SetPositionOnPath(float distance);

    // Collisions (CUnitCollisions.cpp).
    bool DetectCollisions();
    bool PushLowerPriority(CUnit* other);
    void ResolveCollision(float step);
    int ChooseResolveSide(const CUnit* other);
    bool TryResolveArc(CUnit* other, float step, int side);
    CUnit* FindUnitToAvoid();
    bool IsOnCollisionCourse(const CUnit* other) const;
    void UpdateCongestion();
    // Whether the two paths bring the units within their radii in the next
    // 1.5 s; the midpoint of the meeting to meetingPoint when given.
    bool PredictCollision(CUnit* other, Ogre::Vector3* meetingPoint, bool useSavedSpeeds);
    // The manager's collision pass: slowing to a fraction, stopping, side-steps.
    void SlowDown(float factor);
    // Speed 0 until EndSlowDown gives the speed before back.
    void Stop();
    void StartDetour(const Ogre::Vector3& offset);
    void EndSlowDown();

    void CopyParameters(const CUnit& source);
    void DoAddSpeedDependentAnimation(const std::string& animationName, float baseSpeed);
    // Plays each speed-dependent animation at the unit's speed over its base
    // speed (and scale): in every frame's step, and at once for a scene that
    // has just changed the speed.
    void UpdateAnimationSpeeds();
    // The value the unit's script gave the variable (SetVariable); null when none.
    const std::string* FindVariable(const std::string& name) const;
    // Gives the script a variable to read with GetVariable (a scene telling its units something).
    void SetVariableValue(const std::string& name, const std::string& value) { m_Variables[name] = value; }
    bool GetRandomFreePosition(Ogre::Vector3& position);
    bool BuildIntermediatePath(const std::string& pathName, float length, float& endDistance);

    // Script methods (CUnitScriptMethods.cpp).
    int SetPosition(lua_State* L);
    int ForceSetPosition(lua_State* L);
    int SetRandomPosition(lua_State* L);
    int GetPosition(lua_State* L);
    int GetDirection(lua_State* L);
    int GetName(lua_State* L);
    int AddSkeletalAnimation(lua_State* L);
    int AddMeshAnimation(lua_State* L);
    int AddMatrixAnimation(lua_State* L);
    int StartUnblockedAnimation(lua_State* L);
    int StartUnblockedAnimationBlending(lua_State* L);
    int GetAnimationLength(lua_State* L);
    int StopAnimation(lua_State* L);
    int IsAnimationStarted(lua_State* L);
    int BuildPath(lua_State* L);
    int FollowPath(lua_State* L);
    int FollowRoundPath(lua_State* L);
    int FollowRoundPathPos(lua_State* L);
    int MoveTo(lua_State* L);
    int Move(lua_State* L);
    int OnPosition(lua_State* L);
    int TurnToObject(lua_State* L);
    int TurnToUnit(lua_State* L);
    int TurnToPosition(lua_State* L);
    int TurnToPositionAtOnce(lua_State* L);
    int TurnToPathDirection(lua_State* L);
    int GetDistanceToUnit(lua_State* L);
    int GetDistanceToObject(lua_State* L);
    int Link(lua_State* L);
    int Unlink(lua_State* L);
    int SetSpeedMethod(lua_State* L);
    int GetSpeedMethod(lua_State* L);
    int SetUseSmoothRotation(lua_State* L);
    int SetRotationSpeed(lua_State* L);
    int GetRotationSpeed(lua_State* L);
    int SetZPosChangeSpeed(lua_State* L);
    int GetZPosChangeSpeed(lua_State* L);
    int GetRadiusMethod(lua_State* L);
    int SetRadiusMethod(lua_State* L);
    int SetGetPositionFromSurface(lua_State* L);
    int SetAllowPriorityWhileResolving(lua_State* L);
    int SetAnimationSpeed(lua_State* L);
    int OutputDebugInfo(lua_State* L);
    int AddDebugString(lua_State* L);
    int AllowAvoidingCollisions(lua_State* L);
    int SetVisible(lua_State* L);
    int SetMaxSpeed(lua_State* L);
    int SetMinSpeed(lua_State* L);
    int SetAccelerationDist(lua_State* L);
    int SetDecelerationDist(lua_State* L);
    int SetUseAcceleration(lua_State* L);
    int SetAccelerationType(lua_State* L);
    int SetDestSpeed(lua_State* L);
    int SetMaxRotSpeed(lua_State* L);
    int SetMinRotSpeed(lua_State* L);
    int SetRotAccelerationDist(lua_State* L);
    int SetRotDecelerationDist(lua_State* L);
    int SetUseRotAcceleration(lua_State* L);
    int IsValidSurfacePosition(lua_State* L);
    int PushLowerPriorityFromPath(lua_State* L);
    int GetAnimationSpeed(lua_State* L);

    // Script methods (CUnitScriptQueries.cpp).
    int SetUsageFrustumCulling(lua_State* L);
    int LyingInFrustum(lua_State* L);
    int SetBoundingBoxScale(lua_State* L);
    int GetRandomSurfacePosition(lua_State* L);
    int GetRandomSurfacePositionEx(lua_State* L);
    int GetPathLength(lua_State* L);
    int GetPositionOnPath(lua_State* L);
    int SetPositionOnPathMethod(lua_State* L);
    int SetCustomPath(lua_State* L);
    int SetPathLoop(lua_State* L);
    int BuildIntermediatePathMethod(lua_State* L);
    int AddSpeedDependentAnimation(lua_State* L);
    int GetNearestUnit(lua_State* L);
    int IsInFOV(lua_State* L);
    int SetFOV(lua_State* L);
    int GetGeomObjectName(lua_State* L);
    int GetRootDummyName(lua_State* L);
    int SetVariable(lua_State* L);
    int GetVariable(lua_State* L);
    int SetCollisionExternalAnimation(lua_State* L);
    int EnableCollisionExtarnalAnimation(lua_State* L);
    int GetRandomSurfacePositionCollection(lua_State* L);
    int SetUseSmoothPath(lua_State* L);
    int SetScale(lua_State* L);
    int GetScale(lua_State* L);
    int SetUseAnimationSet(lua_State* L);
    int AddAnimationToSet(lua_State* L);
    int ClearAnimationSet(lua_State* L);
    int AddSetAnimationParameters(lua_State* L);
    int SetAnimationSetLoop(lua_State* L);
    int GetNumAnimationsInSet(lua_State* L);
    int GetNumAnimationsInSetName(lua_State* L);
    int GetCurrentSetAnimation(lua_State* L);
    int AddCoroutineMethod(lua_State* L);
    int GetUnitState(lua_State* L);
    int WasCollisionDetectedMethod(lua_State* L);
    int SetUserAngles(lua_State* L);
    int SetUserAngleX(lua_State* L);
    int SetUserAngleY(lua_State* L);
    int SetUserAngleZ(lua_State* L);
    int TurnByAngle(lua_State* L);
    int SetPositionFromObject(lua_State* L);

private:
    struct Coroutine
    {
        std::string Name;
        int Reference;
    };
    struct SpeedDependentAnimation
    {
        std::string Name;
        float BaseSpeed;
    };

    // The owner's units, empty without an owner.
    const std::vector<CUnit*>& OtherUnits() const;
    // Whether another unit stands closer to the point on the ground than the two radii.
    bool IsOccupied(const Ogre::Vector3& point) const;
    float FrameTime() const;
    // Writes scale, position, heading and user angles into the node.
    void WriteNode();
    void MoveHeading(float target, float change);
    // Starts the coroutine of the function kept as the global; errorFormat
    // names the caller in the failure line.
    void StartCoroutine(lua_State* L, const std::string& functionName, const std::string& globalName,
                        const char* errorFormat);
    void ResumeCoroutines(lua_State* L);
    void UpdateAnimationSet();
    void StartSetAnimation(const std::string& name, float offset);
    // The set's next name after the current one (consuming it without loop).
    std::string TakeNextSetAnimation();
    // Takes a destination the way FollowPath, MoveTo and TurnToPathDirection do.
    void TakeDestination(const Ogre::Vector3& target);
    // The path at distance + step; at or past its end the end point, on position.
    void AdvanceOnPath(float step, const Ogre::Vector3& end);
    // The collision reaction: restores the kept pose and resolves when the way
    // cannot be pushed clear.
    void ReactToCollisions(float keptDistance, const Ogre::Vector3& keptPosition, const Ogre::Vector3& keptDirection,
                           float step);
    // The Resolve step along the arc; rebuild lays the path to the goal again.
    template <class Rebuild, class TimerEnd>
    void StepResolve(float step, bool handleCollisions, Rebuild rebuild, TimerEnd timerEnd);
    bool WaitsThisFrame();
    // Keeps the direction a profiled turn starts from.
    void StartTurn();
    // One frame of turning toward the direction; true when it is reached.
    bool TurnToDirection();
    void LogUnitName() const;
    // A script method's bad argument: the message and the unit-name line.
    int BadParameter(const std::string& message) const;
    // Pops an animation's name, loops, blend time, children and rewind flags
    // (the script's order); answers 0, or the number of the first bad one.
    static int PopBlendedAnimation(lua_State* L, AnimationStartParameters& parameters);
    // The common setters: one argument into the field; a bad one logs the
    // message and the unit-name line. The stack is checked under the label when given.
    bool ReadFloat(lua_State* L, float& value, const char* message, const char* stackLabel = nullptr);
    int SetFloatField(lua_State* L, float& field, const char* message, const char* stackLabel = nullptr);
    int SetFlagField(lua_State* L, bool& field, const char* message, const char* stackLabel = nullptr);
    int SetUserAngle(lua_State* L, int axis, const char* message, const char* stackLabel);
    // Reads three numbers (z, y, x); false after logging the message.
    bool PopPosition(lua_State* L, Ogre::Vector3& position, const char* message);
    int LinkOrUnlink(lua_State* L, bool link);
    // The object or unit argument on top: null after logging the message when
    // it is no userdata; another class raises a script error.
    template <class T>
    bool PopObjectArgument(lua_State* L, T*& object, const char* message, bool withName);

    // Identity and bindings.
    std::string m_Name;
    Ogre::SceneNode* m_SceneNode = nullptr;
    Ogre::Entity* m_Entity = nullptr;
    Ogre::SceneManager* m_SceneManager = nullptr;
    std::unique_ptr<AnimationController> m_AnimationController;
    UnitManager* m_Owner = nullptr;
    CUnitSurface* m_Surface = nullptr;
    CPath m_Path;
    int m_Index = 0;
    int m_ScriptReference = -1;
    std::vector<Coroutine> m_Coroutines;

    // Placement and shape.
    Ogre::Vector3 m_Position = Ogre::Vector3::ZERO;
    Ogre::Vector3 m_Direction;
    float m_Heading;
    float m_Radius = 0.0f;
    float m_CollisionFactor = 1.0f;
    bool m_GetPositionFromSurface = true;
    float m_ZChangeSpeed = 0.0f;
    float m_Scale = 1.0f;
    Ogre::Vector3 m_UserAngles = Ogre::Vector3::ZERO;
    float m_BoundingBoxScale = 1.0f;
    std::array<Ogre::Vector3, 8> m_BoundingCorners;
    bool m_UseFrustumCulling = false;
    bool m_LyingInFrustum = true;

    // Motion.
    State m_State = Moving;
    float m_Speed = 10.0f;
    float m_Distance = 0.0f;
    Ogre::Vector3 m_Destination;
    NetNode* m_DestinationNode = nullptr;
    bool m_OnPosition = true;
    Ogre::Vector3 m_RoundCentre;
    Ogre::Vector3 m_RoundEnd;
    Ogre::Vector3 m_TurnStartDirection;
    float m_WaitUntil = 0.0f;
    float m_ResolveTimer = 0.0f;
    int m_ResolveSide = 1;
    float m_AvoidEndTime = 0.0f;

    // Clock.
    float m_LocalTime = 0.0f;
    double m_LastEngineTime = 0.0;
    bool m_ClockStarted = false;
    float m_TimeScale = 1.0f;

    // Speed control.
    bool m_UseAcceleration = false;
    AccelerationType m_AccelerationType = Automatic;
    float m_MaxSpeed = 10.0f;
    float m_MinSpeed = 1.0f;
    float m_AccelerationDistance = 10.0f;
    float m_DecelerationDistance = 10.0f;
    float m_DestinationSpeed = 10.0f;
    float m_StartSpeed = 10.0f;

    // Rotation control.
    bool m_UseSmoothRotation = true;
    float m_RotationSpeed = 1.5707964f;
    bool m_UseRotationAcceleration = false;
    float m_MaxRotationSpeed = 1.5707964f;
    float m_MinRotationSpeed = 0.15707964f;
    float m_RotationAccelerationDistance = 0.7853982f;
    float m_RotationDecelerationDistance = 0.7853982f;

    // Collisions, avoidance and congestion.
    std::vector<CUnit*> m_Colliders;
    std::set<CUnit*> m_NearUnits;
    bool m_Near = false;
    bool m_CollisionDetected = false;
    bool m_AllowAvoidingCollisions = false;
    bool m_AllowPriorityWhileResolving = false;
    bool m_PushLowerPriorityFromPath = false;
    bool m_Blocked = false;
    bool m_ResumePending = false;
    float m_LowFactorTimer = 0.0f;
    float m_SlowDownTimer = 0.0f;
    float m_SpeedBeforeSlowing = 0.0f;
    bool m_Slowed = false;
    bool m_Detour = false;

    // Animation playback.
    AnimationStartParameters m_UnblockedAnimation;
    AnimationStartParameters m_CollisionExternalAnimation;
    bool m_CollisionExternalAnimationEnabled = false;
    std::vector<SpeedDependentAnimation> m_SpeedDependentAnimations;
    std::vector<std::string> m_AnimationSet;
    size_t m_SetPosition = 0;
    std::map<std::string, std::pair<float, float>> m_SetParameters;
    AnimationStartParameters m_SetAnimation;
    bool m_UseAnimationSet = false;
    bool m_SetLoop = false;
    bool m_SetRunning = false;

    // Debug and script state.
    bool m_OutputDebugInfo = false;
    std::vector<std::string> m_DebugStrings;
    float m_FieldOfView = 1.5707964f;
    std::map<std::string, std::string> m_Variables;
};

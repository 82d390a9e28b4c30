#pragma once

#include "Marivelle/Units/SpeedPhases.h"
#include "Marivelle/Units/UnitPath.h"
#include "Marivelle/Units/UnitTrajectoryFunctor.h"

#include <Common/Transitions/TTransition.h>

#include <CAcceleratedValue.h>
#include <CNoiseRotationManualTime.h>
#include <CTuningControlListener.h>

#include <OgrePrerequisites.h>
#include <OgreQuaternion.h>
#include <OgreVector.h>

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Marivelle3D
{
class CFishBodyModifier;
class UnitManager;

// One large swimming animal of an open-sea group: a skinned entity under a
// position node and a rotation node (neither owned). Each step it steers by
// named corrections (toward the group's centre, away from neighbours, back
// into the area, along the neighbours' headings, around obstacles), swims in
// alternating speed phases on the plane of its level, records its path and,
// on the last step of a frame, animates: the body bends along the path (its
// CFishBodyModifier), noise moves the fins and the head, the jaw opens and
// closes at random times. Made, stepped and deleted by its UnitManager on the
// scene's update thread. Unit.cpp: set-up and parameters; UnitSteering.cpp:
// the step, the corrections and the speed; UnitBody.cpp: node, mouth, bones.
//
// The virtual operations are a contract for subclasses (the underwater
// scene's predators override each and call these): keep their order.
class Unit : public CTuningControlListener
{
public:
    // A bone of the body chain with the scene node that marks its rest pose.
    using BodySegment = std::pair<Ogre::SceneNode*, Ogre::Bone*>;

    // Links the unit to its manager's tuning control; random start position
    // near the origin and random heading. The manager makes units (CreateUnit).
    Unit(UnitManager* manager, Ogre::SceneNode* node, Ogre::SceneNode* rotationNode, Ogre::Entity* entity,
         const std::string& name);
    // Removes the entity with its mesh and skeleton when it is skinned.
    ~Unit() override;
    Unit(const Unit&) = delete;
    Unit& operator=(const Unit&) = delete;

    // Every step: the jaw follows its open and closed times.
    virtual void UpdateMouth(float dt);
    // The last step of a frame: fins, head and the body bending by animTime seconds.
    virtual void Animate(float animTime);
    // Finds the head, fin and jaw bones (the engine throws for a missing one),
    // puts every bone under manual control and makes the pose the binding pose.
    virtual void InitSkeleton();
    // First, right after creation: InitSkeleton, then InitBodyBones. cloneIndex
    // is −1 for the scene's own objects, 0, 1, ... for cloned node trees.
    virtual void InitBones(Ogre::SceneManager* sceneManager, int cloneIndex);
    // One simulation step of dt seconds; animTime is 0 on intermediate steps
    // and the frame's time on its last, which alone animates the body. The
    // camera (or null) is for subclasses.
    virtual void Update(float dt, float animTime, Ogre::Camera* camera);
    // Reads the unit's tuning parameters; the option is for subclasses.
    virtual void LoadParameters(int option);

    // The body chain, head to tail: "<name>Bone_Body01", 02, ... while both the
    // marker node (with "_<cloneIndex>" for clones) and the bone exist.
    void InitBodyBones(Ogre::SceneManager* sceneManager, int cloneIndex);
    // After InitBones: the level, the body modifier, a unit material, the fin
    // links and seeds, and the start position in the manager's area.
    void Initialize(Ogre::SceneManager* sceneManager, int level);

    // The steering corrections; each turns the heading and answers its vector.
    Ogre::Vector3 GetCollisionCorrection(float dt);
    Ogre::Vector3 GetCollisionOnLevelCorrection(float dt);
    Ogre::Vector3 GetAreaDimensionsCorrection(float dt);
    Ogre::Vector3 GetFlockDirectionCorrection(float dt);
    Ogre::Vector3 GetObstaclesCorrection(float dt);
    // The speed phases, the animation speed factor and the head's noise.
    void UpdateSpeed(float dt);
    // Places and turns the nodes from the position and the recent directions.
    void UpdateNode();

    const Ogre::Vector3& GetPosition() const { return m_Position; }
    void SetPosition(const Ogre::Vector3& position) { m_Position = position; }
    const Ogre::Vector3& GetHeading() const { return m_Heading; }
    void SetHeading(const Ogre::Vector3& heading) { m_Heading = heading; }
    float GetSpeed() const { return m_Speed; }
    float GetNormalisedSpeed() const { return m_NormalisedSpeed; }
    int32_t GetLevel() const { return m_Level; }
    int32_t GetLevelHeight() const { return m_LevelHeight; }
    void SetLevelHeight(int32_t height) { m_LevelHeight = height; }
    float GetScale() const { return m_Scale; }
    Ogre::SceneNode* GetNode() const { return m_Node; }
    Ogre::SceneNode* GetRotationNode() const { return m_RotationNode; }
    Ogre::Entity* GetEntity() const { return m_Entity; }
    const std::string& GetName() const { return m_Name; }
    const UnitPath& GetPath() const { return m_Path; }
    const std::map<std::string, Ogre::Vector3>& GetCorrections() const { return m_Corrections; }
    const std::vector<BodySegment>& GetBodySegments() const { return m_BodySegments; }
    const std::shared_ptr<CFishBodyModifier>& GetBodyModifier() const { return m_BodyModifier; }
    const std::deque<Ogre::Vector3>& GetRecentDirections() const { return m_RecentDirections; }
    const CAcceleratedValue& GetJaw() const { return m_Jaw; }
    float GetAnimationSpeedFactor() const { return m_AnimationSpeedFactor.current; }

    // Tuning values: speeds in units per second, times in seconds, angles in degrees.
    // The speed phases with their limits (m_MinSpeed, m_MaxSpeed).
    SpeedPhases m_SpeedPhases;
    float m_PlaneNoiseFrequency = 0.0f;
    float m_PlaneNoiseScale = 1.0f;
    Ogre::Vector3 m_PlaneNoiseStrength = Ogre::Vector3::ZERO;
    float m_BaseHeight = 0.0f;
    int32_t m_NumPrevDirectionPoints = 30;
    // The steering factors; the manager writes most of them into every unit.
    float m_CenterOfMassFactor = 1.0f;
    float m_FlockSpeedFactor = 1.0f;
    float m_CollisionFactor = 1.0f;
    float m_CollisionCheckRadius = 100.0f;
    float m_CollisionOnLevelFactor = 0.5f;
    float m_CollisionOnLevelCheckRadius = 100.0f;
    float m_AreaDimensionsFactor = 1.0f;
    float m_FlockDirectionFactor = 1.0f;
    float m_FlockDirectionCheckRadius = 150.0f;
    float m_ObstacleCorrectionFactor = 1.0f;
    float m_ObstacleCheckDistance = 100.0f;
    float m_ZAxizMovementFactor = 0.98f;
    float m_AnimationSpeed = 0.1f;
    float m_PositionFactor = 0.1f;
    float m_SinFactor = 0.015f;
    float m_Attenuation = 1.0f;
    float m_AnimationSpeedAccelFactor = 3.0f;
    float m_HeadNoiseSpeedFactor = 0.3f;
    float m_OpenMouthTimeLeft = 0.0f;
    float m_OpenMouthTimeMin = 2.0f;
    float m_OpenMouthTimeMax = 3.0f;
    float m_ClosedMouthTimeLeft = 5.0f;
    float m_ClosedMouthTimeMin = 10.0f;
    float m_ClosedMouthTimeMax = 60.0f;
    float m_JawMaxAngle = 0.0f;
    float m_JawMinAngle = 0.0f;
    bool m_ForceZeroPosition = false;
    // Scale the pull toward the centre between slow and fast swimming.
    float m_SpeedFactorMax = 1.3f;
    float m_SpeedFactorMin = 0.5f;

protected:
    // The noise rotation of a fin or the head bone with the bone and its rest pose.
    struct NoisyBone
    {
        Ogre::Bone* bone = nullptr;
        Ogre::Quaternion rest = Ogre::Quaternion::IDENTITY;
        CNoiseRotationManualTime noise;
    };

    // Sets a noise rotation's strength: on, and each axis on whose strength
    // is not negligible (an axis once on stays on).
    static void SetNoiseStrength(CNoiseRotationManualTime& noise, const Ogre::Vector3& strength);
    // The name with the unit's tuning prefix in front.
    std::string Key(const std::string& key) const { return m_TuningPrefix + key; }
    float Read(const std::string& key, float defaultValue) const { return GetParameter(Key(key), defaultValue); }
    Ogre::Vector3 ReadVector(const std::string& group, const std::string& key) const;
    // Separation from the neighbours within radius (on this level only when asked).
    Ogre::Vector3 SeparationCorrection(float dt, float radius, float factor, bool sameLevel);
    // Turns the heading by a correction.
    void Steer(const Ogre::Vector3& correction);
    void ReadSpeeds();
    void ReadAnimation();
    void ReadHead();
    void ReadMouth();
    // Counts the open and closed mouth times down; when one runs out, draws
    // the next and opens or closes the mouth.
    void CountMouthTimes(float dt);
    // Aims the jaw at a drawn angle or at closed.
    virtual void SetMouthOpen(bool open);

    Ogre::SceneManager* m_SceneManager = nullptr;
    UnitManager* m_Manager;
    Ogre::SceneNode* m_Node;
    Ogre::SceneNode* m_RotationNode;
    Ogre::Entity* m_Entity;
    float m_Speed = 10.0f;
    float m_NormalisedSpeed = 0.0f;
    int32_t m_Level = 0;
    int32_t m_LevelHeight = 10;
    std::deque<Ogre::Vector3> m_RecentDirections;
    Ogre::Vector3 m_Position;
    Ogre::Vector3 m_LastPlacedPosition = Ogre::Vector3::ZERO;
    // Whether UpdateNode has placed the unit yet.
    bool m_Placed = false;
    Ogre::Vector3 m_Heading;
    float m_Scale = 1.0f;
    UnitPath m_Path;
    std::vector<BodySegment> m_BodySegments;
    // Eases the body's animation speed between 1 and m_AnimationSpeedAccelFactor.
    TFloatTransition m_AnimationSpeedFactor;
    std::shared_ptr<CFishBodyModifier> m_BodyModifier;
    UnitTrajectoryFunctor m_Trajectory;
    NoisyBone m_LeftFin;
    NoisyBone m_RightFin;
    NoisyBone m_DorsalFin;
    Ogre::Vector3 m_Head01Strength = Ogre::Vector3::ZERO;
    Ogre::Vector3 m_Head02Strength = Ogre::Vector3::ZERO;
    NoisyBone m_Head01;
    NoisyBone m_Head02;
    CAcceleratedValue m_Jaw;
    Ogre::Bone* m_JawBone = nullptr;
    Ogre::Quaternion m_JawRest = Ogre::Quaternion::IDENTITY;
    std::string m_Name;
    std::string m_TuningPrefix = "Marivelles";
    std::map<std::string, Ogre::Vector3> m_Corrections;
};
}

#pragma once

#include "Finnavar/Units/EyeRotator.h"

#include "Marivelle/Units/Unit.h"

#include <CAcceleratedValue.h>

#include <memory>
#include <string>
#include <vector>

namespace Marivelle3D
{
class BoidArea;
}

namespace Finnavar3D
{
// The underwater scene's predator: an open-sea unit with a two-part mouth
// (the lower jaw and the upper jaw, the second head bone, open on a random
// rhythm and wider during an attack), attacks on fish schools whose goal
// point lies close ahead (it turns toward one for a few seconds, speeds up
// and opens its jaws), tail bones that follow the bend of the body, darting
// eyes hung on the head, and the points where remoras cling and the body
// points that pilot fish keep clear of. Made and stepped by the scene's
// FinnavarManager on the scene's update thread. Lengths in scene units,
// times in seconds, tuning angles in degrees.
class Shark : public Marivelle3D::Unit
{
public:
    // A remora point's chain bone with its neighbours in the chain and the
    // point's offset from its parent node, in world axes, at set-up.
    struct RemoraPointBone
    {
        Ogre::Bone* bone = nullptr;
        Ogre::Bone* next = nullptr;
        Ogre::Bone* previous = nullptr;
        Ogre::Vector3 offset = Ogre::Vector3::ZERO;
    };
    // A bone that pilot fish keep away from, with its radii and world position.
    struct BodyPoint
    {
        Ogre::Bone* bone = nullptr;
        float obstacleRadius = 0.0f;
        float areaRadius = 0.0f;
        Ogre::Vector3 position = Ogre::Vector3::ZERO;
    };
    struct TailBone
    {
        Ogre::Bone* bone = nullptr;
        Ogre::Quaternion rest = Ogre::Quaternion::IDENTITY;
    };

    Shark(Marivelle3D::UnitManager* manager, Ogre::SceneNode* node, Ogre::SceneNode* rotationNode,
          Ogre::Entity* entity, const std::string& name);
    // Hangs the eyes back on their own nodes.
    ~Shark() override;

    // Both jaws follow the rhythm; an attack opens them at least to its angles.
    void UpdateMouth(float dt) override;
    // Fins, head and body as the open-sea unit (the upper jaw is the mouth's),
    // then the eyes.
    void Animate(float animTime) override;
    // The open-sea bone set-up; the second head bone becomes the upper jaw.
    void InitSkeleton() override;
    // The shark's set-up: bones, remora points, body chain, remora point
    // bones, body points, eyes and tail. cloneIndex −1 for the scene's own
    // shark, 0, 1, ... for clones (whose node names end in "_<index>").
    void InitBones(Ogre::SceneManager* sceneManager, int cloneIndex) override;
    // The open-sea step, then the attack, the body points, on the last step
    // of a frame the tail and whether the camera sees the shark (animTime,
    // the frame's time, then counts toward the out-of-view time).
    void Update(float dt, float animTime, Ogre::Camera* camera) override;
    void LoadParameters(int option) override;

    // The attack of one step of dt seconds (already scaled by the speed):
    // answers the steering correction toward the school attacked, else zero.
    Ogre::Vector3 UpdateCatch(float dt);
    // Finds the eye nodes and hangs the eyes on the upper jaw bone.
    void InitEyeRotation(Ogre::SceneManager* sceneManager, int cloneIndex);
    // A record for each remora point whose parent node is named like an
    // inner bone of the chain [upper jaw, head, body bones] (clones: with
    // "_<cloneIndex>" after it); points on the chain's ends get none.
    void InitRemoraPointBones(int cloneIndex);
    // Where a bone of the shark's skeleton is in the world now.
    Ogre::Vector3 BoneInWorld(const Ogre::Bone* bone) const;

    // The schools this shark may attack; the scene appends them.
    std::vector<Marivelle3D::BoidArea*> m_Schools;
    Marivelle3D::BoidArea* GetTargetSchool() const { return m_TargetSchool; }
    const std::vector<Ogre::SceneNode*>& GetRemoraPoints() const { return m_RemoraPoints; }
    const std::vector<RemoraPointBone>& GetRemoraPointBones() const { return m_RemoraPointBones; }
    const std::vector<BodyPoint>& GetBodyPoints() const { return m_BodyPoints; }
    float GetOutOfViewTime() const { return m_OutOfViewTime; }
    const CAcceleratedValue& GetUpperJaw() const { return m_UpperJaw; }
    const CAcceleratedValue& GetAttackJaw() const { return m_AttackJaw; }
    const CAcceleratedValue& GetAttackJaw2() const { return m_AttackJaw2; }
    Ogre::Bone* GetUpperJawBone() const { return m_UpperJawBone; }
    Ogre::Bone* GetLowerJawBone() const { return m_JawBone; }
    const Ogre::Quaternion& GetLowerJawRest() const { return m_JawRest; }
    const Ogre::Quaternion& GetUpperJawRest() const { return m_UpperJawRest; }
    Ogre::TagPoint* GetLeftEyeTag() const { return m_LeftEyeTag; }
    Ogre::Entity* GetLeftEye() const { return m_LeftEye; }
    const EyeRotator* GetLeftEyeRotator() const { return m_LeftEyeRotator.get(); }
    float GetTimeToNextCatch() const { return m_TimeToNextCatch; }
    float GetCatchTimeLeft() const { return m_CatchTimeLeft; }
    void SetTimeToNextCatch(float seconds) { m_TimeToNextCatch = seconds; }
    // The swimming level the scene's population gives the shark.
    void SetLevel(int level) { m_Level = level; }

    float m_UpperJawMaxAngle = 3.1415927f;
    float m_UpperJawMinAngle = 1.5707964f;
    float m_CatchBoidDistToArea = 100.0f;
    float m_CatchBoidCorrectionFactor = 2.0f;
    float m_CatchBoidConeAngle = 30.0f;
    float m_CatchBoidTimeMax = 3.0f;
    float m_CatchBoidTimeMin = 2.0f;
    float m_TimeToNextBoidCatchMax = 25.0f;
    float m_TimeToNextBoidCatchMin = 15.0f;
    float m_AttackJawMaxAngle = 20.0f;
    float m_AttackJawMinAngle = 18.0f;
    float m_AttackJaw2MaxAngle = 20.0f;
    float m_AttackJaw2MinAngle = 18.0f;

private:
    // The lower jaw as the open-sea unit's, and the upper one to its own angles.
    void SetMouthOpen(bool open) override;
    // "<name><bone>" of the shark's skeleton; the engine throws for a missing one.
    Ogre::Bone* NamedBone(const std::string& bone) const;
    void InitRemoraPoints(Ogre::SceneManager* sceneManager, int cloneIndex);
    void InitTail();
    void LoadCatchParameters();
    void UpdateBodyPoints();
    void UpdateTail();

    CAcceleratedValue m_UpperJaw;
    Ogre::Bone* m_UpperJawBone = nullptr;
    Ogre::Quaternion m_UpperJawRest = Ogre::Quaternion::IDENTITY;
    Marivelle3D::BoidArea* m_TargetSchool = nullptr;
    float m_CatchTimeLeft = 0.0f;
    float m_TimeToNextCatch = 20.0f;
    CAcceleratedValue m_AttackJaw;
    CAcceleratedValue m_AttackJaw2;
    std::vector<Ogre::SceneNode*> m_RemoraPoints;
    std::vector<RemoraPointBone> m_RemoraPointBones;
    float m_OutOfViewTime = 0.0f;
    std::vector<TailBone> m_TailBones;
    TailBone m_LowerTail;
    std::vector<BodyPoint> m_BodyPoints;
    std::unique_ptr<EyeRotator> m_LeftEyeRotator;
    std::unique_ptr<EyeRotator> m_RightEyeRotator;
    Ogre::SceneNode* m_LeftEyeNode = nullptr;
    Ogre::SceneNode* m_RightEyeNode = nullptr;
    Ogre::TagPoint* m_LeftEyeTag = nullptr;
    Ogre::TagPoint* m_RightEyeTag = nullptr;
    Ogre::Entity* m_LeftEye = nullptr;
    Ogre::Entity* m_RightEye = nullptr;
};
}

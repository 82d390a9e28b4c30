#pragma once

#include "Walks/Wraithmoor/TPhysicObjectInfo.h"

#include <CTuningControlListener.h>

#include <OgreMatrix4.h>
#include <OgreVector.h>

#include <ode/ode.h>

#include <vector>

namespace Wraithmoor3D
{
// Chains of scene parts that swing under rigid-body physics. The parts are
// the scene's nodes whose names read as TPhysicObjectInfo; the first body of
// a chain stays pinned to its own (possibly animated) node, the others hang
// from it by the chain's joints and their nodes follow the simulated bodies.
// Scene space is z-up (gravity -980 along z). The scene calls AddToTuning,
// then Init, on the load thread, and Update once per frame on the render
// thread. "Physics.DeltaTime" is the simulated time of one step,
// "Physics.Speed" the simulated seconds per real second; either at 0 or
// below stops the stepping, and a frame takes no more than a hundred steps
// besides its closing one. A part whose entity's box is empty or unbounded
// is logged and left out. The wind values are stored only.
class PhysicsSystem : public CTuningControlListener
{
public:
    // A simulated part whose node follows its body.
    struct TPhysicBody
    {
        dBodyID body = nullptr;
        Ogre::SceneNode* node = nullptr;
        Ogre::Vector3 scale = Ogre::Vector3::UNIT_SCALE;
    };

    // The pinned first part of a chain: its body follows the node.
    struct TPhysicAnchor
    {
        Ogre::SceneNode* node = nullptr;
        dBodyID body = nullptr;
        dJointID fixedJoint = nullptr;
        Ogre::Matrix4 previousTransform = Ogre::Matrix4::IDENTITY;
        Ogre::Matrix4 currentTransform = Ogre::Matrix4::IDENTITY;
    };

    // What the collision callback works on.
    struct TCollisionWorld
    {
        dWorldID world = nullptr;
        dSpaceID space = nullptr;
        dJointGroupID contactGroup = nullptr;
    };

    PhysicsSystem();
    ~PhysicsSystem() override;
    PhysicsSystem(const PhysicsSystem&) = delete;
    PhysicsSystem& operator=(const PhysicsSystem&) = delete;

    void AddToTuning(TuningControl* tuning);
    // Builds the world and the chains of the scene manager's "physic" nodes.
    void Init(Ogre::SceneManager* sceneManager);
    // Advances the simulation by the engine frame time and moves the nodes.
    void Update();

    const std::vector<TPhysicBody>& GetBodies() const { return m_bodies; }
    const std::vector<TPhysicAnchor>& GetAnchors() const { return m_anchors; }
    // The joints between parts of the chains (not the anchors' fixed joints).
    const std::vector<dJointID>& GetJoints() const { return m_joints; }
    const TCollisionWorld& GetCollisionWorld() const { return m_collision; }
    float GetAccumulator() const { return m_accumulator; }
    // World steps taken since Init.
    int GetStepCount() const { return m_stepCount; }
    float GetDeltaTime() const { return m_deltaTime; }
    float GetSpeed() const { return m_speed; }

private:
    using TChain = std::vector<TPhysicObjectInfo>;

    std::vector<TChain> BuildChainTable(Ogre::SceneManager* sceneManager) const;
    void BuildChain(const TChain& chain, Ogre::SceneNode* root);
    // Makes the joint a pending joint record asks for between two bodies
    // (none: the static world); fixed and hinge2 make none.
    void CreateJoint(const TPhysicObjectInfo& info, dBodyID body, dBodyID previous);
    void PlaceAnchors(float share);
    void Step();

    TCollisionWorld m_collision;
    float m_dampingLinear = 0.01f;
    float m_dampingAngular = 0.01f;
    float m_timeFactor = 1.0f;
    float m_accumulator = 0.0f;
    float m_windStrengthX = 0.0f;
    float m_windStrengthY = 0.0f;
    float m_windStrengthZ = 0.0f;
    float m_windFrequency = 0.0f;
    float m_windScale = 0.0f;
    float m_windApplyPointStrength = 0.0f;
    float m_windApplyPointFrequency = 0.0f;
    float m_speed = 0.0f;
    float m_deltaTime = 0.0f;
    std::vector<TPhysicBody> m_bodies;
    std::vector<TPhysicAnchor> m_anchors;
    std::vector<dJointID> m_joints;
    int m_stepCount = 0;
};

// The collision callback of dSpaceCollide: data is the TCollisionWorld.
// Parts joined by a chain joint never touch; other pairs get up to four
// bouncing contacts for one step.
void NearCallback(void* data, dGeomID o1, dGeomID o2);

// Places a joint at its node: the anchor at the node's world position, the
// axes along the node's world X (hinge, universal), Y (universal) or Z (slider).
void SetupJoint(dJointID joint, const TPhysicObjectInfo& info);
}

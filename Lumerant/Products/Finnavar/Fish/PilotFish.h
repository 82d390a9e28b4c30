#pragma once

#include "Finnavar/Fish/BodyWave.h"
#include "Finnavar/Fish/PathBend.h"

#include <OgrePrerequisites.h>
#include <OgreVector.h>

#include <deque>

class TuningControl;

namespace Finnavar3D
{
class FinnavarManager;
class PilotFishSchool;
class Shark;

// A small fish escorting one shark: beside and ahead of it, matching its
// heading and pace (faster when behind, slower when ahead), clear of its
// body points, with its companions of the same shark, and now and then
// moving over to another shark passing close by with a similar heading. Its
// skinned body bends by a travelling wave plus the bend of its path. Nodes
// and entity belong to the scene; made, stepped and deleted by its
// PilotFishSchool on the scene's frame thread. Lengths in scene units, times
// in seconds, angles in radians (degrees in the tuning tree).
class PilotFish
{
public:
    PilotFish(PilotFishSchool* school, Ogre::SceneNode* node, Ogre::SceneNode* rotationNode, Ogre::Entity* entity);

    // Takes the manager whose units it may follow and its own bones.
    void Init(FinnavarManager* manager);
    void LoadParameters(TuningControl* tuning);
    // One step of dt seconds; nothing without a shark.
    void Update(float dt);
    // Follows shark from its position, with a fresh change clock.
    void AssignShark(Shark* shark);
    // Leaves its shark (before the sharks are exchanged).
    void ReleaseShark();

    // The speed the fish aims at: the shark's, times more when behind it and
    // less when ahead (DistanceFactor per unit), within the two factors.
    float TargetSpeedFor(const Shark& shark) const;

    Shark* GetShark() const { return m_Shark; }
    Ogre::Entity* GetEntity() const { return m_Entity; }
    Ogre::SceneNode* GetNode() const { return m_Node; }
    const BodyWave& GetBodyWave() const { return m_BodyWave; }
    float GetTargetSpeed() const { return m_TargetSpeed; }

    Ogre::Vector3 position;
    Ogre::Vector3 heading;
    float speed = 100.0f;
    float acceleration = 100.0f;
    float deceleration = 100.0f;
    float distanceFactor = 0.002f;
    float speedFactorMin = 0.5f;
    float speedFactorMax = 2.0f;
    float centerOfMassFactor = 1.0f;
    float collisionFactor = 1.0f;
    float collisionCheckRadius = 100.0f;
    float sharkDirectionFactor = 1.0f;
    float sharkCollisionFactor = 1.0f;
    float sharkCollisionDistance = 30.0f;
    float sharkAreaFactor = 1.0f;
    float flockDirectionFactor = 1.0f;
    float flockDirectionCheckRadius = 150.0f;
    float obstacleCorrectionFactor = 1.0f;
    float obstacleCheckDistance = 100.0f;
    float verticalDamping = 0.98f;
    Ogre::Vector3 noiseScale = Ogre::Vector3::UNIT_SCALE;
    Ogre::Vector3 noiseFrequency = Ogre::Vector3::UNIT_SCALE;
    bool noise = false;
    float scale = 1.0f;
    float changeMinTime = 5.0f;
    float changeMaxTime = 10.0f;
    float changeDistance = 150.0f;
    float changeAngle = 0.7853982f;
    float changeProbability = 0.5f;

private:
    void Steer(const Ogre::Vector3& steer);
    void SteerAll(float dt);
    void ChangeShark(float dt);
    void UpdateSpeed(float dt);
    void UpdateNode(float dt, float waveFactor);
    void DrawTimeToNextChange();

    PilotFishSchool* m_School;
    Ogre::SceneNode* m_Node;
    Ogre::SceneNode* m_RotationNode;
    Ogre::Entity* m_Entity;
    FinnavarManager* m_Manager = nullptr;
    float m_TargetSpeed = 100.0f;
    float m_ThinkTimer = 0.0f;
    float m_NoiseTime = 0.0f;
    Shark* m_Shark = nullptr;
    float m_ChangeTimer = 0.0f;
    float m_TimeToNextChange = 5.0f;
    bool m_FirstUpdate = true;
    float m_WaveSpeedFactor = 5.0f;
    float m_WaveSpeedLimit = 4.0f;
    BodyWave m_BodyWave;
    PathBend m_Path;
    std::deque<Ogre::Vector3> m_RecentHeadings;
};
}

#pragma once

#include <LocalClock.h>

#include <OgrePrerequisites.h>
#include <OgreVector.h>

class BoidArea;

// One member of a flock (BoidArea): steers by weighted rules toward the
// flock's centre, away from close neighbours, back into the area's box, along
// its neighbours' heading and around obstacles, flies at a constant speed and
// places its node banked into turns, with an optional noise wobble. Models look
// along their local +Y with +Z up. Scenes derive their own kinds and register
// them with BoidFactory. The entity, node and area are not owned. Runs on the
// scene's update thread.
class Boid
{
public:
    Boid(Ogre::Entity* entity, Ogre::SceneNode* node, const BoidArea& area);

    // Places the node from the simulated position and heading.
    virtual void Move();
    virtual ~Boid();
    // One step of dt seconds; a zero step only places the node.
    virtual void Update(float dt);

    // Loops the first of the entity's animations (in name order) from a random point.
    void StartRandomAnimation();

    Ogre::Entity* GetEntity() const { return m_Entity; }

    Ogre::Vector3 m_Position;
    // Unit length.
    Ogre::Vector3 m_Direction;
    Ogre::Vector3 m_PreviousDirection;
    // Radians.
    float m_BankAngle = 0.0f;
    // Units per second.
    float m_Speed = 100.0f;
    float m_CenterOfMassWeight = 1.0f;
    // Stored for the scenes' own kinds; no rule here reads it.
    float m_FlockSpeedFactor = 1.0f;
    float m_SeparationWeight = 1.0f;
    float m_SeparationRadius = 100.0f;
    float m_AreaWeight = 1.0f;
    float m_AlignmentWeight = 1.0f;
    float m_AlignmentRadius = 150.0f;
    float m_ObstacleWeight = 1.0f;
    float m_ObstacleDistance = 100.0f;
    // Applied to the heading's z on every steering step: keeps the flight level.
    float m_VerticalDamping = 0.98f;
    float m_SteeringCountdown = 0.0f;
    // Drives the wobble.
    LocalClock m_Clock;
    Ogre::Vector3 m_WobbleAmplitude = Ogre::Vector3::UNIT_SCALE;
    Ogre::Vector3 m_WobbleFrequency = Ogre::Vector3::UNIT_SCALE;
    bool m_Wobble = false;
    float m_Scale = 1.0f;
    // Degrees.
    float m_MaxBankAngle = 0.0f;
    float m_BankStrength = 0.0f;
    Ogre::AnimationState* m_AnimationState = nullptr;
    float m_AnimationSpeed = 1.0f;

    // The node the bird flies with.
    Ogre::SceneNode* GetNode() const { return m_Node; }

protected:
    void Steer(float dt);

    Ogre::Entity* m_Entity;
    Ogre::SceneNode* m_Node;
    const BoidArea& m_Area;
};

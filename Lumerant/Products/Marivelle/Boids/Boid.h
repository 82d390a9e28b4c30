#pragma once

#include "Marivelle/Units/SpeedPhases.h"

#include <LocalClock.h>

#include <OgreMatrix4.h>
#include <OgrePrerequisites.h>
#include <OgreQuaternion.h>
#include <OgreVector.h>

#include <string>

class CTuningControlListener;
class DebugLines;
class TextureText;
class TuningControl;

namespace Marivelle3D
{
class BoidArea;

// One fish of a school (BoidArea): steers toward the school's centre, away
// from near neighbours, back into the area's box, along its neighbours'
// heading and around obstacles, swims at a constant speed (or, once given a
// speed model, in its speed phases, drawn toward the school's mean pace by the
// flock-speed factor) and places its scene node (or, once the school is instanced, only its transform). The
// models face their local -Y; world +Z is up. Entity, node and area are not
// owned. Made by BoidFactory; runs on the scene's frame thread.
//
// The virtual operations are a contract for the scenes' own kinds (the
// underwater scenes' bending fish): keep their order.
class Boid
{
public:
    // Draws, in this order: the position (z, y, x from [-1, 1)), the heading
    // (likewise, then normalised) and the wobble clock's start in [0, 1000).
    Boid(Ogre::Entity* entity, Ogre::SceneNode* node, BoidArea* area);

    // Places the boid: the drawn position (with the wobble), the orientation
    // of its heading, the world transform; the node too unless hidden.
    virtual void UpdateNode();
    virtual ~Boid();
    // One think and move of dt seconds; dt 0 only places the boid.
    virtual void Update(float dt);
    // The plain boid reads nothing.
    virtual void LoadParameters(TuningControl* tuning, const std::string& prefix);
    // The name at the boid and its separation sphere, when prefix +
    // ".Debug.Boid.RenderName" / ".Debug.Boid.CollisionInfo" are above 0.
    virtual void RenderDebugInfo(CTuningControlListener& listener, const std::string& prefix, DebugLines* lines,
                                 TextureText* text);
    // Four values per instance for the batch's "bend_parameters"; zeros here.
    virtual const Ogre::Vector4& GetBendParameters() const;
    // Four values per instance for "animation_parameters"; zeros here.
    virtual const Ogre::Vector4& GetAnimationParameters() const;
    virtual const Ogre::Matrix4& GetTransform() const;

    Boid(const Boid&) = delete;
    Boid& operator=(const Boid&) = delete;

    Ogre::Entity* GetEntity() const { return m_Entity; }
    Ogre::SceneNode* GetNode() const { return m_Node; }
    // Whether the point lies strictly inside the area's box on every axis.
    bool IsInsideArea() const;

    Ogre::Vector3 position;
    // Unit length.
    Ogre::Vector3 heading;
    Ogre::Quaternion baseOrientation = Ogre::Quaternion::IDENTITY;
    // Units per second.
    float speed = 100.0f;
    // Share of the gap to the school's mean speed closed per second; 0 keeps
    // the boid's own pace.
    float flockSpeedFactor = 0.0f;
    // The speed phases run only when varyingSpeed is set.
    SpeedPhases speedPhases;
    bool varyingSpeed = false;
    float centerOfMassFactor = 1.0f;
    float separationFactor = 1.0f;
    // 0 or less: no separation.
    float separationRadius = 100.0f;
    float areaFactor = 1.0f;
    float alignmentFactor = 1.0f;
    // 0 or less: no alignment.
    float alignmentRadius = 150.0f;
    float obstacleFactor = 1.0f;
    float obstacleCheckDistance = 100.0f;
    float obstacleVerticalFactor = 1.0f;
    // Factor on the heading's z at every think.
    float verticalDamping = 0.98f;
    float thinkCountdown = 0.0f;
    LocalClock wobbleClock;
    Ogre::Vector3 wobbleStrength = Ogre::Vector3::UNIT_SCALE;
    Ogre::Vector3 wobbleFrequency = Ogre::Vector3::UNIT_SCALE;
    bool wobble = false;
    float scale = 1.0f;
    Ogre::AnimationState* animationState = nullptr;
    float animationSpeed = 1.0f;
    // Set when the school is instanced: the node is left alone.
    bool hidden = false;

protected:
    void ApplySeparation(float dt);
    void ApplyStayInArea(float dt);
    void ApplyAlignment(float dt);
    void ApplyObstacleAvoidance(float dt);
    // Toward the school's mean speed, then the speed phases.
    void ApplyPace(float dt);
    // Adds a steer to the heading and keeps it a unit vector (a zero heading stays zero).
    void Steer(const Ogre::Vector3& steer);

    Ogre::Entity* m_Entity;
    Ogre::SceneNode* m_Node;
    BoidArea* m_Area;
    Ogre::Matrix4 m_Transform = Ogre::Matrix4::IDENTITY;
};
}

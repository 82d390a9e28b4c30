#pragma once

#include <OgrePrerequisites.h>

#include <cstdint>
#include <string>

namespace Wraithmoor3D
{
enum TPhysicObjectType
{
    otUndefined = 0,
    otBox = 1,
    otSphere = 2,
    otCompose = 3,
    otJoint = 4
};

enum TPhysicJointType
{
    jtUndefined = 0,
    jtBall = 1,
    jtSlider = 2,
    jtHinge = 3,
    jtHinge2 = 4,
    jtUniversal = 5,
    jtFixed = 6
};

// What a scene node's name says about its part in a physics chain, for
// example Part_physic3_chain2_box_mass1.5_hide: chain 3, its second part, a
// box of mass 1.5 whose entity is hidden. Words found anywhere in the name:
// "physic<n>", "chain<n>", one of box, sphere, joint, compose, for a joint
// its kind (ball, slider, hinge, universal, fixed; none is ball), for a body
// "mass<number>" and "hide". A name without a physic number gives index 0:
// the node takes no part.
struct TPhysicObjectInfo
{
    // Mass of a body whose name gives none (or none above 0).
    static constexpr float kDefaultMass = 0.03f;

    TPhysicObjectInfo() = default;
    explicit TPhysicObjectInfo(Ogre::SceneNode* node);

    // Reads the indices, kinds, mass and hide flag from a name (any text).
    void ReadName(const std::string& name);

    // "Physic: PI:3 CI:2 OT:box JT:undefined M:1.50 H:hide".
    std::string LogLine() const;
    void Log() const;

    int32_t physicIndex = 0;
    int32_t chainIndex = 0;
    TPhysicObjectType objectType = otUndefined;
    TPhysicJointType jointType = jtUndefined;
    Ogre::SceneNode* node = nullptr;
    // The entity on the node that bears the node's own name.
    Ogre::Entity* entity = nullptr;
    float mass = kDefaultMass;
    bool hide = false;
};
}

#pragma once

#include <CNoiseCoord.h>
#include <CNoiseRotation.h>
#include <CNoiseTranslation.h>
#include <CTuningControlListener.h>
#include <LocalClock.h>

#include <OgrePrerequisites.h>
#include <OgreVector.h>

#include <string>

class LeafFall;

// One falling leaf: a clone of one of the scene's leaf models that drifts down
// along its leaf fall's base direction, disturbed by noise, while it tumbles
// (rotation noise) and wobbles (translation noise), until it passes below the
// ground (Z = 0) and hides. Units: scene units and seconds.
class Leaf
{
public:
    // Hidden and inactive, where the entity's node stands, scaled by the owner's scale.
    Leaf(Ogre::Entity* entity, LeafFall* owner);
    Leaf(const Leaf&) = delete;
    Leaf& operator=(const Leaf&) = delete;

    void SetPosition(const Ogre::Vector3& newPosition);
    // One frame of dt seconds while active.
    void Update(float dt);
    // Links the noise strengths and frequencies of the fall, rotation and
    // translation under the leaf fall's prefix (every leaf shares them).
    void AddToTuning(TuningControl* tuning, const std::string& prefix);

    bool active = false;
    float speed = 10.0f;
    Ogre::Entity* entity;
    LeafFall* owner;
    Ogre::Vector3 position = Ogre::Vector3::ZERO;
    CNoiseCoord fallNoise;
    LocalClock fallClock;
    CNoiseRotation rotationNoise;
    CNoiseTranslation translationNoise;

private:
    void PlaceNode();
    void LinkNoise(const std::string& prefix, CNoiseCoord& noise);

    CTuningControlListener m_Links;
};

#pragma once

#include "Orbelline/StarrySky/SolarSystemObject.h"

#include <CTuningControlListener.h>

#include <OgrePrerequisites.h>
#include <OgreVector.h>

#include <cstdint>
#include <string>

namespace Orbelline3D
{
class CSun;

// A body of the globe's sky drawn by the scene's entity "PLANET_" + its
// name: placed on the sky sphere in the globe's turning frame where its
// elements put it, scaled by its size and turned so that its lit side faces
// the sun. The solar system drives it; render thread only.
class CPlanet : public CSolarSystemObject, public CTuningControlListener
{
public:
    // "StarrySky.Planets.<name>.size" (1): size = value * 100000.
    virtual void AddToTuning();
    // Takes the scene's entity (the scene manager throws when it is missing)
    // and gives it a clone of "Planets" under "<name>_material".
    virtual void Init(Ogre::SceneManager* sceneManager, TuningControl* tuning);
    // Turns the node's Y axis away from the sun; p is the body's place
    // times its distance.
    virtual void UpdateOrientation(const CSun* sun, const Ogre::Vector3& p);
    // Places, scales and turns the node for the elements just computed (the
    // sun's ecliptic longitude and distance, the obliquity, radians and AU).
    virtual void UpdatePosition(const CSun* sun, double sunLongitude, double sunDistance, double obliquity);
    // Geocentric right ascension and declination (radians) and distance (AU).
    virtual void ComputeEquatorialCoordinates(double sunLongitude, double sunDistance, double obliquity,
                                              double& rightAscension, double& declination, double& range);
    virtual const std::string& GetName() const = 0;

    Ogre::Entity* entity = nullptr;
    Ogre::SceneNode* node = nullptr;
    float size = 1.0f;
    float distanceFactor = 1.0f;
    float scaleFactor = 1.0f;
    uint16_t renderPriorityBase = 30;
    // The Julian date of the elements, written by the solar system.
    double julianDate = 0.0;

protected:
    // Init with a clone of the base material, drawn with or without the depth test.
    void InitFrom(Ogre::SceneManager* sceneManager, TuningControl* tuning, const std::string& baseMaterial, bool depth);
    // Takes the entity and its node and gives it the material and the
    // drawing state every body shares.
    void TakeEntity(Ogre::SceneManager* sceneManager, const std::string& material, bool depth);
    std::string TuningPrefix() const;
    // The node's orientation with the Y axis along the unit vector y and the
    // Z axis in the ecliptic's normal plane.
    void OrientAlong(const Ogre::Vector3& y);
};

// A planet with rings, which need the depth test to hide their far side.
class CPlanetWithRings : public CPlanet
{
public:
    void Init(Ogre::SceneManager* sceneManager, TuningControl* tuning) override;
};
}

#pragma once

#include "Common/Effects/SolarSystem/CSolarSystemObject.h"

#include <CTuningControlListener.h>

#include <OgrePrerequisites.h>
#include <OgreQuaternion.h>
#include <OgreVector.h>

#include <string>

// A body of the sky drawn by an entity of the scene ("PLANET_" + its name),
// which it places every frame on a large sphere around the observer, scaled
// by its distance. Render thread only.
class CPlanet : public CSolarSystemObject, public CTuningControlListener
{
public:
    // Takes over the scene's entity and links the body's tuning. Without the
    // entity it logs one line and the body stays out of the scene.
    virtual void Init(Ogre::SceneManager* sceneManager, TuningControl* tuning) = 0;
    // Places the body for the elements just computed; the sun's ecliptic
    // longitude (radians), distance (AU) and the obliquity (radians).
    virtual void UpdatePosition(int unused, double sunLongitude, double sunDistance, double obliquity) = 0;
    // Turns the node for a body seen along direction.
    virtual void UpdateOrientation(int unused, const Ogre::Vector3& direction) = 0;
    // Topocentric right ascension and declination (radians) and distance (AU).
    virtual void ComputeEquatorialCoordinates(double obliquity, double* rightAscension, double* declination,
                                              double* distanceAU) = 0;
    virtual std::string GetName() const = 0;

    // "StarrySky.Planets.<name>.size" (1): the size factor, value * 100000.
    virtual void AddToTuning();

    Ogre::Entity* entity = nullptr;
    Ogre::SceneNode* node = nullptr;
    float sizeFactor = 1.0f;
    float distanceFactor = 0.0f;
    // The Julian date of the elements.
    double julianDate = 0.0;
    // Turns the earth-fixed equatorial frame the body is computed in (z the
    // celestial pole, x Greenwich) into the scene's: the tilt that stands the
    // sky up for its observer. The sky sets it every frame before the body
    // places itself.
    Ogre::Quaternion observerTurn = Ogre::Quaternion::IDENTITY;

protected:
    std::string TuningPrefix() const;
    // Puts the node at the body's topocentric direction as the observer sees
    // it, 300000000 units out, scaled by the distance and size factors, and
    // turns it.
    void PlaceNode(double obliquity);
};

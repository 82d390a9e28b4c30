#pragma once

#include <OgreVector.h>

#include <string>

class CNoiseCoord;
class CTuningControlListener;

// A new strength for a noise-driven motion that props and boats get from
// tuning: signed noise scaled by the strength (no remapping to 0..1, no
// range), and every axis whose strength exceeds 1e-6 in magnitude switched
// on. An axis once on stays on, also at strength 0.
void SetNoiseStrength(CNoiseCoord& noise, const Ogre::Vector3& strength);

// Links prefix + "Frequency.x/y/z" to the noise's frequency and prefix +
// "Strength.x/y/z" to its strength (as SetNoiseStrength) through the listener.
void LinkNoiseFrequencyAndStrength(CTuningControlListener& listener, CNoiseCoord& noise, const std::string& prefix);

#pragma once

#include "Lotavane/Dragonfly/CFlyPointSelectionFunctor.h"

namespace Lotavane3D
{
// Flies on roughly ahead: the last heading turned about the vertical by a
// random angle of at most the maximum either way.
class CFlyForwardFunctor : public CFlyPointSelectionFunctor
{
public:
    Ogre::Vector3 operator()(const Ogre::Vector3& previousDirection, float length) override;

    // Radians.
    float maxAngle = 0.0f;
};
}

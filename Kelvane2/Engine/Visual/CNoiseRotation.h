#pragma once

#include "CNoiseCoord.h"
#include "CTimedModifier.h"

#include <ObjectModifier.h>

// Turns a node away from its initial orientation by noise angles (radians)
// sampled at the node's world position and the modifier's own time. The
// owning object calls Modify once per frame.
class CNoiseRotation : public ObjectModifier, public CNoiseCoord, public CTimedModifier
{
public:
    void Modify(Ogre::Node* node) override;

    bool m_Enabled = true;
};

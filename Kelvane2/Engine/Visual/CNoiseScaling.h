#pragma once

#include "CNoiseCoord.h"
#include "CTimedModifier.h"

#include <ObjectModifier.h>

// Grows or shrinks a node from its initial scale by the noise vector sampled
// at the node's world position and the modifier's own time. The owning
// object calls Modify once per frame.
class CNoiseScaling : public ObjectModifier, public CNoiseCoord, public CTimedModifier
{
public:
    void Modify(Ogre::Node* node) override;
};

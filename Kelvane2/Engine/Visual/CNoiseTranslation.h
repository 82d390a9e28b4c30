#pragma once

#include "CNoiseCoord.h"
#include "CTimedModifier.h"

#include <ObjectModifier.h>

// Moves a node from its initial position by the noise vector at the
// modifier's own time; the noise samples m_Position as the owner left it.
// The owning object calls Modify once per frame.
class CNoiseTranslation : public ObjectModifier, public CNoiseCoord, public CTimedModifier
{
public:
    void Modify(Ogre::Node* node) override;
};

#pragma once

#include "CNoiseCoord.h"

#include <ObjectModifier.h>

// Moves a node by the noise vector, in its parent's space, at a time the
// owner writes every frame. The owner re-places the node each frame, so the
// offsets do not add up.
class CNoiseTranslationManualTime : public ObjectModifier, public CNoiseCoord
{
public:
    void Modify(Ogre::Node* node) override;

    float m_Time = 0.0f;
};

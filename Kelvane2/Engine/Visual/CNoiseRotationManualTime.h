#pragma once

#include "CNoiseCoord.h"

#include <ObjectModifier.h>

// Turns a node further from its current orientation by noise angles at a
// time the owner writes every frame. The owner restores the orientation
// before the modifiers run, so the turns do not add up.
class CNoiseRotationManualTime : public ObjectModifier, public CNoiseCoord
{
public:
    void Modify(Ogre::Node* node) override;

    bool m_Enabled = false;
    float m_Time = 0.0f;
};

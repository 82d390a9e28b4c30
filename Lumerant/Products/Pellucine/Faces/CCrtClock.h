#pragma once

#include "Pellucine/Faces/CSimplePellucine.h"

#include <OgreColourValue.h>

namespace Pellucine3D
{
// The oscilloscope face: tens digits on the left screen, ones digits on
// the right; the colon and the am and pm marks are tinted (dimmed to 0.3)
// instead of hidden.
class CCrtClock : public CSimplePellucine
{
public:
    using CSimplePellucine::CSimplePellucine;

    void SetAmPm(bool isAM) override;
    void SetSeparatorsVisible(bool on) override;

    // The three ones digits get clones "<name>_right_clone01".."03".
    void CloneRightMaterials(const Ogre::MaterialPtr& material);

    Ogre::ColourValue m_SeparatorColour = Ogre::ColourValue::White;
    Ogre::SceneNode* m_SeparatorNode = nullptr;
    Ogre::ColourValue m_AmColour = Ogre::ColourValue::White;
    Ogre::ColourValue m_PmColour = Ogre::ColourValue::White;
};

// How bright a mark that is not meant shows on the tinted faces.
const float kDimmedMark = 0.3f;
}

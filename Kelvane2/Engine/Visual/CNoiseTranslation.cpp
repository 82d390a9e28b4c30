#include "CNoiseTranslation.h"

#include <OgreNode.h>

void CNoiseTranslation::Modify(Ogre::Node* node)
{
    const float time = StepClock();
    node->setPosition(node->getInitialPosition() + GetNoise(time));
}

#include "CNoiseScaling.h"

#include <OgreNode.h>

void CNoiseScaling::Modify(Ogre::Node* node)
{
    const float time = StepClock();
    m_Position = node->_getFullTransform().getTrans();
    node->setScale(node->getInitialScale() + GetNoise(time));
}

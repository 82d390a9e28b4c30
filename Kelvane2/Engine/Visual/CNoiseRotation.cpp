#include "CNoiseRotation.h"

#include <OgreNode.h>

void CNoiseRotation::Modify(Ogre::Node* node)
{
    if (!m_Enabled)
        return;
    const float time = StepClock();
    m_Position = node->_getDerivedPosition();
    node->setOrientation(node->getInitialOrientation() * ToRotation(GetNoise(time)));
}

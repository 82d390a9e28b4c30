#include "CNoiseRotationManualTime.h"

#include <OgreNode.h>

void CNoiseRotationManualTime::Modify(Ogre::Node* node)
{
    if (!m_Enabled)
        return;
    m_Position = node->_getFullTransform().getTrans();
    node->setOrientation(node->getOrientation() * ToRotation(GetNoise(m_Time)));
}

#include "CNoiseTranslationManualTime.h"

#include <OgreNode.h>

void CNoiseTranslationManualTime::Modify(Ogre::Node* node)
{
    node->translate(GetNoise(m_Time), Ogre::Node::TS_PARENT);
}

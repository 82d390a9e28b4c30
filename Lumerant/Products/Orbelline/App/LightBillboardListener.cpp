#include "Orbelline/App/LightBillboardListener.h"

#include "Orbelline/Scene/BillBoard.h"

namespace Orbelline3D
{
LightBillboardListener::LightBillboardListener(CBillBoard* billboards)
    : m_Billboards(billboards)
{
}

void LightBillboardListener::nodeDestroyed(const Ogre::Node* node)
{
    m_Billboards->Remove(node->getName());
    delete this;
}
}

#pragma once

#include <OgreNode.h>

namespace Orbelline3D
{
class CBillBoard;

// Watches a plane light's node: when the node goes, its entries leave the
// billboard system and the listener deletes itself.
class LightBillboardListener : public Ogre::Node::Listener
{
public:
    explicit LightBillboardListener(CBillBoard* billboards);

    void nodeDestroyed(const Ogre::Node* node) override;

private:
    CBillBoard* m_Billboards;
};
}

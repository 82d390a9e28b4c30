#include "Lotavane/Shadows/CDummyCaster.h"

#include <OgreTextureManager.h>

namespace Lotavane3D
{
CDummyCaster::CDummyCaster()
    : m_texture(Ogre::TextureManager::getSingleton().load("white.png", Ogre::RGN_DEFAULT, Ogre::TEX_TYPE_2D,
                                                          Ogre::MIP_DEFAULT, 1.0f))
{
}

CDummyCaster::~CDummyCaster() = default;
}

#pragma once

#include <OgreRenderSystem.h>
#include <OgreRoot.h>

#include <cstddef>
#include <functional>

// The batches sent to the render system while the drawing runs: what a pass
// that should draw nothing is checked by.
inline unsigned BatchesSentBy(const std::function<void()>& drawing)
{
    Ogre::RenderSystem* renderSystem = Ogre::Root::getSingleton().getRenderSystem();
    renderSystem->_beginGeometryCount();
    drawing();
    return renderSystem->_getBatchCount();
}

// The triangles sent to the render system while the drawing runs: an
// effect's own draws, made outside the engine's frame, count no batches.
inline size_t TrianglesSentBy(const std::function<void()>& drawing)
{
    Ogre::RenderSystem* renderSystem = Ogre::Root::getSingleton().getRenderSystem();
    renderSystem->_beginGeometryCount();
    drawing();
    return renderSystem->_getFaceCount();
}

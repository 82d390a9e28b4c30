#pragma once

#include <OgreRenderSystem.h>
#include <OgreRenderWindow.h>
#include <OgreRoot.h>
#include <OgreViewport.h>

// Calls visit with every viewport of every render window, in the render
// system's order, until it returns true; whether one did. Nothing without a
// render system. Render thread; allocates nothing.
template <typename Visit>
bool AnyWindowViewport(Visit visit)
{
    Ogre::RenderSystem* renderSystem = Ogre::Root::getSingleton().getRenderSystem();
    if (!renderSystem)
        return false;
    for (auto targets = renderSystem->getRenderTargetIterator(); targets.hasMoreElements();)
    {
        auto* window = dynamic_cast<Ogre::RenderWindow*>(targets.getNext());
        if (!window)
            continue;
        for (unsigned short i = 0; i < window->getNumViewports(); ++i)
        {
            if (visit(*window->getViewport(i)))
                return true;
        }
    }
    return false;
}

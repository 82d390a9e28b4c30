#include "ServedViewSize.h"

#include <OgreRenderSystem.h>
#include <OgreRenderWindow.h>
#include <OgreRoot.h>
#include <OgreViewport.h>

#include <algorithm>

ServedViewSize ServedViewSize::Of(const Ogre::Camera* camera)
{
    ServedViewSize shown;
    ServedViewSize any;
    Ogre::RenderSystem* renderSystem = Ogre::Root::getSingleton().getRenderSystem();
    if (!renderSystem)
        return shown;
    for (auto targets = renderSystem->getRenderTargetIterator(); targets.hasMoreElements();)
    {
        auto* window = dynamic_cast<Ogre::RenderWindow*>(targets.getNext());
        if (!window)
            continue;
        for (unsigned short i = 0; i < window->getNumViewports(); ++i)
        {
            const Ogre::Viewport* viewport = window->getViewport(i);
            const unsigned width = static_cast<unsigned>(std::max(viewport->getActualWidth(), 0));
            const unsigned height = static_cast<unsigned>(std::max(viewport->getActualHeight(), 0));
            ServedViewSize& size = camera && viewport->getCamera() == camera ? shown : any;
            if (width * height > size.width * size.height)
                size = ServedViewSize{width, height};
        }
    }
    return shown.width ? shown : any;
}

ServedViewSize ServedViewSize::Fit(unsigned askedWidth, unsigned askedHeight) const
{
    return ServedViewSize{width ? std::min(askedWidth, width) : askedWidth,
                          height ? std::min(askedHeight, height) : askedHeight};
}

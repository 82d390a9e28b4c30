#include "Common/Shadows/AreaRedraw.h"

#include <OgreRenderQueueListener.h>
#include <OgreRenderSystem.h>
#include <OgreRenderTarget.h>
#include <OgreRoot.h>
#include <OgreSceneManager.h>
#include <OgreViewport.h>

#include <limits>

namespace
{
// Above any viewport a scene puts on a picture.
constexpr int kClearingZOrder = std::numeric_limits<short>::max();

// Keeps the queues' drawing inside the area: the scene manager sets the
// scissor to the whole viewport before it starts them.
class Scissor : public Ogre::RenderQueueListener
{
public:
    Scissor(Ogre::RenderSystem* renderSystem, const Ogre::Rect& area)
        : m_RenderSystem(renderSystem)
        , m_Area(area)
    {
    }

    void preRenderQueues() override { m_RenderSystem->setScissorTest(true, m_Area); }
    void postRenderQueues() override { m_RenderSystem->setScissorTest(false); }

private:
    Ogre::RenderSystem* m_RenderSystem;
    Ogre::Rect m_Area;
};
}

Ogre::Rect AreaRedraw::Clear(Ogre::Viewport* viewport, const Ogre::Rect& area, unsigned buffers,
                             const Ogre::ColourValue& colour, float depth)
{
    Ogre::RenderTarget* target = viewport->getTarget();
    const auto width = static_cast<float>(viewport->getActualWidth());
    const auto height = static_cast<float>(viewport->getActualHeight());
    // A viewport of its own over the area clears it; the render system
    // clears the whole of the viewport it draws. It stays on the target for
    // the next area (a viewport is costly to make).
    Ogre::Viewport* clearing = nullptr;
    if (target->hasViewportWithZOrder(kClearingZOrder))
    {
        clearing = target->getViewportByZOrder(kClearingZOrder);
    }
    else
    {
        clearing = target->addViewport(nullptr, kClearingZOrder);
        clearing->setAutoUpdated(false);
    }
    clearing->setDimensions(viewport->getLeft() + static_cast<float>(area.left) / width * viewport->getWidth(),
                            viewport->getTop() + static_cast<float>(area.top) / height * viewport->getHeight(),
                            static_cast<float>(area.width()) / width * viewport->getWidth(),
                            static_cast<float>(area.height()) / height * viewport->getHeight());
    clearing->clear(buffers, colour, depth);
    // The render system is left on the drawn viewport, not on one that stays undrawn.
    Ogre::Root::getSingleton().getRenderSystem()->_setViewport(viewport);
    return Ogre::Rect(clearing->getActualLeft(), clearing->getActualTop(),
                      clearing->getActualLeft() + clearing->getActualWidth(),
                      clearing->getActualTop() + clearing->getActualHeight());
}

void AreaRedraw::Draw(Ogre::Viewport* viewport, const Ogre::Rect& area)
{
    // The scissor takes the pixels the clearing viewport came to, so that the two agree.
    const Ogre::Rect cleared = Clear(viewport, area, viewport->getClearBuffers(), viewport->getBackgroundColour(),
                                     viewport->getDepthClear());
    Ogre::RenderTarget* target = viewport->getTarget();
    Ogre::RenderSystem* renderSystem = Ogre::Root::getSingleton().getRenderSystem();

    Ogre::SceneManager* sceneManager = viewport->getCamera()->getSceneManager();
    Scissor scissor(renderSystem, cleared);
    const bool clearsEveryFrame = viewport->getClearEveryFrame();
    const unsigned buffers = viewport->getClearBuffers();
    viewport->setClearEveryFrame(false);
    sceneManager->addRenderQueueListener(&scissor);
    target->_beginUpdate();
    target->_updateViewport(viewport, false);
    target->_endUpdate();
    sceneManager->removeRenderQueueListener(&scissor);
    viewport->setClearEveryFrame(clearsEveryFrame, buffers);
}

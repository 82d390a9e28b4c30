#include "GLRenderRoot.h"

#include <OgreCamera.h>
#include <OgreRenderSystem.h>
#include <OgreRenderWindow.h>
#include <OgreRoot.h>
#include <OgreSceneManager.h>
#include <OgreViewport.h>

#include <cstdlib>

namespace
{
std::string PluginDir()
{
    const char* dir = std::getenv("OGRE_PLUGIN_DIR");
    return dir ? dir : "/usr/lib/x86_64-linux-gnu/OGRE";
}
}

GLRenderRoot::GLRenderRoot(const WindowOptions& windowOptions)
{
    Ogre::Root& root = Ogre::Root::getSingleton();
    root.loadPlugin(PluginDir() + "/RenderSystem_GL3Plus");
    root.loadPlugin(PluginDir() + "/Codec_STBI");
    Ogre::RenderSystem* renderSystem = root.getAvailableRenderers().front();
    renderSystem->setConfigOption("Full Screen", "No");
    renderSystem->setConfigOption("VSync", "No");
    root.setRenderSystem(renderSystem);
    root.initialise(false);

    Ogre::NameValuePairList options;
    options["vsync"] = "false";
    if (windowOptions.hidden)
        options["hidden"] = "true";
    m_Window = root.createRenderWindow(windowOptions.title, windowOptions.width, windowOptions.height, false, &options);
    m_Window->setAutoUpdated(false);

    m_SceneManager = root.createSceneManager();
    m_Camera = m_SceneManager->createCamera(windowOptions.cameraName);
    m_Camera->setNearClipDistance(0.1f);
    m_SceneManager->getRootSceneNode()->createChildSceneNode()->attachObject(m_Camera);
    m_Viewport = m_Window->addViewport(m_Camera);
    m_Viewport->setVisibilityMask(3);
    m_Viewport->setBackgroundColour(Ogre::ColourValue::Black);
    m_Viewport->setOverlaysEnabled(false);
}

void GLRenderRoot::RenderFrame()
{
    m_Window->update(false);
}

std::vector<uint8_t> GLRenderRoot::ReadPixels(Ogre::RenderTarget* target) const
{
    std::vector<uint8_t> pixels(size_t(target->getWidth()) * target->getHeight() * 4);
    const Ogre::PixelBox box(target->getWidth(), target->getHeight(), 1, Ogre::PF_BYTE_RGBA, pixels.data());
    target->copyContentsToMemory(box, box, Ogre::RenderTarget::FB_AUTO);
    return pixels;
}

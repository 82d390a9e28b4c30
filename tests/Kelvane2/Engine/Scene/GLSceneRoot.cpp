#include "GLSceneRoot.h"

#include <OgreCamera.h>
#include <OgreRenderSystem.h>
#include <OgreRenderWindow.h>
#include <OgreRoot.h>
#include <OgreSceneManager.h>
#include <OgreViewport.h>

#include <cstdlib>
#include <fstream>

namespace
{
std::string PluginDir()
{
    const char* dir = std::getenv("OGRE_PLUGIN_DIR");
    return dir ? dir : "/usr/lib/x86_64-linux-gnu/OGRE";
}
}

GLSceneRoot::GLSceneRoot(unsigned int size)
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
    options["hidden"] = "true";
    m_Window = root.createRenderWindow("Scene test", size, size, false, &options);
    m_Window->setAutoUpdated(false);

    m_SceneManager = root.createSceneManager();
    m_Camera = m_SceneManager->createCamera("TestCamera");
    m_Camera->setNearClipDistance(0.1f);
    m_SceneManager->getRootSceneNode()->createChildSceneNode()->attachObject(m_Camera);
    Ogre::Viewport* viewport = m_Window->addViewport(m_Camera);
    viewport->setVisibilityMask(3);
    viewport->setBackgroundColour(Ogre::ColourValue::Black);
    viewport->setOverlaysEnabled(false);
}

void GLSceneRoot::RenderFrame()
{
    m_Window->update(false);
}

std::vector<uint8_t> GLSceneRoot::ReadPixels() const
{
    std::vector<uint8_t> pixels(size_t(m_Window->getWidth()) * m_Window->getHeight() * 4);
    const Ogre::PixelBox box(m_Window->getWidth(), m_Window->getHeight(), 1, Ogre::PF_BYTE_RGBA, pixels.data());
    m_Window->copyContentsToMemory(box, box, Ogre::RenderTarget::FB_AUTO);
    return pixels;
}

void WriteTextFile(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

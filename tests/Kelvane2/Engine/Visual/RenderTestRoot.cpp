#include "RenderTestRoot.h"

#include <TestPaths.h>

#include <OgreCamera.h>
#include <OgreRenderSystem.h>
#include <OgreRenderWindow.h>
#include <OgreResourceGroupManager.h>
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

RenderTestRoot::RenderTestRoot(unsigned int width, unsigned int height)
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
    m_Window = root.createRenderWindow("Visual test", width, height, false, &options);
    m_Window->setAutoUpdated(false);

    m_SceneManager = root.createSceneManager();
    m_Camera = m_SceneManager->createCamera("Camera");
    m_Camera->setNearClipDistance(0.1f);
    m_SceneManager->getRootSceneNode()->createChildSceneNode()->attachObject(m_Camera);
    m_Viewport = m_Window->addViewport(m_Camera);
    m_Viewport->setVisibilityMask(3);
    m_Viewport->setBackgroundColour(Ogre::ColourValue::Black);
    m_Viewport->setOverlaysEnabled(false);
}

void RenderTestRoot::AddBaseResources()
{
    Ogre::ResourceGroupManager& groups = Ogre::ResourceGroupManager::getSingleton();
    groups.addResourceLocation(TestPaths::SourceDir() + "/resources/Base/Materials", "FileSystem", "General");
    AddFolder(TestPaths::BinDir() + "/Resources/Base/Fonts");
}

void RenderTestRoot::RenderFrame()
{
    m_Window->update(false);
}

std::vector<uint8_t> RenderTestRoot::ReadPixels(Ogre::RenderTarget* target) const
{
    std::vector<uint8_t> pixels(size_t(target->getWidth()) * target->getHeight() * 4);
    const Ogre::PixelBox box(target->getWidth(), target->getHeight(), 1, Ogre::PF_BYTE_RGBA, pixels.data());
    target->copyContentsToMemory(box, box, Ogre::RenderTarget::FB_AUTO);
    return pixels;
}

bool IsLit(const std::vector<uint8_t>& pixels, unsigned int width, unsigned int x, unsigned int y, uint8_t threshold)
{
    const uint8_t* pixel = &pixels[(size_t(y) * width + x) * 4];
    return pixel[0] > threshold || pixel[1] > threshold || pixel[2] > threshold;
}

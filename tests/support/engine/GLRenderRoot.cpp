#include "GLRenderRoot.h"

#include "TestPaths.h"

#include <CSceneLoader.h>
#include <CheckedImageCodecs.h>
#include <ManualTextureLoader.h>
#include <MaterialFog.h>
#include <MaterialMetadataStorage.h>

#include <OgreCamera.h>
#include <OgreLogManager.h>
#include <OgreRenderSystem.h>
#include <OgreRenderWindow.h>
#include <OgreResourceGroupManager.h>
#include <OgreRoot.h>
#include <OgreSceneManager.h>
#include <OgreViewport.h>
#include <OgreWorkQueue.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <thread>

namespace
{
std::string PluginDir()
{
    const char* dir = std::getenv("OGRE_PLUGIN_DIR");
    return dir ? dir : "/usr/lib/x86_64-linux-gnu/OGRE";
}

// Listens, while it lives, for the threads of the root's work queue, which
// the first window starts and which log as they start. The engine's log takes
// no lock (the engine is built without it): a listener a test adds while they
// log would race with them.
class WorkQueueStartWatch : public Ogre::LogListener
{
public:
    WorkQueueStartWatch() : m_Log(Ogre::LogManager::getSingleton().getDefaultLog()) { m_Log->addListener(this); }
    ~WorkQueueStartWatch() override { m_Log->removeListener(this); }

    void messageLogged(const Ogre::String& message, Ogre::LogMessageLevel, bool, const Ogre::String&, bool&) override
    {
        if (message.find("::WorkerFunc - thread ") != std::string::npos && message.find(" starting.") != std::string::npos)
            ++m_Started;
    }

    // Waits until every thread of the queue has started (at most 30 s).
    void WaitForAll(const Ogre::Root& root) const
    {
        const auto* queue = dynamic_cast<const Ogre::DefaultWorkQueueBase*>(root.getWorkQueue());
        const size_t expected = queue ? queue->getWorkerThreadCount() : 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (m_Started < expected && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

private:
    Ogre::Log* m_Log;
    std::atomic<size_t> m_Started{0};
};
}

GLRenderRoot::WindowOptions GLRenderRoot::Shown(unsigned int width, unsigned int height)
{
    WindowOptions options;
    options.width = width;
    options.height = height;
    options.hidden = false;
    return options;
}

GLRenderRoot::GLRenderRoot() : GLRenderRoot(WindowOptions())
{
}

GLRenderRoot::GLRenderRoot(const WindowOptions& windowOptions)
{
    try
    {
        Open(windowOptions);
    }
    catch (const Ogre::Exception& e)
    {
        // The engine's exception points into the render system's library,
        // which goes with the root before the test framework reads it.
        throw std::runtime_error(e.getFullDescription());
    }
}

GLRenderRoot::~GLRenderRoot()
{
    // The loader is only called while a texture loads, never while the root goes.
    delete ManualTextureLoader::getSingletonPtr();
    CSceneLoader::s_LightBitCounter = 0;
    ClearFogBasePrograms();
    if (MaterialMetadataStorage* metadata = MaterialMetadataStorage::getSingletonPtr())
        metadata->Entries().clear();
}

void GLRenderRoot::AddBaseResources()
{
    Ogre::ResourceGroupManager& groups = Ogre::ResourceGroupManager::getSingleton();
    groups.addResourceLocation(TestPaths::SourceDir() + "/resources/Base/Materials", "FileSystem", "General");
    AddFolder(TestPaths::BinDir() + "/Resources/Base/Fonts");
}

void GLRenderRoot::Open(const WindowOptions& windowOptions)
{
    Ogre::Root& root = Ogre::Root::getSingleton();
    root.loadPlugin(PluginDir() + "/RenderSystem_GL3Plus");
    root.loadPlugin(PluginDir() + "/Codec_STBI");
    m_ImageCodecs = std::make_unique<CheckedImageCodecs>();
    root.installPlugin(m_ImageCodecs.get());
    Ogre::RenderSystem* renderSystem = root.getAvailableRenderers().front();
    renderSystem->setConfigOption("Full Screen", "No");
    renderSystem->setConfigOption("VSync", "No");
    root.setRenderSystem(renderSystem);
    root.initialise(false);

    Ogre::NameValuePairList options;
    options["vsync"] = "false";
    if (windowOptions.hidden)
        options["hidden"] = "true";
    {
        WorkQueueStartWatch workQueue;
        m_Window = root.createRenderWindow(windowOptions.title, windowOptions.width, windowOptions.height, false,
                                           &options);
        workQueue.WaitForAll(root);
    }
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

std::vector<uint8_t> GLRenderRoot::ReadPixels() const
{
    return ReadPixels(m_Window);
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

bool IsLit(const std::vector<uint8_t>& pixels, unsigned int width, unsigned int x, unsigned int y, uint8_t threshold)
{
    const uint8_t* pixel = &pixels[(size_t(y) * width + x) * 4];
    return pixel[0] > threshold || pixel[1] > threshold || pixel[2] > threshold;
}

#include "HostTestSupport.h"

#include <TestPaths.h>

#include <EngineException.h>

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreHardwarePixelBuffer.h>
#include <OgreMaterialManager.h>
#include <OgreMeshManager.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreTechnique.h>
#include <OgreTextureManager.h>

#include <X11/Xlib.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <thread>

std::string MemorySettings::Get(const std::string& key, const std::string& defaultValue)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    auto it = m_Values.find(key);
    if (it == m_Values.end())
        it = m_Values.emplace(key, defaultValue).first;
    return it->second;
}

void MemorySettings::Set(const std::string& key, const std::string& value)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Values[key] = value;
}

bool MemorySettings::GetBool(const std::string& key, bool defaultValue)
{
    return Get(key, defaultValue ? "true" : "false") == "true";
}

void MemorySettings::SetBool(const std::string& key, bool value)
{
    Set(key, value ? "true" : "false");
}

int MemorySettings::GetInt(const std::string& key, int defaultValue)
{
    return std::stoi(Get(key, std::to_string(defaultValue)));
}

void MemorySettings::SetInt(const std::string& key, int value)
{
    Set(key, std::to_string(value));
}

std::string MemorySettings::GetString(const std::string& key, const std::string& defaultValue)
{
    return Get(key, defaultValue);
}

void MemorySettings::SetString(const std::string& key, const std::string& value)
{
    Set(key, value);
}

float MemorySettings::GetFloat(const std::string& key, float defaultValue)
{
    return std::stof(Get(key, std::to_string(defaultValue)));
}

void MemorySettings::SetFloat(const std::string& key, float value)
{
    Set(key, std::to_string(value));
}

void MemorySettings::Change(const std::string& key, int value)
{
    SetInt(key, value);
    NotifyObservers(key);
}

TestApplication::TestApplication(const TestSceneOptions& sceneOptions)
    : BaseApplication("en")
    , m_SceneOptions(sceneOptions)
{
    startupLocations.push_back({"Resources/Base/Preload", "FileSystem", false});
    if (!sceneOptions.startupFolder.empty())
        startupLocations.push_back({sceneOptions.startupFolder, "FileSystem", false});
}

bool TestApplication::createScene()
{
    createSceneThread = std::this_thread::get_id();
    if (m_SceneOptions.waitForPermission)
        WaitFor([this]() { return allowLoad.load(); }, std::chrono::seconds(10));
    if (m_SceneOptions.throwInCreateScene)
        ENGINE_EXCEPT(ENGINE_ERR_ITEM_NOT_FOUND, "Scene file is malformed", "TestApplication::createScene");
    if (m_SceneOptions.failCreateScene)
        return false;
    tuning.SetParameter("BackgroundColor.r", m_SceneOptions.background.r);
    tuning.SetParameter("BackgroundColor.g", m_SceneOptions.background.g);
    tuning.SetParameter("BackgroundColor.b", m_SceneOptions.background.b);
    if (m_SceneOptions.texturedPlane)
        BuildTexturedPlane();
    return true;
}

void TestApplication::BuildTexturedPlane()
{
    // A texture, a material, a mesh and an entity, all made here on the load thread.
    const Ogre::ColourValue& colour = m_SceneOptions.planeColour;
    Ogre::TexturePtr texture = Ogre::TextureManager::getSingleton().createManual(
        "TestPlaneTexture", "General", Ogre::TEX_TYPE_2D, 8, 8, 0, Ogre::PF_BYTE_RGBA);
    Ogre::HardwarePixelBufferSharedPtr pixels = texture->getBuffer();
    std::vector<uint32_t> data(64);
    Ogre::PixelUtil::packColour(colour, Ogre::PF_BYTE_RGBA, &data[0]);
    std::fill(data.begin(), data.end(), data[0]);
    pixels->blitFromMemory(Ogre::PixelBox(8, 8, 1, Ogre::PF_BYTE_RGBA, data.data()));

    Ogre::MaterialPtr material =
        Ogre::MaterialManager::getSingleton().getByName("Diffuse", "General")->clone("TestPlaneMaterial");
    material->getTechnique(0)->getPass(0)->getTextureUnitState(0)->setTexture(texture);

    // The camera looks along +Y (world Z up): a plane 5000 units ahead fills the view.
    Ogre::MeshManager::getSingleton().createPlane("TestPlane", "General", Ogre::Plane(Ogre::Vector3::NEGATIVE_UNIT_Y, -5000.0f),
                                                  100000.0f, 100000.0f, 1, 1, true, 1, 1.0f, 1.0f,
                                                  Ogre::Vector3::UNIT_Z);
    Ogre::Entity* entity = sceneManager->createEntity("TestPlaneEntity", "TestPlane");
    entity->setMaterial(material);
    sceneManager->getRootSceneNode()->createChildSceneNode()->attachObject(entity);
}

void PixelProbe::postRenderTargetUpdate(const Ogre::RenderTargetEvent& event)
{
    Ogre::RenderTarget* target = event.source;
    const uint32_t x = target->getWidth() / 2;
    const uint32_t y = target->getHeight() / 2;
    uint8_t rgba[4] = {0, 0, 0, 0};
    target->copyContentsToMemory(Ogre::Box(x, y, x + 1, y + 1), Ogre::PixelBox(1, 1, 1, Ogre::PF_BYTE_RGBA, rgba),
                                 Ogre::RenderTarget::FB_BACK);
    pixel = (uint32_t(rgba[0]) << 16) | (uint32_t(rgba[1]) << 8) | rgba[2];
    ++frames;
}

void TestApplication::WatchCurrentWindow()
{
    if (m_Watching || !currentWindow || !currentWindow->renderWindow)
        return;
    currentWindow->renderWindow->addListener(&probe);
    m_Watching = true;
}

void TestApplication::frameUpdate(bool firstWindowOfFrame, const Ogre::FrameEvent&)
{
    WatchCurrentWindow();
    if (firstWindowOfFrame)
        ++frames;
}

bool TestApplication::renderLoadingScreen(bool firstWindowOfFrame)
{
    WatchCurrentWindow();
    if (holdLoadingFrame)
    {
        inLoadingFrame = true;
        WaitFor([this]() { return !holdLoadingFrame.load(); }, std::chrono::seconds(10));
        return false;
    }
    return BaseApplication::renderLoadingScreen(firstWindowOfFrame);
}

TestHost::TestHost(SettingsProvider* settings, const TestSceneOptions& sceneOptions)
    : ScreensaverBase(settings)
    , m_SceneOptions(sceneOptions)
{
}

bool TestHost::CreateApplication()
{
    if (failCreateApplication)
        return false;
    auto* app = new TestApplication(m_SceneOptions);
    app->holdLoadingFrame = holdFirstLoadingFrame;
    m_App = app;
    return true;
}

void EnterTestWorkingFolder()
{
    const std::filesystem::path folder = TestPaths::MakeTempDir("host");
    std::filesystem::create_directory_symlink(std::filesystem::path(TestPaths::SourceDir()) / "resources",
                                              folder / "Resources");
    std::filesystem::current_path(folder);
}

bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout)
{
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

namespace
{
struct DisplayConnection
{
    DisplayConnection()
        : display(XOpenDisplay(nullptr))
    {
    }
    ~DisplayConnection()
    {
        if (display)
            XCloseDisplay(display);
    }
    Display* display;
};

int IgnoreXErrors(Display*, XErrorEvent*)
{
    return 0;
}
}

bool WindowExists(unsigned long window)
{
    DisplayConnection connection;
    if (!connection.display)
        return false;
    XErrorHandler previous = XSetErrorHandler(IgnoreXErrors);
    XWindowAttributes attributes;
    const Status found = XGetWindowAttributes(connection.display, window, &attributes);
    XSync(connection.display, False);
    XSetErrorHandler(previous);
    return found != 0;
}

bool PixelNear(uint32_t pixel, const Ogre::ColourValue& colour, int tolerance)
{
    const int channels[3] = {static_cast<int>((pixel >> 16) & 0xFF), static_cast<int>((pixel >> 8) & 0xFF),
                             static_cast<int>(pixel & 0xFF)};
    const float expected[3] = {colour.r, colour.g, colour.b};
    for (int i = 0; i < 3; ++i)
    {
        if (std::abs(channels[i] - static_cast<int>(std::lround(expected[i] * 255.0f))) > tolerance)
            return false;
    }
    return true;
}

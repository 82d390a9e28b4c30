#include "TestApplication.h"

#include "HostTestTools.h"

#include <BASSSoundManager.h>
#include <CGlobalTimer.h>
#include <EngineException.h>
#include <OffscreenRenderer.h>
#include <OgreBASSSound.h>

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreHardwarePixelBuffer.h>
#include <OgreMaterialManager.h>
#include <OgreMeshManager.h>
#include <OgreRenderTexture.h>
#include <OgreRenderWindow.h>
#include <OgreResourceGroupManager.h>
#include <OgreRoot.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreTechnique.h>
#include <OgreTextureManager.h>

#include <stdexcept>

TestApplication::TestApplication(const TestSceneOptions& sceneOptions)
    : BaseApplication("en")
    , m_SceneOptions(sceneOptions)
{
    if (sceneOptions.basePreload)
        startupLocations.push_back({"Resources/Base/Preload", "FileSystem", false});
    if (!sceneOptions.startupFolder.empty())
        startupLocations.push_back({sceneOptions.startupFolder, "FileSystem", false});
    // Made before the host adds its windows, which register with it; the engine deletes it.
    if (sceneOptions.offscreenRenderer && !OffscreenRenderer::getSingletonPtr())
        new OffscreenRenderer();
}

void TestApplication::ThrowInStart(const char* hook) const
{
    if (m_SceneOptions.throwInStart != hook)
        return;
    if (m_SceneOptions.throwStandardInStart)
        throw std::runtime_error("The system cannot start the engine");
    ENGINE_EXCEPT(ENGINE_ERR_INVALID_STATE, "The engine cannot start", hook);
}

Ogre::SceneManager* TestApplication::createSceneManager()
{
    ThrowInStart("createSceneManager");
    return BaseApplication::createSceneManager();
}

void TestApplication::initResourceGroups(bool startup)
{
    if (startup)
        ThrowInStart("initResourceGroups");
    BaseApplication::initResourceGroups(startup);
}

void TestApplication::createCamera()
{
    // The host's windows call it before the engine is there too.
    if (Ogre::Root::getSingletonPtr())
        ThrowInStart("createCamera");
    BaseApplication::createCamera();
}

bool TestApplication::createLoadingScreen()
{
    ThrowInStart("createLoadingScreen");
    return BaseApplication::createLoadingScreen();
}

bool TestApplication::createScene()
{
    createSceneThread = std::this_thread::get_id();
    if (m_SceneOptions.waitForPermission)
        WaitFor([this]() { return allowLoad.load(); }, std::chrono::seconds(10));
    if (m_SceneOptions.throwInCreateScene)
        ENGINE_EXCEPT(ENGINE_ERR_ITEM_NOT_FOUND, "Scene file is malformed", "TestApplication::createScene");
    if (m_SceneOptions.throwStandardInCreateScene)
        throw std::runtime_error("Scene memory is exhausted");
    if (m_SceneOptions.failCreateScene)
        return false;
    tuning.SetParameter("BackgroundColor.r", m_SceneOptions.background.r);
    tuning.SetParameter("BackgroundColor.g", m_SceneOptions.background.g);
    tuning.SetParameter("BackgroundColor.b", m_SceneOptions.background.b);
    if (m_SceneOptions.texturedPlane)
        BuildTexturedPlane();
    if (m_SceneOptions.renderTexture)
        BuildRenderTexture();
    if (!m_SceneOptions.soundFolder.empty())
    {
        Ogre::ResourceGroupManager::getSingleton().addResourceLocation(m_SceneOptions.soundFolder, "FileSystem",
                                                                       "General");
        if (!initSoundManager())
            return false;
        OgreBASS::CSound* beep = LoadSound("beep", "beep.wav", true, false);
        if (!beep || !beep->Play(false))
            return false;
    }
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

void TestApplication::BuildRenderTexture()
{
    Ogre::TexturePtr texture = Ogre::TextureManager::getSingleton().createManual(
        "TestRenderTexture", "General", Ogre::TEX_TYPE_2D, kRenderTextureSize, kRenderTextureSize, 0,
        Ogre::PF_BYTE_RGBA, Ogre::TU_RENDERTARGET);
    Ogre::RenderTarget* target = texture->getBuffer()->getRenderTarget();
    target->addViewport(camera);
    target->setAutoUpdated(true);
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

void TestApplication::Record(const char* hook, bool firstWindowOfFrame)
{
    if (!recordHooks)
        return;
    CGlobalTimer* clock = CGlobalTimer::getSingletonPtr();
    std::lock_guard<std::mutex> lock(m_HookMutex);
    m_HookCalls.push_back({hook, firstWindowOfFrame, currentWindow, sceneManager->getCurrentViewport(),
                           clock ? clock->total : 0.0});
}

std::vector<HookCall> TestApplication::HookCalls()
{
    std::lock_guard<std::mutex> lock(m_HookMutex);
    return m_HookCalls;
}

void TestApplication::preFrameUpdate(bool firstWindowOfFrame, const Ogre::FrameEvent& event)
{
    Record("preFrameUpdate", firstWindowOfFrame);
    BaseApplication::preFrameUpdate(firstWindowOfFrame, event);
}

void TestApplication::frameUpdate(bool firstWindowOfFrame, const Ogre::FrameEvent&)
{
    Record("frameUpdate", firstWindowOfFrame);
    WatchCurrentWindow();
    if (firstWindowOfFrame)
        ++frames;
}

void TestApplication::postFrameUpdate(bool firstWindowOfFrame, const Ogre::FrameEvent& event)
{
    Record("postFrameUpdate", firstWindowOfFrame);
    BaseApplication::postFrameUpdate(firstWindowOfFrame, event);
}

void TestApplication::onTimerEvent(int, const Ogre::FrameEvent&)
{
    Record("onTimerEvent", true);
}

void TestApplication::onMouseDragLeftRelative(float x, float y, float dx, float dy, int)
{
    relativeDrags.push_back({x, y, dx, dy});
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

void TestApplication::onKeyDown(int key)
{
    lastKeyDown = key;
    ++keyDowns;
}

void TestApplication::onKeyUp(int key)
{
    lastKeyUp = key;
    ++keyUps;
}

#include "BaseApplication.h"

#include "CFader.h"
#include "CGlobalTimer.h"
#include "LoadingScreen.h"
#include "ObjectModifier.h"
#include "RandomGenerators.h"

#include <CSceneLoader.h>
#include <CSkeletonManager.h>
#include <CheckedImageCodecs.h>
#include <DebugLines.h>
#include <EngineException.h>
#include <EngineLog.h>
#include <GlowVisibilityMask.h>
#include <ManualTextureLoader.h>
#include <MaterialCloning.h>
#include <MaterialFog.h>
#include <MaterialReloader.h>
#include <OffscreenRenderer.h>
#include <SceneGraphUtil.h>
#include <SpanModeCameraControl.h>
#include <SpeedControl.h>
#include <TextureFont.h>
#include <TextureText.h>
#include <UnitNameCounts.h>
#include <util.h>

#include <BASSLibrary.h>
#include <BASSSoundManager.h>
#include <OgreBASSSound.h>
#include <OgreTimer.h>

#include <Overlay/OgreOverlaySystem.h>
#include <OgreCamera.h>
#include <OgreLogManager.h>
#include <OgreMaterialManager.h>
#include <OgreMovableObject.h>
#include <OgreRectangle2D.h>
#include <OgreRenderSystem.h>
#include <OgreRenderWindow.h>
#include <OgreResourceGroupManager.h>
#include <OgreRoot.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreTechnique.h>
#include <OgreTextureManager.h>
#include <OgreViewport.h>
#include <OgreWorkQueue.h>

#include <algorithm>
#include <filesystem>
#include <dlfcn.h>

namespace
{
const char* const kGeneralGroup = "General";
const char* const kStartupGroup = "Startup";
const Ogre::ColourValue kLoadingBackground(0.051f, 0.208f, 0.239f, 1.0f);

// The render-system and image-codec plug-ins, loaded from the engine's plug-in
// folder by their full file names.
const char* const kRenderSystemPlugin = LUMERANT_OGRE_PLUGIN_DIR "/RenderSystem_GL3Plus" LUMERANT_OGRE_PLUGIN_SUFFIX;
const char* const kImageCodecPlugin = LUMERANT_OGRE_PLUGIN_DIR "/Codec_STBI" LUMERANT_OGRE_PLUGIN_SUFFIX;

// Window viewports show ordinary objects (1) and the loading rectangles (all
// bits) but not the screen quad (4) until the offscreen renderer changes that.
const Ogre::uint32 kWindowViewportMask = 3;
const Ogre::uint32 kScreenQuadFlags = 4;

// Keeps the render-system plug-in, and with it the GL libraries it brings in,
// loaded for the rest of the process. Those libraries (the GL dispatch and the
// driver's GLX library) take static thread-local storage, which the C library
// does not fully give back when they are unloaded; unloaded with every root
// and loaded anew by the next (each scene switch makes a new root), they use
// it up after about two hundred starts, and from then on GLX finds no
// frame-buffer configuration for any window.
void KeepLoadedForProcess(const std::string& plugin)
{
    if (!dlopen(plugin.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE))
        LogEngineMessage("Cannot keep " + plugin + " loaded: " + dlerror());
}

// Every folder below the folder, sorted by path; none for an archive or a folder that cannot be read.
std::vector<std::string> Subfolders(const ResourceLocation& location)
{
    std::vector<std::string> folders;
    if (!location.recursive || location.type != "FileSystem")
        return folders;
    std::error_code error;
    for (std::filesystem::recursive_directory_iterator it(location.name, error), end; !error && it != end;
         it.increment(error))
    {
        if (it->is_directory(error))
            folders.push_back(it->path().string());
    }
    std::sort(folders.begin(), folders.end());
    return folders;
}

void ForEachWindowViewport(const std::list<WindowRecord*>& windows, const std::function<void(Ogre::Viewport*)>& action)
{
    for (WindowRecord* record : windows)
    {
        if (record->renderWindow && record->renderWindow->getNumViewports() > 0)
            action(record->renderWindow->getViewport(0));
    }
}
}

BaseApplication::BaseApplication(const std::string& language)
    : CTuningControlListener(&tuning)
    , language(language)
{
    new MaterialReloader();
    UnitNameCounts.clear();
}

BaseApplication::~BaseApplication()
{
    UnitNameCounts.clear();
    ClearParameterLinks();
    destroyScene();

    delete soundManager;
    soundManager = nullptr;

    delete SpeedControl::getSingletonPtr();
    delete fader;
    fader = nullptr;

    if (screenQuad)
    {
        if (Ogre::SceneNode* node = screenQuad->getParentSceneNode())
            node->detachObject(screenQuad);
        delete screenQuad;
        screenQuad = nullptr;
    }

    // Every target of the offscreen renderer is one of the window records.
    if (OffscreenRenderer* offscreen = OffscreenRenderer::getSingletonPtr())
    {
        for (WindowRecord* record : windows)
            offscreen->RemoveTarget(record);
    }

    for (auto& entry : nodeModifiers)
        delete entry.second;
    nodeModifiers.clear();

    delete text;
    text = nullptr;
    delete font;
    font = nullptr;

    delete CGlobalTimer::getSingletonPtr();
    delete CSkeletonManager::getSingletonPtr();

    DestroySceneManager(sceneManager);
    ReleaseLoadingScreen();
    DestroySceneManager(loadingSceneManager);

    delete overlaySystem;
    overlaySystem = nullptr;
    delete MaterialReloader::getSingletonPtr();
    ClearFogBasePrograms();

    if (Ogre::ResourceGroupManager* groups = Ogre::ResourceGroupManager::getSingletonPtr())
    {
        for (const Ogre::String& group : groups->getResourceGroups())
        {
            // The engine's own groups cannot be destroyed.
            if (group != Ogre::RGN_INTERNAL && group != Ogre::RGN_AUTODETECT)
                groups->destroyResourceGroup(group);
        }
    }

    for (WindowRecord* record : windows)
        delete record;
    windows.clear();
    currentWindow = nullptr;

    delete OffscreenRenderer::getSingletonPtr();
    // The root shuts the render system down, destroys the render windows and
    // unloads the plug-ins.
    delete Ogre::Root::getSingletonPtr();
    delete Ogre::LogManager::getSingletonPtr();

    ReleaseAllGlowVisibilityFlags();
    // What the scene's debug views drew is the scene's: the next one starts without it.
    DebugLines::Shared() = DebugLines();
    delete ManualTextureLoader::getSingletonPtr();
    CSceneLoader::s_LightBitCounter = 0;
}

bool BaseApplication::init(std::map<std::string, std::string>* givenOptions)
{
    if (givenOptions && givenOptions != &options)
        options = *givenOptions;

    Ogre::LogManager* logs = Ogre::LogManager::getSingletonPtr();
    if (!logs)
        logs = new Ogre::LogManager();
    if (!logs->getDefaultLog())
        logs->createLog("wallpaper.log", true, true, false);

    Ogre::Root* root = new Ogre::Root("", "", "");
    overlaySystem = new Ogre::OverlaySystem();
    root->loadPlugin(kImageCodecPlugin);
    // Every image is checked before the plug-in's codecs decode it.
    m_ImageCodecs = std::make_unique<CheckedImageCodecs>();
    root->installPlugin(m_ImageCodecs.get());
    root->loadPlugin(kRenderSystemPlugin);
    KeepLoadedForProcess(kRenderSystemPlugin);

    const Ogre::RenderSystemList& renderSystems = root->getAvailableRenderers();
    if (renderSystems.empty())
        ENGINE_EXCEPT(ENGINE_ERR_INVALID_STATE, "No render system available", "BaseApplication::init");
    root->setRenderSystem(renderSystems.front());
    if (!root->isInitialised())
        root->initialise(false, "OGRE Render Window");

    Ogre::ResourceGroupManager& groups = Ogre::ResourceGroupManager::getSingleton();
    if (!groups.resourceGroupExists("RTs"))
        groups.createResourceGroup("RTs", true);

    // The first window starts the engine's work queue, to which no scene hands
    // work. Its threads would each write to the engine's log as they start,
    // while this thread goes on writing to it: the log takes no lock (the
    // engine is built without locks), so the queue starts without threads.
    if (auto* workQueue = dynamic_cast<Ogre::DefaultWorkQueueBase*>(root->getWorkQueue()))
        workQueue->setWorkerThreadCount(0);
    createPrimaryWindow();
    createRenderWindows();
    createSceneManager();

    Ogre::MovableObject::setDefaultVisibilityFlags(1);
    Ogre::TextureManager::getSingleton().setDefaultNumMipmaps(Ogre::MIP_UNLIMITED);
    root->getTimer()->reset();

    if (!CGlobalTimer::getSingletonPtr())
        new CGlobalTimer(root->getTimer());
    // A second manager raises the engine's singleton exception.
    new CSkeletonManager();

    timer = root->getTimer();
    timer->reset();

    updateLocalTime();
    initResourceGroups(true);
    createCamera();

    std::random_device device;
    const unsigned long seed = device();
    LogEngineMessage(FormatString("Seeding random number generator with value of %lu", seed));
    SharedRandom().seed(static_cast<SharedRandomEngine::result_type>(seed));
    return true;
}

void BaseApplication::createPrimaryWindow()
{
    Ogre::Root* root = Ogre::Root::getSingletonPtr();
    if (primaryWindow || !root || !root->isInitialised())
        return;
    Ogre::NameValuePairList params;
    params["hidden"] = "true";
    primaryWindow = root->createRenderWindow("primary window", 1, 1, false, &params);
}

void BaseApplication::createRenderWindows()
{
    Ogre::Root* root = Ogre::Root::getSingletonPtr();
    if (!root || !root->isInitialised())
        return;
    Ogre::NameValuePairList params;
    params["FSAA"] = "0";
    auto fsaa = options.find("FSAA");
    if (fsaa != options.end())
        params["FSAA"] = fsaa->second;
    for (WindowRecord* record : windows)
    {
        if (record->renderWindow)
            continue;
        params["parentWindowHandle"] = FormatString("%lu", record->nativeWindow);
        params["contentScalingFactor"] = FormatString("%f", record->contentScale);
        record->renderWindow = root->createRenderWindow(FormatString("window %i", NextUniqueNameNumber()),
                                                        record->width, record->height, false, &params);
    }
    drawInFirstWindowContext();
}

void BaseApplication::drawInFirstWindowContext()
{
    // Each window has a GL context of its own, and the render system ties a
    // render texture to the context that is current when the texture is made
    // (the hidden primary window's, unless a window was drawn before). A frame
    // that draws such a texture and then its window makes two context switches,
    // each an X server round trip. Made while the first window's context is
    // current, the scene's textures are drawn in the context of the window
    // that shows them.
    Ogre::Root* root = Ogre::Root::getSingletonPtr();
    if (!root || !root->isInitialised() || windows.empty() || !windows.front()->renderWindow)
        return;
    root->getRenderSystem()->_setRenderTarget(windows.front()->renderWindow);
}

Ogre::SceneManager* BaseApplication::createSceneManager()
{
    sceneManager = Ogre::Root::getSingleton().createSceneManager("DefaultSceneManager");
    return sceneManager;
}

Ogre::ColourValue BaseApplication::BackgroundColour()
{
    return Ogre::ColourValue(tuning.GetParameterRecord("BackgroundColor.r").Value,
                             tuning.GetParameterRecord("BackgroundColor.g").Value,
                             tuning.GetParameterRecord("BackgroundColor.b").Value, 1.0f);
}

void BaseApplication::createCamera()
{
    Ogre::Root* root = Ogre::Root::getSingletonPtr();
    if (!root || !root->isInitialised())
        return;
    if (!camera)
    {
        camera = sceneManager->createCamera("Camera");
        camera->setNearClipDistance(1000.0f);
        camera->setFarClipDistance(100000.0f);
        Ogre::SceneNode* node = sceneManager->getRootSceneNode()->createChildSceneNode(Ogre::Vector3::ZERO,
                                                                                        Ogre::Quaternion::IDENTITY);
        node->rotate(Ogre::Vector3::UNIT_X, Ogre::Radian(1.5707964f));
        node->attachObject(camera);
        if (CSpanModeCameraControl* span = CSpanModeCameraControl::getSingletonPtr())
            span->SetCamera(camera);
    }
    const Ogre::ColourValue background = BackgroundColour();
    for (WindowRecord* record : windows)
    {
        if (record->viewport || !record->renderWindow)
            continue;
        record->viewport = record->renderWindow->addViewport(camera, 0);
        record->viewport->setVisibilityMask(kWindowViewportMask);
        record->viewport->setClearEveryFrame(true, Ogre::FBT_COLOUR | Ogre::FBT_DEPTH | Ogre::FBT_STENCIL);
        record->viewport->setBackgroundColour(background);
        record->renderWindow->setAutoUpdated(false);
        if (OffscreenRenderer* offscreen = OffscreenRenderer::getSingletonPtr())
            offscreen->AddTarget(record);
    }
}

void BaseApplication::initResourceGroups(bool startup)
{
    Ogre::ResourceGroupManager& groups = Ogre::ResourceGroupManager::getSingleton();
    if (groups.resourceGroupExists(kGeneralGroup))
        groups.destroyResourceGroup(kGeneralGroup);
    const std::vector<ResourceLocation>& locations = startup ? startupLocations : resourceLocations;
    const char* group = startup ? kStartupGroup : kGeneralGroup;
    for (const ResourceLocation& location : locations)
    {
        groups.addResourceLocation(location.name, location.type, group, location.recursive, true);
        // The engine itself names the files below a recursive folder by their paths only.
        for (const std::string& folder : Subfolders(location))
            groups.addResourceLocation(folder, location.type, group, false, true);
    }
    try
    {
        groups.initialiseAllResourceGroups();
    }
    catch (const Ogre::Exception& e)
    {
        LogEngineMessage(FormatString("%s", e.getFullDescription().c_str()));
        throw;
    }
}

bool BaseApplication::load()
{
    initResourceGroups(false);

    delete font;
    font = new TextureFont();
    try
    {
        font->Load("TuningControl.fnt", "");
    }
    catch (const Ogre::Exception& e)
    {
        // Without its font the frame counter shows no glyphs; the scene still loads.
        LogEngineMessage(FormatString("%s", e.getFullDescription().c_str()));
    }

    delete text;
    text = new TextureText(sceneManager);
    text->m_Font = font;

    loadTuningValues();
    createScreenQuad();

    fader = new CFader(sceneManager);
    fader->onBlack = [this]() { stopFading(); };

    if (createSpeedControl)
        new SpeedControl(tuning);

    if (!createScene())
        return false;

    registerRenderQueueListener();
    ApplyFogToAllMaterials();
    return true;
}

void BaseApplication::createScreenQuad()
{
    const std::string name = FormatString("rect%i", NextUniqueNameNumber());
    CloneMaterial("Diffuse", name, kGeneralGroup);
    Ogre::MaterialPtr material = Ogre::MaterialManager::getSingleton().getByName(name, Ogre::RGN_AUTODETECT);
    if (!material)
        ENGINE_EXCEPT(ENGINE_ERR_ITEM_NOT_FOUND, "Material Diffuse not found", "BaseApplication::createScreenQuad");

    Ogre::Pass* pass = material->getTechnique(0)->getPass(0);
    pass->setCullingMode(Ogre::CULL_NONE);
    pass->setSceneBlending(Ogre::SBT_REPLACE);
    pass->setLightingEnabled(false);
    pass->setFog(true, Ogre::FOG_NONE, pass->getFogColour(), pass->getFogDensity(), pass->getFogStart(),
                 pass->getFogEnd());
    ApplyFogToPass(pass);

    screenQuad = new Ogre::Rectangle2D(true, Ogre::HardwareBuffer::HBU_STATIC_WRITE_ONLY);
    screenQuad->setCorners(-1.0f, 1.0f, 1.0f, -1.0f);
    screenQuad->setMaterial(material);
    screenQuad->setBoundingBox(Ogre::AxisAlignedBox(Ogre::AxisAlignedBox::EXTENT_INFINITE));
    screenQuad->setVisibilityFlags(kScreenQuadFlags);
    sceneManager->getRootSceneNode()->attachObject(screenQuad);
    screenQuad->setVisible(false);
}

void BaseApplication::registerRenderQueueListener()
{
    sceneManager->addRenderQueueListener(overlaySystem);
}

void BaseApplication::loadTuningValues()
{
    auto it = options.find("values.txt");
    if (it == options.end())
        it = options.emplace("values.txt", "values.txt").first;
    tuning.Load(it->second);
}

void BaseApplication::shutdown()
{
    destroyScene();
}

void BaseApplication::setResourcePath(std::string path)
{
    resourcePath = std::move(path);
    resourcePathSlash = resourcePath + "/";
}

void BaseApplication::addWindow(WindowRecord* record)
{
    record->renderWindow = nullptr;
    record->viewport = nullptr;
    windows.push_back(record);
    createRenderWindows();
    createCamera();
    onWindowAdded(record);
}

void BaseApplication::removeWindow(unsigned long nativeWindow)
{
    for (auto it = windows.begin(); it != windows.end();)
    {
        WindowRecord* record = *it;
        if (record->nativeWindow != nativeWindow)
        {
            ++it;
            continue;
        }
        onWindowRemoved(record);
        if (record == currentWindow)
            currentWindow = nullptr;
        if (OffscreenRenderer* offscreen = OffscreenRenderer::getSingletonPtr())
            offscreen->RemoveTarget(record);
        if (record->renderWindow)
            Ogre::Root::getSingleton().destroyRenderTarget(record->renderWindow);
        delete record;
        it = windows.erase(it);
    }
    if (!currentWindow && !windows.empty())
    {
        currentWindow = windows.front();
        RecordCurrentViewport(currentWindow);
    }
    // A window's textures are made again in the context current when they are next drawn.
    drawInFirstWindowContext();
    windowsChanged = true;
}

bool BaseApplication::createLoadingScene()
{
    Ogre::Root& root = Ogre::Root::getSingleton();
    loadingSceneManager = root.createSceneManager("DefaultSceneManager");
    root._pushCurrentSceneManager(loadingSceneManager);
    if (!loadingCamera)
    {
        loadingCamera = loadingSceneManager->createCamera("LoadingCamera");
        loadingCamera->setNearClipDistance(0.1f);
        loadingCamera->setFarClipDistance(10.1f);
        loadingSceneManager->getRootSceneNode()
            ->createChildSceneNode(Ogre::Vector3::ZERO, Ogre::Quaternion::IDENTITY)
            ->attachObject(loadingCamera);
    }
    ForEachWindowViewport(windows, [](Ogre::Viewport* viewport) { viewport->setBackgroundColour(kLoadingBackground); });
    return createLoadingScreen();
}

bool BaseApplication::createLoadingScreen()
{
    loadingScreen = std::make_shared<LoadingScreen>(loadingSceneManager, language);
    loadingScreenPtr = loadingScreen.get();
    if (screenQuad)
        screenQuad->setVisible(false);
    return true;
}

void BaseApplication::ReleaseLoadingScreen()
{
    loadingScreenPtr = nullptr;
    loadingScreen.reset();
}

void BaseApplication::DestroySceneManager(Ogre::SceneManager*& manager)
{
    if (!manager)
        return;
    DestroySceneNode(manager->getRootSceneNode());
    Ogre::Root::getSingleton().destroySceneManager(manager);
    manager = nullptr;
}

void BaseApplication::switchToMainScene()
{
    ReleaseLoadingScreen();
    Ogre::Root& root = Ogre::Root::getSingleton();
    if (loadingSceneManager)
    {
        root._popCurrentSceneManager(loadingSceneManager);
        DestroySceneManager(loadingSceneManager);
        loadingCamera = nullptr;
    }
    root._pushCurrentSceneManager(sceneManager);
    const Ogre::ColourValue background = BackgroundColour();
    Ogre::Camera* mainCamera = camera;
    ForEachWindowViewport(windows, [&background, mainCamera](Ogre::Viewport* viewport) {
        viewport->setBackgroundColour(background);
        viewport->setCamera(mainCamera);
    });
    if (screenQuad)
        screenQuad->setVisible(true);
    sceneLoaded = true;
}

bool BaseApplication::initSoundManager()
{
    soundManager = new CBASSSoundManager();
    if (!soundManager->Init())
    {
        delete soundManager;
        soundManager = nullptr;
        return false;
    }
    return true;
}

OgreBASS::CSound* BaseApplication::LoadSound(const std::string& soundName, const std::string& fileName, bool loop,
                                             bool is3D)
{
    if (!soundManager || !Ogre::ResourceGroupManager::getSingleton().resourceExistsInAnyGroup(fileName))
        return nullptr;
    if (!soundManager->CreateSound(soundName, fileName, loop, false, is3D))
        return nullptr;
    return soundManager->GetSound(soundName);
}

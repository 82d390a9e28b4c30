#include "HostTestSupport.h"

#include <TestPaths.h>

#include <BASSSoundManager.h>
#include <CGlobalTimer.h>
#include <CLogListener.h>
#include <EngineException.h>
#include <OgreBASSSound.h>

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreHardwarePixelBuffer.h>
#include <OgreMaterialManager.h>
#include <OgreMeshManager.h>
#include <OgreRenderWindow.h>
#include <OgreResourceGroupManager.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreTechnique.h>
#include <OgreTextureManager.h>

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <thread>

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

TestHost::TestHost(SettingsProvider* settings, const TestSceneOptions& sceneOptions)
    : ScreensaverBase(settings)
    , m_SceneOptions(sceneOptions)
{
}

std::vector<DisplayInfo> TestHost::GetDisplays()
{
    return displays.empty() ? ScreensaverBase::GetDisplays() : displays;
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

DesktopTestHost::DesktopTestHost(SettingsProvider* settings, const TestSceneOptions& sceneOptions)
    : WinScreensaverBase(settings)
    , m_SceneOptions(sceneOptions)
{
}

bool DesktopTestHost::CreateApplication()
{
    m_App = new TestApplication(m_SceneOptions);
    return true;
}

int64_t DesktopTestHost::ClockNow() const
{
    const int64_t now = clock;
    return now != 0 ? now : WinScreensaverBase::ClockNow();
}

PrivateXServer::~PrivateXServer()
{
    if (m_Pid > 0)
    {
        kill(m_Pid, SIGTERM);
        waitpid(m_Pid, nullptr, 0);
    }
}

bool PrivateXServer::Start()
{
    int numberPipe[2];
    if (pipe(numberPipe) != 0)
        return false;
    const std::string fd = std::to_string(numberPipe[1]);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, numberPipe[0]);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const char* arguments[] = {"Xvfb",       "-displayfd", fd.c_str(), "-screen", "0",         "1280x720x24",
                               "+extension", "RANDR",      "+extension", "GLX",   "-nolisten", "tcp",
                               // Monitors set by a client must outlive its connection.
                               "-noreset", nullptr};
    pid_t pid = -1;
    const int spawned = posix_spawnp(&pid, "Xvfb", &actions, nullptr, const_cast<char* const*>(arguments), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(numberPipe[1]);
    if (spawned != 0)
    {
        close(numberPipe[0]);
        return false;
    }
    m_Pid = pid;
    // The server writes its display number once it accepts connections.
    std::string number;
    char c = 0;
    while (read(numberPipe[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(numberPipe[0]);
    if (number.empty())
        return false;
    m_Name = ":" + number;
    return true;
}

bool PrivateXServer::SetMonitors(const std::string& displayName, const std::vector<DisplayRect>& rects)
{
    Display* display = XOpenDisplay(displayName.c_str());
    if (!display)
        return false;
    const Window root = DefaultRootWindow(display);
    int count = 0;
    XRRMonitorInfo* monitors = XRRGetMonitors(display, root, False, &count);
    // Monitors made here carry a name of their own; the server's automatic
    // monitor comes back when the one holding its output goes.
    for (int i = 0; i < count; ++i)
    {
        char* name = XGetAtomName(display, monitors[i].name);
        if (name && std::string(name).rfind("TestMonitor", 0) == 0)
            XRRDeleteMonitor(display, root, monitors[i].name);
        XFree(name);
    }
    XRRFreeMonitors(monitors);
    XRRScreenResources* resources = XRRGetScreenResources(display, root);
    for (size_t i = 0; i < rects.size(); ++i)
    {
        // The first monitor takes the output, which replaces the automatic one.
        const bool withOutput = i == 0 && resources && resources->noutput > 0;
        XRRMonitorInfo* monitor = XRRAllocateMonitor(display, withOutput ? 1 : 0);
        monitor->name = XInternAtom(display, ("TestMonitor" + std::to_string(i)).c_str(), False);
        monitor->x = rects[i].x;
        monitor->y = rects[i].y;
        monitor->width = rects[i].width;
        monitor->height = rects[i].height;
        monitor->mwidth = rects[i].width * 254 / 960;
        monitor->mheight = rects[i].height * 254 / 960;
        if (withOutput)
            monitor->outputs[0] = resources->outputs[0];
        XRRSetMonitor(display, root, monitor);
        XRRFreeMonitors(monitor);
    }
    if (resources)
        XRRFreeScreenResources(resources);
    XSync(display, False);
    XCloseDisplay(display);
    return true;
}

namespace
{
const char* const kPrivateServerVariable = "LUMERANT_TEST_PRIVATE_DISPLAY";
}

bool OnPrivateServer()
{
    const char* privateName = std::getenv(kPrivateServerVariable);
    const char* display = std::getenv("DISPLAY");
    return privateName && display && std::string(privateName) == display;
}

void RunOnPrivateServer(const std::vector<DisplayRect>& monitors)
{
    PrivateXServer server;
    ASSERT_TRUE(server.Start());
    ASSERT_TRUE(PrivateXServer::SetMonitors(server.Name(), monitors));

    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string filter =
        std::string("--gtest_filter=") + test->test_suite_name() + "." + test->name();
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry)
    {
        const std::string variable = *entry;
        if (variable.rfind("DISPLAY=", 0) != 0 && variable.rfind(std::string(kPrivateServerVariable) + "=", 0) != 0)
            environment.push_back(variable);
    }
    environment.push_back("DISPLAY=" + server.Name());
    environment.push_back(std::string(kPrivateServerVariable) + "=" + server.Name());
    std::vector<char*> environmentPointers;
    for (std::string& variable : environment)
        environmentPointers.push_back(&variable[0]);
    environmentPointers.push_back(nullptr);

    int output[2];
    ASSERT_EQ(0, pipe(output));
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    posix_spawn_file_actions_addclose(&actions, output[1]);
    const char* arguments[] = {"/proc/self/exe", filter.c_str(), nullptr};
    pid_t child = -1;
    const int spawned = posix_spawn(&child, "/proc/self/exe", &actions, nullptr, const_cast<char* const*>(arguments),
                                    environmentPointers.data());
    posix_spawn_file_actions_destroy(&actions);
    close(output[1]);
    ASSERT_EQ(0, spawned);
    std::string text;
    char buffer[4096];
    ssize_t got = 0;
    while ((got = read(output[0], buffer, sizeof(buffer))) > 0)
        text.append(buffer, static_cast<size_t>(got));
    close(output[0]);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0 && text.find("[       OK ]") != std::string::npos)
        << "On " << server.Name() << ":\n"
        << text;
}

namespace
{
std::mutex s_CapturedMutex;
std::vector<std::string> s_CapturedLines;

bool CaptureLogLine(const std::string& message)
{
    std::lock_guard<std::mutex> lock(s_CapturedMutex);
    s_CapturedLines.push_back(message);
    return true;
}
}

void HostLogCapture::Start()
{
    {
        std::lock_guard<std::mutex> lock(s_CapturedMutex);
        s_CapturedLines.clear();
    }
    CLogListener::s_Callback = CaptureLogLine;
}

void HostLogCapture::Stop()
{
    CLogListener::s_Callback = nullptr;
}

bool HostLogCapture::Logged(const std::string& text)
{
    std::lock_guard<std::mutex> lock(s_CapturedMutex);
    return std::any_of(s_CapturedLines.begin(), s_CapturedLines.end(),
                       [&text](const std::string& line) { return line.find(text) != std::string::npos; });
}

size_t HostLogCapture::LineCount()
{
    std::lock_guard<std::mutex> lock(s_CapturedMutex);
    return s_CapturedLines.size();
}

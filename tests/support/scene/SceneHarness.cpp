#include "SceneHarness.h"

#include "SceneDump.h"
#include "sound/WaveCapture.h"

#include <BaseApplication.h>
#include <CGlobalTimer.h>
#include <Rand15.h>
#include <RandomGenerators.h>
#include <SpanModeCameraControl.h>
#include <WallClockSeams.h>

#include <OgreCamera.h>
#include <OgreException.h>
#include <OgreLogManager.h>
#include <OgrePixelFormat.h>
#include <OgreRenderTarget.h>
#include <OgreRenderTargetListener.h>
#include <OgreRenderWindow.h>

#include <X11/Xlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

// Copies every frame drawn into a window from its back buffer, before the
// frame is presented.
class SceneHarness::PixelReader : public Ogre::RenderTargetListener
{
public:
    void postRenderTargetUpdate(const Ogre::RenderTargetEvent& event) override
    {
        Ogre::RenderTarget* target = event.source;
        const uint32_t width = target->getWidth();
        const uint32_t height = target->getHeight();
        pixels.assign(static_cast<size_t>(width) * height * 4, 0);
        Ogre::PixelBox box(width, height, 1, Ogre::PF_BYTE_RGBA, pixels.data());
        target->copyContentsToMemory(Ogre::Box(0, 0, width, height), box, Ogre::RenderTarget::FB_BACK);
    }

    std::vector<uint8_t> pixels;
};

SceneHarness::SceneHarness(BaseApplication* application, const SceneHarnessOptions& options)
    : m_Options(options)
    , m_Date(options.date)
    , m_App(application)
{
    // The audio library must not have talked to OpenAL in this process before.
    if (m_Options.recordSound)
        m_Sound = std::make_unique<WaveCapture>();
}

SceneHarness::~SceneHarness()
{
    if (m_App)
    {
        for (size_t i = 0; i < m_Readers.size(); ++i)
        {
            for (WindowRecord* record : m_App->windows)
            {
                if (record->renderWindow)
                    record->renderWindow->removeListener(m_Readers[i].get());
            }
        }
    }
    m_Log.reset();
    m_App.reset();
    WallClockSeams::SetSource({});
    delete CSpanModeCameraControl::getSingletonPtr();
    Display* display = static_cast<Display*>(m_Display);
    if (display)
    {
        for (unsigned long window : m_NativeWindows)
            XDestroyWindow(display, window);
        XSync(display, False);
    }
}

namespace
{
// One connection per test process, kept open: a server that resets when its
// last client leaves refuses the connections that arrive meanwhile, which
// would fail the next harness now and then. A forked child makes its own and
// leaves its parent's alone.
Display* HarnessDisplay()
{
    static Display* display = nullptr;
    static pid_t owner = 0;
    if (display && owner == getpid())
        return display;
    display = nullptr;
    for (int attempt = 0; attempt < 50 && !display; ++attempt)
    {
        display = XOpenDisplay(nullptr);
        if (!display)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (!display)
        std::fprintf(stderr, "SceneHarness: cannot open the X display %s\n", std::getenv("DISPLAY"));
    owner = getpid();
    return display;
}
}

void SceneHarness::OpenWindows()
{
    Display* display = HarnessDisplay();
    m_Display = display;
    if (!display)
        return;
    const int screen = DefaultScreen(display);
    for (int i = 0; i < m_Options.windows; ++i)
    {
        const Window window = XCreateSimpleWindow(display, RootWindow(display, screen),
                                                  static_cast<int>(i * m_Options.width), 0, m_Options.width,
                                                  m_Options.height, 0, 0, BlackPixel(display, screen));
        XMapWindow(display, window);
        m_NativeWindows.push_back(window);
    }
    XSync(display, False);
}

void SceneHarness::SeedGenerators() const
{
    SharedRandom().seed(m_Options.seed);
    CameraInteractionRandom().seed(m_Options.seed);
    TownTrafficRandom().seed(m_Options.seed);
    HeadRotationRandom().seed(m_Options.seed);
    SeedRand15(m_Options.seed);
    std::srand(m_Options.seed);
}

bool SceneHarness::Init()
{
    if (m_Initialised)
        return true;
    OpenWindows();
    if (m_NativeWindows.empty())
        return false;

    // As the host lays its windows out: one span over all displays.
    new CSpanModeCameraControl();
    SpanDisplayRect span;
    span.w = static_cast<float>(m_Options.width * m_Options.windows);
    span.h = static_cast<float>(m_Options.height);
    span.aspect = span.w / span.h;
    std::vector<SpanDisplayRect> displays;
    for (size_t i = 0; i < m_NativeWindows.size(); ++i)
    {
        auto* record = new WindowRecord();
        record->width = m_Options.width;
        record->height = m_Options.height;
        record->nativeWindow = m_NativeWindows[i];
        m_App->addWindow(record);
        SpanDisplayRect rect;
        rect.x = static_cast<float>(i * m_Options.width);
        rect.w = static_cast<float>(m_Options.width);
        rect.h = span.h;
        rect.aspect = rect.w / rect.h;
        rect.nativeWindow = m_NativeWindows[i];
        displays.push_back(rect);
    }
    CSpanModeCameraControl::getSingleton().Reset(span, displays);

    // As the host lists them: the scene's own folders first, the base resources after, so a kit material
    // that leans on a base script is read in the same order as in the program.
    for (const std::string& folder : m_Options.folders)
        m_App->resourceLocations.push_back({folder, "FileSystem", false});
    m_App->resourceLocations.push_back({"Resources/Base", "FileSystem", false});
    m_App->resourceLocations.push_back({"Resources/Base/Fonts", "FileSystem", false});
    if (!m_Options.skipBaseMaterials)
        m_App->resourceLocations.push_back({"Resources/Base/Materials", "FileSystem", false});
    m_App->resourceLocations.push_back({"Resources/Base/Textures", "FileSystem", true});
    // One clock for the scene and the process-wide records it reads.
    m_App->wallClock = [this]() { return m_Date; };
    WallClockSeams::SetSource(m_App->wallClock);

    std::map<std::string, std::string> parameters = m_Options.options;
    try
    {
        m_Initialised = m_App->init(&parameters);
    }
    catch (const Ogre::Exception& e)
    {
        Ogre::LogManager::getSingleton().logMessage(e.getFullDescription());
        return false;
    }
    // As the host: the first window is selected from the start.
    m_App->selectWindow(m_NativeWindows.front());
    m_Log = std::make_unique<LogCapture>();
    for (WindowRecord* record : m_App->windows)
    {
        m_Readers.push_back(std::make_unique<PixelReader>());
        if (m_Options.readPixels)
            record->renderWindow->addListener(m_Readers.back().get());
    }
    CGlobalTimer::getSingleton().fixedStep = m_Options.step;
    CGlobalTimer::getSingleton().SetTime(0.0);
    SeedGenerators();
    return m_Initialised;
}

bool SceneHarness::Load()
{
    if (!Init())
        return false;
    try
    {
        if (!m_App->load())
            return false;
    }
    catch (const Ogre::Exception& e)
    {
        Ogre::LogManager::getSingleton().logMessage("Exception: " + e.getFullDescription());
        return false;
    }
    m_App->switchToMainScene();
    return true;
}

void SceneHarness::Frame(int count)
{
    CSpanModeCameraControl* span = CSpanModeCameraControl::getSingletonPtr();
    for (int frame = 0; frame < count; ++frame)
    {
        if (m_Options.advanceDate)
            m_Date += std::chrono::duration_cast<std::chrono::system_clock::duration>(
                std::chrono::duration<double>(m_Options.step));
        if (m_App->sceneLoaded)
            m_App->beginFrame();
        for (size_t i = 0; i < m_NativeWindows.size(); ++i)
        {
            if (!m_App->selectWindow(m_NativeWindows[i]))
                continue;
            // As the host with every display selected: each window is a display of the span.
            if (span)
                span->SetCurrentDisplay(static_cast<int>(i));
            m_App->renderFrame(i == 0);
            if (span && span->GetCamera())
                span->GetCamera()->setCustomProjectionMatrix(false);
        }
    }
}

void SceneHarness::SetDate(std::chrono::system_clock::time_point date)
{
    m_Date = date;
}

void SceneHarness::SetStep(float seconds)
{
    m_Options.step = seconds;
    CGlobalTimer::getSingleton().fixedStep = seconds;
}

const std::vector<uint8_t>& SceneHarness::Pixels(size_t window) const
{
    return m_Readers.at(window)->pixels;
}

uint32_t SceneHarness::PixelAt(unsigned int x, unsigned int y, size_t window) const
{
    const std::vector<uint8_t>& pixels = Pixels(window);
    const size_t at = (static_cast<size_t>(y) * m_Options.width + x) * 4;
    if (at + 3 >= pixels.size())
        return 0;
    return static_cast<uint32_t>(pixels[at]) << 16 | static_cast<uint32_t>(pixels[at + 1]) << 8 | pixels[at + 2];
}

std::vector<float> SceneHarness::RecordedSamples() const
{
    return m_Sound ? m_Sound->Samples() : std::vector<float>();
}

nlohmann::json SceneHarness::Dump() const
{
    return DumpScene(m_App->sceneManager);
}

#include "ScreensaverBase.h"

#include "BaseApplication.h"
#include "CGlobalTimer.h"
#include "ScopeTracer.h"
#include "ScreensaverOnlyProcess.h"
#include "SdlLibrary.h"
#include "ThreadCrashFilter.h"
#include "WinPowerManager.h"

#include <EngineLog.h>
#include <LuaSandbox.h>
#include <SettingsProvider.h>
#include <SpanModeCameraControl.h>
#include <SpeedControl.h>
#include <util.h>

#include <OgreCamera.h>
#include <OgreDepthBuffer.h>
#include <OgreLogManager.h>
#include <OgreRenderSystem.h>
#include <OgreRenderTarget.h>
#include <OgreRenderWindow.h>
#include <OgreRoot.h>

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>
#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <set>

namespace
{
const std::chrono::milliseconds kIdleSleep(100);
const std::chrono::milliseconds kMinimumSleep(1);

// The engine clock's frame time, which the volume fades advance by.
float EngineFrameTime()
{
    CGlobalTimer* clock = CGlobalTimer::getSingletonPtr();
    return clock ? clock->delta : 0.0f;
}

// Every window's GL context lets go of the renderbuffer it has bound. The
// render system binds each renderbuffer it makes (a render texture's depth
// buffer) in the context current at the time, and leaves it bound there;
// deleting it from another context takes its name but not that binding, which
// keeps its storage in the GL driver for good. With a window per display each
// window's offscreen texture gets its depth buffer in that window's context,
// while the teardown runs in one of them: every scene start on two displays
// left a display's depth buffer behind (1.8 MB for a 640x720 display).
void ReleaseRenderbufferBindings(Ogre::RenderSystem* renderSystem)
{
    for (const auto& target : renderSystem->getRenderTargetIterator())
    {
        if (!dynamic_cast<Ogre::RenderWindow*>(target.second))
            continue;
        renderSystem->_setRenderTarget(target.second);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
    }
}

// Takes the depth buffers the render system made for the scene's render
// textures off those textures and deletes them, while the textures and the
// windows are still there and the engine's context is current. A render
// texture that goes later lets go of its depth buffer only on the engine's
// side: its GL frame buffer keeps the buffer's storage, which then outlives
// the scene's GL contexts (4 MB for a 1024-square texture, at every start).
// The render system's clean-up also forgets the windows' own depth buffers,
// which it keeps as manual ones and would have deleted at its shut-down: they
// are deleted here, each once (a render texture may share a window's).
void ReleaseRenderTextureDepthBuffers()
{
    Ogre::Root* root = Ogre::Root::getSingletonPtr();
    Ogre::RenderSystem* renderSystem = root ? root->getRenderSystem() : nullptr;
    if (!renderSystem)
        return;
    ReleaseRenderbufferBindings(renderSystem);
    renderSystem->_cleanupDepthBuffers(false);
    std::set<Ogre::DepthBuffer*> forgotten;
    for (const auto& target : renderSystem->getRenderTargetIterator())
    {
        Ogre::DepthBuffer* depth = target.second->getDepthBuffer();
        if (depth && depth->isManual())
            forgotten.insert(depth);
    }
    // A depth buffer detaches itself from every target that holds it.
    for (Ogre::DepthBuffer* depth : forgotten)
        delete depth;
}

// The C library's allocator gives the free top of a thread's arena back to
// the system only past its trim threshold, which it raises (up to 64 MB) as
// large blocks come and go, and malloc_trim trims the top of the main arena
// only: every arena that a scene's threads used kept up to that much of the
// scene's freed memory resident after the scene, more of it as the day's
// scenes went by. Its default thresholds, kept fixed, give large blocks back
// when they are freed and every arena's top once it passes 128 KB.
const int kAllocatorThreshold = 128 * 1024;

void KeepAllocatorThresholdsFixed()
{
    mallopt(M_MMAP_THRESHOLD, kAllocatorThreshold);
    mallopt(M_TRIM_THRESHOLD, kAllocatorThreshold);
}

const char* const kObservedKeys[] = {"MonitorSelection", "WhenPluggedPower", "WhenOnBatteryPower",
                                     "OperationMode",    "RequirePassword",  "ShowFPS"};
}

ScreensaverBase::ScreensaverBase(SettingsProvider* settings)
    : SettingsObserver(settings)
    , m_SoundVolume(settings)
{
    // A thread that waits for the context the render thread keeps wakes it,
    // and so does a change of the power state while frames are refused.
    m_ContextGate.SetRequestListener([this]() { WakeRenderThread(); });
    WinPowerManager::Instance()->AddChangeListener(this, [this]() { WakeRenderThread(); });
    // A change of the sound settings reaches the channels between two frames.
    m_SoundVolume.m_updateRequest = [this](bool immediate) { RequestVolumeUpdate(immediate); };
    WinPowerManager::s_Log = &LogEngineMessage;
    KeepAllocatorThresholdsFixed();
}

ScreensaverBase::~ScreensaverBase()
{
    WinPowerManager::Instance()->RemoveChangeListener(this);
    if (m_Settings)
        m_Settings->RemoveObserver(this, "");
    StopThreads();

    // Both threads are gone: the GUI thread takes the engine back to tear it
    // down. The engine's context is the process's: a host that made no
    // application (one that never ran, as a settings dialog's) leaves it to
    // the scene that runs.
    if (m_App && !m_ContextGate.IsHeldByCaller())
        m_ContextGate.Enter();
    if (m_App)
        ReleaseRenderTextureDepthBuffers();
    {
        ScopeTracer tracer("DestroyWindows");
        for (size_t i = m_Windows.size(); i-- > 0;)
            DestroyWindowForDisplay(i);
        m_Windows.clear();
    }
    delete m_App;
    m_App = nullptr;
    m_SpanCamera.reset();
    if (m_ContextGate.IsHeldByCaller())
        m_ContextGate.Leave();
    // The scene's threads freed its memory in arenas of their own: the C
    // library gives the free pages of every arena back, so that what the
    // process holds between scenes is what the next scene needs.
    malloc_trim(0);
}

void ScreensaverBase::StopThreads()
{
    {
        std::lock_guard<std::mutex> lock(m_StopMutex);
        m_Running = false;
    }
    m_StopSignal.notify_all();
    if (m_RenderThread.joinable())
        m_RenderThread.join();
    if (m_LoadThread.joinable())
        m_LoadThread.join();
}

bool ScreensaverBase::Run()
{
    Ogre::LogManager* logs = Ogre::LogManager::getSingletonPtr();
    if (!logs)
        logs = new Ogre::LogManager();
    if (!logs->getDefaultLog())
        logs->createLog("wallpaper.log", true, false, true);
    m_LogListener.Attach();

    const SdlLibrary* sdl = Sdl();
    // Termination signals stay the process's: SDL's own handlers would turn
    // them into quit events that no one reads, and the process would run on.
    if (sdl)
        sdl->SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (!sdl || sdl->InitSubSystem(SDL_INIT_VIDEO) != 0)
    {
        LogEngineMessage("SDL_Init failed.");
        return false;
    }
    // The threads take the frame lock before the render context; the start-up
    // holds the context throughout and enters the wallpaper mode (frame lock)
    // on the way, so it takes the frame lock first as well.
    std::unique_lock<std::recursive_mutex> startup(m_FrameMutex);
    if (!CreateApplication())
    {
        LogEngineMessage("CreateApplication failed.");
        return false;
    }
    if (!CreateSharedContext())
    {
        LogEngineMessage("CreateSharedContext failed.");
        return false;
    }
    BindThreadContext();

    if (m_Settings)
    {
        m_MonitorSelectionSetting = m_Settings->GetInt("MonitorSelection", 0);
        m_MonitorSelection = m_MonitorSelectionSetting.load();
        m_WallpaperEnabled = m_Settings->GetInt("OperationMode", 0) != 2;
        m_RequirePassword = m_Settings->GetBool("RequirePassword", false);
        m_App->showFPS = m_Settings->GetBool("ShowFPS", false);
        // In megabytes, for the script states the scene makes from now on.
        const int scriptMegabytes =
            m_Settings->GetInt("ScriptMemoryLimit", static_cast<int>(kDefaultScriptMemoryLimit >> 20));
        SetScriptMemoryLimit(static_cast<size_t>(std::max(scriptMegabytes, 0)) << 20);
        ReadPowerSettings();
        for (const char* key : kObservedKeys)
            m_Settings->AddObserver(this, key, false);
    }

    if (!CreateWindows())
    {
        LogEngineMessage("CreateWindows failed.");
        return false;
    }
    ReadMonitorSelection();
    if (!m_ScreensaverMode)
        EnterWallpaperMode();
    if (m_WallpaperEnabled || m_ScreensaverMode)
        ShowActiveWindows();
    ClearWindows(true);

    m_App->resourceLocations.push_back({"Resources/Base", "FileSystem", false});
    m_App->resourceLocations.push_back({"Resources/Base/Fonts", "FileSystem", false});
    if (!m_SkipBaseMaterials)
        m_App->resourceLocations.push_back({"Resources/Base/Materials", "FileSystem", false});
    m_App->resourceLocations.push_back({"Resources/Base/Textures", "FileSystem", true});

    std::map<std::string, std::string> params;
    FillRenderWindowParams(params);
    // The engine's start is the GUI thread's edge into the engine: whatever it
    // raises ends the start, not the program, and the half-made engine goes
    // with the host.
    bool initialised = false;
    try
    {
        initialised = m_App->init(&params);
        if (initialised && (m_WallpaperEnabled || m_ScreensaverMode))
            m_App->createLoadingScene();
    }
    catch (const Ogre::Exception& e)
    {
        LogEngineMessage(FormatString("Exception: %s", e.getFullDescription().c_str()));
        initialised = false;
    }
    catch (const std::exception& e)
    {
        LogEngineMessage(FormatString("Exception: %s", e.what()));
        initialised = false;
    }
    if (!initialised)
    {
        LogEngineMessage("m_App->init() failed.");
        return false;
    }

    InitSoundVolumeController();
    m_SoundVolume.UpdateVolumes(false);

    m_App->selectWindow(NativeWindow(0));

    if (CSpanModeCameraControl* span = CSpanModeCameraControl::getSingletonPtr())
    {
        span->SetWideScreenLimitEnabled(m_App->usesSpanModeCamera());
        span->SetFOVy(span->GetBaseFOVy());
    }

    OnApplicationInitialized();
    if (m_ContextGate.IsHeldByCaller())
        m_ContextGate.Leave();
    startup.unlock();
    m_Running = true;

    m_RenderThread = std::thread(&ScreensaverBase::RenderThread, this);
    m_LoadThread = std::thread(&ScreensaverBase::LoadThread, this);

    m_Timers.AddTimer(1.0f, [this]() { UpdateOcclusion(); }, true);
    OnStarted();
    return true;
}

bool ScreensaverBase::IsReady()
{
    return !(m_App && m_Running && !m_App->sceneLoaded);
}

bool ScreensaverBase::CreateSharedContext()
{
    m_ContextGate.Enter();
    return true;
}

void ScreensaverBase::BindThreadContext()
{
    if (std::this_thread::get_id() == m_LoadThreadId.load() && !m_ContextGate.IsHeldByCaller())
        m_ContextGate.Enter();
}

bool ScreensaverBase::SceneLoaded() const
{
    return m_App && m_App->sceneLoaded;
}

SpeedControl* ScreensaverBase::LoadedSpeedControl() const
{
    // The load thread makes the speed control before it marks the scene
    // loaded, so the render thread reads the pointer only after that mark.
    return SceneLoaded() ? SpeedControl::getSingletonPtr() : nullptr;
}

bool ScreensaverBase::SleepWhileRunning(std::chrono::microseconds duration)
{
    return Sleep(std::chrono::steady_clock::now() + duration, std::nullopt);
}

bool ScreensaverBase::Sleep(std::chrono::steady_clock::time_point deadline, std::optional<uint64_t> wakesSeen)
{
    std::unique_lock<std::mutex> lock(m_StopMutex);
    const auto wokenSince = [&]() { return wakesSeen && m_Wakes != *wakesSeen; };
    for (;;)
    {
        const bool woken = m_StopSignal.wait_until(
            lock, deadline, [&]() { return !m_Running || m_ContextGate.IsRequestedOfCaller() || wokenSince(); });
        if (!woken || !m_Running || wokenSince())
            break;
        // Another thread waits for the engine's context that this one keeps:
        // it gets it now rather than after the sleep.
        lock.unlock();
        m_ContextGate.ServiceRequests();
        lock.lock();
    }
    return m_Running;
}

void ScreensaverBase::WakeRenderThread()
{
    {
        std::lock_guard<std::mutex> lock(m_StopMutex);
        ++m_Wakes;
    }
    m_StopSignal.notify_all();
}

void ScreensaverBase::WaitWhileRefused(uint64_t wakesSeen)
{
    // Nothing changes what is drawn until the power state or the mode
    // changes, or a timer is due; the loop does not look more often than
    // an inactive one.
    auto deadline = std::chrono::steady_clock::now() + kIdleSleep;
    if (const std::optional<int64_t> due = m_Timers.NextDeadline())
    {
        const int64_t ticks = *due - TimerQueue::Now();
        deadline = std::max(deadline, std::chrono::steady_clock::now() + std::chrono::microseconds(ticks / 10));
    }
    Sleep(deadline, wakesSeen);
}

void ScreensaverBase::RenderThread()
{
    RunWithCrashFilter([this]() {
        std::srand(static_cast<unsigned>(std::time(nullptr)));
        BindThreadContext();
        bool pace = true;
        while (m_Running)
        {
            const auto start = std::chrono::steady_clock::now();
            const uint64_t wakes = m_Wakes;
            m_ContextGate.ServiceRequests();
            m_Timers.Process();

            bool immediate = false;
            if (!m_WallpaperEnabled && !m_ScreensaverMode)
            {
                IdlePass(false);
                SleepWhileRunning(kIdleSleep);
                continue;
            }
            if (IsFrameRefused(immediate))
            {
                IdlePass(immediate);
                WaitWhileRefused(wakes);
                continue;
            }

            const float period = FramePeriod(pace);
            DrawFrame();
            m_ForceFrame = false;
            CheckFirstFadeIn();

            if (pace)
            {
                const auto elapsed =
                    std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
                const double seconds = static_cast<double>(elapsed.count()) * 1e-6;
                if (seconds >= period)
                    SleepWhileRunning(kMinimumSleep);
                else
                    SleepWhileRunning(std::chrono::microseconds(static_cast<int64_t>((period - seconds) * 1000000.0)));
            }
            else
            {
                SleepWhileRunning(kMinimumSleep);
            }
            m_App->frameRendered = true;
        }
        m_ContextGate.Drop();
    });
}

std::unique_lock<std::recursive_mutex> ScreensaverBase::LockFrame()
{
    std::unique_lock<std::recursive_mutex> frame(m_FrameMutex, std::try_to_lock);
    if (!frame.owns_lock())
    {
        // The holder may go on to wait for the context: let it go before blocking.
        m_ContextGate.Drop();
        frame.lock();
    }
    return frame;
}

void ScreensaverBase::DrawFrame()
{
    std::unique_lock<std::recursive_mutex> frame = LockFrame();
    if (SceneLoaded())
        m_SoundVolume.UpdateFades(EngineFrameTime());
    // While another thread holds the engine (the load thread for a whole load)
    // nothing is drawn.
    if (m_ContextGate.TryEnter())
    {
        RenderWindows();
        m_ContextGate.LeaveKeepingContext();
    }
}

void ScreensaverBase::IdlePass(bool immediate)
{
    m_Rendering = false;
    // The load thread makes the scene's sounds: they are not touched before it is done.
    if (!SceneLoaded())
        return;
    std::unique_lock<std::recursive_mutex> frame = LockFrame();
    if (m_SoundVolume.m_active)
    {
        m_SoundVolume.m_active = false;
        m_SoundVolume.UpdateVolumes(immediate);
    }
    m_SoundVolume.UpdateFades(EngineFrameTime());
}

void ScreensaverBase::RequestVolumeUpdate(bool immediate)
{
    m_Timers.AddTimer(
        0.0f,
        [this, immediate]() {
            std::unique_lock<std::recursive_mutex> frame = LockFrame();
            if (SceneLoaded())
                m_SoundVolume.UpdateVolumes(immediate);
        },
        false);
    WakeRenderThread();
}

bool ScreensaverBase::IsFrameRefused(bool& immediate)
{
    if (!SceneLoaded())
        return false;
    WinPowerManager* power = WinPowerManager::Instance();
    if (!power->monitorOn || power->sessionLocked)
    {
        immediate = power->sessionLocked;
        return true;
    }
    if (!m_ScreensaverMode && !power->IsRenderingAllowed())
    {
        immediate = false;
        return true;
    }
    return false;
}

float ScreensaverBase::FramePeriod(bool& pace)
{
    int rate = 30;
    SpeedControl* speed = LoadedSpeedControl();
    if (speed)
    {
        speed->Update();
        pace = m_PowerPolicy != -2;
        if (m_App->isLowFrameRate())
            rate = 30;
        else if (m_PowerPolicy == -1)
            rate = 60;
        else
            rate = speed->GetFrameRate();
    }
    return 1.0f / static_cast<float>(rate + 1);
}

void ScreensaverBase::CheckFirstFadeIn()
{
    if (m_RenderingStarted || !SceneLoaded() || std::fabs(m_App->transitionBrightness - 1.0f) >= 0.01f)
        return;
    m_RenderingStarted = true;
    OnRenderingStarted();
    if (m_StartupTimer == 0)
    {
        m_StartupTimer = m_Timers.AddTimer(
            5.0f,
            [this]() {
                m_StartupGraceOver = true;
                PowerSourceChanged();
            },
            false);
    }
}

void ScreensaverBase::RenderWindows()
{
    const bool active = m_ScreensaverMode || (m_WallpaperEnabled && (!m_Paused || m_ForceFrame));
    if (SceneLoaded() && m_SoundVolume.m_active != active)
    {
        m_SoundVolume.m_active = active;
        m_SoundVolume.UpdateVolumes(false);
    }
    SpeedControl* speed = LoadedSpeedControl();
    if (!active || (speed && m_App->canPauseWhenStopped() && speed->GetFrameRate() == 0))
    {
        m_Rendering = false;
        return;
    }
    if (SceneLoaded())
        m_App->beginFrame();

    const int selection = m_MonitorSelection;
    CSpanModeCameraControl* span = CSpanModeCameraControl::getSingletonPtr();
    for (size_t i = 0; i < m_Windows.size(); ++i)
    {
        if (selection >= 2 && i != static_cast<size_t>(selection - 2))
            continue;
        if (!m_App->selectWindow(NativeWindow(i)))
            continue;
        const bool first = i == 0 || selection >= 2;
        SetCameraForWindow(i, first);
        try
        {
            m_App->renderFrame(first);
        }
        catch (const Ogre::Exception& e)
        {
            LogEngineMessage("Unhandled exception:");
            LogEngineMessage(FormatString("%s", e.getFullDescription().c_str()));
        }
        catch (...)
        {
        }
        if (span && span->GetCamera())
            span->GetCamera()->setCustomProjectionMatrix(false);
    }
    m_Rendering = true;
}

void ScreensaverBase::SetCameraForWindow(size_t index, bool first)
{
    CSpanModeCameraControl* span = CSpanModeCameraControl::getSingletonPtr();
    if (!span)
        return;
    if (first)
        span->SetCurrentDisplay(-1);
    if (m_MonitorSelection == 0)
        span->SetCurrentDisplay(static_cast<int>(index));
    Ogre::Camera* camera = span->GetCamera();
    if (!camera || span->GetCurrentDisplay() != -1)
        return;
    if (m_App->usesSpanModeCamera())
    {
        const std::vector<SpanDisplayRect>& records = span->GetDisplayRects();
        const float aspect = index < records.size() ? records[index].aspect : span->GetSpanRect().aspect;
        camera->setFOVy(Ogre::Radian(CSpanModeCameraControl::LimitFOVy(span->GetBaseFOVy(), aspect)));
    }
    camera->setCustomProjectionMatrix(true, span->GetCorrectedProjectionMatrix(camera->getProjectionMatrix()));
}

void ScreensaverBase::LoadThread()
{
    // A load that fails past the engine's own exceptions ends this thread
    // alone: the scene stays on its loading screen, the program goes on.
    const bool ranToItsEnd = RunEndingOnCrash([this]() {
        std::srand(static_cast<unsigned>(std::time(nullptr)));
        if (!m_Running)
            return;
        while (!m_App->frameRendered)
        {
            if (!m_WallpaperEnabled)
                break;
            if (!SleepWhileRunning(kIdleSleep))
                return;
        }
        // The host may have stopped while the first frame was still being drawn.
        if (!m_Running)
            return;
        m_LoadThreadId = std::this_thread::get_id();
        BindThreadContext();
        LoadScene();
    });
    if (!ranToItsEnd)
        OnLoadingFailed();
    // Also after a failed load, so that the render thread gets the context back.
    if (m_ContextGate.IsHeldByCaller())
        m_ContextGate.Leave();
}

void ScreensaverBase::LoadScene()
{
    bool loaded = false;
    try
    {
        loaded = m_App->load();
    }
    catch (const Ogre::Exception& e)
    {
        // A broken scene file must not end the program: the scene stays on its
        // loading screen and the host never reports ready.
        LogEngineMessage(FormatString("Exception: %s", e.getFullDescription().c_str()));
        OnLoadingFailed();
        return;
    }
    if (!loaded)
    {
        LogEngineMessage("m_App->load() failed.");
        OnLoadingFailed();
        return;
    }
    // The settings are observed with the frame and then the engine taken, in
    // the order every thread takes them: hosts answer a change under the frame
    // lock, and the GUI thread holds the frame while it waits for the engine.
    if (m_ContextGate.IsHeldByCaller())
        m_ContextGate.Leave();
    {
        std::lock_guard<std::recursive_mutex> frame(m_FrameMutex);
        RenderContextGate::Scope engine(m_ContextGate);
        ObserveSettings();
        m_App->switchToMainScene();
    }
    // Changes of the sound settings during the load were left for the scene.
    RequestVolumeUpdate(false);
    OnApplicationInitialized();
    OnLoadingFinished();
}

void ScreensaverBase::UpdateOcclusion()
{
    m_CoveredFraction = 0.0f;
}

void ScreensaverBase::FillRenderWindowParams(std::map<std::string, std::string>& params)
{
    if (m_Settings && m_Settings->GetBool("Antialiasing", false))
        params["FSAA"] = "4";
}

void ScreensaverBase::SettingsChanged(const std::string& key)
{
    if (key == "WhenPluggedPower" || key == "WhenOnBatteryPower")
    {
        ReadPowerSettings();
        PowerSourceChanged();
    }
    else if (key == "MonitorSelection")
    {
        const int value = m_Settings->GetInt(key, 0);
        m_MonitorSelectionSetting = value;
        if (value != m_MonitorSelection)
        {
            m_MonitorSelection = value;
            UpdateWindowsNoDelay();
        }
    }
    else if (key == "OperationMode")
    {
        m_WallpaperEnabled = m_Settings->GetInt(key, 0) != 2;
        if (m_WallpaperEnabled)
            ShowActiveWindows();
        else
            HideWindows();
        OnWallpaperStateChanged();
    }
    else if (key == "RequirePassword")
    {
        m_RequirePassword = m_Settings->GetBool(key, false);
    }
    else if (key == "ShowFPS")
    {
        if (m_App)
            m_App->showFPS = m_Settings->GetBool(key, false);
    }
}

bool ScreensaverBase::CoverageMatters()
{
    if (!m_ScreensaverMode && !(m_WallpaperEnabled && !m_Paused))
        return false;
    WinPowerManager* power = WinPowerManager::Instance();
    return power->monitorOn && !power->sessionLocked && m_PowerPolicy != 2;
}

void ScreensaverBase::EnterScreensaverMode()
{
    m_ScreensaverMode = true;
    // The power manager may refuse frames in wallpaper mode only.
    WakeRenderThread();
    m_ScreensaverModeStart = ClockNow();
    m_SoundVolume.m_screensaverMode = true;
    RequestVolumeUpdate(false);
    HideMouseCursor();
    if (SceneLoaded())
    {
        EnterScreensaverModeImpl();
        ShowActiveWindows();
        ClearWindows(false);
        OnScreensaverModeEntered();
    }
}

void ScreensaverBase::EnterWallpaperMode()
{
    m_ScreensaverMode = false;
    m_SoundVolume.m_screensaverMode = false;
    RequestVolumeUpdate(false);
    if (m_WallpaperEnabled)
        ShowActiveWindows();
    else
        HideWindows();
    EnterWallpaperModeImpl();
    ShowMouseCursor();
    OnWallpaperModeEntered();
    std::lock_guard<std::recursive_mutex> frame(m_FrameMutex);
    m_ForceFrame = true;
}

void ScreensaverBase::ExitScreensaverMode()
{
    LogEngineMessage("Exiting screensaver mode.");
    if (ScreensaverOnlyProcess)
        QuitApplication();
    else
        EnterWallpaperMode();
}

int64_t ScreensaverBase::ClockNow() const
{
    return TimerQueue::Now();
}

void ScreensaverBase::ReadPowerSettings()
{
    if (!m_Settings)
        return;
    m_PluggedPolicy = m_Settings->GetInt("WhenPluggedPower", 1) - 1;
    m_BatteryPolicy = m_Settings->GetInt("WhenOnBatteryPower", 2) - 1;
    // Every evaluation reports the reduction; it is written here, on the GUI
    // thread, rather than by the evaluations that run on the render thread.
    m_Settings->SetBool("ReducePowerConsumption", true);
}

void ScreensaverBase::PowerSourceChanged()
{
    const int plugged = m_PluggedPolicy;
    const int battery = m_BatteryPolicy;
    WinPowerManager* power = WinPowerManager::Instance();
    int policy = plugged;
    if (power->onBattery)
    {
        policy = battery;
        if (battery != -2 && battery != -1 && power->lowBattery)
            policy = 2;
    }
    if (!m_StartupGraceOver && policy == 2)
    {
        policy = 1;
        // One re-check waits at a time: evaluations come every second (the
        // occlusion test), and each would start a chain of its own.
        if (!m_PolicyRecheckPending.exchange(true))
        {
            m_Timers.AddTimer(
                5.0f,
                [this]() {
                    m_PolicyRecheckPending = false;
                    PowerSourceChanged();
                },
                false);
        }
    }
    m_PowerPolicy = policy;
    // Runs on the GUI thread too (power and settings notices), while the
    // load thread may still be making the speed control.
    if (SpeedControl* speed = LoadedSpeedControl())
    {
        if (m_ScreensaverMode && !power->lowBattery)
        {
            speed->PowerLimitEnabled = 0;
        }
        else
        {
            speed->PowerLimitEnabled = 1;
            speed->PowerLevel = policy;
        }
    }
    // Hosts answer under the frame lock. On the render thread, which keeps the
    // engine's context between frames, the lock is taken so that the context
    // goes first: the GUI thread may hold the frame while it waits for it.
    std::unique_lock<std::recursive_mutex> frame = LockFrame();
    OnPowerPolicyChanged();
}

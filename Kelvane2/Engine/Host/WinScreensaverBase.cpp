#include "WinScreensaverBase.h"

#include "CDisplayWindowList.h"
#include "ScopeTracer.h"
#include "WinPowerManager.h"

#include <CursorVisibility.h>
#include <EngineLog.h>
#include <MonitorList.h>
#include <NativeWindowOps.h>
#include <OcclusionWalk.h>
#include <RawKeyReader.h>
#include <ScreenSaverState.h>
#include <SessionLock.h>
#include <SpeedControl.h>
#include <UnionArea.h>
#include <WallpaperParent.h>
#include <util.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <unistd.h>

namespace
{
// Keys queued by the keyboard hook while nobody pumps them are dropped beyond this.
const size_t kMaxHookEvents = 256;

std::mutex s_LockListenerMutex;
// The host that the session-lock callback reaches; cleared when it goes away.
WinScreensaverBase* s_LockListener = nullptr;

DesktopRect ToDesktopRect(const DisplayRect& rect)
{
    return DesktopRect{rect.x, rect.y, rect.width, rect.height};
}
}

WinScreensaverBase::WinScreensaverBase(SettingsProvider* settings)
    : ScreensaverBase(settings)
{
    FindWallpaperParent();
    m_CursorHidden = CursorVisibility::Process().IsHidden();
    m_KeyboardHook.reset(new RawKeyReader(*this));
    if (!m_KeyboardHook->Start())
        m_KeyboardHook.reset();
}

WinScreensaverBase::~WinScreensaverBase()
{
    {
        std::lock_guard<std::mutex> lock(s_LockListenerMutex);
        if (s_LockListener == this)
            s_LockListener = nullptr;
    }
    m_KeyboardHook.reset();
    // No frame may be drawn into windows that are leaving their display windows.
    StopThreads();
    // The display windows and the desktop belong to the running scene: a
    // host without windows of its own (one that never ran) touches neither.
    if (m_Windows.empty())
        return;
    CDisplayWindowList* list = CDisplayWindowList::Instance();
    for (const DisplayWindowSlot& slot : m_Windows)
    {
        if (slot.sysWindow)
            list->Release(slot.sysWindow);
    }
    WallpaperParent::Process().Refresh();
}

void WinScreensaverBase::FindWallpaperParent()
{
    WallpaperParent::Process().Find();
    CDisplayWindowList::Instance();
    static std::once_flag s_SessionHandlers;
    std::call_once(s_SessionHandlers, []() {
        WinPowerManager* power = WinPowerManager::Instance();
        // The lock screen may take the desktop's windows with it: the parent
        // is looked for again, and lost containers are made again, on unlock.
        power->onDesktopLock = []() { WallpaperParent::Process().Forget(); };
        power->onDesktopUnlock = []() {
            FindWallpaperParent();
            for (CDisplayWindowEntry& entry : CDisplayWindowList::Instance()->entries)
                entry.wallpaperWindow->EnsureContainer();
            WallpaperParent::Process().Refresh();
        };
        power->onDesktopDisplayChange = []() { WallpaperParent::Process().UpdateSize(); };
        // The power manager's thread runs until its own exit handler, which
        // comes after the desktop objects above have gone (they were made
        // later): it lets go of them first, once a call in progress returned.
        std::atexit([]() {
            WinPowerManager* power = WinPowerManager::Instance();
            power->onDesktopLock = nullptr;
            power->onDesktopUnlock = nullptr;
            power->onDesktopDisplayChange = nullptr;
        });
    });
}

void WinScreensaverBase::CreateWindowForDisplay(size_t index)
{
    ScreensaverBase::CreateWindowForDisplay(index);
    PositionWindowOnScreen(index);
    AttachToDisplayWindow(index);
}

void WinScreensaverBase::DestroyWindowForDisplay(size_t index)
{
    if (index < m_Windows.size() && m_Windows[index].sysWindow)
        CDisplayWindowList::Instance()->Release(m_Windows[index].sysWindow);
    ScreensaverBase::DestroyWindowForDisplay(index);
}

void WinScreensaverBase::AttachToDisplayWindow(size_t index)
{
    if (index >= m_Windows.size())
        return;
    CDisplayWindowList* list = CDisplayWindowList::Instance();
    list->Attach(index, m_Windows[index].sysWindow);
    if (list->m_ScreensaverMode != m_ScreensaverMode)
        list->SetScreensaverMode(m_ScreensaverMode);
}

void WinScreensaverBase::PositionWindowOnScreen(size_t index)
{
    if (index >= m_Windows.size() || !m_Windows[index].sdlWindow || index >= m_Displays.size())
        return;
    ScopeTracer tracer(FormatString("PositionWindowOnScreen %lu", static_cast<unsigned long>(index)));
    const DisplayRect& display = m_Displays[index].rect;
    DisplayRect rect = display;
    if (!m_ScreensaverMode)
    {
        // Wallpaper display windows are placed in the wallpaper parent, which
        // starts where the virtual screen starts.
        int minX = 0;
        int minY = 0;
        for (const DisplayInfo& other : m_Displays)
        {
            minX = std::min(minX, other.rect.x);
            minY = std::min(minY, other.rect.y);
        }
        tracer.Log(FormatString("Calculated parent position: (%i, %i)", minX, minY));
        rect.x -= minX;
        rect.y -= minY;
    }
    CDisplayWindowList* list = CDisplayWindowList::Instance();
    list->Resize(index + 1);
    list->entries[index].wallpaperWindow->SetRect(rect);
    list->entries[index].screensaverWindow->SetRect(display);
    tracer.Log(FormatString("Window: (%i, %i) %ix%i [display - (%i, %i) %ix%i]", rect.x, rect.y, rect.width,
                            rect.height, display.x, display.y, display.width, display.height));
}

void WinScreensaverBase::ShowActiveWindows()
{
    // The display windows first: without a window manager SDL gives a window
    // it shows the focus, which fails (and ends the program) unless the
    // window's ancestors are mapped.
    CDisplayWindowList* list = CDisplayWindowList::Instance();
    for (size_t j = 0; j < m_Windows.size(); ++j)
        list->SetActive(j, IsWindowSelected(j));
    ScreensaverBase::ShowActiveWindows();
    HideDisplayWindowsOfLostDisplays();
}

void WinScreensaverBase::HideWindows()
{
    ScreensaverBase::HideWindows();
    CDisplayWindowList* list = CDisplayWindowList::Instance();
    for (size_t j = 0; j < m_Windows.size(); ++j)
        list->SetActive(j, false);
    HideDisplayWindowsOfLostDisplays();
}

void WinScreensaverBase::HideDisplayWindowsOfLostDisplays()
{
    CDisplayWindowList* list = CDisplayWindowList::Instance();
    // The display windows of displays that are gone would stay on screen.
    for (size_t j = m_Windows.size(); j < list->entries.size(); ++j)
    {
        if (list->entries[j].active)
            list->SetActive(j, false);
    }
    WallpaperParent::Process().Refresh();
}

bool WinScreensaverBase::GetPreviewWindowSize(int& width, int& height)
{
    width = 0;
    height = 0;
    return false;
}

void WinScreensaverBase::ShowMouseCursor()
{
    if (m_CursorHidden)
    {
        CursorVisibility::Process().Show();
        m_CursorHidden = false;
    }
}

void WinScreensaverBase::HideMouseCursor()
{
    if (!m_CursorHidden)
    {
        CursorVisibility::Process().Hide();
        m_CursorHidden = true;
    }
}

bool WinScreensaverBase::EnterWallpaperModeImpl()
{
    LogEngineMessage("Entering wallpaper mode.");
    for (size_t i = 0; i < m_Windows.size(); ++i)
        AttachToDisplayWindow(i);
    CDisplayWindowList::Instance()->SetScreensaverMode(false);
    ScreenSaverState().SetRunning(false);
    return true;
}

bool WinScreensaverBase::EnterScreensaverModeImpl()
{
    LogEngineMessage("Entering screensaver mode.");
    for (size_t i = 0; i < m_Windows.size(); ++i)
        AttachToDisplayWindow(i);
    CDisplayWindowList::Instance()->SetScreensaverMode(true);
    ScreenSaverState().SetRunning(true);
    m_WorkstationLocked = WinPowerManager::Instance()->sessionLocked.load();
    ListenForSessionLock();
    return true;
}

void WinScreensaverBase::ListenForSessionLock()
{
    {
        std::lock_guard<std::mutex> lock(s_LockListenerMutex);
        s_LockListener = this;
    }
    // The callback stays installed after this host is gone (until the next
    // host replaces it): it reaches the host registered above, if any.
    WinPowerManager::Instance()->onSessionLock = &SessionLocked;
}

void WinScreensaverBase::SessionLocked()
{
    std::lock_guard<std::mutex> lock(s_LockListenerMutex);
    if (s_LockListener)
        s_LockListener->m_WorkstationLocked = true;
}

void WinScreensaverBase::ExitScreensaverMode()
{
    if (m_RequirePassword)
    {
        if (m_WorkstationLocked)
        {
            // The session is (or was) locked already.
            m_WorkstationLocked = false;
        }
        else
        {
            std::string reason;
            if (SessionLock::Lock(&reason))
            {
                // Lets the lock screen come up before the scene leaves the screen.
                std::this_thread::sleep_for(std::chrono::seconds(1));
            }
            else
            {
                // Staying would trap the user behind a full-screen window that
                // nothing can end: leave the mode without the lock.
                LogEngineMessage(FormatString("Could not lock the session: %s", reason.c_str()));
            }
        }
    }
    ScreensaverBase::ExitScreensaverMode();
}

std::vector<DisplayInfo> WinScreensaverBase::GetDisplays()
{
    ScopeTracer tracer("WinScreensaverBase::GetDisplays");
    std::vector<DisplayInfo> displays;
    for (const DesktopMonitor& monitor : MonitorList().Query())
    {
        DisplayInfo display;
        display.name = Utf8ToWide(monitor.name);
        display.rect = DisplayRect{monitor.rect.x, monitor.rect.y, monitor.rect.width, monitor.rect.height};
        display.dpi = monitor.dpi;
        display.systemHandle = monitor.handle;
        displays.push_back(display);
    }
    LogDisplays(tracer, displays);
    return displays;
}

void WinScreensaverBase::UpdateOcclusion()
{
    if (m_ProcessId == 0)
        m_ProcessId = static_cast<uint32_t>(getpid());
    // The window walk costs X round trips: nothing is walked while it could not matter.
    if (!CoverageMatters())
    {
        PowerSourceChanged();
        return;
    }
    m_CoveredFraction = 0.0f;

    std::vector<DesktopRect> displays;
    {
        // The layout is rebuilt under the frame mutex after a display change.
        std::unique_lock<std::recursive_mutex> frame = LockFrame();
        if (m_Layout)
        {
            for (const DisplayRect& rect : m_Layout->GetRects(m_MonitorSelection))
                displays.push_back(ToDesktopRect(rect));
        }
    }
    std::vector<DesktopRect> covered;
    for (const DesktopRect& window : OcclusionWalk().CoveringWindows(static_cast<pid_t>(m_ProcessId)))
    {
        for (const DesktopRect& display : displays)
        {
            const DesktopRect part = IntersectRects(window, display);
            if (!part.IsEmpty())
                covered.push_back(part);
        }
    }
    m_CoveredFraction = UnionArea(covered) / std::max(UnionArea(displays), 1.0f);
    if (SpeedControl* speed = LoadedSpeedControl())
        speed->Coverage = m_CoveredFraction.load();
    PowerSourceChanged();
}

void WinScreensaverBase::OnRawKey(const RawKeyEvent& event)
{
    if (!m_ScreensaverMode)
        return;
    std::lock_guard<std::mutex> lock(m_HookMutex);
    if (m_HookEvents.size() >= kMaxHookEvents)
        m_HookEvents.pop_front();
    m_HookEvents.push_back(event);
}

void WinScreensaverBase::PumpKeyboardHook()
{
    std::deque<RawKeyEvent> events;
    {
        std::lock_guard<std::mutex> lock(m_HookMutex);
        events.swap(m_HookEvents);
    }
    for (const RawKeyEvent& event : events)
    {
        if (!m_ScreensaverMode)
            continue;
        if (event.pressed)
            OnKeyDown(event.keyCode);
        else
            OnKeyUp(event.keyCode);
    }
}

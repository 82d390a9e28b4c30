#pragma once

#include "CLogListener.h"
#include "DisplayInfo.h"
#include "DisplayLayout.h"
#include "DisplayWindowSlot.h"
#include "RenderContextGate.h"
#include "TimerQueue.h"
#include "WindowDescription.h"

#include <SettingsObserver.h>
#include <SoundVolumeController.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

class BaseApplication;
class CSpanModeCameraControl;
class ScopeTracer;
class SpeedControl;

// Hosts one scene application on the desktop: the settings it follows, one
// window per display, a render thread that draws every selected display at a
// paced frame rate, a load thread that loads the scene while the loading
// screen shows, a timer list, the sound-volume controller and the listener
// that routes the engine's log into the program's log.
//
// The product's host class fills the hooks: it creates the application in
// CreateApplication and emits its signals from the On... hooks.
class ScreensaverBase : public SettingsObserver
{
public:
    explicit ScreensaverBase(SettingsProvider* settings);
    ~ScreensaverBase() override;

    ScreensaverBase(const ScreensaverBase&) = delete;
    ScreensaverBase& operator=(const ScreensaverBase&) = delete;

    void SettingsChanged(const std::string& key) override;

    // Hook map, by the thread that calls each hook (the protected hooks follow below).
    // --- GUI thread ---
    // The controller, once: creates the application, the windows and the threads; false after logging why.
    virtual bool Run();
    // Any thread: false only while the scene is still loading.
    virtual bool IsReady();
    // One record per shown display window, in display order, with a still of
    // its current frame (taken under the frame mutex). The base host has no
    // display windows to put anything over and reports none.
    virtual void GetWindowDescriptions(std::vector<WindowDescription>& descriptions) {}
    // Input in screen-saver mode: back to the desktop, or the end of the
    // program (QuitApplication) when it runs only as a screen saver.
    virtual void ExitScreensaverMode();

    // Ends the render and load threads, which call the hooks of the derived
    // host: its owner calls it before deleting the host, since the derived
    // parts go before this class's destructor runs (which calls it as well).
    void StopThreads();

    void EnterScreensaverMode();
    void EnterWallpaperMode();
    void PowerSourceChanged();

    bool CreateWindows();
    // Paints the windows black: every one when all is set, else those not selected.
    void ClearWindows(bool all);
    // Re-reads the displays and rebuilds the windows when they changed.
    void UpdateWindowsNoDelay();
    void ReadMonitorSelection();
    bool DisplayListChanged(const std::vector<DisplayInfo>& newList);

    TimerQueue m_Timers;
    BaseApplication* m_App = nullptr;
    CLogListener m_LogListener;
    // 0 all displays as one span, 1 all displays each whole, k >= 2 only display k - 2.
    std::atomic<int> m_MonitorSelection{0};
    std::vector<DisplayInfo> m_Displays;
    std::vector<DisplayWindowSlot> m_Windows;
    std::unique_ptr<DisplayLayout> m_Layout;
    // The span camera (a process-wide singleton) that this host made with its
    // windows; a host that made none, as a settings dialog's, deletes none.
    std::unique_ptr<CSpanModeCameraControl> m_SpanCamera;
    std::atomic<bool> m_Running{false};
    std::atomic<bool> m_RenderingStarted{false};
    std::thread m_RenderThread;
    std::recursive_mutex m_FrameMutex;
    std::atomic<bool> m_ScreensaverMode{false};
    std::atomic<bool> m_RequirePassword{false};
    // System clock in 100-ns ticks when screen-saver mode was entered.
    std::atomic<int64_t> m_ScreensaverModeStart{0};
    std::atomic<bool> m_WallpaperEnabled{true};
    std::atomic<bool> m_Paused{false};
    // Asks for one frame even while paused.
    std::atomic<bool> m_ForceFrame{false};
    std::atomic<bool> m_StartupGraceOver{false};
    std::atomic<uint64_t> m_StartupTimer{0};
    // A power-policy re-check is waiting for the start-up grace to end.
    std::atomic<bool> m_PolicyRecheckPending{false};
    // -2 unpaced, -1 60 frames a second, else the speed control decides.
    std::atomic<int> m_PowerPolicy{0};
    // The power-policy levels that "WhenPluggedPower" and "WhenOnBatteryPower"
    // ask for, and "MonitorSelection" as stored: read on the GUI thread, used
    // by the render and power threads without touching the settings provider.
    std::atomic<int> m_PluggedPolicy{0};
    std::atomic<int> m_BatteryPolicy{1};
    std::atomic<int> m_MonitorSelectionSetting{0};
    std::atomic<float> m_CoveredFraction{0.0f};
    // Whether the render loop draws; scene worker threads idle while it does not.
    std::atomic<bool> m_Rendering{false};
    SoundVolumeController m_SoundVolume;
    std::atomic<bool> m_LeftButtonDown{false};
    std::atomic<bool> m_RightButtonDown{false};
    std::thread m_LoadThread;
    bool m_SkipBaseMaterials = false;

protected:
    // --- GUI thread, Run, in this order ---
    // First: the product's host class makes m_App; false ends Run.
    virtual bool CreateApplication() = 0;
    // Takes the engine's GL context for the set-up (see RenderContextGate); false ends Run.
    virtual bool CreateSharedContext();
    // Run, and the render and load threads as they start: binds the engine's GL context to the thread.
    virtual void BindThreadContext();
    // The render windows' creation parameters; the base asks for FSAA 4 with "Antialiasing".
    virtual void FillRenderWindowParams(std::map<std::string, std::string>& params);
    // After init: the scene's sound channels for m_SoundVolume (base nothing).
    virtual void InitSoundVolumeController() {}
    // Run before the threads start, and the load thread after the scene loaded.
    virtual void OnApplicationInitialized() = 0;
    // Last, with the threads running.
    virtual void OnStarted() = 0;

    // --- GUI thread, as displays and settings change ---
    // The displays to cover, from the video system.
    virtual std::vector<DisplayInfo> GetDisplays();
    // A hidden borderless window for display index.
    virtual void CreateWindowForDisplay(size_t index);
    // Gives the application a render window in display index's window, once.
    virtual void AddRenderWindowForDisplay(size_t index);
    // Takes the render window from the application and destroys display index's window.
    virtual void DestroyWindowForDisplay(size_t index);
    // Shows the windows the selection and mode choose, hides the others.
    virtual void ShowActiveWindows();
    // Whether window index shows the scene for the current selection and mode.
    bool IsWindowSelected(size_t index) const;
    // Hides every window ("OperationMode" without wallpaper).
    virtual void HideWindows();
    // After the layout: places display index's window on screen (base nothing).
    virtual void PositionWindowOnScreen(size_t index) {}
    // The preview window's size when there is one (base false).
    virtual bool GetPreviewWindowSize(int& width, int& height) { return false; }
    // "OperationMode" changed, after the windows were shown or hidden (base nothing).
    virtual void OnWallpaperStateChanged() {}

    // --- The thread that switches the mode (GUI thread) ---
    // Wallpaper mode: the windows go into the desktop.
    virtual bool EnterWallpaperModeImpl() = 0;
    // Screen-saver mode, once the scene is loaded: the windows go over everything.
    virtual bool EnterScreensaverModeImpl() = 0;
    // Entering wallpaper mode (base nothing).
    virtual void ShowMouseCursor() {}
    // Entering screen-saver mode (base nothing).
    virtual void HideMouseCursor() {}
    // After EnterWallpaperModeImpl (base nothing).
    virtual void OnWallpaperModeEntered() {}
    // After EnterScreensaverModeImpl (base nothing).
    virtual void OnScreensaverModeEntered() {}
    // ExitScreensaverMode in a screen-saver-only process: ends the program (base nothing).
    virtual void QuitApplication() {}

    // --- Load thread ---
    // After the scene loaded, before it is shown: the application's own settings keys (base nothing).
    virtual void ObserveSettings() {}
    // After the switch to the main scene (base nothing).
    virtual void OnLoadingFinished() {}
    // When the load ended without a scene (an exception or a false answer of
    // the application's load); the loading screen stays (base nothing).
    virtual void OnLoadingFailed() {}

    // --- Render thread ---
    // Once, when the loaded scene first shows at full brightness (base nothing).
    virtual void OnRenderingStarted() {}
    // Once a second (a timer): the covered part of the displays; the base has none covered.
    virtual void UpdateOcclusion();
    // Render or GUI thread, after the power policy was worked out anew, with
    // the frame locked (base nothing).
    virtual void OnPowerPolicyChanged() {}
    // Any thread: the system clock in 100-ns ticks that screen-saver mode is timed by.
    virtual int64_t ClockNow() const;

    void RenderThread();
    void LoadThread();
    void RenderWindows();
    // One frame under the frame mutex (render thread).
    void DrawFrame();
    // Takes the frame mutex from the render thread: a thread holding it may
    // wait for the GL context this thread keeps, so the context is let go
    // first when the mutex is taken.
    std::unique_lock<std::recursive_mutex> LockFrame();
    // Whether the part of the displays that other windows cover can change
    // what is drawn: false while nothing is shown whatever the coverage
    // (inactive or paused host, monitor off, session locked, level 2).
    bool CoverageMatters();
    // Logs every display as "Display %i: (%i, %i) %ix%i %.0f dpi - %s".
    static void LogDisplays(ScopeTracer& tracer, const std::vector<DisplayInfo>& displays);

    RenderContextGate m_ContextGate;

    // The scene's speed control once the scene is loaded, else null: the load
    // thread makes it while the other threads already run.
    SpeedControl* LoadedSpeedControl() const;

private:
    // One pass of the render loop that takes the frame path.
    void RenderPass(bool& pace);
    // A pass that draws nothing (host inactive or frame refused).
    void IdlePass(bool immediate);
    // Any thread: the render thread re-reads the sound volumes between two
    // frames (a host timer), once the scene is loaded: the load thread makes
    // the scene's sounds and the frame plays them, so the channels are only
    // ever changed there.
    void RequestVolumeUpdate(bool immediate);
    // The power manager's verdict on drawing this frame; immediate says the
    // volume change must not fade.
    bool IsFrameRefused(bool& immediate);
    float FramePeriod(bool& pace);
    void CheckFirstFadeIn();
    void LoadScene();
    // Creates the missing windows, lays the displays out and gives every
    // placed display its render window (and its place on screen).
    void LayOutWindows(bool position);
    void SetCameraForWindow(size_t index, bool first);
    void ResetSpanCamera();
    bool SceneLoaded() const;
    // Takes the power settings over into their atomic copies (GUI thread).
    void ReadPowerSettings();
    // The display window's native handle, 0 when there is none.
    unsigned long NativeWindow(size_t index) const;
    // Sleeps for the duration or until the host stops, answering requests for
    // the engine's context meanwhile; answers whether the host still runs.
    bool SleepWhileRunning(std::chrono::microseconds duration);
    // Sleeps until the deadline or until the host stops, answering requests
    // for the engine's context meanwhile; with wakesSeen it also ends once
    // WakeRenderThread was called after that count. Answers whether the host
    // still runs.
    bool Sleep(std::chrono::steady_clock::time_point deadline, std::optional<uint64_t> wakesSeen);
    // Ends a waiting render loop's sleep so that it looks at its state again.
    void WakeRenderThread();
    // The wait of a pass whose frame the power manager refused.
    void WaitWhileRefused(uint64_t wakesSeen);

    std::atomic<std::thread::id> m_LoadThreadId{};
    std::mutex m_StopMutex;
    std::condition_variable m_StopSignal;
    // Counts WakeRenderThread calls; written under m_StopMutex.
    std::atomic<uint64_t> m_Wakes{0};
};

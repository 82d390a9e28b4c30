#pragma once

#include "ScreensaverBase.h"

#include <RawKeyListener.h>

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>

class RawKeyReader;

// The desktop part of the scene host: each display's SDL window moves between
// the wallpaper display window (inside the desktop's wallpaper parent, below
// everything) and the top-most screen-saver display window; screen-saver mode
// hides the cursor, ends on input after its grace (locking the session first
// when asked), and the part of the displays that other programs' windows
// cover is measured every second.
//
// Keys reach the host from two sides: the application's SDL event pump calls
// OnKeyDown with SDL key codes, and the keyboard hook (raw key events of the
// whole screen, read on a thread of their own) queues the keys pressed in
// screen-saver mode, which the GUI thread's input pump hands on through
// PumpKeyboardHook.
class WinScreensaverBase : public ScreensaverBase, public RawKeyListener
{
public:
    explicit WinScreensaverBase(SettingsProvider* settings);
    ~WinScreensaverBase() override;

    // Finds the window that wallpaper display windows live in (once, and again
    // after the power manager forgot it at a session lock).
    static void FindWallpaperParent();
    // DirectInput scan code of an SDL key code; 0 for keys the table lacks.
    static uint32_t TranslateKeyCode(uint32_t keyCode);

    // Puts window index's native window into the display window of the current mode.
    void AttachToDisplayWindow(size_t index);
    // A key pressed (SDL key code, no repeats), GUI thread.
    void OnKeyDown(uint32_t keyCode);
    void OnMouseMotion(int x, int y, int dx, int dy);
    // Handles the keys the keyboard hook queued (GUI thread).
    void PumpKeyboardHook();
    // Whether input may end screen-saver mode: at least 3 s have passed since
    // the mode was entered.
    bool InputGraceOver() const;
    void GetWindowDescriptions(std::vector<WindowDescription>& descriptions) override;
    void ExitScreensaverMode() override;

    // This process's id, taken on the first UpdateOcclusion.
    uint32_t m_ProcessId = 0;
    std::atomic<bool> m_CursorHidden{false};
    // The session was locked when screen-saver mode began or got locked during it.
    std::atomic<bool> m_WorkstationLocked{false};

protected:
    void UpdateOcclusion() override;
    std::vector<DisplayInfo> GetDisplays() override;
    void CreateWindowForDisplay(size_t index) override;
    void DestroyWindowForDisplay(size_t index) override;
    void ShowActiveWindows() override;
    void HideWindows() override;
    void PositionWindowOnScreen(size_t index) override;
    bool GetPreviewWindowSize(int& width, int& height) override;
    void ShowMouseCursor() override;
    void HideMouseCursor() override;
    bool EnterWallpaperModeImpl() override;
    bool EnterScreensaverModeImpl() override;
    void OnStarted() override {}

private:
    // The keyboard hook: queues the keys of screen-saver mode (reader thread).
    void OnRawKey(const RawKeyEvent& event) override;
    void OnKeyUp(uint32_t keyCode);
    // Hides the display windows of displays that are gone, then lets the
    // desktop repaint.
    void HideDisplayWindowsOfLostDisplays();
    // Makes this host the one the power manager's session-lock callback reaches.
    void ListenForSessionLock();
    // The power manager's session-lock callback: reaches the listening host,
    // if it still exists.
    static void SessionLocked();

    static const uint32_t kSpaceScanCode = 57;

    std::unique_ptr<RawKeyReader> m_KeyboardHook;
    std::mutex m_HookMutex;
    std::deque<RawKeyEvent> m_HookEvents;
};

#pragma once

#include <string>

struct _XDisplay;

// A notification area on an X display, as far as a program can tell: it holds
// the tray selection of the display's first screen and announces itself to the
// root window, as a desktop's tray manager does. It docks nothing. Use it on a
// private X server: every program on a shared one would see the tray.
class FakeSystemTray
{
public:
    // display: ":N".
    explicit FakeSystemTray(const std::string& display);
    // The selection goes with the tray's window.
    ~FakeSystemTray();
    FakeSystemTray(const FakeSystemTray&) = delete;
    FakeSystemTray& operator=(const FakeSystemTray&) = delete;

    // Whether the tray holds the selection.
    bool IsRunning() const { return m_Window != 0; }

private:
    _XDisplay* m_Display = nullptr;
    unsigned long m_Window = 0;
};

#include "HostTestSupport.h"

#include <X11/Xlib.h>

#include <vector>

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

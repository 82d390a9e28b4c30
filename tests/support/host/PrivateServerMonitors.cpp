#include "PrivateServerMonitors.h"

#include <TestRerun.h>

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <cstdlib>

bool SetPrivateServerMonitors(const std::string& displayName, const std::vector<DisplayRect>& rects)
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
    ASSERT_TRUE(SetPrivateServerMonitors(server.Name(), monitors));

    const TestRerun::Result child = TestRerun::RunCurrentTestAlone(
        {"DISPLAY=" + server.Name(), std::string(kPrivateServerVariable) + "=" + server.Name()});
    EXPECT_TRUE(child.passed) << "On " << server.Name() << ":\n" << child.output;
}

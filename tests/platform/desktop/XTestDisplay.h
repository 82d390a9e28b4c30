#pragma once

#include <PrivateXServer.h>

// gtest before Xlib, whose macros (None, Bool) clash with gtest's names.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <string>
#include <vector>

// A private server with a connection of the test's own, the side that plays
// the desktop's other programs and checks what the layer did.
class XTestDisplay : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_Server.Start()) << "Xvfb did not start";
        m_Display = XOpenDisplay(m_Server.Name().c_str());
        ASSERT_NE(m_Display, nullptr);
        m_Root = DefaultRootWindow(m_Display);
    }
    void TearDown() override
    {
        if (m_Display)
            XCloseDisplay(m_Display);
    }

    const std::string& ServerName() const { return m_Server.Name(); }

    // Replaces the server's monitor layout by two of 1280x720 side by side:
    // "LEFT" on the server's output, "RIGHT" without output.
    void MakeTwoMonitors()
    {
        XRRScreenResources* resources = XRRGetScreenResourcesCurrent(m_Display, m_Root);
        ASSERT_NE(resources, nullptr);
        ASSERT_GT(resources->noutput, 0);
        for (int i = 0; i < 2; ++i)
        {
            XRRMonitorInfo* monitor = XRRAllocateMonitor(m_Display, i == 0 ? 1 : 0);
            monitor->name = XInternAtom(m_Display, i == 0 ? "LEFT" : "RIGHT", False);
            monitor->x = i * 1280;
            monitor->width = 1280;
            monitor->height = 720;
            monitor->mwidth = 338;
            monitor->mheight = 190;
            if (i == 0)
                monitor->outputs[0] = resources->outputs[0];
            XRRSetMonitor(m_Display, m_Root, monitor);
            XRRFreeMonitors(monitor);
        }
        XRRFreeScreenResources(resources);
        XSync(m_Display, False);
    }

    // A mapped top-level window of this connection with the given _NET_WM_PID
    // (none when pid is 0).
    Window MapWindow(int x, int y, int width, int height, long pid, bool map = true)
    {
        const Window window = XCreateSimpleWindow(m_Display, m_Root, x, y, static_cast<unsigned>(width),
                                                  static_cast<unsigned>(height), 0, 0, 0);
        if (pid)
            SetCardinals(window, "_NET_WM_PID", {pid});
        if (map)
            XMapWindow(m_Display, window);
        XSync(m_Display, False);
        return window;
    }

    void SetCardinals(Window window, const char* property, const std::vector<long>& values)
    {
        XChangeProperty(m_Display, window, XInternAtom(m_Display, property, False), XA_CARDINAL, 32,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(values.data()),
                        static_cast<int>(values.size()));
        XSync(m_Display, False);
    }

    void SetAtoms(Window window, const char* property, const std::vector<const char*>& names)
    {
        std::vector<Atom> atoms;
        for (const char* name : names)
            atoms.push_back(XInternAtom(m_Display, name, False));
        XChangeProperty(m_Display, window, XInternAtom(m_Display, property, False), XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(atoms.data()), static_cast<int>(atoms.size()));
        XSync(m_Display, False);
    }

    // Children of a window from the bottom to the top.
    std::vector<Window> Children(Window window)
    {
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        std::vector<Window> result;
        if (XQueryTree(m_Display, window, &root, &parent, &children, &count) && children)
        {
            result.assign(children, children + count);
            XFree(children);
        }
        return result;
    }

    PrivateXServer m_Server{"2560x720x24"};
    Display* m_Display = nullptr;
    Window m_Root = 0;
};

#pragma once

#include "DesktopTypes.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

// Windows of another program: a child process that makes top-level windows
// with its own _NET_WM_PID and keeps them until the object is destroyed.
class ForeignWindows
{
public:
    struct Plan
    {
        DesktopRect rect;
        bool mapped = true;
        bool overrideRedirect = false;
    };

    ForeignWindows(const std::string& displayName, const std::vector<Plan>& plans)
    {
        int ids[2];
        int hold[2];
        if (pipe2(ids, O_CLOEXEC) != 0 || pipe2(hold, O_CLOEXEC) != 0)
            return;
        m_Pid = fork();
        if (m_Pid == 0)
        {
            close(ids[0]);
            close(hold[1]);
            RunChild(displayName, plans, ids[1], hold[0]);
        }
        close(ids[1]);
        close(hold[0]);
        m_Hold = hold[1];
        Window window = 0;
        size_t got = 0;
        while (got < plans.size() && read(ids[0], &window, sizeof(window)) == static_cast<ssize_t>(sizeof(window)))
        {
            m_Windows.push_back(window);
            ++got;
        }
        close(ids[0]);
    }

    ~ForeignWindows()
    {
        if (m_Hold >= 0)
            close(m_Hold);
        if (m_Pid > 0)
        {
            int status = 0;
            waitpid(m_Pid, &status, 0);
        }
    }

    ForeignWindows(const ForeignWindows&) = delete;
    ForeignWindows& operator=(const ForeignWindows&) = delete;

    // One id per plan, in order; fewer when the child failed.
    const std::vector<Window>& Windows() const { return m_Windows; }
    pid_t Pid() const { return m_Pid; }

private:
    [[noreturn]] static void RunChild(const std::string& displayName, const std::vector<Plan>& plans, int idsFd,
                                      int holdFd)
    {
        Display* display = XOpenDisplay(displayName.c_str());
        if (!display)
            _exit(1);
        const Window root = DefaultRootWindow(display);
        const long pid = static_cast<long>(getpid());
        const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
        for (const Plan& plan : plans)
        {
            XSetWindowAttributes attributes{};
            attributes.override_redirect = plan.overrideRedirect ? True : False;
            const Window window = XCreateWindow(display, root, plan.rect.x, plan.rect.y,
                                                static_cast<unsigned>(plan.rect.width),
                                                static_cast<unsigned>(plan.rect.height), 0, CopyFromParent,
                                                InputOutput, CopyFromParent, CWOverrideRedirect, &attributes);
            XChangeProperty(display, window, pidAtom, XA_CARDINAL, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(&pid), 1);
            if (plan.mapped)
                XMapWindow(display, window);
            XSync(display, False);
            if (write(idsFd, &window, sizeof(window)) != static_cast<ssize_t>(sizeof(window)))
                _exit(1);
        }
        char byte;
        while (read(holdFd, &byte, 1) > 0)
        {
        }
        XCloseDisplay(display);
        _exit(0);
    }

    pid_t m_Pid = -1;
    int m_Hold = -1;
    std::vector<Window> m_Windows;
};

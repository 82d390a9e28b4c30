#include "PrivateXServer.h"

#include <TestRerun.h>

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

PrivateXServer::~PrivateXServer()
{
    if (m_Pid > 0)
    {
        kill(m_Pid, SIGTERM);
        waitpid(m_Pid, nullptr, 0);
    }
}

bool PrivateXServer::Start(bool withRandr)
{
    int numberPipe[2];
    if (pipe(numberPipe) != 0)
        return false;
    const std::string fd = std::to_string(numberPipe[1]);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, numberPipe[0]);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const char* arguments[] = {"Xvfb",       "-displayfd", fd.c_str(), "-screen", "0",         "1280x720x24",
                               withRandr ? "+extension" : "-extension", "RANDR", "+extension", "GLX", "-nolisten",
                               "tcp",
                               // Monitors set by a client must outlive its connection.
                               "-noreset", nullptr};
    // A test may leave termination signals blocked (the program's watcher
    // does at its end); the server must still end when it is told to.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
    pid_t pid = -1;
    const int spawned =
        posix_spawnp(&pid, "Xvfb", &actions, &attributes, const_cast<char* const*>(arguments), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    close(numberPipe[1]);
    if (spawned != 0)
    {
        close(numberPipe[0]);
        return false;
    }
    m_Pid = pid;
    // The server writes its display number once it accepts connections.
    std::string number;
    char c = 0;
    while (read(numberPipe[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(numberPipe[0]);
    if (number.empty())
        return false;
    m_Name = ":" + number;
    return true;
}

bool PrivateXServer::SetMonitors(const std::string& displayName, const std::vector<DisplayRect>& rects)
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
    ASSERT_TRUE(PrivateXServer::SetMonitors(server.Name(), monitors));

    const TestRerun::Result child = TestRerun::RunCurrentTestAlone(
        {"DISPLAY=" + server.Name(), std::string(kPrivateServerVariable) + "=" + server.Name()});
    EXPECT_TRUE(child.passed) << "On " << server.Name() << ":\n" << child.output;
}

// How soon the program is in front of the user, run as a user runs it: the
// program itself in a process of its own, with its own settings, data and
// runtime folders.
//
// - Start to exit 4: the program in a folder without catalogue (it ends with
//   4 once it finds none), against a bare Qt application that starts and
//   quits (BareQtStartDriver), in interleaved pairs; alone and with the crash
//   handler beside it. Figures: the ratio of the wall times, and of the peak
//   resident sizes.
// - Main window shown: the program with the build's catalogue, from its start
//   to the moment the X server maps its main window.
//
// Run under an X server (xvfb-run) and a session bus (dbus-run-session).
#include "benchmarks/PairedRuns.h"
#include "RunningChildren.h"
#include "TestPaths.h"

#include <benchmark/benchmark.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace
{
namespace fs = std::filesystem;

struct ChildRun
{
    double seconds = 0;
    double peakMb = 0;
    int exitCode = -1;
};

// Folders of a run: settings and data kept from one run to the next (as a
// user's are), a fresh runtime folder each time, so that no crash handler or
// lock of the run before answers for the next one.
class RunFolders
{
public:
    explicit RunFolders(const std::string& tag)
        : m_Config(TestPaths::MakeTempDir(tag + "-config"))
        , m_Data(TestPaths::MakeTempDir(tag + "-data"))
        , m_Cache(TestPaths::MakeTempDir(tag + "-cache"))
        , m_Work(TestPaths::MakeTempDir(tag + "-work"))
        , m_Tag(tag)
    {
    }

    // The environment of the next run.
    std::vector<std::string> Environment() const
    {
        const std::string runtime = TestPaths::MakeTempDir(m_Tag + "-runtime");
        chmod(runtime.c_str(), S_IRWXU);
        std::vector<std::string> variables = {"XDG_CONFIG_HOME=" + m_Config, "XDG_DATA_HOME=" + m_Data,
                                              "XDG_CACHE_HOME=" + m_Cache, "XDG_RUNTIME_DIR=" + runtime,
                                              "LIBGL_ALWAYS_SOFTWARE=1"};
        for (char** variable = environ; *variable; ++variable)
        {
            const std::string text = *variable;
            const std::string name = text.substr(0, text.find('='));
            if (name.rfind("XDG_", 0) != 0 && name != "QT_QPA_PLATFORM" && name != "LIBGL_ALWAYS_SOFTWARE")
                variables.push_back(text);
        }
        return variables;
    }

    const std::string& Work() const { return m_Work; }

private:
    std::string m_Config;
    std::string m_Data;
    std::string m_Cache;
    std::string m_Work;
    std::string m_Tag;
};

// Waits for the processes a run left to this one (a crash handler outliving
// its program ends on its own); ends those still there after a while.
void ReapLeftovers()
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (;;)
    {
        while (waitpid(-1, nullptr, WNOHANG) > 0)
        {
        }
        const std::vector<RunningChild> left = RunningChildren();
        if (left.empty())
            return;
        if (std::chrono::steady_clock::now() > deadline)
        {
            for (const RunningChild& child : left)
                kill(child.pid, SIGKILL);
        }
        usleep(1000);
    }
}

pid_t Spawn(const std::string& program, const std::vector<std::string>& environment, const std::string& folder)
{
    std::vector<char*> variables;
    for (const std::string& variable : environment)
        variables.push_back(const_cast<char*>(variable.c_str()));
    variables.push_back(nullptr);
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = -1;
    const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv, variables.data());
    posix_spawn_file_actions_destroy(&actions);
    return spawned == 0 ? child : -1;
}

ChildRun Finish(pid_t child, std::chrono::steady_clock::time_point start)
{
    ChildRun run;
    int status = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) != child)
        return run;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    ReapLeftovers();
    return run;
}

// Starts the program in folder with the environment and waits for its end.
ChildRun Run(const std::string& program, const RunFolders& folders)
{
    const std::vector<std::string> environment = folders.Environment();
    const auto start = std::chrono::steady_clock::now();
    return Finish(Spawn(program, environment, folders.Work()), start);
}

std::string BinPath(const std::string& name)
{
    return (fs::path(TestPaths::BinDir()) / name).string();
}

// A folder holding a copy of the program (no catalogue), and of the crash
// handler with its GUI library when asked for.
std::string ProgramWithoutCatalogue(const std::string& tag, bool withCrashHandler)
{
    const fs::path folder = TestPaths::MakeTempDir(tag);
    fs::copy_file(BinPath("Lumerant"), folder / "Lumerant");
    if (withCrashHandler)
    {
        for (const char* file : {"LumerantCrashHandler", "LumerantCrashHandlerGui.so"})
            fs::copy_file(BinPath(file), folder / file);
    }
    return (folder / "Lumerant").string();
}

void StartToExit4(benchmark::State& state, bool withCrashHandler)
{
    prctl(PR_SET_CHILD_SUBREAPER, 1);
    const std::string tag = withCrashHandler ? "startup-handler" : "startup-alone";
    const std::string program = ProgramWithoutCatalogue(tag + "-bin", withCrashHandler);
    const std::string bare = BinPath("BareQtStartDriver");
    const RunFolders folders(tag);
    // The first runs fill the caches (fonts, settings) a user's starts find filled.
    if (Run(bare, folders).exitCode != 0 || Run(program, folders).exitCode != 4)
    {
        state.SkipWithError("the program or the bare start failed (no X server or session bus?)");
        return;
    }
    PairedRuns time;
    PairedRuns peak;
    for (auto _ : state)
    {
        const ChildRun baseline = Run(bare, folders);
        const ChildRun started = Run(program, folders);
        if (baseline.exitCode != 0 || started.exitCode != 4)
        {
            state.SkipWithError("a run failed");
            return;
        }
        state.SetIterationTime(started.seconds);
        time.Add(baseline.seconds * 1000, started.seconds * 1000);
        peak.Add(baseline.peakMb, started.peakMb);
    }
    time.Report(state, "ms");
    peak.Report(state, "peak_MB");
}

void BM_StartToExit4(benchmark::State& state)
{
    StartToExit4(state, false);
}

void BM_StartToExit4WithCrashHandler(benchmark::State& state)
{
    StartToExit4(state, true);
}

// The program's folder as the build lays it out (catalogue, pictures,
// resources), with its own copies of the program and the crash handler.
std::string InstalledProgram()
{
    const fs::path folder = TestPaths::MakeTempDir("startup-installed");
    for (const fs::directory_entry& entry : fs::directory_iterator(TestPaths::BinDir()))
    {
        const std::string name = entry.path().filename().string();
        if (name == "Lumerant" || name == "LumerantCrashHandler")
            fs::copy_file(entry.path(), folder / name);
        else if (name != "Lumerant.log")
            fs::create_symlink(entry.path(), folder / name);
    }
    return (folder / "Lumerant").string();
}

bool IsMainWindow(Display* display, Window window)
{
    XClassHint hint{};
    if (!XGetClassHint(display, window, &hint))
        return false;
    const bool ours = hint.res_class && std::strcmp(hint.res_class, "Lumerant") == 0;
    XFree(hint.res_name);
    XFree(hint.res_class);
    char* name = nullptr;
    const bool titled = XFetchName(display, window, &name) && name && std::strcmp(name, "Lumerant") == 0;
    XFree(name);
    return ours && titled;
}

// Seconds until a top-level window of the program titled "Lumerant" is
// mapped; 0 when none is within the time.
double WaitForMainWindow(Display* display, std::chrono::steady_clock::time_point start, double limitSeconds)
{
    const int fd = ConnectionNumber(display);
    for (;;)
    {
        while (XPending(display))
        {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && IsMainWindow(display, event.xmap.window))
                return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }
        const double left =
            limitSeconds - std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (left <= 0)
            return 0;
        pollfd wait{fd, POLLIN, 0};
        poll(&wait, 1, static_cast<int>(left * 1000) + 1);
    }
}

void BM_MainWindowShown(benchmark::State& state)
{
    prctl(PR_SET_CHILD_SUBREAPER, 1);
    Display* display = XOpenDisplay(nullptr);
    if (!display)
    {
        state.SkipWithError("no X server");
        return;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    const std::string program = InstalledProgram();
    const RunFolders folders("startup-shown");
    // Seconds from the start to the main window on the display, 0 when it did not come.
    const auto showOnce = [&] {
        const std::vector<std::string> environment = folders.Environment();
        XSync(display, True);
        const auto start = std::chrono::steady_clock::now();
        const pid_t child = Spawn(program, environment, fs::path(program).parent_path().string());
        const double shown = child > 0 ? WaitForMainWindow(display, start, 30) : 0;
        if (child > 0)
            kill(child, SIGTERM);
        Finish(child, start);
        return shown;
    };
    // The first start fills the caches (fonts, settings) a user's starts find filled.
    showOnce();
    std::vector<double> seconds;
    for (auto _ : state)
    {
        const double shown = showOnce();
        if (shown <= 0)
        {
            state.SkipWithError("no main window was shown");
            break;
        }
        state.SetIterationTime(shown);
        seconds.push_back(shown * 1000);
    }
    XCloseDisplay(display);
    if (seconds.empty())
        return;
    state.counters["shown_ms"] = PairedRuns::Median(seconds);
    state.counters["shown_ms_min"] = *std::min_element(seconds.begin(), seconds.end());
    state.counters["shown_ms_max"] = *std::max_element(seconds.begin(), seconds.end());
    double load[1] = {0};
    if (getloadavg(load, 1) == 1)
        state.counters["load1"] = load[0];
}
}

BENCHMARK(BM_StartToExit4)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15);
BENCHMARK(BM_StartToExit4WithCrashHandler)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15);
BENCHMARK(BM_MainWindowShown)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(7);

// What a running desktop host costs while it shows nothing, and how long the
// GUI thread waits for the engine meanwhile. One scenario per run, in a
// process of its own (the host, its threads and the power manager's are all
// in it); HostIdleBenchmark runs it and reads the figures it prints.
//
//   HostIdleDriver gui-wait <frames per second: 0 or 30> <samples>
//     prints: <longest wait ms> <median wait ms>
//   HostIdleDriver paused-cpu <monitor-off | battery-level-2 | session-locked> <seconds>
//     prints: <per cent of one core, all threads of the process>
//
// Run under an X server (xvfb-run) and a session bus (dbus-run-session).
#include <BaseApplication.h>
#include <WinPowerManager.h>
#include <WinScreensaverBase.h>

#include <MemorySettings.h>
#include <HostTestTools.h>

#include <X11/Xlib.h>
#include <X11/extensions/dpms.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

namespace
{
class IdleApplication : public BaseApplication
{
public:
    explicit IdleApplication(bool lowFrameRate)
        : BaseApplication("en")
        , m_LowFrameRate(lowFrameRate)
    {
        startupLocations.push_back({"Resources/Base/Preload", "FileSystem", false});
    }

    bool createScene() override { return true; }
    void frameUpdate(bool, const Ogre::FrameEvent&) override {}
    bool isLowFrameRate() override { return m_LowFrameRate; }

private:
    bool m_LowFrameRate;
};

// The desktop host with an empty scene.
class IdleHost : public WinScreensaverBase
{
public:
    IdleHost(SettingsProvider* settings, bool lowFrameRate)
        : WinScreensaverBase(settings)
        , m_LowFrameRate(lowFrameRate)
    {
    }

    bool WaitUntilShown()
    {
        const auto end = std::chrono::steady_clock::now() + 30s;
        while (!(IsReady() && m_RenderingStarted) && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(10ms);
        return IsReady() && m_RenderingStarted;
    }

    // Level 2 (the speed control's least frame rate, 0 here) at once,
    // without the start-up grace.
    void EnterLevelTwo()
    {
        m_PluggedPolicy = 2;
        m_BatteryPolicy = 2;
        m_StartupGraceOver = true;
        PowerSourceChanged();
    }

    // What the GUI thread does on a display change: the frame, then the engine.
    std::chrono::duration<double, std::milli> TimeEngineEntry()
    {
        const auto start = std::chrono::steady_clock::now();
        std::lock_guard<std::recursive_mutex> frame(m_FrameMutex);
        RenderContextGate::Scope engine(m_ContextGate);
        return std::chrono::steady_clock::now() - start;
    }

protected:
    bool CreateApplication() override
    {
        m_App = new IdleApplication(m_LowFrameRate);
        return true;
    }
    void OnApplicationInitialized() override {}

private:
    bool m_LowFrameRate;
};

double ProcessCpuSeconds()
{
    timespec cpu{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
    return static_cast<double>(cpu.tv_sec) + static_cast<double>(cpu.tv_nsec) * 1e-9;
}

// Switches the monitors off the way the X server does it itself.
bool ForceMonitorsOff()
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    int eventBase = 0;
    int errorBase = 0;
    const bool capable = DPMSQueryExtension(display, &eventBase, &errorBase) && DPMSCapable(display);
    if (capable)
    {
        DPMSEnable(display);
        DPMSForceLevel(display, DPMSModeOff);
        XSync(display, False);
    }
    XCloseDisplay(display);
    return capable;
}

int GuiWait(IdleHost& host, int framesPerSecond, int samples)
{
    if (framesPerSecond == 0)
        host.EnterLevelTwo();
    std::this_thread::sleep_for(2s);
    // Each entry comes at a random moment of the render loop's period.
    const int periodMs = framesPerSecond == 0 ? 1000 : 1000 / framesPerSecond;
    std::mt19937 random(7);
    std::uniform_int_distribution<int> pause(0, periodMs + 7);
    std::vector<double> waits;
    for (int i = 0; i < samples; ++i)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(pause(random)));
        waits.push_back(host.TimeEngineEntry().count());
    }
    std::sort(waits.begin(), waits.end());
    std::printf("%.3f %.3f\n", waits.back(), waits[waits.size() / 2]);
    return 0;
}

int PausedCpu(IdleHost& host, const std::string& state, int seconds)
{
    WinPowerManager* power = WinPowerManager::Instance();
    if (state == "monitor-off")
    {
        if (!ForceMonitorsOff())
            power->monitorOn = false;
        // The power manager notices within its poll.
        const auto end = std::chrono::steady_clock::now() + 10s;
        while (power->monitorOn && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(50ms);
    }
    else if (state == "battery-level-2")
    {
        power->onBattery = true;
        host.EnterLevelTwo();
    }
    else if (state == "session-locked")
    {
        power->sessionLocked = true;
    }
    else
    {
        std::fprintf(stderr, "unknown state %s\n", state.c_str());
        return 2;
    }
    // Whatever the state change sets off settles first.
    std::this_thread::sleep_for(3s);
    const double cpuBefore = ProcessCpuSeconds();
    const auto wallBefore = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    const double cpu = ProcessCpuSeconds() - cpuBefore;
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBefore).count();
    std::printf("%.4f\n", 100.0 * cpu / wall);
    return 0;
}
}

int main(int argc, char** argv)
{
    if (argc != 4)
    {
        std::fprintf(stderr, "usage: %s gui-wait <0|30> <samples> | paused-cpu <state> <seconds>\n", argv[0]);
        return 2;
    }
    const std::string mode = argv[1];
    const std::string argument = argv[2];
    const int count = std::atoi(argv[3]);

    EnterTestWorkingFolder();

    MemorySettings settings;
    auto host = std::make_unique<IdleHost>(&settings, mode == "gui-wait" && argument == "30");
    if (!host->Run() || !host->WaitUntilShown())
    {
        std::fprintf(stderr, "the host did not start\n");
        return 1;
    }
    int result = 2;
    if (mode == "gui-wait")
        result = GuiWait(*host, std::atoi(argument.c_str()), count);
    else if (mode == "paused-cpu")
        result = PausedCpu(*host, argument, count);
    std::fflush(stdout);
    host.reset();
    return result;
}

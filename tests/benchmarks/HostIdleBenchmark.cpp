// A running desktop host that shows nothing, measured by HostIdleDriver in a
// process of its own: the GUI thread's longest and median wait for the
// engine while the scene runs at 0 and at 30 frames a second, and the CPU
// time of the whole process while the host is paused by the power state.
// Targets: a wait under 50 ms at 0 frames a second and under one frame at 30;
// under 0.5 % of one core in each paused state. Run under an X server
// (xvfb-run) and a session bus (dbus-run-session).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace
{
// Runs the driver beside this program and reads the numbers it prints.
std::vector<double> RunDriver(const std::vector<std::string>& arguments)
{
    const std::string driver =
        (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "HostIdleDriver").string();
    int output[2];
    if (pipe(output) != 0)
        return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    std::vector<char*> argv{const_cast<char*>(driver.c_str())};
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t child = -1;
    const int spawned = posix_spawn(&child, driver.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(output[1]);
    std::string text;
    char buffer[256];
    ssize_t got = 0;
    while (spawned == 0 && (got = read(output[0], buffer, sizeof(buffer))) > 0)
        text.append(buffer, static_cast<size_t>(got));
    close(output[0]);
    int status = 1;
    if (spawned == 0)
        waitpid(child, &status, 0);
    std::vector<double> numbers;
    if (spawned != 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return numbers;
    std::istringstream stream(text);
    for (double number = 0; stream >> number;)
        numbers.push_back(number);
    return numbers;
}

const char* const kPausedStates[] = {"monitor-off", "battery-level-2", "session-locked"};
}

// state.range(0): frames per second of the running scene.
static void BM_GuiWaitForEngine(benchmark::State& state)
{
    const int framesPerSecond = static_cast<int>(state.range(0));
    for (auto _ : state)
    {
        const std::vector<double> waits =
            RunDriver({"gui-wait", std::to_string(framesPerSecond), framesPerSecond == 0 ? "40" : "300"});
        if (waits.size() != 2)
        {
            state.SkipWithError("the driver failed (no X server or session bus?)");
            return;
        }
        state.counters["longest_ms"] = waits[0];
        state.counters["median_ms"] = waits[1];
    }
}
BENCHMARK(BM_GuiWaitForEngine)->Arg(0)->Arg(30)->Iterations(1)->Unit(benchmark::kSecond);

// state.range(0): the paused state, an index into kPausedStates.
static void BM_PausedHostCpu(benchmark::State& state)
{
    const char* pausedState = kPausedStates[state.range(0)];
    state.SetLabel(pausedState);
    for (auto _ : state)
    {
        const std::vector<double> load = RunDriver({"paused-cpu", pausedState, "20"});
        if (load.size() != 1)
        {
            state.SkipWithError("the driver failed (no X server or session bus?)");
            return;
        }
        state.counters["core_percent"] = load[0];
    }
}
BENCHMARK(BM_PausedHostCpu)->DenseRange(0, 2)->Iterations(1)->Unit(benchmark::kSecond);

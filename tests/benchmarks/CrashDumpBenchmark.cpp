#include "DumpUploader.h"
#include "MinidumpWriter.h"
#include "TestPaths.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

// The upload body of a dump of range(0) MiB: the file is read once, straight
// into a body allocated at its final size.
static void BM_BuildUploadBody(benchmark::State& state)
{
    const size_t size = static_cast<size_t>(state.range(0)) << 20;
    const std::string path = TestPaths::MakeTempDir("bench-upload") + "/dump.dmp";
    std::ofstream(path, std::ios::binary) << std::string(size, 'd');
    const CrashClientInfo info = {"Lumerant", "1.6.0", "{0f8e4a52-8c1d-4e8f-9a3b-6f1d2c3b4a59}", "123456"};
    for (auto _ : state)
        benchmark::DoNotOptimize(DumpUploader::BuildRequestBody(info, path));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
}
BENCHMARK(BM_BuildUploadBody)->Arg(1)->Arg(16)->Unit(benchmark::kMillisecond);

// A dump of a process of eight idle threads: they are stopped, their
// registers and stacks read, the modules listed and the file written.
static void BM_WriteMinidump(benchmark::State& state)
{
    const pid_t child = fork();
    if (child == 0)
    {
        for (int i = 0; i < 7; ++i)
            std::thread([] {
                for (;;)
                    pause();
            }).detach();
        for (;;)
            pause();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    CrashContext crash;
    crash.pid = child;
    crash.tid = child;
    const std::string folder = TestPaths::MakeTempDir("bench-dump");
    size_t bytes = 0;
    int number = 0;
    for (auto _ : state)
    {
        const std::string path = folder + "/" + std::to_string(++number) + ".dmp";
        std::string error;
        if (!MinidumpWriter(crash).WriteTo(path, error))
        {
            state.SkipWithError(error.c_str());
            break;
        }
        state.PauseTiming();
        std::ifstream file(path, std::ios::binary | std::ios::ate);
        bytes = static_cast<size_t>(file.tellg());
        std::remove(path.c_str());
        state.ResumeTiming();
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    state.counters["dump_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_WriteMinidump)->Unit(benchmark::kMillisecond);

#include "PairedRuns.h"

#include <CSceneLoader.h>
#include <SceneFileBuilder.h>
#include <TFile.h>

#include "Scene.pb.h"

#include <OgreDefaultHardwareBufferManager.h>
#include <OgreLogManager.h>
#include <OgreMaterialManager.h>
#include <OgreResourceGroupManager.h>
#include <OgreRoot.h>
#include <OgreSceneManager.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// Loading a scene file of 200,000 nodes and about 100 MB of mesh data with
// CSceneLoader, against a bare protobuf parse of the same file. Every run
// happens in a child process so that its peak resident size (getrusage
// maxrss, growth over the engine set-up) is its own. Buffers live in system
// memory: the figures are the loader's, not a graphics driver's.
namespace
{
constexpr int kNodes = 200000;
constexpr int kMeshEvery = 133;
constexpr int kMeshes = (kNodes - 1) / kMeshEvery + 1; // 1504
constexpr int kGridSide = 40; // 1600 vertices of 32 bytes and 9126 16-bit indices per mesh
constexpr int kChildren = 8;

struct RunResult
{
    double seconds = 0;
    // CPU time of the whole child process: less moved by other work on the machine.
    double cpuSeconds = 0;
    long peakGrowthKb = 0;
    // Pages the run touched first (minor faults): unlike the times, not moved
    // by the machine's load, while each fault costs more the busier it is.
    long faults = 0;
    bool ok = false;
};

rusage Usage()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage;
}

long PeakKb()
{
    return Usage().ru_maxrss;
}

long MinorFaults()
{
    return Usage().ru_minflt;
}

double CpuSeconds()
{
    const rusage usage = Usage();
    const auto seconds = [](const timeval& time) { return double(time.tv_sec) + double(time.tv_usec) * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Runs work in a child process; the child reports its time and peak growth.
RunResult RunInChild(const std::function<void()>& prepare, const std::function<void()>& work)
{
    int channel[2];
    if (pipe(channel) != 0)
        return {};
    const pid_t child = fork();
    if (child == 0)
    {
        close(channel[0]);
        RunResult result;
        prepare();
        const long before = PeakKb();
        const double cpuBefore = CpuSeconds();
        const long faultsBefore = MinorFaults();
        const auto start = std::chrono::steady_clock::now();
        work();
        result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        result.cpuSeconds = CpuSeconds() - cpuBefore;
        result.peakGrowthKb = PeakKb() - before;
        result.faults = MinorFaults() - faultsBefore;
        result.ok = true;
        const ssize_t written = write(channel[1], &result, sizeof(result));
        _exit(written == sizeof(result) ? 0 : 1);
    }
    close(channel[1]);
    RunResult result;
    const ssize_t got = child > 0 ? read(channel[0], &result, sizeof(result)) : 0;
    close(channel[0]);
    int status = 0;
    if (child > 0)
        waitpid(child, &status, 0);
    if (got != sizeof(result) || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {};
    return result;
}

// Nodes in breadth-first order of a tree with kChildren children per node,
// every second one listed before its parent; every n-th node carries a mesh.
void WriteSceneFile(const std::string& path)
{
    SceneFileBuilder builder;
    std::vector<uint8_t> vertices;
    std::vector<uint32_t> indices;
    for (int y = 0; y < kGridSide; ++y)
        for (int x = 0; x < kGridSide; ++x)
            SceneFileBuilder::AppendFloats(vertices, {float(x), float(y), 0, 0, 0, 1, x / float(kGridSide),
                                                      y / float(kGridSide)});
    for (int y = 0; y + 1 < kGridSide; ++y)
        for (int x = 0; x + 1 < kGridSide; ++x)
        {
            const uint32_t i = uint32_t(y * kGridSide + x);
            indices.insert(indices.end(), {i, i + kGridSide, i + 1, i + 1, i + kGridSide, i + kGridSide + 1});
        }

    const auto name = [](int index) { return "Node" + std::to_string(index); };
    const auto addNode = [&](int index) {
        const std::string parent = index == 0 ? "" : name((index - 1) / kChildren);
        ScenePack::GeomObject& object =
            builder.AddNode(name(index), parent, SceneFileBuilder::Translation(float(index % 7), 1, 0));
        if (index % kMeshEvery == 0)
            builder.AddMesh(object, "", 0x002 | 0x010 | 0x100, vertices, kGridSide * kGridSide, indices);
    };
    for (int index = 0; index + 1 < kNodes; index += 2)
    {
        addNode(index + 1);
        addNode(index);
    }
    builder.Write(path);
}

struct BenchmarkFile
{
    BenchmarkFile()
    {
        char pattern[] = "/tmp/SceneLoaderBenchmark-XXXXXX";
        if (!mkdtemp(pattern))
            return;
        folder = pattern;
        path = folder + "/Big.SSS";
        // Written by a child too, so that this process stays small for the runs.
        ready = RunInChild([] {}, [this] { WriteSceneFile(path); }).ok;
        std::error_code error;
        size = std::filesystem::file_size(path, error);
    }
    ~BenchmarkFile()
    {
        std::error_code error;
        std::filesystem::remove_all(folder, error);
    }

    std::string folder;
    std::string path;
    uint64_t size = 0;
    bool ready = false;
};

const BenchmarkFile& File()
{
    static const BenchmarkFile file;
    return file;
}

// The engine as the load thread sees it, headless; created in the child and
// never torn down (the child ends with _exit).
Ogre::SceneManager* StartEngine(const std::string& folder)
{
    auto* logs = new Ogre::LogManager();
    logs->createLog("SceneLoaderBenchmark.log", true, false, true);
    auto* root = new Ogre::Root("", "", "");
    new Ogre::DefaultHardwareBufferManager();
    Ogre::MaterialManager::getSingleton().initialise();
    Ogre::ResourceGroupManager::getSingleton().addResourceLocation(folder, "FileSystem", Ogre::RGN_DEFAULT);
    Ogre::ResourceGroupManager::getSingleton().initialiseAllResourceGroups();
    return root->createSceneManager();
}

// The bare protobuf parse of the file, with the engine set up as for the loader.
RunResult RunBareParse(const BenchmarkFile& file)
{
    return RunInChild([&] { StartEngine(file.folder); },
                      [&] {
                          const TFile contents(file.path, true);
                          ScenePack::Scene scene;
                          if (!scene.ParseFromArray(contents.data, int(contents.size)))
                              _exit(1);
                          benchmark::DoNotOptimize(scene.geomobject_size());
                      });
}

RunResult RunLoader(const BenchmarkFile& file)
{
    Ogre::SceneManager* manager = nullptr;
    return RunInChild([&] { manager = StartEngine(file.folder); },
                      [&] {
                          CSceneLoader loader;
                          loader.Load(file.path.c_str(), manager);
                          if (loader.nodes.size() != size_t(kNodes) || loader.meshes.size() != size_t(kMeshes))
                              _exit(1);
                      });
}

// Each iteration: the bare parse, then the loader, each in a child of its own
// (ratios: the loader's time and peak growth over the parse's).
void BM_SceneLoaderLoad(benchmark::State& state)
{
    const BenchmarkFile& file = File();
    PairedRuns time;
    PairedRuns cpu;
    PairedRuns peak;
    PairedRuns faults;
    for (auto _ : state)
    {
        const RunResult parsed = RunBareParse(file);
        const RunResult loaded = RunLoader(file);
        if (!parsed.ok || !loaded.ok)
        {
            state.SkipWithError("run failed");
            return;
        }
        state.SetIterationTime(loaded.seconds);
        time.Add(parsed.seconds * 1000, loaded.seconds * 1000);
        cpu.Add(parsed.cpuSeconds * 1000, loaded.cpuSeconds * 1000);
        peak.Add(double(parsed.peakGrowthKb) / 1024.0, double(loaded.peakGrowthKb) / 1024.0);
        faults.Add(double(parsed.faults), double(loaded.faults));
    }
    time.Report(state, "ms");
    cpu.Report(state, "cpu_ms");
    peak.Report(state, "peak_MB");
    faults.Report(state, "faults");
    state.counters["file_MB"] = double(file.size) / (1024.0 * 1024.0);
}
}

// Fifteen pairs, some 3 s each: on a shared machine single pairs spread too
// widely (their ratios by up to 3x) for fewer to give a median worth reading.
BENCHMARK(BM_SceneLoaderLoad)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15);

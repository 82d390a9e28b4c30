#include "PairedRuns.h"
#include "TestPaths.h"
#include "TuningControl.h"

#include <OgreLogManager.h>
#include <OgreResourceGroupManager.h>
#include <OgreRoot.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace
{
const int kLines = 100000;

// A values file of the kinds of lines scenes carry: plain, ranged and
// labelled parameters, lists, commented parameters, comments and open branches.
std::string WriteValuesFile(const std::string& folder)
{
    const std::string path = folder + "/values.txt";
    std::ofstream file(path, std::ios::binary);
    for (int i = 0; i < kLines; ++i)
    {
        const std::string name =
            "Group" + std::to_string(i % 100) + ".Part" + std::to_string(i / 100 % 10) + ".Value" + std::to_string(i);
        switch (i % 8)
        {
        case 0:
            file << name << "[] 0.1; 0.2; 0.3; 0.4\n";
            break;
        case 1:
            file << name << " 0.5 0.01 <0, 10> (-3) {Off = 0} {On = 1}\n";
            break;
        case 2:
            file << "#" << name << " 12 1 <0,> (int)\n";
            break;
        case 3:
            file << "; a comment about " << name << "\n";
            break;
        case 4:
            file << name << " 1 (bool)\n";
            break;
        case 5:
            file << "%Group" << i % 100 << "\n";
            break;
        default:
            file << name << " " << i * 0.25 << "\r\n";
            break;
        }
    }
    file << "(Group1.Part0.Value1)\n";
    return path;
}

// The engine parts a values file needs, for one run: a log and the resource
// groups, with the file's folder as a location.
struct ValuesFileEngine
{
    explicit ValuesFileEngine(const std::string& folder)
        : logs(new Ogre::LogManager())
    {
        logs->createLog("TuningBenchmark.log", true, false, true);
        root.reset(new Ogre::Root("", "", ""));
        Ogre::ResourceGroupManager::getSingleton().addResourceLocation(folder, "FileSystem", "Values");
    }

    std::unique_ptr<Ogre::LogManager> logs;
    std::unique_ptr<Ogre::Root> root;
};

const std::string& ValuesFolder()
{
    static const std::string folder = TestPaths::MakeTempDir("tuning-bench");
    return folder;
}

const std::string& ValuesFile()
{
    static const std::string path = WriteValuesFile(ValuesFolder());
    return path;
}

// The bare cost of the same file: reading it whole and splitting it into
// lines at line feeds and the lines into words at the C locale's whitespace,
// as views into the text. Gives the number of lines.
size_t ReadAndSplit(const std::string& path, std::vector<std::string_view>& words)
{
    std::string text;
    if (std::FILE* file = std::fopen(path.c_str(), "rb"))
    {
        std::fseek(file, 0, SEEK_END);
        text.resize(static_cast<size_t>(std::ftell(file)));
        std::fseek(file, 0, SEEK_SET);
        text.resize(std::fread(text.data(), 1, text.size(), file));
        std::fclose(file);
    }
    const auto isSpace = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    words.clear();
    size_t lines = 0;
    const char* at = text.data();
    const char* const end = at + text.size();
    while (at < end)
    {
        const char* lineEnd = static_cast<const char*>(std::memchr(at, '\n', static_cast<size_t>(end - at)));
        if (!lineEnd)
            lineEnd = end;
        ++lines;
        while (at < lineEnd)
        {
            while (at < lineEnd && isSpace(*at))
                ++at;
            const char* word = at;
            while (at < lineEnd && !isSpace(*at))
                ++at;
            if (at > word)
                words.emplace_back(word, static_cast<size_t>(at - word));
        }
        at = lineEnd + 1;
    }
    benchmark::DoNotOptimize(words.data());
    return lines;
}

double Seconds(std::chrono::steady_clock::duration duration)
{
    return std::chrono::duration<double>(duration).count();
}

// Releases a loaded tree as a scene's end does. The C library defers merging
// the many small blocks a tree gives back until the next large request; in
// the program that is the next scene's engine start, long before its values
// file is read, so one large block taken and given back here settles it
// outside the timed parts instead of inside the next load or split.
void Release(std::unique_ptr<TuningControl>& tuning)
{
    tuning.reset();
    void* const block = std::malloc(64 * 1024);
    benchmark::DoNotOptimize(block);
    std::free(block);
}
}

// Reading a scene's values file of 100,000 lines into an empty tree, each time
// right after the bare read and split of the same file (ratio: load / split).
static void BM_TuningLoadValuesFile100kLines(benchmark::State& state)
{
    const std::string& path = ValuesFile();
    ValuesFileEngine engine(ValuesFolder());
    std::vector<std::string_view> words;
    PairedRuns runs;
    for (auto _ : state)
    {
        const auto splitStart = std::chrono::steady_clock::now();
        if (ReadAndSplit(path, words) < static_cast<size_t>(kLines))
        {
            state.SkipWithError("the values file could not be read whole");
            break;
        }
        const auto loadStart = std::chrono::steady_clock::now();
        auto tuning = std::make_unique<TuningControl>();
        benchmark::DoNotOptimize(tuning->Load(path));
        const auto loadEnd = std::chrono::steady_clock::now();
        Release(tuning);
        state.SetIterationTime(Seconds(loadEnd - loadStart));
        runs.Add(Seconds(loadStart - splitStart) * 1000, Seconds(loadEnd - loadStart) * 1000);
    }
    runs.Report(state, "ms");
    state.counters["lines/s"] =
        benchmark::Counter(static_cast<double>(kLines) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TuningLoadValuesFile100kLines)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);

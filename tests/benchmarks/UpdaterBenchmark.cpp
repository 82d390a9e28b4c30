#include "InstallerFile.h"
#include "TestPaths.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

// The installer checksum: the updater reads the whole download once.
static void BM_InstallerCrc32(benchmark::State& state)
{
    const std::string path = TestPaths::MakeTempDir("bench") + "/Setup.run";
    {
        std::string block(1 << 20, '\0');
        for (size_t index = 0; index < block.size(); ++index)
            block[index] = static_cast<char>(index * 131);
        std::ofstream file(path, std::ios::binary);
        for (int64_t megabyte = 0; megabyte < state.range(0); ++megabyte)
            file << block;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(InstallerFile::ComputeFileCrc32(path));
    state.SetBytesProcessed(state.iterations() * state.range(0) * (1 << 20));
}
BENCHMARK(BM_InstallerCrc32)->Arg(64)->Unit(benchmark::kMillisecond);

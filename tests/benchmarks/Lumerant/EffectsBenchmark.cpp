#include <Common/Effects/Snowfall/CSnowfallParticleSimpleList.h>
#include <Common/Effects/Snowfall/CSnowfallParticleSystem.h>
#include <Common/Effects/WaterParticles/CWaterParticleSimpleList.h>
#include <Common/Effects/WaterParticles/CWaterParticleSystem.h>

#include <RandomGenerators.h>
#include <TuningControl.h>

#include <OgreDefaultHardwareBufferManager.h>

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace
{
constexpr float kFrame = 1.0f / 60.0f;

// A snowfall of that many long-lived flakes (30,000: as many as are drawn) that emits no more.
struct FullSnowfall
{
    explicit FullSnowfall(float flakes = 30000.0f)
    {
        SharedRandom().seed(1);
        system.options.AddParametersToTuningControl("Snowfall", &tuning);
        system.renderer.AddParametersToTuningControl("Snowfall", &tuning);
        tuning.SetParameter("Snowfall.ParticleLifeTimeFrom", 1000.0f);
        tuning.SetParameter("Snowfall.ParticleLifeTimeTo", 1000.0f);
        tuning.SetParameter("Snowfall.NumParticlePerSecond", flakes);
        system.collection->Update(1.0f);
        tuning.SetParameter("Snowfall.NumParticlePerSecond", 0.0f);
    }

    TuningControl tuning;
    Snow::CSnowfallParticleSystem system;
};

// A water system of 2,000 long-lived drops on a two-point path that emits no more.
struct FullWaterSystem
{
    FullWaterSystem()
    {
        SharedRandom().seed(1);
        system.AddToTuningControl("WaterParticles.01", &tuning);
        system.emitter.AddPoint(Ogre::Vector3(0.0f, 0.0f, 100.0f));
        system.emitter.AddPoint(Ogre::Vector3(100.0f, 0.0f, 100.0f));
        tuning.SetParameter("WaterParticles.01.ParticleLifeTimeFrom", 1000.0f);
        tuning.SetParameter("WaterParticles.01.ParticleLifeTimeTo", 1000.0f);
        tuning.SetParameter("WaterParticles.01.ParticleAppearTimeFrom", 0.0f);
        tuning.SetParameter("WaterParticles.01.ParticleAppearTimeTo", 0.0f);
        system.collection->Update(CWaterParticleSystem::kStep);
        tuning.SetParameter("WaterParticles.01.ParticleAppearTimeFrom", 1000.0f);
        tuning.SetParameter("WaterParticles.01.ParticleAppearTimeTo", 1000.0f);
        system.emitter.interval = 1000.0f;
    }

    TuningControl tuning;
    CWaterParticleSystem system;
};

void SnowfallUpdate30000(benchmark::State& state)
{
    FullSnowfall snow;
    for (auto _ : state)
        snow.system.collection->Update(kFrame);
    state.counters["flakes"] = static_cast<double>(snow.system.collection->Size());
}
BENCHMARK(SnowfallUpdate30000)->Unit(benchmark::kMicrosecond);

// Glimmerholt's snowfall: 41,000 flakes, of which the first 30,000 are drawn.
void SnowfallUpdate41000(benchmark::State& state)
{
    FullSnowfall snow(41000.0f);
    for (auto _ : state)
        snow.system.collection->Update(kFrame);
    state.counters["flakes"] = static_cast<double>(snow.system.collection->Size());
}
BENCHMARK(SnowfallUpdate41000)->Unit(benchmark::kMicrosecond);

void SnowfallFill30000(benchmark::State& state)
{
    FullSnowfall snow;
    Ogre::DefaultHardwareVertexBuffer buffer(nullptr, 32, 4 * Snow::CSnowfallParticleRenderer::kQuads,
                                             Ogre::HardwareBuffer::HBU_DYNAMIC);
    for (auto _ : state)
        snow.system.collection->Render(buffer);
}
BENCHMARK(SnowfallFill30000)->Unit(benchmark::kMicrosecond);

// The bare copy of a snowfall's 3,840,000 bytes: what the fill costs at least.
void SnowfallBufferCopyBaseline(benchmark::State& state)
{
    Ogre::DefaultHardwareVertexBuffer vertices(nullptr, 32, 4 * Snow::CSnowfallParticleRenderer::kQuads,
                                               Ogre::HardwareBuffer::HBU_DYNAMIC);
    Ogre::HardwareBuffer& buffer = vertices;
    const std::vector<uint8_t> source(buffer.getSizeInBytes(), 1);
    for (auto _ : state)
    {
        void* out = buffer.lock(Ogre::HardwareBuffer::HBL_DISCARD);
        std::memcpy(out, source.data(), source.size());
        buffer.unlock();
    }
}
BENCHMARK(SnowfallBufferCopyBaseline)->Unit(benchmark::kMicrosecond);

void WaterUpdate2000(benchmark::State& state)
{
    FullWaterSystem water;
    for (auto _ : state)
        water.system.Update(kFrame);
    state.counters["drops"] = static_cast<double>(water.system.collection->Size());
}
BENCHMARK(WaterUpdate2000)->Unit(benchmark::kMicrosecond);

void WaterFill2000(benchmark::State& state)
{
    FullWaterSystem water;
    Ogre::DefaultHardwareVertexBuffer buffer(nullptr, 32, 4 * CWaterParticleRenderer::kQuads,
                                             Ogre::HardwareBuffer::HBU_DYNAMIC);
    for (auto _ : state)
        water.system.collection->Render(buffer);
}
BENCHMARK(WaterFill2000)->Unit(benchmark::kMicrosecond);
}

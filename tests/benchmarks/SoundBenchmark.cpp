// Per-frame cost of the scene's sounds and the cost of loading samples. The
// audio library plays into OpenAL Soft's null output.
#include "BASSLibrary.h"
#include "BASSSoundManager.h"
#include "OgreBASSSample.h"
#include "TestPaths.h"
#include <SoundFiles.h>

#include <OgreLogManager.h>
#include <OgreRoot.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace
{
// An engine root and a started sound manager, with sounds written to a temporary folder.
class SoundBench
{
public:
    SoundBench() : m_folder(TestPaths::MakeTempDir("soundbench"))
    {
        setenv("ALSOFT_DRIVERS", "null", 1);
        m_logs.createLog("SoundBenchmark.log", true, false, true);
        m_root = std::make_unique<Ogre::Root>("", "", "");
        m_scene = m_root->createSceneManager();
        m_manager = std::make_unique<CBASSSoundManager>();
        m_ready = m_manager->Init();
    }

    ~SoundBench()
    {
        m_manager.reset();
        m_root.reset();
    }

    bool Ready() const { return m_ready; }
    CBASSSoundManager& Manager() { return *m_manager; }
    Ogre::SceneManager& Scene() { return *m_scene; }

    std::string Write(const std::string& name, const SoundFiles::Tone& tone)
    {
        const std::string path = m_folder + "/" + name;
        SoundFiles::Write(path, tone);
        return path;
    }

private:
    std::string m_folder;
    Ogre::LogManager m_logs;
    std::unique_ptr<Ogre::Root> m_root;
    Ogre::SceneManager* m_scene = nullptr;
    std::unique_ptr<CBASSSoundManager> m_manager;
    bool m_ready = false;
};

// One frame's Update of N playing 3D samples that follow scene nodes.
void BM_SoundManagerUpdate(benchmark::State& state)
{
    SoundBench bench;
    if (!bench.Ready())
    {
        state.SkipWithError("no audio output");
        return;
    }
    const std::string path = bench.Write("hum.wav", SoundFiles::Tone());
    for (int i = 0; i < state.range(0); ++i)
    {
        auto sample = std::make_unique<OgreBASS::CBASSSample>(std::to_string(i), true);
        sample->CreateFromFile(path, true);
        sample->Set3DRange(1.0f, 50.0f);
        Ogre::SceneNode* node = bench.Scene().getRootSceneNode()->createChildSceneNode();
        node->setPosition(static_cast<float>(i % 10), 0.0f, static_cast<float>(i / 10));
        sample->SetNode(node);
        sample->Play(false);
        bench.Manager().m_sounds[sample->GetName()] = std::move(sample);
    }
    float x = 0.0f;
    for (auto _ : state)
    {
        bench.Manager().m_listenerPosition = Ogre::Vector3(x, 0.0f, 0.0f);
        bench.Manager().Update();
        x = x > 10.0f ? 0.0f : x + 0.01f;
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SoundManagerUpdate)->Arg(8)->Arg(32)->Arg(128)->Unit(benchmark::kMicrosecond);

// Loading a 10 s sound as a sample (decoding it whole): 0 WAV, 1 OGG.
void BM_SampleLoad(benchmark::State& state)
{
    SoundBench bench;
    if (!bench.Ready())
    {
        state.SkipWithError("no audio output");
        return;
    }
    SoundFiles::Tone tone;
    tone.toneSeconds = 10.0;
    tone.channels = 2;
    if (state.range(0) == 1)
        tone.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    const std::string path = bench.Write(state.range(0) == 1 ? "music.ogg" : "music.wav", tone);
    for (auto _ : state)
    {
        OgreBASS::CBASSSample sample("music", false);
        benchmark::DoNotOptimize(sample.CreateFromFile(path, false));
    }
}
BENCHMARK(BM_SampleLoad)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
}

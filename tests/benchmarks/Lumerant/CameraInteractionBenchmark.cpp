// The camera interaction controller's frame: 200 interactive objects of three
// triggers each (a radius, a camera name and a chance), all active after the
// camera change, on the interaction test pack. Measures Update alone, with
// the engine clock standing still. Run under an X server (xvfb-run) from the
// build's bin folder.
#include <Lumerant/Products/CameraInteraction/InteractionScene.h>

#include <HostTestTools.h>
#include <SceneHarness.h>
#include <TestPaths.h>

#include <OgreSceneManager.h>

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

namespace
{
std::string TwoHundredObjects()
{
    std::string json = "[";
    for (int i = 0; i < 200; ++i)
    {
        const char* node = i % 3 == 0 ? "A" : i % 3 == 1 ? "B" : "Statue01";
        json += (i ? "," : "") + std::string(R"({"name": "Object)") + std::to_string(i) + R"(", "triggers": [
            {"type": "RadiusTrigger", "object": ")" +
                node + R"(", "radius": 300},
            {"type": "CameraNameTrigger", "camera": "Camera_0[2-4]"},
            {"type": "Always", "probability": 50}],
            "action": {"type": "SimpleAnimation", "objects": [")" +
                node + R"("], "cycled": true}})";
    }
    return json + "]";
}

void BM_CameraInteractionControllerUpdate(benchmark::State& state)
{
    EnterTestWorkingFolder();
    std::ofstream("bench.json") << TwoHundredObjects();
    SceneHarnessOptions options;
    options.folders.push_back(TestPaths::BinDir() + "/TestData/InteractionTest");
    options.folders.push_back(".");
    options.options["values.txt"] = "values.txt";
    auto* scene = new InteractionScene;
    scene->files = {"bench.json"};
    SceneHarness harness(scene, options);
    if (!harness.Load())
    {
        state.SkipWithError("the interaction pack did not load");
        return;
    }
    CameraInteractionController& controller = scene->controller;
    if (controller.GetObjects().size() != 200)
    {
        state.SkipWithError("the objects did not load");
        return;
    }
    for (int camera = 1; camera <= 9; ++camera)
        controller.SetCamera(scene->sceneManager->getCamera("Camera_0" + std::to_string(camera)));
    for (auto _ : state)
        controller.Update();
}
BENCHMARK(BM_CameraInteractionControllerUpdate)->Unit(benchmark::kMicrosecond);
}

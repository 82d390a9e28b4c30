#pragma once

// The framework's test pack in a 1280x720 window with thirty boxes ahead of
// its camera, and the paired timing of an offscreen picture's update with the
// camera facing what the picture is for and turned away from it.
#include "Lumerant/Products/Common/FrameworkScene.h"
#include "benchmarks/AllocationCounter.h"
#include "benchmarks/PairedRuns.h"

#include <TestMesh.h>
#include <util.h>

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreRenderWindow.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class PictureView
{
public:
    PictureView()
    {
        EnterTestWorkingFolder();
        SceneHarnessOptions options = FrameworkOptions();
        options.folders.push_back(TestPaths::BinDir() + "/Resources/Base/Effects");
        options.width = 1280;
        options.height = 720;
        options.readPixels = false;
        scene = new FrameworkScene();
        harness = std::make_unique<SceneHarness>(scene, options);
        loaded = harness->Load();
        if (!loaded)
            return;
        camera = scene->GetCurrentCamera();
        for (int i = 0; i < 30; ++i)
        {
            const Ogre::Vector3 at = Ahead(2500.0f + 40.0f * float(i)) +
                                     camera->getDerivedRight() * (float(i % 6) - 2.5f) * 150.0f +
                                     camera->getDerivedUp() * (float(i / 6) - 2.0f) * 150.0f;
            boxes.push_back(Add(Box({-60, -60, -60}, {60, 60, 60}, "Solid"), at));
        }
    }

    // Whether the scene loaded; a benchmark of a scene that did not is skipped.
    bool Ready(benchmark::State& state) const
    {
        if (!loaded)
            state.SkipWithError("the scene did not load");
        return loaded;
    }

    Ogre::Vector3 Ahead(float distance) const
    {
        return camera->getDerivedPosition() + camera->getDerivedDirection() * distance;
    }

    // An entity of one mesh part on a node of its own at the position.
    Ogre::Entity* Add(const TexturedPart& part, const Ogre::Vector3& position) const
    {
        const std::string name = MakeUniqueName("WaterBench");
        MakeTexturedMesh(name, {part});
        Ogre::Entity* entity = scene->sceneManager->createEntity(name, name);
        scene->sceneManager->getRootSceneNode()->createChildSceneNode(position)->attachObject(entity);
        return entity;
    }

    // The update timed with the camera facing the water and turned away from it, in pairs.
    void Measure(benchmark::State& state, const std::function<void()>& update) const
    {
        harness->Frame(3);
        Ogre::RenderWindow* window = scene->windows.front()->renderWindow;
        uint8_t pixel[4];
        const Ogre::PixelBox one(1, 1, 1, Ogre::PF_BYTE_RGBA, pixel);
        Ogre::SceneNode* node = camera->getParentSceneNode();
        const Ogre::Quaternion facing = node->getOrientation();
        const Ogre::Quaternion away = Ogre::Quaternion(Ogre::Degree(180.0f), camera->getDerivedUp()) * facing;
        using Clock = std::chrono::steady_clock;
        const auto timed = [&](const Ogre::Quaternion& orientation) {
            node->setOrientation(orientation);
            const auto start = Clock::now();
            update();
            window->copyContentsToMemory(Ogre::Box(0, 0, 1, 1), one, Ogre::RenderTarget::FB_BACK);
            return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
        };
        timed(facing);
        timed(away);

        PairedRuns runs;
        uint64_t allocations = 0;
        for (auto _ : state)
        {
            node->setOrientation(facing);
            const uint64_t before = AllocationCounter::Count();
            update();
            allocations += AllocationCounter::Count() - before;
            const double inView = timed(facing);
            runs.Add(inView, timed(away));
        }
        node->setOrientation(facing);
        runs.Report(state, "out_of_view");
        state.counters["allocations"] = double(allocations) / double(std::max<int64_t>(state.iterations(), 1));
    }

    FrameworkScene* scene = nullptr;
    std::unique_ptr<SceneHarness> harness;
    bool loaded = false;
    Ogre::Camera* camera = nullptr;
    std::vector<Ogre::Entity*> boxes;
};

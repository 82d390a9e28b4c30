#pragma once

// A family's benchmark: frames of its scene under the scene harness against a
// bare OGRE loop drawing the same loaded content (the scene's render
// textures, the offscreen picture of a scene drawn through a texture (with its
// effect) and each window's render target updated, windows swapped, no scene
// hooks), alternating frame by frame.
// The time per iteration is one scene frame plus one bare frame; the counter
// "ratio" is scene time over bare time (the aim: below 1.3). Run under an X
// server (xvfb-run) from the build's bin folder.
#include <BaseApplication.h>
#include <OffscreenRenderer.h>
#include <SceneHarness.h>
#include <WindowRecord.h>

#include <OgreRenderSystem.h>
#include <OgreRenderWindow.h>
#include <OgreRoot.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

// On a loaded scene whose harness reads no pixels back.
inline void RunSceneFrameRatio(benchmark::State& state, SceneHarness& harness)
{
    BaseApplication* scene = harness.App();
    harness.Frame(3);
    Ogre::RenderSystem* renderSystem = Ogre::Root::getSingleton().getRenderSystem();
    using Clock = std::chrono::steady_clock;
    Clock::duration sceneTime{};
    Clock::duration bareTime{};
    for (auto _ : state)
    {
        const auto start = Clock::now();
        harness.Frame();
        const auto middle = Clock::now();
        // The scene's own render textures (reflections, glows) are content it draws too.
        for (auto target = renderSystem->getRenderTargetIterator(); target.hasMoreElements();)
        {
            Ogre::RenderTarget* texture = target.getNext();
            if (!dynamic_cast<Ogre::RenderWindow*>(texture) && texture->isActive() && texture->isAutoUpdated())
                texture->update(false);
        }
        OffscreenRenderer* offscreen = OffscreenRenderer::getSingletonPtr();
        for (WindowRecord* record : scene->windows)
        {
            // A scene drawn through a texture shows nothing new in its window without it.
            if (offscreen)
                offscreen->Render(record);
            record->renderWindow->update(false);
            record->renderWindow->swapBuffers();
        }
        bareTime += Clock::now() - middle;
        sceneTime += middle - start;
    }
    state.counters["ratio"] = std::chrono::duration<double>(sceneTime).count() /
                              std::max(1e-9, std::chrono::duration<double>(bareTime).count());
}

// The scene loaded under a harness of those options.
inline void RunSceneFrameRatio(benchmark::State& state, BaseApplication* scene, SceneHarnessOptions options)
{
    options.readPixels = false;
    SceneHarness harness(scene, options);
    if (!harness.Load())
    {
        state.SkipWithError("the scene did not load");
        return;
    }
    RunSceneFrameRatio(state, harness);
}

// A blur whose kit asks 1024 texels a side, serving a 320x180 preview window,
// against a blur asked the 512 a side that such a window can show, paired
// render by render, each followed by a one-texel read of the result so that
// the drawing is done. "asked_ratio" is the first over the second: about 1
// when the asked side is cut to the window, about 4 when it is not. Run under
// an X server (xvfb-run) from the build's bin folder.
#include "benchmarks/PairedRuns.h"

#include <CRandomBlur.h>
#include <GLRenderRoot.h>

#include <TestPaths.h>

#include <OgreHardwarePixelBuffer.h>
#include <OgreResourceGroupManager.h>
#include <OgreTextureManager.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <vector>

namespace
{
void BM_BlurAskedLargerThanThePreviewWindow(benchmark::State& state)
{
    GLRenderRoot root({320, 180, true, "Blur benchmark", "Camera"});
    Ogre::ResourceGroupManager::getSingleton().addResourceLocation(
        TestPaths::SourceDir() + "/resources/Base/Materials", "FileSystem", "General");
    Ogre::ResourceGroupManager::getSingleton().initialiseResourceGroup("General");
    const std::vector<uint8_t> grey(512 * 512 * 3, 128);
    const Ogre::TexturePtr source = Ogre::TextureManager::getSingleton().createManual(
        "BlurBenchSource", "General", Ogre::TEX_TYPE_2D, 512, 512, 0, Ogre::PF_BYTE_RGB);
    source->getBuffer()->blitFromMemory(Ogre::PixelBox(512, 512, 1, Ogre::PF_BYTE_RGB, const_cast<uint8_t*>(grey.data())));
    CRandomBlur asked(root.GetSceneManager(), source, 1024, false);
    CRandomBlur fitting(root.GetSceneManager(), source, 512, false);
    asked.SetTotalBlur(40);
    fitting.SetTotalBlur(40);
    uint8_t texel[4];
    const Ogre::PixelBox one(1, 1, 1, Ogre::PF_BYTE_RGBA, texel);
    const auto timed = [&one](CRandomBlur& blur) {
        const auto start = std::chrono::steady_clock::now();
        blur.Render()->getBuffer()->blitToMemory(Ogre::Box(0, 0, 1, 1), one);
        return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    };
    timed(asked);
    timed(fitting);
    PairedRuns runs;
    for (auto _ : state)
    {
        const double baseline = timed(fitting);
        runs.Add(baseline, timed(asked));
    }
    runs.Report(state, "asked");
}
}

BENCHMARK(BM_BlurAskedLargerThanThePreviewWindow)->Unit(benchmark::kMicrosecond);

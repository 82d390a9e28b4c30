// Benchmarks of the random blur, rendered in a 320x180 preview window, each
// render followed by a one-texel read of the result so that the drawing is
// done, paired render by render with a bare baseline. Run under an X server
// (xvfb-run) from the build's bin folder.
// - BM_BlurAskedLargerThanThePreviewWindow: a blur whose kit asks 1024
//   texels a side against a blur asked the 512 a side that such a window can
//   show; "asked_ratio" about 1 when the asked side is cut to the window,
//   about 4 when it is not.
// - BM_BlurOfAKitAmount/<case>: the blur of a kit's amount against one plain
//   draw of the same size: the projected shadows' (a 512 picture blurred into
//   256, amount 3), the village shadows' (amount 2) and the glows' (128 into
//   64, amount 4). "passes_ratio" is about the number of draws the blur waits
//   for: 1 when the draws that change nothing are left out.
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
// The preview window with the blur's material and a grey source of the given side.
struct BlurBench
{
    explicit BlurBench(unsigned side)
    {
        Ogre::ResourceGroupManager::getSingleton().addResourceLocation(
            TestPaths::SourceDir() + "/resources/Base/Materials", "FileSystem", "General");
        Ogre::ResourceGroupManager::getSingleton().initialiseResourceGroup("General");
        std::vector<uint8_t> pixels(size_t(side) * side * 3);
        for (size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = uint8_t((i * 7) % 251);
        source = Ogre::TextureManager::getSingleton().createManual("BlurBenchSource", "General", Ogre::TEX_TYPE_2D,
                                                                   side, side, 0, Ogre::PF_BYTE_RGB);
        source->getBuffer()->blitFromMemory(Ogre::PixelBox(side, side, 1, Ogre::PF_BYTE_RGB, pixels.data()));
    }

    // Microseconds of a render and the read of one texel of its result.
    double Timed(CRandomBlur& blur) const
    {
        uint8_t texel[4];
        const Ogre::PixelBox one(1, 1, 1, Ogre::PF_BYTE_RGBA, texel);
        const auto start = std::chrono::steady_clock::now();
        blur.Render()->getBuffer()->blitToMemory(Ogre::Box(0, 0, 1, 1), one);
        return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    }

    // Renders both once, then pairs of baseline and measured renders.
    void Run(benchmark::State& state, CRandomBlur& baseline, CRandomBlur& measured, const std::string& name) const
    {
        Timed(baseline);
        Timed(measured);
        PairedRuns runs;
        for (auto _ : state)
        {
            const double bare = Timed(baseline);
            runs.Add(bare, Timed(measured));
        }
        runs.Report(state, name);
    }

    GLRenderRoot root{{320, 180, true, "Blur benchmark", "Camera"}};
    Ogre::TexturePtr source;
};

void BM_BlurAskedLargerThanThePreviewWindow(benchmark::State& state)
{
    BlurBench bench(512);
    CRandomBlur asked(bench.root.GetSceneManager(), bench.source, 1024, false);
    CRandomBlur fitting(bench.root.GetSceneManager(), bench.source, 512, false);
    asked.SetTotalBlur(40);
    fitting.SetTotalBlur(40);
    bench.Run(state, fitting, asked, "asked");
}

void BM_BlurOfAKitAmount(benchmark::State& state)
{
    struct Case
    {
        unsigned source;
        int32_t side;
        int32_t amount;
    };
    const Case cases[] = {{512, 256, 3}, {512, 256, 2}, {128, 64, 4}};
    const Case& c = cases[state.range(0)];
    BlurBench bench(c.source);
    CRandomBlur blur(bench.root.GetSceneManager(), bench.source, c.side, false);
    blur.SetTotalBlur(c.amount);
    CRandomBlur plain(bench.root.GetSceneManager(), bench.source, c.side, false);
    plain.SetSettings(1, 1, blur.displacement);
    bench.Run(state, plain, blur, "passes");
}
}

BENCHMARK(BM_BlurAskedLargerThanThePreviewWindow)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BlurOfAKitAmount)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

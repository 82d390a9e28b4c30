#include "EffectTestScene.h"

#include <BatchesSentBy.h>

#include <CRandomBlur.h>
#include <GaussianBlur.h>
#include <GaussianBlurBase.h>
#include <RandomGenerators.h>
#include <TextureTransform.h>

#include <OgreException.h>
#include <OgreGpuProgramParams.h>
#include <OgreHardwarePixelBuffer.h>
#include <OgreMaterial.h>
#include <OgrePass.h>
#include <OgreRenderTexture.h>
#include <OgreRenderSystem.h>
#include <OgreRoot.h>
#include <OgreTechnique.h>
#include <OgreTexture.h>
#include <OgreViewport.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <numeric>
#include <utility>

namespace
{
const unsigned int kBlurSide = 64;

// The values of a fragment-program constant of the material's first pass.
std::vector<float> FragmentConstant(const Ogre::MaterialPtr& material, const std::string& name)
{
    const Ogre::GpuProgramParametersSharedPtr parameters =
        material->getTechnique(0)->getPass(0)->getFragmentProgramParameters();
    const Ogre::GpuConstantDefinition& definition = parameters->getConstantDefinition(name);
    const float* values = parameters->getFloatPointer(definition.physicalIndex);
    return std::vector<float>(values, values + definition.elementSize * definition.arraySize);
}

// Red, green and blue bytes of a picture with edges and slopes in every channel.
std::vector<uint8_t> PatternPixels(unsigned int side)
{
    std::vector<uint8_t> pixels;
    for (unsigned int y = 0; y < side; ++y)
    {
        for (unsigned int x = 0; x < side; ++x)
        {
            pixels.push_back(uint8_t((x * 13 + y * 7) % 256));
            pixels.push_back(uint8_t(((x / 4 + y / 4) % 2) * 200 + y));
            pixels.push_back(uint8_t((x * y * 5) % 256));
        }
    }
    return pixels;
}

// The largest difference of red, green or blue between two read-back pictures.
int LargestDifference(const std::vector<uint8_t>& first, const std::vector<uint8_t>& second)
{
    EXPECT_EQ(first.size(), second.size());
    int largest = 0;
    for (size_t i = 0; i < std::min(first.size(), second.size()); ++i)
    {
        if (i % 4 != 3)
            largest = std::max(largest, std::abs(int(first[i]) - int(second[i])));
    }
    return largest;
}

// The draws sent while the drawing runs: outside a frame the render system
// counts each as one batch once a pass is drawn once.
unsigned DrawsSentBy(const std::function<void()>& drawing)
{
    Ogre::Root::getSingleton().getRenderSystem()->setCurrentPassIterationCount(1);
    return BatchesSentBy(drawing);
}

class BlurTest : public ::testing::Test
{
protected:
    BlurTest()
        : m_Source(m_Scene.MakeTexture(kBlurSide, kBlurSide, CheckerboardPixels(kBlurSide, kBlurSide)))
    {
    }
    ~BlurTest() override { SharedRandom().seed(5489u); }

    std::unique_ptr<CRandomBlur> MakeBlur(bool keepResult)
    {
        return std::unique_ptr<CRandomBlur>(new CRandomBlur(m_Scene.GetSceneManager(), m_Source, 0, keepResult));
    }

    EffectTestScene m_Scene{kBlurSide, kBlurSide};
    Ogre::TexturePtr m_Source;
};
}

TEST_F(BlurTest, TotalBlurMapsOntoIterationsSamplesAndDisplacement)
{
    struct Case
    {
        int amount;
        int iterations;
        int samples;
        float displacement;
    };
    const Case cases[] = {
        {-3, 0, 0, 0.0f},       {0, 0, 0, 0.0f},        {1, 1, 0, 0.000001f},     {2, 2, 1, 0.000001f},
        {3, 3, 2, 0.000001f},   {4, 4, 3, 0.000001f},   {5, 5, 4, 0.000001f},     {15, 5, 4, 0.001001f},
    };
    const std::unique_ptr<CRandomBlur> blur = MakeBlur(false);
    for (const Case& c : cases)
    {
        SCOPED_TRACE("amount " + std::to_string(c.amount));
        blur->SetTotalBlur(c.amount);
        EXPECT_EQ(c.iterations, blur->iterations);
        EXPECT_EQ(c.samples, blur->samples);
        EXPECT_FLOAT_EQ(c.displacement, blur->displacement);
    }
}

TEST_F(BlurTest, NothingToBlurGivesTheSourceBack)
{
    const std::unique_ptr<CRandomBlur> blur = MakeBlur(false);
    for (const int amount : {0, 1})
    {
        blur->SetTotalBlur(amount);
        EXPECT_EQ(m_Source, blur->Render()) << "amount " << amount;
    }
    blur->iterations = 3;
    blur->samples = 2;
    blur->displacement = 0.00000009f;
    EXPECT_EQ(m_Source, blur->Render()) << "a displacement below 1e-7";
}

TEST_F(BlurTest, AVisibleBlurLowersACheckerboardsVariance)
{
    const std::unique_ptr<CRandomBlur> blur = MakeBlur(false);
    blur->SetTotalBlur(15);

    const Ogre::TexturePtr blurred = blur->Render();

    ASSERT_NE(m_Source, blurred);
    // The checkerboard's own variance is 127.5 squared.
    const double variance = RedVariance(m_Scene.ReadTexture(blurred));
    EXPECT_LT(variance, 0.9 * 127.5 * 127.5);
    EXPECT_GT(variance, 0.0);
}

TEST_F(BlurTest, TheLastIterationDecidesThePingPongTexture)
{
    const std::unique_ptr<CRandomBlur> blur = MakeBlur(false);
    blur->samples = 4;
    blur->displacement = 0.01f;
    for (const int iterations : {5, 4})
    {
        blur->iterations = iterations;
        EXPECT_EQ(blur->GetTexture(iterations == 5 ? 0 : 1), blur->Render()) << iterations << " iterations";
    }
}

TEST_F(BlurTest, AKeptResultIsReturnedWithoutDrawingUntilTheSourceChanges)
{
    const std::unique_ptr<CRandomBlur> blur = MakeBlur(true);
    blur->SetTotalBlur(40);
    const Ogre::TexturePtr first = blur->Render();
    Ogre::Viewport* viewport = first->getBuffer()->getRenderTarget()->getViewport(0);
    viewport->clear(Ogre::FBT_COLOUR, Ogre::ColourValue(0.0f, 0.0f, 1.0f));

    EXPECT_EQ(first, blur->Render());
    std::vector<uint8_t> pixels = m_Scene.ReadTexture(first);
    EXPECT_EQ(255, pixels[2]) << "not drawn again";

    blur->SetSource(m_Source);
    EXPECT_EQ(first, blur->Render());
    pixels = m_Scene.ReadTexture(first);
    EXPECT_EQ(pixels[0], pixels[2]) << "drawn again in grey";
}

// The window is kBlurSide square: a side asked larger is cut to the smallest power
// of two that covers it.
TEST_F(BlurTest, AnAskedSideIsCutToTheWindowsPictureAndFollowsItWhenItIsResized)
{
    const std::unique_ptr<CRandomBlur> blur(new CRandomBlur(m_Scene.GetSceneManager(), m_Source, 1024, false));
    blur->SetTotalBlur(40);
    const auto sides = [&blur] {
        const Ogre::TexturePtr blurred = blur->Render();
        EXPECT_TRUE(blurred == blur->GetTexture(0) || blurred == blur->GetTexture(1));
        return std::make_pair(blurred->getWidth(), blurred->getHeight());
    };
    EXPECT_EQ(std::make_pair(kBlurSide, kBlurSide), sides());

    // The window's picture shrinks to a quarter and grows back, as a resized
    // window's does; the textures are made again when the next frame starts,
    // never while render targets are drawn.
    Ogre::Viewport* viewport = m_Scene.GetViewport();
    unsigned int previous = kBlurSide;
    for (const float part : {0.25f, 1.0f})
    {
        viewport->setDimensions(0.0f, 0.0f, part, part);
        EXPECT_EQ(std::make_pair(previous, previous), sides()) << part;
        Ogre::Root::getSingleton()._fireFrameStarted();
        const unsigned int fitted = unsigned(float(kBlurSide) * part);
        EXPECT_EQ(std::make_pair(fitted, fitted), sides()) << part;
        previous = fitted;
    }

    const std::unique_ptr<CRandomBlur> small(new CRandomBlur(m_Scene.GetSceneManager(), m_Source, 16, false));
    EXPECT_EQ(16u, small->GetTexture(0)->getWidth());
}

TEST_F(BlurTest, ABlurOfTheSourcesSizeTakesTheSizeOfANewSource)
{
    const std::unique_ptr<CRandomBlur> blur = MakeBlur(true);
    blur->SetTotalBlur(40);
    EXPECT_EQ(kBlurSide, blur->Render()->getWidth());
    blur->SetSource(m_Scene.MakeTexture(kBlurSide / 2, kBlurSide / 4, CheckerboardPixels(kBlurSide / 2, kBlurSide / 4)));
    Ogre::Root::getSingleton()._fireFrameStarted();
    const Ogre::TexturePtr blurred = blur->Render();
    EXPECT_EQ(kBlurSide / 2, blurred->getWidth());
    EXPECT_EQ(kBlurSide / 4, blurred->getHeight());
}

// An iteration of one draw (eight samples or fewer) replaces what its texture
// held; one of several draws adds them up over black. On uniform grey every
// mix gives the grey back, whatever the blur drew before.
TEST_F(BlurTest, IterationsOfOneDrawOrOfSeveralLeaveUniformGreyAsItIs)
{
    const Ogre::TexturePtr grey = m_Scene.MakeTexture(kBlurSide, kBlurSide, std::vector<uint8_t>(kBlurSide * kBlurSide * 3, 128));
    const std::unique_ptr<CRandomBlur> blur(new CRandomBlur(m_Scene.GetSceneManager(), grey, 0, false));
    blur->displacement = 0.01f;
    for (const auto& [iterations, samples] : {std::pair{1, 12}, {1, 4}, {2, 12}, {2, 1}, {3, 4}, {1, 12}})
    {
        blur->iterations = iterations;
        blur->samples = samples;
        const std::vector<uint8_t> pixels = m_Scene.ReadTexture(blur->Render());
        int lowest = 255;
        int highest = 0;
        // Red, green and blue of each pixel; the alpha byte is left out.
        for (size_t i = 0; i < pixels.size(); ++i)
        {
            if (i % 4 == 3)
                continue;
            lowest = std::min<int>(lowest, pixels[i]);
            highest = std::max<int>(highest, pixels[i]);
        }
        EXPECT_GE(lowest, 127) << iterations << " x " << samples;
        EXPECT_LE(highest, 129) << iterations << " x " << samples;
    }
}

// Amounts below the threshold move their samples by far less than a texel:
// every iteration after the first draws its picture again as it was, and the
// first too when the blur keeps the source's size.
TEST_F(BlurTest, IterationsThatDrawTheirPictureAgainAreLeftOut)
{
    const Ogre::TexturePtr source = m_Scene.MakeTexture(kSide, kSide, PatternPixels(kSide));
    struct Case
    {
        int amount;
        int32_t side;
        unsigned batches;
    };
    const Case cases[] = {{3, 0, 0}, {4, 0, 0}, {3, kSide / 2, 1}, {4, kSide / 2, 1}, {15, 0, 5}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE("amount " + std::to_string(c.amount) + ", side " + std::to_string(c.side));
        CRandomBlur blur(m_Scene.GetSceneManager(), source, c.side, false);
        blur.SetTotalBlur(c.amount);
        Ogre::TexturePtr blurred;
        EXPECT_EQ(c.batches, DrawsSentBy([&] { blurred = blur.Render(); }));
        if (c.batches == 0)
        {
            EXPECT_EQ(source, blurred);
            continue;
        }
        const std::vector<uint8_t> pixels = m_Scene.ReadTexture(blurred);
        if (c.amount >= CRandomBlur::Threshold)
            continue;
        // The first iteration alone, drawn with the same samples.
        const int iterations = blur.iterations;
        blur.iterations = 1;
        blur.rendered = false;
        EXPECT_EQ(0, LargestDifference(pixels, m_Scene.ReadTexture(blur.Render()))) << iterations << " iterations";
    }
}

// One sample reads half a texel off: two such iterations make a three by
// three mix, which one draw of four samples makes without the wait between.
TEST_F(BlurTest, TwoIterationsOfOneSampleAreDrawnAsOne)
{
    const Ogre::TexturePtr source = m_Scene.MakeTexture(kSide, kSide, PatternPixels(kSide));
    for (const int32_t side : {0, int32_t(kSide / 2)})
    {
        SCOPED_TRACE("side " + std::to_string(side));
        CRandomBlur blur(m_Scene.GetSceneManager(), source, side, false);
        blur.SetTotalBlur(2);
        ASSERT_EQ(2, blur.iterations);
        ASSERT_EQ(1, blur.samples);
        Ogre::TexturePtr blurred;
        EXPECT_EQ(1u, DrawsSentBy([&] { blurred = blur.Render(); }));
        const std::vector<uint8_t> pixels = m_Scene.ReadTexture(blurred);

        // The two iterations drawn one after the other.
        CRandomBlur first(m_Scene.GetSceneManager(), source, side, false);
        first.SetSettings(1, 1, blur.displacement);
        CRandomBlur second(m_Scene.GetSceneManager(), first.Render(), 0, false);
        second.SetSettings(1, 1, blur.displacement);
        EXPECT_LE(LargestDifference(pixels, m_Scene.ReadTexture(second.Render())), 1);
    }
}

TEST_F(BlurTest, OneSampleShiftsByHalfATexelOnly)
{
    const std::unique_ptr<CRandomBlur> blur = MakeBlur(false);
    blur->iterations = 1;
    blur->samples = 1;
    blur->displacement = 0.5f;

    blur->Render();

    const std::vector<float> displacement = FragmentConstant(blur->GetMaterial(), "displacement");
    EXPECT_FLOAT_EQ(0.5f / kBlurSide, displacement[0]);
    EXPECT_FLOAT_EQ(0.5f / kBlurSide, displacement[1]);
    EXPECT_FLOAT_EQ(1.0f, FragmentConstant(blur->GetMaterial(), "factor")[0]);
}

// A blur read only within an area draws its textures only around it: the
// texels of the area are those of the whole blur, whether one draw or several
// make an iteration and whether the blur is as large as the source or
// smaller, and texels far from it are not those of the whole blur (they keep
// the colour they were painted, or the black a draw in groups starts from).
TEST_F(BlurTest, ABlurReadWithinAnAreaDrawsTheAreaAsTheWholeBlurDoes)
{
    const unsigned side = 64;
    const Ogre::TexturePtr source = m_Scene.MakeTexture(side, side, PatternPixels(side));
    // Symmetric top to bottom: the rows read back in either order.
    const Ogre::FloatRect area(0.2f, 0.3f, 0.5f, 0.7f);
    struct Case
    {
        int32_t iterations;
        int32_t samples;
        float displacement;
        int32_t blurSide;
    };
    const Case cases[] = {{2, 8, 0.02f, 0}, {3, 12, 0.01f, 0}, {2, 8, 0.02f, int32_t(side / 2)}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE("samples " + std::to_string(c.samples) + ", side " + std::to_string(c.blurSide));
        CRandomBlur blur(m_Scene.GetSceneManager(), source, c.blurSide, true);
        blur.SetSettings(c.iterations, c.samples, c.displacement);
        const std::vector<uint8_t> whole = m_Scene.ReadTexture(blur.Render());
        for (int i : {0, 1})
            blur.GetTexture(i)->getBuffer()->getRenderTarget()->getViewport(0)->clear(
                Ogre::FBT_COLOUR, Ogre::ColourValue(1.0f, 0.0f, 1.0f, 1.0f));
        blur.SetReadArea(area);
        const Ogre::TexturePtr blurred = blur.Render();
        const std::vector<uint8_t> within = m_Scene.ReadTexture(blurred);
        ASSERT_EQ(whole.size(), within.size());

        const Ogre::FloatRect drawn = blur.SourceArea();
        EXPECT_LT(drawn.left, area.left);
        EXPECT_GT(drawn.right, area.right);
        const unsigned width = unsigned(blurred->getWidth());
        const unsigned height = unsigned(blurred->getHeight());
        int largestInside = 0;
        size_t undrawnOutside = 0;
        for (unsigned y = 0; y < height; ++y)
        {
            for (unsigned x = 0; x < width; ++x)
            {
                const float u = (float(x) + 0.5f) / float(width);
                const float v = (float(y) + 0.5f) / float(height);
                const size_t at = 4 * (size_t(y) * width + x);
                int largest = 0;
                for (size_t k = 0; k < 3; ++k)
                    largest = std::max(largest, std::abs(int(within[at + k]) - int(whole[at + k])));
                if (u > area.left && u < area.right && v > area.top && v < area.bottom)
                    largestInside = std::max(largestInside, largest);
                else if (u < drawn.left || u > drawn.right || v < drawn.top || v > drawn.bottom)
                    undrawnOutside += largest > 0 ? 1 : 0;
            }
        }
        EXPECT_EQ(0, largestInside);
        EXPECT_GT(undrawnOutside, size_t(width * height / 4));
    }
}

// A source black outside an area (here low and left, so that rows read the
// wrong way round would miss it) is blurred only around that area, into
// textures black elsewhere: texel for texel the whole blur, whether one draw
// or several make an iteration and whether the blur is as large as the source
// or smaller. A black source leaves the textures black.
TEST_F(BlurTest, ABlurOfASourceBlackOutsideAnAreaDrawsOnlyAroundItAsTheWholeBlurDoes)
{
    const unsigned side = 64;
    std::vector<uint8_t> pixels = PatternPixels(side);
    const unsigned left = 8, right = 20, top = 40, bottom = 52;
    for (unsigned y = 0; y < side; ++y)
    {
        for (unsigned x = 0; x < side; ++x)
        {
            if (x < left || x >= right || y < top || y >= bottom)
                std::fill_n(pixels.begin() + 3 * (y * side + x), 3, uint8_t(0));
        }
    }
    const Ogre::TexturePtr source = m_Scene.MakeTexture(side, side, pixels);
    const float texel = 1.0f / float(side);
    const Ogre::FloatRect area(left * texel, top * texel, right * texel, bottom * texel);
    struct Case
    {
        int32_t samples;
        int32_t blurSide;
    };
    for (const Case c : {Case{8, 0}, Case{12, 0}, Case{8, int32_t(side / 2)}})
    {
        SCOPED_TRACE("samples " + std::to_string(c.samples) + ", side " + std::to_string(c.blurSide));
        CRandomBlur blur(m_Scene.GetSceneManager(), source, c.blurSide, true);
        blur.SetSettings(2, c.samples, 0.02f);
        const std::vector<uint8_t> whole = m_Scene.ReadTexture(blur.Render());
        const auto paint = [&blur] {
            for (int i : {0, 1})
                blur.GetTexture(i)->getBuffer()->getRenderTarget()->getViewport(0)->clear(
                    Ogre::FBT_COLOUR, Ogre::ColourValue(1.0f, 0.0f, 1.0f, 1.0f));
        };
        paint();
        blur.SetContentArea(area);
        EXPECT_EQ(0, LargestDifference(whole, m_Scene.ReadTexture(blur.Render())));
        const Ogre::FloatRect drawn = blur.DrawnArea();
        EXPECT_LT(drawn.left, area.left);
        EXPECT_GT(drawn.bottom, area.bottom);
        EXPECT_LT(drawn.width() * drawn.height(), 0.25f);

        paint();
        blur.SetContentArea(Ogre::FloatRect(0.0f, 0.0f, 0.0f, 0.0f));
        const std::vector<uint8_t> black = m_Scene.ReadTexture(blur.Render());
        EXPECT_EQ(0, LargestDifference(black, std::vector<uint8_t>(black.size(), 0)));
    }
}

// A source changed within a small area: the blur draws again what depends on
// it and leaves the rest of its picture (a marked corner far away) as it was,
// where the picture is then the one a blur of the whole source gives; with
// more draws than textures, or draws of several groups, it draws everything.
TEST_F(BlurTest, ASourceChangedWithinAnAreaIsBlurredAgainAroundItAlone)
{
    const unsigned side = 64;
    const std::vector<uint8_t> before = PatternPixels(side);
    std::vector<uint8_t> after = before;
    // Columns 8 to 13 of rows 10 to 13: not symmetric, so that rows read in
    // the wrong order would show.
    const Ogre::FloatRect changed(8.0f / side, 10.0f / side, 14.0f / side, 14.0f / side);
    for (unsigned y = 10; y < 14; ++y)
    {
        for (unsigned x = 8; x < 14; ++x)
            std::fill_n(after.begin() + 3 * (y * side + x), 3, uint8_t(255 - after[3 * (y * side + x)]));
    }
    // The side of the marked corner, in source texels.
    const unsigned markSide = 6;
    struct Case
    {
        int32_t iterations;
        int32_t samples;
        int32_t blurSide;
        bool aroundTheChangeOnly;
    };
    const Case cases[] = {{2, 8, 0, true}, {2, 8, int32_t(side / 2), true}, {3, 8, 0, false}, {2, 12, 0, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.iterations) + " x " + std::to_string(c.samples) + ", side " +
                     std::to_string(c.blurSide));
        const Ogre::TexturePtr source = m_Scene.MakeTexture(side, side, before);
        CRandomBlur blur(m_Scene.GetSceneManager(), source, c.blurSide, true);
        CRandomBlur whole(m_Scene.GetSceneManager(), source, c.blurSide, true);
        for (CRandomBlur* each : {&blur, &whole})
            each->SetSettings(c.iterations, c.samples, 0.01f);
        const Ogre::TexturePtr result = blur.Render();
        EXPECT_EQ(m_Scene.ReadTexture(whole.Render()), m_Scene.ReadTexture(result));

        const unsigned resultSide = unsigned(result->getWidth());
        const unsigned mark = markSide * resultSide / side;
        // A viewport of the corner alone clears only its pixels.
        Ogre::RenderTarget* target = result->getBuffer()->getRenderTarget();
        const float markShare = float(mark) / float(resultSide);
        Ogre::Viewport* corner = target->addViewport(m_Scene.GetCamera(), 1, 1.0f - markShare, 1.0f - markShare,
                                                     markShare, markShare);
        corner->clear(Ogre::FBT_COLOUR, Ogre::ColourValue(1.0f, 0.0f, 1.0f, 1.0f));
        target->removeViewport(1);
        source->getBuffer()->blitFromMemory(
            Ogre::PixelBox(side, side, 1, Ogre::PF_BYTE_RGB, const_cast<uint8_t*>(after.data())));
        blur.SourceChangedWithin(changed);
        whole.sourceChanged = true;

        ASSERT_EQ(result, blur.Render());
        const std::vector<uint8_t> around = m_Scene.ReadTexture(result);
        const std::vector<uint8_t> everything = m_Scene.ReadTexture(whole.Render());
        ASSERT_EQ(everything.size(), around.size());
        size_t marked = 0;
        size_t differing = 0;
        for (unsigned y = 0; y < resultSide; ++y)
        {
            for (unsigned x = 0; x < resultSide; ++x)
            {
                const size_t at = 4 * (size_t(y) * resultSide + x);
                const bool inMark = x >= resultSide - mark && y >= resultSide - mark;
                const bool same = std::equal(around.begin() + at, around.begin() + at + 3, everything.begin() + at);
                if (inMark)
                    marked += around[at] == 255 && around[at + 1] == 0 && around[at + 2] == 255 ? 1 : 0;
                else
                    differing += same ? 0 : 1;
            }
        }
        EXPECT_EQ(0u, differing) << "pixels unlike the whole blur's";
        EXPECT_EQ(c.aroundTheChangeOnly ? size_t(mark * mark) : 0u, marked) << "marked pixels kept";
    }
}

TEST_F(BlurTest, EveryBlurRefillsTheSharedTableFromTheSharedGenerator)
{
    SharedRandom().seed(7u);
    const float firstY = RandomGaussian();
    const float firstX = RandomGaussian();
    SharedRandom().seed(7u);

    const std::unique_ptr<CRandomBlur> blur = MakeBlur(false);

    const std::vector<std::pair<float, float>>& table = CRandomBlur::GetOffsetTable();
    ASSERT_EQ(10000u, table.size());
    EXPECT_EQ(firstX, table[0].first);
    EXPECT_EQ(firstY, table[0].second);
    double sum = 0.0;
    double squares = 0.0;
    for (const auto& entry : table)
    {
        sum += entry.first + entry.second;
        squares += entry.first * entry.first + entry.second * entry.second;
    }
    EXPECT_NEAR(0.0, sum / 20000.0, 0.05);
    EXPECT_NEAR(1.0, squares / 20000.0, 0.05);
    EXPECT_EQ(5, CRandomBlur::MaxIterations);
    EXPECT_EQ(4, CRandomBlur::MaxSamples);
}

TEST(GaussianBlurBaseTest, KernelSizeFollowsSigmaAndTheSamplesSetBefore)
{
    struct Case
    {
        int samplesBefore;
        float sigma;
        int samples;
    };
    const Case cases[] = {{0, 10.0f, 40}, {0, 30.0f, 80}, {40, 20.0f, 40}, {40, 5.0f, 20}, {0, 0.1f, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE("sigma " + std::to_string(c.sigma));
        GaussianBlurBase kernel;
        kernel.samples = c.samplesBefore;
        kernel.sigma = c.sigma;
        kernel.UpdateKernel();
        EXPECT_EQ(c.samples, kernel.samples);
        ASSERT_EQ(80u, kernel.kernel.size());
        if (c.samples == 0)
            continue;
        const float tail = std::accumulate(kernel.kernel.begin() + 1, kernel.kernel.end(), 0.0f);
        EXPECT_NEAR(1.0f, kernel.kernel[0] + 2.0f * tail, 1e-5f);
        EXPECT_GT(kernel.kernel[0], kernel.kernel[1]);
        if (c.samples < 80)
        {
            EXPECT_EQ(0.0f, kernel.kernel[size_t(c.samples)]);
        }
    }
}

TEST_F(BlurTest, GaussianPassesBlurAndReceiveTheirKernel)
{
    GaussianBlur blur(m_Scene.GetSceneManager(), m_Source);
    blur.GetHorizontalPass().GetOutput()->getBuffer()->getRenderTarget()->update();
    blur.GetVerticalPass().GetOutput()->getBuffer()->getRenderTarget()->update();

    const std::vector<float> params = FragmentConstant(blur.GetVerticalPass().GetMaterial(), "params");
    EXPECT_EQ(40.0f, params[0]);
    EXPECT_FLOAT_EQ(1.0f / kBlurSide, params[2]);
    EXPECT_FLOAT_EQ(blur.kernel[3], FragmentConstant(blur.GetHorizontalPass().GetMaterial(), "kernel")[3]);
    const std::vector<uint8_t> pixels = m_Scene.ReadTexture(blur.GetVerticalPass().GetOutput());
    EXPECT_LT(RedVariance(pixels), 0.05 * 127.5 * 127.5);
}

TEST_F(BlurTest, TextureTransformCopiesItsSourceUprightAndKeepsItForAnEmptyOne)
{
    std::vector<uint8_t> topWhite(kBlurSide * kBlurSide * 3, 0);
    std::fill(topWhite.begin(), topWhite.begin() + topWhite.size() / 2, 255);
    const Ogre::TexturePtr source = m_Scene.MakeTexture(kBlurSide, kBlurSide, topWhite);
    TextureTransform transform(m_Scene.GetSceneManager());
    transform.Create("Diffuse", kBlurSide, kBlurSide);
    transform.SetSource(source);
    transform.SetSource(Ogre::TexturePtr());
    EXPECT_EQ(source, transform.GetSource());

    transform.GetOutput()->getBuffer()->getRenderTarget()->update();

    const std::vector<uint8_t> pixels = m_Scene.ReadTexture(transform.GetOutput());
    EXPECT_EQ(255, RedAt(pixels, kBlurSide, kBlurSide / 2, kBlurSide / 4));
    EXPECT_EQ(0, RedAt(pixels, kBlurSide, kBlurSide / 2, 3 * kBlurSide / 4));
}

TEST_F(BlurTest, ABlurWithoutItsSceneIsRefused)
{
    EXPECT_THROW(CRandomBlur(nullptr, m_Source, 0, false), Ogre::Exception);
}

// The application base's frame as the host's render thread drives it: which
// hooks run per window and which once per frame, what the frame hooks see as
// the current viewport, the fader overlay, the frame counter, the timer event,
// the sound ramp, a drag and the clock of OGRE's texture animations.
#include "HostTestSupport.h"

#include "sound/WaveCapture.h"

#include <CFader.h>
#include <CGlobalTimer.h>
#include <MeshUtil.h>
#include <SceneHarness.h>
#include <TestPaths.h>

#include <OgreAnimation.h>
#include <OgreAnimationState.h>
#include <OgreMaterialManager.h>
#include <OgreHardwarePixelBuffer.h>
#include <OgreRenderTexture.h>
#include <OgreRenderWindow.h>
#include <OgreSceneManager.h>
#include <OgreTechnique.h>
#include <OgreTextureManager.h>
#include <OgreTextureUnitState.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <thread>

using namespace std::chrono_literals;

namespace
{
const Ogre::ColourValue kBackground(0.8f, 0.2f, 0.6f, 1.0f);

// Reads a rectangle of every frame drawn into a render window from its back
// buffer, before the frame is presented.
class RegionProbe : public Ogre::RenderTargetListener
{
public:
    RegionProbe(uint32_t width, uint32_t height)
        : m_Width(width)
        , m_Height(height)
    {
    }

    void postRenderTargetUpdate(const Ogre::RenderTargetEvent& event) override
    {
        std::vector<uint8_t> rgba(size_t(m_Width) * m_Height * 4);
        event.source->copyContentsToMemory(Ogre::Box(0, 0, m_Width, m_Height),
                                           Ogre::PixelBox(m_Width, m_Height, 1, Ogre::PF_BYTE_RGBA, rgba.data()),
                                           Ogre::RenderTarget::FB_BACK);
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Pixels = std::move(rgba);
        ++m_Frames;
    }

    // Whether a pixel of the last frame is within tolerance of the colour.
    bool Shows(const Ogre::ColourValue& colour, int tolerance) const
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        for (size_t i = 0; i + 3 < m_Pixels.size(); i += 4)
        {
            const uint32_t pixel = (uint32_t(m_Pixels[i]) << 16) | (uint32_t(m_Pixels[i + 1]) << 8) | m_Pixels[i + 2];
            if (PixelNear(pixel, colour, tolerance))
                return true;
        }
        return false;
    }

    int Frames() const
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Frames;
    }

private:
    const uint32_t m_Width;
    const uint32_t m_Height;
    mutable std::mutex m_Mutex;
    std::vector<uint8_t> m_Pixels;
    int m_Frames = 0;
};

class FrameHooksTest : public ::testing::Test
{
protected:
    void SetUp() override { EnterTestWorkingFolder(); }

    // A loaded scene on two displays side by side, each with a window of its own.
    std::unique_ptr<TestHost> RunTwoDisplayHost(const TestSceneOptions& options = TestSceneOptions())
    {
        std::unique_ptr<TestHost> host(new TestHost(&m_Settings, options));
        host->displays = {{L"Left", {0, 0, 640, 360}, 96.0f, 0}, {L"Right", {640, 0, 640, 360}, 96.0f, 1}};
        EXPECT_TRUE(host->Run());
        EXPECT_TRUE(WaitFor([&]() { return host->IsReady(); }, 30s));
        return host;
    }

    static bool WaitForFrames(TestHost& host, int count)
    {
        const int start = host.App()->frames;
        return WaitFor([&]() { return host.App()->frames >= start + count; }, 30s);
    }

    MemorySettings m_Settings;
};

// The calls of one hook, in order.
std::vector<HookCall> CallsOf(const std::vector<HookCall>& calls, const std::string& hook)
{
    std::vector<HookCall> found;
    std::copy_if(calls.begin(), calls.end(), std::back_inserter(found),
                 [&hook](const HookCall& call) { return call.hook == hook; });
    return found;
}
}

// Frame hooks read "the scene manager's current viewport" before anything of
// the frame is drawn: it is the viewport of the window being drawn, from the
// very first frame on, for each of the two windows.
TEST_F(FrameHooksTest, EveryWindowRunsTheHooksWithItsOwnViewportAsTheCurrentOne)
{
    TestSceneOptions options;
    options.waitForPermission = true;
    std::unique_ptr<TestHost> host(new TestHost(&m_Settings, options));
    host->displays = {{L"Left", {0, 0, 640, 360}, 96.0f, 0}, {L"Right", {640, 0, 640, 360}, 96.0f, 1}};
    ASSERT_TRUE(host->Run());
    TestApplication* app = host->App();
    app->recordHooks = true;
    app->allowLoad = true;
    ASSERT_TRUE(WaitFor([&]() { return host->IsReady(); }, 30s));
    ASSERT_TRUE(WaitForFrames(*host, 5));
    app->recordHooks = false;

    std::set<const Ogre::Viewport*> viewports;
    {
        std::lock_guard<std::recursive_mutex> frame(host->m_FrameMutex);
        ASSERT_EQ(app->windows.size(), 2u);
        for (const WindowRecord* record : app->windows)
            viewports.insert(record->viewport);
    }
    ASSERT_EQ(viewports.size(), 2u);
    const std::vector<HookCall> calls = app->HookCalls();
    ASSERT_FALSE(calls.empty());
    for (const HookCall& call : calls)
    {
        SCOPED_TRACE(call.hook);
        ASSERT_NE(call.window, nullptr);
        EXPECT_EQ(call.currentViewport, call.window->viewport);
        EXPECT_TRUE(viewports.count(call.currentViewport));
    }
    EXPECT_EQ(calls.front().hook, "preFrameUpdate");
    EXPECT_TRUE(calls.front().firstWindowOfFrame) << "the first frame after the load";
}

// Per-window hooks run once for each window, the first of a frame told so;
// the frame's own work (timer event, animations) runs once per frame.
TEST_F(FrameHooksTest, PerWindowHooksRunForEachWindowAndPerFrameWorkOnce)
{
    std::unique_ptr<TestHost> host = RunTwoDisplayHost();
    TestApplication* app = host->App();
    std::atomic<int> preCallbacks{0};
    Ogre::AnimationState* state = nullptr;
    double started = 0.0;
    {
        std::lock_guard<std::recursive_mutex> frame(host->m_FrameMutex);
        app->preFrameCallbacks.push_back([&preCallbacks](BaseApplication*) { ++preCallbacks; });
        Ogre::Animation* animation = app->sceneManager->createAnimation("Clock", 1000.0f);
        animation->createNodeTrack(0);
        state = app->sceneManager->createAnimationState("Clock");
        state->setEnabled(true);
        app->animations["Clock"] = {state, 1000.0f};
        app->timerEventId = 7;
        app->timerEventFirst = true;
        app->timerEventFirstDelay = 0.5f;
        app->timerEventRepeat = 0.1f;
        app->timerEventClock.Restart();
        started = CGlobalTimer::getSingleton().total;
        app->recordHooks = true;
    }
    std::this_thread::sleep_for(1500ms);
    std::vector<HookCall> calls;
    double animated = 0.0;
    double stopped = 0.0;
    {
        std::lock_guard<std::recursive_mutex> frame(host->m_FrameMutex);
        app->recordHooks = false;
        calls = app->HookCalls();
        animated = state->getTimePosition();
        stopped = CGlobalTimer::getSingleton().total;
        app->animations.clear();
        app->timerEventId = 0;
    }

    const std::vector<HookCall> updates = CallsOf(calls, "frameUpdate");
    ASSERT_GE(updates.size(), 4u);
    size_t firsts = 0;
    for (size_t i = 0; i + 1 < updates.size(); ++i)
    {
        if (!updates[i].firstWindowOfFrame)
            continue;
        ++firsts;
        EXPECT_FALSE(updates[i + 1].firstWindowOfFrame) << i;
        EXPECT_NE(updates[i].window, updates[i + 1].window) << i;
    }
    EXPECT_NEAR(double(firsts), double(updates.size()) / 2.0, 1.0);
    EXPECT_EQ(CallsOf(calls, "preFrameUpdate").size(), updates.size());
    EXPECT_EQ(CallsOf(calls, "postFrameUpdate").size(), updates.size());
    EXPECT_GE(preCallbacks.load(), int(updates.size()));

    // The animation advanced by the engine time of the frames, not twice that.
    EXPECT_NEAR(animated, stopped - started, 0.01);

    // The timer event: first after its delay, then at its period, on first windows only.
    const std::vector<HookCall> timer = CallsOf(calls, "onTimerEvent");
    ASSERT_GE(timer.size(), 3u);
    EXPECT_GE(timer.front().time - started, 0.45);
    // No more often than its period over the engine time that passed (a loaded
    // machine may stretch the wait).
    EXPECT_LE(double(timer.size()), (stopped - started - 0.5) / 0.1 + 2.0);
    for (size_t i = 1; i < timer.size(); ++i)
        EXPECT_GE(timer[i].time - timer[i - 1].time, 0.09) << i;
}

// Below 254/255 brightness the black overlay darkens the picture; at 0.999
// it is hidden.
TEST_F(FrameHooksTest, TheOverlayFollowsTheTransitionBrightness)
{
    std::unique_ptr<TestHost> host = RunTwoDisplayHost();
    TestApplication* app = host->App();
    ASSERT_TRUE(WaitForFrames(*host, 3));
    const struct
    {
        float brightness;
        Ogre::ColourValue shown;
    } cases[] = {
        {0.5f, kBackground * 0.5f},
        {0.999f, kBackground},
        {0.25f, kBackground * 0.25f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.brightness);
        {
            std::lock_guard<std::recursive_mutex> frame(host->m_FrameMutex);
            app->transitionBrightness = c.brightness;
        }
        ASSERT_TRUE(WaitForFrames(*host, 3));
        EXPECT_TRUE(PixelNear(app->probe.pixel, c.shown, 6)) << std::hex << app->probe.pixel;
    }
}

// "ShowFPS" writes the frame rate in the corner, in orange, once the base
// font is among the start-up resources.
TEST_F(FrameHooksTest, TheFrameCounterShowsInTheCorner)
{
    TestSceneOptions options;
    options.startupFolder = TestPaths::BinDir() + "/Resources/Base/Fonts";
    std::unique_ptr<TestHost> host = RunTwoDisplayHost(options);
    TestApplication* app = host->App();
    RegionProbe corner(120, 60);
    const Ogre::ColourValue orange(1.0f, 0.647f, 0.0f, 1.0f);
    {
        std::lock_guard<std::recursive_mutex> frame(host->m_FrameMutex);
        app->windows.front()->renderWindow->addListener(&corner);
    }
    ASSERT_TRUE(WaitFor([&]() { return corner.Frames() >= 3; }, 30s));
    EXPECT_FALSE(corner.Shows(orange, 40)) << "no counter before ShowFPS";

    app->showFPS = true;
    const int start = corner.Frames();
    ASSERT_TRUE(WaitFor([&]() { return corner.Frames() >= start + 3; }, 30s));
    EXPECT_TRUE(corner.Shows(orange, 40));

    std::lock_guard<std::recursive_mutex> frame(host->m_FrameMutex);
    app->windows.front()->renderWindow->removeListener(&corner);
}

// Drags are handed on as fractions of the current window; without one they
// go nowhere.
TEST_F(FrameHooksTest, DragsNeedAWindow)
{
    std::unique_ptr<TestHost> host = RunTwoDisplayHost();
    TestApplication* app = host->App();
    std::lock_guard<std::recursive_mutex> frame(host->m_FrameMutex);
    ASSERT_TRUE(app->selectWindow(host->m_Windows[1].sysWindow));
    app->onMouseDragLeft(320, 90, 64, -36, 0);
    ASSERT_EQ(app->relativeDrags.size(), 1u);
    EXPECT_EQ(app->relativeDrags[0], (std::array<float, 4>{0.5f, 0.25f, 0.1f, -0.1f}));

    EXPECT_FALSE(app->selectWindow(0x7FFFFFFF));
    app->onMouseDragLeft(320, 90, 64, -36, 0);
    EXPECT_EQ(app->relativeDrags.size(), 1u);
}

// The start-up sound ramp and pausing as the frames drive them: the sound
// rises from silence to full within 1.5 s of frames, and a paused output is
// silent until it is resumed. The engine clock steps by 1/60 s a frame, so the
// ramp takes 90 frames however long they take; the pause is placed by where
// the recording was when it was asked for, as on a loaded machine the output
// thread falls behind the wall clock and catches up.
TEST_F(FrameHooksTest, SoundRisesWithTheFramesAndPausesWithTheApplication)
{
    WaveCapture capture;
    const std::string sounds = capture.Folder() + "/sounds";
    std::filesystem::create_directories(sounds);
    SoundFiles::Tone tone;
    tone.toneSeconds = 10.0;
    SoundFiles::Write(sounds + "/beep.wav", tone);
    TestSceneOptions options;
    options.soundFolder = sounds;
    options.waitForPermission = true;
    std::unique_ptr<TestHost> host(new TestHost(&m_Settings, options));
    host->displays = {{L"Left", {0, 0, 640, 360}, 96.0f, 0}, {L"Right", {640, 0, 640, 360}, 96.0f, 1}};
    ASSERT_TRUE(host->Run());
    TestApplication* app = host->App();
    {
        std::lock_guard<std::recursive_mutex> frame(host->m_FrameMutex);
        CGlobalTimer::getSingleton().fixedStep = 1.0f / 60.0f;
    }
    app->allowLoad = true;

    const auto ramp = [&]() {
        std::lock_guard<std::recursive_mutex> frame(host->m_FrameMutex);
        return app->soundRamp;
    };
    float begun = 0.0f;
    ASSERT_TRUE(WaitFor([&]() { return (begun = ramp()) > 0.0f; }, 30s));
    EXPECT_LT(begun, 0.9f);
    ASSERT_TRUE(WaitFor([&]() { return ramp() == 1.0f; }, 60s));
    WaveCapture::RecordFor(0.3);

    // Where the output was while each call ran.
    struct Span
    {
        size_t from;
        size_t to;
    };
    const auto during = [](const std::function<void()>& call) {
        const size_t from = WaveCapture::RecordedFrames();
        call();
        return Span{from, WaveCapture::RecordedFrames()};
    };
    const Span paused = during([&]() { app->pauseSound(); });
    EXPECT_FALSE(app->isSoundPlaying());
    WaveCapture::RecordFor(0.6);
    const Span resumed = during([&]() { app->resumeSound(); });
    EXPECT_TRUE(app->isSoundPlaying());
    WaveCapture::RecordFor(0.4);
    host.reset();

    const std::vector<float> samples = capture.Samples();
    const std::vector<Signal::Segment> loud = Signal::LoudSegments(samples);
    ASSERT_EQ(loud.size(), 2u);
    const size_t second = WaveCapture::kRate;
    const double rising = Signal::Rms(samples, loud[0].begin, loud[0].begin + second / 20);
    const double full = Signal::Rms(samples, loud[0].end - second / 5, loud[0].end - second / 20);
    EXPECT_LT(rising, full * 0.5);
    // The output mixes ahead of what is written by a block or two.
    const size_t slack = second / 20;
    EXPECT_GE(loud[0].end + slack, paused.from);
    EXPECT_LE(loud[0].end, paused.to + slack);
    EXPECT_GE(loud[1].begin + slack, resumed.from);
    EXPECT_LE(loud[1].begin, resumed.to + slack);
    EXPECT_LT(Signal::Rms(samples, loud[0].end + 441, loud[1].begin - 441), Signal::kSilent);
    EXPECT_NEAR(Signal::Rms(samples, loud[1].begin + second / 20, loud[1].end - second / 20) / full, 1.0, 0.1);
}

namespace
{
// How far a value that wraps at 1 (a texture scroll, or a turn in turns)
// moved, whichever way.
float WrappedDistance(float before, float after)
{
    const float moved = after - before;
    return std::fabs(moved - std::round(moved));
}
}

// OGRE's controllers (texture scrolls, turns and animations) run on the
// engine's clock: a frame moves them by the clock's step however long it
// took, and while the clock stands they stand too.
TEST_F(FrameHooksTest, TextureAnimationsRunOnTheEngineClock)
{
    SceneHarnessOptions options;
    options.step = 0.25f;
    SceneHarness harness(new TestApplication(TestSceneOptions()), options);
    ASSERT_TRUE(harness.Load());
    Ogre::MaterialPtr material = Ogre::MaterialManager::getSingleton().create("ScrollingTexture", "General");
    Ogre::TextureUnitState* unit = material->getTechnique(0)->getPass(0)->createTextureUnitState();
    unit->setScrollAnimation(0.1f, 0.0f);
    unit->setRotateAnimation(0.1f);
    material->load();
    harness.Frame();

    const struct
    {
        const char* what;
        float speed;
        float scrolled;
    } frames[] = {{"a step", 1.0f, 0.025f}, {"a standing clock", 0.0f, 0.0f}, {"a step at half speed", 0.5f, 0.0125f}};
    for (const auto& frame : frames)
    {
        SCOPED_TRACE(frame.what);
        CGlobalTimer::getSingleton().speed = frame.speed;
        const float scroll = unit->getTextureUScroll();
        const float turn = unit->getTextureRotate().valueRadians() / Ogre::Math::TWO_PI;
        // A slow frame: OGRE's own timer runs on meanwhile.
        std::this_thread::sleep_for(300ms);
        harness.Frame();
        EXPECT_NEAR(frame.scrolled, WrappedDistance(scroll, unit->getTextureUScroll()), 1e-5f);
        EXPECT_NEAR(frame.scrolled,
                    WrappedDistance(turn, unit->getTextureRotate().valueRadians() / Ogre::Math::TWO_PI), 1e-4f);
    }
}

// Drawing one render texture may let go of another (a listener that gives a
// material a new picture frees the old one): the frame passes over the
// texture gone and goes on with the rest.
TEST_F(FrameHooksTest, ARenderTextureFreedWhileAnotherIsDrawnIsPassedOver)
{
    SceneHarness harness(new TestApplication(TestSceneOptions()));
    ASSERT_TRUE(harness.Load());
    harness.Frame();

    // Two drawn every frame; the first drawn frees the other, which only its
    // partner holds.
    struct Partner : Ogre::RenderTargetListener
    {
        Ogre::TexturePtr other;
        int drawn = 0;
        void preRenderTargetUpdate(const Ogre::RenderTargetEvent&) override
        {
            ++drawn;
            if (!other)
                return;
            Ogre::TextureManager::getSingleton().remove(other);
            other.reset();
        }
    } first, second;
    const auto make = [&harness](Partner& listener) {
        Ogre::TexturePtr texture =
            CreateRenderTexture(16, 16, harness.App()->camera, Ogre::PF_R8G8B8, "FreedWhileDrawn", true, true);
        texture->getBuffer()->getRenderTarget()->addListener(&listener);
        return texture;
    };
    second.other = make(first);
    first.other = make(second);
    // The two lie side by side among the render targets, so that the second
    // is the one after the first in the frame's walk.
    harness.Frame();
    EXPECT_EQ(1, first.drawn + second.drawn);

    harness.Frame();
    EXPECT_EQ(2, first.drawn + second.drawn);
    for (Partner* partner : {&first, &second})
    {
        if (partner->other)
            Ogre::TextureManager::getSingleton().remove(partner->other);
        partner->other.reset();
    }
}

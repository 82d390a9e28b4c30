#pragma once

#include <BaseApplication.h>
#include <OgreColourValue.h>
#include <OgreRenderTargetListener.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// What the test application's scene does while it loads.
// The side of the test scene's render texture: its depth buffer takes 4 MB.
constexpr unsigned kRenderTextureSize = 1024;

struct TestSceneOptions
{
    // Background colour of the loaded scene.
    Ogre::ColourValue background{0.8f, 0.2f, 0.6f, 1.0f};
    // Builds a textured plane that fills the view with this colour (GPU
    // resources made on the load thread).
    bool texturedPlane = false;
    Ogre::ColourValue planeColour{0.1f, 0.9f, 0.2f, 1.0f};
    // Draws the scene every frame into a render texture of kRenderTextureSize
    // square as well, which takes a depth buffer of that size.
    bool renderTexture = false;
    // The windows draw the scene through the engine's offscreen renderer,
    // whose textures (and their depth buffers) take each window's size.
    bool offscreenRenderer = false;
    // createScene waits for allowLoad (at most 10 s) before building anything.
    bool waitForPermission = false;
    // createScene raises the engine exception.
    bool throwInCreateScene = false;
    // createScene raises a standard library exception (what the engine does not catch).
    bool throwStandardInCreateScene = false;
    // createScene answers false.
    bool failCreateScene = false;
    // The start hook of that name raises an exception before it does its
    // work: "createSceneManager", "initResourceGroups" (the start-up call),
    // "createCamera" or "createLoadingScreen"; empty for none.
    std::string throwInStart;
    // What it raises: a standard library exception instead of the engine's.
    bool throwStandardInStart = false;
    // A further folder of the start-up resources (loading-screen pictures, fonts).
    std::string startupFolder;
    // createScene starts the sound manager and plays "beep.wav" of this folder in a loop.
    std::string soundFolder;
    // The application adds "Resources/Base/Preload" to its start-up
    // resources itself (hosts that do not add it).
    bool basePreload = true;
};

// One call of a frame hook as the application saw it.
struct HookCall
{
    std::string hook;
    bool firstWindowOfFrame = false;
    const WindowRecord* window = nullptr;
    // The main scene manager's current viewport during the call.
    const Ogre::Viewport* currentViewport = nullptr;
    // Engine time (CGlobalTimer::total) at the call.
    double time = 0.0;
};

// Reads the centre pixel of every frame drawn into a render window, from its
// back buffer before the frame is presented (what the window shows next,
// whatever other windows cover it on the screen).
class PixelProbe : public Ogre::RenderTargetListener
{
public:
    void postRenderTargetUpdate(const Ogre::RenderTargetEvent& event) override;

    // 0xRRGGBB of the last frame.
    std::atomic<uint32_t> pixel{0};
    std::atomic<int> frames{0};
};

class TestApplication : public BaseApplication
{
public:
    explicit TestApplication(const TestSceneOptions& sceneOptions);

    Ogre::SceneManager* createSceneManager() override;
    void initResourceGroups(bool startup) override;
    void createCamera() override;
    bool createLoadingScreen() override;
    bool createScene() override;
    void preFrameUpdate(bool firstWindowOfFrame, const Ogre::FrameEvent& event) override;
    void frameUpdate(bool firstWindowOfFrame, const Ogre::FrameEvent& event) override;
    void postFrameUpdate(bool firstWindowOfFrame, const Ogre::FrameEvent& event) override;
    void onTimerEvent(int id, const Ogre::FrameEvent& event) override;
    void onMouseDragLeftRelative(float x, float y, float dx, float dy, int i) override;
    bool renderLoadingScreen(bool firstWindowOfFrame) override;
    void onKeyDown(int key) override;
    void onKeyUp(int key) override;

    std::atomic<bool> allowLoad{false};
    // Holds the render thread in its first loading frame until released.
    std::atomic<bool> holdLoadingFrame{false};
    std::atomic<bool> inLoadingFrame{false};
    std::atomic<int> frames{0};
    // The thread that ran createScene; none until it ran.
    std::atomic<std::thread::id> createSceneThread{};
    // The keys the scene received (scan codes).
    std::atomic<int> keyDowns{0};
    std::atomic<int> lastKeyDown{0};
    std::atomic<int> keyUps{0};
    std::atomic<int> lastKeyUp{0};
    PixelProbe probe;

    // The frame hooks' calls (render thread) while recordHooks is set.
    std::atomic<bool> recordHooks{false};
    std::vector<HookCall> HookCalls();
    // The drags that reached onMouseDragLeftRelative, as (x, y, dx, dy).
    std::vector<std::array<float, 4>> relativeDrags;

private:
    void ThrowInStart(const char* hook) const;
    void Record(const char* hook, bool firstWindowOfFrame);

    std::mutex m_HookMutex;
    std::vector<HookCall> m_HookCalls;
    void BuildTexturedPlane();
    void BuildRenderTexture();
    void WatchCurrentWindow();

    bool m_Watching = false;

    TestSceneOptions m_SceneOptions;
};

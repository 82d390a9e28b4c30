#pragma once

#include "LocalClock.h"
#include "ResourceLocation.h"
#include "WindowRecord.h"

#include <CTuningControlListener.h>
#include <TuningControl.h>
#include <WallClockSeams.h>

#include <OgreFrameListener.h>
#include <OgrePrerequisites.h>

#include <atomic>
#include <ctime>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Ogre
{
class OverlaySystem;
class Rectangle2D;
}
namespace OgreBASS
{
class CSound;
}
class CBASSSoundManager;
class CFader;
class CheckedImageCodecs;
class CRandomSoundGroup;
class LoadingScreen;
class ObjectModifier;
class TextureFont;
class TextureText;

// The base of every scene application: owns one instance of the 3D engine
// (root, render system, one render window and viewport per display window,
// the main scene manager and camera, a loading scene shown until the scene is
// loaded), the fader, the on-screen text, the sound manager and the scene's
// tuning tree. The host calls init on the GUI thread, load on its load thread
// and selectWindow/renderFrame per display window on its render thread.
class BaseApplication : public CTuningControlListener
{
public:
    struct AnimationEntry
    {
        Ogre::AnimationState* state = nullptr;
        // Seconds the whole animation takes, whatever its length.
        float duration = 1.0f;
    };

    explicit BaseApplication(const std::string& language);
    ~BaseApplication() override;

    // Hook map, by the thread that calls each hook. A scene overrides a few:
    // createScene and frameUpdate always, the empty hooks where it needs them.

    // --- GUI thread: the host's Run, once, before the threads start ---
    // Engine set-up: windows, scene manager, clocks, start-up resources, camera. True whenever it returns.
    virtual bool init(std::map<std::string, std::string>* options);
    // init: makes the main scene manager ("DefaultSceneManager") into sceneManager.
    virtual Ogre::SceneManager* createSceneManager();
    // init and addWindow: the main camera once, and a viewport for every window that has none.
    virtual void createCamera();
    // init (startup true: the start-up locations) and load (false: the scene's locations).
    virtual void initResourceGroups(bool startup);
    // createLoadingScene: the logo and caption shown until the scene is loaded.
    virtual bool createLoadingScreen();
    // init and after a jump of the wall clock: resets the local-time records.
    virtual void updateLocalTime();
    // The scene's host class, before Run: the folder of the scene's files.
    virtual void setResourcePath(std::string path);
    // Host, at start: true puts one span camera over all displays (base false).
    virtual bool usesSpanModeCamera() { return false; }
    // Not called by the host: calls destroyScene.
    virtual void shutdown();

    // --- GUI or render thread, as the host arranges, under the frame mutex: display windows ---
    // addWindow, last step: the new record has its render window and viewport (base nothing).
    virtual void onWindowAdded(WindowRecord* record) {}
    // removeWindow, before the record is freed (base nothing).
    virtual void onWindowRemoved(WindowRecord* record) {}

    // --- Load thread, once, while the render thread shows the loading screen ---
    // Resource groups, tuning values, speed control, createScene, overlays; false when createScene fails.
    virtual bool load();
    // load, before createScene: reads the values file (option "values.txt") into tuning.
    virtual void loadTuningValues();
    // Load thread, once, after the resource groups: builds the scene into sceneManager.
    // False, or an engine exception (the host logs it), keeps the loading screen up.
    virtual bool createScene() = 0;
    // Scenes, from createScene: starts the audio output; false leaves every sound call a no-op.
    virtual bool initSoundManager();
    // Scenes, after initSoundManager: loads the scene's sounds (base nothing).
    virtual void InitSounds() {}
    // load, after createScene: lets sceneManager draw the overlays.
    virtual void registerRenderQueueListener();
    // Destructor and shutdown: lets go of what createScene made outside sceneManager (base nothing).
    virtual void destroyScene() {}

    // --- Render thread, every frame, under the frame mutex ---
    // Host, once per frame before the windows, once the scene is loaded (base nothing).
    virtual void beginFrame() {}
    // Host, per window before renderFrame: makes it current and binds the phase's camera to its
    // viewport, which frame hooks read as sceneManager->getCurrentViewport() (OGRE sets it
    // itself only while it renders a viewport, so render-queue listeners see the viewport being
    // rendered, a render texture's too). False for an unknown window.
    virtual bool selectWindow(unsigned long nativeWindow);
    // Host, per window: the loading screen until the scene is loaded, then the hooks below and the frame.
    virtual bool renderFrame(bool firstWindowOfFrame);
    // renderFrame before the scene is loaded: draws the loading picture.
    virtual bool renderLoadingScreen(bool firstWindowOfFrame);
    // renderFrame, first of the frame hooks: frame callbacks, then once a frame the timer event,
    // the frame counter and the fader.
    virtual void preFrameUpdate(bool firstWindowOfFrame, const Ogre::FrameEvent& event);
    // preFrameUpdate, when the periodic timer event fires (base nothing).
    virtual void onTimerEvent(int id, const Ogre::FrameEvent& event) {}
    // renderFrame, between preFrameUpdate and postFrameUpdate: the scene's own work of the frame.
    virtual void frameUpdate(bool firstWindowOfFrame, const Ogre::FrameEvent& event) = 0;
    // renderFrame, after frameUpdate: frame callbacks, then once a frame animations, node
    // modifiers and the on-screen text.
    virtual void postFrameUpdate(bool firstWindowOfFrame, const Ogre::FrameEvent& event);
    // renderFrame, before updateRenderTextures (base nothing).
    virtual void preUpdateRenderTextures() {}
    // renderFrame: updates every automatically updated render texture.
    virtual void updateRenderTextures();
    // renderFrame, after updateRenderTextures (base nothing).
    virtual void postUpdateRenderTextures() {}
    // Scenes, every frame: lets the random sound groups play while sounds are enabled.
    virtual void updateSoundGroups();
    // setSoundsVolume and updateSoundGroups: the scene's random sound groups (base none).
    virtual std::vector<CRandomSoundGroup*> getSoundGroups() { return {}; }
    // Host, at pacing: true paces the render thread at 30 frames a second (base false).
    virtual bool isLowFrameRate() { return false; }
    // Host: true lets a stopped speed control (frame rate 0) skip drawing (base true).
    virtual bool canPauseWhenStopped() { return true; }
    // Host's first fade-in, and scenes: fades from black (immediately: at once).
    virtual void fadeIn(bool immediately);
    // Scenes: fades to black (immediately: at once).
    virtual void fadeOut(bool immediately);
    // The fader's completion, and an immediate fade: fading = false.
    virtual void stopFading();
    // Any caller: camera.
    virtual Ogre::Camera* getCamera() { return camera; }

    // --- GUI thread, under the frame mutex: input ---
    // A key pressed (scan code): the base brings the engine clock up to date.
    virtual void onKeyDown(int key);
    // A key released (base nothing).
    virtual void onKeyUp(int key) {}
    // Mouse moved with the left button held, pixels: calls onMouseDragLeftRelative in window fractions.
    virtual void onMouseDragLeft(float x, float y, float dx, float dy, int i);
    // Same with the right button, for onMouseDragRightRelative.
    virtual void onMouseDragRight(float x, float y, float dx, float dy, int i);
    // onMouseDragLeft: position and move as fractions of the window (base nothing).
    virtual void onMouseDragLeftRelative(float x, float y, float dx, float dy, int i) {}
    // onMouseDragRight: the same (base nothing).
    virtual void onMouseDragRightRelative(float x, float y, float dx, float dy, int i) {}
    // Mouse moved without a button, pixels (base nothing).
    virtual void onMouseMove(float x, float y, float dx, float dy, int i) {}
    // The program's input pump: left button pressed (base nothing).
    virtual void onMouseLeftDown() {}
    // The program's input pump: left button released (base nothing).
    virtual void onMouseLeftUp() {}

    // --- The host's sound-volume controller: render thread between frames once the scene is loaded ---
    // Music on or off: plays (no restart) or pauses the music.
    virtual void enableMusic(bool on);
    // The music's volume, 0..1.
    virtual void setMusicVolume(float volume);
    // Ambient sounds on or off: plays (no restart) or pauses every sound.
    virtual void enableSounds(bool on);
    // Every sound's and sound group's volume, 0..1.
    virtual void setSoundsVolume(float volume);
    // Whether the audio output runs.
    virtual bool isSoundPlaying();
    // Pauses the whole audio output.
    virtual void pauseSound();
    // Restarts the whole audio output.
    virtual void resumeSound();

    // Takes ownership of the record and gives it a render window and a viewport.
    void addWindow(WindowRecord* record);
    // Removes and frees every record of that native window.
    void removeWindow(unsigned long nativeWindow);
    bool createLoadingScene();
    // Replaces the loading scene by the main scene (under the host's frame mutex).
    void switchToMainScene();
    OgreBASS::CSound* LoadSound(const std::string& soundName, const std::string& fileName, bool loop, bool is3D);
    void createPrimaryWindow();
    void createRenderWindows();
    // Makes the first window's GL context the render system's current one.
    void drawInFirstWindowContext();
    void createScreenQuad();
    // The once-per-frame clock step.
    void advanceTime();
    // Seconds of the engine timer, which `now` takes each frame: while the
    // engine clock runs at a fixed step, its stepped total instead, so that
    // a stepped run repeats.
    float ElapsedTimeNow() const;
    // The wall clock (UTC) now, to the microsecond: wallClock's, else the
    // system's. Scenes read the date and time of day through it (or
    // localTime), so that a test can set them.
    WallClockSeams::TimePoint WallClockNow() const;

    std::string language;
    float transitionBrightness = 1.0f;
    CFader* fader = nullptr;
    bool fadeTarget = false;
    bool fading = false;
    Ogre::OverlaySystem* overlaySystem = nullptr;
    std::string resourcePath;
    std::map<std::string, std::string> options;
    Ogre::Camera* camera = nullptr;
    Ogre::SceneManager* sceneManager = nullptr;
    // Set by the host's render thread after every pass of its render loop.
    std::atomic<bool> frameRendered{false};
    Ogre::Camera* loadingCamera = nullptr;
    Ogre::SceneManager* loadingSceneManager = nullptr;
    std::shared_ptr<LoadingScreen> loadingScreen;
    LoadingScreen* loadingScreenPtr = nullptr;
    Ogre::RenderWindow* primaryWindow = nullptr;
    std::list<WindowRecord*> windows;
    WindowRecord* currentWindow = nullptr;
    Ogre::Rectangle2D* screenQuad = nullptr;
    std::string resourcePathSlash;
    TextureFont* font = nullptr;
    TextureText* text = nullptr;
    int timerEventId = 0;
    LocalClock timerEventClock;
    float timerEventRepeat = 0.05f;
    float timerEventFirstDelay = 0.5f;
    bool timerEventFirst = false;
    TuningControl tuning;
    bool musicEnabled = false;
    bool soundsEnabled = false;
    CBASSSoundManager* soundManager = nullptr;
    OgreBASS::CSound* music = nullptr;
    std::vector<OgreBASS::CSound*> sounds;
    float soundRamp = 0.0f;
    std::map<std::string, AnimationEntry> animations;
    std::vector<std::pair<Ogre::Node*, ObjectModifier*>> nodeModifiers;
    bool windowsChanged = true;
    // Set by switchToMainScene; read by the host's threads.
    std::atomic<bool> sceneLoaded{false};
    LocalClock appClock;
    std::vector<std::function<void(BaseApplication*)>> preFrameCallbacks;
    std::vector<std::function<void(BaseApplication*)>> postFrameCallbacks;
    Ogre::Timer* timer = nullptr;
    float now = 0.0f;
    float lastFrameTime = 0.0f;
    // The wall clock the local time is read from; empty: the system's. Tests set a date and time.
    WallClockSeams::Source wallClock;
    std::tm localTime{};
    std::tm previousLocalTime{};
    float timeMark = 0.0f;
    std::vector<ResourceLocation> startupLocations;
    std::vector<ResourceLocation> resourceLocations;
    bool createSpeedControl = true;
    std::atomic<bool> showFPS{false};

private:
    // In the engine's codec table while the root lives (made in init).
    std::unique_ptr<CheckedImageCodecs> m_ImageCodecs;
    // The render targets of the frame being drawn, by name (updateRenderTextures).
    std::vector<std::string> m_RenderTargetNames;

    // Gives the window viewports the tuning tree's background colour.
    Ogre::ColourValue BackgroundColour();
    void AddFrameCounter();
    // Pixels to fractions of the current window's size; false without a window.
    bool ToWindowFractions(float& x, float& y, float& dx, float& dy) const;
    // Both fades run to black and back; they differ only in the target they record.
    void StartFade(bool target, bool immediately);
    void ReleaseLoadingScreen();
    // The record's viewport (none without a record) as sceneManager's current viewport.
    void RecordCurrentViewport(WindowRecord* record);
    void DestroySceneManager(Ogre::SceneManager*& manager);
};

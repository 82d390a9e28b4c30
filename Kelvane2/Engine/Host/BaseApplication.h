#pragma once

#include "LocalClock.h"
#include "ResourceLocation.h"
#include "WindowRecord.h"

#include <CTuningControlListener.h>
#include <TuningControl.h>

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

    virtual bool init(std::map<std::string, std::string>* options);
    virtual bool load();
    virtual bool renderFrame(bool firstWindowOfFrame);
    virtual void shutdown();
    virtual void setResourcePath(std::string path);
    virtual bool canPauseWhenStopped() { return true; }
    virtual bool usesSpanModeCamera() { return false; }
    virtual bool isLowFrameRate() { return false; }
    // Render thread, before each display window's frame: makes the window
    // current, binds the camera of the current phase to its viewport and
    // records that viewport as sceneManager's current viewport. Frame hooks
    // read the viewport of the window being drawn there
    // (sceneManager->getCurrentViewport()); OGRE itself sets it only while it
    // renders a viewport, so render-queue listeners see the viewport being
    // rendered (a render texture's too).
    virtual bool selectWindow(unsigned long nativeWindow);
    virtual Ogre::Camera* getCamera() { return camera; }
    virtual bool isSoundPlaying();
    virtual void pauseSound();
    virtual void resumeSound();
    virtual void updateLocalTime();
    virtual void fadeIn(bool immediately);
    virtual void fadeOut(bool immediately);
    virtual void onKeyDown(int key);
    virtual void onKeyUp(int key) {}
    virtual void onTimerEvent(int id, const Ogre::FrameEvent& event) {}
    virtual void onMouseDragLeft(float x, float y, float dx, float dy, int i);
    virtual void onMouseDragRight(float x, float y, float dx, float dy, int i);
    virtual void onMouseDragLeftRelative(float x, float y, float dx, float dy, int i) {}
    virtual void onMouseDragRightRelative(float x, float y, float dx, float dy, int i) {}
    virtual void onMouseMove(float x, float y, float dx, float dy, int i) {}
    virtual void onMouseLeftDown() {}
    virtual void onMouseLeftUp() {}
    virtual void enableMusic(bool on);
    virtual void setMusicVolume(float volume);
    virtual void enableSounds(bool on);
    virtual void setSoundsVolume(float volume);
    virtual bool createLoadingScreen();
    virtual void beginFrame() {}
    virtual Ogre::SceneManager* createSceneManager();
    virtual void registerRenderQueueListener();
    virtual void destroyScene() {}
    virtual void createCamera();
    virtual void initResourceGroups(bool startup);
    virtual bool createScene() = 0;
    virtual void loadTuningValues();
    virtual bool renderLoadingScreen(bool firstWindowOfFrame);
    virtual void stopFading();
    virtual void preFrameUpdate(bool firstWindowOfFrame, const Ogre::FrameEvent& event);
    virtual void frameUpdate(bool firstWindowOfFrame, const Ogre::FrameEvent& event) = 0;
    virtual void postFrameUpdate(bool firstWindowOfFrame, const Ogre::FrameEvent& event);
    virtual void preUpdateRenderTextures() {}
    virtual void updateRenderTextures();
    virtual void postUpdateRenderTextures() {}
    virtual void onWindowRemoved(WindowRecord* record) {}
    virtual void onWindowAdded(WindowRecord* record) {}
    virtual bool initSoundManager();
    virtual void InitSounds() {}
    virtual void updateSoundGroups();
    virtual std::vector<CRandomSoundGroup*> getSoundGroups() { return {}; }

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
    void createScreenQuad();
    // The once-per-frame clock step.
    void advanceTime();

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
    std::tm localTime{};
    std::tm previousLocalTime{};
    float timeMark = 0.0f;
    std::vector<ResourceLocation> startupLocations;
    std::vector<ResourceLocation> resourceLocations;
    bool createSpeedControl = true;
    std::atomic<bool> showFPS{false};

private:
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

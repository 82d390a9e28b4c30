#pragma once

#include <WindowDescription.h>

#include <cstdint>
#include <memory>
#include <vector>

class LMScreensaver;
class LMScreensaverSettingsDialog;
class PSProduct;
class QObject;
class QWidget;

// What the program drives of one scene host: the view the screensaver
// controller and the main window have of it. The hosts, the scenes and the
// engine live in the scenes library beside the program (SceneLibrary), which
// makes the players; the program knows them only through this class. The
// player owns its host: deleting it deletes the host (its threads end, its
// windows leave the desktop). GUI thread unless a method says otherwise.
class ScenePlayer
{
public:
    virtual ~ScenePlayer() = default;

    // The host as a Qt object, with its signals LoadingFinished(),
    // LoadingFailed(), RenderingStarted(), WallpaperModeEntered(),
    // ScreensaverModeEntered(), WallpaperStateChanged() and RestartRequired().
    virtual QObject* Notifier() const = 0;
    // The host itself, for the scenes' own code and their tests.
    virtual LMScreensaver* Host() = 0;

    // Starts the scene; false when it could not start.
    virtual bool Run() = 0;
    // The catalogue entry the host runs; the controller sets it after creation.
    virtual const std::shared_ptr<PSProduct>& GetProduct() const = 0;
    virtual void SetProduct(const std::shared_ptr<PSProduct>& product) = 0;

    // Whether the scene has loaded and shows.
    virtual bool IsReady() = 0;
    virtual bool IsWallpaperEnabled() const = 0;
    virtual bool IsPaused() const = 0;
    virtual bool IsInScreensaverMode() const = 0;
    // Sets the wallpaper-enabled and paused flags and announces the change
    // (WallpaperStateChanged).
    virtual void SetWallpaperState(bool enabled, bool paused) = 0;
    virtual void EnterScreensaverMode() = 0;
    virtual void ExitScreensaverMode() = 0;
    // Whether input may end screen-saver mode yet (its grace has passed).
    virtual bool InputGraceOver() const = 0;
    // The shown display windows with a still of their frames.
    virtual void GetWindowDescriptions(std::vector<WindowDescription>& descriptions) = 0;
    // Follows a change of the displays at once.
    virtual void UpdateWindowsNoDelay() = 0;

    // Whether the scene's application exists (input reaches it only then).
    virtual bool HasApplication() const = 0;
    // Input from the program's SDL pump: SDL key codes, pointer positions in
    // pixels, mouse buttons by SDL's number (1 left, 3 right).
    virtual void OnKeyDown(uint32_t keyCode) = 0;
    virtual void OnKeyUp(uint32_t keyCode) = 0;
    virtual void OnMouseMotion(int x, int y, int dx, int dy) = 0;
    virtual void OnMouseButton(uint8_t button, bool down) = 0;
    // Hands the keyboard hook's pending keys to the scene.
    virtual void PumpKeyboardHook() = 0;

    // A new settings dialog of the scene on the parent, owned by the caller.
    virtual LMScreensaverSettingsDialog* CreateSettingsDialog(QWidget* parent) = 0;
    // Whether the scene uses the four default sound keys (and its dialog shows them).
    virtual bool UsesDefaultSoundSettings() const = 0;
};

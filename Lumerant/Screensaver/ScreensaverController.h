#pragma once

#include "FaderWindowsController.h"
#include "ScenePlayer.h"

#include <QObject>
#include <QString>

#include <memory>

class IdleTimeSource;
class PSProduct;
class QGlobalShortcut;
class QTimer;

// The owner of the running scene host. It switches from one product to the
// next behind fader windows, runs the new host, and keeps one state that the
// main window and the tray show. It decides when the scene goes into
// screen-saver mode (idle time, global shortcut), feeds SDL's input to the
// scene, ends screen-saver mode on input after its 3 s grace, restarts the
// scene when the host asks, and follows display changes. A process-wide
// object, created on first use; GUI thread (the power manager's display
// change is brought there).
class ScreensaverController : public QObject
{
    Q_OBJECT

public:
    enum State
    {
        None = 0,
        Loading = 1,
        Idle = 2,
        Paused = 3,
        Playing = 4,
        Screensaver = 5,
    };
    Q_ENUM(State)

    static ScreensaverController* Instance();
    ~ScreensaverController() override;

    State GetState() const { return m_State; }
    const std::shared_ptr<PSProduct>& GetCurrentProduct() const { return m_CurrentProduct; }
    // Whether the last start, the current product's, left no scene playing
    // (no host could be made, it did not run, or its scene failed to load):
    // the product is stopped.
    bool CurrentProductFailed() const { return m_StartFailed; }
    // The player of the running host; null when none runs.
    ScenePlayer* GetPlayer() const { return m_Screensaver.get(); }
    // The running host itself (the scenes' code and tests); null when none runs.
    LMScreensaver* GetScreensaver() const { return m_Screensaver ? m_Screensaver->Host() : nullptr; }
    const FaderWindowsController& GetFaders() const { return m_Faders; }

    // The product manager's choice of the next product: with a fade unless
    // nothing ran yet; in state Idle straight into screen-saver mode.
    bool OnNextProductChanged(std::shared_ptr<PSProduct> product);
    // Makes the product current and switches to it. False while a switch
    // runs (the product is dropped) or when no host runs afterwards.
    bool SetCurrentProduct(std::shared_ptr<PSProduct> product, bool fade);
    // Begins a switch: the faders fade to black first when fade is set and a
    // host shows something, else the product starts at once.
    void FadeToProduct(std::shared_ptr<PSProduct> product, bool fade);
    // Creates the product's host through the scenes library's wallpaper
    // factory (the library is loaded with the first start), replacing the
    // running one, and runs it.
    void StartScreensaver(std::shared_ptr<PSProduct> product);
    // Recomputes the state; StateChanged when it changed.
    void UpdateState();
    // Puts the running host (and every host started until it leaves the mode)
    // into screen-saver mode.
    void StartScreensaverMode();
    // A new text of the setting "ScreensaverShortcut" (portable key text).
    void OnShortcutChanged(const QString& text);
    // Every 1 ms while a scene shows: hands SDL's pending input and the
    // keyboard hook's keys to the scene.
    void PumpEvents();
    // Every second: enters screen-saver mode once the user has been idle
    // longer than "ScreenSaverModeIdleTime" minutes, when that is allowed.
    void CheckIdle();
    // The power manager's display-change callback (its thread): the work is
    // done on the GUI thread.
    void OnDisplayChanged();

    // Start-up: the input pump and the idle check, each unless it runs
    // already. The input pump runs only while a scene shows (UpdateInputPump).
    void StartInputPump();
    void StartIdleCheck();
    // The global shortcut, a child of the controller.
    void SetShortcut(QGlobalShortcut* shortcut) { m_Shortcut = shortcut; }
    QGlobalShortcut* GetShortcut() const { return m_Shortcut; }
    // Where the idle check learns the idle time (the X server's by default).
    void SetIdleTimeSource(std::unique_ptr<IdleTimeSource> source);

signals:
    void StateChanged(ScreensaverController::State);

protected slots:
    void ScreensaverDidFinishLoading();
    void ScreensaverDidFailLoading();
    void ScreensaverDidStartRendering();
    void ScreensaverDidEnterWallpaperMode();
    void ScreensaverDidEnterScreensaverMode();
    void WallpaperStateDidChange();
    void ScreensaverRequestedRestart();

private:
    ScreensaverController();

    // The first fader finished its fade: the switch goes on.
    void OnFadeFinished();
    // The new scene shows: the faders fade back to transparent (and go).
    void OnRenderingStarted();
    // Faders that are black fade out over the scene that now shows; otherwise
    // the faders go at once.
    void RevealScene();
    // A start that left no host: the state follows and the faders go, so
    // that the next product is taken.
    void StartFailed();
    // Runs the display change on the GUI thread.
    void HandleDisplayChange();
    // Whether a report comes from the running host (not from one replaced since).
    bool IsRunningHost(const QObject* sender) const;
    // Whether input may end the host's screen-saver mode now.
    bool GracePassed() const;
    // Runs the input pump while a host shows its scene (wallpaper or
    // screen-saver mode) and stops it otherwise.
    void UpdateInputPump();

    State m_State = None;
    std::shared_ptr<PSProduct> m_CurrentProduct;
    std::unique_ptr<ScenePlayer> m_Screensaver;
    QTimer* m_InputTimer = nullptr;
    QTimer* m_IdleTimer = nullptr;
    QGlobalShortcut* m_Shortcut = nullptr;
    bool m_ScreensaverFlag = false;
    bool m_StartFailed = false;
    FaderWindowsController m_Faders;
    std::shared_ptr<PSProduct> m_PendingProduct;
    std::unique_ptr<IdleTimeSource> m_IdleSource;
};

#pragma once

#include <WinScreensaver.h>

#include <QObject>
#include <QString>
#include <QVariant>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

class LMScreensaverSettingsDialog;
class PSProduct;
class QWidget;

// The engine's desktop host under the name by which a meta-object cast reaches
// the host part of a scene host.
using Screensaver = WinScreensaver;

// The base of every scene host class (the scene's name followed by
// "Wallpaper"): one engine host made a QObject, so that the screensaver
// controller learns of its progress through signals. It carries the
// product's display name, content folder and options, the product key
// (display name without spaces) that prefixes the scene's settings keys, the
// scene's sound channels "Music" and "Ambient" with their per-scene keys, the
// reaction to "CameraTransitionType" and "Antialiasing", and the factory of
// the scene's settings dialog.
//
// A scene's host class creates its application in CreateApplication, stores
// it in m_App and then calls LMScreensaver::CreateApplication; LMSceneHost
// does so for hosts that need nothing else.
//
// Made, run and deleted on the GUI thread. LoadingFinished and LoadingFailed
// come from the load thread, RenderingStarted from the render thread, the mode signals
// from the thread that switches the mode: receivers on the GUI thread get
// them queued.
class LMScreensaver : public QObject, public Screensaver
{
    Q_OBJECT

public:
    LMScreensaver(const std::string& displayName, const std::filesystem::path& contentFolder,
                  const std::map<std::string, std::string>& options);
    ~LMScreensaver() override;

    // GUI thread: a new settings dialog on the parent, owned by the caller.
    // Scenes with options of their own return their own dialog class.
    virtual LMScreensaverSettingsDialog* CreateSettingsDialog(QWidget* parent);

    // Writes the scene's default settings that the user settings lack, then
    // starts the scene (ScreensaverBase::Run).
    bool Run() override;
    void SettingsChanged(const std::string& key) override;
    // Announces a change of the wallpaper-enabled or paused flag: the
    // controller recomputes its state (the main window pauses and resumes so).
    void OnWallpaperStateChanged() override;

    const std::string& GetDisplayName() const { return m_DisplayName; }
    const std::filesystem::path& GetContentFolder() const { return m_ContentFolder; }
    const std::map<std::string, std::string>& GetOptions() const { return m_Options; }
    // Whether the option reads as true the engine's way: a value beginning
    // with "true", "yes", "1" or "on" in any case. Missing or anything else: false.
    bool IsOptionTrue(const std::string& name) const;
    // The reduced variant of a scene: the option "lite".
    bool IsLite() const { return IsOptionTrue("lite"); }
    const std::string& GetProductKey() const { return m_ProductKey; }
    // Whether the scene uses the four default sound keys (and its dialog shows them).
    bool UsesDefaultSoundSettings() const { return m_UseDefaultSoundSettings; }
    void SetUseDefaultSoundSettings(bool use) { m_UseDefaultSoundSettings = use; }
    // The catalogue entry the host runs; the controller sets it after creation.
    const std::shared_ptr<PSProduct>& GetProduct() const { return m_Product; }
    void SetProduct(const std::shared_ptr<PSProduct>& product) { m_Product = product; }

signals:
    void LoadingFinished();
    void LoadingFailed();
    void RenderingStarted();
    void WallpaperModeEntered();
    void ScreensaverModeEntered();
    void WallpaperStateChanged();
    void RestartRequired();

protected:
    // Base part, after the scene's override created m_App: the language and the
    // resource locations of the scene's content. False without an application
    // or when the content folder does not exist.
    bool CreateApplication() override;
    // A scene's CreateApplication, before it makes its application: the
    // previous one goes first, as the engine keeps one at a time.
    void DeleteApplication();
    // From a scene's CreateApplication, once m_App exists: a folder of the
    // program's resources (below "Resources/") joins the scene's resource
    // locations, for example the effect templates ("Base/Effects"), the
    // starry sky ("Effects/StarrySky") or the family's own (its name).
    void AddProgramResources(const std::string& folder);
    // The default channels "Music" and "Ambient" on the started controller.
    // The controller calls every channel on the render thread between two
    // frames once the scene is loaded (the host's timer list brings the
    // settings' changes there).
    void InitSoundVolumeController() override;
    // What every host's InitSoundVolumeController does before it adds its
    // channels: the controller takes the scene's key format (mode word
    // first) and starts, and the scene's audio output pauses while no
    // channel is audible and resumes when one is.
    void StartSoundVolumeController();
    // The channel "Music": its volume sets the scene's music volume, and the
    // music plays while the volume is audible.
    void AddMusicChannel();
    // Whether a channel's volume is above silence (single-precision epsilon).
    static bool IsAudible(float volume);
    // Any thread but the render thread: runs a change of the scene between two
    // frames. A thread that holds the engine already (the load thread, which
    // draws no frame while it loads) runs it at once; any other takes the
    // frame mutex and then the engine. An engine exception is logged and ends
    // only the change.
    void BetweenFrames(const std::function<void()>& change);
    // For scenes that make their sounds only when asked: the base parameters,
    // then "EnableSounds" = "True". A host's FillRenderWindowParams calls it
    // and adds its own keys after it.
    void FillRenderWindowParamsWithSounds(std::map<std::string, std::string>& params);
    // Load thread, after the scene loaded: follows "CameraTransitionType"
    // (applied at once) and "Antialiasing".
    void ObserveSettings() override;
    void OnApplicationInitialized() override {}
    void OnLoadingFinished() override;
    void OnLoadingFailed() override;
    void OnRenderingStarted() override;
    void OnWallpaperModeEntered() override;
    void OnScreensaverModeEntered() override;
    // Ends the application's event loop with 0 (a screen-saver-only process).
    void QuitApplication() override;

    std::string m_DisplayName;
    std::filesystem::path m_ContentFolder;
    std::map<std::string, std::string> m_Options;
    std::string m_ProductKey;
    // Two string arguments: the mode word ("Wallpaper", "Screensaver"), then the channel.
    std::string m_SoundKeyFormat;
    bool m_UseDefaultSoundSettings = true;
    // Written by Run for every key the user settings lack.
    std::map<QString, QVariant> m_DefaultSettings;
    std::shared_ptr<PSProduct> m_Product;
};

#pragma once

#include "Overlay.h"
#include "ui_DefaultSettings.h"
#include "ui_ScreensaverSettingsDialog.h"

#include <string>
#include <vector>

// The base of every scene's settings dialog: an overlay on the main window
// whose content is the form "ScreensaverSettingsDialog" (the scene's own
// controls go into contentFrame), optionally with the form "DefaultSettings"
// of the four sound check boxes, which write the scene's sound keys at once.
// A view: filled from the settings, it writes them; the running host applies
// them. GUI thread.
class LMScreensaverSettingsDialog : public Overlay, public Ui::ScreensaverSettingsDialog
{
    Q_OBJECT

public:
    // A hidden dialog for the scene whose settings keys begin with productKey.
    LMScreensaverSettingsDialog(QWidget* parent, const std::string& productKey);
    ~LMScreensaverSettingsDialog() override;

    // Opens the dialog, its content built by BuildContent.
    void Show();
    // Fills the overlay's content widget: the form, its buttons, the default
    // sound settings when they are to be shown, then the scene's controls.
    void BuildContent(QWidget* content);

    // Whether the four default sound check boxes are shown (set before the content is built).
    void SetShowDefaultSettings(bool show) { m_ShowDefaultSettings = show; }
    // Hides the Uninstall button, now when it exists and whenever the content is built.
    void SetHideUninstall(bool hide);

signals:
    void UninstallButtonClicked();

protected:
    // A sound check box of the scene: the name of its setting (its key is
    // the product key, "_", name, for example "WallpaperSoundsMusic"), the
    // value a missing key reads as, and whether it belongs to wallpaper or
    // screen-saver mode.
    struct SoundCheckBox
    {
        QCheckBox* box;
        std::string name;
        bool defaultValue;
        bool wallpaperMode;
    };

    // Called once the base form is built: a scene's dialog adds its controls to contentFrame.
    virtual void SetupContent() {}
    // Writes the scene's bool setting name (key: the product key, "_", name).
    void WriteBoolSetting(const std::string& name, bool value);
    // Writes the bool setting name as whether the check state is Qt::Checked.
    void WriteSoundKey(const std::string& name, int state);
    // Ticks each box as its setting says, without writing it back, and
    // enables it only while the sounds volume of its mode is above 0, so
    // that a box of a silent mode keeps its state.
    void ShowSoundCheckBoxes(const std::vector<SoundCheckBox>& boxes) const;

protected slots:
    void on_ssmMusic_stateChanged(int state);
    void on_ssmAmbient_stateChanged(int state);
    void on_swmMusic_stateChanged(int state);
    void on_swmAmbient_stateChanged(int state);

protected:
    std::string m_ProductKey;
    bool m_HideUninstall = true;
    bool m_ShowDefaultSettings = false;
    bool m_DefaultSettingsCreated = false;
    Ui::DefaultSettings m_DefaultSettings{};

private:
    void SetUpDefaultSettings();
    // The check boxes from the scene's sound keys; each mode's pair is enabled
    // only while that mode's volume is above 0.
    void RefreshDefaultSettings();
};

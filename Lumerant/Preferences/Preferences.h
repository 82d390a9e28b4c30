#pragma once

#include <QObject>
#include <QString>

class QComboBox;
class Ui_LumerantClass;

// Binds the preferences, screen saver and sound tabs of the main window's
// form to the settings store: each control shows its setting when the page
// is built (writing nothing), a user change calls the setting's setter, and
// the control follows the setting's change signal, so that a revert to the
// defaults or a change from the tray shows at once. GUI thread.
class Preferences : public QObject
{
    Q_OBJECT
public:
    // The key of the installer's own language in the settings file, written
    // by the install step; the program only keeps it in step with its own.
    static const QString InstallerLanguageKey;

    // Builds and binds the pages of the form (not owned); nothing without one.
    explicit Preferences(Ui_LumerantClass* form);

    // One update check of the program and, when there is none, of the
    // installed scenes; the button stays disabled while it runs.
    void CheckForUpdatesClicked();
    // Shows the language of code (English when it is no language of the
    // list) and hands it to the installer's settings where they hold one.
    void ApplyLanguageSelection(const QString& code);
    // Fills the pages from the settings, also again after a language change.
    void Init();

private:
    void SetupPreferencesPage();
    void SetupSoundPage();
    void SetupScreensaverPage();
    void SetupUpdateControls();
    void RevertToDefaults();
    void UpdateCheckFinished(int status);

    Ui_LumerantClass* m_Form;
};

#pragma once

#include <LMScreensaverSettingsDialog.h>

#include <memory>
#include <string>

namespace Ui
{
class BrazielSettings;
}

// The fireside's settings: the surround style (full product only; the row
// stays hidden for "BrazielLite" and "Emberlow") and the fire and crackle
// sounds in wallpaper and screen-saver mode, each written at once under the
// product key. A mode's boxes are enabled only while that mode's sound
// volume is above 0. GUI thread.
class BrazielSettingsDialog : public LMScreensaverSettingsDialog
{
    Q_OBJECT

public:
    BrazielSettingsDialog(QWidget* parent, const std::string& productKey);
    ~BrazielSettingsDialog() override;

    // Checks the boxes from the settings and enables each mode's pair by its volume.
    void UpdateSoundControls();

protected:
    void SetupContent() override;

protected slots:
    void on_ssmFire_stateChanged(int state);
    void on_ssmCrackles_stateChanged(int state);
    void on_swmFire_stateChanged(int state);
    void on_swmCrackles_stateChanged(int state);

private:
    std::unique_ptr<Ui::BrazielSettings> m_Form;
    // Only the full product ("Braziel") offers the surround style.
    bool m_ShowsStyle = false;
    std::string m_StyleKey;
};

#pragma once

#include <LMScreensaverSettingsDialog.h>

#include <memory>
#include <string>

namespace Ui
{
class MarivelleSettings;
}

// The open sea's settings: the camera of each mode (static or dynamic), the
// ocean floor's detail, the number of dolphins (for the next start of the
// scene) and the Music, Bubbles and Marivelle switches of both modes,
// enabled while the mode's sounds volume is above 0. A view: it writes the
// keys at once and the host applies them. GUI thread.
class MarivelleSettingsDialog : public LMScreensaverSettingsDialog
{
    Q_OBJECT

public:
    MarivelleSettingsDialog(QWidget* parent, const std::string& productKey);
    ~MarivelleSettingsDialog() override;

protected:
    void SetupContent() override;

private:
    // The switches from their keys; nothing before the form is built.
    void UpdateSoundCheckBoxes();

    std::unique_ptr<Ui::MarivelleSettings> m_Form;
};

#pragma once

#include <LMScreensaverSettingsDialog.h>

#include <memory>
#include <string>

namespace Ui
{
class TickerandSettings;
}

// The Tickerand settings: the colour scheme (the running clock restarts in
// it) and the Ticking and Chimes switches of both modes, enabled while the
// mode's sounds volume is above 0. The reduced variant ("TickerandLite")
// shows only the Ticking switches. A view: it writes the keys at once and
// the host applies them. GUI thread.
class TickerandSettingsDialog : public LMScreensaverSettingsDialog
{
    Q_OBJECT

public:
    TickerandSettingsDialog(QWidget* parent, const std::string& productKey);
    ~TickerandSettingsDialog() override;

protected:
    void SetupContent() override;

protected slots:
    void on_ssmTicking_stateChanged(int state);
    void on_ssmChimes_stateChanged(int state);
    void on_swmTicking_stateChanged(int state);
    void on_swmChimes_stateChanged(int state);

private:
    // The switches from their keys; nothing before the form is built.
    void UpdateSoundCheckBoxes();

    std::unique_ptr<Ui::TickerandSettings> m_Form;
    bool m_isLite;
    std::string m_colorSchemeKey;
};

#pragma once

#include <LMScreensaverSettingsDialog.h>

#include <functional>
#include <memory>
#include <string>

class QCheckBox;

namespace Ui
{
class PellucineSettings;
}

// The Pellucine settings: 24-hour time, the clock faces that take part
// (never the last one off), the switch period, the shuffle mode and the
// music and sound switches of both modes (enabled while the mode's sounds
// volume is above 0). A view: each control writes its key at once and the
// host applies it to the running desk. GUI thread.
class PellucineSettingsDialog : public LMScreensaverSettingsDialog
{
    Q_OBJECT

public:
    PellucineSettingsDialog(QWidget* parent, const std::string& productKey);
    ~PellucineSettingsDialog() override;

    // The face rule and the sound switches, from the settings.
    void UpdateControls();

protected:
    void SetupContent() override;

private:
    // The box shows the bool key (suffix of the product key) and writes it
    // on each change; afterChange runs after the write.
    void BindCheckBox(QCheckBox* box, const char* suffix, const std::function<void()>& afterChange = {});
    std::string Key(const char* suffix) const { return m_ProductKey + suffix; }

    std::unique_ptr<Ui::PellucineSettings> m_Form;
};

#pragma once

#include "Orbelline/Settings/OrbellineKeys.h"

#include <LMScreensaverSettingsDialog.h>

#include <functional>
#include <memory>
#include <string>

class QCheckBox;
class QRadioButton;
class QSlider;

namespace Ui
{
class OrbellineSettings;
}

// The globe's settings for the editions 1 to 5 (Ondrelle to Florique): the
// graphics and texture quality, the axis, zoom, rotation speed and font
// scale, the map, the view options, the lens flares and the music of each
// mode. Each control writes its key (prefix, "_", option) at once; the
// running host applies it. The controls an edition lacks are hidden, those
// whose switch is off are disabled. GUI thread.
class OrbellineSettingsDialog : public LMScreensaverSettingsDialog
{
    Q_OBJECT

public:
    OrbellineSettingsDialog(QWidget* parent, const std::string& keyPrefix);
    ~OrbellineSettingsDialog() override;

    // The edition (1 to 5) whose controls the dialog offers; set before the dialog is shown.
    void SetEdition(int edition) { m_Edition = edition; }
    // Hides what the edition lacks and enables the dependent controls from
    // the stored values; nothing before the form is built.
    void UpdateControls();
    // The settings key of the option: prefix, "_", option.
    std::string MakeKey(const std::string& option) const;

protected:
    void SetupContent() override;

private:
    // The box shows the bool option and writes it on every change; a switch
    // of dependent controls then updates them.
    void BindCheckBox(QCheckBox* box, const Orbelline3D::OrbellineKeys::Key<bool>& key, bool updatesControls = false);
    // The slider shows the option as an int position and writes each position it takes.
    void BindIntSlider(QSlider* slider, const Orbelline3D::OrbellineKeys::Key<float>& key);
    // The stored bool option, or its default.
    bool Read(const Orbelline3D::OrbellineKeys::Key<bool>& key) const;
    // The button writes when it becomes checked; un-checking writes nothing.
    void WriteWhenChecked(QRadioButton* button, std::function<void()> write);
    void BindCameraMode();
    void BindRotationSpeed();
    void BindMap();
    void BindUseCelsius();
    void BindFlaresBrightness();

    // Null until SetupContent builds the form.
    std::unique_ptr<Ui::OrbellineSettings> m_Form;
    int m_Edition = 1;
};

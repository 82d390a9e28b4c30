#pragma once

#include <LMScreensaverSettingsDialog.h>

#include <memory>
#include <string>

namespace Ui
{
class AstrolindSettings;
}

// The stargazing scene's settings: texture quality, star brightness, zoom,
// rotation speed, font scale, the map symbols with their parts, the lens
// flares and the music in each mode, each written at once under the product
// key. The controls that depend on "Map symbols", "Figures" or "Lens flares"
// are enabled only while those are on, a mode's music box only while that
// mode's sound volume is above 0. GUI thread.
class AstrolindSettingsDialog : public LMScreensaverSettingsDialog
{
public:
    AstrolindSettingsDialog(QWidget* parent, const std::string& productKey);
    ~AstrolindSettingsDialog() override;

    // Enables the controls that depend on other settings; nothing before the form is built.
    void UpdateEnabledStates();

protected:
    void SetupContent() override;

private:
    void LoadAndConnectSliders();
    void LoadAndConnectCheckBoxes();
    void LoadAndConnectFigureTypes();

    // Null until SetupContent builds the form.
    std::unique_ptr<Ui::AstrolindSettings> m_Form;
};

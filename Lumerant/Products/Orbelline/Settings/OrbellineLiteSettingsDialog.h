#pragma once

#include <LMScreensaverSettingsDialog.h>

#include <memory>
#include <string>

namespace Ui
{
class OrbellineLiteSettings;
}

// The Lite globe's settings: texture resolution, clouds and rotation speed,
// each written at once under the key prefix. It answers with its base's
// meta-object. GUI thread.
class OrbellineLiteSettingsDialog : public LMScreensaverSettingsDialog
{
public:
    OrbellineLiteSettingsDialog(QWidget* parent, const std::string& keyPrefix);
    ~OrbellineLiteSettingsDialog() override;

    // Shows the stored values on the three controls; nothing before the form is built.
    void LoadValues();

protected:
    void SetupContent() override;

private:
    // Null until SetupContent builds the form.
    std::unique_ptr<Ui::OrbellineLiteSettings> m_Form;
};

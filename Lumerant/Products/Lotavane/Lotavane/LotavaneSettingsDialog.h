#pragma once

#include <LMScreensaverSettingsDialog.h>

#include <memory>

#include <string>

class QCheckBox;

namespace Ui
{
class LotavaneLiteSettings;
class LotavaneSettings;
}

// The pond's settings over one of its two forms: the ambient, splash and
// water-drop sounds of both modes, each written at once under the key prefix
// and enabled only while its mode's sounds volume is above 0, which the boxes
// follow while the dialog is open. GUI thread.
template <class Form>
class LotavaneSettingsDialogBase : public LMScreensaverSettingsDialog
{
public:
    LotavaneSettingsDialogBase(QWidget* parent, const std::string& keyPrefix);
    ~LotavaneSettingsDialogBase() override;

protected:
    void SetupContent() override;
    // Shows the stored settings on the boxes of a built form.
    virtual void LoadSettings();
    // The box writes its setting whenever it is ticked or cleared.
    void Connect(QCheckBox* box, const std::string& name);

    std::unique_ptr<Form> m_Form;
    bool m_Built = false;
};

// The editions' dialog: the music sounds and the dragonflies besides.
class LotavaneSettingsDialog : public LotavaneSettingsDialogBase<Ui::LotavaneSettings>
{
    Q_OBJECT

public:
    using LotavaneSettingsDialogBase::LotavaneSettingsDialogBase;

protected:
    void SetupContent() override;
    void LoadSettings() override;
};

// The lite pond's dialog: the caustics besides.
class LotavaneLiteSettingsDialog : public LotavaneSettingsDialogBase<Ui::LotavaneLiteSettings>
{
    Q_OBJECT

public:
    using LotavaneSettingsDialogBase::LotavaneSettingsDialogBase;

protected:
    void SetupContent() override;
    void LoadSettings() override;
};

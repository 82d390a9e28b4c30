#pragma once

#include <LMScreensaverSettingsDialog.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Ui
{
class TheChronelleSettings;
}

// The Chronelle settings: the sprigs, leaves and pendant, the button that
// opens the photo dialog, the colour scheme (the running watch restarts in
// it) and the Ambient, Water, Ticking and Drops switches of both modes,
// enabled while the mode's sounds volume is above 0. The reduced variant
// ("TheChronelleLite") has no pendant, photo or colour scheme and hides
// their rows. A view: it writes the keys at once and the host applies them.
// Its texts translate as "TheChronelleSettingsDialog". GUI thread.
class ChronelleSettingsDialog : public LMScreensaverSettingsDialog
{
    Q_OBJECT

public:
    ChronelleSettingsDialog(QWidget* parent, const std::string& productKey);
    ~ChronelleSettingsDialog() override;

protected:
    void SetupContent() override;

private:
    // The check boxes from their keys; nothing before the form is built.
    void UpdateControls();
    // The view options' boxes with their names, shown ticked until set.
    std::vector<std::pair<QCheckBox*, const char*>> ViewBoxes() const;
    // The four channels' boxes of both modes.
    std::vector<SoundCheckBox> SoundBoxes() const;
    // Opens the photo dialog over the window this dialog covers, without waiting for it.
    void OpenPhotoDialog();
    std::string Key(const char* name) const { return m_ProductKey + "_" + name; }

    std::unique_ptr<Ui::TheChronelleSettings> m_Form;
    bool m_isLite;
};

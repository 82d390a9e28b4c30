#pragma once

#include <LMScreensaverSettingsDialog.h>

#include <memory>
#include <string>

class QCheckBox;
class QComboBox;

namespace Ui
{
class FinnavarSettings;
}

// The underwater scene's settings: the shark species of the edition (or
// both in turn, one per start), the camera of each mode (static or dynamic)
// and the seaweed, schools, pilot fish and remoras switches. A view: every
// control writes its key at once and the host applies it to the running
// scene. The edition without a choice of species hides it. GUI thread.
class FinnavarSettingsDialog : public LMScreensaverSettingsDialog
{
    Q_OBJECT

public:
    FinnavarSettingsDialog(QWidget* parent, const std::string& productKey);
    ~FinnavarSettingsDialog() override;

    // The edition (0 to 3) whose species the dialog names; before it is shown.
    void SetEditionIndex(int index) { m_EditionIndex = index; }
    int GetEditionIndex() const { return m_EditionIndex; }

protected:
    void SetupContent() override;

private:
    void BindCamera(QComboBox* combo, const char* key);
    void BindSpecies();
    void BindSwitch(QCheckBox* box, const char* key);

    std::unique_ptr<Ui::FinnavarSettings> m_Form;
    int m_EditionIndex = 0;
};

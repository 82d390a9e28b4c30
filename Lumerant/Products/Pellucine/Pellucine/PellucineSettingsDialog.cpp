#include "Pellucine/Pellucine/PellucineSettingsDialog.h"

#include "Pellucine/Pellucine/PellucineKeys.h"
#include "ui_PellucineSettingsDialog.h"

#include <Settings.h>

#include <iterator>
#include <utility>

using namespace Pellucine3D;

namespace
{
// The face keys in the order of the form's boxes.
const char* const kFaceKeysInFormOrder[] = {"_FlipClock", "_NixieClock", "_ScopeClock",
                                            "_OLEDClock", "_LEDClock",   "_LCDClock"};
}

PellucineSettingsDialog::PellucineSettingsDialog(QWidget* parent, const std::string& productKey)
    : LMScreensaverSettingsDialog(parent, productKey)
{
}

PellucineSettingsDialog::~PellucineSettingsDialog() = default;

void PellucineSettingsDialog::SetupContent()
{
    m_Form = std::make_unique<Ui::PellucineSettings>();
    m_Form->setupUi(contentFrame);
    // This desk has no advanced effects to choose; the row stays empty.
    delete m_Form->graphicsQualityLabel;
    m_Form->graphicsQualityLabel = nullptr;
    delete m_Form->graphicsQualityCheckbox;
    m_Form->graphicsQualityCheckbox = nullptr;

    Settings* settings = Settings::Instance();
    connect(settings, &Settings::SoundsVolumeInScreenSaverModeChanged, this, &PellucineSettingsDialog::UpdateControls);
    connect(settings, &Settings::SoundsVolumeInWallpaperModeChanged, this, &PellucineSettingsDialog::UpdateControls);
    UpdateControls();

    BindCheckBox(m_Form->timeFormatCheckbox, Keys::k24HourTime);
    QCheckBox* const faces[] = {m_Form->flipClockCheckbox, m_Form->tubeClockCheckbox, m_Form->scopeClockCheckbox,
                                m_Form->oledClockCheckbox, m_Form->ledClockCheckbox,  m_Form->lcdClockCheckbox};
    for (size_t index = 0; index < std::size(faces); ++index)
        BindCheckBox(faces[index], kFaceKeysInFormOrder[index], [this] { UpdateControls(); });
    // Again now that the boxes show their faces: the last face chosen stays on.
    UpdateControls();

    m_Form->switchIntervalCombo->addItems({tr("15 sec"), tr("30 sec"), tr("45 sec"), tr("1 min"), tr("2 min"),
                                           tr("5 min"), tr("10 min"), tr("15 min"), tr("30 min"), tr("1 hour")});
    m_Form->switchIntervalCombo->setCurrentIndex(settings->GetInt(Key(Keys::kShufflingPeriod), 0));
    connect(m_Form->switchIntervalCombo, &QComboBox::currentIndexChanged, this,
            [this](int index) { Settings::Instance()->SetInt(Key(Keys::kShufflingPeriod), index); });
    BindCheckBox(m_Form->shuffleUnitsCheckbox, Keys::kShuffleSeparately);

    const std::pair<QCheckBox*, const char*> sounds[] = {{m_Form->swmMusic, Keys::kWallpaperMusic},
                                                         {m_Form->swmSounds, Keys::kWallpaperSounds},
                                                         {m_Form->ssmMusic, Keys::kScreensaverMusic},
                                                         {m_Form->ssmSounds, Keys::kScreensaverSounds}};
    for (const auto& [box, name] : sounds)
    {
        const std::string setting = name;
        connect(box, &QCheckBox::stateChanged, this, [this, setting](int state) { WriteSoundKey(setting, state); });
    }
}

void PellucineSettingsDialog::BindCheckBox(QCheckBox* box, const char* suffix, const std::function<void()>& afterChange)
{
    // Showing the stored state before connecting writes nothing back.
    box->setChecked(Settings::Instance()->GetBool(Key(suffix), false));
    const std::string key = Key(suffix);
    connect(box, &QCheckBox::stateChanged, this, [key, afterChange](int state) {
        Settings::Instance()->SetBool(key, state == Qt::Checked);
        if (afterChange)
            afterChange();
    });
}

void PellucineSettingsDialog::UpdateControls()
{
    if (!m_Form)
        return;
    Settings* settings = Settings::Instance();
    int chosen = 0;
    for (const char* suffix : kFaceKeysInFormOrder)
        chosen += settings->GetBool(Key(suffix), true) ? 1 : 0;
    m_Form->switchIntervalCombo->setEnabled(chosen > 1);
    m_Form->shuffleUnitsCheckbox->setEnabled(chosen > 1);
    for (QCheckBox* box : {m_Form->flipClockCheckbox, m_Form->tubeClockCheckbox, m_Form->scopeClockCheckbox,
                           m_Form->oledClockCheckbox, m_Form->ledClockCheckbox, m_Form->lcdClockCheckbox})
        box->setEnabled(!(chosen <= 1 && box->isChecked()));
    ShowSoundCheckBoxes({{m_Form->swmMusic, Keys::kWallpaperMusic, false, true},
                         {m_Form->swmSounds, Keys::kWallpaperSounds, false, true},
                         {m_Form->ssmMusic, Keys::kScreensaverMusic, false, false},
                         {m_Form->ssmSounds, Keys::kScreensaverSounds, false, false}});
}

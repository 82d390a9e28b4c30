#include "Lotavane/Lotavane/LotavaneSettingsDialog.h"

#include "ui_LotavaneLiteSettings.h"
#include "ui_LotavaneSettings.h"

#include <Settings.h>

#include <QCheckBox>
#include <QSignalBlocker>

namespace
{
// Shows a plain setting on its box without writing it back.
void ShowSetting(QCheckBox* box, const std::string& key)
{
    const QSignalBlocker blocker(box);
    box->setChecked(Settings::Instance()->GetBool(key, true));
}
}

template <class Form>
LotavaneSettingsDialogBase<Form>::LotavaneSettingsDialogBase(QWidget* parent, const std::string& keyPrefix)
    : LMScreensaverSettingsDialog(parent, keyPrefix)
    , m_Form(std::make_unique<Form>())
{
}

template <class Form>
LotavaneSettingsDialogBase<Form>::~LotavaneSettingsDialogBase() = default;

template <class Form>
void LotavaneSettingsDialogBase<Form>::SetupContent()
{
    m_Form->setupUi(contentFrame);
    m_Built = true;
    Settings* settings = Settings::Instance();
    connect(settings, &Settings::SoundsVolumeInScreenSaverModeChanged, this, [this] { LoadSettings(); });
    connect(settings, &Settings::SoundsVolumeInWallpaperModeChanged, this, [this] { LoadSettings(); });
    LoadSettings();
    Connect(m_Form->ssmAmbient, "ScreensaverSoundsAmbient");
    Connect(m_Form->ssmSplashes, "ScreensaverSoundsSplashes");
    Connect(m_Form->ssmDrops, "ScreensaverSoundsWaterDrops");
    Connect(m_Form->swmAmbient, "WallpaperSoundsAmbient");
    Connect(m_Form->swmSplashes, "WallpaperSoundsSplashes");
    Connect(m_Form->swmDrops, "WallpaperSoundsWaterDrops");
}

template <class Form>
void LotavaneSettingsDialogBase<Form>::LoadSettings()
{
    if (!m_Built)
        return;
    ShowSoundCheckBoxes({{m_Form->swmAmbient, "WallpaperSoundsAmbient", false, true},
                         {m_Form->swmSplashes, "WallpaperSoundsSplashes", false, true},
                         {m_Form->swmDrops, "WallpaperSoundsWaterDrops", false, true},
                         {m_Form->ssmAmbient, "ScreensaverSoundsAmbient", true, false},
                         {m_Form->ssmSplashes, "ScreensaverSoundsSplashes", true, false},
                         {m_Form->ssmDrops, "ScreensaverSoundsWaterDrops", true, false}});
}

template <class Form>
void LotavaneSettingsDialogBase<Form>::Connect(QCheckBox* box, const std::string& name)
{
    connect(box, &QCheckBox::stateChanged, this, [this, name](int state) { WriteSoundKey(name, state); });
}

template class LotavaneSettingsDialogBase<Ui::LotavaneSettings>;
template class LotavaneSettingsDialogBase<Ui::LotavaneLiteSettings>;

void LotavaneSettingsDialog::SetupContent()
{
    LotavaneSettingsDialogBase::SetupContent();
    Connect(m_Form->ssmMusic, "ScreensaverSoundsMusic");
    Connect(m_Form->swmMusic, "WallpaperSoundsMusic");
    connect(m_Form->dragonfliesCheckbox, &QCheckBox::stateChanged, this,
            [this](int state) { WriteBoolSetting("Dragonflies", state == Qt::Checked); });
}

void LotavaneSettingsDialog::LoadSettings()
{
    LotavaneSettingsDialogBase::LoadSettings();
    if (!m_Built)
        return;
    ShowSoundCheckBoxes({{m_Form->swmMusic, "WallpaperSoundsMusic", false, true},
                         {m_Form->ssmMusic, "ScreensaverSoundsMusic", true, false}});
    ShowSetting(m_Form->dragonfliesCheckbox, m_ProductKey + "_Dragonflies");
}

void LotavaneLiteSettingsDialog::SetupContent()
{
    LotavaneSettingsDialogBase::SetupContent();
    connect(m_Form->causticCheckbox, &QCheckBox::stateChanged, this,
            [this](int state) { WriteBoolSetting("Caustic", state == Qt::Checked); });
}

void LotavaneLiteSettingsDialog::LoadSettings()
{
    LotavaneSettingsDialogBase::LoadSettings();
    if (m_Built)
        ShowSetting(m_Form->causticCheckbox, m_ProductKey + "_Caustic");
}

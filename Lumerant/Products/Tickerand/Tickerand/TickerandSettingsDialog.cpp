#include "Tickerand/Tickerand/TickerandSettingsDialog.h"

#include "Tickerand/Tickerand/TickerandKeys.h"
#include "ui_TickerandSettingsDialog.h"

#include <Settings.h>

using namespace Tickerand3D;

TickerandSettingsDialog::TickerandSettingsDialog(QWidget* parent, const std::string& productKey)
    : LMScreensaverSettingsDialog(parent, productKey)
    , m_isLite(productKey == "TickerandLite")
    , m_colorSchemeKey(productKey + "_" + Keys::kColorScheme)
{
}

TickerandSettingsDialog::~TickerandSettingsDialog() = default;

void TickerandSettingsDialog::SetupContent()
{
    m_Form = std::make_unique<Ui::TickerandSettings>();
    m_Form->setupUi(contentFrame);
    if (m_isLite)
    {
        m_Form->colorSchemeCombo->hide();
        m_Form->colorSchemeLabel->hide();
        m_Form->ssmChimes->hide();
        m_Form->swmChimes->hide();
    }

    Settings* settings = Settings::Instance();
    connect(settings, &Settings::SoundsVolumeInScreenSaverModeChanged, this,
            &TickerandSettingsDialog::UpdateSoundCheckBoxes);
    connect(settings, &Settings::SoundsVolumeInWallpaperModeChanged, this,
            &TickerandSettingsDialog::UpdateSoundCheckBoxes);
    UpdateSoundCheckBoxes();
    connect(m_Form->ssmTicking, &QCheckBox::stateChanged, this, &TickerandSettingsDialog::on_ssmTicking_stateChanged);
    connect(m_Form->ssmChimes, &QCheckBox::stateChanged, this, &TickerandSettingsDialog::on_ssmChimes_stateChanged);
    connect(m_Form->swmTicking, &QCheckBox::stateChanged, this, &TickerandSettingsDialog::on_swmTicking_stateChanged);
    connect(m_Form->swmChimes, &QCheckBox::stateChanged, this, &TickerandSettingsDialog::on_swmChimes_stateChanged);

    m_Form->colorSchemeCombo->addItems({tr("Gold"), tr("Silver")});
    m_Form->colorSchemeCombo->setCurrentIndex(settings->GetInt(m_colorSchemeKey, 0));
    connect(m_Form->colorSchemeCombo, &QComboBox::currentIndexChanged, this,
            [this](int index) { Settings::Instance()->SetInt(m_colorSchemeKey, index); });
}

void TickerandSettingsDialog::UpdateSoundCheckBoxes()
{
    if (!m_Form)
        return;
    std::vector<SoundCheckBox> boxes = {
        {m_Form->swmTicking, Keys::SoundSwitch(Keys::kWallpaper, Keys::kTicking), false, true},
        {m_Form->ssmTicking, Keys::SoundSwitch(Keys::kScreensaver, Keys::kTicking), true, false},
    };
    if (!m_isLite)
    {
        boxes.push_back({m_Form->swmChimes, Keys::SoundSwitch(Keys::kWallpaper, Keys::kChimes), false, true});
        boxes.push_back({m_Form->ssmChimes, Keys::SoundSwitch(Keys::kScreensaver, Keys::kChimes), true, false});
    }
    ShowSoundCheckBoxes(boxes);
}

void TickerandSettingsDialog::on_ssmTicking_stateChanged(int state)
{
    WriteSoundKey(Keys::SoundSwitch(Keys::kScreensaver, Keys::kTicking), state);
}

void TickerandSettingsDialog::on_ssmChimes_stateChanged(int state)
{
    WriteSoundKey(Keys::SoundSwitch(Keys::kScreensaver, Keys::kChimes), state);
}

void TickerandSettingsDialog::on_swmTicking_stateChanged(int state)
{
    WriteSoundKey(Keys::SoundSwitch(Keys::kWallpaper, Keys::kTicking), state);
}

void TickerandSettingsDialog::on_swmChimes_stateChanged(int state)
{
    WriteSoundKey(Keys::SoundSwitch(Keys::kWallpaper, Keys::kChimes), state);
}
